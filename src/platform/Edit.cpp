/*
 * Turns Qt's key and text events into OnKeyDown, OnChange and OnKeyUp calls, run through
 * Application->Deliver. An edit made during an event only sets a flag, which the outermost event
 * call reports, so OnChange follows the OnKeyDown of the same key. Key presses also record the
 * character they typed, for CharacterTypedBy.
 */
#include "Edit.h"

#include "Application.h"
#include "VirtualKeys.h"

#include <QKeyEvent>

#include <limits>

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {
    setMaxLength(std::numeric_limits<int>::max()); // no length limit of its own
    // textEdited comes from the user's changes only, never from setText. It
    // fires in the middle of the edit's own processing, so the change is
    // reported once that processing is over.
    connect(this, &QLineEdit::textEdited, this, [this] {
        if (eventDepth_ > 0)
            changePending_ = true;
        else
            Change();
    });
}

void TEdit::SetText(const QString& text) {
    if (text == this->text())
        return;
    setText(text);
    Change();
}

int TEdit::SelStart() const {
    return hasSelectedText() ? selectionStart() : cursorPosition();
}

void TEdit::SetSelStart(int position) {
    deselect();
    // In "abc", 10 becomes 3 and -1 becomes 0.
    setCursorPosition(qBound(0, position, static_cast<int>(text().size())));
}

QChar TEdit::CharacterTypedBy(WORD key) const {
    const auto found = typed_.find(key);
    return found == typed_.end() ? QChar() : found->second;
}

void TEdit::Change() {
    if (OnChange)
        Application->Deliver([this] { OnChange(this); });
}

bool TEdit::event(QEvent* event) {
    ++eventDepth_;
    const bool handled = QLineEdit::event(event);
    --eventDepth_;
    if (eventDepth_ == 0 && changePending_) {
        changePending_ = false;
        Change();
    }
    return handled;
}

void TEdit::keyPressEvent(QKeyEvent* event) {
    WORD key = VirtualKeyOf(*event);
    // Repeats keep the record, so a held key that stops changing the text still has its character.
    if (!event->isAutoRepeat())
        typed_.erase(key);
    if (OnKeyDown)
        Application->Deliver([&] { OnKeyDown(this, key, event->modifiers()); });

    // Cleared to learn whether this key alone changes the text; an earlier unreported change is
    // put back afterwards for event to report.
    const bool pendingBefore = changePending_;
    changePending_ = false;
    QLineEdit::keyPressEvent(event);
    const bool changed = changePending_;
    changePending_ = changePending_ || pendingBefore;

    const QString typed = event->text();
    // Backspace changes the text too, but its control character is not printable and is not
    // recorded.
    if (changed && !typed.isEmpty() && typed.back().isPrint())
        typed_[key] = typed.back();
}

void TEdit::keyReleaseEvent(QKeyEvent* event) {
    QLineEdit::keyReleaseEvent(event);
    if (event->isAutoRepeat())
        return;
    WORD key = VirtualKeyOf(*event);
    if (OnKeyUp)
        Application->Deliver([&] { OnKeyUp(this, key, event->modifiers()); });
}
