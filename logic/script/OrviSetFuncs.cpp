/*
 * Implements sets for formulas, passed between functions as JSON text of the form
 * {"type":"set","elements":[...]}. A function parses its arguments with SetArg, works on TOrviSet
 * objects and returns the result as JSON text again. Elements are null, Booleans, numbers, texts
 * or small objects for dates, and the comparison helpers in OrviSets decide when two count as the
 * same. Additions go through AddElement, which refuses duplicates and so keeps the first
 * occurrence and its position. The two tables at the end supply the functions and their help texts
 * to the loaders.
 */
#include "OrviSetFuncs.h"

#include "OrviClientFuncs_p.h"
#include "OrviFormatDateTime.h"

#include "GxFormulaFunctionCaller.h"
#include "OrviException.h"
#include "OrviTextUtils.h"

#include <algorithm>
#include <cmath>

using TOrviSet = TOrviSetFuncs::TOrviSet;

namespace OrviSets {

using TParams = std::span<const TGxFormulaValue>;

// The tolerance is absolute, so 0.1 + 0.2 and 0.3 are one element in spite of their rounding
// difference.
constexpr double NumberTolerance = 1e-9;
// Date values count days, so a millisecond is this fraction of one.
constexpr double OneMillisecond = 1.0 / 86400000.0;
constexpr std::int64_t DateType = 0;
constexpr std::int64_t DateTimeType = 2;

// AddNumber makes Double nodes while parsed JSON may hold Integer ones, so both kinds have to
// count as numbers.
bool IsNumber(const plat::TJsonNode &ANode)
{
    return ANode.IsKind(plat::TJsonKind::Integer) || ANode.IsKind(plat::TJsonKind::Double);
}

// A date is stored as an object with its type and day number, such as {"type":0,"value":45000},
// which keeps it distinct from the plain number 45000.
plat::JsonPtr DateElement(std::int64_t AType, double AValue)
{
    plat::JsonPtr element = plat::TJsonNode::Object();
    element->SetInteger(QStringLiteral("type"), AType);
    element->SetDouble(QStringLiteral("value"), AValue);
    return element;
}

// Date and date-time elements: same type, then the same day or the same
// moment within a millisecond.
bool SameDateElements(const plat::TJsonNode &A, const plat::TJsonNode &B)
{
    const std::int64_t type = A.GetInteger(QStringLiteral("type"));
    if (type != B.GetInteger(QStringLiteral("type")))
        return false;
    const double a = A.GetDouble(QStringLiteral("value"));
    const double b = B.GetDouble(QStringLiteral("value"));
    // For dates the time part is ignored: 45000.25 and 45000.75 are the same day. As date-times
    // they differ, and a date does not equal a date-time even at the same moment.
    return type == DateType ? std::trunc(a) == std::trunc(b) : std::fabs(a - b) < OneMillisecond;
}

bool SameElements(const plat::TJsonNode &A, const plat::TJsonNode &B)
{
    // Numbers are compared before the kinds, since an Integer 1 and a Double 1 would fail the kind
    // test.
    if (IsNumber(A) && IsNumber(B))
        return std::fabs(A.AsDouble() - B.AsDouble()) < NumberTolerance;
    if (A.Kind() != B.Kind())
        return false;
    switch (A.Kind()) {
    case plat::TJsonKind::Null:
        return true;
    case plat::TJsonKind::Boolean:
        return A.AsBoolean() == B.AsBoolean();
    case plat::TJsonKind::String:
        return A.AsString() == B.AsString();
    case plat::TJsonKind::Object:
        // Every object is taken for a date element; its other members play no part in the
        // comparison.
        return SameDateElements(A, B);
    default:
        return A.AsJson() == B.AsJson();
    }
}

// Applies the rules of SameElements to a formula value that has not been made into an element. The
// type counts: the text "2" does not match the number 2. Kinds that cannot be elements, such as
// references and arrays, match nothing.
bool ValueEqualsElement(const TGxFormulaValue &AValue, const plat::TJsonNode &AElement)
{
    switch (AValue.ValueType) {
    case fvNull:
        return AElement.IsNull();
    case fvNumber:
        return IsNumber(AElement) && std::fabs(double(AValue.VNumber) - AElement.AsDouble()) < NumberTolerance;
    case fvString:
        return AElement.IsKind(plat::TJsonKind::String) && AElement.AsString() == AValue.VString;
    case fvBoolean:
        return AElement.IsKind(plat::TJsonKind::Boolean) && AElement.AsBoolean() == AValue.VBoolean;
    case fvDate:
    case fvDateTime:
        return AElement.IsKind(plat::TJsonKind::Object)
            && SameDateElements(*DateElement(AValue.ValueType == fvDate ? DateType : DateTimeType,
                                             double(AValue.VNumber)),
                                AElement);
    default:
        return false;
    }
}

QString ElementText(const plat::TJsonNode &AElement)
{
    if (AElement.IsNull())
        return {};
    if (!AElement.IsKind(plat::TJsonKind::Object))
        return AElement.AsString();
    const double value = AElement.GetDouble(QStringLiteral("value"));
    switch (AElement.GetInteger(QStringLiteral("type"))) {
    case DateType:
        return TOrviFormatDateTime::DateToStr(value);
    case DateTimeType:
        return TOrviFormatDateTime::DateTimeToStr(value);
    default:
        return TOrviFormatDateTime::TimeToStr(value);
    }
}

} // namespace OrviSets

TOrviSet::TOrviSet() : FSetMainJo(plat::TJsonNode::Object()), FElementsAryJo(plat::TJsonNode::Array())
{
    FSetMainJo->SetString(QStringLiteral("type"), QStringLiteral("set"));
    // The main object and FElementsAryJo share one array node. Elements appended through the
    // member therefore appear when the main object is written as JSON.
    FSetMainJo->Set(QStringLiteral("elements"), FElementsAryJo);
}

TOrviSet::TOrviSet(const QString &ASet)
{
    Update(ASet);
}

// Replaces the old content even when ASet is no set. The object then reports IsSet as false,
// counts 0 elements and refuses additions until it is given a valid set.
bool TOrviSet::Update(const QString &ASet)
{
    FSetMainJo = plat::TJsonNode::Parse(ASet);
    FElementsAryJo = FSetMainJo && FSetMainJo->IsKind(plat::TJsonKind::Object) ? FSetMainJo->Get(QStringLiteral("elements"))
                                                                          : plat::JsonPtr();
    return IsSet();
}

bool TOrviSet::IsSet() const
{
    // The order of the tests matters: both pointers are checked before they are followed, because
    // Update can leave either of them null.
    return FSetMainJo && FElementsAryJo && FElementsAryJo->IsKind(plat::TJsonKind::Array)
        && FSetMainJo->GetString(QStringLiteral("type")).compare(u"set", Qt::CaseInsensitive) == 0;
}

const std::vector<plat::JsonPtr> &TOrviSet::Elements() const
{
    // The shared empty vector lets callers iterate over a non-set without a special case. The
    // returned reference refers to live contents, so the set must not be changed while it is being
    // walked.
    static const std::vector<plat::JsonPtr> none;
    return IsSet() ? FElementsAryJo->Elements() : none;
}

int TOrviSet::Count() const
{
    return int(Elements().size());
}

// Searches linearly, and AddElement calls it for each addition, so building a set of n distinct
// elements takes on the order of n² comparisons.
bool TOrviSet::Contains(const plat::JsonPtr &AElement) const
{
    const std::vector<plat::JsonPtr> &elements = Elements();
    return std::any_of(elements.begin(), elements.end(),
                       [&AElement](const plat::JsonPtr &AOwn) { return OrviSets::SameElements(*AOwn, *AElement); });
}

bool TOrviSet::ContainsValue(const TGxFormulaValue &AValue) const
{
    const std::vector<plat::JsonPtr> &elements = Elements();
    return std::any_of(elements.begin(), elements.end(),
                       [&AValue](const plat::JsonPtr &AOwn) { return OrviSets::ValueEqualsElement(AValue, *AOwn); });
}

// Returns the index of the new element, or -1 when it is a duplicate or this is no set. Adding 1,
// 2 and 1 to an empty set returns 0, 1 and -1. The node itself is stored, not a copy.
int TOrviSet::AddElement(const plat::JsonPtr &AElement)
{
    if (!IsSet() || Contains(AElement))
        return -1;
    FElementsAryJo->Append(AElement);
    return Count() - 1;
}

int TOrviSet::AddNull()
{
    return AddElement(plat::TJsonNode::Null());
}

int TOrviSet::AddBoolean(bool AValue)
{
    return AddElement(plat::TJsonNode::Boolean(AValue));
}

int TOrviSet::AddNumber(double AValue)
{
    return AddElement(plat::TJsonNode::Double(AValue));
}

int TOrviSet::AddText(const QString &AValue)
{
    // Blanks are trimmed before the duplicate test, so " a " and "a" become one element.
    return AddElement(plat::TJsonNode::String(TrimBlanks(AValue)));
}

int TOrviSet::AddDate(double AValue)
{
    return AddElement(OrviSets::DateElement(OrviSets::DateType, AValue));
}

int TOrviSet::AddDateTime(double AValue)
{
    return AddElement(OrviSets::DateElement(OrviSets::DateTimeType, AValue));
}

void TOrviSet::AddValue(const TGxFormulaValue &AValue)
{
    switch (AValue.ValueType) {
    case fvNull:
        AddNull();
        break;
    case fvBoolean:
        AddBoolean(AValue.VBoolean);
        break;
    case fvNumber:
        AddNumber(double(AValue.VNumber));
        break;
    case fvString:
        AddText(AValue.VString);
        break;
    case fvDate:
        AddDate(double(AValue.VNumber));
        break;
    case fvDateTime:
        AddDateTime(double(AValue.VNumber));
        break;
    default:
        // References, areas, arrays, errors and objects are left out without an error.
        break;
    }
}

bool TOrviSet::IsInclude(const TOrviSet &ASet) const
{
    const std::vector<plat::JsonPtr> &elements = ASet.Elements();
    // Asks whether this set holds all elements of ASet, so an empty ASet is included in any set.
    return std::all_of(elements.begin(), elements.end(), [this](const plat::JsonPtr &AElement) { return Contains(AElement); });
}

bool TOrviSet::Equal(const TOrviSet &ASet) const
{
    // With equal counts one direction is enough: if all elements of this set are in ASet, none is
    // left over there. This relies on the elements of each set being distinct; their order does
    // not matter.
    return Count() == ASet.Count() && ASet.IsInclude(*this);
}

void TOrviSet::Intersect(const TOrviSet &ASet)
{
    if (!IsSet())
        return;
    // Walks backwards because RemoveAt shifts the later elements down; going forwards would skip
    // the one after each removal. The survivors keep their order.
    for (int i = Count() - 1; i >= 0; --i) {
        if (!ASet.Contains(FElementsAryJo->At(i)))
            FElementsAryJo->RemoveAt(i);
    }
}

void TOrviSet::Union(const TOrviSet &ASet)
{
    // New elements follow the existing ones in the order of ASet. Merging a set with itself
    // appends nothing, so the loop does not disturb the list it is walking.
    for (const plat::JsonPtr &element : ASet.Elements())
        AddElement(element);
}

void TOrviSet::LoadFormText(const QString &AText, const QString &ADelimeter)
{
    *this = TOrviSet();
    // The search uses the full delimiter but the cut uses its trimmed length. With ", " the text
    // "a, b" leaves " b", and AddText removes the remaining blank.
    const qsizetype cut = TrimBlanks(ADelimeter).size();
    QString rest = AText;
    const auto addPart = [this](const QString &APart) {
        if (TrimBlanks(APart).isEmpty())
            AddNull();
        else
            AddText(APart);
    };
    // A delimiter at the very start ends the splitting, as an empty one does.
    for (qsizetype found = rest.indexOf(ADelimeter); found >= 1; found = rest.indexOf(ADelimeter)) {
        // Splitting "a,b,,c" at "," adds a and b; the rest ",c" starts with the delimiter, so the
        // loop ends and ",c" becomes the last element. With "a,b," the rest is empty and adds
        // null.
        addPart(rest.left(found));
        rest = rest.mid(found + cut);
    }
    addPart(rest);
}

QString TOrviSet::SaveToText(const QString &ADelimeter) const
{
    QString text;
    for (const plat::JsonPtr &element : Elements())
        text += OrviSets::ElementText(*element) + ADelimeter;
    // Each element is followed by a delimiter, so one surplus delimiter is removed at the end: a,
    // null and b with ";" first give "a;;b;" and then "a;;b".
    if (!ADelimeter.isEmpty() && text.endsWith(ADelimeter))
        text.chop(ADelimeter.size());
    return text;
}

QString TOrviSet::SaveToJsonStr() const
{
    return FSetMainJo ? FSetMainJo->AsJson() : QString();
}

namespace OrviSets {

[[noreturn]] void RaiseNotSet(const TGxFormulaFunctionCaller &ACaller, const QString &AArgument)
{
    RaiseOrviErrorFmt(QStringLiteral("%1的参数%2必须是集合格式"), ACaller.FunctionDefine().Name(), AArgument);
}

// Number 0 is for functions with a single set, whose message then names the argument without a
// number.
QString SetArgument(int ANumber)
{
    return ANumber > 0 ? QStringLiteral("集合%1").arg(ANumber) : QStringLiteral("集合");
}

// Null reaches a text parameter as the empty text.
bool IsNullArg(const TGxFormulaValue &AValue)
{
    return AValue.ValueType == fvNull || (AValue.ValueType == fvString && AValue.VString.isEmpty());
}

// An argument as a set: null is the empty set; any other text must be set JSON.
TOrviSet SetArg(const TGxFormulaFunctionCaller &ACaller, const TGxFormulaValue &AValue, int ANumber)
{
    if (IsNullArg(AValue))
        return TOrviSet();
    TOrviSet set(AValue.ValueType == fvString ? AValue.VString : QString());
    if (!set.IsSet())
        RaiseNotSet(ACaller, SetArgument(ANumber));
    return set;
}

// Keeps those elements of the first set that all the others contain, in the order of the first. A
// null argument or an empty intermediate result settles the answer early, so arguments after that
// point are not checked for the set format.
TGxFormulaValue Intersection(TGxFormulaFunctionCaller &ACaller, TParams AParams)
{
    TOrviSet result = SetArg(ACaller, AParams[0], 1);
    for (std::size_t i = 1; i < AParams.size() && !result.IsNull(); ++i) {
        if (IsNullArg(AParams[i]))
            return TextValue(TOrviSet().SaveToJsonStr());
        const TOrviSet other = SetArg(ACaller, AParams[i], int(i));
        if (other.IsNull())
            return TextValue(TOrviSet().SaveToJsonStr());
        result.Intersect(other);
    }
    return TextValue(result.SaveToJsonStr());
}

TGxFormulaValue UnionOf(TGxFormulaFunctionCaller &ACaller, TParams AParams)
{
    TOrviSet result = SetArg(ACaller, AParams[0], 1);
    for (std::size_t i = 1; i < AParams.size(); ++i) {
        // Null adds nothing to a union and is skipped; other arguments must be sets or SetArg
        // raises.
        if (!IsNullArg(AParams[i]))
            result.Union(SetArg(ACaller, AParams[i], int(i)));
    }
    return TextValue(result.SaveToJsonStr());
}

const TOrviFuncRegistration SetFuncs[] = {
    {u"包含", {ptString, ptString}, ptBoolean, 2, 2,
     [](TGxFormulaFunctionCaller &ACaller, TParams AParams) {
         // A null second argument counts as the empty set, so the answer is then true.
         return BooleanValue(SetArg(ACaller, AParams[0], 1).IsInclude(SetArg(ACaller, AParams[1], 2)));
     }},
    {u"属于", {ptVar, ptString}, ptBoolean, 2, 2,
     [](TGxFormulaFunctionCaller &ACaller, TParams AParams) {
         // The element comes first and keeps its own type, so the set is read from the second
         // parameter.
         return BooleanValue(SetArg(ACaller, AParams[1], 1).ContainsValue(AParams[0]));
     }},
    {u"集合相同", {ptString, ptString}, ptBoolean, 2, 2,
     [](TGxFormulaFunctionCaller &ACaller, TParams AParams) {
         return BooleanValue(SetArg(ACaller, AParams[0], 1).Equal(SetArg(ACaller, AParams[1], 2)));
     }},
    {u"集合", {ptVar}, ptString, 0, 1000,
     [](TGxFormulaFunctionCaller &, TParams AParams) {
         // Without arguments the result is the JSON of an empty set, not null.
         TOrviSet set;
         for (const TGxFormulaValue &value : AParams)
             set.AddValue(value);
         return TextValue(set.SaveToJsonStr());
     }},
    {u"交集", {ptString, ptString}, ptString, 2, 2, Intersection},
    {u"并集", {ptString, ptString}, ptString, 2, 2, UnionOf},
    {u"文本转集合", {ptString, ptString}, ptString, 2, 2,
     [](TGxFormulaFunctionCaller &, TParams AParams) {
         TOrviSet set;
         // An empty text gives a set with one null element rather than an empty set.
         set.LoadFormText(AParams[0].VString, AParams[1].VString);
         return TextValue(set.SaveToJsonStr());
     }},
    {u"集合转文本", {ptString, ptString}, ptString, 2, 2,
     [](TGxFormulaFunctionCaller &ACaller, TParams AParams) {
         return TextValue(SetArg(ACaller, AParams[0], 0).SaveToText(AParams[1].VString));
     }},
};

// Each entry holds a call pattern, a description and an example for one function of SetFuncs. The
// names before the brackets repeat those in SetFuncs, so a renamed function has to be changed in
// both tables.
const TOrviFunDefineText SetDefines[] = {
    {u"包含(<集合1>, <集合2>)", u"集合1是否包含集合2的全部元素", u"包含(集合(1,2,3), 集合(1,2))"},
    {u"属于(<元素>, <集合>)", u"元素是否属于集合", u"属于(2, 集合(1,2,3))"},
    {u"集合相同(<集合1>, <集合2>)", u"两个集合的元素是否相同", u"集合相同(集合(1,2), 集合(2,1))"},
    {u"集合(<元素1>,<元素2>,<元素3>...)", u"由各元素组成集合，重复的元素只保留一个", u"集合(1, \"a\", 当前日期)"},
    {u"交集(<集合1>,<集合2>,<集合3>...)", u"返回集合1中也属于集合2的元素", u"交集(集合(1,2,3), 集合(2,3,4))"},
    {u"并集(<集合1>,<集合2>,<集合3>...)", u"返回集合1加上集合2中集合1没有的元素", u"并集(集合(1,2), 集合(2,3))"},
    {u"文本转集合(<文本>, <分隔符>)", u"按分隔符把文本切分为集合", u"文本转集合(\"a,b,c\", \",\")"},
    {u"集合转文本(<集合>, <分隔符>)", u"把集合的元素用分隔符连接成文本", u"集合转文本(集合(1,2,3), \";\")"},
};

} // namespace OrviSets

void TOrviSetFuncs::LoadFunDefine(TOrviExpressionCatalog *ASender, const TOrviFunDefineLoader &ADefineLoader)
{
    LoadClientFunDefines(ASender, ADefineLoader, OrviSets::SetDefines);
}

void TOrviSetFuncs::LoadFuncs(TGxUserFunctionList *AFuncList)
{
    RegisterClientFuncs(AFuncList, OrviSets::SetFuncs);
}
