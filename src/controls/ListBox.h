#pragma once

#include "controls/Events.h"

#include <QListWidget>

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

class TStringList;

// A single-selection list whose entries carry objects, with the event rules
// the handlers rely on:
// - SetItemIndex selects without any event;
// - OnClick runs after the user's selection by mouse (also on the entry that
//   is selected already) or by the navigation keys;
// - a typed character or Backspace runs the type-ahead search below, and
//   OnClick after it whenever it found an entry;
// - once an entry is selected, one always is: Ctrl+click selects like a
//   plain click, and no key or click clears the selection.
class TListBox : public QListWidget, public TObject {
    Q_OBJECT
public:
    using Clock = std::function<std::chrono::milliseconds()>;
    static constexpr std::chrono::milliseconds TypeAheadPause{500};

    explicit TListBox(QWidget* parent);

    void Assign(const TStringList& items);
    int Count() const { return count(); }
    QString Strings(int index) const { return item(index)->text(); }
    TObject* Objects(int index) const;

    void SetItemHeight(int height);
    // Where an entry's text is drawn within the entry.
    QRect EntryTextRect() const;

    int ItemIndex() const { return currentRow(); }
    void SetItemIndex(int index);

    // Qt's own ways of selecting from code would run OnClick; program code
    // selects through SetItemIndex instead.
    void setCurrentRow(int) = delete;
    void setCurrentItem(QListWidgetItem*) = delete;
    void setCurrentIndex(const QModelIndex&) = delete;

    // What a screen reader says of an entry after its name, taken from the
    // object the entry carries; set before Assign.
    using Describer = std::function<QString(const TObject*)>;
    void SetEntryDescription(Describer describer) { describer_ = std::move(describer); }

    // The type-ahead measures its pauses on this clock; tests put their own.
    void SetClock(Clock clock) { clock_ = std::move(clock); }

    TNotifyEvent OnClick;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;
    // Qt's own incremental search selects differently; the type-ahead
    // replaces it.
    void keyboardSearch(const QString&) override {}

private:
    void Click();
    void AnnounceCurrentEntry();
    void TypeAhead(const QString& typed);

    std::vector<TObject*> objects_;
    Describer describer_;
    Clock clock_;
    QString prefix_;
    std::optional<std::chrono::milliseconds> lastTyped_;
    bool selectingFromCode_ = false;
    int itemHeight_ = 0; // 0: as high as the font
};
