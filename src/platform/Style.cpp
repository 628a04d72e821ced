/*
 * Gives an empty icon for both toolbar extension buttons and leaves the others to the base style.
 */
#include "Style.h"

QIcon TStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                           const QWidget* widget) const {
    if (icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton)
        return {};
    return QProxyStyle::standardIcon(icon, option, widget);
}
