/*
 * Filters the keys typed into the bound edits of a field rule and checks the finished bounds.
 * CheckValue reduces the field type to a kind of number, reads each bound by that kind and
 * compares the two; the first fault goes through Fail, which tells the user and yields false. The
 * functions keep no state, so they can be called in any order.
 */
#include "FieldTypeValidateItemView.h"

#include "DataKeyFilter_p.h"
#include "FormatSettings.h"
#include "OrviInputValidate.h"
#include "OrviMessageLayer.h"

#include <QtWidgets/QLineEdit>

#include <optional>

namespace FieldTypeValidateItemViewP {

enum class TBoundKind { None, Integer, BigInteger, Float };

// A text field counts as Integer because its bounds are lengths, not texts. None means that the
// bounds are not read as numbers at all.
TBoundKind BoundKindOf(TOrviFieldType AFieldType)
{
    switch (AFieldType) {
    case lftString:
    case lftInteger:
        return TBoundKind::Integer;
    case lftBigInt:
        return TBoundKind::BigInteger;
    case lftFloat:
    case lftDouble:
        return TBoundKind::Float;
    default:
        return TBoundKind::None;
    }
}

// Returns long double for every kind so that CheckValue needs one comparison only. The kinds
// differ in what they refuse: "2147483648" overflows toInt and gives no value as Integer, but is
// read as BigInteger. Empty or non-numeric text gives no value either.
std::optional<long double> ReadBound(TBoundKind AKind, const QString &AText)
{
    bool isNumber = false;
    long double value = 0;
    switch (AKind) {
    case TBoundKind::Integer:
        value = AText.toInt(&isNumber);
        break;
    case TBoundKind::BigInteger:
        value = AText.toLongLong(&isNumber);
        break;
    case TBoundKind::Float:
        return plat::TryStrToFloat(AText, plat::FormatSettings());
    case TBoundKind::None:
        break;
    }
    return isNumber ? std::optional(value) : std::nullopt;
}

struct TBoundHints
{
    QString NotMin;
    QString NotMax;
};

TBoundHints HintsOf(TBoundKind AKind)
{
    if (AKind == TBoundKind::Float)
        return {QStringLiteral("最小值必须是小数!"), QStringLiteral("最大值必须是小数!")};
    return {QStringLiteral("最小值必须是整数!"), QStringLiteral("最大值必须是整数!")};
}

// The callback runs before the focus moves, so it can first bring the edit into view. The constant
// false lets CheckValue report and return in one statement.
bool Fail(QLineEdit *AEdit, const QString &AHint, const std::function<void()> &ABeforeHint)
{
    if (ABeforeHint)
        ABeforeHint();
    if (AEdit)
        AEdit->setFocus();
    ShowHintMsg(AHint, QStringLiteral("提示"));
    return false;
}

bool IsRange(TOrviValidateOperator AOperator)
{
    return AOperator == lvoIn || AOperator == lvoNotIn;
}

} // namespace FieldTypeValidateItemViewP

QString TFieldTypeValidateItemView::GetCaption(TOrviFieldType AFieldType)
{
    switch (AFieldType) {
    case lftString:
        return QStringLiteral("文本长度");
    case lftInteger:
        return QStringLiteral("整数");
    case lftFloat:
        return QStringLiteral("小数");
    case lftBoolean:
        return QStringLiteral("是否");
    case lftDate:
        return QStringLiteral("日期");
    case lftDouble:
        return QStringLiteral("双精度小数");
    case lftBigInt:
        return QStringLiteral("长整数");
    case lftTime:
        return QStringLiteral("时间");
    case lftTimestamp:
        return QStringLiteral("日期和时间");
    case lftMemo:
        return QStringLiteral("备注长度");
    default:
        return QStringLiteral("未处理");
    }
}

bool TFieldTypeValidateItemView::IsValueKey(TOrviFieldType AFieldType, QChar AKey, const QLineEdit &AEdit)
{
    const bool isNumber = AFieldType == lftInteger || AFieldType == lftBigInt || AFieldType == lftFloat ||
                          AFieldType == lftDouble;
    if (isNumber && AKey == u'-') {
        // Only as the first character, and only once.
        const int at = AEdit.hasSelectedText() ? AEdit.selectionStart() : AEdit.cursorPosition();
        // With the key landing at 0, a selection covers the first characters, and mid() leaves
        // what will remain. In "-5" with "-" selected "5" remains and the key passes; with nothing
        // selected "-5" remains and a second minus is refused.
        return at == 0 && !AEdit.text().mid(int(AEdit.selectedText().size())).startsWith(u'-');
    }
    switch (AFieldType) {
    case lftString:
    case lftInteger:
    case lftBigInt:
    case lftMemo:
        return DataKeyFilter::IsDigitKey(AKey, AEdit);
    case lftFloat:
    case lftDouble:
        return DataKeyFilter::IsDecimalKey(AKey, AEdit);
    default:
        return false;
    }
}

bool TFieldTypeValidateItemView::CheckValue(const TOrviFieldTypeValidateItem &AItem, TOrviFieldType AFieldType,
                                            QLineEdit *AEdtMin, QLineEdit *AEdtMax,
                                            const std::function<void()> &ABeforeHint)
{
    using namespace FieldTypeValidateItemViewP;
    const bool isRange = IsRange(AItem.ValidateOperator);
    if (AItem.Value1.isEmpty())
        return Fail(AEdtMin, QStringLiteral("必须输入最小值!"), ABeforeHint);
    if (isRange && AItem.Value2.isEmpty())
        return Fail(AEdtMax, QStringLiteral("必须输入最大值!"), ABeforeHint);
    const TBoundKind kind = BoundKindOf(AFieldType);
    // The presence checks have already run, so a kind without numeric bounds still needs text in
    // Value1.
    if (kind == TBoundKind::None)
        return true;
    const TBoundHints hints = HintsOf(kind);
    const std::optional<long double> minimum = ReadBound(kind, AItem.Value1);
    if (!minimum)
        return Fail(AEdtMin, hints.NotMin, ABeforeHint);
    if (!isRange)
        return true;
    const std::optional<long double> maximum = ReadBound(kind, AItem.Value2);
    if (!maximum)
        return Fail(AEdtMax, hints.NotMax, ABeforeHint);
    // Equal bounds pass: 5 to 5 is a valid range.
    if (*maximum < *minimum)
        return Fail(AEdtMax, QStringLiteral("最大值必须大于或等于最小值!"), ABeforeHint);
    return true;
}
