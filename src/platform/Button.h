#pragma once

#include "Events.h"

#include <QPushButton>

// A push button whose caption wraps onto further lines when it does not fit.
class TButton : public QPushButton, public TObject {
    Q_OBJECT
public:
    explicit TButton(QWidget* parent);

    TNotifyEvent OnClick;

protected:
    void paintEvent(QPaintEvent* event) override;
};
