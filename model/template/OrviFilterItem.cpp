/*
 * Holds filter conditions on fields, converts them to and from JSON, words them for display and
 * tests business cells against them. An item is linked to a field or, once read from JSON, may
 * know just a stored field name; the name is enough to save it again, while matching needs the
 * linked field for its type. PrepareExecutors turns the expressions into typed executors and keeps
 * them for later cells. The manager fills itself from JSON, a parameter list or an address and
 * saves the items that report filter information. The in-condition item keeps its own value list
 * and is saved as equal expressions.
 */
#include "OrviFilterItem.h"

#include "OrviException.h"
#include "OrviParamValueList.h"
#include "OrviProtocol.h"
#include "OrviPropDefine.h"
#include "OrviSuperObjHelper.h"

namespace OrviFilterItemP {

// Stands in for an empty compared text in the hints; captions and JSON keep the text empty.
const QString EmptyText = QStringLiteral("(空白)");

struct TOperatorCaption
{
    const char16_t *Caption;
    const char16_t *DateCaption; // date and timestamp fields; null: the same
};

// Indexed directly by operator value, so the rows must stay in the order of the enumerators; a new
// operator needs its row at the same position.
const TOperatorCaption OperatorCaptions[OrviFilterOperatorCount] = {
    {u"等于", nullptr},
    {u"不等于", nullptr},
    {u"大于", u"在以下日期之后"},
    {u"大于或等于", u"在以下日期之后或与之等于"},
    {u"小于", u"在以下日期之前"},
    {u"小于或者等于", u"在以下日期之前或与之等于"},
    {u"开头是", nullptr},
    {u"开头不是", nullptr},
    {u"结尾是", nullptr},
    {u"结尾不是", nullptr},
    {u"包含", nullptr},
    {u"不包含", nullptr},
    {u"", nullptr},
    {u"等于(空白)", nullptr},
    {u"不等于(空白)", nullptr},
};

// No range check here: the operator must be below OrviFilterOperatorCount. ReadOperator ensures
// that for values that come from JSON.
QString OperatorCaption(TOrviFilterOperator AOperator, bool AIsDateField)
{
    const TOperatorCaption &entry = OperatorCaptions[AOperator];
    return QString::fromUtf16(AIsDateField && entry.DateCaption ? entry.DateCaption : entry.Caption);
}

QString ShownText(const QString &AText)
{
    return AText.isEmpty() ? EmptyText : AText;
}

// Memo, image and file fields count as text too, so a single contains condition on them is shown
// by its text in GetCaption.
bool IsStringType(TOrviFieldType AType)
{
    return AType == lftString || AType == lftMemo || AType == lftImage || AType == lftFile;
}

// "False" for the false words of a Boolean filter, "True" for any other text.
QString NormalisedBoolean(const QString &AText)
{
    // Compared without regard to case, so "n" gives "False". An empty text is not in the list and
    // gives "True".
    static const QStringList falseWords = {QStringLiteral("假"), QStringLiteral("否"), QStringLiteral("错"),
                                           QStringLiteral("False"), QStringLiteral("F"), QStringLiteral("N"),
                                           QStringLiteral("C"), QStringLiteral("0")};
    return falseWords.contains(AText, Qt::CaseInsensitive) ? QStringLiteral("False") : QStringLiteral("True");
}

TOrviFilterOperator ReadOperator(std::int64_t AValue)
{
    // The range is tested on the full 64-bit value, before the cast: 256 cut down to one byte
    // would be 0 and pass as a valid operator.
    if (AValue < 0 || AValue >= OrviFilterOperatorCount)
        throw EOrviNotHandleEnumException<TOrviFilterOperator>(
            QStringLiteral("读取过滤条件"), TOrviFilterOperator(std::uint8_t(AValue)), OrviFilterOperatorNames);
    return TOrviFilterOperator(AValue);
}

plat::JsonPtr ExpressionJo(TOrviFilterOperator AOperator, bool AIsAnd, const plat::JsonPtr &AValue)
{
    plat::JsonPtr result = plat::TJsonNode::Object();
    result->SetInteger(QStringLiteral("operator"), AOperator);
    result->SetBoolean(QStringLiteral("isAnd"), AIsAnd);
    result->Set(QStringLiteral("value"), AValue);
    return result;
}

plat::JsonPtr ItemJo(const QString &AFieldName, const plat::JsonPtr &AExpressions)
{
    plat::JsonPtr result = plat::TJsonNode::Object();
    result->SetString(QStringLiteral("filterField"), AFieldName);
    result->Set(QStringLiteral("expressionList"), AExpressions);
    return result;
}

} // namespace OrviFilterItemP

// Constructor and destructor are defined here because the header merely declares TOrviField, and
// unique_ptr needs the complete type to delete the owned field.
TOrviFilterItem::TOrviFilterItem() = default;

TOrviFilterItem::~TOrviFilterItem() = default;

void TOrviFilterItem::SetField(TOrviField *AValue)
{
    // Setting the field already linked must not reach the reset below: if the item owns that
    // field, the reset would delete it and leave FField dangling.
    if (AValue == FField)
        return;
    FField = AValue;
    FOwnedField.reset();
}

void TOrviFilterItem::SetField(const QString &AFieldName)
{
    auto field = std::make_unique<TOrviField>();
    field->SetName(AFieldName);
    // Link first, take ownership second. SetField(TOrviField *) resets FOwnedField, which frees a
    // previously owned field; were the new one already stored there, it would be deleted at once.
    SetField(field.get());
    FOwnedField = std::move(field);
}

QString TOrviFilterItem::FieldName() const
{
    return FField ? FField->Name() : StoreFieldName;
}

TOrviFilterExpression *TOrviFilterItem::AddFilterExpression(TOrviFilterOperator AFilterOperator,
                                                            const QString &ACompareValue, bool IsAnd)
{
    auto expression = std::make_unique<TOrviFilterExpression>();
    expression->FilterOperator = AFilterOperator;
    expression->CompareStrValue = ACompareValue;
    expression->IsAnd = IsAnd;
    return FFilterExpressionList.Add(std::move(expression));
}

void TOrviFilterItem::ClearAsOneExpression()
{
    // Deletes from the end, so the first expression keeps its place and its contents.
    while (Count() > 1)
        FFilterExpressionList.Delete(Count() - 1);
    if (Count() == 0)
        AddFilterExpression(lfoEqual, QString(), false);
}

plat::JsonPtr TOrviFilterItem::ExpressionValueJo(const TOrviFilterExpression &AExpression) const
{
    const QString &text = AExpression.CompareStrValue;
    // A stored name takes precedence over both conversions below: the text goes out as it stands.
    // On a Boolean field "0" is written as "0" with a stored name, but as "False" without one.
    if (!StoreFieldName.isEmpty())
        return plat::TJsonNode::String(text);
    if (AExpression.FilterOperator == lfoIn)
        return TOrviSuperObjHelper::GetArrayJo(text);
    if (FField && FField->FieldType() == lftBoolean)
        return plat::TJsonNode::String(OrviFilterItemP::NormalisedBoolean(text));
    return plat::TJsonNode::String(text);
}

// The stored name wins here, the reverse of FieldName(), where the linked field wins. With field
// "B" linked and "A" stored, FieldName() gives "B" but the JSON says "A".
plat::JsonPtr TOrviFilterItem::SaveToJson() const
{
    plat::JsonPtr expressions = plat::TJsonNode::Array();
    bool first = true;
    for (const TOrviFilterExpression *expression : FFilterExpressionList) {
        // The first expression has nothing before it to join, so it is written as and whatever its
        // flag. Flags false, false, true go out as true, false, true; the item's own flags stay
        // unchanged.
        expressions->Append(OrviFilterItemP::ExpressionJo(expression->FilterOperator, first || expression->IsAnd,
                                                          ExpressionValueJo(*expression)));
        first = false;
    }
    return OrviFilterItemP::ItemJo(StoreFieldName.isEmpty() ? FieldName() : StoreFieldName, expressions);
}

// Leaves the linked field alone. An item that never had one can be saved again under its stored
// name, but needs SetField before PrepareExecutors can build from its expressions.
void TOrviFilterItem::ReadFromJson(const plat::JsonPtr &AFilterItemJo)
{
    if (!AFilterItemJo)
        return;
    StoreFieldName = AFilterItemJo->GetString(QStringLiteral("filterField"));
    ClearFilterExpression();
    const plat::JsonPtr expressions = AFilterItemJo->Get(QStringLiteral("expressionList"));
    // The name is already replaced and the old expressions are gone by now, so a missing list
    // leaves an item with a name and no conditions.
    if (!expressions)
        return;
    for (const plat::JsonPtr &expression : expressions->Elements())
        AddFilterExpression(OrviFilterItemP::ReadOperator(expression->GetInteger(QStringLiteral("operator"))),
                            expression->GetString(QStringLiteral("value")),
                            expression->GetBoolean(QStringLiteral("isAnd")));
}

QString TOrviFilterItem::GetCaption() const
{
    if (Count() == 0)
        return {};
    const QString more = QStringLiteral("<...>");
    if (Count() > 1)
        return more;
    const TOrviFilterExpression &expression = *GetExpression(0);
    const bool isStringField = FField && OrviFilterItemP::IsStringType(FField->FieldType());
    // A single contains "ab" shows as "ab" on a string field, but as "<...>" on a field of another
    // type or with no field linked. An equal condition on an empty text gives an empty caption,
    // just like an item without expressions.
    if (expression.FilterOperator == lfoEqual || (isStringField && expression.FilterOperator == lfoLike))
        return expression.CompareStrValue;
    return more;
}

QString TOrviFilterItem::GetHint() const
{
    switch (FilterKind) {
    case lfkCustom:
        return CustomHint();
    case lfkFuzzy:
        return FuzzyHint();
    }
    // Reached when FilterKind holds a value outside the two enumerators.
    return QStringLiteral("查询");
}

// One line per expression, each after the first led by its own and or or. Equal "5", then or equal
// "", reads "自定义筛选: 等于 5\r\n或者 等于 (空白)".
QString TOrviFilterItem::CustomHint() const
{
    const bool isDateField = FField && (FField->FieldType() == lftDate || FField->FieldType() == lftTimestamp);
    QString result = QStringLiteral("自定义筛选: ");
    bool first = true;
    for (const TOrviFilterExpression *expression : FFilterExpressionList) {
        if (!first)
            result += expression->IsAnd ? QStringLiteral("\r\n并且 ") : QStringLiteral("\r\n或者 ");
        const TOrviFilterOperator op = expression->FilterOperator;
        // The captions of these two operators already name the blank value, so the compared text
        // is left out.
        if (op == lfoEqualEmpty || op == lfoNotEqualEmpty)
            result += OrviFilterItemP::OperatorCaption(op, isDateField);
        else if (op == lfoIn)
            // The in operator has no caption: its values stand alone.
            result += OrviFilterItemP::ShownText(expression->CompareStrValue);
        else
            result += QStringLiteral("%1 %2").arg(OrviFilterItemP::OperatorCaption(op, isDateField),
                                                  OrviFilterItemP::ShownText(expression->CompareStrValue));
        first = false;
    }
    return result;
}

QString TOrviFilterItem::FuzzyHint() const
{
    // The first expression alone picks the wording for the whole list. Not-contains "a" followed
    // by an empty text gives "模糊查询,不包含: a,(空白)".
    const bool excludes = Count() > 0 && GetExpression(0)->FilterOperator == lfoNotLike;
    QStringList texts;
    for (const TOrviFilterExpression *expression : FFilterExpressionList)
        texts.append(OrviFilterItemP::ShownText(expression->CompareStrValue));
    return (excludes ? QStringLiteral("模糊查询,不包含: ") : QStringLiteral("模糊查询,包含: ")) +
           texts.join(u',');
}

bool TOrviFilterItem::PrepareExecutors(TRebuild ARebuild)
{
    // Existing executors are reused as they are. Later changes to the field or the expressions do
    // not reach them until a caller passes TRebuild::Yes.
    if (FFilterExecutorList && ARebuild == TRebuild::No)
        return true;
    if (!FFilterExecutorList)
        FFilterExecutorList = std::make_unique<TOrviFilterExecutorList>();
    // Without this a rebuild would add the new executors behind the old ones.
    FFilterExecutorList->Clear();
    if (Count() == 0)
        return false;
    // Tested after the count, so an item without expressions needs no field. The field's type
    // selects the executor, hence the error when there is none.
    if (!FField)
        RaiseOrviError(QStringLiteral("获取过滤执行器时出错，没有找到对应的数据项类型，请联系开发人员检查!"));
    bool first = true;
    for (const TOrviFilterExpression *expression : FFilterExpressionList) {
        // Joins follow the same rule as in SaveToJson: the first counts as and, the others use
        // their own flag.
        FFilterExecutorList->AddItem(
            TOrviFilterExecutor::Create(FField->FieldType(), expression->FilterOperator, expression->CompareStrValue),
            first || expression->IsAnd);
        first = false;
    }
    return true;
}

bool TOrviFilterItem::IsMatchInFitlerExpression(const TOrviBizCell &AFilerBizCell)
{
    // The first call pays for building the executors; an error in a compared text therefore
    // surfaces here, at the first cell tested.
    return PrepareExecutors(TRebuild::No) && FFilterExecutorList->Filter(AFilerBizCell);
}

void TOrviInFilterItem::AddValue(const QString &AValue)
{
    // The first spelling stays: adding "Ab" and then "AB" leaves just "Ab".
    if (!FValues.contains(AValue, Qt::CaseInsensitive))
        FValues.append(AValue);
}

void TOrviInFilterItem::AddValues(const QStringList &AValueList)
{
    for (const QString &value : AValueList)
        AddValue(value);
}

// Works from FValues, not from the expression list of the base, which AddValue leaves untouched.
// The name comes from FieldName(), so here a linked field wins over a stored name.
plat::JsonPtr TOrviInFilterItem::SaveToJson() const
{
    if (FValues.isEmpty())
        return {};
    plat::JsonPtr expressions = plat::TJsonNode::Array();
    for (const QString &value : FValues)
        expressions->Append(OrviFilterItemP::ExpressionJo(lfoEqual, false, plat::TJsonNode::String(value)));
    return OrviFilterItemP::ItemJo(FieldName(), expressions);
}

void TOrviFilterManager::ReadFromJson(const plat::JsonPtr &AFilterConfigJo)
{
    Clear();
    if (!AFilterConfigJo)
        return;
    // The list owns the item before it is read, so the items read before an error, and the one
    // that raised it, stay in the manager.
    for (const plat::JsonPtr &itemJo : AFilterConfigJo->Elements())
        Add(std::make_unique<TOrviFilterItem>())->ReadFromJson(itemJo);
}

plat::JsonPtr TOrviFilterManager::SaveToJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Array();
    GetFilterJson(result);
    return result;
}

void TOrviFilterManager::GetFilterJson(const plat::JsonPtr &AFilterListJo) const
{
    // This test also keeps the null result of an in-condition without values out of the array.
    for (const TOrviFilterItem *item : *this)
        if (item->HasFilterInfo())
            AFilterListJo->Append(item->SaveToJson());
}

// Appends to the items already present; unlike ReadFromJson and LoadUrlParams it does not clear
// first.
void TOrviFilterManager::Load(const TOrviParamValueList &AParamList)
{
    for (int i = 0; i < AParamList.GetCount(); ++i) {
        TOrviFilterItem *item = Add(std::make_unique<TOrviFilterItem>());
        item->SetField(AParamList.GetName(i));
        item->AddFilterExpression(lfoEqual, AParamList.GetAsString(i), false);
    }
}

void TOrviFilterManager::LoadUrlParams(const QString &AUrl)
{
    Clear();
    QStringList params;
    TOrviProtocol::GetParams(AUrl, &params);
    for (const QString &param : params) {
        // Splits at the first equals sign only: "a=b=c" gives field "a" with value "b=c", and a
        // bare "x" gives field "x" with an empty value.
        const qsizetype eq = param.indexOf(u'=');
        TOrviFilterItem *item = Add(std::make_unique<TOrviFilterItem>());
        item->SetField(eq < 0 ? param : param.left(eq));
        item->AddFilterExpression(lfoEqual, eq < 0 ? QString() : param.mid(eq + 1), false);
    }
}

void TOrviFilterManager::StoreFilerField()
{
    for (TOrviFilterItem *item : *this) {
        // Items without a linked field keep their stored name, such as one read from JSON.
        if (!item->Field())
            continue;
        item->StoreFieldCaption = item->Field()->Caption();
        // From here on SaveToJson uses this name even if another field is linked, and a non-empty
        // one makes ExpressionValueJo write the compared texts unconverted.
        item->StoreFieldName = item->Field()->Name();
    }
}
