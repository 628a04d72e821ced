#include "controls/Style.h"

#include <QPainter>
#include <QStyleOption>

QIcon TStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                           const QWidget* widget) const {
    if (icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton)
        return {};
    return QProxyStyle::standardIcon(icon, option, widget);
}

int TStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                      QStyleHintReturn* returnData) const {
    if (hint == SH_Menu_AllowActiveAndDisabled)
        return 1;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

void TStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                         const QWidget* widget) const {
    // Styles draw the chosen entry's highlight for enabled entries only: a
    // greyed entry the keyboard rests on would look like none chosen at all.
    // A pale highlight marks it, under the greyed text the style draws.
    if (element == CE_MenuItem && option->state.testFlag(State_Selected) &&
        !option->state.testFlag(State_Enabled)) {
        QColor mark = option->palette.color(QPalette::Active, QPalette::Highlight);
        mark.setAlpha(72);
        painter->fillRect(option->rect, mark);
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}
