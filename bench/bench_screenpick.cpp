// Speed of picking a colour from the screen, in the real program's window on
// a real X server (bench/screenpick.sh runs it in a 1920x1080 and a 7680x4320
// Xvfb):
//   F7ToPickerShown   from the F7 key press in the main window to every
//                     picker window painted with the screen's picture and
//                     flushed to the server; the F7s follow each other well
//                     within the time the picture windows are kept, so all
//                     but the first find them ready (first_ms: made anew);
//   PickCommandToPictureShown
//                     what `tintora --pick` pays for its picture in each new
//                     process: a picker of its own with new windows and new
//                     shared memory for the grab, every time; the process's
//                     own start-up is bench/startup.sh's;
//   MoveToMagnifier   from a pointer move to the magnifier repainted at its
//                     new place and flushed.
// Every run is timed on its own; the median_* counters give the median run.

#include "MainWindowBenchmark.h"
#include "picker/ColorPicking.h"
#include "picker/PicturePicker.h"
#include "platform/ScreenGrab.h"
#include "swatch/ScreenPicking.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPointer>

#include <algorithm>
#include <chrono>
#include <memory>
#include <utility>
#include <vector>

namespace {

// The picker started by the latest F7.
TPicturePicker* Picker() {
    TColorPicking* picking = Form1->ScreenPicking->Active();
    return picking ? picking->Pictures() : nullptr;
}

// Presses F7 in the main window and runs the event loop until the picker
// has painted every window.
bool PressF7AndWait() {
    QTest::keyClick(Form1, Qt::Key_F7);
    TPicturePicker* picker = Picker();
    if (!picker)
        return false;
    bool shown = false;
    QObject::connect(picker, &TPicturePicker::Shown, picker, [&shown] { shown = true; });
    for (int i = 0; i < 10000 && !shown; ++i)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    // The paint that completed the picture is flushed in the same pass.
    QCoreApplication::processEvents();
    return shown;
}

void Cancel() {
    if (TPicturePicker* picker = Picker())
        QTest::keyClick(picker->Views().front(), Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void ActivateMainWindow() {
    Form1->activateWindow();
    (void)QTest::qWaitForWindowActive(Form1);
}

// Counts the paints of a widget.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int Take() { return std::exchange(count_, 0); }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++count_;
        return false;
    }

private:
    int count_ = 0;
};

// The median of the samples, in the unit they were taken in.
double Median(std::vector<double> samples) {
    if (samples.empty())
        return 0;
    std::sort(samples.begin(), samples.end());
    const std::size_t middle = samples.size() / 2;
    return samples.size() % 2 ? samples[middle] : (samples[middle - 1] + samples[middle]) / 2;
}

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void F7ToPickerShown(benchmark::State& state) {
    std::vector<double> samples;
    QPointer<QWidget> firstWindow;
    for (auto _ : state) {
        ActivateMainWindow();
        const Clock::time_point start = Clock::now();
        if (!PressF7AndWait()) {
            state.SkipWithError("F7 showed no picker");
            break;
        }
        const double seconds = Since(start);
        state.SetIterationTime(seconds);
        samples.push_back(seconds * 1e3);
        QWidget* window = Picker()->Views().front();
        if (!firstWindow)
            firstWindow = window;
        else if (window != firstWindow) {
            state.SkipWithError("the picture windows were made anew");
            break;
        }
        Cancel();
    }
    // The first F7 of the program also makes the picker's windows.
    state.counters["first_ms"] = samples.empty() ? 0 : samples.front();
    state.counters["median_ms"] = Median(samples);
}
BENCHMARK(F7ToPickerShown)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(31);

void PickCommandToPictureShown(benchmark::State& state) {
    std::vector<double> samples;
    for (auto _ : state) {
        // What a new process finds: no grab memory, no picture windows.
        ReleaseScreenGrabMemory();
        auto pictures = std::make_unique<TPicturePicker>();
        const Clock::time_point start = Clock::now();
        TColorPicking* picking =
            TColorPicking::Start(nullptr, [&]() -> TPicturePicker& { return *pictures; });
        bool shown = false;
        QObject::connect(pictures.get(), &TPicturePicker::Shown, pictures.get(),
                         [&shown] { shown = true; });
        for (int i = 0; i < 10000 && !shown; ++i)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        QCoreApplication::processEvents();
        const double seconds = Since(start);
        if (!shown || !picking->Pictures()) {
            state.SkipWithError("no picture showed");
            break;
        }
        state.SetIterationTime(seconds);
        samples.push_back(seconds * 1e3);
        QTest::keyClick(pictures->Views().front(), Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    state.counters["median_ms"] = Median(samples);
}
BENCHMARK(PickCommandToPictureShown)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(15);

void MoveToMagnifier(benchmark::State& state) {
    ActivateMainWindow();
    if (!PressF7AndWait()) {
        state.SkipWithError("F7 showed no picker");
        return;
    }
    TPicturePicker* picker = Picker();
    QWidget* view = picker->Views().front();
    PaintCounter paints(view);
    std::vector<double> samples;
    int step = 0;
    for (auto _ : state) {
        // A new place every time, across the screen and back, so that each
        // move repaints both the old and the new magnifier.
        const QPoint to(200 + (step * 37) % 1500, 150 + (step * 23) % 750);
        ++step;
        // The system pointer goes there first, where the picker reads it; the
        // platform's own motion event for it comes some time later.
        QCursor::setPos(view->mapToGlobal(to));
        const Clock::time_point start = Clock::now();
        // The move as the platform delivers it.
        QMouseEvent move(QEvent::MouseMove, QPointF(to), view->mapToGlobal(QPointF(to)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view, &move);
        QCoreApplication::processEvents();
        const double seconds = Since(start);
        state.SetIterationTime(seconds);
        samples.push_back(seconds * 1e6);
        if (picker->PixelUnderPointer() != to || paints.Take() == 0) {
            state.SkipWithError("the magnifier was not repainted");
            break;
        }
    }
    Cancel();
    state.counters["median_us"] = Median(samples);
}
BENCHMARK(MoveToMagnifier)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(500);

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarksOnMainWindow(argc, argv);
}
