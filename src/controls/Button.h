#pragma once

#include "controls/Events.h"

#include <QPushButton>

class QKeyEvent;

// A push button whose caption wraps onto further lines when it does not fit.
//
// Enter presses the focused button as Space does, as on the desktops the
// program's users come from. Qt leaves Enter to auto-default buttons, and
// those are drawn with a default frame that the design has no room for, so
// the button takes the key itself and hands it on as Space: the same
// pressed, released and clicked, in the same order, and OnClick once, at the
// release. An edit keeps its Enter, since only the focused button sees it.
class TButton : public QPushButton, public TObject {
    Q_OBJECT
public:
    explicit TButton(QWidget* parent);

    // Where the caption is drawn, and how.
    QRect CaptionRect() const;
    static constexpr int CaptionFlags = Qt::AlignCenter | Qt::TextWordWrap;

    TNotifyEvent OnClick;

Q_SIGNALS:
    // Every click, once OnClick has run.
    void Clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
};
