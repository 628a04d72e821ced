#pragma once

#include "controls/Events.h"

#include <QLineEdit>
#include <QTimer>

#include <deque>
#include <map>
#include <optional>
#include <set>

class QAccessibleEvent;

// A single-line edit with the event rules the handlers rely on:
// - SetText runs OnChange once, inside the call, only when the text differs;
// - a change by the user (typing, deleting, pasting, cutting, undoing) runs
//   OnChange once, after the edit has changed its text and placed its caret,
//   so a caret placed by the handler is final;
// - for a key: OnKeyDown before the edit acts on it, then the change, then
//   OnKeyUp once per physical press: auto-repeat sends further key-downs and
//   characters, but only the final release runs OnKeyUp;
// - a modifier key let go while a key it modified is still down, with that
//   key's character still in the text, runs its OnKeyUp after that key's:
//   whichever finger lifts first, the key that typed decides first.
class TEdit : public QLineEdit, public TObject {
    Q_OBJECT
public:
    explicit TEdit(QWidget* parent);

    QString Text() const { return text(); }
    void SetText(const QString& text);

    // Qt's own ways of changing the text from code would skip OnChange;
    // program code goes through SetText instead.
    void setText(const QString&) = delete;
    void clear() = delete;
    void insert(const QString&) = delete;

    // The caret position, or the first character of the selection.
    int SelStart() const;
    // Places the caret at position, with nothing selected.
    void SetSelStart(int position);
    void SelectAll() { selectAll(); }
    // The part of the edit in which its text line is drawn and scrolled.
    QRect TextRect() const;
    // Copies the selection, and tells a screen reader what was copied.
    void CopyToClipboard();

    // The character the latest press of this key inserted into the text;
    // a null QChar when it inserted none (navigation, deletion, shortcuts)
    // or when code has set the text since.
    QChar CharacterTypedBy(WORD key) const;

    // Whether an accessibility event that Qt raises for this edit tells a
    // screen reader anything. While a key is being handled, from its press
    // to the end of its release, the text may change and be put back again
    // (a refused key is taken back at its release): Qt's event for each
    // step is held, and once the key is over the edit tells the net change
    // of its text, or nothing when the text is as it was. A selection that
    // changes while the edit has no focus (one that Qt clears as the focus
    // leaves, a copy that selects the text of an edit nobody is in) is
    // nothing the user can see where they are.
    bool Tells(const QAccessibleEvent& event) const;

    TNotifyEvent OnChange;
    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;

    ~TEdit() override;

protected:
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    struct Release {
        WORD key;
        TShiftState shift;
        quint32 scanCode;
        quint64 timestamp;
    };

    void Change();
    void ShowSelection(bool shown);
    void KeyUp(Release release);
    void RunKeyUp(Release release);
    bool TypedCharacterAwaitsItsKey() const;
    void RunLaterReleases();
    void LoseKeysDown();
    void HoldRelease(Release release);
    std::optional<Release> TakeHeldRelease();
    void SettleHeldRelease(const QEvent& event);
    void FlushHeldRelease();
    void BeginKeys();
    void EndKeysIfOver();

    int eventDepth_ = 0;         // nesting of the edit's own event processing
    bool changePending_ = false; // the user changed the text during it
    bool editedByUser_ = false;  // the latest key press changed the text
    std::map<WORD, QChar> typed_;
    // Key code at the press, by scan code: the release of a key reports the
    // code of its press even when a modifier changed in between.
    std::map<quint32, WORD> keyAtPress_;
    std::set<WORD> down_; // pressed here, release not yet run
    // Modifier releases that wait for the release of the key they modified.
    std::deque<Release> laterReleases_;
    int keyUpDepth_ = 0; // nesting of OnKeyUp runs
    // The text as it was when the keys being handled began; none while no
    // key is.
    std::optional<QString> textBeforeKeys_;

    // X11 reports a held key as release-press pairs with one timestamp, and
    // Qt does not always flag them as auto-repeat. There a release waits a
    // moment for a twin press; any other input to the edit lets it through
    // first, and so does DeliverHeldKeyReleases.
    std::optional<Release> heldRelease_;
    QTimer releaseTimer_;
    bool twinPress_ = false;

    friend void DeliverHeldKeyReleases();
};

// Lets through now every key release that an edit holds back for a twin
// press, in the order the keys were released, the way the end of the wait
// does. A click on a control that takes no focus, or a shortcut key, never
// reaches the edit to end the wait: code that acts on what the keys brought
// about, from outside the edit's own events (the colour report's menu, a
// drag of the swatch), calls this first.
void DeliverHeldKeyReleases();

// Whether the edits hold releases back; the platform decides, on for X11
// only. Tests turn it on elsewhere, to show what the wait means for the
// code that reads the edits.
void SetKeyReleasesHeldBack(bool held);
