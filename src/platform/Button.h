#pragma once

#include "Events.h"

#include <QPushButton>

// A push button whose caption wraps onto further lines when it does not fit.
class TButton : public QPushButton, public TObject {
    Q_OBJECT
public:
    explicit TButton(QWidget* parent);

    // Where the caption is drawn, and how.
    QRect CaptionRect() const;
    static constexpr int CaptionFlags = Qt::AlignCenter | Qt::TextWordWrap;

    TNotifyEvent OnClick;

protected:
    void paintEvent(QPaintEvent* event) override;
};
