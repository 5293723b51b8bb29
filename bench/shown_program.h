#pragma once

#include "ui/program.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QLocale>
#include <QTemporaryDir>

namespace quill
{

// The program as a user runs it, on a settings folder of its own, shown.
struct ShownProgram {
    QTemporaryDir config;
    Program program{{config.path(), QLocale(QLocale::English, QLocale::UnitedStates)}};
    MainWindow& window = program.window();

    ShownProgram()
    {
        window.show();
        QApplication::processEvents();
    }
};

// main() of a bench of the real windows: the offscreen platform, an
// application, then every benchmark the command line asks for.
inline int RunWindowBenchmarks(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace quill
