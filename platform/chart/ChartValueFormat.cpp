/*
 * Writes a number by a format mask such as "#,##0.###". FormatChartValue picks the mask's section
 * by the number's sign, cuts it into parts, sums up the digit places these ask for, has the digits
 * of the absolute value made to that shape, and then walks the parts again to set the digits among
 * the literal text. The minus sign is decided last, once rounding has shown whether anything but
 * zeros is left. Separators come from the current format settings.
 */
#include "ChartValueFormat_p.h"

#include "FormatSettings.h"

#include <QtCore/QStringList>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace plat {

namespace {

// Enough for any double; a mask asking for more gets no more.
constexpr int MaxDecimals = 20;
constexpr int Significant = 15;

enum class TMaskToken : std::uint8_t { Literal, Zero, Hash, Point, Comma, Exponent };

struct TMaskPart
{
    TMaskToken Token = TMaskToken::Literal;
    QString Text; // a literal; the exponent's letter
    // Set for E+, which writes a plus before exponents of zero or more; E- writes a sign only for
    // negative ones.
    bool AllSigns = false;
    int ExponentDigits = 0;
};

// What a section asks of the number.
struct TMaskShape
{
    // For "#,##0.0##" these are 4 integer places with a minimum of 1, at most 3 and at least 1
    // decimals, and grouping on.
    int IntegerPlaces = 0;
    int IntegerMinimum = 0;
    int DecimalsMaximum = 0;
    int DecimalsMinimum = 0;
    bool Grouping = false;
    bool Scientific = false;
};

// Splits the mask at semicolons outside quotes, so "0;'a;b'" has two sections. The quotes stay in
// the text because Tokenize reads them again. The list holds at least one section, even for an
// empty mask.
QStringList SplitSections(const QString &AMask)
{
    QStringList sections{QString()};
    QChar quote;
    for (const QChar c : AMask) {
        if (quote.isNull() && c == u';') {
            sections.append(QString());
            continue;
        }
        // Only the quote that opened a literal closes it; the other kind inside it is plain text.
        if (c == u'"' || c == u'\'')
            quote = quote.isNull() ? c : (quote == c ? QChar() : quote);
        sections.last().append(c);
    }
    return sections;
}

// Reads the letter, its sign and the zeros after it, and returns the position behind them. The
// caller must have checked that a sign follows AAt.
int ExponentPart(const QString &ASection, int AAt, TMaskPart &APart)
{
    APart.Token = TMaskToken::Exponent;
    APart.Text = ASection[AAt];
    APart.AllSigns = ASection[AAt + 1] == u'+';
    int at = AAt + 2;
    while (at < ASection.size() && ASection[at] == u'0') {
        ++APart.ExponentDigits;
        ++at;
    }
    return at;
}

std::vector<TMaskPart> Tokenize(const QString &ASection)
{
    std::vector<TMaskPart> parts;
    bool pointSeen = false;
    for (int at = 0; at < ASection.size();) {
        const QChar c = ASection[at];
        TMaskPart part;
        if (c == u'"' || c == u'\'') {
            // An unclosed quote takes the rest of the section as its literal.
            const int end = ASection.indexOf(c, at + 1);
            const int stop = end < 0 ? int(ASection.size()) : end;
            part.Text = ASection.mid(at + 1, stop - at - 1);
            at = stop + 1;
        } else if ((c == u'E' || c == u'e') && at + 1 < ASection.size()
                   && (ASection[at + 1] == u'+' || ASection[at + 1] == u'-')) {
            at = ExponentPart(ASection, at, part);
        } else {
            // Only the first point is the decimal point; a later one becomes literal text, like
            // any character without a role here.
            if (c == u'0')
                part.Token = TMaskToken::Zero;
            else if (c == u'#')
                part.Token = TMaskToken::Hash;
            else if (c == u',')
                part.Token = TMaskToken::Comma;
            else if (c == u'.' && !pointSeen)
                part.Token = TMaskToken::Point;
            else
                part.Text = c;
            pointSeen = pointSeen || part.Token == TMaskToken::Point;
            ++at;
        }
        parts.push_back(part);
    }
    return parts;
}

TMaskShape ShapeOf(const std::vector<TMaskPart> &AParts)
{
    TMaskShape shape;
    bool afterPoint = false;
    int firstZero = -1;
    for (const TMaskPart &part : AParts) {
        const bool digit = part.Token == TMaskToken::Zero || part.Token == TMaskToken::Hash;
        if (part.Token == TMaskToken::Point)
            afterPoint = true;
        else if (part.Token == TMaskToken::Exponent)
            shape.Scientific = true;
        else if (part.Token == TMaskToken::Comma && !afterPoint)
            shape.Grouping = true;
        if (!digit)
            continue;
        if (afterPoint) {
            ++shape.DecimalsMaximum;
            // A zero demands every decimal up to its own place, hashes before it included: "0.#0"
            // writes at least two.
            if (part.Token == TMaskToken::Zero)
                shape.DecimalsMinimum = shape.DecimalsMaximum;
        } else {
            if (part.Token == TMaskToken::Zero && firstZero < 0)
                firstZero = shape.IntegerPlaces;
            ++shape.IntegerPlaces;
        }
    }
    // Places from the first zero rightwards must be filled: the minimum is 3 for "0##", 1 for "#0"
    // and 0 for "#".
    shape.IntegerMinimum = firstZero < 0 ? 0 : shape.IntegerPlaces - firstZero;
    shape.DecimalsMaximum = std::min(shape.DecimalsMaximum, MaxDecimals);
    shape.DecimalsMinimum = std::min(shape.DecimalsMinimum, MaxDecimals);
    return shape;
}

// The digits of a number as one section writes them.
struct TMaskNumber
{
    QString Integer;
    QString Fraction;
    int Exponent = 0;
    bool Zero = true;
};

TMaskNumber Digits(double AAbsolute, const TMaskShape &AShape, int APowerOfTen)
{
    const TFixedDigits fixed = FixedDigits(AAbsolute, AShape.DecimalsMaximum, Significant, APowerOfTen);
    TMaskNumber number;
    number.Integer = QString::fromStdString(fixed.Integer);
    number.Fraction = QString::fromStdString(fixed.Fraction);
    // Judged on the rounded digits, so 0.0004 with three decimals counts as zero.
    number.Zero = (fixed.Integer + fixed.Fraction).find_first_not_of('0') == std::string::npos;
    // Trailing zeros go, down to the decimals the mask demands: 2.500 becomes 2.5 under "0.0##".
    while (number.Fraction.size() > AShape.DecimalsMinimum && number.Fraction.endsWith(u'0'))
        number.Fraction.chop(1);
    return number;
}

// Picks the exponent so that the integer part fills the mask's integer places: 12345 under
// "00.0E+0" gets exponent 3 and the digits 12.3.
TMaskNumber ScientificDigits(double AAbsolute, const TMaskShape &AShape)
{
    // The logarithm of zero is minus infinity, which cannot be converted to an int.
    if (AAbsolute == 0)
        return Digits(0, AShape, 0);
    const int places = std::max(AShape.IntegerPlaces, 1);
    int exponent = int(std::floor(std::log10(AAbsolute))) - (places - 1);
    TMaskNumber number = Digits(AAbsolute, AShape, -exponent);
    // Rounding up may carry into one more integer digit: 9.996 as 10.00.
    if (number.Integer.size() > places)
        number = Digits(AAbsolute, AShape, -++exponent);
    number.Exponent = exponent;
    return number;
}

QString GroupedInteger(const TMaskNumber &ANumber, const TMaskShape &AShape, const FormatSettings &AFs)
{
    QString digits = ANumber.Integer;
    // Filled up before grouping, so that the added zeros are grouped too: 5 under "0,000" gives
    // "0,005" where the separator is a comma.
    if (digits.size() < AShape.IntegerMinimum)
        digits.prepend(QString(AShape.IntegerMinimum - digits.size(), u'0'));
    if (!AShape.Grouping || AFs.ThousandSeparator.isNull())
        return digits;
    // One pass, so that a mask of many digits stays linear.
    QString text;
    text.reserve(digits.size() + digits.size() / 3);
    for (qsizetype at = 0; at < digits.size(); ++at) {
        // A separator goes where a multiple of three digits is left, wherever the mask has its
        // comma: in 1234567 before the 2 and the 5.
        if (at > 0 && (digits.size() - at) % 3 == 0)
            text += AFs.ThousandSeparator;
        text += digits[at];
    }
    return text;
}

QString ExponentText(const TMaskPart &APart, int AExponent)
{
    QString digits = QString::number(std::abs(AExponent));
    if (digits.size() < APart.ExponentDigits)
        digits.prepend(QString(APart.ExponentDigits - digits.size(), u'0'));
    // An exponent of 4 reads "E+04" under E+00 and "E04" under E-00.
    const QString sign = AExponent < 0 ? QStringLiteral("-") : (APart.AllSigns ? QStringLiteral("+") : QString());
    return APart.Text + sign + digits;
}

QString Emit(const std::vector<TMaskPart> &AParts, const TMaskNumber &ANumber, const QString &AInteger,
             const FormatSettings &AFs)
{
    QString out;
    bool integerDone = false;
    bool afterPoint = false;
    // The next decimal to write. Each place after the point takes one, so literal text between the
    // places stays where the mask has it.
    qsizetype fractionAt = 0;
    // The whole integer part goes out at the first integer place and later places add nothing. The
    // point and the exponent call this too, for masks such as ".00" that have no integer place.
    const auto integer = [&] {
        if (!integerDone)
            out += AInteger;
        integerDone = true;
    };
    for (const TMaskPart &part : AParts) {
        switch (part.Token) {
        case TMaskToken::Literal: out += part.Text; break;
        case TMaskToken::Comma: break;
        case TMaskToken::Point:
            integer();
            afterPoint = true;
            // When all decimals were trimmed the separator is left out as well: 5 under
            // "#,##0.###" is "5".
            if (!ANumber.Fraction.isEmpty())
                out += AFs.DecimalSeparator;
            break;
        case TMaskToken::Zero:
        case TMaskToken::Hash:
            if (!afterPoint)
                integer();
            else if (fractionAt < ANumber.Fraction.size())
                out += ANumber.Fraction[fractionAt++];
            break;
        case TMaskToken::Exponent:
            integer();
            out += ExponentText(part, ANumber.Exponent);
            break;
        }
    }
    return out;
}

} // namespace

QString FormatChartValue(double AValue, const QString &AMask)
{
    // Infinities and NaN have no digits to lay out, so they bypass the mask.
    if (!std::isfinite(AValue))
        return FloatToStrF(AValue, TFloatFormat::ffGeneral, 15, 0);
    const FormatSettings &fs = FormatSettings::Current();
    const QStringList sections = SplitSections(AMask.isEmpty() ? ChartDefaultValueFormat : AMask);
    // A section that is absent or empty falls back to the first.
    const auto section = [&sections](int AIndex) {
        return AIndex < sections.size() && !sections[AIndex].isEmpty() ? sections[AIndex] : sections[0];
    };
    QString mask = section(0);
    bool writeMinus = AValue < 0;
    // A negative section brings its own sign text: -5 under "0;(0)" gives "(5)". Where it is
    // absent or empty, the first section is used with a minus in front.
    if (AValue < 0 && sections.size() > 1 && !sections[1].isEmpty()) {
        mask = sections[1];
        writeMinus = false;
    } else if (AValue == 0 && sections.size() > 2) {
        mask = section(2);
    }
    const std::vector<TMaskPart> parts = Tokenize(mask);
    const TMaskShape shape = ShapeOf(parts);
    const double absolute = std::fabs(AValue);
    const TMaskNumber number = shape.Scientific ? ScientificDigits(absolute, shape) : Digits(absolute, shape, 0);
    const QString text = Emit(parts, number, GroupedInteger(number, shape, fs), fs);
    // A negative number that rounds to zeros gets no minus: -0.0004 under "#,##0.###" gives "0".
    return writeMinus && !number.Zero ? QLatin1Char('-') + text : text;
}

} // namespace plat
