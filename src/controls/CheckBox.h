#pragma once

#include "controls/Events.h"

#include <QCheckBox>

class QStyleOptionButton;

// A check box whose caption wraps within its rectangle; the whole rectangle
// takes the click. OnClick runs after the checked state has flipped.
class TCheckBox : public QCheckBox, public TObject {
    Q_OBJECT
public:
    explicit TCheckBox(QWidget* parent);

    bool Checked() const { return isChecked(); }

    // Where the caption is drawn, right of the box, and how.
    QRect CaptionRect() const;
    static constexpr int CaptionFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;

    TNotifyEvent OnClick;

Q_SIGNALS:
    // Every click, once OnClick has run.
    void Clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }

private:
    QRect IndicatorRect(const QStyleOptionButton& option) const;
};
