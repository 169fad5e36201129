#pragma once
// The QR Code symbol of a text (ISO/IEC 18004, Model 2, versions 1 to 40),
// as the QR box control and the field-type preview paint it module by module.

#include "QRErrorLevel.h"

#include <QtCore/QString>

#include <vector>

enum TQRCodeEncoding {
    qrAuto,
    qrNumeric,
    qrAlphanumeric,
    qrISO88591,
    qrUTF8NoBOM,
    qrUTF8BOM,
    qrShift_JIS,
    qrUnicodeNoBOM,
    qrUnicodeBOM,
};

// Every change of an option that alters the symbol encodes it again at once;
// a freshly made encoder has encoded nothing (Rows and Columns are 0).
// Characters that the chosen mode cannot carry are dropped without a word, and
// a text too long for version 40 leaves an empty symbol framed by the quiet zone.
class TQRCodeEncoder
{
public:
    const QString &Data() const { return FData; }
    void SetData(const QString &AValue);
    TQRCodeEncoding Encoding() const { return FEncoding; }
    void SetEncoding(TQRCodeEncoding AValue);
    // Width of the light border in modules; values outside 0..100 are ignored.
    int QuietZone() const { return FQuietZone; }
    void SetQuietZone(int AValue);
    TQRErrorLevel ErrorLevels() const { return FErrorLevels; }
    void SetErrorLevels(TQRErrorLevel AValue);
    // 0: the smallest version that fits; 1..40: at least that version;
    // -1..-40: that many versions above the smallest that fits (at most 40).
    // Anything else is stored as 0.
    int ModelVersion() const { return FModelVersion; }
    void SetModelVersion(int AValue);

    // The version of the last symbol made (1 before the first, or when nothing fit).
    int CurrModelVersion() const { return FCurrModelVersion; }
    // The symbol's side plus twice the quiet zone.
    int Rows() const { return FRows; }
    int Columns() const { return FColumns; }

    // Whether the module at ARow, AColumn of the bordered symbol is dark.
    bool GetModule(int ARow, int AColumn) const;

private:
    void Update();

    QString FData;
    TQRCodeEncoding FEncoding = qrAuto;
    int FQuietZone = 4;
    TQRErrorLevel FErrorLevels = ecL;
    int FModelVersion = 0;
    int FCurrModelVersion = 1;
    int FRows = 0;
    int FColumns = 0;
    int FSymbolSize = 0;
    // The dark modules without the quiet zone, column by column.
    std::vector<bool> FElements;
};
