#pragma once

#include "controls/Events.h"

#include <QLabel>

// A static text that shows its text word-wrapped; each carriage return of
// the text starts a new line.
//
// It can hold the keyboard focus so that a screen reader can read it: an
// invisible caret moves through the text with the arrow keys and announces
// what it passes. Nothing of this shows on screen.
class TStaticText : public QLabel, public TObject {
    Q_OBJECT
public:
    explicit TStaticText(QWidget* parent);

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);

    // The text as shown, a line feed for each carriage return.
    QString ShownText() const { return text(); }
    // Position of the invisible caret in ShownText.
    int Caret() const { return caret_; }
    void SetCaret(int position);
    // Where a character of ShownText is drawn, in widget coordinates.
    QRect CharacterRect(int position) const;
    int PositionAt(QPoint point) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    int LineStart(int position) const;
    int LineEnd(int position) const;
    int NextParagraph(int position) const;
    int PreviousParagraph(int position) const;
    int NextWord(int position) const;
    int PreviousWord(int position) const;

    QString caption_;
    int caret_ = 0;
};
