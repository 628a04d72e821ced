/*
 * Moves an invisible caret through word-wrapped plain text. A key press becomes a new position
 * through the line, paragraph and word helpers, and SetCaret clamps it, stores it and reports the
 * move to accessibility. Positions are offsets into text(), where the caption's carriage returns
 * are line feeds. CharacterRect and PositionAt convert between positions and widget coordinates
 * with a Layout built afresh on each call, so it follows the current text, font and size.
 */
#include "controls/StaticText.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <memory>
#include <vector>

namespace {

// The text laid out as the label draws it: one paragraph per line of the
// text, wrapped at word boundaries to the width of the label.
struct Layout {
    Layout(const QString& text, const QFont& font, const QRect& area) {
        int start = 0;
        qreal y = area.top();
        for (const QString& line : text.split(u'\n')) {
            auto& paragraph = paragraphs.emplace_back(std::make_unique<QTextLayout>(line, font));
            QTextOption option(Qt::AlignLeft);
            option.setWrapMode(QTextOption::WordWrap);
            paragraph->setTextOption(option);
            paragraph->beginLayout();
            for (QTextLine row = paragraph->createLine(); row.isValid();
                 row = paragraph->createLine()) {
                row.setLineWidth(area.width());
                row.setPosition(QPointF(area.left(), y));
                y += row.height();
            }
            paragraph->endLayout();
            // A paragraph that yields no row still takes one line's height, so that those below it
            // keep their place.
            if (paragraph->lineCount() == 0)
                y += QFontMetricsF(font).height();
            starts.push_back(start);
            // The extra 1 counts the line feed that split() removed: for "ab\ncd" the starts are 0
            // and 3.
            start += static_cast<int>(line.size()) + 1;
        }
    }

    // QTextLayout can be neither copied nor moved, so the vector holds pointers to them.
    std::vector<std::unique_ptr<QTextLayout>> paragraphs;
    std::vector<int> starts; // offset of each paragraph in the whole text
};

} // namespace

TStaticText::TStaticText(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setAutoFillBackground(true);
    // Focus without a focus frame or a visible caret: the label draws
    // neither, so the text looks the same with and without it.
    setFocusPolicy(Qt::StrongFocus);
}

void TStaticText::SetCaption(const QString& caption) {
    caption_ = caption;
    QString shown = caption;
    // One character replaces one character, so an offset means the same place in caption_ and in
    // the shown text.
    shown.replace(u'\r', u'\n');
    setText(shown);
    caret_ = 0;
}

void TStaticText::SetCaret(int position) {
    position = qBound(0, position, static_cast<int>(text().size()));
    if (position == caret_)
        return;
    // Stored before the event goes out, so that a listener asking for Caret() gets the new
    // position.
    caret_ = position;
    QAccessibleTextCursorEvent moved(this, caret_);
    QAccessible::updateAccessibility(&moved);
}

// Searching from position - 1 passes over a line feed at the position itself, which ends this
// line. Position 0 is handled apart because lastIndexOf takes -1 as the last character.
int TStaticText::LineStart(int position) const {
    return position == 0 ? 0 : static_cast<int>(text().lastIndexOf(u'\n', position - 1)) + 1;
}

int TStaticText::LineEnd(int position) const {
    const auto end = text().indexOf(u'\n', position);
    return end < 0 ? static_cast<int>(text().size()) : static_cast<int>(end);
}

// Paragraphs are the text's non-empty lines; the empty line between two of
// them is skipped, so that each step reads one paragraph.
int TStaticText::NextParagraph(int position) const {
    const QString shown = text();
    int next = LineEnd(position);
    while (next < shown.size() && shown.at(next) == u'\n')
        ++next;
    // Only line feeds or nothing follow the last paragraph; returning caret_ then makes SetCaret
    // do nothing.
    return next < shown.size() ? next : caret_;
}

// In "ab\n\ncd" from 5, the line starts at 4, the loop steps back from 3 to 1, and that line's
// start, 0, is the result. From the first line it returns that line's own start.
int TStaticText::PreviousParagraph(int position) const {
    const QString shown = text();
    int previous = LineStart(position) - 1;
    while (previous > 0 && shown.at(previous) == u'\n')
        --previous;
    return previous < 0 ? LineStart(position) : LineStart(previous);
}

// Word boundaries include the ends of words, so only those that start an item count: in "one two"
// from 0, the boundary at 3 is passed over and 4 returned. After the last word it gives the text's
// end.
int TStaticText::NextWord(int position) const {
    QTextBoundaryFinder words(QTextBoundaryFinder::Word, text());
    words.setPosition(position);
    while (words.toNextBoundary() >= 0)
        if (words.boundaryReasons() & QTextBoundaryFinder::StartOfItem)
            return static_cast<int>(words.position());
    return static_cast<int>(text().size());
}

int TStaticText::PreviousWord(int position) const {
    QTextBoundaryFinder words(QTextBoundaryFinder::Word, text());
    words.setPosition(position);
    while (words.toPreviousBoundary() >= 0)
        if (words.boundaryReasons() & QTextBoundaryFinder::StartOfItem)
            return static_cast<int>(words.position());
    return 0;
}

void TStaticText::keyPressEvent(QKeyEvent* event) {
    const bool control = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
    // Stepping past either end is harmless here, as SetCaret clamps the position.
    case Qt::Key_Left: SetCaret(control ? PreviousWord(caret_) : caret_ - 1); break;
    case Qt::Key_Right: SetCaret(control ? NextWord(caret_) : caret_ + 1); break;
    case Qt::Key_Up: SetCaret(PreviousParagraph(caret_)); break;
    case Qt::Key_Down: SetCaret(NextParagraph(caret_)); break;
    case Qt::Key_PageUp: SetCaret(0); break;
    case Qt::Key_PageDown: SetCaret(LineStart(static_cast<int>(text().size()))); break;
    case Qt::Key_Home: SetCaret(control ? 0 : LineStart(caret_)); break;
    case Qt::Key_End: SetCaret(control ? static_cast<int>(text().size()) : LineEnd(caret_)); break;
    default: QLabel::keyPressEvent(event); return;
    }
    event->accept();
}

QRect TStaticText::CharacterRect(int position) const {
    const Layout layout(text(), font(), contentsRect());
    // Goes backwards because starts ascend: the first one not beyond the position is its
    // paragraph. A line feed belongs to the paragraph it ends.
    for (std::size_t i = layout.paragraphs.size(); i-- > 0;) {
        if (position < layout.starts[i])
            continue;
        const QTextLayout& paragraph = *layout.paragraphs[i];
        const int offset = position - layout.starts[i];
        const QTextLine row = paragraph.lineForTextPosition(offset);
        if (!row.isValid())
            return {};
        const qreal left = row.cursorToX(offset);
        const qreal right = row.cursorToX(offset + 1);
        // At least one pixel wide, so that a position with no glyph, such as a paragraph's end,
        // still has a place.
        return QRectF(left, row.y(), qMax<qreal>(1, right - left), row.height()).toRect();
    }
    return {};
}

int TStaticText::PositionAt(QPoint point) const {
    const Layout layout(text(), font(), contentsRect());
    for (std::size_t i = 0; i < layout.paragraphs.size(); ++i) {
        const QTextLayout& paragraph = *layout.paragraphs[i];
        for (int r = 0; r < paragraph.lineCount(); ++r) {
            const QTextLine row = paragraph.lineAt(r);
            // Only the height picks the row; a point beside its text gives the nearest position in
            // that row, and one above or below all rows gives -1.
            if (point.y() >= row.y() && point.y() < row.y() + row.height())
                return layout.starts[i] + row.xToCursor(point.x());
        }
    }
    return -1;
}
