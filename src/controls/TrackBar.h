#pragma once

#include "controls/Events.h"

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

    // Qt's own setters would move the slider without OnChange or outside the
    // range; program code goes through SetPosition instead.
    void setValue(int) = delete;
    void setSliderPosition(int) = delete;
    void setRange(int, int) = delete;
    void setMinimum(int) = delete;
    void setMaximum(int) = delete;

    TNotifyEvent OnChange;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void Notify();
};
