/*
 * Keeps each key binding of the main window as one constant row, built on the first call and then
 * handed out by reference, so that shortcuts, menu text and the keyboard list read the same
 * object.
 */
#include "window/KeyTable.h"

using namespace Qt::StringLiterals;

namespace KeyTable {

const TKeyBinding& Help() {
    static const TKeyBinding row{
        u"HelpShortcut"_s, {QKeySequence(Qt::Key_F1)}, u"Open the help window"_s};
    return row;
}

const TKeyBinding& PickFromScreen() {
    static const TKeyBinding row{u"PickFromScreenShortcut"_s,
                                 {QKeySequence(Qt::Key_F7)},
                                 u"Pick a colour from the screen"_s};
    return row;
}

// AttachColorSpace also puts this row's key text after the tab in the menu entry, so a key changed
// here changes there too.
const TKeyBinding& ColorSpace() {
    static const TKeyBinding row{
        u"ColorSpaceShortcut"_s, {QKeySequence(Qt::Key_F8)}, u"Open the colour space window"_s};
    return row;
}

const TKeyBinding& ColorReport() {
    static const TKeyBinding row{u"ColorReportShortcut"_s,
                                 {QKeySequence(Qt::CTRL | Qt::Key_M)},
                                 u"Open the colour report, from any control"_s};
    return row;
}

const TKeyBinding& ContextMenu() {
    // The first field stays empty because no shortcut of the main window is made from this row.
    static const TKeyBinding row{{},
                                 {QKeySequence(ContextMenuKey), QKeySequence(Qt::Key_Menu)},
                                 u"Open the colour report, or an edit's own menu in an edit"_s};
    return row;
}

const TKeyBinding& PasteColor() {
    static const TKeyBinding row{u"PasteColorShortcut"_s,
                                 {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V)},
                                 u"Paste a colour from the clipboard"_s};
    return row;
}

// The pointers stay valid after the return because the rows are static; a row left out here still
// works as a shortcut but is missing from the keyboard list.
QList<const TKeyBinding*> All() {
    return {&Help(),        &PickFromScreen(), &ColorSpace(),
            &ColorReport(), &ContextMenu(),    &PasteColor()};
}

} // namespace KeyTable
