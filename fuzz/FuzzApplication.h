#pragma once
// The application object that fuzz targets making grids need: one
// QApplication on the offscreen platform, made on first use.

#include <QtCore/QByteArray>
#include <QtWidgets/QApplication>

inline void FuzzApplication()
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    static QApplication *application = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    (void)application;
}
