/*
 * Turns a list definition (fields, filter, parameters, sort tree, client formula) into JSON and
 * back, and derives grid table maps from its fields. The field list is the shared centre: saving,
 * the table maps and the lookups all walk it in order, and a field's position becomes its grid
 * column. TOrviListFieldManager hands out field names from a running seed that is saved with the
 * fields. BuildTableMap stores a snapshot that AssignToTableMap later loads, so it has to run
 * again after the fields change. TOrviListSelectDefine adds the source tables and the view size
 * around the base class's reading and writing.
 */
#include "OrviListDataSpecDefine.h"

#include "OrviClientFormulaJson.h"
#include "OrviException.h"
#include "OrviFieldParam.h"
#include "OrviFormPermission.h"
#include "OrviJoinOnDataSrcDefine.h"
#include "OrviSortTreeDefine.h"
#include "OrviTableMap.h"

#include <algorithm>

namespace OrviListDataSpecP {

// One row per aggregate function: the word stored in JSON and the formula pattern, where both %1
// marks take the column name.
struct TAggWord
{
    TOrviAggFunc Func;
    const char16_t *Word;
    const char16_t *Formula;
};

// A new TOrviAggFunc value needs a row here, or ToStr and ToFormula throw for it. The words are
// stored in saved definitions, so changing one makes ToAggFunc miss it in older data.
const TAggWord AggWords[] = {
    {afNone, u"none", u""},           {afSum, u"sum", u"sum(%1:%1)"}, {afCount, u"count", u"count(%1:%1)"},
    {afAvg, u"average", u"average(%1:%1)"}, {afMax, u"max", u"max(%1:%1)"}, {afMin, u"min", u"min(%1:%1)"},
};

// Looks the function up by value, not by index, so the row order is free. AAction only goes into
// the exception and tells what was being done when no row matched.
const TAggWord &AggWordOf(TOrviAggFunc AFunc, const QString &AAction)
{
    for (const TAggWord &word : AggWords)
        if (word.Func == AFunc)
            return word;
    throw EOrviNotHandleEnumException<TOrviAggFunc>(AAction, AFunc, OrviAggFuncNames);
}

// The "fieldMapList" element of a list field in the table map.
plat::JsonPtr FieldMapJo(const TOrviListField &AField, int ACol, int ARow)
{
    plat::JsonPtr result = plat::TJsonNode::Object();
    result->SetString(QStringLiteral("caption"), AField.Caption());
    result->SetString(QStringLiteral("name"), AField.Name());
    result->SetInteger(QStringLiteral("type"), AField.FieldType());
    result->SetInteger(QStringLiteral("col"), ACol);
    result->SetInteger(QStringLiteral("row"), ARow);
    return result;
}

// The order is left, top, right, bottom: a map of five fields from column 1, row 1 gives
// "1,1,5,2".
QString GridRange(int ALeft, int ATop, int ARight, int ABottom)
{
    return QStringLiteral("%1,%2,%3,%4").arg(ALeft).arg(ATop).arg(ARight).arg(ABottom);
}

} // namespace OrviListDataSpecP

QString TOrviAggFuncConvertor::ToStr(TOrviAggFunc aAggFunc)
{
    return QString::fromUtf16(OrviListDataSpecP::AggWordOf(aAggFunc, QStringLiteral("保存汇总类型")).Word);
}

// The comparison is exact and case-sensitive: "sum" gives afSum, while "Sum" or an unknown word
// gives ADef and no exception.
TOrviAggFunc TOrviAggFuncConvertor::ToAggFunc(const QString &aAggFuncStr, TOrviAggFunc ADef)
{
    for (const auto &word : OrviListDataSpecP::AggWords)
        if (aAggFuncStr == QStringView(word.Word))
            return word.Func;
    return ADef;
}

// For afAvg and column "B" the pattern "average(%1:%1)" becomes "average(B:B)". The row is looked
// up before the afNone test, so a value without a row throws here too, and afNone gives an empty
// string.
QString TOrviAggFuncConvertor::ToFormula(TOrviAggFunc aAggFunc, const QString &AColName)
{
    const auto &word = OrviListDataSpecP::AggWordOf(aAggFunc, QStringLiteral("生成汇总公式"));
    return aAggFunc == afNone ? QString() : QString::fromUtf16(word.Formula).arg(AColName);
}

// Most keys are optional: an absent one leaves the field's present value, which for a field just
// added by TOrviListFieldManager::ReadFromJson is its initial one. AFieldJo must not be null.
void TOrviListField::ReadListFieldJson(const plat::JsonPtr &AFieldJo)
{
    AFieldJo->ReadString(QStringLiteral("exprCaption"), Expression);
    QString text;
    if (AFieldJo->ReadString(QStringLiteral("name"), text))
        TOrviPropDefine::ReadName(text);
    if (AFieldJo->ReadString(QStringLiteral("caption"), text))
        BareSetCaption(text);
    AFieldJo->ReadBoolean(QStringLiteral("visible"), Visible);
    AFieldJo->ReadInteger(QStringLiteral("width"), Width);
    // Read into a plain integer first, so that OrviFieldTypeOf converts the number before it
    // reaches SetFieldType.
    std::int64_t type = 0;
    if (AFieldJo->ReadInteger(QStringLiteral("type"), type))
        SetFieldType(OrviFieldTypeOf(type));
    AFieldJo->ReadInteger(QStringLiteral("sortType"), SortType);
    AFieldJo->ReadBoolean(QStringLiteral("isReturnValue"), IsReturnValue);
    // An unknown word turns aggregation off; an absent key leaves AggFunc as it is.
    if (AFieldJo->ReadString(QStringLiteral("aggFunc"), text))
        AggFunc = TOrviAggFuncConvertor::ToAggFunc(text, afNone);
    // Unlike the keys above, this one is assigned even when absent, so the former value never
    // survives a read.
    IsSupportFuzzySearch = AFieldJo->GetBoolean(QStringLiteral("isSupportFuzzySearch"));
}

// Expression and caption are trimmed only in the output; the field in memory keeps its outer
// spaces until it is read again.
plat::JsonPtr TOrviListField::SaveListFieldJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Object();
    result->SetString(QStringLiteral("exprCaption"), Expression.trimmed());
    result->SetString(QStringLiteral("name"), Name());
    result->SetString(QStringLiteral("caption"), Caption().trimmed());
    result->SetBoolean(QStringLiteral("visible"), Visible);
    result->SetInteger(QStringLiteral("width"), Width);
    result->SetInteger(QStringLiteral("type"), FieldType());
    result->SetInteger(QStringLiteral("sortType"), SortType);
    // "aggFunc" is left out for afNone, so its absence in the JSON means no aggregation.
    if (AggFunc != afNone)
        result->SetString(QStringLiteral("aggFunc"), TOrviAggFuncConvertor::ToStr(AggFunc));
    result->SetBoolean(QStringLiteral("isReturnValue"), IsReturnValue);
    result->SetBoolean(QStringLiteral("isSupportFuzzySearch"), IsSupportFuzzySearch);
    return result;
}

// Counts up from the last number given and skips names in use, ignoring case. With NameSeed 2 and
// a field named "F3", f3 is taken, so the result is "f4" and NameSeed becomes 4. The seed only
// moves forward here, so the name of a deleted field is not handed out again.
QString TOrviListFieldManager::NewFieldName()
{
    int n = NameSeed + 1;
    const auto taken = [this](const QString &AName) {
        return std::any_of(begin(), end(), [&](const TOrviListField *AField) {
            return !AField->Name().isEmpty() && AField->Name().compare(AName, Qt::CaseInsensitive) == 0;
        });
    };
    while (taken(QStringLiteral("f%1").arg(n)))
        ++n;
    NameSeed = n;
    return QStringLiteral("f%1").arg(n);
}

// The manager owns the new field; the caller gets a plain pointer to it.
TOrviListField *TOrviListFieldManager::AddField()
{
    const QString name = NewFieldName();
    TOrviListField *field = Add(std::make_unique<TOrviListField>());
    field->SetName(name);
    return field;
}

// Each name is set before the next one is sought, and the seed moves on as well, so several
// unnamed fields get different names.
void TOrviListFieldManager::FixedUpFieldName()
{
    for (TOrviListField *field : *this)
        if (field->Name().isEmpty())
            field->SetName(NewFieldName());
}

bool TOrviListFieldManager::HasAggItem() const
{
    return std::any_of(begin(), end(), [](const TOrviListField *AField) { return AField->AggFunc != afNone; });
}

// Replaces all fields, and without "fieldList" the list ends up empty. The seed may lag behind the
// names read: with seed 0 and f1 to f3 present, NewFieldName steps past them to f4.
void TOrviListFieldManager::ReadFromJson(const plat::JsonPtr &AOwnerJson)
{
    Clear();
    if (const plat::JsonPtr fields = AOwnerJson->Get(QStringLiteral("fieldList")))
        for (const plat::JsonPtr &fieldJo : fields->Elements())
            Add(std::make_unique<TOrviListField>())->ReadListFieldJson(fieldJo);
    NameSeed = int(AOwnerJson->GetInteger(QStringLiteral("fieldNameSeed")));
}

// Not const, because fields without a name get one first. That has to precede both the field
// array, which stores the names, and "fieldNameSeed", which must cover the numbers just used.
void TOrviListFieldManager::SaveToJson(const plat::JsonPtr &AOwnerJson)
{
    FixedUpFieldName();
    plat::JsonPtr fields = plat::TJsonNode::Array();
    for (const TOrviListField *field : *this)
        fields->Append(field->SaveListFieldJson());
    AOwnerJson->Set(QStringLiteral("fieldList"), fields);
    AOwnerJson->SetInteger(QStringLiteral("fieldNameSeed"), NameSeed);
}

// The client formula starts as what ReadClientFormulaJo makes of no JSON, so SaveToJson has a
// value to write before anything was read.
TOrviListDataSpecDefine::TOrviListDataSpecDefine()
    : FFieldList(std::make_unique<TOrviListFieldManager>()),
      FFieldParamManager(std::make_unique<TOrviFieldParamManager>()),
      FSortTreeDefine(std::make_unique<TOrviSortTreeDefine>()), FClientFormula(ReadClientFormulaJo({})),
      FTemplatePropDefine(std::make_unique<TOrviObjectField>())
{
    FSortTreeDefine->Width = 185;
    FSortTreeDefine->DefWidth = 185;
    // Ties the template property to this object; IsSame relies on that property to recognise the
    // definition.
    FTemplatePropDefine->SetBizClass(this);
}

TOrviListDataSpecDefine::~TOrviListDataSpecDefine() = default;

// Created on first use, so a definition that is neither read nor asked for permissions holds none.
TOrviFormPermissions &TOrviListDataSpecDefine::GetPermissions()
{
    if (!FPermissions)
        FPermissions = std::make_unique<TOrviFormPermissions>();
    return *FPermissions;
}

// The first field marked as return value wins when several are marked; null when none is.
TOrviListField *TOrviListDataSpecDefine::GetReturnField() const
{
    const auto found = std::find_if(FFieldList->begin(), FFieldList->end(),
                                    [](const TOrviListField *AField) { return AField->IsReturnValue; });
    return found == FFieldList->end() ? nullptr : *found;
}

// The template property carries the same name as its class name, so both must change together.
void TOrviListDataSpecDefine::SetName(const QString &AValue)
{
    TOrviDataSpecDefine::SetName(AValue);
    FTemplatePropDefine->SetObjClassName(AValue);
}

// One column per field from column 1, over rows 1 and 2.
void TOrviListDataSpecDefine::BuildTableMap()
{
    BuildTableMapJson(1, 1, FFieldList->Count(), 2);
}

// Fields take columns ALeft, ALeft + 1 and so on in row ATop. ARight and ABottom go only into
// "gridRange", so the caller must make them fit: four fields from column 3 end in column 6. Each
// call replaces the stored map.
void TOrviListDataSpecDefine::BuildTableMapJson(int ALeft, int ATop, int ARight, int ABottom)
{
    FTableMapJo = plat::TJsonNode::Object();
    const QString name = GetName();
    FTableMapJo->SetString(QStringLiteral("tableCaption"), name.isEmpty() ? GetDefaultTableCaption() : name);
    FTableMapJo->SetString(QStringLiteral("tableName"), QStringLiteral("dataList"));
    FTableMapJo->SetInteger(QStringLiteral("fillDirection"), 1);
    SaveAppViewKeys(FTableMapJo);
    FTableMapJo->SetBoolean(QStringLiteral("isAllowExtendData"), false);
    FTableMapJo->SetString(QStringLiteral("gridRange"), OrviListDataSpecP::GridRange(ALeft, ATop, ARight, ABottom));
    plat::JsonPtr fields = plat::TJsonNode::Array();
    int col = ALeft;
    for (const TOrviListField *field : *FFieldList) {
        plat::JsonPtr fieldJo = OrviListDataSpecP::FieldMapJo(*field, col++, ATop);
        // Here every field is visible, whatever its Visible flag says; TableMapListJo writes the
        // flag itself.
        fieldJo->SetBoolean(QStringLiteral("visible"), true);
        fieldJo->SetInteger(QStringLiteral("width"), field->Width);
        fields->Append(fieldJo);
    }
    FTableMapJo->Set(QStringLiteral("fieldMapList"), fields);
}

// Loads the snapshot made by BuildTableMapJson. Without a snapshot, or with an empty field list,
// the target map is cleared so that it keeps no old fields.
void TOrviListDataSpecDefine::AssignToTableMap(TOrviTableMap &ATableMap) const
{
    if (FFieldList->Count() > 0 && FTableMapJo)
        ATableMap.ReadFromJson(FTableMapJo, true, true);
    else
        ATableMap.Clear();
}

// Builds the saved map afresh from the fields and does not touch FTableMapJo. A hidden field still
// takes its column: if the second of three is hidden, the third stays in column 3.
plat::JsonPtr TOrviListDataSpecDefine::TableMapListJo() const
{
    plat::JsonPtr table = plat::TJsonNode::Object();
    table->SetString(QStringLiteral("tableCaption"), QStringLiteral("xx"));
    table->SetString(QStringLiteral("tableName"), QStringLiteral("xx"));
    table->SetInteger(QStringLiteral("fillDirection"), 1);
    table->SetBoolean(QStringLiteral("isAllowExtendData"), false);
    SaveAppViewKeys(table);
    table->SetString(QStringLiteral("gridRange"), OrviListDataSpecP::GridRange(1, 1, FFieldList->Count(), 2));
    plat::JsonPtr fields = plat::TJsonNode::Array();
    int col = 1;
    for (const TOrviListField *field : *FFieldList) {
        plat::JsonPtr fieldJo = OrviListDataSpecP::FieldMapJo(*field, col++, 1);
        fieldJo->SetInteger(QStringLiteral("width"), field->Width);
        fieldJo->SetBoolean(QStringLiteral("visible"), field->Visible);
        fieldJo->SetBoolean(QStringLiteral("isSupportFuzzySearch"), field->IsSupportFuzzySearch);
        fields->Append(fieldJo);
    }
    table->Set(QStringLiteral("fieldMapList"), fields);
    plat::JsonPtr result = plat::TJsonNode::Array();
    result->Append(table);
    return result;
}

// Null JSON still goes to the base class, and IsDistinct then keeps its value.
void TOrviListDataSpecDefine::ReadSpecKeys(const plat::JsonPtr &AJson)
{
    TOrviDataSpecDefine::ReadSpecKeys(AJson);
    if (AJson)
        IsDistinct = AJson->GetBoolean(QStringLiteral("isDistinct"));
}

void TOrviListDataSpecDefine::SaveSpecKeys(const plat::JsonPtr &AJson) const
{
    TOrviDataSpecDefine::SaveSpecKeys(AJson);
    AJson->SetBoolean(QStringLiteral("isDistinct"), IsDistinct);
}

// Brings the keys to a consistent state: an unknown style becomes avsAuto, grouping holds only for
// avsAuto and avsContent, and both item counts end up at least 1.
void TOrviListDataSpecDefine::ReadAppViewKeys(const plat::JsonPtr &AJson)
{
    const QString style = AJson->GetString(QStringLiteral("appViewStyle"));
    const auto found = NameToEnum(OrviAppListViewStyleWords, style);
    // The word found is turned back into text and compared, so only the exact spelling counts,
    // even if NameToEnum matches more loosely.
    AppViewStyle = found && style == EnumToName(OrviAppListViewStyleWords, *found) ? *found : avsAuto;
    const bool groupable = AppViewStyle == avsAuto || AppViewStyle == avsContent;
    AppViewAutoGroupBy = groupable && AJson->GetBoolean(QStringLiteral("appViewAutoGroupBy"));
    // Other styles do not use the counts from the JSON and keep the present ones.
    if (AppViewStyle == avsContent) {
        AppViewItemRowCount = int(AJson->GetInteger(QStringLiteral("appViewItemRowCount")));
        AppViewItemColCount = int(AJson->GetInteger(QStringLiteral("appViewItemColCount")));
    }
    // A count below 1 falls back to its default: 0 rows and 4 columns become 3 rows and 4 columns.
    if (AppViewItemRowCount < 1)
        AppViewItemRowCount = 3;
    if (AppViewItemColCount < 1)
        AppViewItemColCount = 2;
}

// Writes only what departs from the defaults or matters for the style, under the same conditions
// that ReadAppViewKeys applies. The definition and both table maps use it, so a new key appears in
// all of them.
void TOrviListDataSpecDefine::SaveAppViewKeys(const plat::JsonPtr &AJson) const
{
    if (AppViewStyle != avsAuto)
        AJson->SetString(QStringLiteral("appViewStyle"), EnumToName(OrviAppListViewStyleWords, AppViewStyle));
    if (AppViewAutoGroupBy && (AppViewStyle == avsAuto || AppViewStyle == avsContent))
        AJson->SetBoolean(QStringLiteral("appViewAutoGroupBy"), true);
    if (AppViewStyle == avsContent) {
        AJson->SetInteger(QStringLiteral("appViewItemRowCount"), AppViewItemRowCount);
        AJson->SetInteger(QStringLiteral("appViewItemColCount"), AppViewItemColCount);
    }
}

plat::JsonPtr TOrviListDataSpecDefine::SaveToJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Object();
    WriteFormKeys(result);
    result->SetBoolean(QStringLiteral("isAllowInput"), IsAllowInput);
    result->SetBoolean(QStringLiteral("isProtected"), IsProtected);
    result->SetString(QStringLiteral("filter"), Filter);
    result->SetInteger(QStringLiteral("limitCount"), LimitCount);
    SaveAppViewKeys(result);
    result->Set(QStringLiteral("paramList"), FFieldParamManager->SaveToJson());
    SaveExtraJson(result);
    // Must come before TableMapListJo: it names the unnamed fields, and the table map stores those
    // names too. Saving can therefore change fields although this method is const, since constness
    // does not reach through the pointer.
    FFieldList->SaveToJson(result);
    result->Set(QStringLiteral("tableMapList"), TableMapListJo());
    result->Set(QStringLiteral("sortTreeDefine"), FSortTreeDefine->SaveToJson());
    result->Set(QStringLiteral("clientFormula"), FClientFormula);
    return result;
}

// Null JSON changes nothing. "tableMapList" is not read back, because TableMapListJo derives it
// from the fields at each save.
void TOrviListDataSpecDefine::ReadFromJson(const plat::JsonPtr &AJson)
{
    if (!AJson)
        return;
    ReadFormKeys(AJson);
    AJson->ReadBoolean(QStringLiteral("isAllowInput"), IsAllowInput);
    AJson->ReadBoolean(QStringLiteral("isProtected"), IsProtected);
    AJson->ReadString(QStringLiteral("filter"), Filter);
    // Reset first, so an absent "limitCount" gives -1 and not the limit from an earlier read.
    LimitCount = -1;
    AJson->ReadInteger(QStringLiteral("limitCount"), LimitCount);
    ReadAppViewKeys(AJson);
    if (AJson->Contains(QStringLiteral("paramList")))
        FFieldParamManager->ReadFromJson(AJson->Get(QStringLiteral("paramList")));
    ReadExtraJson(AJson);
    FFieldList->ReadFromJson(AJson);
    TOrviFormPermissionReader::ReadFromJson(GetPermissions(), AJson->Get(QStringLiteral("permissionList")));
    // The sort tree is handed this definition, whose fields have already been read at this point.
    if (const plat::JsonPtr sortTree = AJson->Get(QStringLiteral("sortTreeDefine")))
        FSortTreeDefine->ReadFromJson(sortTree, this);
    FClientFormula = ReadClientFormulaJo(AJson);
}

namespace OrviListDataSpecP {

// Returns the first field in list order that passes the test, or null. The list keeps ownership.
template <class TTest>
TOrviListField *FindField(const TOrviListFieldManager &AFields, TTest ATest)
{
    const auto found = std::find_if(AFields.begin(), AFields.end(), [&](const TOrviListField *AField) {
        return ATest(*AField);
    });
    return found == AFields.end() ? nullptr : *found;
}

} // namespace OrviListDataSpecP

// Case counts here, although NewFieldName ignores it when it looks for a free name: "F1" does not
// find "f1".
TOrviField *TOrviListDataSpecDefine::FindFieldByName(const QString &AFieldName) const
{
    return OrviListDataSpecP::FindField(*FFieldList, [&](const TOrviListField &AField) { return AField.Name() == AFieldName; });
}

TOrviField *TOrviListDataSpecDefine::FindFieldByCaption(const QString &AFieldCaption) const
{
    return OrviListDataSpecP::FindField(*FFieldList,
                                        [&](const TOrviListField &AField) { return AField.Caption() == AFieldCaption; });
}

TOrviListField *TOrviListDataSpecDefine::FindFieldByCaptionIgnoreCase(const QString &ACaption) const
{
    return OrviListDataSpecP::FindField(*FFieldList, [&](const TOrviListField &AField) {
        return AField.Caption().compare(ACaption, Qt::CaseInsensitive) == 0;
    });
}

// Always throws. RaiseNoImp does not return, which is why no return statement follows.
QString TOrviListDataSpecDefine::GetFiledMapExpress(const TOrviField *AField) const
{
    (void)AField;
    RaiseNoImp(QStringLiteral("GetFiledMapExpress"));
}

// The expression is taken as a caption, ignoring case, so "price" finds the field captioned
// "Price".
TOrviField *TOrviListDataSpecDefine::FindFieldByExpress(const QString &AExpression) const
{
    return FindFieldByCaptionIgnoreCase(AExpression);
}

TOrviField *TOrviListDataSpecDefine::GetBasePropDefine(int AIndex) const
{
    return FFieldList->Items(AIndex);
}

// Compares addresses, not names: a field outside this list gives -1 even if it has the same name
// as one inside.
int TOrviListDataSpecDefine::IndexOfBasePropDefine(const TOrviField *AField) const
{
    const auto found = std::find(FFieldList->begin(), FFieldList->end(), AField);
    return found == FFieldList->end() ? -1 : int(found - FFieldList->begin());
}

TOrviField *TOrviListDataSpecDefine::FindBasePropDefineByCaption(const QString &ACaption) const
{
    return FindFieldByCaption(ACaption);
}

TOrviField *TOrviListDataSpecDefine::FindBasePropDefineByName(const QString &AName) const
{
    return FindFieldByName(AName);
}

// A given alias replaces the definition's own name as the root of the path.
QString TOrviListDataSpecDefine::GetPath(const QString &ARootAlias) const
{
    return ARootAlias.isEmpty() ? GetName() : ARootAlias;
}

// True for this very object or for a class that shares its template property; null gives false.
bool TOrviListDataSpecDefine::IsSame(const IOrviBizClass *ABizClass) const
{
    return ABizClass && (ABizClass->GetBizObject() == this ||
                         ABizClass->GetBizClassPropDefine() == FTemplatePropDefine.get());
}

// The method is const but has to return a non-const interface, hence the cast; callers can change
// the definition through the result.
IOrviBizTemplate *TOrviListDataSpecDefine::QueryBizTemplate() const
{
    return const_cast<TOrviListDataSpecDefine *>(this);
}

// The definition knows no class but itself, so the caption must equal its own exactly; otherwise
// the result is null.
IOrviBizClass *TOrviListDataSpecDefine::FindBizClassByCaption(const QString &ACaption) const
{
    return ACaption == Caption ? const_cast<TOrviListDataSpecDefine *>(this) : nullptr;
}

IOrviBizClass *TOrviListDataSpecDefine::FindBizClassOfField(const TOrviField *AField) const
{
    return AField ? FindBizClassByCaption(AField->Caption()) : nullptr;
}

QString TOrviListDataSpecDefine::GetBasePropPath(const TOrviField *AProp) const
{
    (void)AProp;
    RaiseNoImp(QStringLiteral("GetBasePropPath"));
}

bool TOrviListDataSpecDefine::FindBasePropDefineByPath(const QString &AExpression, TOrviField *&AField) const
{
    (void)AExpression;
    (void)AField;
    RaiseNoImp(QStringLiteral("FindBasePropDefineByPath"));
}

bool TOrviListDataSpecDefine::FindBasePropDefineByPath(const QString &AExpression, IOrviBizClass *&AFieldBizClass,
                                                       TOrviField *&AField) const
{
    (void)AExpression;
    (void)AFieldBizClass;
    (void)AField;
    RaiseNoImp(QStringLiteral("FindBasePropDefineByPath"));
}

void TOrviListDataSpecDefine::RaiseNoImp(const QString &AMethodName) const
{
    throw EOrviDevMethodNoImpException(ClassName(), AMethodName);
}

IOrviBizClass *TOrviListDataSpecDefine::GetMasterBizClass() const
{
    return const_cast<TOrviListDataSpecDefine *>(this);
}

// The cast selects the IOrviBizClass overload; without it the method would call itself without
// end.
bool TOrviListDataSpecDefine::IsSame(const IOrviBizTemplate *ATemplate) const
{
    return IsSame(static_cast<const IOrviBizClass *>(ATemplate));
}

TOrviListSelectDefine::TOrviListSelectDefine() : FDataSrcConfigEx(std::make_unique<TOrviJoinOnDataSrcDefine>()) {}

TOrviListSelectDefine::~TOrviListSelectDefine() = default;

// Runs inside TOrviListDataSpecDefine::ReadFromJson, after the parameters and before the field
// list.
void TOrviListSelectDefine::ReadExtraJson(const plat::JsonPtr &AJson)
{
    FDataSrcConfigEx->ReadFromJson(AJson->Get(QStringLiteral("srcTableList")));
}

void TOrviListSelectDefine::SaveExtraJson(const plat::JsonPtr &AJson) const
{
    AJson->Set(QStringLiteral("srcTableList"), FDataSrcConfigEx->SaveToJson());
}

// ViewSize is a point used as a size: x is the width, y the height. It is added to the object that
// the base class has already filled.
plat::JsonPtr TOrviListSelectDefine::SaveToJson() const
{
    plat::JsonPtr result = TOrviListDataSpecDefine::SaveToJson();
    plat::JsonPtr size = plat::TJsonNode::Object();
    size->SetInteger(QStringLiteral("width"), ViewSize.x());
    size->SetInteger(QStringLiteral("height"), ViewSize.y());
    result->Set(QStringLiteral("viewSize"), size);
    return result;
}

// The size is limited on reading, each side for itself: a stored 400 by 700 becomes 590 by 700.
// Without "viewSize" the default of 860 by 564 replaces any earlier size.
void TOrviListSelectDefine::ReadFromJson(const plat::JsonPtr &AJson)
{
    if (!AJson)
        return;
    TOrviListDataSpecDefine::ReadFromJson(AJson);
    ViewSize = QPoint(860, 564);
    if (const plat::JsonPtr size = AJson->Get(QStringLiteral("viewSize")))
        ViewSize = QPoint(std::max(int(size->GetInteger(QStringLiteral("width"))), 590),
                          std::max(int(size->GetInteger(QStringLiteral("height"))), 200));
}
