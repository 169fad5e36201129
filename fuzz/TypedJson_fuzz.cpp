// fuzz-libraries: spectrane
//
// Reads the input as JSON text into typed values and checks that whatever
// comes out is written as text that reads back to the same text, also after
// a long run of blanks, and that a clone writes the same text.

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
    // A long text is read differently (its values share their memory); the
    // same value behind a long run of blanks must read the same.
    static const QString blanks(20000, u' ');
    const TspDataRef padded = TspJsonObject::ParseJsonStr(blanks + text);
    if (!padded || padded->AsJSON() != text)
        std::abort();
    const TspDataRef again = TspJsonObject::ParseJsonStr(text);
    if (!again || again->AsJSON() != text || value->Clone()->AsJSON() != text)
        std::abort();
    return 0;
}
