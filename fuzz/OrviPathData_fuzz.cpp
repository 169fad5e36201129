// fuzz-libraries: shapes
//
// Reads the input as a path text (UTF-8), then reads the path back and parses
// that text again. Numbers lose digits on the first round (three decimals),
// so from the second round on the text must stay the same.

#include "OrviPathData.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *AData, std::size_t ASize)
{
    TOrviPathData path;
    path.SetData(QString::fromUtf8(reinterpret_cast<const char *>(AData), qsizetype(ASize)));
    (void)path.GetBounds();
    TOrviPathData again;
    again.SetData(path.Data());
    const QString text = again.Data();
    TOrviPathData third;
    third.SetData(text);
    if (third.Data() != text)
        std::abort();
    return 0;
}
