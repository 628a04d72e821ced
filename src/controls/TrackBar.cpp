#include "controls/TrackBar.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

TTrackBar::TTrackBar(QWidget* parent) : QSlider(Qt::Vertical, parent) {
    QSlider::setRange(0, 255);
    setSingleStep(1);
    setPageStep(2);
    // Minimum at the top, and Up and Page Up move toward it.
    setInvertedAppearance(true);
    setInvertedControls(true);
    setTickPosition(QSlider::TicksRight);
    setTickInterval(55);
    setFocusPolicy(Qt::StrongFocus);

    // Qt announces a user action before it applies the new position; apply
    // it first so that the handler reads the position the action leads to.
    connect(this, &QAbstractSlider::actionTriggered, this, [this] {
        QSlider::setValue(sliderPosition());
        Notify();
    });
    // The notification that ends a drag.
    connect(this, &QAbstractSlider::sliderReleased, this, [this] { Notify(); });
}

void TTrackBar::SetPosition(int position) {
    position = qBound(minimum(), position, maximum());
    if (position == value())
        return;
    QSlider::setValue(position);
    Notify();
}

void TTrackBar::Notify() {
    Fire(OnChange, this);
}

void TTrackBar::keyPressEvent(QKeyEvent* event) {
    // A track bar moves toward its top end with Left as with Up, and toward
    // its bottom end with Right as with Down. Qt's inverted controls, which
    // put Up toward 0, turn Left and Right the other way round.
    const Qt::Key key = event->key() == Qt::Key_Left    ? Qt::Key_Up
                        : event->key() == Qt::Key_Right ? Qt::Key_Down
                                                        : Qt::Key(event->key());
    if (key == event->key()) {
        QSlider::keyPressEvent(event);
        return;
    }
    QKeyEvent asVertical(event->type(), key, event->modifiers(), event->nativeScanCode(),
                         event->nativeVirtualKey(), event->nativeModifiers(), event->text(),
                         event->isAutoRepeat(), event->count());
    QSlider::keyPressEvent(&asVertical);
    event->setAccepted(asVertical.isAccepted());
}

void TTrackBar::keyReleaseEvent(QKeyEvent* event) {
    QSlider::keyReleaseEvent(event);
    // The release of a slider key ends the key's scroll, which is a
    // notification of its own.
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        if (!event->isAutoRepeat())
            Notify();
        break;
    default: break;
    }
}

void TTrackBar::paintEvent(QPaintEvent* event) {
    QSlider::paintEvent(event);
    // Qt draws ticks at the multiples of the interval only; the far end of
    // the range gets one as well, drawn the way the style draws the others.
    QStyleOptionSlider option;
    initStyleOption(&option);
    const int length = style()->pixelMetric(QStyle::PM_SliderLength, &option, this);
    const int tickSize = style()->pixelMetric(QStyle::PM_SliderTickmarkOffset, &option, this);
    const int y = QStyle::sliderPositionFromValue(minimum(), maximum(), maximum(),
                                                  height() - length, option.upsideDown) +
                  length / 2;
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Window).darker(140));
    painter.drawLine(width() - tickSize, y, width() - 2, y);
}
