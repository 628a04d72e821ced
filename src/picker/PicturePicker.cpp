#include "picker/PicturePicker.h"

#include "controls/Announcer.h"
#include "model/ColorReport.h"
#include "model/ColorVision.h"
#include "picker/PixelGeometry.h"
#include "picker/PixelSampling.h"
#include "platform/DevicePointer.h"
#include "platform/Memory.h"
#include "platform/ScreenGrab.h"
#include "store/BackgroundSetting.h"

#include <QAccessible>
#include <QBackingStore>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QScreen>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

QRect DeviceArea(const TScreenShot& shot) {
    // The platform keeps a screen's top left corner where it is in device
    // pixels and scales only its size.
    return {shot.geometry.topLeft(), shot.image.size()};
}

std::vector<TScreenShot> GrabScreens(TScreenGrab* underWay) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    std::vector<QImage> pictures =
        underWay ? underWay->Take() : GrabScreensThroughSharedMemory(screens);
    if (!pictures.empty() && pictures.size() != std::size_t(screens.size()))
        pictures.clear(); // the screens changed meanwhile
    std::vector<TScreenShot> shots;
    for (int i = 0; i < int(screens.size()); ++i) {
        QScreen* screen = screens[i];
        // Window 0 is the whole screen; the pixmap holds its real pixels,
        // whatever scale the screen runs at.
        QImage image = pictures.empty() ? screen->grabWindow(0).toImage() : std::move(pictures[i]);
        if (image.isNull())
            return {};
        image.setDevicePixelRatio(1);
        shots.push_back({screen, screen->geometry(), std::move(image)});
    }
    return shots;
}

// A window that covers one screen with its picture. It paints only what the
// platform asks for, so that a move of the pointer costs the magnifier's old
// and new area and nothing else.
class TPickerView : public QWidget {
public:
    TPickerView(TPicturePicker& picker, int index, const TScreenShot& shot)
        : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                               Qt::BypassWindowManagerHint),
          picker_(picker), index_(index) {
        setObjectName(QStringLiteral("ScreenPicker"));
        // What a screen reader says when the picker opens; the colour under
        // the pointer is its description.
        setWindowTitle(QStringLiteral("Pick a colour from the screen"));
        setAccessibleName(QStringLiteral(
            "Pick a colour from the screen: arrows move, Enter takes, Escape cancels"));
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_NoSystemBackground);
        setMouseTracking(true);
        setCursor(Qt::CrossCursor);
        if (shot.screen)
            setScreen(shot.screen);
        setGeometry(shot.geometry);
        // The asking window's face, which is loaded already: another one
        // would cost a font match on the way to the first picture.
        if (auto* asking = qobject_cast<QWidget*>(picker.parent())) {
            QFont font = asking->font();
            font.setPixelSize(13);
            setFont(font);
        }
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        const QImage& image = Image();
        QPainter painter(this);
        const qreal sx = qreal(image.width()) / width();
        const qreal sy = qreal(image.height()) / height();
        for (const QRect& r : event->region()) {
            if (image.size() == size())
                painter.drawImage(r.topLeft(), image, r);
            else
                painter.drawImage(QRectF(r), image,
                                  QRectF(r.x() * sx, r.y() * sy, r.width() * sx, r.height() * sy));
        }
        if (picker_.regionStart_ && picker_.regionView_ == index_) {
            const QRect outline = picker_.RegionOutline();
            painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
            painter.drawRect(outline.adjusted(-1, -1, 0, 0));
            painter.setPen(QPen(Qt::white, 1, Qt::DashLine));
            painter.drawRect(outline.adjusted(0, 0, -1, -1));
        }
        if (picker_.view_ == index_ && event->region().intersects(picker_.magnifier_))
            PaintMagnifier(painter);
        picker_.Painted(index_);
    }

    void mouseMoveEvent(QMouseEvent* event) override {
        picker_.PointerAt(index_, event->position(), event->globalPosition().toPoint());
    }
    void mousePressEvent(QMouseEvent* event) override {
        // A press moves the pointer as well, in case no move came before it.
        picker_.PointerAt(index_, event->position(), event->globalPosition().toPoint());
        picker_.ButtonPressed(index_, event->position(), event->button(), event->modifiers());
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        // The pick waits for the release, so that no half of the click
        // reaches the window that lies under the picker.
        picker_.ButtonReleased(event->button());
    }
    void wheelEvent(QWheelEvent* event) override { picker_.Wheeled(event->angleDelta().y()); }
    void keyPressEvent(QKeyEvent* event) override { picker_.KeyPressed(*event); }
    void keyReleaseEvent(QKeyEvent* event) override { picker_.KeyReleased(*event); }

private:
    const QImage& Image() const { return picker_.ShownImage(index_); }

    void PaintMagnifier(QPainter& painter) const {
        const QImage& image = Image();
        const QRect frame = picker_.magnifier_;
        const QRect area(frame.x() + 1, frame.y() + 1, MagnifierSpan * MagnifierZoom,
                         MagnifierSpan * MagnifierZoom);
        painter.fillRect(frame, Qt::black);
        // Beyond the screen's edge the magnifier shows dark grey.
        painter.fillRect(area, QColor(64, 64, 64));
        const int size = picker_.sampleSize_;
        const int span = MagnifiedSpan(size);
        const int zoom = MagnifiedZoom(size);
        // A larger square shows more pixels, smaller, in the middle of the
        // same area.
        const int margin = (area.width() - span * zoom) / 2;
        const QPoint origin = area.topLeft() + QPoint(margin, margin);
        const int half = span / 2;
        const QPoint pixel = picker_.pixel_;
        const QRect source(pixel.x() - half, pixel.y() - half, span, span);
        const QRect shown = source & image.rect();
        if (!shown.isEmpty()) {
            // No smoothing: every pixel becomes a sharp square.
            const QRect target(origin + (shown.topLeft() - source.topLeft()) * zoom,
                               shown.size() * zoom);
            painter.drawImage(target, image, shown);
        }
        // The pixel under the pointer, and the square whose mean a pick
        // takes: each a black and a white ring, so that it shows on any
        // colour.
        const auto ring = [&painter](const QRect& r) {
            painter.setPen(Qt::black);
            painter.drawRect(r.adjusted(-1, -1, 0, 0));
            painter.setPen(Qt::white);
            painter.drawRect(r.adjusted(0, 0, -1, -1));
        };
        ring(QRect(origin + QPoint(half, half) * zoom, QSize(zoom, zoom)));
        if (size > 1) {
            const int from = half - size / 2;
            ring(QRect(origin + QPoint(from, from) * zoom, QSize(size, size) * zoom));
        }

        const QRect strip(area.x(), area.bottom() + 1, area.width(), MagnifierCodeStripHeight);
        painter.fillRect(strip, Qt::white);
        painter.setPen(Qt::black);
        const QRect region = picker_.Region();
        const QString text =
            !region.isEmpty()
                ? QStringLiteral("Region %1\u00D7%2").arg(region.width()).arg(region.height())
            : size > 1 ? QStringLiteral("%1  %2\u00D7%2").arg(picker_.CodeText()).arg(size)
                       : picker_.CodeText();
        DrawFitted(painter, strip, text);
        if (picker_.vision_ != TVision::Normal)
            PaintVisionName(painter, area);
    }

    // The strip's text whole, in a smaller face where it would not fit (the
    // colour seen beside the real one and the square's size together).
    static void DrawFitted(QPainter& painter, const QRect& strip, const QString& text) {
        painter.save();
        const int room = strip.width() - 4;
        const int wide = painter.fontMetrics().horizontalAdvance(text);
        if (wide > room) {
            QFont font = painter.font();
            if (font.pixelSize() > 0)
                font.setPixelSize(std::max(1, font.pixelSize() * room / wide));
            else
                font.setPointSizeF(font.pointSizeF() * room / wide);
            painter.setFont(font);
        }
        painter.drawText(strip, Qt::AlignCenter, text);
        painter.restore();
    }

    // Which eyes the picture is seen with, in the magnifier's corner.
    void PaintVisionName(QPainter& painter, QRect area) const {
        const QString name = VisionName(picker_.vision_);
        QRect box = painter.fontMetrics().boundingRect(name).adjusted(-3, -1, 3, 1);
        box.moveTopLeft(area.topLeft());
        painter.fillRect(box, Qt::white);
        painter.setPen(Qt::black);
        painter.drawText(box, Qt::AlignCenter, name);
    }

    TPicturePicker& picker_;
    const int index_;
};

TPicturePicker::TPicturePicker(QObject* parent)
    : QObject(parent), sampleSize_(LoadSampleSize()), keptSampleSize_(sampleSize_) {}

TPicturePicker::~TPicturePicker() = default;

std::vector<QWidget*> TPicturePicker::Views() const {
    std::vector<QWidget*> views;
    for (const auto& view : views_)
        views.push_back(view.get());
    return views;
}

bool TPicturePicker::ViewsServe(const std::vector<TScreenShot>& shots) const {
    // The windows of an earlier picking serve again while the screens are the
    // same: their buffers, as large as the screens, are in place already.
    return shots.size() == shots_.size() && shots.size() == views_.size() &&
           std::equal(shots.begin(), shots.end(), shots_.begin(),
                      [](const TScreenShot& a, const TScreenShot& b) {
                          return a.screen == b.screen && a.geometry == b.geometry;
                      });
}

void TPicturePicker::MakeViews(const std::vector<TScreenShot>& shots) {
    unbacked_.clear();
    views_.clear();
    shots_ = shots;
    for (int i = 0; i < int(shots_.size()); ++i) {
        views_.push_back(std::make_unique<TPickerView>(*this, i, shots_[i]));
        // The window's buffer, as large as the screen, made now; its pages
        // are given by BackBuffers.
        QWidget* view = views_.back().get();
        view->winId();
        if (QBackingStore* store = view->backingStore()) {
            store->resize(view->size());
            QPaintDevice* device = store->paintDevice();
            if (device && device->devType() == QInternal::Image)
                unbacked_.push_back(static_cast<const QImage*>(device));
        }
    }
}

void TPicturePicker::BackBuffers() {
    if (unbacked_.empty())
        return;
    // Left to the first paint, each page of a new buffer costs a fault at
    // its first touch, which on a 4K screen takes several times what the
    // paint itself does; given all at once, much less.
    for (const QImage* buffer : unbacked_)
        BackPagesAtOnce(buffer->constBits(), std::size_t(buffer->sizeInBytes()), true);
    unbacked_.clear();
    // So do the magnifier's letters: with no window that asked (tintora
    // --pick), the first text of the run would match and load its font in
    // the first paint.
    QImage letters(160, MagnifierCodeStripHeight, QImage::Format_RGB32);
    QPainter painter(&letters);
    painter.setFont(views_.front()->font());
    painter.drawText(letters.rect(), Qt::AlignCenter,
                     QStringLiteral("#0123456789ABCDEF Region \u00D7"));
}

void TPicturePicker::Prepare(const QList<QScreen*>& screens) {
    std::vector<TScreenShot> places;
    for (QScreen* screen : screens)
        places.push_back({screen, screen->geometry(), QImage()});
    if (!ViewsServe(places))
        MakeViews(places);
}

void TPicturePicker::Start(std::vector<TScreenShot> shots, QPoint globalPointer) {
    if (!ViewsServe(shots))
        MakeViews(shots);
    BackBuffers();
    shots_ = std::move(shots);
    painted_.assign(views_.size(), false);
    vision_ = TVision::Normal;
    seen_.clear();
    keyboardTaken_ = false;
    pressedKey_ = 0;
    regionStart_.reset();
    warpedTo_.reset();
    finished_ = false;
    if (views_.empty()) {
        Finish(std::nullopt);
        return;
    }
    devicePointer_ = DevicePointerAvailable();
    view_ = 0;
    if (const auto found = devicePointer_ ? DevicePointer(0) : std::nullopt) {
        view_ = found->first;
        pixel_ = found->second;
    } else {
        for (int i = 0; i < int(shots_.size()); ++i) {
            if (shots_[i].geometry.contains(globalPointer)) {
                view_ = i;
                break;
            }
        }
        const TScreenShot& shot = shots_[view_];
        pixel_ = DevicePixelAt(globalPointer - shot.geometry.topLeft(), shot.geometry.size(),
                               shot.image.size());
    }
    magnifier_ = MagnifierRect(LogicalPointOver(view_, pixel_), shots_[view_].geometry.size());
    // Read with the window's name when it opens.
    TellColor(false);
    for (const auto& view : views_)
        view->show();
    // The window under the pointer takes the keyboard; an undecorated
    // window that bypasses the window manager gets it no other way.
    views_[view_]->activateWindow();
}

TRgb TPicturePicker::ColorUnderPointer() const {
    return SquareMean(shots_[view_].image, pixel_, sampleSize_);
}

void TPicturePicker::UseSampleSize(int size) {
    sampleSize_ = SteppedSampleSize(size, 0);
    keepSampleSize_ = false;
}

void TPicturePicker::StepSampleSize(int steps) {
    const int size = SteppedSampleSize(sampleSize_, steps);
    if (size == sampleSize_)
        return;
    sampleSize_ = size;
    views_[view_]->update(magnifier_);
    TellColor(false);
    if (ScreenReaderListening())
        Announce(
            views_[view_].get(),
            QStringLiteral("%1 by %1 pixels: %2").arg(size).arg(SpokenColor(ColorUnderPointer())));
}

void TPicturePicker::Wheeled(int angle) {
    // One step a notch, away from the hand for larger.
    constexpr int Notch = 120;
    wheelAngle_ += angle;
    const int steps = wheelAngle_ / Notch;
    wheelAngle_ -= steps * Notch;
    if (steps != 0)
        StepSampleSize(steps);
}

void TPicturePicker::Painted(int view) {
    if (painted_[view])
        return;
    painted_[view] = true;
    // Only a window on screen can take the keyboard: the first paint is the
    // earliest moment it surely is.
    if (!keyboardTaken_ && view == view_) {
        keyboardTaken_ = true;
        views_[view]->grabKeyboard();
        // A screen reader that started listening with the program (tintora
        // --pick) did so after the start, too late for the description.
        TellColor(false);
    }
    if (std::all_of(painted_.begin(), painted_.end(), [](bool p) { return p; }))
        Q_EMIT Shown();
}

void TPicturePicker::PointerAt(int view, QPointF logical, QPoint global) {
    if (devicePointer_) {
        // The platform's pointer now, which is where the last arrow key put
        // it even when the move that brought this event came before.
        FollowPointer(view);
        return;
    }
    if (warpedTo_) {
        const bool ours = *warpedTo_ == global;
        warpedTo_.reset();
        if (ours)
            return;
    }
    const TScreenShot& shot = shots_[view];
    MoveTo(view, DevicePixelAt(logical, shot.geometry.size(), shot.image.size()),
           logical.toPoint());
}

std::optional<std::pair<int, QPoint>> TPicturePicker::DevicePointer(int view) {
    const int count = int(views_.size());
    for (int k = 0; k < count; ++k) {
        const int i = (view + k) % count;
        const std::optional<QPoint> pixel = PointerInDevicePixels(views_[i]->winId());
        if (pixel && shots_[i].image.rect().contains(*pixel))
            return std::pair(i, *pixel);
    }
    return std::nullopt;
}

QPoint TPicturePicker::LogicalPointOver(int view, QPoint pixel) const {
    const TScreenShot& shot = shots_[view];
    return LogicalPointOn(pixel, shot.geometry.size(), shot.image.size());
}

void TPicturePicker::MoveTo(int view, QPoint pixel, QPoint logical) {
    const QRect magnifier = MagnifierRect(logical, shots_[view].geometry.size());
    if (view == view_ && pixel == pixel_ && magnifier == magnifier_)
        return;
    const QRect regionBefore = RegionOutline();
    views_[view_]->update(magnifier_);
    view_ = view;
    pixel_ = pixel;
    magnifier_ = magnifier;
    views_[view_]->update(magnifier_);
    if (regionStart_)
        RegionChanged(regionBefore);
    TellColor(false);
}

QRect TPicturePicker::Region() const {
    if (!regionStart_ || view_ != regionView_)
        return regionStart_ ? QRect(*regionStart_, QSize(1, 1)) : QRect();
    const QPoint a = *regionStart_, b = pixel_;
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
}

QRect TPicturePicker::RegionOutline() const {
    if (!regionStart_)
        return {};
    const QRect region = Region();
    const TScreenShot& shot = shots_[regionView_];
    const QPoint end = region.bottomRight() + QPoint(1, 1);
    // The logical point past the last pixel, which the picture's last
    // pixel has none of.
    const auto past = [](int pixel, int logicalLength, int grabLength) {
        return int(std::ceil(pixel * qreal(logicalLength) / grabLength));
    };
    return QRect(LogicalPointOver(regionView_, region.topLeft()),
                 QPoint(past(end.x(), shot.geometry.width(), shot.image.width()),
                        past(end.y(), shot.geometry.height(), shot.image.height())) -
                     QPoint(1, 1));
}

void TPicturePicker::RegionChanged(const QRect& before) {
    // Only the outlines' lines change: a large region repaints its four
    // edges, not the picture inside.
    const auto edges = [](const QRect& r) {
        QRegion lines;
        if (r.isNull())
            return lines;
        const QRect wide = r.adjusted(-2, -2, 2, 2);
        lines += QRect(wide.left(), wide.top(), wide.width(), 4);
        lines += QRect(wide.left(), wide.bottom() - 3, wide.width(), 4);
        lines += QRect(wide.left(), wide.top(), 4, wide.height());
        lines += QRect(wide.right() - 3, wide.top(), 4, wide.height());
        return lines;
    };
    const QRect after = RegionOutline();
    if (after == before)
        return;
    views_[regionView_]->update(edges(before) + edges(after));
    views_[view_]->update(magnifier_);
}

void TPicturePicker::MarkRegion(bool on) {
    const QRect before = RegionOutline();
    if (on) {
        regionStart_ = pixel_;
        regionView_ = view_;
    } else
        regionStart_.reset();
    RegionChanged(before);
}

void TPicturePicker::TakeRegion() {
    const QRect region = Region();
    Finish(std::nullopt, RegionPalette(shots_[regionView_].image, region, paletteSize_));
}

void TPicturePicker::TellColor(bool speak) {
    // Naming the colour costs a search of the named colours: only for a
    // screen reader.
    if (!ScreenReaderListening())
        return;
    QString spoken = SpokenColor(ColorUnderPointer());
    if (vision_ != TVision::Normal)
        spoken += u", "_s + VisionName(vision_) + u' ' + CodeOf(SeenUnderPointer());
    QWidget* view = views_[view_].get();
    view->setAccessibleDescription(spoken);
    if (speak)
        Announce(view, spoken);
}

void TPicturePicker::FollowPointer(int view) {
    // A move that ends where a window last saw the pointer reaches no
    // window; the platform's pointer is the one to start from.
    if (!devicePointer_)
        return;
    if (const auto found = DevicePointer(view))
        MoveTo(found->first, found->second, LogicalPointOver(found->first, found->second));
}

void TPicturePicker::MoveBy(int dx, int dy) {
    FollowPointer(view_);
    int view = view_;
    QPoint pixel = pixel_ + QPoint(dx, dy);
    if (!shots_[view].image.rect().contains(pixel)) {
        // Beyond the screen's edge the keys go on to the screen beside it,
        // if one lies there on the same desktop; else they stop at the edge.
        if (const auto beside = ScreenBeside(view, pixel)) {
            view = beside->first;
            pixel = beside->second;
        } else {
            const QSize size = shots_[view].image.size();
            pixel = QPoint(std::clamp(pixel.x(), 0, size.width() - 1),
                           std::clamp(pixel.y(), 0, size.height() - 1));
        }
    }
    const QPoint logical = LogicalPointOver(view, pixel);
    MoveTo(view, pixel, logical);
    // Said at every key, the edge of the screen included; a mouse move
    // would say too much.
    TellColor(true);
    // The system pointer follows the magnifier: onto the very pixel where
    // the platform allows, else to the nearest logical point.
    if (devicePointer_ && MovePointerToDevicePixel(views_[view]->winId(), pixel))
        return;
    const TScreenShot& shot = shots_[view];
    const QPoint global = shot.geometry.topLeft() + logical;
    if (QCursor::pos(shot.screen) != global) {
        warpedTo_ = global;
        QCursor::setPos(shot.screen, global);
    }
}

std::optional<std::pair<int, QPoint>> TPicturePicker::ScreenBeside(int view, QPoint pixel) const {
    const TScreenShot& from = shots_[view];
    const QPoint onDesktop = DeviceArea(from).topLeft() + pixel;
    for (int i = 0; i < int(shots_.size()); ++i) {
        const TScreenShot& to = shots_[i];
        // Screens of another desktop (another X screen) share its places.
        const bool sameDesktop = i != view && from.screen && to.screen &&
                                 from.screen->virtualSiblings().contains(to.screen);
        if (sameDesktop && DeviceArea(to).contains(onDesktop))
            return std::pair(i, onDesktop - DeviceArea(to).topLeft());
    }
    return std::nullopt;
}

void TPicturePicker::KeyPressed(const QKeyEvent& event) {
    const int step = event.modifiers() & Qt::ShiftModifier ? 10 : 1;
    switch (event.key()) {
    case Qt::Key_Left: MoveBy(-step, 0); return;
    case Qt::Key_Right: MoveBy(step, 0); return;
    case Qt::Key_Up: MoveBy(0, -step); return;
    case Qt::Key_Down: MoveBy(0, step); return;
    case Qt::Key_C:
        if (!(event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
            CycleVision();
        return;
    // + is Shift and = on many keyboards, and - has _ above it.
    case Qt::Key_Plus:
    case Qt::Key_Equal: StepSampleSize(1); return;
    case Qt::Key_Minus:
    case Qt::Key_Underscore: StepSampleSize(-1); return;
    // The region's start point; again, no region.
    case Qt::Key_Space:
        if (!event.isAutoRepeat()) {
            FollowPointer(view_);
            MarkRegion(!regionStart_);
        }
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        // Acted on at the release, so that the release does not reach the
        // window that has the keyboard once the picker is gone.
        if (!event.isAutoRepeat())
            pressedKey_ = event.key();
        return;
    default: return;
    }
}

void TPicturePicker::KeyReleased(const QKeyEvent& event) {
    if (event.isAutoRepeat() || event.key() != pressedKey_)
        return;
    if (pressedKey_ == Qt::Key_Escape) {
        Finish(std::nullopt);
    } else {
        FollowPointer(view_);
        if (regionStart_)
            TakeRegion();
        else
            Finish(ColorUnderPointer());
    }
}

void TPicturePicker::ButtonPressed(int view, QPointF logical, Qt::MouseButton button,
                                   Qt::KeyboardModifiers modifiers) {
    if (button != Qt::LeftButton || !(modifiers & Qt::ShiftModifier))
        return;
    // Where the press was, which the pointer may have left by the time the
    // event comes.
    const QRect before = RegionOutline();
    const TScreenShot& shot = shots_[view];
    regionStart_ = DevicePixelAt(logical, shot.geometry.size(), shot.image.size());
    regionView_ = view;
    RegionChanged(before);
}

void TPicturePicker::ButtonReleased(Qt::MouseButton button) {
    if (button == Qt::LeftButton) {
        FollowPointer(view_);
        // A drag with Shift ends here; a click takes a region that the
        // keys marked, as Enter does.
        if (regionStart_)
            TakeRegion();
        else
            Finish(ColorUnderPointer());
    } else if (button == Qt::RightButton)
        Finish(std::nullopt);
}

void TPicturePicker::Finish(std::optional<TRgb> picked, const std::vector<TPaletteColor>& palette) {
    if (finished_)
        return;
    finished_ = true;
    wheelAngle_ = 0;
    if (keepSampleSize_ && sampleSize_ != keptSampleSize_) {
        // A file that cannot be written costs the next run the size, and
        // the picking nothing.
        settingsWrites_.Run([size = sampleSize_] { (void)SaveSampleSize(size); });
        keptSampleSize_ = sampleSize_;
    }
    // With no window that asked, nothing is left to confirm the pick to a
    // screen reader once these windows go: they say it themselves.
    if (picked && !qobject_cast<QWidget*>(parent()) && ScreenReaderListening())
        Announce(views_[view_].get(), QStringLiteral("Picked ") + SpokenColor(*picked));
    for (const auto& view : views_) {
        view->releaseKeyboard();
        view->hide();
    }
    // The pictures go; the windows stay for the next picking.
    for (TScreenShot& shot : shots_)
        shot.image = QImage();
    seen_.clear();
    vision_ = TVision::Normal;
    regionStart_.reset();
    if (picked)
        Q_EMIT Picked(*picked);
    else if (!palette.empty())
        Q_EMIT PaletteTaken(palette);
    else
        Q_EMIT Cancelled();
}

const QImage& TPicturePicker::ShownImage(int view) const {
    return view < int(seen_.size()) ? seen_[view] : shots_[view].image;
}

// The colour taken, as the eyes chosen see it: the mean of the square is
// what they would see of it.
TRgb TPicturePicker::SeenUnderPointer() const {
    return SeenAs(ColorUnderPointer(), vision_, 1);
}

QString TPicturePicker::CodeText() const {
    const QString real = CodeOf(ColorUnderPointer());
    return vision_ == TVision::Normal ? real : real + u" \u2192 "_s + CodeOf(SeenUnderPointer());
}

// Normal vision, then each deficiency in turn, and back. The whole picture is
// made anew for each, once, when C asks for it: a screen's worth of pixels
// through the filter's tables; the picked colour stays the real one.
void TPicturePicker::CycleVision() {
    const auto at = std::find(Deficiencies.begin(), Deficiencies.end(), vision_);
    vision_ = at == Deficiencies.end()       ? Deficiencies.front()
              : at + 1 == Deficiencies.end() ? TVision::Normal
                                             : *(at + 1);
    seen_.clear();
    if (vision_ != TVision::Normal) {
        const TVisionFilter filter(vision_, 1);
        for (const TScreenShot& shot : shots_) {
            QImage seen = shot.image.convertToFormat(QImage::Format_RGB32);
            for (int y = 0; y < seen.height(); ++y) {
                auto* line = reinterpret_cast<std::uint32_t*>(seen.scanLine(y));
                filter.Filter(line, line, std::size_t(seen.width()));
            }
            seen_.push_back(std::move(seen));
        }
    }
    for (const auto& view : views_)
        view->update();
    if (ScreenReaderListening()) {
        TellColor(false);
        Announce(views_[view_].get(), u"Seen as "_s + VisionName(vision_));
    }
}
