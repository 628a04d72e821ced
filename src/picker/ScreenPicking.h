#pragma once

// Taking a colour from the screen into the main window: F7 anywhere in the
// window and the report's "Pick a colour from the screen" start a picking;
// the colour taken comes in through the window's one door, as any colour
// from outside does, and a screen reader is told what it was.

#include <QObject>
#include <QPointer>

class TColorPicking;
class TForm1;
class TPicturePicker;
class TSwatchReport;

class TScreenPicking : public QObject {
    Q_OBJECT
public:
    // Becomes a child of form; the report's pick entry leads here.
    TScreenPicking(TForm1& form, TSwatchReport& report);

    // Starts a picking unless one is under way.
    void Pick();
    // The picking under way, or null.
    TColorPicking* Active() const;

private:
    TPicturePicker& Pictures();

    TForm1& form_;
    // Made at the first picking over a picture, kept for the next ones.
    TPicturePicker* pictures_ = nullptr;
    QPointer<TColorPicking> active_;
};
