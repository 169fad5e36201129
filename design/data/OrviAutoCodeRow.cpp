/*
 * Converts rows of the part grid to parts of an auto number definition and back, previews them and
 * checks them. Most kinds carry their value over unchanged; a number row is parsed by DigitsOf,
 * which the conversion, the example and the check share. No state is kept between calls. ToFormat
 * and BuildExample also accept rows that CheckRows would refuse, so a caller that saves has to run
 * CheckRows first.
 */
#include "OrviAutoCodeRow.h"

#include "FormatSettings.h"
#include "OrviAutoCodeDefine.h"

#include <optional>
#include <utility>

namespace {

constexpr int MaxTextLength = 20;
constexpr int MaxDigits = 20;

// Surrounding blanks are ignored, so " 4 " gives 4, while an empty text, "4a" or a number beyond
// int gives no value.
std::optional<int> DigitsOf(const QString &AValue)
{
    bool ok = false;
    const int digits = AValue.trimmed().toInt(&ok);
    return ok ? std::optional<int>(digits) : std::nullopt;
}

template <typename TFormat>
std::unique_ptr<TOrviAutoCodeFormat> MakeFormat(QString TFormat::*AField, const QString &AValue)
{
    auto result = std::make_unique<TFormat>();
    (*result).*AField = AValue;
    return result;
}

// The hint for one row with a kind, or empty; ANumberSeen tracks digits rows.
QString CheckAutoCodeRow(const TOrviAutoCodeRow &ARow, bool &ANumberSeen)
{
    switch (ARow.Kind) {
    case ackText:
        if (ARow.Value.isEmpty())
            return QStringLiteral("固定文字为空 请输入固定文字");
        // The limit is inclusive: 20 UTF-16 units pass, 21 are refused.
        return ARow.Value.size() > MaxTextLength ? QStringLiteral("固定文字长度请保存在20个以内") : QString();
    case ackSystemVar:
        return ARow.Value.isEmpty() ? QStringLiteral("请选择系统变量项的值") : QString();
    case ackDate:
        return ARow.Value.isEmpty() ? QStringLiteral("请选择当前日期的格式项") : QString();
    case ackNumber: {
        const std::optional<int> digits = DigitsOf(ARow.Value);
        if (!digits)
            return QStringLiteral("请输入数字");
        if (*digits > MaxDigits)
            return QStringLiteral("顺序号位数不能超过20");
        // exchange returns the old flag and sets it, so the first number row passes and a second
        // one gets the hint.
        if (std::exchange(ANumberSeen, true))
            return QStringLiteral("只能设置一个顺序号");
        return {};
    }
    case ackParam:
        return ARow.Value.isEmpty() ? QStringLiteral("请选择自定义参数") : QString();
    case ackNone:
        break;
    }
    return {};
}

} // namespace

const QStringList &TOrviAutoCodeRows::KindCaptions()
{
    // The position is the enum value: the leading empty caption belongs to ackNone, and a new kind
    // has to take the same place in both lists.
    static const QStringList captions{QString(), QStringLiteral("固定文字"), QStringLiteral("系统变量"),
                                      QStringLiteral("日期变量"), QStringLiteral("顺序号位数"),
                                      QStringLiteral("自定义参数")};
    return captions;
}

const QStringList &TOrviAutoCodeRows::DateFormats()
{
    static const QStringList formats{QStringLiteral("yyMM"), QStringLiteral("yyyyMM"), QStringLiteral("yyMMDD"),
                                     QStringLiteral("yyyyMMDD"), QStringLiteral("yy"), QStringLiteral("yyyy"),
                                     QStringLiteral("MMDD")};
    return formats;
}

bool TOrviAutoCodeRows::IsTypedKind(TOrviAutoCodeKind AKind)
{
    return AKind == ackNone || AKind == ackText || AKind == ackNumber;
}

TOrviAutoCodeRow TOrviAutoCodeRows::FromFormat(const TOrviAutoCodeFormat &AFormat)
{
    if (auto *text = dynamic_cast<const TOrviAutoCodeTextFormat *>(&AFormat))
        return {ackText, text->Value};
    if (auto *sysVar = dynamic_cast<const TOrviAutoCodeSystemVarFormat *>(&AFormat))
        return {ackSystemVar, sysVar->SystemVarName};
    if (auto *date = dynamic_cast<const TOrviAutoCodeDateFormat *>(&AFormat))
        return {ackDate, date->FormatStr};
    if (auto *number = dynamic_cast<const TOrviAutoCodeNumberFormat *>(&AFormat))
        return {ackNumber, QString::number(number->Digits)};
    if (auto *param = dynamic_cast<const TOrviAutoCodeParamFormat *>(&AFormat))
        return {ackParam, param->Param};
    return {};
}

std::unique_ptr<TOrviAutoCodeFormat> TOrviAutoCodeRows::ToFormat(const TOrviAutoCodeRow &ARow)
{
    switch (ARow.Kind) {
    case ackText:
        return MakeFormat(&TOrviAutoCodeTextFormat::Value, ARow.Value);
    case ackSystemVar:
        return MakeFormat(&TOrviAutoCodeSystemVarFormat::SystemVarName, ARow.Value);
    case ackDate:
        return MakeFormat(&TOrviAutoCodeDateFormat::FormatStr, ARow.Value);
    case ackNumber: {
        auto result = std::make_unique<TOrviAutoCodeNumberFormat>();
        // Unreadable digits become 0 here instead of failing.
        result->Digits = DigitsOf(ARow.Value).value_or(0);
        return result;
    }
    case ackParam:
        return MakeFormat(&TOrviAutoCodeParamFormat::Param, ARow.Value);
    case ackNone:
        break;
    }
    return nullptr;
}

QString TOrviAutoCodeRows::NumberExample(int ADigits)
{
    // rightJustified pads but doesn't cut: 4 gives "0001", while 1 or 0 gives "1".
    return QStringLiteral("1").rightJustified(ADigits, u'0');
}

QString TOrviAutoCodeRows::BuildExample(const std::vector<TOrviAutoCodeRow> &ARows, double ANow)
{
    // Text "AB" followed by a number row "3" gives "AB001". System variables and parameters show
    // their stored value, not a resolved one, and unreadable digits add nothing, so half-filled
    // rows still give an example.
    QString result;
    for (const TOrviAutoCodeRow &row : ARows) {
        if (row.Kind == ackNone)
            continue;
        if (row.Kind == ackDate)
            result += plat::FormatDateTime(row.Value, ANow);
        else if (row.Kind == ackNumber)
            result += DigitsOf(row.Value) ? NumberExample(*DigitsOf(row.Value)) : QString();
        else
            result += row.Value;
    }
    return result;
}

QString TOrviAutoCodeRows::CheckRows(const std::vector<TOrviAutoCodeRow> &ARows, int &AFailedRow)
{
    // The flag spans the whole loop, since a second number row can only be told from the rows
    // before it.
    bool numberSeen = false;
    for (size_t i = 0; i < ARows.size(); ++i) {
        const QString hint = CheckAutoCodeRow(ARows[i], numberSeen);
        if (!hint.isEmpty()) {
            // AFailedRow is written only here and keeps the caller's value when the rows pass.
            AFailedRow = int(i);
            return hint;
        }
    }
    return {};
}
