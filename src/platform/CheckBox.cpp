/*
 * Paints the check box and its caption itself, so that the caption can wrap, and passes clicks on
 * to OnClick.
 */
#include "CheckBox.h"

#include <QStyleOptionButton>
#include <QStylePainter>

TCheckBox::TCheckBox(QWidget* parent) : QCheckBox(parent) {
    connect(this, &QAbstractButton::clicked, this, [this] { Fire(OnClick, this); });
}

void TCheckBox::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QRect indicator = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
    // Cancels the style's own vertical place and centres the box: with a height of 40 and a box 16
    // high at top 2, it moves down 10, to 12.
    option.rect = indicator.translated(0, (height() - indicator.height()) / 2 - indicator.top());
    painter.drawPrimitive(QStyle::PE_IndicatorCheckBox, option);

    const int spacing = style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option, this);
    // QRect's right() is the last column inside, hence the 1: a box over columns 0 to 15 and a
    // spacing of 6 start the text at 22.
    const QRect textRect = rect().adjusted(option.rect.right() + 1 + spacing, 0, 0, 0);
    painter.drawItemText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, palette(),
                         isEnabled(), text(), QPalette::WindowText);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = painter.boundingRect(
            textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, text());
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}
