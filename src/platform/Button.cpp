/*
 * Draws a push button in two steps, the style's bevel first and the wrapped caption over it, and
 * passes Qt's clicked signal on to OnClick.
 */
#include "Button.h"

#include <QStyleOptionButton>
#include <QStylePainter>

TButton::TButton(QWidget* parent) : QPushButton(parent) {
    // Inside a dialog Qt would otherwise let Enter press this button while it has the focus.
    setAutoDefault(false);
    connect(this, &QAbstractButton::clicked, this, [this] { Fire(OnClick, this); });
}

QRect TButton::CaptionRect() const {
    return rect().adjusted(2, 1, -2, -1);
}

void TButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButtonBevel, option);
    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(3, 3, -3, -3);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
    QRect textRect = CaptionRect();
    // Only the painted caption shifts while the button is down; CaptionRect keeps giving the
    // resting place.
    if (isDown())
        textRect.translate(1, 1);
    painter.drawItemText(textRect, CaptionFlags, palette(), isEnabled(), caption,
                         QPalette::ButtonText);
}
