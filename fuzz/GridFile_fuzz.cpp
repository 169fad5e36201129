// fuzz-libraries: sheet
//
// Loads the input as a grid file and saves the model it read. Damage is
// reported through the sheet library's reporter and the load returns with
// what was read; anything escaping, a crash or a huge allocation is a fault.

#include "Exception.h"
#include "GxExceptionReporter.h"
#include "GxGridFile.h"

#include <QtCore/QBuffer>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *AData, std::size_t ASize)
{
    SetGxExceptionReporter([](const QString &) {});
    QBuffer input;
    input.setData(reinterpret_cast<const char *>(AData), qsizetype(ASize));
    input.open(QIODevice::ReadOnly);
    TGxGridFile file;
    file.LoadFromStream(input);
    QBuffer output;
    output.open(QIODevice::WriteOnly);
    try {
        file.SaveToStream(output);
    } catch (const Exception &) {
        // A record read from the input may hold what its writer refuses.
    }
    return 0;
}
