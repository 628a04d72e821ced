/*
 * Runs handlers so that what they throw ends here: Deliver turns it into a message, which Report
 * hands to the installed report or else the debug log.
 */
#include "controls/Events.h"

#include "model/Exception.h"

#include <QDebug>

#include <utility>

namespace {
TErrorReport& InstalledReport() {
    static TErrorReport report;
    return report;
}

void Report(const QString& message) {
    if (const TErrorReport& report = InstalledReport())
        report(message);
    else
        qWarning().noquote() << message;
}
} // namespace

TErrorReport SetErrorReport(TErrorReport report) {
    return std::exchange(InstalledReport(), std::move(report));
}

void Deliver(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const Exception& e) {
        Report(e.Message());
    } catch (const std::exception& e) {
        Report(QString::fromUtf8(e.what()));
    } catch (...) {
        Report(QStringLiteral("Unknown failure"));
    }
}

void Fire(const TNotifyEvent& handler, TObject* sender) {
    // Calling an empty std::function throws, and Deliver would report an unbound event as a
    // failure.
    if (handler)
        Deliver([&] { handler(sender); });
}
