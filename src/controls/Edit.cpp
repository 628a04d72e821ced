#include "controls/Edit.h"

#include "controls/Announcer.h"
#include "controls/VirtualKeys.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

namespace {
bool& ReleasesMayBeRepeats() {
    static bool xcb = QApplication::platformName() == QStringLiteral("xcb");
    return xcb;
}
// The edits that hold a release back, in the order of the releases.
std::vector<TEdit*>& HoldingEdits() {
    static std::vector<TEdit*> edits;
    return edits;
}
constexpr int TwinPressWaitMs = 30;
constexpr int LineEditTextMargin = 2;
} // namespace

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {
    setMaxLength(std::numeric_limits<int>::max()); // no length limit of its own
    ShowSelection(false);
    releaseTimer_.setSingleShot(true);
    releaseTimer_.setInterval(TwinPressWaitMs);
    connect(&releaseTimer_, &QTimer::timeout, this, [this] { FlushHeldRelease(); });
    // textEdited comes from the user's changes only, never from setText. It
    // fires in the middle of the edit's own processing, so the change is
    // reported once that processing is over.
    connect(this, &QLineEdit::textEdited, this, [this] {
        editedByUser_ = true;
        if (eventDepth_ > 0)
            changePending_ = true;
        else
            Change();
    });
}

TEdit::~TEdit() {
    // A release held back goes with the edit, as its timer does.
    (void)TakeHeldRelease();
}

void TEdit::SetText(const QString& text) {
    if (text == this->text())
        return;
    QLineEdit::setText(text);
    // What the keys typed is gone with the old text: a key released from
    // now on typed nothing that still stands in the edit.
    typed_.clear();
    Change();
}

QRect TEdit::TextRect() const {
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contents = style()
                               ->subElementRect(QStyle::SE_LineEditContents, &option, this)
                               .marginsRemoved(textMargins());
    // Qt keeps two pixels between the frame and the text on either side.
    return contents.adjusted(LineEditTextMargin, 0, -LineEditTextMargin, 0);
}

int TEdit::SelStart() const {
    return hasSelectedText() ? selectionStart() : cursorPosition();
}

void TEdit::SetSelStart(int position) {
    deselect();
    setCursorPosition(qBound(0, position, static_cast<int>(text().size())));
}

// The selection shows only while the edit has the focus; Qt would paint it
// all the time.
void TEdit::ShowSelection(bool shown) {
    QPalette colours = palette();
    const QPalette standard = QApplication::palette(this);
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        colours.setColor(group, QPalette::Highlight,
                         standard.color(group, shown ? QPalette::Highlight : QPalette::Base));
        colours.setColor(group, QPalette::HighlightedText,
                         standard.color(group, shown ? QPalette::HighlightedText : QPalette::Text));
    }
    setPalette(colours);
}

void TEdit::focusInEvent(QFocusEvent* event) {
    ShowSelection(true);
    QLineEdit::focusInEvent(event);
}

void TEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    ShowSelection(false);
}

QChar TEdit::CharacterTypedBy(WORD key) const {
    const auto found = typed_.find(key);
    return found == typed_.end() ? QChar() : found->second;
}

void TEdit::Change() {
    Fire(OnChange, this);
}

bool TEdit::event(QEvent* event) {
    if (heldRelease_)
        SettleHeldRelease(*event);
    if (event->type() == QEvent::FocusOut)
        LoseKeysDown();
    ++eventDepth_;
    const bool handled = QLineEdit::event(event);
    --eventDepth_;
    if (eventDepth_ == 0 && changePending_) {
        changePending_ = false;
        Change();
    }
    if (eventDepth_ == 0)
        EndKeysIfOver();
    return handled;
}

void TEdit::keyPressEvent(QKeyEvent* event) {
    BeginKeys();
    WORD key = VirtualKeyOf(*event);
    const bool repeat = event->isAutoRepeat() || std::exchange(twinPress_, false);
    if (!repeat) {
        typed_.erase(key);
        down_.insert(key);
        if (event->nativeScanCode())
            keyAtPress_[event->nativeScanCode()] = key;
    }
    if (OnKeyDown)
        Deliver([&] { OnKeyDown(this, key, event->modifiers()); });

    editedByUser_ = false;
    QLineEdit::keyPressEvent(event);
    const QString typed = event->text();
    if (editedByUser_ && !typed.isEmpty() && typed.back().isPrint())
        typed_[key] = typed.back();
}

void TEdit::keyReleaseEvent(QKeyEvent* event) {
    // A key pressed elsewhere and released here is handled here all the same.
    BeginKeys();
    QLineEdit::keyReleaseEvent(event);
    if (event->isAutoRepeat())
        return;
    const auto pressed = keyAtPress_.find(event->nativeScanCode());
    const Release release{pressed != keyAtPress_.end() ? pressed->second : VirtualKeyOf(*event),
                          event->modifiers(), event->nativeScanCode(), event->timestamp()};
    if (ReleasesMayBeRepeats()) {
        HoldRelease(release);
        return;
    }
    KeyUp(release);
}

void TEdit::KeyUp(Release release) {
    down_.erase(release.key);
    // Typists lift Shift (or AltGr) and the key it shifted in either order.
    // Run first, the modifier's release would find the typed character made
    // by a key that typed nothing itself, and take it back; so it waits.
    if (IsModifierKey(release.key) && TypedCharacterAwaitsItsKey()) {
        laterReleases_.push_back(release);
        return;
    }
    RunKeyUp(release);
    RunLaterReleases();
}

void TEdit::RunKeyUp(Release release) {
    if (!OnKeyUp)
        return;
    ++keyUpDepth_;
    Deliver([&] { OnKeyUp(this, release.key, release.shift); });
    --keyUpDepth_;
}

bool TEdit::TypedCharacterAwaitsItsKey() const {
    return std::any_of(down_.begin(), down_.end(),
                       [this](WORD key) { return !CharacterTypedBy(key).isNull(); });
}

// Once no typed character waits for its key any more. Never inside an
// OnKeyUp run (a message box it shows takes the focus): the run that is
// going on delivers them when it ends.
void TEdit::RunLaterReleases() {
    while (keyUpDepth_ == 0 && !laterReleases_.empty() && !TypedCharacterAwaitsItsKey()) {
        const Release release = laterReleases_.front();
        laterReleases_.pop_front();
        RunKeyUp(release);
    }
}

// The keys still down are released where the focus goes, so no release
// will come here to decide their characters: the modifier releases that
// waited for them run now.
void TEdit::LoseKeysDown() {
    down_.clear();
    RunLaterReleases();
}

void TEdit::HoldRelease(Release release) {
    heldRelease_ = release;
    releaseTimer_.start();
    HoldingEdits().push_back(this);
}

std::optional<TEdit::Release> TEdit::TakeHeldRelease() {
    releaseTimer_.stop();
    if (!heldRelease_)
        return std::nullopt;
    std::erase(HoldingEdits(), this);
    return std::exchange(heldRelease_, std::nullopt);
}

void TEdit::SettleHeldRelease(const QEvent& event) {
    switch (event.type()) {
    case QEvent::KeyPress: {
        const auto& press = static_cast<const QKeyEvent&>(event);
        if (press.nativeScanCode() == heldRelease_->scanCode &&
            press.timestamp() == heldRelease_->timestamp) {
            // The key is still held: no key-up, and the press is a repeat.
            (void)TakeHeldRelease();
            twinPress_ = true;
            return;
        }
        FlushHeldRelease();
        return;
    }
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::ContextMenu:
    case QEvent::FocusOut:
    case QEvent::Hide: FlushHeldRelease(); return;
    default: return;
    }
}

void TEdit::FlushHeldRelease() {
    if (const auto release = TakeHeldRelease())
        KeyUp(*release);
    // The wait may end from a timer or from outside the edit's events.
    if (eventDepth_ == 0)
        EndKeysIfOver();
}

void TEdit::BeginKeys() {
    if (!textBeforeKeys_)
        textBeforeKeys_ = text();
}

// The keys are over once none is down here, no release waits, and no OnKeyUp
// runs (a message box shown by one takes the focus, and with it the keys).
void TEdit::EndKeysIfOver() {
    if (!textBeforeKeys_ || !down_.empty() || !laterReleases_.empty() || heldRelease_ ||
        keyUpDepth_ > 0)
        return;
    const QString before = *std::exchange(textBeforeKeys_, std::nullopt);
    const QString after = text();
    if (before == after)
        return;
    // The net change: what lies between the part both texts begin with and
    // the part both end with.
    const auto common = std::min(before.size(), after.size());
    qsizetype head = 0;
    while (head < common && before[head] == after[head])
        ++head;
    qsizetype tail = 0;
    while (tail < common - head &&
           before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    const QString removed = before.mid(head, before.size() - head - tail);
    const QString inserted = after.mid(head, after.size() - head - tail);
    const int position = static_cast<int>(head);
    if (removed.isEmpty()) {
        QAccessibleTextInsertEvent event(this, position, inserted);
        event.setCursorPosition(cursorPosition());
        QAccessible::updateAccessibility(&event);
    } else if (inserted.isEmpty()) {
        QAccessibleTextRemoveEvent event(this, position, removed);
        event.setCursorPosition(cursorPosition());
        QAccessible::updateAccessibility(&event);
    } else {
        QAccessibleTextUpdateEvent event(this, position, removed, inserted);
        event.setCursorPosition(cursorPosition());
        QAccessible::updateAccessibility(&event);
    }
}

bool TEdit::Tells(const QAccessibleEvent& event) const {
    switch (event.type()) {
    case QAccessible::TextInserted:
    case QAccessible::TextRemoved:
    case QAccessible::TextUpdated:
    case QAccessible::ValueChanged: return !textBeforeKeys_;
    case QAccessible::TextSelectionChanged: return hasFocus();
    default: return true;
    }
}

void DeliverHeldKeyReleases() {
    // Each edit leaves the list before its key-up runs, and a key-up that
    // shows a box lets other waits end on their own in the box's events:
    // the list is read afresh after each.
    std::vector<TEdit*>& holding = HoldingEdits();
    while (!holding.empty())
        holding.front()->FlushHeldRelease();
}

void SetKeyReleasesHeldBack(bool held) {
    ReleasesMayBeRepeats() = held;
}

void TEdit::CopyToClipboard() {
    copy();
    // Nothing on screen shows that a copy happened.
    if (hasSelectedText())
        Announce(this, QStringLiteral("Copied ") + selectedText());
}
