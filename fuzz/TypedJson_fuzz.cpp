// fuzz-libraries: spectrane
//
// Reads the input as JSON text into typed values and checks that whatever
// comes out is written as text that reads back to the same text, and that
// a clone writes the same text.

#include "spJsonObject.h"

#include <QtCore/QString>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *AData, std::size_t ASize)
{
    const TspDataRef value = TspJsonObject::ParseJsonStr(QString::fromUtf8(QByteArrayView(AData, qsizetype(ASize))));
    if (!value)
        return 0;
    const QString text = value->AsJSON();
    const TspDataRef again = TspJsonObject::ParseJsonStr(text);
    if (!again || again->AsJSON() != text || value->Clone()->AsJSON() != text)
        std::abort();
    return 0;
}
