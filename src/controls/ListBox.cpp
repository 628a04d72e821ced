#include "controls/ListBox.h"

#include "model/StringList.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>

namespace {

class FixedHeightDelegate : public QStyledItemDelegate {
public:
    FixedHeightDelegate(int height, QObject* parent)
        : QStyledItemDelegate(parent), height_(height) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width(), height_};
    }

private:
    int height_;
};

std::chrono::milliseconds SteadyNow() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
}
} // namespace

TListBox::TListBox(QWidget* parent) : QListWidget(parent), clock_(SteadyNow) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setUniformItemSizes(true);
    // Every move of the current entry that code did not make is the user's.
    connect(this, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!selectingFromCode_ && row >= 0)
            Click();
    });
}

void TListBox::SetItemHeight(int height) {
    itemHeight_ = height;
    setItemDelegate(new FixedHeightDelegate(height, this));
}

QRect TListBox::EntryTextRect() const {
    const QRect contents = contentsRect();
    const int height = itemHeight_ > 0 ? itemHeight_ : fontMetrics().height();
    int width = contents.width();
    // The scroll bar takes its share as soon as the entries overflow.
    if (count() * height > contents.height())
        width -= style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, verticalScrollBar());
    // Item views keep a margin on either side of an entry's text.
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    return {margin, 0, width - 2 * margin, height};
}

void TListBox::Assign(const TStringList& items) {
    clear();
    objects_.clear();
    for (int i = 0; i < items.Count(); ++i) {
        auto* entry = new QListWidgetItem(items.Strings(i), this);
        if (describer_)
            entry->setData(Qt::AccessibleDescriptionRole, describer_(items.Objects(i)));
        objects_.push_back(items.Objects(i));
    }
}

TObject* TListBox::Objects(int index) const {
    return objects_.at(index);
}

void TListBox::SetItemIndex(int index) {
    selectingFromCode_ = true;
    QListWidget::setCurrentRow(index);
    selectingFromCode_ = false;
    scrollToItem(currentItem());
}

void TListBox::Click() {
    Fire(OnClick, this);
}

void TListBox::focusInEvent(QFocusEvent* event) {
    QListWidget::focusInEvent(event);
    // Qt announces the list alone; a screen reader learns which entry is
    // selected only from a focus event of the entry itself. Qt reports the
    // list's focus after this handler, so the entry's follows it from the
    // event loop.
    if (QAccessible::isActive())
        QMetaObject::invokeMethod(this, &TListBox::AnnounceCurrentEntry, Qt::QueuedConnection);
}

void TListBox::AnnounceCurrentEntry() {
    if (!hasFocus() || currentRow() < 0)
        return;
    QAccessibleEvent focus(this, QAccessible::Focus);
    focus.setChild(currentRow());
    QAccessible::updateAccessibility(&focus);
}

void TListBox::mousePressEvent(QMouseEvent* event) {
    const int before = currentRow();
    QListWidget::mousePressEvent(event);
    // A press on the entry already selected is a selection all the same.
    const QModelIndex pressed = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && pressed.isValid() && pressed.row() == before &&
        currentRow() == before)
        Click();
}

// Qt's single selection lets Ctrl take the selected entry's selection away
// (Ctrl+click, Ctrl+Space), and a click below the last entry selects the
// nothing there. Here every selection the user makes selects an entry, and
// one that meets no entry changes nothing.
QItemSelectionModel::SelectionFlags TListBox::selectionCommand(const QModelIndex& index,
                                                               const QEvent* event) const {
    if (!index.isValid())
        return QItemSelectionModel::NoUpdate;
    QItemSelectionModel::SelectionFlags command = QListWidget::selectionCommand(index, event);
    if (command & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle))
        command = QItemSelectionModel::ClearAndSelect;
    return command;
}

void TListBox::keyPressEvent(QKeyEvent* event) {
    const QString text = event->text();
    const bool backspace = event->key() == Qt::Key_Backspace;
    const bool character = !text.isEmpty() && text.front().isPrint() &&
                           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (backspace || character) {
        TypeAhead(backspace ? QString() : text);
        event->accept();
        return;
    }
    QListWidget::keyPressEvent(event);
}

void TListBox::TypeAhead(const QString& typed) {
    const std::chrono::milliseconds now = clock_();
    if (!lastTyped_ || now - *lastTyped_ >= TypeAheadPause)
        prefix_.clear();
    lastTyped_ = now;

    if (typed.isEmpty())
        prefix_.chop(1);
    else
        prefix_ += typed;

    int found = prefix_.isEmpty() ? 0 : -1;
    for (int i = 0; found < 0 && i < count(); ++i)
        if (item(i)->text().startsWith(prefix_, Qt::CaseInsensitive))
            found = i;
    if (found < 0 || found >= count())
        return;

    SetItemIndex(found);
    Click();
}
