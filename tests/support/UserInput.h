#pragma once

// Real input as the user gives it, for the tests that act on live widgets:
// clicks on list entries, the mouse on a slider's thumb, and the two ways of
// pasting into an edit. Each helper that can miss says whether it landed.

#include "SliderGeometry.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QSlider>
#include <QTest>

namespace fixture {

// A real click on the entry at row, scrolled into view first. True when the
// whole entry was in view for the click and it is now the one current and
// selected entry.
[[nodiscard]] inline bool ClickEntry(QListWidget* list, int row,
                                     Qt::KeyboardModifiers modifiers = {}) {
    QListWidgetItem* item = list->item(row);
    if (!item)
        return false;
    list->scrollToItem(item);
    const QRect rect = list->visualItemRect(item);
    if (!list->viewport()->rect().contains(rect))
        return false;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, rect.center());
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return list->currentItem() == item && selected.size() == 1 && selected.front() == item;
}

// The same for the one entry of that name; false when the name is not
// there exactly once.
[[nodiscard]] inline bool ClickEntry(QListWidget* list, const QString& name,
                                     Qt::KeyboardModifiers modifiers = {}) {
    const QList<QListWidgetItem*> found = list->findItems(name, Qt::MatchExactly);
    return found.size() == 1 && ClickEntry(list, list->row(found.front()), modifiers);
}

// A mouse press on the centre of the thumb. True when the slider now holds
// its thumb down.
[[nodiscard]] inline bool PressThumb(QSlider* slider) {
    QTest::mousePress(slider, Qt::LeftButton, {}, SliderGeometry::ThumbRect(slider).center());
    return slider->isSliderDown();
}

// Presses the thumb and drags it straight along the track to height y of the
// slider. True when the thumb is still held there.
[[nodiscard]] inline bool DragThumbTo(QSlider* slider, int y) {
    const QPoint thumb = SliderGeometry::ThumbRect(slider).center();
    if (!PressThumb(slider))
        return false;
    QTest::mouseMove(slider, QPoint(thumb.x(), y));
    return slider->isSliderDown();
}

// Lets the held thumb go where it stands. True when it was held and no
// longer is.
[[nodiscard]] inline bool ReleaseThumb(QSlider* slider) {
    const bool held = slider->isSliderDown();
    QTest::mouseRelease(slider, Qt::LeftButton, {}, SliderGeometry::ThumbRect(slider).center());
    return held && !slider->isSliderDown();
}

// Puts text on the clipboard and pastes it with Ctrl+V wherever the caret
// or the selection of the edit stands.
inline void PasteWithCtrlV(QLineEdit* edit, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
}

// Replaces the whole text by keys: Ctrl+A, then Ctrl+V, or Delete for the
// empty text, which the clipboard cannot paste. One change either way.
inline void ReplaceTextByKeys(QLineEdit* edit, const QString& text) {
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    else
        PasteWithCtrlV(edit, text);
}

// Select All, then Paste, as the edit's context menu does them: a change by
// the user that comes with no key event at all.
inline void PasteFromContextMenu(QLineEdit* edit, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    edit->selectAll();
    edit->paste();
}

} // namespace fixture
