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
    if (!QTest::qWaitFor([report] { return report->Menu() && report->Menu()->isVisible(); }))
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

// Opens the menu as the keyboard does, with Ctrl+M on the red slider: its
// first entry chosen. Null when it did not open.
inline QMenu* OpenSwatchMenuByKeyboard() {
    Form1->RedTrackBar->setFocus();
    QTest::keyClick(Form1->RedTrackBar, Qt::Key_M, Qt::ControlModifier);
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

} // namespace fixture
