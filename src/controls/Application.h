#pragma once

#include "controls/Form.h"

#include <QString>

#include <memory>
#include <vector>

// The application object: owns every window and runs the message loop. It
// installs the default error report for the event delivery (Events.h) while
// it exists.
class TApplication {
public:
    // Needs a QApplication; stores itself in Application.
    TApplication();
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    void Initialize();

    // Stores the new window in ref before its creation handler runs; the
    // first window created becomes the main window. Once a window is freed,
    // a ref that still names it is cleared.
    // prepare runs on the made form before its OnCreate handler: what joins
    // the form from a layer above it comes in there, as if designed in.
    template <class T, class Prepare = void (*)(T&)>
    void CreateForm(T*& ref, Prepare prepare = NothingToPrepare<T>) {
        auto* form = new T;
        prepare(*form);
        ref = form;
        Adopt(std::unique_ptr<TForm>(form), [&ref, form] {
            if (ref == form)
                ref = nullptr;
        });
        form->DoCreate();
    }

    template <class T> static void NothingToPrepare(T&) {}

    // Shows the main window and dispatches events until it closes.
    int Run();
    void Terminate();

    TForm* MainForm() const { return forms_.empty() ? nullptr : forms_.front().get(); }
    // The windows that exist, in order of creation.
    std::vector<TForm*> Forms() const;

    // The program file's name without folder and without everything from its
    // first full stop on, every letter after the first in lower case.
    const QString& Title() const { return title_; }
    static QString TitleFromFileName(const QString& path);

    // The default error report: a modal box with an error icon and OK.
    void ShowException(const QString& message);
    static QString ErrorReportText(const QString& message);

private:
    void Adopt(std::unique_ptr<TForm> form, std::function<void()> forget);
    void Free(TForm* form);

    QString title_;
    TErrorReport previousReport_;
    std::vector<std::unique_ptr<TForm>> forms_;
};

extern TApplication* Application;

// The program's own message: a modal box without icon and one "OK" button,
// captioned with the application title, centred on the screen.
void ShowMessage(const QString& text);
