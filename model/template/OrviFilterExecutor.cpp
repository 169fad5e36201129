/*
 * Decides whether a cell passes a filter. Create picks an executor class by field type and hands
 * it the compared text, which is converted once, so that Filter only has to read the cell and
 * compare. Typed executors share one path: TOrviHasNullFilterExecutor separates an empty compared
 * text from a real value, the subclass works out equality and order, and Accepts turns these into
 * the operator's verdict. TOrviFilterExecutorList then joins the verdicts from left to right and
 * stops as soon as the outcome is settled.
 */
#include "OrviFilterExecutor.h"

#include "Exception.h"
#include "FormatSettings.h"
#include "OrviBizCell.h"
#include "OrviException.h"
#include "OrviFormatDateTime.h"
#include "OrviTextUtils.h"

namespace OrviFilterExecutorP {

enum class TOperatorGroup { Equal, NotEqual, Order, Reject };

// Typed values have no beginning, end or inner part, so those operators fold into equality: an
// integer cell 123 under lfoBeginIs with "12" is tested as 123 == 12 and fails. The operators that
// reach default are lfoIn and the two emptiness ones.
TOperatorGroup GroupOf(TOrviFilterOperator AOperator)
{
    switch (AOperator) {
    case lfoEqual:
    case lfoBeginIs:
    case ifoEndIs:
    case lfoLike:
        return TOperatorGroup::Equal;
    case lfoNotEqual:
    case lfoBeginIsNot:
    case lfoEndIsNot:
    case lfoNotLike:
        return TOperatorGroup::NotEqual;
    case lfoGreater:
    case lfoGreaterEqual:
    case lfoLess:
    case lfoLessEqual:
        return TOperatorGroup::Order;
    default:
        return TOperatorGroup::Reject;
    }
}

template <class T>
int OrderOf(T ACell, T ACompare)
{
    return ACell < ACompare ? -1 : (ACompare < ACell ? 1 : 0);
}

// "Ordinal" comparison of UTF-16 units, as the texts are compared elsewhere.
int CompareOrdinal(const QString &A, const QString &B)
{
    const int order = QString::compare(A, B, Qt::CaseSensitive);
    // Reduces the result to the -1, 0 or 1 that OrderOf also gives, as QString::compare only
    // promises a sign.
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

bool OrderAccepts(TOrviFilterOperator AOperator, int AOrder)
{
    switch (AOperator) {
    case lfoGreater:
        return AOrder > 0;
    case lfoGreaterEqual:
        return AOrder >= 0;
    case lfoLess:
        return AOrder < 0;
    case lfoLessEqual:
        return AOrder <= 0;
    default:
        return false;
    }
}

template <class TExecutor>
std::unique_ptr<TOrviFilterExecutor> Make(TOrviFilterOperator AOperator)
{
    return std::make_unique<TExecutor>(AOperator);
}

std::unique_ptr<TOrviFilterExecutor> MakeFor(TOrviFieldType AFieldType, TOrviFilterOperator AOperator)
{
    switch (AFieldType) {
    case lftInteger:
    case lftBigInt:
        return Make<TOrviIntFilterExecutor>(AOperator);
    case lftFloat:
    case lftDouble:
        return Make<TOrviFloatFilterExecutor>(AOperator);
    case lftBoolean:
        return Make<TOrviBoolFilterExecutor>(AOperator);
    case lftDate:
        return Make<TOrviDateFilterExecutor>(AOperator);
    case lftTime:
        return Make<TOrviTimeFilterExecutor>(AOperator);
    case lftTimestamp:
        return Make<TOrviDateTimeFilterExecutor>(AOperator);
    case lftString:
    case lftMemo:
    case lftImage:
    case lftFile:
        return Make<TOrviStringFilterExecutor>(AOperator);
    }
    // Reached only by a value outside the listed types, since each case above returns.
    throw EOrviNotHandleEnumException<TOrviFieldType>(QStringLiteral("获取过滤执行器"), AFieldType,
                                                      OrviFieldTypeNames);
}

} // namespace OrviFilterExecutorP

std::unique_ptr<TOrviFilterExecutor> TOrviFilterExecutor::Create(TOrviFieldType AFieldType,
                                                                  TOrviFilterOperator AOperator,
                                                                  const QString &ACompareText)
{
    std::unique_ptr<TOrviFilterExecutor> executor = OrviFilterExecutorP::MakeFor(AFieldType, AOperator);
    // Runs after construction because SetCompareValue is virtual. A text that cannot be converted
    // raises here, before any cell is filtered, and the unique_ptr frees the executor.
    executor->SetCompareValue(ACompareText);
    return executor;
}

bool TOrviStringFilterExecutor::Filter(const TOrviBizCell &AToCompareCell) const
{
    const QString text = AToCompareCell.AsString();
    // An empty compared text occurs nowhere.
    const bool begins = !FValue.isEmpty() && text.startsWith(FValue);
    const bool contains = !FValue.isEmpty() && text.contains(FValue);
    // Has no check for an empty FValue, unlike the two tests above: an empty text ends every text,
    // so ifoEndIs accepts and lfoEndIsNot rejects.
    const bool ends = EndsWithStr(FValue, text);
    switch (Operateor()) {
    case lfoEqual:
        return text == FValue;
    case lfoNotEqual:
        return text != FValue;
    case lfoBeginIs:
        return begins;
    case lfoBeginIsNot:
        return !begins;
    case ifoEndIs:
        return ends;
    case lfoEndIsNot:
        return !ends;
    case lfoLike:
        return contains;
    case lfoNotLike:
        return !contains;
    case lfoEqualEmpty:
        return text.isEmpty();
    case lfoNotEqualEmpty:
        return !text.isEmpty();
    default:
        // Orders by characters, not by number: "10" sorts before "9", so lfoGreater with "9"
        // rejects "10". lfoIn also lands here and gets false from OrderAccepts.
        return OrviFilterExecutorP::OrderAccepts(Operateor(), OrviFilterExecutorP::CompareOrdinal(text, FValue));
    }
}

void TOrviBoolFilterExecutor::SetCompareValue(const QString &AText)
{
    FValue = TextToBoolDef(AText, false);
}

// There is no path for an empty compared text here, so lfoEqualEmpty and lfoNotEqualEmpty reject
// every cell.
bool TOrviBoolFilterExecutor::Filter(const TOrviBizCell &AToCompareCell) const
{
    if (Operateor() == lfoEqual)
        return AToCompareCell.AsBoolean() == FValue;
    if (Operateor() == lfoNotEqual)
        return AToCompareCell.AsBoolean() != FValue;
    return false;
}

// ParseCompareValue never sees an empty text. Blanks are not trimmed, so " " counts as a value and
// an integer executor raises on it.
void TOrviHasNullFilterExecutor::SetCompareValue(const QString &AText)
{
    FIsCompareNull = AText.isEmpty();
    if (!FIsCompareNull)
        ParseCompareValue(AText);
}

bool TOrviHasNullFilterExecutor::Filter(const TOrviBizCell &AToCompareCell) const
{
    // The compared text, not the cell, picks the branch: an empty cell still goes to FilterNoNull
    // when the compared text is not empty.
    return FIsCompareNull ? FilterEmpty(AToCompareCell) : FilterNoNull(AToCompareCell);
}

bool TOrviHasNullFilterExecutor::FilterEmpty(const TOrviBizCell &AToCompareCell) const
{
    switch (Operateor()) {
    case lfoEqual:
    case lfoEqualEmpty:
        return AToCompareCell.IsValueEmpty(true);
    case lfoNotEqual:
    case lfoNotEqualEmpty:
        return !AToCompareCell.IsValueEmpty(true);
    default:
        // Raised per cell and not in Create, so an executor that the list skips or never reaches
        // does not raise.
        throw EPlainError(QStringLiteral("空值无法与操作符%1进行比较，请设计人员检查!")
                              .arg(EnumToName(OrviFilterOperatorNames, Operateor())));
    }
}

// The operator's group decides which argument counts. For a cell 5 against 7 the caller passes
// false and -1: lfoLess and lfoNotEqual accept, lfoEqual, lfoGreater and lfoIn reject.
bool TOrviHasNullFilterExecutor::Accepts(bool AIsEqual, int AOrder) const
{
    switch (OrviFilterExecutorP::GroupOf(Operateor())) {
    case OrviFilterExecutorP::TOperatorGroup::Equal:
        return AIsEqual;
    case OrviFilterExecutorP::TOperatorGroup::NotEqual:
        return !AIsEqual;
    case OrviFilterExecutorP::TOperatorGroup::Order:
        return OrviFilterExecutorP::OrderAccepts(Operateor(), AOrder);
    case OrviFilterExecutorP::TOperatorGroup::Reject:
        break;
    }
    return false;
}

void TOrviIntFilterExecutor::ParseCompareValue(const QString &AText)
{
    bool ok = false;
    FValue = AText.toLongLong(&ok);
    // Overflow fails as well as malformed text: "9223372036854775808", one above the 64-bit
    // maximum, raises.
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(AText));
}

bool TOrviIntFilterExecutor::FilterNoNull(const TOrviBizCell &AToCompareCell) const
{
    const std::int64_t value = AToCompareCell.AsInteger();
    return Accepts(value == FValue, OrviFilterExecutorP::OrderOf(value, FValue));
}

void TOrviFloatFilterExecutor::ParseCompareValue(const QString &AText)
{
    const auto value = plat::TryStrToFloat(AText);
    if (!value)
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(AText));
    FValue = double(*value);
}

bool TOrviFloatFilterExecutor::FilterNoNull(const TOrviBizCell &AToCompareCell) const
{
    const double value = AToCompareCell.AsFloat();
    // Only equality has a tolerance. A cell of 2.0000000001 against 2 counts as equal but has
    // order 1, so it passes both lfoEqual and lfoGreater.
    return Accepts(SameFloat(value, FValue), OrviFilterExecutorP::OrderOf(value, FValue));
}

void TOrviDateKindFilterExecutor::ParseCompareValue(const QString &AText)
{
    if (!TOrviFormatDateTime::TryStrToDateTime(AText, FValue))
        throw EConvertError(QStringLiteral("'%1' is not a valid %2").arg(AText, QString::fromLatin1(FKind.Text)));
}

bool TOrviDateKindFilterExecutor::FilterNoNull(const TOrviBizCell &AToCompareCell) const
{
    const double value = (AToCompareCell.*FKind.Value)();
    return Accepts(FKind.Same(value, FValue), OrviFilterExecutorP::OrderOf(value, FValue));
}

namespace OrviFilterExecutorP {

// Executors keep a reference to their kind, so these three must outlive them; as namespace-scope
// constants they do. A temporary passed instead would dangle.
constexpr TOrviDateKindFilterExecutor::TKind DateKind{&TOrviBizCell::AsDate, TOrviFormatDateTime::SameDateValue,
                                                      "date"};
constexpr TOrviDateKindFilterExecutor::TKind TimeKind{&TOrviBizCell::AsTime, TOrviFormatDateTime::SameTimeValue,
                                                      "time"};
constexpr TOrviDateKindFilterExecutor::TKind DateTimeKind{&TOrviBizCell::AsDateTime,
                                                          TOrviFormatDateTime::SameDateTimeValue, "date and time"};

} // namespace OrviFilterExecutorP

TOrviDateFilterExecutor::TOrviDateFilterExecutor(TOrviFilterOperator AOperator)
    : TOrviDateKindFilterExecutor(AOperator, OrviFilterExecutorP::DateKind)
{
}

TOrviTimeFilterExecutor::TOrviTimeFilterExecutor(TOrviFilterOperator AOperator)
    : TOrviDateKindFilterExecutor(AOperator, OrviFilterExecutorP::TimeKind)
{
}

TOrviDateTimeFilterExecutor::TOrviDateTimeFilterExecutor(TOrviFilterOperator AOperator)
    : TOrviDateKindFilterExecutor(AOperator, OrviFilterExecutorP::DateTimeKind)
{
}

void TOrviFilterExecutorList::AddItem(std::unique_ptr<TOrviFilterExecutor> AExecutor, bool IsAnd)
{
    Add(std::make_unique<TOrviFilterExecutorItem>(std::move(AExecutor), IsAnd));
}

bool TOrviFilterExecutorList::Filter(const TOrviBizCell &ACell) const
{
    bool first = true;
    bool failed = false;
    bool result = false;
    for (const TOrviFilterExecutorItem *item : *this) {
        // A failure is never forgotten, so the next and-joined item ends the run without being
        // evaluated. Pass, or-joined fail, and-joined pass gives false at the third item. The
        // first item's IsAnd has no effect, as nothing has failed yet.
        if (failed && item->IsAnd)
            return false;
        if (item->Executor->Filter(ACell)) {
            result = true;
            // A passing first item does not settle the result, because an and-joined item after it
            // can still fail.
            if (!first && !item->IsAnd)
                return true;
        } else {
            failed = true;
            if (!first && item->IsAnd)
                return false;
        }
        first = false;
    }
    // Gives false for an empty list, and true for a pass followed by an or-joined failure.
    return result;
}
