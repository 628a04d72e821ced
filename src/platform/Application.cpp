/*
 * Holds the program's windows in creation order until its own destruction, and runs Qt's event
 * loop in between. Handlers passed to Deliver run inside one catch-all that turns whatever they
 * throw into a modal error box, so the exception does not unwind through Qt. The first window
 * adopted serves as the main one.
 */
#include "Application.h"

#include "Exception.h"
#include "Form.h"
#include "Style.h"

#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

TApplication* Application = nullptr;

TApplication::TApplication() : title_(TitleFromFileName(QCoreApplication::applicationFilePath())) {
    // Help windows may stay open; the program ends with the main window only.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    QApplication::setStyle(new TStyle);
    Application = this;
}

TApplication::~TApplication() {
    // Windows go in reverse order of creation, the main window last.
    while (!forms_.empty()) {
        delete forms_.back();
        forms_.pop_back();
    }
    // Cleared after the windows are gone, so that their destructors can still reach Application; a
    // newer object that has taken the pointer keeps it.
    if (Application == this)
        Application = nullptr;
}

void TApplication::Initialize() {}

void TApplication::Adopt(TForm* form) {
    forms_.push_back(form);
}

int TApplication::Run() {
    if (TForm* main = MainForm())
        main->Show();
    return QApplication::exec();
}

void TApplication::Terminate() {
    QCoreApplication::quit();
}

QString TApplication::TitleFromFileName(const QString& path) {
    QString name = QFileInfo(path).fileName();
    // "TINTORA.v2.bin" is cut to "TINTORA" and so becomes "Tintora"; a name without a full stop
    // stays whole.
    name.truncate(name.indexOf(u'.') < 0 ? name.size() : name.indexOf(u'.'));
    return name.left(1) + name.mid(1).toLower();
}

void TApplication::Deliver(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const Exception& e) {
        ShowException(e.Message());
    } catch (const std::exception& e) {
        ShowException(QString::fromUtf8(e.what()));
    } catch (...) {
        ShowException(QStringLiteral("Unknown failure"));
    }
}

void TApplication::Fire(const TNotifyEvent& handler, TObject* sender) {
    if (handler)
        Deliver([&] { handler(sender); });
}

QString TApplication::ErrorReportText(const QString& message) {
    // Compares character codes: a letter, a digit or "?" sorts after "." and gets a stop, while
    // "!" or ")" sorts before it and leaves the text as it is.
    if (!message.isEmpty() && message.back() > u'.')
        return message + u'.';
    return message;
}

void TApplication::ShowException(const QString& message) {
    QMessageBox box(QMessageBox::Critical, title_, ErrorReportText(message), QMessageBox::Ok);
    box.setObjectName(QStringLiteral("ErrorReport"));
    box.exec();
}

void ShowMessage(const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, Application->Title(), text);
    box.setObjectName(QStringLiteral("MessageBox"));
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    // The size must be settled first, since the centring below subtracts half of it.
    box.adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        box.move(screen->availableGeometry().center() - box.rect().center());
    box.exec();
}
