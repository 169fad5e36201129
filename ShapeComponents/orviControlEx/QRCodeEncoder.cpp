/*
 * Keeps a finished symbol in step with its options. A setter that really changes a value calls
 * Update, which encodes the text and stores the dark modules and the sizes. GetModule then only
 * looks up the stored result.
 */
#include "QRCodeEncoder.h"

#include "QREncoder_p.h"

void TQRCodeEncoder::SetData(const QString &AValue)
{
    if (AValue == FData)
        return;
    FData = AValue;
    Update();
}

void TQRCodeEncoder::SetEncoding(TQRCodeEncoding AValue)
{
    if (AValue == FEncoding)
        return;
    FEncoding = AValue;
    Update();
}

void TQRCodeEncoder::SetQuietZone(int AValue)
{
    if (AValue == FQuietZone || AValue < 0 || AValue > 100)
        return;
    FQuietZone = AValue;
    Update();
}

void TQRCodeEncoder::SetErrorLevels(TQRErrorLevel AValue)
{
    if (AValue == FErrorLevels)
        return;
    FErrorLevels = AValue;
    Update();
}

void TQRCodeEncoder::SetModelVersion(int AValue)
{
    // The range is settled before the comparison, so 41 becomes 0 and causes no new encoding when
    // 0 is already set.
    if (AValue < -40 || AValue > 40)
        AValue = 0;
    if (AValue == FModelVersion)
        return;
    FModelVersion = AValue;
    Update();
}

bool TQRCodeEncoder::GetModule(int ARow, int AColumn) const
{
    // With a quiet zone of 4, row 4 and column 4 are the symbol's corner module. The border and
    // positions outside it read as light.
    const int x = AColumn - FQuietZone;
    const int y = ARow - FQuietZone;
    if (x < 0 || y < 0 || x >= FSymbolSize || y >= FSymbolSize)
        return false;
    return FElements[std::size_t(x) * FSymbolSize + y];
}

void TQRCodeEncoder::Update()
{
    TErrorCorrectionLevel level;
    level.Assign(FErrorLevels);
    const TQRCode code = TEncoder::Encode(FData, FEncoding, level, FModelVersion);
    FCurrModelVersion = code.Version == 0 ? 1 : code.Version;
    FSymbolSize = code.Matrix.Width();
    FElements.assign(std::size_t(FSymbolSize) * FSymbolSize, false);
    for (int x = 0; x < FSymbolSize; ++x)
        for (int y = 0; y < FSymbolSize; ++y)
            FElements[std::size_t(x) * FSymbolSize + y] = code.Matrix.Get(x, y) == 1;
    // A version 1 symbol has 21 modules a side, so a quiet zone of 4 gives 29 rows.
    FRows = FSymbolSize + 2 * FQuietZone;
    FColumns = FRows;
}
