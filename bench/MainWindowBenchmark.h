#pragma once

// The benchmarks run against the real main window, started the way the
// program starts it; the caller picks the Qt platform beforehand.

#include "Program.h"
#include "controls/Application.h"
#include "window/MainForm.h"

#include <QApplication>
#include <QFile>
#include <QTest>

#include <benchmark/benchmark.h>

// Resident set size in MiB, from the kernel's own account of this process.
inline double ResidentMiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine())
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').front().toDouble() / 1024.0;
    return 0;
}

inline int RunBenchmarksOnMainWindow(int argc, char** argv) {
    QApplication platform(argc, argv);
    const std::unique_ptr<TApplication> application = StartProgram();
    Form1->Show();
    (void)QTest::qWaitForWindowExposed(Form1);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
