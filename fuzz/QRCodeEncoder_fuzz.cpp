// fuzz-libraries: controls
//
// Encodes random text with a random encoding, level, version request and
// quiet zone, and checks that every symbol made has its finder and timing
// patterns in place.

#include "QRCodeEncoder.h"

#include "../ShapeComponents/orviControlEx/tests/QRPatterns.h"

#include <QtCore/QString>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *AData, std::size_t ASize)
{
    if (ASize < 4)
        return 0;
    TQRCodeEncoder encoder;
    encoder.SetEncoding(TQRCodeEncoding(AData[0] % 9));
    encoder.SetErrorLevels(TQRErrorLevel(AData[1] % 4));
    encoder.SetModelVersion(int(std::int8_t(AData[2])) % 45);
    encoder.SetQuietZone(AData[3] % 12);
    encoder.SetData(QString::fromUtf8(reinterpret_cast<const char *>(AData + 4), int(ASize - 4)));
    if (encoder.Rows() > 2 * encoder.QuietZone() && !HasFunctionPatterns(encoder))
        std::abort();
    return 0;
}
