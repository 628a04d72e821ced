#pragma once

// The result swatch's menu as a user opens and reads it, for the tests of
// what it holds.

#include "MainForm.h"
#include "SwatchReport.h"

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

} // namespace fixture
