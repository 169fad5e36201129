// qgpack <program> <folder> <output>: the installer <output> made of
// <program> with everything below <folder> appended as its delivery.

#include "SetupPacker.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QStringList>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 4) {
        std::fputs("usage: qgpack <program> <folder> <output>\n", stderr);
        return 2;
    }
    QString error;
    if (!TSetupPacker::Pack(arguments[1], TSetupPacker::FolderEntries(arguments[2]), arguments[3], &error)) {
        std::fprintf(stderr, "qgpack: %s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
