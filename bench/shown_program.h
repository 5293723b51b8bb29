#pragma once

#include "ui/program.h"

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

} // namespace quill
