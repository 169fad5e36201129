// fuzz-libraries: client
//
// Reads the input as UTF-8 text that the clipboard or a device hands over:
// the head of the client's data interchange format. A text that is no head
// may raise the client's exception; a head that passes must name version 1
// and a data name. Anything else is a fault.

#include "OrviException.h"
#include "OrviQuillgridMsgDataFormat.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *AData, std::size_t ASize)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(AData), qsizetype(ASize));
    std::int32_t version = 0;
    QString dataName;
    try {
        if (TOrviQuillgridMsgDataFormat::IsOrviFormat(text, version, dataName) && (version != 1 || dataName.isEmpty()))
            std::abort();
    } catch (const EOrviException &) {
    }
    return 0;
}
