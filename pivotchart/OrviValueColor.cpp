/*
 * Picks a colour for a data row: the first rule whose operator and bounds accept the bound cell
 * gives its colour, and otherwise the default applies. The cell is compared as text, number or
 * date-time, depending on the type of the bound field. InitDataTable must set the column before
 * GetColor is called for rows of a table. Bindings are read from JSON as names only; Fixup turns
 * them into live links, and UpdateToFixup takes the names from the links again.
 */
#include "OrviValueColor.h"

#include "Exception.h"
#include "FormatSettings.h"
#include "OrviBizClass.h"
#include "OrviDataRow.h"
#include "OrviDataTable.h"
#include "OrviException.h"
#include "OrviFormatDateTime.h"
#include "OrviChartSetting.h"
#include "OrviPropDefine.h"
#include "OrviTextUtils.h"

#include <utility>

namespace {

// Operators with one bound ignore AValue2. In the range names the first half concerns the lower
// bound and the second the upper: with bounds 10 and 20, the value 20 passes
// vroLessAndGreaterEqual but not vroLessEqualAndGreater. Equality is exact, for floating point
// too.
template <class T>
bool Compare(TOrviValueOperator AOperator, const T &AValue, const T &AValue1, const T &AValue2)
{
    switch (AOperator) {
    case vroEqual: return AValue == AValue1;
    case vroGreater: return AValue > AValue1;
    case vroGreaterEqual: return AValue >= AValue1;
    case vroLess: return AValue < AValue1;
    case vroLessEqual: return AValue <= AValue1;
    case vroLessAndGreater: return AValue1 < AValue && AValue < AValue2;
    case vroLessEqualAndGreater: return AValue1 <= AValue && AValue < AValue2;
    case vroLessAndGreaterEqual: return AValue1 < AValue && AValue <= AValue2;
    case vroLessEqualAndGreaterEqual: return AValue1 <= AValue && AValue <= AValue2;
    case vroNotEqual: return AValue != AValue1;
    }
    // An operator value outside the cases above matches nothing.
    return false;
}

double StrToFloat(const QString &AText)
{
    if (const std::optional<long double> value = plat::TryStrToFloat(AText))
        return double(*value);
    // Raising keeps a malformed bound from quietly becoming a rule about 0.
    throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(AText));
}

// A stored bound: a quoted text, or a number (as a JSON number or its text).
void ReadCompareValue(TOrviColorCompareValue &AValue, const plat::JsonPtr &AValueJo)
{
    if (AValueJo && (AValueJo->IsKind(plat::TJsonKind::Integer) || AValueJo->IsKind(plat::TJsonKind::Double))) {
        AValue.SetAsFloat(AValueJo->AsDouble());
        return;
    }
    const QString text = AValueJo ? AValueJo->AsString() : QString();
    // The quotes decide the type: 12 and the bare text 12 both become the number, while 12 inside
    // its own quotes becomes text. A missing node counts as empty text, which is not quoted and so
    // takes the number path.
    if (TOrviColorCompareValue::IsQuotedStr(text))
        AValue.SetAsString(text);
    else
        AValue.SetAsFloat(StrToFloat(text));
}

plat::JsonPtr CompareValueJo(const TOrviColorCompareValue &AValue)
{
    // Text is written with its quotes, because ReadCompareValue would otherwise try to read it as
    // a number.
    if (AValue.ValueType() == ccvtString)
        return plat::TJsonNode::String(AValue.AsQuotedString());
    return plat::TJsonNode::Double(AValue.AsFloat());
}

// A date-time cell: its number, or its text read as a date-time.
double RowDateTime(const TOrviDataRow &ARow, int AColumn)
{
    const plat::TJsonKind kind = ARow.GetValueType(AColumn);
    if (kind != plat::TJsonKind::String)
        return ARow.GetAsFloat(AColumn);
    const QString text = ARow.GetAsString(AColumn);
    // Text that is a plain number is taken as the date-time value itself; only other text goes to
    // the date-time parser.
    if (const std::optional<long double> number = plat::TryStrToFloat(text))
        return double(*number);
    return TOrviFormatDateTime::StrToDateTime(text);
}

} // namespace

void TOrviColorCompareValue::SetAsString(const QString &AValue)
{
    // Quotes are dropped on the way in, so that comparisons see the bare text. All three fields
    // are written together, which leaves nothing behind from an earlier number.
    FStrValue = IsQuotedStr(AValue) ? DequotedStrValue(AValue) : AValue;
    FFloatValue = 0;
    FValueType = ccvtString;
}

void TOrviColorCompareValue::SetAsFloat(double AValue)
{
    FFloatValue = AValue;
    // The text form is kept in step because AsDateTime reads FStrValue, whatever the value type.
    FStrValue = plat::FormatGeneral(AValue);
    FValueType = ccvtFloat;
}

double TOrviColorCompareValue::AsDateTime() const
{
    return TOrviFormatDateTime::StrToDateTime(FStrValue);
}

bool TOrviColorCompareValue::IsQuotedStr(const QString &AText)
{
    // A text of one quote character passes, being both first and last; DequotedStrValue then makes
    // it empty.
    return !AText.isEmpty() && AText.front() == u'"' && AText.back() == u'"';
}

QString TOrviColorCompareValue::DequotedStrValue(const QString &AText)
{
    // At most one quote goes from each end, and each end is handled on its own, so inner quotes
    // stay and a quote on one side only is removed as well.
    QString text = AText;
    if (text.endsWith(u'"'))
        text.chop(1);
    if (text.startsWith(u'"'))
        text.remove(0, 1);
    return text;
}

QString TOrviColorCompareValue::QuotedStrValue(const QString &AText)
{
    // Without this case the single quote appended below would also count as the opening one, and
    // the result would be one quote instead of two.
    if (AText.isEmpty())
        return QStringLiteral("\"\"");
    QString text = AText;
    if (!text.endsWith(u'"'))
        text.append(u'"');
    if (!text.startsWith(u'"'))
        text.prepend(u'"');
    return text;
}

bool TOrviValueColorItem::HasValue2() const
{
    // Relies on the four range operators standing next to each other in the enum, with these two
    // as first and last. Comparing, saving and reading all use this test to decide whether the
    // right value counts.
    return ValueOperator >= vroLessAndGreater && ValueOperator <= vroLessEqualAndGreaterEqual;
}

bool TOrviValueColorItem::CanOperator(double AValue) const
{
    return Compare(ValueOperator, AValue, FLeftValue.AsFloat(), FRightValue.AsFloat());
}

bool TOrviValueColorItem::CanOperator(const QString &AValue) const
{
    // Text knows only equal and not equal, without regard to case; under any other operator a text
    // cell never matches.
    const int order = AValue.compare(FLeftValue.AsString(), Qt::CaseInsensitive);
    return (ValueOperator == vroEqual && order == 0) || (ValueOperator == vroNotEqual && order != 0);
}

bool TOrviValueColorItem::CanOperatorDateTime(double ADateTime) const
{
    // The right value is parsed only for a range, since otherwise it may hold nothing meaningful.
    // The 0 is never looked at, as Compare ignores it for the other operators.
    const double value2 = HasValue2() ? FRightValue.AsDateTime() : 0;
    return Compare(ValueOperator, ADateTime, FLeftValue.AsDateTime(), value2);
}

bool TOrviValueColorItem::FixedValue()
{
    // Puts the bounds of a numeric range in order and tells whether it had to. A range from 20 to
    // 10 could match nothing, as no number is above 20 and below 10; swapped, it runs from 10 to
    // 20. The operator stays, so which end is included still goes by lower and upper. Text bounds
    // are left alone.
    const bool swap = HasValue2() && FLeftValue.ValueType() == ccvtFloat && FRightValue.ValueType() == ccvtFloat &&
                      FLeftValue.AsFloat() > FRightValue.AsFloat();
    if (swap)
        std::swap(FLeftValue, FRightValue);
    return swap;
}

std::unique_ptr<TOrviValueColorItem> TOrviValueColorItem::Clone() const
{
    auto copy = std::make_unique<TOrviValueColorItem>(*this);
    // Only the copy is put in order; the source keeps its bounds as entered.
    copy->FixedValue();
    return copy;
}

plat::JsonPtr TOrviValueColorItem::SaveToJson() const
{
    // The word is checked before anything is built, so an operator without one raises instead of
    // being stored as an empty text.
    const QString word = EnumToName(OrviValueOperatorWords, ValueOperator);
    if (word.isEmpty())
        RaiseOrviError(QStringLiteral("Opeartor枚举值转文本时失败，请联系开发人员检查！"));
    plat::JsonPtr item = plat::TJsonNode::Object();
    item->SetString(QStringLiteral("operator"), word);
    item->Set(QStringLiteral("value1"), CompareValueJo(FLeftValue));
    if (HasValue2())
        item->Set(QStringLiteral("value2"), CompareValueJo(FRightValue));
    item->SetString(QStringLiteral("color"), IntToHexText(std::int32_t(Color)));
    return item;
}

void TOrviValueColorItem::ReadFromJson(const plat::JsonPtr &AItemJo)
{
    using namespace OrviChartJson;
    // The operator has to be read first, because HasValue2 depends on it. Without a range, the
    // right value keeps what it had.
    ValueOperator = NameToEnumDef(OrviValueOperatorWords, GetString(AItemJo, QStringLiteral("operator")), vroEqual);
    ReadCompareValue(FLeftValue, Member(AItemJo, QStringLiteral("value1")));
    if (HasValue2())
        ReadCompareValue(FRightValue, Member(AItemJo, QStringLiteral("value2")));
    Color = plat::TColor(HexTextToInt(GetString(AItemJo, QStringLiteral("color")), std::int32_t(plat::clNone)));
}

plat::JsonPtr TRangeColorList::SaveToJson() const
{
    plat::JsonPtr list = plat::TJsonNode::Array();
    for (const TOrviValueColorItem *item : *this)
        list->Append(item->SaveToJson());
    return list;
}

void TRangeColorList::ReadFormJson(const plat::JsonPtr &AColorListJo)
{
    // Clearing comes before the null test, so a missing list leaves no rules rather than the old
    // ones.
    Clear();
    if (!AColorListJo)
        return;
    for (const plat::JsonPtr &element : AColorListJo->Elements()) {
        auto item = std::make_unique<TOrviValueColorItem>();
        item->ReadFromJson(element);
        // An item joins the list only after it was read in full. If one of its bounds raises, that
        // item is freed and those before it remain.
        Add(std::move(item));
    }
}

TOrviValueColor::TOrviValueColor() = default;

TOrviValueColor::~TOrviValueColor() = default;

// The list is made on first request. A null pointer means no rules, which is why the const methods
// test the pointer instead of calling this.
TRangeColorList &TOrviValueColor::RangeColorList()
{
    if (!FRangeColorList)
        FRangeColorList = std::make_unique<TRangeColorList>();
    return *FRangeColorList;
}

void TOrviValueColor::Clear()
{
    if (FRangeColorList)
        FRangeColorList->Clear();
}

void TOrviValueColor::Assign(const TOrviValueColor &ASource)
{
    // The old rules go before the new ones are copied, so the source must be a different object.
    Clear();
    DefColor = ASource.DefColor;
    SetDataSource(ASource.FDataSource);
    SetField(ASource.FField);
    // Testing the source's pointer avoids making an empty list here. The rules are added in the
    // source's order, which GetColor depends on, and Clone puts their numeric bounds in order.
    if (ASource.FRangeColorList)
        for (const TOrviValueColorItem *item : *ASource.FRangeColorList)
            RangeColorList().Add(item->Clone());
}

std::unique_ptr<TOrviValueColor> TOrviValueColor::Clone() const
{
    auto copy = std::make_unique<TOrviValueColor>();
    copy->Assign(*this);
    return copy;
}

// Links stay until either side is freed: a link to an object no longer
// bound only brings a notice that is ignored.
void TOrviValueColor::SetDataSource(TOrviObjectField *AValue)
{
    FDataSource = AValue;
    FreeNotification(FDataSource);
}

void TOrviValueColor::SetField(TOrviField *AValue)
{
    // While no field is bound, setting null again ends here and leaves a caption read from JSON in
    // place for Fixup.
    if (FField == AValue)
        return;
    FField = AValue;
    FreeNotification(FField);
    FFixFieldCaption = FField ? FField->Caption() : QString();
}

void TOrviValueColor::BindField(TOrviObjectField *ATableDefine, TOrviField *AField)
{
    SetDataSource(ATableDefine);
    // Without a table the field is dropped as well, so this call never leaves a field bound on its
    // own.
    SetField(ATableDefine ? AField : nullptr);
}

bool TOrviValueColor::Fixup(const IOrviBizTemplate *ATemplate)
{
    if (FDataSourceName.isEmpty() || !ATemplate)
        return true;
    // The stored caption is used for the search before SetField replaces it with that of the field
    // found. When the template has no class of that name, links and stored names stay as they are.
    if (const IOrviBizClass *table = ATemplate->FindBizClassByName(FDataSourceName))
        BindField(table->GetBizClassPropDefine(), table->FindBasePropDefineByCaption(FFixFieldCaption));
    return true;
}

void TOrviValueColor::UpdateToFixup()
{
    // Needs both links; with either missing, all three names are cleared. Names just read from
    // JSON must therefore go through Fixup first, or they are lost here.
    if (FDataSource && FField) {
        FDataSourceName = FDataSource->ObjClassName();
        FDataSourceCaption = FDataSource->Caption();
        FFixFieldCaption = FField->Caption();
        return;
    }
    FDataSourceName.clear();
    FDataSourceCaption.clear();
    FFixFieldCaption.clear();
}

void TOrviValueColor::Notification(TOrviComponent *AComponent, TOperation AOperation)
{
    TOrviComponent::Notification(AComponent, AOperation);
    if (AOperation != TOperation::opRemove)
        return;
    // Losing the colour field loses its table binding with it.
    if (AComponent == FField) {
        FField = nullptr;
        FFixFieldCaption.clear();
        SetDataSource(nullptr);
    } else if (AComponent == FDataSource) {
        // Losing only the table leaves the field bound, and matching goes on, since it looks at
        // FField alone.
        FDataSource = nullptr;
    }
}

TOrviValueBindDataType TOrviValueColor::GetBindDataType(const TOrviField *ABindField,
                                                        TOrviValueBindDataType ADefDataType)
{
    if (!ABindField)
        return ADefDataType;
    // Types not listed are compared as text, which limits their rules to equal and not equal.
    switch (ABindField->FieldType()) {
    case lftDate:
    case lftTime:
    case lftTimestamp: return vbtDateTime;
    case lftInteger:
    case lftFloat:
    case lftDouble:
    case lftBigInt: return vbtFloat;
    default: return vbtString;
    }
}

void TOrviValueColor::InitDataTable(const TOrviDataTable &ADataTable, int ADefFieldIndex)
{
    // Keeps the column for the rows that follow, so this has to run again for a table with other
    // columns. The default index serves only when no field is bound.
    FBindFieldIndex = FField ? ADataTable.FindDataColumnIndexByFieldCaption(FField->Caption()) : ADefFieldIndex;
}

bool TOrviValueColor::Matches(const TOrviValueColorItem &AItem, const TOrviDataRow &ADataRow) const
{
    // Without a bound field the cell is compared as a number.
    switch (GetBindDataType(FField, vbtFloat)) {
    case vbtString: return AItem.CanOperator(ADataRow.GetAsString(FBindFieldIndex));
    case vbtFloat: return AItem.CanOperator(ADataRow.GetAsFloat(FBindFieldIndex));
    case vbtDateTime: return AItem.CanOperatorDateTime(RowDateTime(ADataRow, FBindFieldIndex));
    }
    return false;
}

plat::TColor TOrviValueColor::GetColor(const TOrviDataRow &ADataRow) const
{
    // The order of the rules matters because the first match ends the search. With "greater than
    // 10" before "greater than 20", a cell of 25 gets the first rule's colour and the second never
    // applies.
    if (FRangeColorList)
        for (const TOrviValueColorItem *item : *FRangeColorList)
            if (Matches(*item, ADataRow))
                return item->Color;
    return DefColor;
}

plat::JsonPtr TOrviValueColor::SaveToJson() const
{
    plat::JsonPtr color = plat::TJsonNode::Object();
    color->SetString(QStringLiteral("def"), IntToHexText(std::int32_t(DefColor)));
    // The name comes from the live table, but path and field come from the stored captions, which
    // UpdateToFixup refreshes. Without a table the field is not written either.
    if (FDataSource) {
        const plat::JsonPtr dataSource = OrviChartJson::AddObject(color, QStringLiteral("dataSource"));
        dataSource->SetString(QStringLiteral("name"), FDataSource->ObjClassName());
        dataSource->SetString(QStringLiteral("path"), FDataSourceCaption);
        color->SetString(QStringLiteral("field"), FFixFieldCaption);
    }
    // The list is left out when there are no rules; ReadFromJson clears its rules first, so the
    // absence reads back as none.
    if (HasRangeColor())
        color->Set(QStringLiteral("rangeColorList"), FRangeColorList->SaveToJson());
    return color;
}

QString TOrviValueColor::SaveToJsonStr() const
{
    return SaveToJson()->AsJson();
}

void TOrviValueColor::ReadFromJson(const plat::JsonPtr &AColorJo)
{
    using namespace OrviChartJson;
    // The rules go in every case. After a null node, however, the default colour and the binding
    // keep their earlier values.
    Clear();
    if (!AColorJo || AColorJo->IsNull())
        return;
    // A bare text is a colour alone: it sets the default and leaves the binding untouched.
    if (AColorJo->IsKind(plat::TJsonKind::String)) {
        DefColor = plat::TColor(HexTextToInt(AColorJo->AsString(), std::int32_t(plat::clNone)));
        return;
    }
    DefColor = plat::TColor(HexTextToInt(GetString(AColorJo, QStringLiteral("def")), std::int32_t(plat::clNone)));
    if (const plat::JsonPtr dataSource = Member(AColorJo, QStringLiteral("dataSource"))) {
        // Only names are stored here. The links FDataSource and FField do not change until Fixup
        // looks the names up in a template.
        FDataSourceCaption = GetString(dataSource, QStringLiteral("path"));
        FDataSourceName = GetString(dataSource, QStringLiteral("name"));
        FFixFieldCaption = GetString(AColorJo, QStringLiteral("field"));
    } else {
        // With the name empty, a later Fixup returns at once and binds nothing.
        FDataSourceCaption.clear();
        FDataSourceName.clear();
        FFixFieldCaption.clear();
    }
    if (const plat::JsonPtr list = Member(AColorJo, QStringLiteral("rangeColorList")))
        RangeColorList().ReadFormJson(list);
}

void TOrviValueColor::ReadFromJson(const QString &AColorJoStr)
{
    ReadFromJson(plat::TJsonNode::Parse(AColorJoStr));
}
