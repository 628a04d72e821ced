#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

// Root of the program's failures. Handlers throw these; the event layer catches
// whatever leaves a handler and shows Message() in the error report.
class Exception : public std::exception {
public:
    explicit Exception(QString message) : message_(std::move(message)), utf8_(message_.toUtf8()) {}

    const QString& Message() const { return message_; }
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    QString message_;
    QByteArray utf8_;
};
