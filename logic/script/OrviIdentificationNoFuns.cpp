/*
 * Validates two kinds of 18-character numbers and offers the checks, with the birth date and sex
 * read from an identity number, as formula functions. Each check first settles length and
 * characters, then the fields, and computes the check character last, since the helpers index and
 * convert without testing their input. The functions that extract data go through CheckedNumber,
 * so they work on valid numbers only. One table holds the functions to register, the other the
 * help texts for the expression catalog.
 */
#include "OrviIdentificationNoFuns.h"

#include "OrviClientFuncs_p.h"
#include "OrviDateSerial_p.h"

#include "GxFormulaEnvironment.h"
#include "OrviException.h"

#include <algorithm>
#include <array>

namespace OrviIdentification {

using TParams = std::span<const TGxFormulaValue>;

// True for empty text, so callers settle the length first. Only ASCII digits pass, as DigitsValue
// subtracts '0'.
bool AllDigits(QStringView AText)
{
    return std::all_of(AText.begin(), AText.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Expects digits only; the longest piece it is given here is a four-digit year, far from
// overflowing an int.
int DigitsValue(QStringView AText)
{
    int value = 0;
    for (const QChar c : AText)
        value = value * 10 + (c.unicode() - u'0');
    return value;
}

// Looks up the first two digits of an identity number.
bool IsRegionCode(int ACode)
{
    static constexpr std::array<int, 35> regions = {11, 12, 13, 14, 15, 21, 22, 23, 31, 32, 33, 34,
                                                    35, 36, 37, 41, 42, 43, 44, 45, 46, 50, 51, 52,
                                                    53, 54, 61, 62, 63, 64, 65, 71, 81, 82, 91};
    return std::find(regions.begin(), regions.end(), ACode) != regions.end();
}

int CurrentYear()
{
    return OrviDateSerial::DateOf(TGxFormulaEnvironment::Current().Now()).year();
}

bool IsBirthDate(int AYear, int AMonth, int ADay)
{
    // The month has to be in range before a QDate is built from it below.
    if (AYear < 1801 || AYear > CurrentYear() || AMonth < 1 || AMonth > 12)
        return false;
    // The length of the month follows the year, so 29 February passes for 2024 but not for 2023.
    return ADay >= 1 && ADay <= QDate(AYear, AMonth, 1).daysInMonth();
}

// Needs 18 characters, the first 17 of them digits. For the sample number in the help texts the
// weighted sum is 167, the remainder modulo 11 is 2, and position 2 of the string is X.
bool HasCheckCharacter(const QString &ANumber)
{
    static constexpr std::array<int, 17> weights = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
    int sum = 0;
    for (std::size_t i = 0; i < weights.size(); ++i)
        sum += (ANumber[qsizetype(i)].unicode() - u'0') * weights[i];
    const int remainder = sum % 11;
    const QChar check = ANumber[17];
    return check == QStringLiteral("10X98765432")[remainder] || (remainder == 2 && check == u'x');
}

int BirthPart(const QString &ANumber, qsizetype AFrom, qsizetype ALength)
{
    return DigitsValue(QStringView(ANumber).mid(AFrom, ALength));
}

// A character's position is its value in the check sum, so the order must stay. I, O, S, V and Z
// are absent, which leaves 31 characters, the modulus used below.
const QString CreditAlphabet = QStringLiteral("0123456789ABCDEFGHJKLMNPQRTUWXY");

bool HasCreditCheckCharacter(const QString &ACode)
{
    static constexpr std::array<int, 17> weights = {1, 3, 9, 27, 19, 26, 16, 17, 20, 29, 25, 13, 8, 24, 10, 30, 28};
    int sum = 0;
    for (std::size_t i = 0; i < weights.size(); ++i)
        sum += int(CreditAlphabet.indexOf(ACode[qsizetype(i)])) * weights[i];
    const int remainder = sum % 31;
    // For the sample code in the help texts the sum is 1640 and the remainder 28, so the last
    // character must have the value 3. A remainder of 0 needs its own case, because 31 is no
    // position in the alphabet.
    return CreditAlphabet.indexOf(ACode[17]) == (remainder == 0 ? 0 : 31 - remainder);
}

// The birth date and sex of a number that passes the check; raises for others.
const QString &CheckedNumber(const QString &ANumber)
{
    // Raising here keeps the callers from cutting fields out of a text that may be too short.
    if (!TOrviIdentificationNoFuns::IsIdentityNumber(ANumber))
        RaiseOrviErrorFmt(QStringLiteral("[%1]不是有效身份证号码"), ANumber);
    return ANumber;
}

const TOrviFuncRegistration IdentificationFuncs[] = {
    {u"验证身份证号码", {ptString}, ptBoolean, 1, 1,
     [](TGxFormulaFunctionCaller &, TParams AParams) {
         return BooleanValue(TOrviIdentificationNoFuns::IsIdentityNumber(AParams[0].VString));
     }},
    {u"身份证出生日期", {ptString}, ptDate, 1, 1,
     [](TGxFormulaFunctionCaller &, TParams AParams) {
         const QString &number = CheckedNumber(AParams[0].VString);
         // Counted from 0, the year is at 6 to 9, the month at 10 and 11, and the day at 12 and
         // 13.
         return NumberValue(fvDate, OrviDateSerial::EncodeDate(BirthPart(number, 6, 4), BirthPart(number, 10, 2),
                                                               BirthPart(number, 12, 2)));
     }},
    {u"身份证性别", {ptString}, ptString, 1, 1,
     [](TGxFormulaFunctionCaller &, TParams AParams) {
         const QString &number = CheckedNumber(AParams[0].VString);
         // The seventeenth digit is odd for male and even for female.
         return TextValue((number[16].unicode() - u'0') % 2 == 1 ? QStringLiteral("男") : QStringLiteral("女"));
     }},
    {u"验证统一社会信用代码", {ptString}, ptBoolean, 1, 1,
     [](TGxFormulaFunctionCaller &, TParams AParams) {
         return BooleanValue(TOrviIdentificationNoFuns::IsSocialCreditCode(AParams[0].VString));
     }},
};

const TOrviFunDefineText IdentificationDefines[] = {
    {u"验证身份证号码(<文本>)", u"检查是否为有效的18位居民身份证号码", u"验证身份证号码(\"11010519491231002X\")"},
    {u"身份证出生日期(<文本>)", u"返回身份证号码中的出生日期", u"身份证出生日期(\"11010519491231002X\")"},
    {u"身份证性别(<文本>)", u"返回身份证号码对应的性别：男或女", u"身份证性别(\"11010519491231002X\")"},
    {u"验证统一社会信用代码(<文本>)", u"检查是否为有效的18位统一社会信用代码",
     u"验证统一社会信用代码(\"91350100M000100Y43\")"},
};

} // namespace OrviIdentification

bool TOrviIdentificationNoFuns::IsIdentityNumber(const QString &ANumber)
{
    using namespace OrviIdentification;
    if (ANumber.size() != 18 || !AllDigits(QStringView(ANumber).left(17)))
        return false;
    const QChar last = ANumber[17];
    // The last place may hold X in either case, but no other letter.
    if (!AllDigits(QStringView(&last, 1)) && last != u'X' && last != u'x')
        return false;
    return IsRegionCode(BirthPart(ANumber, 0, 2))
        && IsBirthDate(BirthPart(ANumber, 6, 4), BirthPart(ANumber, 10, 2), BirthPart(ANumber, 12, 2))
        && HasCheckCharacter(ANumber);
}

bool TOrviIdentificationNoFuns::IsSocialCreditCode(const QString &ACode)
{
    using namespace OrviIdentification;
    // Characters outside the alphabet, lower-case letters included, have to be refused here, as
    // indexOf would give -1 for them in the check sum.
    if (ACode.size() != 18 || !std::all_of(ACode.begin(), ACode.end(), [](QChar c) { return CreditAlphabet.contains(c); }))
        return false;
    const QChar first = ACode[0];
    const QChar second = ACode[1];
    const bool firstValid = (first >= u'1' && first <= u'9') || first == u'A' || first == u'N' || first == u'Y';
    const bool secondValid = (second >= u'1' && second <= u'5') || second == u'9';
    // Positions 2 to 7 must be digits, although the alphabet test above also lets letters through.
    return firstValid && secondValid && AllDigits(QStringView(ACode).mid(2, 6)) && HasCreditCheckCharacter(ACode);
}

void TOrviIdentificationNoFuns::LoadFunDefine(TOrviExpressionCatalog *ASender,
                                              const TOrviFunDefineLoader &ADefineLoader)
{
    LoadClientFunDefines(ASender, ADefineLoader, OrviIdentification::IdentificationDefines);
}

void TOrviIdentificationNoFuns::LoadFuncs(TGxUserFunctionList *AFuncList)
{
    RegisterClientFuncs(AFuncList, OrviIdentification::IdentificationFuncs);
}
