#pragma once

// The text items a screen reader asks for around an offset: characters,
// words, sentences, lines, or the whole text. Qt's own default answers loop
// forever in some places (a word asked for at the end of "255", or at the
// start of "#FFFFFF"), which freezes the program on a caret move; these
// answers come back everywhere, and are the same as Qt's wherever Qt's come
// back, but for words, which are shaped as screen readers expect.
//
// Characters and sentences are the items of QTextBoundaryFinder. A word
// item runs from the start of a word to the start of the next one, the
// separators after the word included (AT-SPI's word-start items, which
// screen readers expect); separators before the first word are an item of
// their own. An item holds the offsets from its start
// up to, not including, its end; at the end of the text, the last item is
// the one there (no character is). Lines end after their line feed, and a
// text that ends in a line feed has an empty last line. Where there is no
// such item, the answer is empty with both offsets -1. An offset of -1
// stands for the end of the text and -2 for the caret, as on AT-SPI.

#include <QAccessible>
#include <QString>

struct TTextItem {
    int Start = -1;
    int End = -1;
};

enum class TTextSide { Before, At, After };

TTextItem TextItem(const QString& text, int caret, int offset, TTextSide side,
                   QAccessible::TextBoundaryType boundary);
