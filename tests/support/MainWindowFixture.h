#pragma once

// Shared set-up for the tests that drive the real main window: the program's
// modules started once, a fresh application object and Form1 for each test,
// readers of what the window shows, and helpers to read and close the modal
// boxes the program shows.

#include "Program.h"
#include "controls/Application.h"
#include "window/HelpFormUnit.h"
#include "window/MainForm.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>
#include <utility>

namespace fixture {

// Makes the window the active one, as the window manager does for a click on
// it. Activation comes back from the platform as an event, so wait for it.
inline bool Activate(QWidget* window) {
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

// A main window as the program has it when the window is first shown.
class MainWindow {
public:
    MainWindow() {
        // The modules start once per test program; what they keep starts
        // afresh for each test, as in a new run.
        CurrentColor = TColorBytes{};
        SavedCode = QString();
        SavedCaret = 0;
        // The tests answer the file dialogs through Qt's own widgets; a
        // native one (Windows' own, on its platform) would wait for a
        // person, out of the tests' reach.
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        application_ = StartProgram();
        Form1->Show();
        if (!QTest::qWaitForWindowExposed(Form1))
            QTest::qFail("the main window never showed", __FILE__, __LINE__);
        (void)Activate(Form1);
    }
    ~MainWindow() {
        application_.reset();
        Form1 = nullptr;
        HelpForm = nullptr;
    }
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

private:
    std::unique_ptr<TApplication> application_;
};

// While it lives, the edits hold each key release back for a twin press, as
// they do on X11 only.
class ReleasesHeldBack {
public:
    ReleasesHeldBack() { SetKeyReleasesHeldBack(true); }
    ~ReleasesHeldBack() { SetKeyReleasesHeldBack(false); }
    ReleasesHeldBack(const ReleasesHeldBack&) = delete;
    ReleasesHeldBack& operator=(const ReleasesHeldBack&) = delete;
};

// Red, green and blue, in that order.
using Channels = QList<int>;

inline Channels SliderPositions() {
    return {Form1->RedTrackBar->Position(), Form1->GreenTrackBar->Position(),
            Form1->BlueTrackBar->Position()};
}

inline QStringList ChannelTexts() {
    return {Form1->RedEdit->Text(), Form1->GrnEdit->Text(), Form1->BlueEdit->Text()};
}

// What the channel edits show for these levels: plain decimal numbers.
inline QStringList ChannelTextsOf(const Channels& channels) {
    QStringList texts;
    for (int channel : channels)
        texts << QString::number(channel);
    return texts;
}

inline QStringList ChannelTextsOf(TRgb color) {
    return ChannelTextsOf(Channels{color.Red, color.Green, color.Blue});
}

// Everything a user can see change in the window and the module state it
// stands on, for the tests of actions that must leave all of it as it was.
// Not the focus: it comes back to the window as an event after a picking or
// a box, so the tests that hold it still compare it themselves.
struct WindowState {
    // The channel edits, the hex code and the rgb() text.
    QStringList texts;
    Channels positions;
    QString savedCode;
    int itemIndex = -1;
    TRgb shown;

    static WindowState Now() {
        WindowState state;
        state.texts = ChannelTexts() << Form1->HexColorEdit->Text() << Form1->RGBColorEdit->Text();
        state.positions = SliderPositions();
        state.savedCode = SavedCode;
        state.itemIndex = Form1->ColorListBox->ItemIndex();
        state.shown = Form1->RGBColorLabel->Color();
        return state;
    }
    bool operator==(const WindowState&) const = default;
};

inline char* toString(const WindowState& state) {
    QStringList positions;
    for (int position : state.positions)
        positions << QString::number(position);
    const TRgb shown = state.shown;
    return QTest::toString(state.texts.join(u' ') + QStringLiteral(" | sliders ") +
                           positions.join(u' ') + QStringLiteral(" | saved ") + state.savedCode +
                           QStringLiteral(" | entry ") + QString::number(state.itemIndex) +
                           QStringLiteral(" | shown %1 %2 %3")
                               .arg(int(shown.Red))
                               .arg(int(shown.Green))
                               .arg(int(shown.Blue)));
}

// Counts recomputations: SetCurentColor is the one writer of the result
// swatch, and paints it once per run.
class RecomputationCounter {
public:
    RecomputationCounter() : spy_(Form1->RGBColorLabel, &TLabel::ColorAssigned) {}
    int Count() const { return static_cast<int>(spy_.count()); }

private:
    QSignalSpy spy_;
};

// Counts the runs of a control's bound handler while it goes on running it.
template <class Handler> class HandlerCounter {
public:
    explicit HandlerCounter(Handler& handler) : handler_(handler), original_(handler) {
        handler_ = [this](auto&&... arguments) {
            ++count_;
            original_(std::forward<decltype(arguments)>(arguments)...);
        };
    }
    ~HandlerCounter() { handler_ = original_; }
    HandlerCounter(const HandlerCounter&) = delete;
    HandlerCounter& operator=(const HandlerCounter&) = delete;
    int Count() const { return count_; }

private:
    Handler& handler_;
    Handler original_;
    int count_ = 0;
};

// What a modal box showed before the watcher closed it.
struct BoxSeen {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    QString defaultButton;
    QString escapeButton;
};

// Closes every modal message box as soon as it is open (with Escape, which
// a box whose one button is OK takes for OK) and keeps what each one showed.
class BoxWatcher {
public:
    explicit BoxWatcher(int pollMs = 5) {
        timer_.setInterval(pollMs);
        QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { Poll(); });
        timer_.start();
    }
    const QList<BoxSeen>& Seen() const { return seen_; }

private:
    void Poll() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        BoxSeen seen;
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        for (QAbstractButton* button : box->buttons())
            seen.buttons << button->text();
        if (box->defaultButton())
            seen.defaultButton = box->defaultButton()->text();
        if (box->escapeButton())
            seen.escapeButton = box->escapeButton()->text();
        seen_ << seen;
        QTest::keyClick(box, Qt::Key_Escape);
    }

    QTimer timer_;
    QList<BoxSeen> seen_;
};

} // namespace fixture
