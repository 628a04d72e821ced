#include "controls/Application.h"

#include "controls/Style.h"

#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

TApplication* Application = nullptr;

TApplication::TApplication() : title_(TitleFromFileName(QCoreApplication::applicationFilePath())) {
    // Help windows may stay open; the program ends with the main window only.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    QApplication::setStyle(new TStyle);
    previousReport_ = SetErrorReport([this](const QString& message) { ShowException(message); });
    Application = this;
}

TApplication::~TApplication() {
    // Windows go in reverse order of creation, the main window last.
    while (!forms_.empty())
        forms_.pop_back();
    SetErrorReport(std::move(previousReport_));
    if (Application == this)
        Application = nullptr;
}

void TApplication::Initialize() {}

void TApplication::Adopt(std::unique_ptr<TForm> form, std::function<void()> forget) {
    TForm* adopted = form.get();
    const bool main = forms_.empty();
    forms_.push_back(std::move(form));
    QObject::connect(adopted, &QObject::destroyed, QCoreApplication::instance(), std::move(forget));
    // Closing the main window ends the program. Any other window is never
    // shown again once closed, so it is freed rather than kept hidden.
    QObject::connect(adopted, &TForm::Closed, adopted,
                     [this, adopted, main] { main ? Terminate() : Free(adopted); });
}

void TApplication::Free(TForm* form) {
    const auto owned = std::find_if(forms_.begin(), forms_.end(),
                                    [form](const auto& owned) { return owned.get() == form; });
    if (owned == forms_.end())
        return;
    // The window is still inside its own close event: it goes once that is over.
    owned->release()->deleteLater();
    forms_.erase(owned);
}

std::vector<TForm*> TApplication::Forms() const {
    std::vector<TForm*> forms;
    for (const auto& form : forms_)
        forms.push_back(form.get());
    return forms;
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
    name.truncate(name.indexOf(u'.') < 0 ? name.size() : name.indexOf(u'.'));
    return name.left(1) + name.mid(1).toLower();
}

QString TApplication::ErrorReportText(const QString& message) {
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
    box.adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        box.move(screen->availableGeometry().center() - box.rect().center());
    box.exec();
}
