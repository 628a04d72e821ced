#include "access/Accessibility.h"

#include "access/EventFilter.h"
#include "access/TextBoundaries.h"
#include "controls/Announcer.h"
#include "controls/Edit.h"
#include "controls/Form.h"
#include "controls/Panel.h"
#include "controls/StaticText.h"

#include <QAbstractSpinBox>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QApplication>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextBrowser>
#include <QTextEdit>

#include <algorithm>
#include <memory>

namespace {

// The parts of the text interface that read: the caret, the text and where
// it is drawn. A screen reader asks for the character, word, sentence and
// line before, at and after the caret on every caret move; Qt's own answers
// to some of these never come back, so every one is answered here.
class TextReader : public QAccessibleTextInterface {
public:
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                             int* endOffset) const override {
        return Item(TTextSide::Before, offset, boundary, startOffset, endOffset);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                         int* endOffset) const override {
        return Item(TTextSide::At, offset, boundary, startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                            int* endOffset) const override {
        return Item(TTextSide::After, offset, boundary, startOffset, endOffset);
    }
    void selection(int, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    void scrollToSubstring(int, int) override {}
    // One run without attributes over the whole text: a screen reader reads
    // a line in runs, and an empty run would cost it the last character.
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

private:
    QString Item(TTextSide side, int offset, QAccessible::TextBoundaryType boundary,
                 int* startOffset, int* endOffset) const {
        const QString whole = text(0, characterCount());
        const TTextItem item = TextItem(whole, cursorPosition(), offset, side, boundary);
        *startOffset = item.Start;
        *endOffset = item.End;
        return item.Start < 0 ? QString() : whole.mid(item.Start, item.End - item.Start);
    }
};

// Every line edit the program shows, its own and those of Qt's stock
// dialogs (the file name of a file dialog, the text of an input dialog)
// alike: Qt's own answers to a word or sentence asked for at the end of the
// text never come back, and its attribute runs are empty, which costs a
// screen reader the last character of what it reads. The rest answers as
// Qt's own line edit does, but that Qt reports every line edit as editable,
// read-only or not, and a screen reader then offers to type into the rgb
// code: this one says what the edit allows.
class LineEditAccessible : public QAccessibleWidget,
                           public TextReader,
                           public QAccessibleEditableTextInterface {
public:
    explicit LineEditAccessible(QLineEdit* edit)
        : QAccessibleWidget(edit, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        // The program's own edits change their text only through their
        // handlers' rules, never from outside.
        if (type == QAccessible::EditableTextInterface && !qobject_cast<TEdit*>(Edit()))
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override {
        QString said;
        if (kind == QAccessible::Value) {
            if (Edit()->echoMode() == QLineEdit::Normal)
                said = Edit()->text();
            else if (Edit()->echoMode() != QLineEdit::NoEcho)
                said = QString(Edit()->text().size(), u'*');
        }
        if (said.isEmpty())
            said = QAccessibleWidget::text(kind);
        if (said.isEmpty() && kind == QAccessible::Description)
            said = Edit()->placeholderText();
        return said;
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = Edit()->isReadOnly();
        state.editable = !state.readOnly;
        state.passwordEdit = Edit()->echoMode() != QLineEdit::Normal;
        state.selectableText = true;
        return state;
    }

    void selection(int index, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        if (index == 0 && Edit()->hasSelectedText()) {
            *startOffset = Edit()->selectionStart();
            *endOffset = Edit()->selectionEnd();
        }
    }
    int selectionCount() const override { return Edit()->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override {
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int index) override {
        if (index == 0)
            Edit()->deselect();
    }
    void setSelection(int index, int startOffset, int endOffset) override {
        if (index == 0)
            Edit()->setSelection(startOffset, endOffset - startOffset);
    }
    int cursorPosition() const override { return Edit()->cursorPosition(); }
    void setCursorPosition(int position) override { Edit()->setCursorPosition(position); }
    // What a password edit holds is not read out.
    QString text(int startOffset, int endOffset) const override {
        if (Edit()->echoMode() != QLineEdit::Normal)
            return {};
        return Edit()->text().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(Edit()->text().size()); }

    QRect characterRect(int offset) const override {
        const QLineEdit* edit = Edit();
        const QString shown = edit->displayText();
        if (offset < 0 || offset >= shown.size())
            return {};
        const QFontMetrics metrics(edit->font());
        const QRect area = TextArea();
        const QRect glyph(area.left() + metrics.horizontalAdvance(shown.left(offset)),
                          area.top() + (area.height() - metrics.height()) / 2,
                          metrics.horizontalAdvance(shown.at(offset)), metrics.height());
        return QRect(edit->mapToGlobal(glyph.topLeft()), glyph.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        return Edit()->cursorPositionAt(Edit()->mapFromGlobal(point));
    }

    void deleteText(int startOffset, int endOffset) override {
        Edit()->setSelection(startOffset, endOffset - startOffset);
        Edit()->del();
    }
    void insertText(int offset, const QString& text) override {
        Edit()->setCursorPosition(offset);
        Edit()->insert(text);
    }
    void replaceText(int startOffset, int endOffset, const QString& text) override {
        Edit()->setSelection(startOffset, endOffset - startOffset);
        Edit()->insert(text);
    }

private:
    // Qt keeps two pixels between the frame and the text on either side.
    static constexpr int StockTextMargin = 2;

    QLineEdit* Edit() const { return static_cast<QLineEdit*>(widget()); }

    // Where the text line is drawn. A stock line edit lays its text out as
    // the program's own edits do, less their margins.
    QRect TextArea() const {
        if (const auto* own = qobject_cast<const TEdit*>(Edit()))
            return own->TextRect();
        QStyleOptionFrame option;
        option.initFrom(Edit());
        option.rect = Edit()->contentsRect();
        option.lineWidth =
            Edit()->hasFrame()
                ? Edit()->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, Edit())
                : 0;
        option.state |= QStyle::State_Sunken;
        if (Edit()->isReadOnly())
            option.state |= QStyle::State_ReadOnly;
        return Edit()
            ->style()
            ->subElementRect(QStyle::SE_LineEditContents, &option, Edit())
            .marginsRemoved(Edit()->textMargins())
            .adjusted(StockTextMargin, 0, -StockTextMargin, 0);
    }
};

// Every spin box: Qt reads the text of one (a number asked for in an input
// dialog, a date, a channel of a colour dialog) through a line edit
// interface of its own making, whose word and sentence lookups at the end of
// the text never come back. Its name, value, range, state and actions stay
// as Qt's own spin box gives them; the text is read through the line edit
// interface the program gives every line edit.
class SpinBoxAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit SpinBoxAccessible(QAbstractSpinBox* box)
        : QAccessibleWidget(box, QAccessible::SpinBox) {
        // The relation Qt's spin boxes report to the controls they steer.
        if (qobject_cast<QSpinBox*>(box))
            addControllingSignal(QStringLiteral("valueChanged(int)"));
        else if (qobject_cast<QDoubleSpinBox*>(box))
            addControllingSignal(QStringLiteral("valueChanged(double)"));
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        // The text interfaces are those of the spin box's line edit, which
        // answer for the same text, caret and selection.
        if (type == QAccessible::TextInterface || type == QAccessible::EditableTextInterface) {
            LineEditAccessible* edit = EditReader();
            return edit ? edit->interface_cast(type) : nullptr;
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override {
        if (kind != QAccessible::Value)
            return QAccessibleWidget::text(kind);
        if (const auto* decimal = qobject_cast<const QDoubleSpinBox*>(Box()))
            return decimal->textFromValue(decimal->value());
        return Box()->text();
    }

    QVariant currentValue() const override { return Box()->property("value"); }
    void setCurrentValue(const QVariant& value) override { Box()->setProperty("value", value); }
    QVariant maximumValue() const override { return Box()->property("maximum"); }
    QVariant minimumValue() const override { return Box()->property("minimum"); }
    // What one step of the arrows adds; a date or time edit has no one step.
    QVariant minimumStepSize() const override { return Box()->property("singleStep"); }

private:
    QAbstractSpinBox* Box() const { return static_cast<QAbstractSpinBox*>(widget()); }

    // The reader of the line edit the spin box has now: a subclass may give
    // it another one.
    LineEditAccessible* EditReader() {
        auto* edit = Box()->findChild<QLineEdit*>(QStringLiteral("qt_spinbox_lineedit"),
                                                  Qt::FindDirectChildrenOnly);
        if (!edit)
            return nullptr;
        if (!editReader_ || editReader_->object() != edit)
            editReader_ = std::make_unique<LineEditAccessible>(edit);
        return editReader_.get();
    }

    std::unique_ptr<LineEditAccessible> editReader_;
};

// Every text edit and plain text edit, a text browser's included (the
// detailed text of a message box, a multi-line input dialog, a help page):
// Qt's own answers give an item for offsets out of the text and words
// without the separators after them, which leaves a screen reader that moves
// by word with nothing to say. The rest answers as Qt's own text edit does.
template <class Edit>
class TextEditAccessible : public QAccessibleWidget,
                           public TextReader,
                           public QAccessibleEditableTextInterface {
public:
    explicit TextEditAccessible(Edit* edit)
        : QAccessibleWidget(edit, qobject_cast<QTextBrowser*>(edit) ? QAccessible::StaticText
                                                                    : QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value)
            return Text()->toPlainText();
        return QAccessibleWidget::text(kind);
    }
    void setText(QAccessible::Text kind, const QString& text) override {
        if (kind != QAccessible::Value)
            QAccessibleWidget::setText(kind, text);
        else if (!Text()->isReadOnly())
            Text()->setPlainText(text);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.selectableText = true;
        state.multiLine = true;
        state.readOnly = Text()->isReadOnly();
        state.editable = !state.readOnly;
        return state;
    }

    void selection(int index, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        const QTextCursor cursor = Text()->textCursor();
        if (index == 0 && cursor.hasSelection()) {
            *startOffset = cursor.selectionStart();
            *endOffset = cursor.selectionEnd();
        }
    }
    int selectionCount() const override { return Text()->textCursor().hasSelection() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override {
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int index) override {
        if (index != 0)
            return;
        QTextCursor cursor = Text()->textCursor();
        cursor.clearSelection();
        Text()->setTextCursor(cursor);
    }
    void setSelection(int index, int startOffset, int endOffset) override {
        if (index == 0)
            Text()->setTextCursor(Span(startOffset, endOffset));
    }
    int cursorPosition() const override { return Text()->textCursor().position(); }
    void setCursorPosition(int position) override {
        Text()->setTextCursor(Span(position, position));
    }
    QString text(int startOffset, int endOffset) const override {
        return Text()->toPlainText().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(Text()->toPlainText().size()); }

    QRect characterRect(int offset) const override {
        if (offset < 0 || offset >= characterCount())
            return {};
        const QRect start = Text()->cursorRect(Span(offset, offset));
        const QRect next = Text()->cursorRect(Span(offset + 1, offset + 1));
        // A character that ends its line has no neighbour on the same line
        // to measure against.
        const int width =
            next.top() == start.top() && next.left() > start.left()
                ? next.left() - start.left()
                : QFontMetrics(Text()->font()).horizontalAdvance(Text()->toPlainText().at(offset));
        const QRect glyph(start.topLeft(), QSize(width, start.height()));
        return QRect(Text()->viewport()->mapToGlobal(glyph.topLeft()), glyph.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        return Text()->cursorForPosition(Text()->viewport()->mapFromGlobal(point)).position();
    }
    // Scrolls the least that shows the stretch, leaving the caret where it
    // is.
    void scrollToSubstring(int startIndex, int endIndex) override {
        const QRect shown = Text()->viewport()->rect();
        const QRect wanted = Text()->cursorRect(Span(startIndex, startIndex)) |
                             Text()->cursorRect(Span(endIndex, endIndex));
        const auto scroll = [](QScrollBar* bar, int low, int high, int size) {
            if (high > size)
                bar->setValue(bar->value() + std::min(high - size, low));
            else if (low < 0)
                bar->setValue(bar->value() + low);
        };
        scroll(Text()->horizontalScrollBar(), wanted.left(), wanted.right(), shown.width());
        scroll(Text()->verticalScrollBar(), wanted.top(), wanted.bottom(), shown.height());
    }

    // Nothing is typed into a text that its user cannot change either.
    void deleteText(int startOffset, int endOffset) override {
        replaceText(startOffset, endOffset, {});
    }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString& text) override {
        if (Text()->isReadOnly())
            return;
        QTextCursor cursor = Span(startOffset, endOffset);
        cursor.insertText(text);
    }

private:
    Edit* Text() const { return static_cast<Edit*>(widget()); }

    // A cursor over the document from start to end, both kept in it.
    QTextCursor Span(int start, int end) const {
        QTextCursor cursor(Text()->document());
        const int last = characterCount();
        cursor.setPosition(std::clamp(start, 0, last));
        cursor.setPosition(std::clamp(end, 0, last), QTextCursor::KeepAnchor);
        return cursor;
    }
};

// A static text read as read-only, multi-line text, caret and all, so that
// a screen reader reads it paragraph by paragraph rather than only its name.
class StaticTextAccessible : public QAccessibleWidget, public TextReader {
public:
    explicit StaticTextAccessible(TStaticText* text)
        : QAccessibleWidget(text, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        state.multiLine = true;
        state.selectableText = true;
        return state;
    }

    int cursorPosition() const override { return Text()->Caret(); }
    void setCursorPosition(int position) override { Text()->SetCaret(position); }
    QString text(int startOffset, int endOffset) const override {
        return Text()->ShownText().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(Text()->ShownText().size()); }
    QRect characterRect(int offset) const override {
        const QRect glyph = Text()->CharacterRect(offset);
        return glyph.isNull() ? glyph : QRect(Text()->mapToGlobal(glyph.topLeft()), glyph.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        return Text()->PositionAt(Text()->mapFromGlobal(point));
    }

private:
    TStaticText* Text() const { return static_cast<TStaticText*>(widget()); }
};

// An announcement: a notification that appears with its message as name.
class AnnouncementAccessible : public QAccessibleObject {
public:
    explicit AnnouncementAccessible(TAnnouncement* notice) : QAccessibleObject(notice) {}

    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(object()->parent());
    }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Name ? static_cast<TAnnouncement*>(object())->Message
                                         : QString();
    }
    QAccessible::State state() const override { return {}; }
};

QAccessibleInterface* Interface(const QString& className, QObject* object) {
    // A top-level window that reports the generic role reaches AT-SPI as a
    // filler, which screen readers do not take for a window.
    if (auto* form = qobject_cast<TForm*>(object))
        return new QAccessibleWidget(form, QAccessible::Window);
    // The same for a window made of a bare widget, such as the screen
    // picker's.
    if (className == QLatin1String("QWidget")) {
        if (auto* widget = qobject_cast<QWidget*>(object); widget && widget->isWindow())
            return new QAccessibleWidget(widget, QAccessible::Window);
    }
    if (auto* notice = qobject_cast<TAnnouncement*>(object))
        return new AnnouncementAccessible(notice);
    // As a QFrame the panel would report the role border, which AT-SPI
    // spells frame: screen readers then take it for a second, inactive
    // window and keep quiet about every control inside it.
    if (auto* panel = qobject_cast<TPanel*>(object))
        return new QAccessibleWidget(panel, QAccessible::Grouping);
    if (auto* text = qobject_cast<TStaticText*>(object))
        return new StaticTextAccessible(text);
    // Every line edit, but the one inside a spin box: Qt reads that one
    // through the spin box, and so keeps it out of the tree.
    if (auto* edit = qobject_cast<QLineEdit*>(object);
        edit && edit->objectName() != QLatin1String("qt_spinbox_lineedit"))
        return new LineEditAccessible(edit);
    if (auto* box = qobject_cast<QAbstractSpinBox*>(object))
        return new SpinBoxAccessible(box);
    if (auto* edit = qobject_cast<QTextEdit*>(object))
        return new TextEditAccessible<QTextEdit>(edit);
    if (auto* edit = qobject_cast<QPlainTextEdit*>(object))
        return new TextEditAccessible<QPlainTextEdit>(edit);
    return nullptr;
}

} // namespace

void InstallAccessibleInterfaces() {
    static const bool installed = [] {
        QAccessible::installFactory(Interface);
        ListenForScreenReaders();
        PassEventsThroughFilter();
        return true;
    }();
    Q_UNUSED(installed);
}
