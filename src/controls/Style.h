#pragma once

#include <QProxyStyle>

// The desktop's own style, with two changes:
// - less one start-up cost: a menu bar asks for the icon of its overflow
//   button as soon as it is built, and reading that icon makes Qt load
//   every image plugin there is. A window with one menu item never
//   overflows, so the icon is never shown;
// - greyed menu entries are reached by the arrow keys, as they are in the
//   menus of the desktop the program comes from. What a greyed line says
//   (no colour passes a goal, no colours kept yet, a file that could not be
//   written) reaches a screen reader only where the keyboard can rest: it
//   reads the entry with its greyed state. The entry still does nothing
//   when chosen, and shows greyed with the keyboard's place marked on it; a
//   submenu of greyed entries alone opens from the keyboard on its first.
class TStyle : public QProxyStyle {
    Q_OBJECT
public:
    TStyle() = default;

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                       const QWidget* widget) const override;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
};
