#pragma once

// The colour report of a swatch, for web authors, and its way in: a
// right-click on the swatch opens a menu whose first entry picks a colour
// from the screen and whose other entries are the report's lines, each
// copying its own text to the clipboard. An entry past those that other
// parts add lists the window's keys, where a keyboard user finds them. A screen reader finds the
// same lines in the swatch's accessible description.
//
// The report always describes the colour the swatch shows. It changes
// nothing in the window; what its pick entry starts is the window's affair.

#include "model/Rgb.h"
#include "swatch/ColorPassage.h"

#include <QAccessible>
#include <QMenu>
#include <QObject>
#include <QStringList>

#include <functional>
#include <optional>

class QAction;
class QPoint;
class TClipboard;
class TLabel;

class TSwatchReport : public QObject, private QAccessible::ActivationObserver {
    Q_OBJECT
public:
    // Becomes a child of swatch and serves it until the swatch is destroyed.
    TSwatchReport(TLabel* swatch, TClipboard* clipboard);
    ~TSwatchReport() override;

    // Opens the menu from the keyboard: at the swatch, with its first entry
    // chosen, so that the arrows, Enter and Escape work at once. Escape goes
    // back to the control that had the focus.
    void PopupFromKeyboard();

    // The menu a right-click opens: none before the first, then the same
    // one refilled each time.
    QMenu* Menu() const { return menu_; }

    // Lines that the accessible description adds after the report's own for
    // a colour, and a new description once what they say has changed.
    void SetMoreLines(std::function<QStringList(TRgb)> lines) {
        moreLines_ = std::move(lines);
        Redescribe();
    }
    void Redescribe();

Q_SIGNALS:
    // The user chose "Pick a colour from the screen"; the menu is closed by
    // then. While nothing is connected the entry is shown but disabled.
    void PickFromScreenChosen();
    // The user chose "Keyboard shortcuts…"; shown but disabled while
    // nothing is connected.
    void KeyboardShortcutsChosen();
    // The menu was made, on first use: others may add their entries to it.
    void MenuBuilt(QMenu* menu);
    // The menu holds the report of the colour shown, just before it opens;
    // other parts add their entries after the report's.
    void MenuFilled(QMenu* menu);
    // A line of the report went to the clipboard (ReportLine): it spoke of
    // this colour.
    void ColorPassed(TRgb color, TColorPassage passage);

private:
    void BuildMenu();
    void Popup(const QPoint& position);
    // Builds the menu on first use and writes the report of the colour shown.
    QMenu* FilledMenu();
    void Describe(TRgb color);
    void accessibilityActiveChanged(bool active) override;

    TLabel* swatch_;
    TClipboard* clipboard_;
    QMenu* menu_ = nullptr;
    QAction* pick_ = nullptr;
    QAction* keyboard_ = nullptr;
    QList<QAction*> lines_;
    // Whether the platform's accessibility is active: a screen reader or
    // another assistive tool is listening.
    bool screenReader_ = false;
    // The colour the accessible description tells of, while it is current.
    std::optional<TRgb> described_;
    std::function<QStringList(TRgb)> moreLines_;
};
