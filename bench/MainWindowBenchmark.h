#pragma once

// The benchmarks run against the real main window, started the way the
// program starts it; the caller picks the Qt platform beforehand.

#include "MainForm.h"
#include "Program.h"
#include "platform/Application.h"

#include <QApplication>
#include <QTest>

#include <benchmark/benchmark.h>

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
