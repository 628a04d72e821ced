#pragma once

// Another process of the program, for the tests that need one (two instances
// writing at once, one killed mid-write): the test program runs itself again
// in a role of its own, through QProcess, which every system has; its main
// hands the role's arguments to the role instead of running the tests.

#include <QCoreApplication>
#include <QProcess>
#include <QStringList>

#include <optional>

namespace fixture {

inline const QString RoleOption = QStringLiteral("--run-as-child");

// Starts this test program again as role, with its arguments; its standard
// error is this process's, its standard input and output the caller's to
// use.
inline void StartChild(QProcess& process, const QString& role, const QStringList& arguments) {
    process.setProgram(QCoreApplication::applicationFilePath());
    process.setArguments(QStringList{RoleOption, role} + arguments);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start();
}

// The role and its arguments where this process was started as a child.
inline std::optional<QStringList> ChildRole(const QStringList& arguments) {
    if (arguments.size() < 3 || arguments[1] != RoleOption)
        return std::nullopt;
    return arguments.mid(2);
}

} // namespace fixture
