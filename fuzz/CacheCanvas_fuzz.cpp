// fuzz-libraries: shapes
//
// Reads the input as the cached canvas's raw pixel stream. Bad or short data
// must raise the platform's read error; a canvas that loads must write the
// same pixels back.

#include "CacheCanvas.h"
#include "Exception.h"

#include <QtCore/QBuffer>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *AData, std::size_t ASize)
{
    QBuffer input;
    input.setData(reinterpret_cast<const char *>(AData), qsizetype(ASize));
    input.open(QIODevice::ReadOnly);
    TCacheCanvas canvas;
    try {
        canvas.LoadFromStream(&input);
    } catch (const EReadError &) {
        return 0;
    }
    if (!canvas.HasBuffer())
        return 0;
    QBuffer written;
    written.open(QIODevice::ReadWrite);
    canvas.SaveToStream(&written);
    written.seek(0);
    TCacheCanvas again;
    again.LoadFromStream(&written);
    if (again.Snapshot() != canvas.Snapshot())
        std::abort();
    return 0;
}
