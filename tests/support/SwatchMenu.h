#pragma once

// The result swatch's menu as a user opens and reads it, for the tests of
// what it holds.

#include "swatch/SwatchReport.h"
#include "window/MainForm.h"

#include <QMenu>
#include <QStringList>
#include <QTest>

namespace fixture {

// Opens the menu with a right-click through the window, as the platform
// delivers it: the toolkit makes the context-menu request out of the press.
// Null when it did not open.
inline QMenu* OpenSwatchMenu() {
    TLabel* swatch = Form1->RGBColorLabel;
    QTest::mouseClick(Form1->windowHandle(), Qt::RightButton, {},
                      swatch->mapTo(swatch->window(), QPoint(10, 10)));
    const TSwatchReport* report = Form1->SwatchReport;
    if (!report ||
        !QTest::qWaitFor([report] { return report->Menu() && report->Menu()->isVisible(); }))
        return nullptr;
    return report->Menu();
}

// The entries' texts, a separator as "--".
inline QStringList EntryTexts(const QMenu* menu) {
    QStringList texts;
    for (const QAction* action : menu->actions())
        texts << (action->isSeparator() ? QStringLiteral("--") : action->text());
    return texts;
}

// Opens the menu as the keyboard does, with Ctrl+M on a control of the
// window (the red slider unless told): its first entry chosen. Null when it
// did not open.
inline QMenu* OpenSwatchMenuByKeyboard(QWidget* from = nullptr) {
    if (!from)
        from = Form1->RedTrackBar;
    from->setFocus();
    QTest::keyClick(from, Qt::Key_M, Qt::ControlModifier);
    QMenu* menu = Form1->SwatchReport->Menu();
    return QTest::qWaitFor([menu] { return menu && menu->isVisible(); }) ? menu : nullptr;
}

inline QString ActiveText(const QMenu* menu) {
    return menu->activeAction() ? menu->activeAction()->text() : QStringLiteral("<none>");
}

// Down until an entry whose text holds part is chosen; false when a round
// of the whole menu never reaches it.
[[nodiscard]] inline bool ArrowTo(QMenu* menu, const QString& part) {
    for (qsizetype presses = 0; presses <= menu->actions().size(); ++presses) {
        if (ActiveText(menu).contains(part))
            return true;
        QTest::keyClick(menu, Qt::Key_Down);
    }
    return false;
}

// Arrows to the submenu whose title holds part and opens it with Right.
// Null when it is not there or did not open.
inline QMenu* EnterSubmenu(QMenu* menu, const QString& part) {
    if (!ArrowTo(menu, part) || !menu->activeAction()->menu())
        return nullptr;
    QMenu* submenu = menu->activeAction()->menu();
    QTest::keyClick(menu, Qt::Key_Right);
    return QTest::qWaitFor([submenu] { return submenu->isVisible(); }) ? submenu : nullptr;
}

// Opens the menu from the keyboard and enters each submenu of path in turn,
// each by a part of its title: the innermost, or the menu itself for an
// empty path. Null when one of them did not open.
inline QMenu* OpenSwatchSubmenuByKeyboard(const QStringList& path) {
    QMenu* menu = OpenSwatchMenuByKeyboard();
    for (const QString& part : path) {
        if (!menu)
            return nullptr;
        menu = EnterSubmenu(menu, part);
    }
    return menu;
}

// Opens the menu, then its submenu of that object name from the keyboard.
// Null when either did not open.
inline QMenu* OpenSwatchSubmenu(const QString& name) {
    QMenu* top = OpenSwatchMenu();
    if (!top)
        return nullptr;
    auto* sub = top->findChild<QMenu*>(name);
    if (!sub)
        return nullptr;
    top->setActiveAction(sub->menuAction());
    QTest::keyClick(top, Qt::Key_Right);
    return QTest::qWaitFor([sub] { return sub->isVisible(); }) ? sub : nullptr;
}

// The entry with exactly that text, or null.
inline QAction* Entry(const QMenu* menu, const QString& text) {
    for (QAction* action : menu->actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

// Chooses an entry of an open menu with a click of the mouse on it.
inline void Choose(QMenu* menu, QAction* entry) {
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
}

// Clicks the entry with exactly that text and waits for the menu to close,
// as it does for every entry that is not a submenu. False when the entry is
// not there or the menu stayed open.
[[nodiscard]] inline bool Choose(QMenu* menu, const QString& text) {
    QAction* entry = Entry(menu, text);
    if (!entry)
        return false;
    Choose(menu, entry);
    return QTest::qWaitFor([menu] { return !menu->isVisible(); });
}

// Chooses an entry of an open menu with the keyboard: the entry made the
// active one, then Enter.
inline void ChooseByKeyboard(QMenu* menu, QAction* entry) {
    menu->setActiveAction(entry);
    QTest::keyClick(menu, Qt::Key_Return);
}

} // namespace fixture
