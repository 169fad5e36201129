#pragma once
// Excel-style number format codes: the parser and formatter of one format
// text, the built-in format list and the fraction formatting.

#include "GxSet.h"
#include "GxStyleRecord.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <array>
#include <memory>
#include <vector>

enum TGxFormatTokenKind : std::uint8_t {
    ftkPlaceholder,  // "@" in a text section, "E+"/"E-" in a scientific one
    ftkChar,
    ftkText,
    ftkDigitHash,
    ftkDigitQuestion,
    ftkDigitZero,
    ftkYear2, ftkYear4,
    ftkMonth, ftkMonth2, ftkMonthShortName, ftkMonthLongName, ftkMonthLetter,
    ftkDay, ftkDay2, ftkWeekdayShortName, ftkWeekdayLongName,
    ftkHour, ftkHour2, ftkHour12, ftkHour2_12, ftkElapsedHours,
    ftkMinute, ftkMinute2, ftkElapsedMinutes,
    ftkSecond, ftkSecond2, ftkElapsedSeconds,
    ftkAmPm, ftkAmPmLower, ftkAP, ftkChineseAmPm,
    ftkDecimalPoint,
    ftkPercent,
    ftkStartOfNumber // where the integer digits no placeholder takes go
};

struct TGxFormatToken
{
    TGxFormatTokenKind Kind;
    QString Text; // the character or text of a literal
};

enum TGxFormatFlag : std::uint8_t {
    ffText, ffThousands, ffDecimalPoint, ffPercent, ffScientific, ffDateTime, ffZeroSection,
    ffGrouping // a comma between integer digit placeholders: thousands separators shown
};
using TGxFormatFlags = TGxSet<TGxFormatFlag>;

// One ";"-separated piece of a format text, as a token list in text order.
struct TGxFormatSection
{
    std::vector<TGxFormatToken> Tokens;
    bool HasColor = false;
    TColor Color = 0;
    TGxFormatFlags Flags;
    int DecimalPos = -1;   // index of the decimal point token
    int DecimalCount = 0;  // "0", "#" and "?" after the decimal point
    int ScaleCommas = 0;   // commas after the last digit placeholder, 0 to 4
    bool Grouping = false; // a comma between integer digit placeholders groups thousands

    bool HasDatePart() const;
};

class TGxNumberFormatMask
{
public:
    TGxNumberFormatMask();
    ~TGxNumberFormatMask();

    const QString &Mask() const { return FMask; }
    // Parses AValue; a text of 256 characters or more raises EGxError and
    // leaves the mask as it was.
    void SetMask(const QString &AValue);

    int Index() const { return FIndex; }
    void SetIndex(int AIndex) { FIndex = AIndex; }

    QString FormatNumber(double AValue) const;
    // Whether the section that applies to AValue names a colour; AColor is written only then.
    bool GetColor(TColor &AColor, double AValue) const;
    TColor Color(double AValue) const;
    bool IsDateTime() const;
    // As IsDateTime; AHasDate is set to true (never cleared) when the first section holds a date part.
    bool IsDateTimeEx(bool &AHasDate) const;

    // Slot 0 positive or general, 1 negative, 2 zero, 3 text; null when empty.
    const TGxFormatSection *Section(int ASlot) const { return Formats.at(ASlot).get(); }
    // Turns the first 2-digit year of the first section into a 4-digit one.
    void WidenFirstYear();

private:
    int SlotFor(double AValue) const;

    QString FMask;
    bool FByteSize = false; // the byte-size format, which has no sections of its own
    int FIndex = 0;
    std::array<std::unique_ptr<TGxFormatSection>, 4> Formats;
};

// The class library's general float text with 15 significant digits.
QString GxGeneralText(double AValue);
// Exponent notation with 3 significant digits and at least 2 exponent digits (built-in 11).
QString GxScientificText(double AValue);
// AValue as a whole part and a fraction whose denominator is at most AMaxDenominator.
QString FormatFraction(double AValue, int AMaxDenominator);
// The 50 built-in formats of the Excel file format, by index.
const QStringList &GxBuiltInFormatStrings();
// Excel's built-in short date, which the grid shows as the locale's short date.
constexpr int GxShortDateFormatIndex = 14;
