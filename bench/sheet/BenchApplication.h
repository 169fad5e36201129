#pragma once
// The one application object of bench_sheet, made on first use on the
// offscreen platform: the grid benchmarks need widgets, so it is a
// QApplication whichever benchmark runs first.

#include <QtCore/QByteArray>
#include <QtWidgets/QApplication>

inline QApplication &BenchApplication()
{
    static int argc = 1;
    static char name[] = "bench_sheet";
    static char *argv[] = {name, nullptr};
    static QApplication *application = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    return *application;
}
