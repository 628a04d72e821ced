#include "access/TextBoundaries.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <vector>

namespace {

constexpr TTextItem NoItem{};

// Where the items of one kind start and end, 0 first and the end of the text
// left out. Qt passes over the finder's other boundaries (between two
// separators, say), so that a run of separators is one item; so do we.
struct TItemBoundaries {
    std::vector<int> Inner{0};
    int Length = 0;
    // Whether the finder ends an item exactly at the end of the text: after
    // "255" it does, after "rgb(255,255,255)" it does not, and the item before
    // the end differs accordingly.
    bool ItemEndsAtEnd = false;

    TItemBoundaries(const QString& text, QTextBoundaryFinder::BoundaryType type)
        : Length(static_cast<int>(text.size())) {
        // A word runs from its start to the start of the next word, the
        // separators after it included, as the desktop toolkits answer for
        // a word: a screen reader that moves by word reads the text between
        // two caret stops, and the caret stops at word starts. The last
        // word then always ends at the end of the text.
        const bool wordStarts = type == QTextBoundaryFinder::Word;
        const QTextBoundaryFinder::BoundaryReasons itemEdges =
            wordStarts ? QTextBoundaryFinder::StartOfItem
                       : QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem;
        ItemEndsAtEnd = wordStarts;
        QTextBoundaryFinder finder(type, text);
        for (auto position = finder.toNextBoundary(); position > 0;
             position = finder.toNextBoundary()) {
            if (!(finder.boundaryReasons() & itemEdges))
                continue;
            if (position == Length)
                ItemEndsAtEnd = true;
            else
                Inner.push_back(static_cast<int>(position));
        }
    }

    // The last boundary at or before offset, the end of the text excluded.
    int Floor(int offset) const {
        return *(std::upper_bound(Inner.begin(), Inner.end(), offset) - 1);
    }
    // The first boundary after offset; the end of the text always is one.
    int Next(int offset) const {
        const auto next = std::upper_bound(Inner.begin(), Inner.end(), offset);
        return next == Inner.end() ? Length : *next;
    }
};

TTextItem FinderItem(const QString& text, int offset, TTextSide side,
                     QTextBoundaryFinder::BoundaryType type) {
    const TItemBoundaries items(text, type);
    const int length = items.Length;
    switch (side) {
    case TTextSide::At:
        if (offset == length) {
            // No character follows the end of the text; any other item
            // there is the last one.
            if (type == QTextBoundaryFinder::Grapheme)
                return NoItem;
            return {items.Floor(length - 1), length};
        }
        return {items.Floor(offset), items.Next(items.Floor(offset))};
    case TTextSide::Before: {
        const int end = offset == length && items.ItemEndsAtEnd ? length : items.Floor(offset);
        if (end == 0)
            return NoItem;
        return {items.Floor(end - 1), end};
    }
    case TTextSide::After: {
        if (offset == length)
            return NoItem;
        const int start = items.Next(offset);
        if (start == length)
            return NoItem;
        return {start, items.Next(start)};
    }
    }
    return NoItem;
}

// The line that holds offset, its line feed included. At the end of a text
// that ends in a line feed stands an empty line.
TTextItem LineAt(const QString& text, int offset) {
    const int start = offset == 0 ? 0 : static_cast<int>(text.lastIndexOf(u'\n', offset - 1)) + 1;
    const auto feed = text.indexOf(u'\n', start);
    return {start, feed < 0 ? static_cast<int>(text.size()) : static_cast<int>(feed) + 1};
}

TTextItem LineItem(const QString& text, int offset, TTextSide side) {
    const TTextItem line = LineAt(text, offset);
    switch (side) {
    case TTextSide::At: return line;
    case TTextSide::Before: return line.Start == 0 ? NoItem : LineAt(text, line.Start - 1);
    case TTextSide::After:
        if (line.End == line.Start || text.at(line.End - 1) != u'\n')
            return NoItem;
        return LineAt(text, line.End);
    }
    return NoItem;
}

} // namespace

TTextItem TextItem(const QString& text, int caret, int offset, TTextSide side,
                   QAccessible::TextBoundaryType boundary) {
    const int length = static_cast<int>(text.size());
    if (offset == -1)
        offset = length;
    else if (offset == -2)
        offset = caret;
    if (text.isEmpty() || offset < 0 || offset > length)
        return NoItem;

    switch (boundary) {
    case QAccessible::CharBoundary:
        return FinderItem(text, offset, side, QTextBoundaryFinder::Grapheme);
    case QAccessible::WordBoundary:
        return FinderItem(text, offset, side, QTextBoundaryFinder::Word);
    case QAccessible::SentenceBoundary:
        return FinderItem(text, offset, side, QTextBoundaryFinder::Sentence);
    case QAccessible::LineBoundary:
    case QAccessible::ParagraphBoundary: return LineItem(text, offset, side);
    case QAccessible::NoBoundary: return side == TTextSide::At ? TTextItem{0, length} : NoItem;
    }
    return NoItem;
}
