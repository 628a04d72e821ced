#include "space/HueStrip.h"

#include "space/PlanePicture.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

#include <algorithm>
#include <cmath>
#include <utility>

THueStrip::THueStrip(QWidget* parent) : QSlider(Qt::Horizontal, parent) {
    setRange(0, 359);
    setSingleStep(1);
    setPageStep(10);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // A value that is not the point's own whole degree was set from outside
    // the window: by a screen reader, through the slider's value.
    connect(this, &QAbstractSlider::valueChanged, this, [this](int value) {
        if (value != static_cast<int>(std::lround(point_.Hue)) % 360)
            Q_EMIT HueChosen(value);
    });
}

void THueStrip::SetPoint(const TOklch& point) {
    point_ = point;
    // The slider's own setter: it tells a screen reader of the new value and
    // runs nothing of the window's.
    setValue(static_cast<int>(std::lround(point.Hue)) % 360);
    update();
}

void THueStrip::SetSeen(TVision vision, double severity) {
    if (vision == vision_ && severity == severity_)
        return;
    vision_ = vision;
    severity_ = severity;
    update();
}

void THueStrip::paintEvent(QPaintEvent*) {
    const double ratio = devicePixelRatioF();
    const QSize size(static_cast<int>(std::lround(width() * ratio)),
                     static_cast<int>(std::lround(height() * ratio)));
    if (picture_.size() != size || pictureLightness_ != point_.Lightness ||
        pictureChroma_ != point_.Chroma || pictureVision_ != vision_ ||
        pictureSeverity_ != severity_) {
        picture_ = QImage(size, QImage::Format_RGB32);
        for (int x = 0; x < size.width(); ++x) {
            const double hue = (x + 0.5) * 360 / size.width();
            const double chroma = std::min(point_.Chroma, MaxChromaInSrgb(point_.Lightness, hue));
            const TRgb rgb = RgbOfOklch({point_.Lightness, chroma, hue});
            const QRgb pixel = qRgb(rgb.Red, rgb.Green, rgb.Blue);
            for (int y = 0; y < size.height(); ++y)
                reinterpret_cast<QRgb*>(picture_.scanLine(y))[x] = pixel;
        }
        picture_ = SeenPicture(std::move(picture_), vision_, severity_);
        pictureLightness_ = point_.Lightness;
        pictureChroma_ = point_.Chroma;
        pictureVision_ = vision_;
        pictureSeverity_ = severity_;
    }
    QImage shown = picture_;
    shown.setDevicePixelRatio(ratio);
    QStylePainter painter(this);
    painter.drawImage(QPointF(0, 0), shown);
    // A thumb of black inside white at the hue, seen on any colour.
    const double x = point_.Hue / 360 * width();
    painter.setPen(QPen(Qt::white, 3));
    painter.drawRect(QRectF(x - 3, 1.5, 6, height() - 3));
    painter.setPen(QPen(Qt::black, 1));
    painter.drawRect(QRectF(x - 3, 1.5, 6, height() - 3));
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

void THueStrip::keyPressEvent(QKeyEvent* event) {
    const double step = event->modifiers() & Qt::ShiftModifier ? 10 : 1;
    double hue = point_.Hue;
    if (event->key() == Qt::Key_Right)
        hue += step;
    else if (event->key() == Qt::Key_Left)
        hue -= step;
    else {
        // Tab and the window's keys pass on; the slider's own keys would
        // change its value behind the window's back.
        QWidget::keyPressEvent(event);
        return;
    }
    hue = std::fmod(hue, 360.0);
    Q_EMIT HueChosen(hue < 0 ? hue + 360 : hue);
}

void THueStrip::ChooseAt(double x) {
    // Whole degrees, as the slider reads; 360 is 0 again.
    const double hue = std::clamp(std::round(x / std::max(1, width()) * 360), 0.0, 359.0);
    Q_EMIT HueChosen(hue);
}

void THueStrip::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    ChooseAt(event->position().x());
}

void THueStrip::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() & Qt::LeftButton)
        ChooseAt(event->position().x());
}

void THueStrip::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
}

void THueStrip::wheelEvent(QWheelEvent* event) {
    QWidget::wheelEvent(event);
}
