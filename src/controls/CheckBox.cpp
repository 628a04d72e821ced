/*
 * Paints the box and its wrapping caption itself, and turns Qt's click into OnClick followed by
 * Clicked. Painting and CaptionRect both build on IndicatorRect, so the caption starts beside the
 * box as drawn.
 */
#include "controls/CheckBox.h"

#include <QStyleOptionButton>
#include <QStylePainter>

TCheckBox::TCheckBox(QWidget* parent) : QCheckBox(parent) {
    connect(this, &QAbstractButton::clicked, this, [this] {
        Fire(OnClick, this);
        Q_EMIT Clicked();
    });
}

// The box stands at the left edge, centred in the height.
QRect TCheckBox::IndicatorRect(const QStyleOptionButton& option) const {
    // Subtracting top cancels the style's own vertical place: 13 pixels in a height of 33 start at
    // 10.
    const QRect indicator = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
    return indicator.translated(0, (height() - indicator.height()) / 2 - indicator.top());
}

QRect TCheckBox::CaptionRect() const {
    QStyleOptionButton option;
    initStyleOption(&option);
    const int spacing = style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option, this);
    // right() is the box's last pixel, hence the 1: a box over 0 to 12 with spacing 6 puts the
    // caption at 19.
    return rect().adjusted(IndicatorRect(option).right() + 1 + spacing, 0, 0, 0);
}

void TCheckBox::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.rect = IndicatorRect(option);
    painter.drawPrimitive(QStyle::PE_IndicatorCheckBox, option);

    const QRect textRect = CaptionRect();
    painter.drawItemText(textRect, CaptionFlags, palette(), isEnabled(), text(),
                         QPalette::WindowText);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = painter.boundingRect(textRect, CaptionFlags, text());
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}
