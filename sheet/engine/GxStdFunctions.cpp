/*
 * Implements the built-in worksheet functions and hands them out by number through StdFunctionOf.
 * Each one receives its arguments as ready values plus a caller object, through which it reads the
 * cells of an area or asks for the position of the formula. Most failures come back as error
 * values, while REPT raises instead. The functions rely on the argument counts declared at
 * registration and do not check them again. Random numbers and the current time come from the
 * current TGxFormulaEnvironment, and VAL runs a nested engine of its own.
 */
#include "GxStdFunctions_p.h"

#include "GxFormulaEnvironment.h"
#include "GxFormulaFunctionCaller.h"
#include "GxFormulaNesting.h"
#include "GxFormulaName.h"
#include "GxGridCalcExpress.h"
#include "GxTokenQueue.h"
#include "GxValue.h"

#include "FormatSettings.h"

#include <QtCore/QDate>
#include <QtCore/QHash>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

using TParams = std::span<const TGxFormulaValue>;

constexpr std::uint16_t ErrDiv0 = 2;
constexpr std::uint16_t ErrValue = 3;
constexpr std::uint16_t ErrNum = 6;
constexpr std::uint16_t ErrNA = 7;
constexpr std::uint16_t ErrParam = 8;

// Longest text REPT builds; a longer one could not be held.
constexpr long double MaxTextLength = 1 << 28;

TGxFormulaValue Number(long double AValue)
{
    TGxFormulaValue value;
    SetFormulaNumber(value, AValue);
    return value;
}

// Halves go to the even neighbour.
long double Rounded(long double AValue)
{
    // nearbyint follows the current rounding mode, by default ties to even: 2.5 gives 2 and 3.5
    // gives 4. ROUND does not use this but RoundHalfAway.
    return std::nearbyint(AValue);
}

// A rounded count clamped into the int range, for lengths and positions.
qsizetype RoundedCount(long double AValue)
{
    // Clamping comes before the cast, because converting an out-of-range floating value to an
    // integer is undefined. 1e30 becomes 2147483647 and -50 becomes -1, which the callers treat
    // like other counts or positions below 1.
    return qsizetype(std::clamp(Rounded(AValue), -1.0L, static_cast<long double>(std::numeric_limits<int>::max())));
}

// Calls AVisit with every cell of an area argument, row by row.
template <typename Visit> void ForEachCell(const TGxFormulaFunctionCaller &ACaller, const TGxFormulaValue &AArea, Visit AVisit)
{
    // Both ends of the area are inclusive, and negative bounds start at 0. Positions without a
    // value object are skipped, so AVisit gets no call for them.
    for (std::int32_t row = std::max(AArea.VTop, 0); row <= AArea.VBottom; ++row) {
        for (std::int32_t col = std::max(AArea.VLeft, 0); col <= AArea.VRight; ++col) {
            if (TGxValue *cell = ACaller.GetSheetValue(AArea.VSheet, col, row))
                AVisit(*cell);
        }
    }
}

// The numbers of number arguments and of area cells that hold numbers.
std::vector<long double> NumbersOf(const TGxFormulaFunctionCaller &ACaller, TParams AParams)
{
    // Text and boolean arguments are ignored here, unlike in SummandsOf. MIN, MAX and the standard
    // deviations build on this list.
    std::vector<long double> numbers;
    for (const TGxFormulaValue &param : AParams) {
        if (param.ValueType == fvNumber)
            numbers.push_back(param.VNumber);
        else if (param.ValueType == fvArea)
            ForEachCell(ACaller, param, [&](const TGxValue &ACell) {
                if (ACell.IsNumberValue())
                    numbers.push_back(ACell.GetAsFloat());
            });
    }
    return numbers;
}

// The values SUM adds, each once.
std::vector<long double> SummandsOf(const TGxFormulaFunctionCaller &ACaller, TParams AParams)
{
    std::vector<long double> values;
    for (const TGxFormulaValue &param : AParams) {
        switch (param.ValueType) {
        case fvNumber:
            values.push_back(param.VNumber);
            break;
        case fvString:
            // A text argument that is no number adds a 0 instead of being skipped. That leaves SUM
            // alone but counts in the divisor of AVERAGE: the values 4 and "x" give (4 + 0) / 2 =
            // 2. Text in the cells of an area is skipped altogether.
            values.push_back(plat::TryStrToFloat(param.VString).value_or(0));
            break;
        case fvBoolean:
            values.push_back(param.VBoolean ? 1 : 0);
            break;
        case fvArea:
            ForEachCell(ACaller, param, [&](const TGxValue &ACell) {
                if (ACell.IsNumberValue())
                    values.push_back(ACell.GetAsFloat());
            });
            break;
        default:
            break;
        }
    }
    return values;
}

long double Total(const std::vector<long double> &AValues)
{
    long double sum = 0;
    for (long double value : AValues)
        sum += value;
    return sum;
}

TGxFormulaValue Count(TGxFormulaFunctionCaller &ACaller, TParams AParams)
{
    long double count = 0;
    for (const TGxFormulaValue &param : AParams) {
        // A text or boolean passed directly counts whatever it holds, while a cell of an area
        // counts only if it holds a number.
        if (param.ValueType == fvNumber || param.ValueType == fvString || param.ValueType == fvBoolean)
            ++count;
        else if (param.ValueType == fvArea)
            ForEachCell(ACaller, param, [&](const TGxValue &ACell) { count += ACell.IsNumberValue() ? 1 : 0; });
    }
    return Number(count);
}

TGxFormulaValue CountA(TGxFormulaFunctionCaller &ACaller, TParams AParams)
{
    long double count = 0;
    for (const TGxFormulaValue &param : AParams) {
        switch (param.ValueType) {
        case fvNumber:
        case fvString:
        case fvBoolean:
        case fvError:
            ++count;
            break;
        case fvArea:
            // An area counts each cell that is not empty, text included. This is where COUNTA
            // differs from COUNT, besides counting error arguments.
            ForEachCell(ACaller, param, [&](const TGxValue &ACell) { count += ACell.IsEmpty() ? 0 : 1; });
            break;
        default:
            break;
        }
    }
    return Number(count);
}

TGxFormulaValue Sum(TGxFormulaFunctionCaller &ACaller, TParams AParams)
{
    return Number(Total(SummandsOf(ACaller, AParams)));
}

TGxFormulaValue Average(TGxFormulaFunctionCaller &ACaller, TParams AParams)
{
    const std::vector<long double> values = SummandsOf(ACaller, AParams);
    // The empty case is caught before the division. It arises when an area holds no numbers at
    // all.
    return values.empty() ? ErrorValue(ErrDiv0) : Number(Total(values) / values.size());
}

// ABetter(a, b) tells whether a should replace b: less for MIN, greater for MAX. Without numbers
// the result is 0.
template <typename Better> TGxFormulaValue Extreme(TGxFormulaFunctionCaller &ACaller, TParams AParams, Better ABetter)
{
    const std::vector<long double> numbers = NumbersOf(ACaller, AParams);
    if (numbers.empty())
        return Number(0);
    // Starts from the first number and not from 0, which would be wrong for MAX over negative
    // numbers: -5 and -2 must give -2.
    long double result = numbers.front();
    for (long double number : numbers) {
        if (ABetter(number, result))
            result = number;
    }
    return Number(result);
}

// ASampleCorrection is 1 for STDEV and 0 for STDEVP. For the numbers 2 and 4 the mean is 3 and the
// squares add up to 2, so STDEV gives the root of 2 / 1, about 1.414, and STDEVP the root of 2 /
// 2, which is 1.
TGxFormulaValue StandardDeviation(TGxFormulaFunctionCaller &ACaller, TParams AParams, int ASampleCorrection)
{
    const std::vector<long double> numbers = NumbersOf(ACaller, AParams);
    const long double n = numbers.size();
    // Keeps the divisor at 1 or more. STDEV thus needs two numbers and STDEVP one.
    if (n - ASampleCorrection < 1)
        return ErrorValue(ErrNA);
    const long double mean = Total(numbers) / n;
    long double squares = 0;
    for (long double number : numbers)
        squares += (number - mean) * (number - mean);
    return Number(std::sqrt(squares / (n - ASampleCorrection)));
}

TGxFormulaValue If(TGxFormulaFunctionCaller &, TParams AParams)
{
    // Index 1 is the value for true and index 2 the one for false. If the chosen argument was left
    // out, the condition itself is the result: IF with a false condition and two arguments gives
    // FALSE.
    const std::size_t chosen = AParams[0].VBoolean ? 1 : 2;
    return chosen < AParams.size() ? AParams[chosen] : BooleanValue(AParams[0].VBoolean);
}

TGxFormulaValue And(TGxFormulaFunctionCaller &, TParams AParams)
{
    // VBoolean is read without looking at ValueType, which relies on the ptBoolean parameter type
    // declared for AND and OR.
    return BooleanValue(std::ranges::all_of(AParams, [](const TGxFormulaValue &AParam) { return AParam.VBoolean; }));
}

TGxFormulaValue Or(TGxFormulaFunctionCaller &, TParams AParams)
{
    return BooleanValue(std::ranges::any_of(AParams, [](const TGxFormulaValue &AParam) { return AParam.VBoolean; }));
}

enum class TAxis { Row, Column };

// Rows and columns are held from 0 and shown from 1, hence the + 1 on each path. Without an
// argument the formula's own cell is meant, and an area answers with its top left corner.
TGxFormulaValue Position(TGxFormulaFunctionCaller &ACaller, TParams AParams, TAxis AAxis)
{
    const bool row = AAxis == TAxis::Row;
    if (AParams.empty())
        return Number((row ? ACaller.Row() : ACaller.Col()) + 1);
    const TGxFormulaValue &ref = AParams[0];
    if (ref.ValueType == fvArea)
        return Number((row ? ref.VTop : ref.VLeft) + 1);
    return Number((row ? ref.VRow : ref.VCol) + 1);
}

// The power of ten that d decimals round to (d rounded first).
long double DecimalStep(long double ADigits)
{
    // Two digits give 0.01, and minus two digits give 100, which rounds to hundreds.
    return std::pow(10.0L, -Rounded(ADigits));
}

long double RoundHalfAway(long double AValue, long double ADigits)
{
    const long double p = DecimalStep(ADigits);
    // Rounds the magnitude and puts the sign back, so halves move away from zero on both sides:
    // 2.5 gives 3 and -2.5 gives -3. With -2 digits, 1234.5 becomes trunc(12.345 + 0.5) * 100 =
    // 1200.
    return AValue >= 0 ? std::trunc(AValue / p + 0.5L) * p : -std::trunc(-AValue / p + 0.5L) * p;
}

TGxFormulaValue Round(TGxFormulaFunctionCaller &, TParams AParams)
{
    return Number(RoundHalfAway(AParams[0].VNumber, AParams[1].VNumber));
}

TGxFormulaValue RoundDown(TGxFormulaFunctionCaller &, TParams AParams)
{
    const long double p = DecimalStep(AParams[1].VNumber);
    // Truncation cuts toward zero for both signs: -1.29 to one digit is trunc(-12.9) * 0.1 = -1.2.
    return Number(std::trunc(AParams[0].VNumber / p) * p);
}

TGxFormulaValue RoundUp(TGxFormulaFunctionCaller &, TParams AParams)
{
    const long double x = AParams[0].VNumber;
    const long double p = DecimalStep(AParams[1].VNumber);
    const long double t = std::trunc(x / p) * p;
    const long double tolerance = std::max(1e-16L, 1e-16L * std::min(std::fabs(x), std::fabs(t)));
    // A value that already lies on a step is returned as it is. Without this test ROUNDUP(3, 0)
    // would go one step too far and give 4. The tolerance absorbs tiny errors of the division and
    // multiplication above.
    if (std::fabs(x - t) <= tolerance)
        return Number(x);
    // Moves away from zero: 1.21 to one digit goes from 1.2 to 1.3, and -1.21 goes from -1.2 to
    // -1.3.
    return Number(t + (x < 0 ? -p : p));
}

TGxFormulaValue Ceiling(TGxFormulaFunctionCaller &, TParams AParams)
{
    long double n = AParams[0].VNumber;
    long double s = AParams[1].VNumber;
    // The number and the step must not have opposite signs. A number of 0 goes with either sign of
    // step.
    if ((n < 0 && s > 0) || (n > 0 && s < 0))
        return ErrorValue(ErrNum);
    // Has to come before the division by s below.
    if (s == 0)
        return Number(0);
    const long double sign = s < 0 ? -1 : 1;
    // Turns a negative pair positive so that one formula serves both, and the sign returns at the
    // end. For -2.5 and -1 this computes with 2.5 and 1: f is 2, 2.5 lies above it, so 3 is taken
    // and -3 returned. A multiple such as 6 with step 3 stays 6.
    n *= sign;
    s *= sign;
    const long double f = s * std::trunc(n / s);
    return Number(sign * (n <= f ? f : f + s));
}

TGxFormulaValue Sign(TGxFormulaFunctionCaller &, TParams AParams)
{
    // Narrowing to double comes first, so a magnitude too small for a double counts as 0.
    const double x = double(AParams[0].VNumber);
    return Number(x > 0 ? 1 : x < 0 ? -1 : 0);
}

using TUnaryMath = long double (*)(long double);

// Wraps a plain math function as a one-argument worksheet function. There is no check of the
// domain: whatever the function returns, NaN included, goes to Number as it is.
TGxFormulaFunction UnaryMath(TUnaryMath AMath)
{
    return [AMath](TGxFormulaFunctionCaller &, TParams AParams) { return Number(AMath(AParams[0].VNumber)); };
}

TGxFormulaValue Power(TGxFormulaFunctionCaller &, TParams AParams)
{
    return Number(std::pow(AParams[0].VNumber, AParams[1].VNumber));
}

TGxFormulaValue Rand(TGxFormulaFunctionCaller &, TParams)
{
    return Number(TGxFormulaEnvironment::Current().Random());
}

// The upper bound is excluded: RANDBETWEEN(1, 6) never gives 6.
TGxFormulaValue RandBetween(TGxFormulaFunctionCaller &, TParams AParams)
{
    long double low = Rounded(AParams[0].VNumber);
    long double high = Rounded(AParams[1].VNumber);
    // Bounds given in reverse are accepted, so (6, 1) means the same as (1, 6).
    if (low > high)
        std::swap(low, high);
    // With bounds 1 and 6 and a random value of 0.99, this is 1 + floor(4.95) = 5. Equal bounds
    // give that bound.
    return Number(low + std::floor(TGxFormulaEnvironment::Current().Random() * (high - low)));
}

TGxFormulaValue Len(TGxFormulaFunctionCaller &, TParams AParams)
{
    // Counts UTF-16 units, so a character outside the basic plane counts as two.
    return Number(AParams[0].VString.size());
}

TGxFormulaValue Mid(TGxFormulaFunctionCaller &, TParams AParams)
{
    const QString &text = AParams[0].VString;
    const qsizetype start = std::max<qsizetype>(RoundedCount(AParams[1].VNumber), 1);
    const qsizetype count = RoundedCount(AParams[2].VNumber);
    // A start beyond the text gives an empty text, not an error. A start below 1 has already been
    // raised to 1.
    if (count <= 0 || start > text.size())
        return TextValue({});
    // Positions count from 1 in formulas and from 0 in QString. MID("abcdef", 2, 3) gives "bcd",
    // and a count that runs past the end is cut off there.
    return TextValue(text.mid(start - 1, count));
}

TGxFormulaValue Rept(TGxFormulaFunctionCaller &, TParams AParams)
{
    if (AParams[1].ValueType != fvNumber)
        RaiseGridFormulaError(ErrParam, {});
    const QString &text = AParams[0].VString;
    const long double times = Rounded(AParams[1].VNumber);
    if (times <= 0 || text.isEmpty())
        return TextValue({});
    // The product is compared as long double, before the cast, so a huge count cannot overflow an
    // integer on the way. The limit applies to the length of the result, not to the number of
    // repeats.
    if (times * text.size() > MaxTextLength)
        throw EGxError(QStringLiteral("Out of memory"));
    return TextValue(text.repeated(qsizetype(times)));
}

TGxFormulaValue Find(TGxFormulaFunctionCaller &, TParams AParams)
{
    const QString &find = AParams[0].VString;
    const QString &within = AParams[1].VString;
    const qsizetype start = AParams.size() > 2 ? std::max<qsizetype>(RoundedCount(AParams[2].VNumber), 1) : 1;
    // An empty search text, or a start beyond the end, reports "not found" as 0.
    if (find.isEmpty() || start > within.size())
        return Number(0);
    // indexOf gives -1 for no match, which the + 1 turns into 0. The position counts from the
    // start of the whole text: FIND("b", "abcb", 3) gives 4.
    return Number(within.indexOf(find, start - 1, Qt::CaseSensitive) + 1);
}

TGxFormulaValue Segment(TGxFormulaFunctionCaller &, TParams AParams)
{
    const QString &separator = AParams[1].VString;
    if (separator.isEmpty())
        return ErrorValue(ErrValue);
    // The views point into the argument's own text, so walking the parts copies nothing. Only the
    // part found is copied, by toString at the end.
    QStringView rest = AParams[0].VString;
    const long double index = std::trunc(AParams[2].VNumber);
    QStringView part;
    // Each pass cuts one part off the front: for "a,b,c" with "," and index 2, the second pass
    // leaves "b" in part. An index below 1 never enters the loop and gives an empty text.
    for (long double taken = 0; taken < index; ++taken) {
        // Too few parts give an empty text. This also ends the loop early for a huge index.
        if (rest.isEmpty())
            return TextValue({});
        const qsizetype at = rest.indexOf(separator);
        part = at < 0 ? rest : rest.left(at);
        rest = at < 0 ? QStringView() : rest.mid(at + separator.size());
    }
    return TextValue(part.toString());
}

QString FixedText(long double AValue, long double ADigits, bool ANoCommas)
{
    // Limits the digits to the range -18 to 18, which also makes the cast to int well defined.
    const int digits = int(std::clamp(Rounded(ADigits), -18.0L, 18.0L));
    const long double rounded = RoundHalfAway(AValue, digits);
    // Negative digits round to the left of the decimal point, but the formatter cannot show fewer
    // than no decimals: 1234.5 with -2 is shown as 1200.
    const int decimals = std::max(digits, 0);
    return ANoCommas ? plat::FormatFixed(rounded, decimals) : plat::FormatNumber(rounded, decimals);
}

TGxFormulaValue Fixed(TGxFormulaFunctionCaller &, TParams AParams)
{
    return TextValue(FixedText(AParams[0].VNumber, AParams[1].VNumber, AParams[2].VBoolean));
}

TGxFormulaValue Dollar(TGxFormulaFunctionCaller &, TParams AParams)
{
    // The fixed true leaves out the thousands separators, whatever the size of the amount.
    return TextValue(u'\uFFE5' + FixedText(AParams[0].VNumber, AParams[1].VNumber, true));
}

// The amount in capital numerals, from the cents written right-aligned in a
// field of fifteen places (the last fifteen units name the places).
TGxFormulaValue Rmb(TGxFormulaFunctionCaller &, TParams AParams)
{
    static const QString Capitals = QStringLiteral("零壹贰叁肆伍陆柒捌玖--万仟佰拾亿仟佰拾万仟佰拾元角分");
    constexpr int FieldWidth = 15;
    const long double cents = Rounded(AParams[0].VNumber * 100);
    // Written as a negated range so that NaN, for which each comparison is false, is refused as
    // well.
    if (!(cents >= 0 && cents < 1e15L))
        return ErrorValue(ErrNA); // a sign or a sixteenth place does not fit the field
    const QString digits = QString::number(qint64(cents));
    // The first place that is used. For 12.30 the cents are 1230, four digits, so it is 11, and
    // the places from there are 拾, 元, 角 and 分. The raw text becomes 壹拾贰元叁角零分.
    const qsizetype firstPlace = FieldWidth - digits.size();
    QString text;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        text += Capitals[digits[i].digitValue()];
        text += Capitals[Capitals.size() - FieldWidth + firstPlace + i];
    }
    // The order matters, because a replacement can create a pattern that was handled earlier, and
    // so some pairs come twice. 100.00 starts as 壹佰零拾零元零角零分, the first 零元 makes it 壹佰零拾元, 零拾 makes
    // that 壹佰零元, and only the last pair gives 壹佰元.
    static const std::pair<const char16_t *, const char16_t *> Replacements[] = {
        {u"零元", u"元"}, {u"零拾", u"零"}, {u"零佰", u"零"}, {u"零仟", u"零"}, {u"零万", u"万"},
        {u"零亿", u"亿"}, {u"亿万", u"亿"}, {u"零零零", u"零"}, {u"零零", u"零"}, {u"零万", u"万"},
        {u"零亿", u"亿"}, {u"亿万", u"亿"}, {u"零元", u"元"},
    };
    for (const auto &[from, to] : Replacements)
        text.replace(QString::fromUtf16(from), QString::fromUtf16(to));
    // Has to run before 零分 is removed, since that mark decides the case. With no jiao and no fen,
    // 壹佰元零角零分 ends as 壹佰元整. With fen, 壹元零角伍分 becomes 壹元零伍分.
    text.replace(u"零角"_qs, text.contains(u"零分"_qs) ? u"整"_qs : u"零"_qs);
    text.remove(u"零分"_qs);
    return TextValue(text);
}

// Day 0 of the date numbers, so 1900-01-01 is day 2. DateOf counts from it and DatePart counts
// back to it, so the two must share it.
const QDate SerialOrigin(1899, 12, 30);

TGxFormulaValue DateOf(TGxFormulaFunctionCaller &, TParams AParams)
{
    long double year = Rounded(AParams[0].VNumber);
    if (year < 0 || year > 9999)
        return ErrorValue(ErrNum);
    // A year below 1900 is taken as an offset from 1900: 99 means 1999 and 124 means 2024.
    if (year < 1900)
        year += 1900;
    const long double month = Rounded(AParams[1].VNumber);
    const long double day = Rounded(AParams[2].VNumber);
    // Months and days outside their range are refused, not carried over into the next year or
    // month.
    if (month < 1 || month > 12 || day < 1 || day > 31)
        return ErrorValue(ErrNA);
    const QDate date{int(year), int(month), int(day)};
    // Catches days that pass the range test but do not exist in the month, such as 30 February.
    if (!date.isValid())
        return ErrorValue(ErrNA);
    return NumberValue(fvDate, SerialOrigin.daysTo(date));
}

TGxFormulaValue TimeOf(TGxFormulaFunctionCaller &, TParams AParams)
{
    const long double hour = Rounded(AParams[0].VNumber);
    const long double minute = Rounded(AParams[1].VNumber);
    const long double second = Rounded(AParams[2].VNumber);
    // The test sees the rounded parts, so 59.6 seconds count as 60 and are refused.
    if (hour < 0 || minute < 0 || second < 0 || hour >= 24 || minute >= 60 || second >= 60)
        return ErrorValue(ErrNA);
    // The result is a fraction of a day: 6 hours are 21600 / 86400 = 0.25.
    return Number((hour * 3600 + minute * 60 + second) / 86400);
}

enum class TDatePart { Day, Month, Year };

TGxFormulaValue DatePart(TParams AParams, TDatePart APart)
{
    const long double days = Rounded(AParams[0].VNumber);
    // Keeps the cast and addDays within a sensible range before the exact test on the year below.
    // The negated comparison also refuses NaN.
    if (!(std::fabs(days) < 3e6L))
        return ErrorValue(ErrNA);
    const QDate date = SerialOrigin.addDays(qint64(days));
    if (!date.isValid() || date.year() < 1 || date.year() > 9999)
        return ErrorValue(ErrNA);
    return Number(APart == TDatePart::Day ? date.day() : APart == TDatePart::Month ? date.month() : date.year());
}

TGxFormulaValue Now(TGxFormulaFunctionCaller &, TParams)
{
    return NumberValue(fvDateTime, TGxFormulaEnvironment::Current().Now());
}

TGxFormulaValue Today(TGxFormulaFunctionCaller &, TParams)
{
    // The whole part of the date number is the day and the fraction is the time, so floor drops
    // the time.
    return NumberValue(fvDate, std::floor(TGxFormulaEnvironment::Current().Now()));
}

// Evaluates its text in an engine of its own whose only names are the pairs
// that follow; words are names there, never cells. A text that evaluates
// itself ends at the nesting limit with #VALUE! and the reason.
TGxFormulaValue Val(TGxFormulaFunctionCaller &ACaller, TParams AParams)
{
    // Has to live until the function returns, since Compile and Execute below may come back here
    // through a nested VAL.
    const TGxFormulaNesting level;
    if (!level.Enter()) {
        TGxFormulaValue refused = ErrorValue(ErrValue);
        refused.VString = TGxFormulaNesting::Reason();
        return refused;
    }
    TGxGridCalcExpress engine;
    // The arguments after the text are read as pairs of name and value: "a+b" with "a", 2, "b", 3
    // gives 5. A last name without a value is ignored.
    for (std::size_t i = 1; i + 1 < AParams.size(); i += 2) {
        if (AParams[i].ValueType != fvString)
            return ErrorValue(ErrValue);
        engine.Names().Add(AParams[i].VString, 0, true).SetValue(AParams[i + 1]);
    }
    TGxTokenQueue queue;
    engine.Compile(AParams[0].VString, queue, ACaller.SheetIndex(), false);
    TGxFormulaValue result;
    // Passes on the calling cell's position, so the nested formula is evaluated as if it stood in
    // that cell.
    engine.Execute(queue, result, TGxSheetCellCoord{ACaller.SheetIndex(), ACaller.Col(), ACaller.Row()}, false);
    return result;
}

long double Degrees(long double AValue)
{
    // The factor is 180 / pi, and the one in Radians is its inverse, pi / 180.
    return AValue * 57.295779513082320877L;
}

long double Radians(long double AValue)
{
    return AValue * 0.017453292519943295769L;
}

long double SquareRoot(long double AValue)
{
    // A negative number has no real root, and pow then returns NaN.
    return std::pow(AValue, 0.5L);
}

long double Log10(long double AValue)
{
    return std::log10(AValue);
}

const QHash<std::int32_t, TGxFormulaFunction> &StdFunctions()
{
    using namespace std::placeholders;
    // Must hold the same numbers as the signature table that registers the functions. Pairs that
    // differ in one detail share an implementation and fix it in a lambda: MIN and MAX the
    // comparison, ROW and COLUMN the axis, STDEV and STDEVP the correction.
    static const QHash<std::int32_t, TGxFormulaFunction> functions = {
        {0, Count},
        {1, If},
        {4, Sum},
        {5, Average},
        {6, [](auto &ACaller, TParams AParams) { return Extreme(ACaller, AParams, std::less<long double>()); }},
        {7, [](auto &ACaller, TParams AParams) { return Extreme(ACaller, AParams, std::greater<long double>()); }},
        {8, [](auto &ACaller, TParams AParams) { return Position(ACaller, AParams, TAxis::Row); }},
        {9, [](auto &ACaller, TParams AParams) { return Position(ACaller, AParams, TAxis::Column); }},
        {12, [](auto &ACaller, TParams AParams) { return StandardDeviation(ACaller, AParams, 1); }},
        {13, Dollar},
        {14, Fixed},
        {15, UnaryMath([](long double x) { return std::sin(x); })},
        {16, UnaryMath([](long double x) { return std::cos(x); })},
        {17, UnaryMath([](long double x) { return std::tan(x); })},
        {18, UnaryMath([](long double x) { return std::atan(x); })},
        {19, [](auto &, TParams) { return Number(std::numbers::pi_v<long double>); }},
        {20, UnaryMath(SquareRoot)},
        {21, UnaryMath([](long double x) { return std::exp(x); })},
        {22, UnaryMath([](long double x) { return std::log(x); })},
        {23, UnaryMath(Log10)},
        {24, UnaryMath([](long double x) { return std::fabs(x); })},
        {25, UnaryMath([](long double x) { return std::trunc(x); })},
        {26, Sign},
        {27, Round},
        {30, Rept},
        {31, Mid},
        {32, Len},
        {36, And},
        {37, Or},
        {63, Rand},
        {65, DateOf},
        {66, TimeOf},
        {67, [](auto &, TParams AParams) { return DatePart(AParams, TDatePart::Day); }},
        {68, [](auto &, TParams AParams) { return DatePart(AParams, TDatePart::Month); }},
        {69, [](auto &, TParams AParams) { return DatePart(AParams, TDatePart::Year); }},
        {74, Now},
        {124, Find},
        {169, CountA},
        {193, [](auto &ACaller, TParams AParams) { return StandardDeviation(ACaller, AParams, 0); }},
        {212, RoundUp},
        {213, RoundDown},
        {221, Today},
        {229, UnaryMath([](long double x) { return std::sinh(x); })},
        {230, UnaryMath([](long double x) { return std::cosh(x); })},
        {231, UnaryMath([](long double x) { return std::tanh(x); })},
        {232, UnaryMath([](long double x) { return std::asinh(x); })},
        {233, UnaryMath([](long double x) { return std::acosh(x); })},
        {234, UnaryMath([](long double x) { return std::atanh(x); })},
        {288, Ceiling},
        {337, Power},
        {342, UnaryMath(Radians)},
        {343, UnaryMath(Degrees)},
        {1003, Segment},
        {1004, RandBetween},
        {10001, Val},
        {10002, Rmb},
    };
    return functions;
}

} // namespace

TGxFormulaFunction StdFunctionOf(std::int32_t AID)
{
    // QHash::value returns a default-constructed, empty function for an unknown number and adds
    // nothing to the table.
    return StdFunctions().value(AID);
}
