/*
 * Reads, writes and compares the values of one table row, held as a JSON array, by column index,
 * column name or caption in an expression. The typed reads go through Present, which folds a
 * missing element and a JSON null into one null pointer, and the setters replace the node at an
 * index rather than change it. The copy, store and compare methods that take a field type settle
 * null first and then switch on the type's group. Looking up names and captions needs FOwner,
 * which a free row lacks.
 */
#include "OrviDataRow.h"

#include "OrviDataRow_p.h"
#include "OrviDataTable.h"
#include "OrviException.h"
#include "OrviFormatDateTime.h"
#include "OrviPropValueConvert.h"

#include <QtCore/QVariant>

#include <cmath>
#include <optional>

namespace OrviRowP {

// Numbers closer than this count as equal, so 0.1 + 0.2 matches 0.3 and causes no write. The bound
// is absolute and does not grow with the size of the values.
constexpr double NumberTolerance = 1e-9;

QString JsonKindName(plat::TJsonKind AKind)
{
    // The kind's number is the index, so this order must match that of plat::TJsonKind.
    static const char *const names[] = {"Null", "Boolean", "Integer", "Double", "String", "Array", "Object"};
    return QString::fromLatin1(names[int(AKind)]);
}

// The texts of the three typed date reads.
struct TDateRead
{
    const char16_t *Empty;
    const char16_t *BadText;
    const char16_t *BadKind;
};
constexpr TDateRead DateRead{u"获取日期值出错: 值为空", u"文本串:%1不是有效的日期文本格式", u"%1类型无法转换成日期值"};
constexpr TDateRead TimeRead{u"获取时间值出错: 值为空", u"文本串:%1不是有效的时间文本格式", u"%1类型无法转换成时间值"};
constexpr TDateRead DateTimeRead{u"获取日期时间值出错: 值为空", u"文本串:%1不是有效的日期时间文本格式",
                                 u"%1类型无法转换成日期时间值"};

const TDateRead &DateReadOf(TOrviTypeGroup AGroup)
{
    if (AGroup == TOrviTypeGroup::Date)
        return DateRead;
    return AGroup == TOrviTypeGroup::Time ? TimeRead : DateTimeRead;
}

// A number is taken as a ready serial and a text goes through one date-time parser for all three
// reads; AWords changes only the error texts. A null pointer stands for a null or missing element
// and raises.
double ReadDate(const plat::TJsonNode *ANode, const TDateRead &AWords)
{
    if (!ANode)
        RaiseOrviError(QString::fromUtf16(AWords.Empty));
    switch (ANode->Kind()) {
    case plat::TJsonKind::Double:
    case plat::TJsonKind::Integer:
        return ANode->AsDouble();
    case plat::TJsonKind::String: {
        double value = 0;
        if (!TOrviFormatDateTime::TryStrToDateTime(ANode->AsString(), value))
            RaiseOrviErrorFmt(QString::fromUtf16(AWords.BadText), ANode->AsString());
        return value;
    }
    default:
        RaiseOrviErrorFmt(QString::fromUtf16(AWords.BadKind), JsonKindName(ANode->Kind()));
    }
}

// The day serial of a stored value for the IsSame... tests: texts that do
// not parse and kinds other than texts and floating numbers give none.
std::optional<double> ComparableDate(const plat::TJsonNode *ANode)
{
    if (!ANode)
        return std::nullopt;
    if (ANode->IsKind(plat::TJsonKind::Double))
        return ANode->AsDouble();
    double value = 0;
    if (ANode->IsKind(plat::TJsonKind::String) && TOrviFormatDateTime::TryStrToDateTime(ANode->AsString(), value))
        return value;
    return std::nullopt;
}

using TSameDates = bool (*)(double, double);

// Picks the comparison by group so that the callers can share one branch for all date kinds;
// Timestamp takes the last arm.
TSameDates SameDatesOf(TOrviTypeGroup AGroup)
{
    if (AGroup == TOrviTypeGroup::Date)
        return TOrviFormatDateTime::SameDateValue;
    return AGroup == TOrviTypeGroup::Time ? TOrviFormatDateTime::SameTimeValue
                                          : TOrviFormatDateTime::SameDateTimeValue;
}

using TSameTexts = bool (*)(const QString &, const QString &);

// The counterpart for two stored texts, which are handed over unparsed.
TSameTexts SameTextsOf(TOrviTypeGroup AGroup)
{
    if (AGroup == TOrviTypeGroup::Date)
        return TOrviFormatDateTime::IsSameDate;
    return AGroup == TOrviTypeGroup::Time ? TOrviFormatDateTime::IsSameTime : TOrviFormatDateTime::IsSameDateTime;
}

double ConvertDate(TOrviTypeGroup AGroup, const TGxFormulaValue &AValue)
{
    if (AGroup == TOrviTypeGroup::Date)
        return TOrviPropValueConvert::ToDate(AValue);
    return AGroup == TOrviTypeGroup::Time ? TOrviPropValueConvert::ToTime(AValue)
                                          : TOrviPropValueConvert::ToDateTime(AValue);
}

[[noreturn]] void RaiseUnhandledType(const QString &APlace, TOrviFieldType AType)
{
    RaiseOrviErrorFmt(QStringLiteral("%1还有[%2]类型未处理，请联系开发人员检查！"), APlace, OrviFieldTypeName(AType));
}

[[noreturn]] void RaiseUnsupportedType(TOrviFieldType AType, const QString &APlace)
{
    RaiseOrviErrorFmt(QStringLiteral("数据项类型[%1]在[%2]还不支持，请联系开发人员检查!"), OrviFieldTypeName(AType),
                      APlace);
}

plat::JsonPtr NodeOfVariant(const QVariant &AValue)
{
    switch (AValue.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        return plat::TJsonNode::Null();
    case QMetaType::Bool:
        return plat::TJsonNode::Boolean(AValue.toBool());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Char:
    case QMetaType::LongLong:
        // Each type listed above fits a signed 64-bit integer, so the UInt 4294967295 stays
        // positive.
        return plat::TJsonNode::Integer(AValue.toLongLong());
    case QMetaType::Float:
    case QMetaType::Double:
        return plat::TJsonNode::Double(AValue.toDouble());
    default:
        // A variant that has a type but no value becomes null. What is left is stored as text,
        // unsigned 64-bit integers among it: 5 as a qulonglong becomes "5".
        return AValue.isNull() ? plat::TJsonNode::Null() : plat::TJsonNode::String(AValue.toString());
    }
}

} // namespace OrviRowP

// Anything but an array, a null pointer included, is replaced by a new empty array, so the row
// starts with an array in either case.
TOrviDataRow::TOrviDataRow(const plat::JsonPtr &ARecJo)
    : FRecJo(ARecJo && ARecJo->IsKind(plat::TJsonKind::Array) ? ARecJo : plat::TJsonNode::Array())
{
}

TOrviDataRow::~TOrviDataRow() = default;

std::unique_ptr<TOrviDataRow> TOrviDataRow::Clone() const
{
    // Writing the array out and parsing it back gives nodes that no other row holds. Passing
    // FRecJo itself would leave both rows writing into one array.
    auto result = std::make_unique<TOrviDataRow>(plat::TJsonNode::Parse(FRecJo->AsJson()));
    result->FState = FState;
    return result;
}

// The pointer is borrowed from the array and may go stale once that element is replaced or
// removed, so finish with it before writing. A negative index reads as null, not as an error.
const plat::TJsonNode *TOrviDataRow::Present(int AIndex) const
{
    const std::vector<plat::JsonPtr> &elements = FRecJo->Elements();
    if (AIndex < 0 || std::size_t(AIndex) >= elements.size())
        return nullptr;
    const plat::TJsonNode *node = elements[std::size_t(AIndex)].get();
    return node->IsNull() ? nullptr : node;
}

// Without an owner there are no column names to search, so the error is raised with an empty table
// name.
int TOrviDataRow::ColumnIndexOf(const QString &AName) const
{
    if (!FOwner)
        RaiseOrviErrorFmt(QStringLiteral("数据表[%1]中数据列[%2]未找到，请联系设计人员!"), QString(), AName);
    return FOwner->GetDataColumnIndex(AName);
}

QString TOrviDataRow::GetAsString(int AIndex) const
{
    const plat::TJsonNode *node = Present(AIndex);
    return node ? node->AsString() : QString();
}

QString TOrviDataRow::GetStringValue(const QString &AName) const
{
    return GetAsString(ColumnIndexOf(AName));
}

// Null reads as false. A caller that must tell null from a stored false has to ask IsNull first.
bool TOrviDataRow::GetAsBoolean(int AIndex) const
{
    const plat::TJsonNode *node = Present(AIndex);
    return node && node->AsBoolean();
}

std::int64_t TOrviDataRow::GetAsInt64(int AIndex) const
{
    const plat::TJsonNode *node = Present(AIndex);
    return node ? node->AsInteger() : 0;
}

std::int64_t TOrviDataRow::GetIntValue(const QString &AName) const
{
    return GetAsInt64(ColumnIndexOf(AName));
}

double TOrviDataRow::GetAsFloat(int AIndex) const
{
    const plat::TJsonNode *node = Present(AIndex);
    return node ? node->AsDouble() : 0;
}

double TOrviDataRow::GetAsDate(int AIndex) const
{
    return OrviRowP::ReadDate(Present(AIndex), OrviRowP::DateRead);
}

double TOrviDataRow::GetAsTime(int AIndex) const
{
    return OrviRowP::ReadDate(Present(AIndex), OrviRowP::TimeRead);
}

double TOrviDataRow::GetAsDateTime(int AIndex) const
{
    return OrviRowP::ReadDate(Present(AIndex), OrviRowP::DateTimeRead);
}

plat::JsonPtr TOrviDataRow::GetValueJo(int AIndex) const
{
    return FRecJo->At(AIndex);
}

plat::TJsonKind TOrviDataRow::GetValueType(int AIndex) const
{
    const plat::JsonPtr node = FRecJo->At(AIndex);
    // No node, as for an index past the end, is reported as Null, the same as a stored null.
    return node ? node->Kind() : plat::TJsonKind::Null;
}

bool TOrviDataRow::IsNull(int AIndex) const
{
    return !Present(AIndex);
}

bool TOrviDataRow::IsEmpty(int AIndex) const
{
    const plat::TJsonNode *node = Present(AIndex);
    // Besides null only a text can be empty; 0 and false count as values.
    return !node || (node->IsKind(plat::TJsonKind::String) && node->AsString().isEmpty());
}

bool TOrviDataRow::IsFloatValue(int AIndex) const
{
    return GetValueType(AIndex) == plat::TJsonKind::Double;
}

bool TOrviDataRow::IsStringValue(int AIndex) const
{
    return GetValueType(AIndex) == plat::TJsonKind::String;
}

void TOrviDataRow::SetAsString(int AIndex, const QString &AValue)
{
    FRecJo->SetAt(AIndex, plat::TJsonNode::String(AValue));
}

void TOrviDataRow::SetAsBoolean(int AIndex, bool AValue)
{
    FRecJo->SetAt(AIndex, plat::TJsonNode::Boolean(AValue));
}

void TOrviDataRow::SetAsFloat(int AIndex, double AValue)
{
    FRecJo->SetAt(AIndex, plat::TJsonNode::Double(AValue));
}

void TOrviDataRow::SetAsInt64(int AIndex, std::int64_t AValue)
{
    FRecJo->SetAt(AIndex, plat::TJsonNode::Integer(AValue));
}

void TOrviDataRow::SetValueJo(int AIndex, const plat::JsonPtr &AValue)
{
    FRecJo->SetAt(AIndex, AValue);
}

void TOrviDataRow::SetValue(int AIndex, const QVariant &AValue)
{
    FRecJo->SetAt(AIndex, OrviRowP::NodeOfVariant(AValue));
}

void TOrviDataRow::SetValue(int AIndex, const TOrviDataRow &ASource, int ASourceIndex)
{
    // Both rows then refer to the same node. That works because the setters here put a new node in
    // place and leave the old one unchanged for the other row.
    FRecJo->SetAt(AIndex, ASource.FRecJo->At(ASourceIndex));
}

void TOrviDataRow::SetNull(int AIndex)
{
    FRecJo->SetAt(AIndex, plat::TJsonNode::Null());
}

// Copies the source element only when it differs under AType; an equal value keeps the form in
// which it is stored. Null is settled for both sides first, so the switch below compares two
// present nodes.
void TOrviDataRow::SetValue(int AIndex, TOrviFieldType AType, const TOrviDataRow &ASource, int ASourceIndex,
                            bool &ASame)
{
    ASame = true;
    // The node goes over unconverted: a date text in the source stays a text in this row.
    const auto copy = [&] {
        SetValue(AIndex, ASource, ASourceIndex);
        ASame = false;
    };
    if (ASource.IsNull(ASourceIndex)) {
        if (!IsNull(AIndex)) {
            SetNull(AIndex);
            ASame = false;
        }
        return;
    }
    // A null target would read as 0, false or an empty text below and could pass for equal, so it
    // is filled without comparing.
    if (IsNull(AIndex))
        return copy();
    const TOrviTypeGroup group = OrviTypeGroupOf(AType);
    bool differs = false;
    switch (group) {
    case TOrviTypeGroup::Integer:
        differs = GetAsInt64(AIndex) != ASource.GetAsInt64(ASourceIndex);
        break;
    case TOrviTypeGroup::Number:
        // Stored 1.5 against 1.5000000001 differs by 1e-10, which is under the tolerance, so the
        // stored number stays.
        differs = std::fabs(GetAsFloat(AIndex) - ASource.GetAsFloat(ASourceIndex)) >= OrviRowP::NumberTolerance;
        break;
    case TOrviTypeGroup::Boolean:
        differs = GetAsBoolean(AIndex) != ASource.GetAsBoolean(ASourceIndex);
        break;
    case TOrviTypeGroup::Date:
    case TOrviTypeGroup::Time:
    case TOrviTypeGroup::Timestamp: {
        // A source text that does not parse raises here, before anything is written. A stored text
        // that does not parse gives no serial, counts as different and is replaced.
        const double source = OrviRowP::ReadDate(ASource.Present(ASourceIndex), OrviRowP::DateReadOf(group));
        const auto stored = OrviRowP::ComparableDate(Present(AIndex));
        differs = !stored || !OrviRowP::SameDatesOf(group)(*stored, source);
        break;
    }
    case TOrviTypeGroup::Text:
        // Tested by type, since the group alone does not tell these two from plain text. A null
        // source has returned earlier and does not raise.
        if (AType == lftImage || AType == lftFile)
            OrviRowP::RaiseUnsupportedType(AType, QStringLiteral("DataRow.SetValue"));
        differs = GetAsString(AIndex) != ASource.GetAsString(ASourceIndex);
        break;
    case TOrviTypeGroup::Beyond:
        OrviRowP::RaiseUnsupportedType(AType, QStringLiteral("DataRow.SetValue"));
    }
    if (differs)
        copy();
}

// Unlike the copy from another row, this converts AValue to the group's own form and stores the
// result as a new node. Conversion comes before comparison and writing, so one that raises leaves
// the row as it was.
void TOrviDataRow::SetValue(int AIndex, TOrviFieldType AType, const TGxFormulaValue &AValue, bool &ASame)
{
    ASame = true;
    if (AValue.ValueType == fvNull) {
        // An empty text already counts as null here: it is left in place and ASame stays true.
        if (!IsEmpty(AIndex)) {
            SetNull(AIndex);
            ASame = false;
        }
        return;
    }
    const TOrviTypeGroup group = OrviTypeGroupOf(AType);
    // Keeps an empty element from passing for zero: storing 0 over null writes 0 and sets ASame to
    // false, although GetAsInt64 reads that null as 0.
    const bool empty = IsEmpty(AIndex);
    switch (group) {
    case TOrviTypeGroup::Integer: {
        const std::int64_t value = TOrviPropValueConvert::ToInt(AValue);
        ASame = !empty && GetAsInt64(AIndex) == value;
        if (!ASame)
            SetAsInt64(AIndex, value);
        return;
    }
    case TOrviTypeGroup::Number: {
        const double value = TOrviPropValueConvert::ToDouble(AValue);
        ASame = !empty && std::fabs(GetAsFloat(AIndex) - value) < OrviRowP::NumberTolerance;
        if (!ASame)
            SetAsFloat(AIndex, value);
        return;
    }
    case TOrviTypeGroup::Boolean: {
        const bool value = TOrviPropValueConvert::ToBoolean(AValue);
        // Null reads as false, so storing false over null writes nothing and the element stays
        // null.
        ASame = GetAsBoolean(AIndex) == value;
        if (!ASame)
            SetAsBoolean(AIndex, value);
        return;
    }
    case TOrviTypeGroup::Date:
    case TOrviTypeGroup::Time:
    case TOrviTypeGroup::Timestamp: {
        const double value = OrviRowP::ConvertDate(group, AValue);
        // A stored text for the same date or time is kept as text. Otherwise the day serial is
        // written as a number, whatever form the element had.
        const auto stored = OrviRowP::ComparableDate(Present(AIndex));
        ASame = !empty && stored && OrviRowP::SameDatesOf(group)(*stored, value);
        if (!ASame)
            SetAsFloat(AIndex, value);
        return;
    }
    case TOrviTypeGroup::Text: {
        const QString value = TOrviPropValueConvert::ToStr(AValue);
        // Case counts here, unlike in IsSameValue, so "abc" is overwritten by "ABC". Null reads as
        // an empty text, so storing an empty text over null writes nothing.
        ASame = GetAsString(AIndex) == value;
        if (!ASame)
            SetAsString(AIndex, value);
        return;
    }
    case TOrviTypeGroup::Beyond:
        OrviRowP::RaiseUnhandledType(QStringLiteral("DataRow.SetValue"), AType);
    }
}

bool TOrviDataRow::IsSameValue(int AIndex, TOrviFieldType AType, const TOrviDataRow &AOther, int AOtherIndex) const
{
    const TOrviTypeGroup group = OrviTypeGroupOf(AType);
    // When the other side is null, an empty text in this row matches under the Text group; the
    // other groups need a null here. This is decided before the switch, so a null never raises for
    // an unhandled type.
    if (AOther.IsNull(AOtherIndex))
        return group == TOrviTypeGroup::Text ? IsEmpty(AIndex) : IsNull(AIndex);
    if (IsNull(AIndex))
        return false;
    switch (group) {
    case TOrviTypeGroup::Integer:
        return GetAsInt64(AIndex) == AOther.GetAsInt64(AOtherIndex);
    case TOrviTypeGroup::Number:
        return std::fabs(GetAsFloat(AIndex) - AOther.GetAsFloat(AOtherIndex)) < OrviRowP::NumberTolerance;
    case TOrviTypeGroup::Boolean:
        return GetAsBoolean(AIndex) == AOther.GetAsBoolean(AOtherIndex);
    case TOrviTypeGroup::Date:
    case TOrviTypeGroup::Time:
    case TOrviTypeGroup::Timestamp: {
        const auto sameDates = OrviRowP::SameDatesOf(group);
        // A floating number on either side makes this a comparison of serials, where the opposite
        // side may be a number or a text that parses. Two texts go to the text comparison, and any
        // other pairing, such as an integer with a text, is unequal.
        if (IsFloatValue(AIndex)) {
            const auto other = OrviRowP::ComparableDate(AOther.Present(AOtherIndex));
            return other && sameDates(*other, GetAsFloat(AIndex));
        }
        if (AOther.IsFloatValue(AOtherIndex)) {
            const auto own = OrviRowP::ComparableDate(Present(AIndex));
            return own && sameDates(*own, AOther.GetAsFloat(AOtherIndex));
        }
        return IsStringValue(AIndex) && AOther.IsStringValue(AOtherIndex) &&
               OrviRowP::SameTextsOf(group)(GetAsString(AIndex), AOther.GetAsString(AOtherIndex));
    }
    case TOrviTypeGroup::Text:
        // Case is ignored, so "ABC" and "abc" are the same value here, though the typed SetValue
        // would still write one over the other.
        return GetAsString(AIndex).compare(AOther.GetAsString(AOtherIndex), Qt::CaseInsensitive) == 0;
    case TOrviTypeGroup::Beyond:
        break;
    }
    // Reached only for the Beyond group with both values present, as every other case returns.
    OrviRowP::RaiseUnhandledType(QStringLiteral("DataRow.IsSameValue"), AType);
}

// Compares a stored element with a formula value, which is converted to the group's type first.
// Null follows the rule of the overload above: under Text it matches null or an empty text,
// otherwise only null.
bool TOrviDataRow::IsSameValue(int AIndex, TOrviFieldType AType, const TGxFormulaValue &AValue) const
{
    const TOrviTypeGroup group = OrviTypeGroupOf(AType);
    if (AValue.ValueType == fvNull)
        return group == TOrviTypeGroup::Text ? IsEmpty(AIndex) : IsNull(AIndex);
    if (IsNull(AIndex))
        return false;
    switch (group) {
    case TOrviTypeGroup::Integer:
        return GetAsInt64(AIndex) == TOrviPropValueConvert::ToInt(AValue);
    case TOrviTypeGroup::Number:
        return std::fabs(GetAsFloat(AIndex) - TOrviPropValueConvert::ToDouble(AValue)) < OrviRowP::NumberTolerance;
    case TOrviTypeGroup::Boolean:
        return GetAsBoolean(AIndex) == TOrviPropValueConvert::ToBoolean(AValue);
    case TOrviTypeGroup::Date:
    case TOrviTypeGroup::Time:
    case TOrviTypeGroup::Timestamp: {
        const auto own = OrviRowP::ComparableDate(Present(AIndex));
        // A stored text that does not parse is unequal, and AValue is then not converted at all.
        return own && OrviRowP::SameDatesOf(group)(*own, OrviRowP::ConvertDate(group, AValue));
    }
    case TOrviTypeGroup::Text:
        return GetAsString(AIndex).compare(TOrviPropValueConvert::ToStr(AValue), Qt::CaseInsensitive) == 0;
    case TOrviTypeGroup::Beyond:
        break;
    }
    OrviRowP::RaiseUnhandledType(QStringLiteral("DataRow.IsSameValue"), AType);
}

// This and the next two tests answer false for null or a text that does not parse, where GetAsDate
// and its siblings would raise.
bool TOrviDataRow::IsSameDate(int AIndex, double AValue) const
{
    const auto own = OrviRowP::ComparableDate(Present(AIndex));
    return own && TOrviFormatDateTime::SameDateValue(*own, AValue);
}

bool TOrviDataRow::IsSameTime(int AIndex, double AValue) const
{
    const auto own = OrviRowP::ComparableDate(Present(AIndex));
    return own && TOrviFormatDateTime::SameTimeValue(*own, AValue);
}

bool TOrviDataRow::IsSameDateTime(int AIndex, double AValue) const
{
    const auto own = OrviRowP::ComparableDate(Present(AIndex));
    return own && TOrviFormatDateTime::SameDateTimeValue(*own, AValue);
}

void TOrviDataRow::AddNull()
{
    FRecJo->Append(plat::TJsonNode::Null());
}

void TOrviDataRow::NullValue()
{
    // Goes through the virtual SetNull, so a derived row's override sees each element.
    for (int i = 0; i < FRecJo->Count(); ++i)
        SetNull(i);
}

void TOrviDataRow::AutoLength()
{
    if (!FOwner)
        return;
    // Only grows the array: a row longer than the column count keeps its extra values, and a row
    // already long enough is left unchanged.
    while (FRecJo->Count() < FOwner->GetDataColumnCount())
        AddNull();
}

void TOrviDataRow::Delete(int AIndex)
{
    FRecJo->RemoveAt(AIndex);
}

void TOrviDataRow::UpdateValues(const plat::JsonPtr &AValues)
{
    // Column names can be resolved only through an owner. Without one, or when AValues is not an
    // object, the call does nothing and raises nothing.
    if (!FOwner || !AValues || !AValues->IsKind(plat::TJsonKind::Object))
        return;
    for (const plat::TJsonMember &member : AValues->Members()) {
        const int index = FOwner->FindDataColumnIndex(member.Key);
        // A negative index marks a name that is no column, and that member is skipped. The others
        // are stored as they come, without conversion to the column's type.
        if (index >= 0)
            SetValueJo(index, member.Value);
    }
}

QString TOrviDataRow::SaveToJsonStr() const
{
    return FRecJo->AsJson();
}

// The first characters are tested before the names are compared: this runs
// for every property an expression reads.
void TOrviDataRow::GetPropValue(const QString &APropCaption, TGxFormulaValue &AResult)
{
    // An empty caption must not be indexed; the null QChar matches none of the tests below.
    const QChar first = APropCaption.isEmpty() ? QChar() : APropCaption[0];
    if (first == u'_' && APropCaption.compare(u"_rowNo", Qt::CaseInsensitive) == 0) {
        // Index 0 gives row number 1. This stands before the owner check, so a free row answers 0
        // instead of raising.
        AResult = NumberValue(fvNumber, FOwner ? FOwner->Indexof(this) + 1 : 0);
        return;
    }
    if (!FOwner)
        RaiseOrviErrorFmt(QStringLiteral("数据表[%1]中数据列[%2]未找到，请联系设计人员!"), QString(), APropCaption);
    if ((first == u's' || first == u'S') && APropCaption.compare(u"sys数据项", Qt::CaseInsensitive) == 0) {
        // Cleared first so that nothing of an earlier result remains beside the object. The
        // pointer refers to the table's own enumerator, so the result must not be used after the
        // table is gone.
        ClearFormulaValue(AResult);
        AResult.ValueType = fvObject;
        AResult.VObject = &FOwner->ColEnumer();
        return;
    }
    // The table's values win: a column whose caption equals one of their names cannot be read this
    // way.
    if (const TGxFormulaValue *value = FOwner->FindPropValue(APropCaption)) {
        AResult = *value;
        return;
    }
    const int index = FOwner->GetDataColumnIndexByFieldCaption(APropCaption);
    AResult = AsPropValueByIndex(index, FOwner->DataColumns(index)->FieldType());
}

// The field type, not the JSON kind, chooses the reading. A null or missing element gives a
// default-constructed value for every type, including those that raise below.
TGxFormulaValue TOrviDataRow::AsPropValueByIndex(int AIndex, TOrviFieldType AType)
{
    const plat::TJsonNode *node = Present(AIndex);
    if (!node)
        return {};
    switch (OrviTypeGroupOf(AType)) {
    case TOrviTypeGroup::Integer:
        return NumberValue(fvNumber, node->AsInteger());
    case TOrviTypeGroup::Number:
        return NumberValue(fvNumber, node->AsDouble());
    case TOrviTypeGroup::Boolean:
        return BooleanValue(node->AsBoolean());
    case TOrviTypeGroup::Text:
        return TextValue(node->AsString());
    case TOrviTypeGroup::Beyond:
        OrviRowP::RaiseUnsupportedType(AType, QStringLiteral("DataRow.GetPropValue"));
    default:
        // The date groups end here. This branch may rewrite the element, which is why reading a
        // property is not const.
        return DateKindValue(AIndex, AType);
    }
}

// Numbers are taken as they are; a date text is parsed and its serial
// replaces the text, so the next read finds a number. A text that does not
// parse raises instead of being replaced by a default date.
TGxFormulaValue TOrviDataRow::DateKindValue(int AIndex, TOrviFieldType AType)
{
    // Not tested for null, because AsPropValueByIndex has already returned in that case. A new
    // caller must keep to that.
    const plat::TJsonNode *node = Present(AIndex);
    if (node->IsKind(plat::TJsonKind::Double) || node->IsKind(plat::TJsonKind::Integer))
        return NumberValue(fvNumber, node->AsDouble());
    // An empty text becomes a real null, so later reads stop at the null test in
    // AsPropValueByIndex.
    if (node->AsString().isEmpty()) {
        SetNull(AIndex);
        return {};
    }
    const TOrviTypeGroup group = OrviTypeGroupOf(AType);
    // The text must be read before SetAsFloat below, which replaces the node that the pointer
    // refers to.
    const double value = OrviRowP::ReadDate(node, OrviRowP::DateReadOf(group));
    SetAsFloat(AIndex, value);
    // Time has no kind of its own here and is returned as fvDateTime, like Timestamp.
    return NumberValue(group == TOrviTypeGroup::Date ? fvDate : fvDateTime, value);
}

// Writes without comparing and does not report whether the value changed, unlike the SetValue
// overloads with ASame. The caption is looked up among the columns only, so names such as "_rowNo"
// get no special treatment.
void TOrviDataRow::SetPropValue(const QString &ACaption, const TGxFormulaValue &AValue)
{
    if (!FOwner)
        RaiseOrviErrorFmt(QStringLiteral("数据表[%1]中数据列[%2]未找到，请联系设计人员!"), QString(), ACaption);
    const int index = FOwner->GetDataColumnIndexByFieldCaption(ACaption);
    // Null needs no conversion, so it is accepted for every field type, even one that raises
    // below.
    if (AValue.ValueType == fvNull)
        return SetNull(index);
    const TOrviTypeGroup group = OrviTypeGroupOf(FOwner->DataColumns(index)->FieldType());
    switch (group) {
    case TOrviTypeGroup::Text:
        return SetAsString(index, TOrviPropValueConvert::ToStr(AValue));
    case TOrviTypeGroup::Integer:
        return SetAsInt64(index, TOrviPropValueConvert::ToInt(AValue));
    case TOrviTypeGroup::Number:
        return SetAsFloat(index, TOrviPropValueConvert::ToDouble(AValue));
    case TOrviTypeGroup::Boolean:
        return SetAsBoolean(index, TOrviPropValueConvert::ToBoolean(AValue));
    case TOrviTypeGroup::Beyond:
        RaiseOrviErrorFmt(QStringLiteral("数据行获取属性[%1]中有未处理的类型"), ACaption);
    default:
        // Dates are stored as serials, so a later property read takes the number as it is and
        // parses nothing.
        return SetAsFloat(index, OrviRowP::ConvertDate(group, AValue));
    }
}

// Replaces the whole lookup of the base row, so even "_rowNo" raises here.
void TOrviVirtualRow::GetPropValue(const QString &APropCaption, TGxFormulaValue &)
{
    RaiseOrviErrorFmt(QStringLiteral("属性%1不存在"), APropCaption);
}
