#pragma once
// The one application object of bench_controls, made on first use on the
// offscreen platform: the scenes and icon strips need a GUI application
// whichever benchmark runs first.

#include <QtCore/QByteArray>
#include <QtWidgets/QApplication>

inline QApplication &BenchApplication()
{
    static int argc = 1;
    static char name[] = "bench_controls";
    static char *argv[] = {name, nullptr};
    static QApplication *application = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    return *application;
}
