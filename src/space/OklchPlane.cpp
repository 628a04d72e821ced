#include "space/OklchPlane.h"

#include "space/PlanePicture.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

double WrappedHue(double hue) {
    const double wrapped = std::fmod(hue, 360.0);
    return wrapped < 0 ? wrapped + 360 : wrapped;
}

// Never past the boundary from inside it; a point already beyond it (a
// click out there) moves freely. An 8-bit colour on the boundary, such as
// #FF0000, may lie a hair past the boundary as it is found, and is inside.
double ChromaStep(const TOklch& from, double step) {
    const double most = MaxChromaInSrgb(from.Lightness, from.Hue);
    const double chroma = std::clamp(from.Chroma + step, 0.0, MostChroma);
    const bool inside = from.Chroma <= most + 1e-4;
    return inside && chroma > most ? std::max(most, std::min(from.Chroma, chroma)) : chroma;
}

// A colour chooser whose description is the point it holds, read afresh
// each time it is asked: the window tells of every change itself, so the
// description raises no event of its own.
class PlaneAccessible : public QAccessibleWidget {
public:
    explicit PlaneAccessible(TOklchPlane* plane)
        : QAccessibleWidget(plane, QAccessible::ColorChooser) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Description)
            return PointText(static_cast<TOklchPlane*>(widget())->Point());
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface* PlaneInterface(const QString&, QObject* object) {
    if (auto* plane = qobject_cast<TOklchPlane*>(object))
        return new PlaneAccessible(plane);
    return nullptr;
}

} // namespace

std::optional<TOklch> SteppedPoint(const TOklch& from, int key, Qt::KeyboardModifiers modifiers) {
    const bool large = modifiers & Qt::ShiftModifier;
    TOklch to = from;
    switch (key) {
    case Qt::Key_Up: to.Lightness = std::min(1.0, from.Lightness + (large ? 0.1 : 0.01)); break;
    case Qt::Key_Down: to.Lightness = std::max(0.0, from.Lightness - (large ? 0.1 : 0.01)); break;
    case Qt::Key_Right: to.Chroma = ChromaStep(from, large ? 0.05 : 0.005); break;
    case Qt::Key_Left: to.Chroma = ChromaStep(from, large ? -0.05 : -0.005); break;
    case Qt::Key_PageUp: to.Hue = WrappedHue(from.Hue + (large ? 10 : 1)); break;
    case Qt::Key_PageDown: to.Hue = WrappedHue(from.Hue - (large ? 10 : 1)); break;
    case Qt::Key_Home: to.Chroma = 0; break;
    case Qt::Key_End: to.Chroma = MaxChromaInSrgb(from.Lightness, from.Hue); break;
    default: return std::nullopt;
    }
    return to;
}

QString PointText(const TOklch& point) {
    // Whole degrees as the hue strip has them, 360 being 0.
    const int hue = static_cast<int>(std::lround(point.Hue)) % 360;
    return u"Lightness %1 %, chroma %2, hue %3\u00b0"_s.arg(std::lround(point.Lightness * 100))
        .arg(point.Chroma, 0, 'f', 3)
        .arg(hue);
}

TOklchPlane::TOklchPlane(QWidget* parent) : QWidget(parent) {
    static const bool installed = [] {
        QAccessible::installFactory(PlaneInterface);
        return true;
    }();
    Q_UNUSED(installed);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setCursor(Qt::CrossCursor);
}

void TOklchPlane::SetPoint(const TOklch& point, TRgb landed) {
    point_ = point;
    landed_ = OklchOfRgb(landed, point.Hue);
    update();
}

void TOklchPlane::SetBackground(std::optional<TRgb> background) {
    if (background_ == background)
        return;
    background_ = background;
    update();
}

QSize TOklchPlane::DeviceSize() const {
    const double ratio = devicePixelRatioF();
    return {static_cast<int>(std::lround(width() * ratio)),
            static_cast<int>(std::lround(height() * ratio))};
}

QPointF TOklchPlane::MarkerPlace() const {
    return PlaceOf(DeviceSize(), landed_) / devicePixelRatioF();
}

void TOklchPlane::SetSeen(TVision vision, double severity) {
    if (vision == vision_ && severity == severity_)
        return;
    vision_ = vision;
    severity_ = severity;
    update();
}

void TOklchPlane::paintEvent(QPaintEvent*) {
    const QSize size = DeviceSize();
    if (picture_.size() != size || pictureHue_ != point_.Hue || pictureBackground_ != background_ ||
        pictureVision_ != vision_ || pictureSeverity_ != severity_) {
        const TPlanePixels pixels = ClassifyPlane(TPlaneRequest{size, point_.Hue, background_});
        picture_ = SeenPicture(PaintPlane(pixels), vision_, severity_);
        labels_ = ContrastLines(pixels);
        pictureHue_ = point_.Hue;
        pictureBackground_ = background_;
        pictureVision_ = vision_;
        pictureSeverity_ = severity_;
    }
    const double ratio = devicePixelRatioF();
    QImage shown = picture_;
    shown.setDevicePixelRatio(ratio);

    QStylePainter painter(this);
    painter.drawImage(QPointF(0, 0), shown);
    painter.setRenderHint(QPainter::Antialiasing);
    // Each line's label just right of where it meets the greys, on a pale
    // ground that any colour under it leaves readable.
    // Lines close together would hide each other's labels; a label moves
    // right, along its line, past those already written.
    std::vector<QRectF> written;
    for (const TContrastLine& line : labels_) {
        const QPointF at = line.Place / ratio + QPointF(4, 0);
        QRectF box = painter.fontMetrics()
                         .boundingRect(line.Label)
                         .toRectF()
                         .translated(at + QPointF(0, painter.fontMetrics().ascent() / 2.0))
                         .adjusted(-2, 0, 2, 0);
        for (const QRectF& other : written)
            if (box.intersects(other))
                box.moveLeft(other.right() + 2);
        written.push_back(box);
        painter.fillRect(box, QColor(255, 255, 255, 200));
        painter.setPen(Qt::black);
        painter.drawText(box, Qt::AlignCenter, line.Label);
    }
    // Black inside white, seen on any colour of the plane.
    const QPointF ring = MarkerPlace();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::white, 3));
    painter.drawEllipse(ring, 6, 6);
    painter.setPen(QPen(Qt::black, 1.5));
    painter.drawEllipse(ring, 6, 6);
    // A point chosen beyond sRGB: a dot where it was, the ring where its
    // colour landed.
    const QPointF chosen = PlaceOf(size, point_) / ratio;
    if ((chosen - ring).manhattanLength() > 2) {
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(Qt::white);
        painter.drawEllipse(chosen, 2.5, 2.5);
    }
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

void TOklchPlane::keyPressEvent(QKeyEvent* event) {
    const std::optional<TOklch> to = SteppedPoint(point_, event->key(), event->modifiers());
    if (!to) {
        QWidget::keyPressEvent(event);
        return;
    }
    Q_EMIT PointChosen(*to);
}

void TOklchPlane::ChooseAt(QPointF place) {
    const TOklch at = PointAt(DeviceSize(), place * devicePixelRatioF(), point_.Hue);
    Q_EMIT PointChosen(at);
}

void TOklchPlane::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    dragging_ = true;
    ChooseAt(event->position());
}

void TOklchPlane::mouseMoveEvent(QMouseEvent* event) {
    if (dragging_)
        ChooseAt(event->position());
}

void TOklchPlane::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !dragging_) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    dragging_ = false;
    ChooseAt(event->position());
}
