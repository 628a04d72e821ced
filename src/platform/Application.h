#pragma once

#include "Events.h"

#include <QString>

#include <functional>
#include <vector>

class Exception;
class TForm;

// The application object: owns every window, runs the message loop, and is
// the one place where a failure that leaves an event handler is caught and
// reported, so that no exception ever reaches Qt's event loop.
class TApplication {
public:
    // Needs a QApplication; stores itself in Application.
    TApplication();
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    void Initialize();

    // Stores the new window in ref before its creation handler runs; the
    // first window created becomes the main window.
    template <class T> void CreateForm(T*& ref) {
        ref = new T;
        Adopt(ref);
        ref->DoCreate();
    }

    // Shows the main window and dispatches events until it closes.
    int Run();
    void Terminate();

    TForm* MainForm() const { return forms_.empty() ? nullptr : forms_.front(); }
    const std::vector<TForm*>& Forms() const { return forms_; }

    // The program file's name without folder and without everything from its
    // first full stop on, every letter after the first in lower case.
    const QString& Title() const { return title_; }
    static QString TitleFromFileName(const QString& path);

    // Runs one event handler. Whatever leaves it is reported here, at the
    // innermost delivery, and the code that raised the event goes on.
    void Deliver(const std::function<void()>& handler);
    // Runs a control's notify handler, if one is bound, the same way.
    void Fire(const TNotifyEvent& handler, TObject* sender);

    // The default error report: a modal box with an error icon and OK.
    void ShowException(const QString& message);
    static QString ErrorReportText(const QString& message);

private:
    void Adopt(TForm* form);

    QString title_;
    std::vector<TForm*> forms_; // owned, in order of creation
};

extern TApplication* Application;

// The program's own message: a modal box without icon and one "OK" button,
// captioned with the application title, centred on the screen.
void ShowMessage(const QString& text);
