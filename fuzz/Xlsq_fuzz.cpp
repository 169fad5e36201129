// fuzz-libraries: client
//
// Loads the input as an .xlsq file: unscrambled, then read as a workbook
// package. Refused or damaged files raise Exception; anything else is a fault.

#include "Exception.h"
#include "OrviExcelXlsxHelper.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *AData, std::size_t ASize)
{
    static QTemporaryDir folder;
    const QString name = folder.filePath(QStringLiteral("input.xlsq"));
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    file.write(reinterpret_cast<const char *>(AData), qint64(ASize));
    file.close();
    try {
        TOrviExcelXlsxHelper helper;
        helper.LoadFromFile(name);
    } catch (const Exception &) {
    }
    return 0;
}
