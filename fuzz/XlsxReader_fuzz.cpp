// fuzz-libraries: platform
//
// Reads the input as an .xlsx package. A refused or damaged package raises
// Exception; anything else is a fault.

#include "Exception.h"
#include "XlsBook.h"
#include "XlsxReader.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *AData, std::size_t ASize)
{
    try {
        (void)plat::TXlsxReader::Load(QByteArray(reinterpret_cast<const char *>(AData), qsizetype(ASize)));
    } catch (const Exception &) {
    }
    return 0;
}
