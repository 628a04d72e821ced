#pragma once

#include <QProxyStyle>

// The desktop's own style, less one start-up cost: a menu bar asks for the
// icon of its overflow button as soon as it is built, and reading that icon
// makes Qt load every image plugin there is. A window with one menu item
// never overflows, so the icon is never shown.
class TStyle : public QProxyStyle {
    Q_OBJECT
public:
    TStyle() = default;

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                       const QWidget* widget) const override;
};
