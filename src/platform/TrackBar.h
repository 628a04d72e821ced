#pragma once

#include "Events.h"

#include <QSlider>

// A vertical slider, 0 at the top, with the event rules the handlers rely on:
// - SetPosition clamps into the range and runs OnChange, inside the call,
//   only when the clamped position differs;
// - every scroll notification of the user's (a key press and its release,
//   a click on the track, each step of a drag and its end, the wheel) runs
//   OnChange with the position already updated, even when it did not move.
class TTrackBar : public QSlider, public TObject {
    Q_OBJECT
public:
    explicit TTrackBar(QWidget* parent);

    int Position() const { return value(); }
    void SetPosition(int position);

    TNotifyEvent OnChange;

protected:
    void keyReleaseEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void Notify();
};
