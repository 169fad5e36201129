// The table map document: the table's keys, its fields and their data-interface
// bindings with the fill configurations.

#include "OrviCustomFillJsonIO.h"
#include "OrviDataSrcDefineCreator.h"
#include "OrviFieldMap.h"
#include "OrviModelJson_p.h"
#include "OrviQueryFuncDataSrc.h"
#include "OrviTableIndex.h"
#include "OrviTableMap.h"

#include <array>
#include <utility>

namespace OrviTableMapJsonP {

// Ties a column name member to its document key and default, so that writing and reading run over
// one list. A name equal to its default is not written, so a reader needs the default in place
// beforehand.
struct TSystemColumn
{
    // A pointer to member, applied to a table with this->*, so one entry serves whichever table is
    // being read or written.
    QString TOrviTableMap::*Column;
    const char16_t *Key;
    const char16_t *Default;
};

// In the order they are written.
const std::array<TSystemColumn, 7> SystemColumns{{
    {&TOrviTableMap::ObjIdFieldName, u"objectIdFieldName", u"orviId"},
    {&TOrviTableMap::RecOrderFieldName, u"recOrderFieldName", u"recOrder"},
    {&TOrviTableMap::LockedFieldName, u"lockedFieldName", u"orviLocked"},
    {&TOrviTableMap::FormViewClassIdFieldName, u"formViewClassIdFieldName", u"formViewClassId"},
    {&TOrviTableMap::KeyFieldName, u"keyFieldName", u"key"},
    {&TOrviTableMap::ValueFieldName, u"valueFieldName", u"value"},
    {&TOrviTableMap::VersionFieldName, u"versionFieldName", u"orviVersion"},
}};

QString Key(const char16_t *AKey)
{
    return QString::fromUtf16(AKey);
}

// "left;top;right;bottom"; false unless the first four parts are integers.
bool ParseGridRange(const QString &AText, plat::TRect &ARange)
{
    // Parts after the fourth are ignored, so "1;2;3;4;5" reads as 1, 2, 3, 4. An empty text splits
    // into a single part and fails.
    const QStringList parts = AText.split(u';');
    if (parts.size() < 4)
        return false;
    std::array<int, 4> values{};
    for (std::size_t i = 0; i < values.size(); ++i) {
        bool ok = false;
        values[i] = parts[qsizetype(i)].trimmed().toInt(&ok);
        if (!ok)
            return false;
    }
    // Assigned only once the four numbers have been parsed, so a failed text leaves the caller's
    // range as it was.
    ARange = {values[0], values[1], values[2], values[3]};
    return true;
}

// The field named by caption, else by name.
TOrviField *FieldByCaptionOrName(const TOrviTableMap &ATable, const QString &AText)
{
    if (TOrviField *field = ATable.FindFieldMapByCaption(AText))
        return field;
    return ATable.FindFieldMap(AText);
}

void ReadListSelectOptions(TOrviQueryFuncDataSrc *ADataSrc, const plat::JsonPtr &AOptions)
{
    // The cast also yields null for a null data source, so one test covers both a missing source
    // and one of another kind.
    auto *listSelect = dynamic_cast<TOrviListSelectDataSrc *>(ADataSrc);
    if (!listSelect || !AOptions || !AOptions->IsKind(plat::TJsonKind::Object))
        return;
    // The presence of an options object is enough to turn the dialog on, even if it holds neither
    // of the keys below.
    listSelect->SetIsShowDlg(true);
    // Goes through a local flag because this option has a setter, which is called only if the key
    // was read.
    bool flag = false;
    if (AOptions->ReadBoolean(QStringLiteral("isComposeMultiRecAsOne"), flag))
        listSelect->SetIsComposeMultiRecAsOne(flag);
    AOptions->ReadBoolean(QStringLiteral("isMultiSelect"), listSelect->IsMultiSelect);
}

// The words accepted for "assignType". latValue has no entry: it is what ReadFromJson falls back
// to for a missing or unknown word.
const TOrviEnumName<TOrviAssignType> ExactAssignTypes[] = {
    {latRowColMatch, u"rowColMatch"}, {latFormula, u"formula"}, {latFormatString, u"formatString"}};

} // namespace OrviTableMapJsonP

void TOrviCustomFillJsonIO::ReadFromJson(const TOrviTableMap *ACustomFillTable, const plat::JsonPtr &AFillConfigJo,
                                         TOrviCustomFillManager &ACustomFillManager)
{
    // Cleared before the checks, so a missing or malformed configuration leaves an empty manager
    // rather than the previous fills.
    ACustomFillManager.Clear();
    if (!ACustomFillTable || !AFillConfigJo || !AFillConfigJo->IsKind(plat::TJsonKind::Object))
        return;
    const plat::TJsonNode &json = *AFillConfigJo;
    ACustomFillManager.SetFillTable(&ACustomFillTable->BizClassPropDefine());
    bool flag = false;
    // "isAppendData" has the opposite sense and is used only when the first key was not read, so
    // isAppendData = false means clearing before the insert. With neither key the data is not
    // cleared.
    if (json.ReadBoolean(QStringLiteral("IsClearDataBeforeInsert"), flag))
        ACustomFillManager.IsClearDataBeforeInsert = flag;
    else
        ACustomFillManager.IsClearDataBeforeInsert =
            json.ReadBoolean(QStringLiteral("isAppendData"), flag) ? !flag : false;
    ACustomFillManager.DestMatch = json.GetString(QStringLiteral("destMatch"));
    // Set to false first, because the reads below store straight into the member and may find
    // neither key. The second key is tried only if the first was not read.
    ACustomFillManager.IsAppendWhenNotRowColMatch = false;
    if (!json.ReadBoolean(QStringLiteral("isAppendDataWhenNotMatch"), ACustomFillManager.IsAppendWhenNotRowColMatch))
        json.ReadBoolean(QStringLiteral("isAppendDataWhenMatch"), ACustomFillManager.IsAppendWhenNotRowColMatch);
    ACustomFillManager.IsClearCellData = json.GetBoolean(QStringLiteral("isClearCellData"));
    ACustomFillManager.IsDelFreeColRow = json.GetBoolean(QStringLiteral("isDelFreeColRow"));
    // HasVersion records whether a version was read at all, which the number alone could not tell.
    ACustomFillManager.HasVersion = json.ReadInteger(QStringLiteral("version"), ACustomFillManager.Version);
    const plat::JsonPtr items = OrviMember(AFillConfigJo, QStringLiteral("customFillList"));
    if (OrviIsArray(items)) {
        for (const plat::JsonPtr &item : items->Elements()) {
            // The caption is accepted under two spellings of the key, which differ only in the
            // first letter.
            TOrviFieldMap *dest = ACustomFillTable->FindFieldMapByCaption(item->GetString(QStringLiteral("destFieldCaption")));
            if (!dest)
                dest = ACustomFillTable->FindFieldMapByCaption(item->GetString(QStringLiteral("DestFieldCaption")));
            // Items for an unknown caption are dropped, and when a field is named twice the first
            // item wins.
            if (!dest || ACustomFillManager.HasFillField(dest))
                continue;
            ACustomFillManager.AddCustomFillItem(
                item->GetString(QStringLiteral("srcExpression")), dest,
                OrviWordToEnum(OrviTableMapJsonP::ExactAssignTypes, item->GetString(QStringLiteral("assignType"))).value_or(latValue),
                item->GetBoolean(QStringLiteral("editable")), item->GetBoolean(QStringLiteral("isSilent")));
        }
    }
    // The helper is handed the manager itself, so this comes after the flags and items are in
    // place. The raw word is stored with the type and can be read back through
    // DestTableFuncTypeStr().
    const QString funcType = json.GetString(QStringLiteral("destTableFuncType"));
    ACustomFillManager.SetDestTableFuncType(
        TOrviCustomFillManagerHelper::GetDestTableFuncType(ACustomFillManager, funcType), funcType);
}

// Reads the layout in which the fills are a bare array of source and target names. Targets are
// matched by field name, not by caption as in ReadFromJson, and each item becomes a plain value
// fill that is neither editable nor silent.
void TOrviCustomFillJsonIO::ReadOldJson(const TOrviTableMap *ACustomFillTable, const plat::JsonPtr &ACustomFillsJo,
                                        TOrviCustomFillManager &ACustomFillManager)
{
    ACustomFillManager.Clear();
    if (!ACustomFillTable || !OrviIsArray(ACustomFillsJo))
        return;
    ACustomFillManager.SetFillTable(&ACustomFillTable->BizClassPropDefine());
    for (const plat::JsonPtr &item : ACustomFillsJo->Elements())
        if (TOrviFieldMap *target = ACustomFillTable->FindFieldMap(item->GetString(QStringLiteral("targetFieldName"))))
            ACustomFillManager.AddCustomFillItem(item->GetString(QStringLiteral("srcFieldName")), target, latValue,
                                                 false, false);
    // This layout has no word for the function type, so an empty one is passed and the helper
    // decides from that and the manager.
    ACustomFillManager.SetDestTableFuncType(
        TOrviCustomFillManagerHelper::GetDestTableFuncType(ACustomFillManager, QString()), QString());
}

void TOrviTableMap::ReadFieldDataSpecCustomFill(TOrviFieldMap *AField, const plat::JsonPtr &ACustomFillJo)
{
    // This table is the fill table, so destination captions are looked up among its own fields.
    TOrviCustomFillJsonIO::ReadFromJson(this, ACustomFillJo, AField->InitSpecMap().GetCustomFillManager());
}

// Binds a field either by the id of a data source or by a function definition; a "dataSpec" with
// neither leaves the field as it is. The fields a fill may point to must be in the table before
// this is called.
void TOrviTableMap::ReadFieldBinding(TOrviFieldMap &AField, const plat::JsonPtr &AFieldJo)
{
    const plat::JsonPtr dataSpec = OrviMember(AFieldJo, QStringLiteral("dataSpec"));
    if (!dataSpec || !dataSpec->IsKind(plat::TJsonKind::Object))
        return;
    QString id;
    // "orviId" takes precedence; "id" is looked at only when the first could not be read.
    const bool byId = dataSpec->ReadString(QStringLiteral("orviId"), id) || dataSpec->ReadString(QStringLiteral("id"), id);
    if (byId) {
        TOrviFieldSpecMap &specMap = AField.InitSpecMap();
        // Comes before the parameter bindings, which are read into the data source and so need one
        // to be set.
        specMap.UpdateToMissTypeDataSrc(id);
        if (const plat::JsonPtr bindings = OrviMember(dataSpec, QStringLiteral("paramBindList")))
            specMap.DataSrc()->ParamBindManager().ReadFromJson(bindings);
    } else if (dataSpec->Contains(QStringLiteral("functionName"))) {
        AField.InitSpecMap().SetDataSrc(TOrviDataSrcDefineCreator::CreateQueryFuncDataSrc(dataSpec, true));
    } else {
        return;
    }
    TOrviFieldSpecMap &specMap = AField.InitSpecMap();
    TOrviCustomFillManager &fill = specMap.GetCustomFillManager();
    // The key that is present decides the layout. With "customFillList" the list selection options
    // lie in the dataSpec itself; otherwise they lie in "fillConfig", where they are read only for
    // a binding by id.
    if (const plat::JsonPtr oldFills = OrviMember(dataSpec, QStringLiteral("customFillList"))) {
        TOrviCustomFillJsonIO::ReadOldJson(this, oldFills, fill);
        OrviTableMapJsonP::ReadListSelectOptions(specMap.DataSrc(), dataSpec);
    } else {
        const plat::JsonPtr fillConfig = OrviMember(dataSpec, QStringLiteral("fillConfig"));
        TOrviCustomFillJsonIO::ReadFromJson(this, fillConfig, fill);
        if (byId)
            OrviTableMapJsonP::ReadListSelectOptions(specMap.DataSrc(), fillConfig);
    }
    // Replaces whatever type the configuration led to with ldtInsert but keeps its word, so field
    // bindings read here insert.
    fill.SetDestTableFuncType(ldtInsert, fill.DestTableFuncTypeStr());
    // The document's version counts only for a binding without fills; as soon as one fill item was
    // accepted, the specification moves to the new version. Items dropped for an unknown field do
    // not count.
    if (fill.Count() == 0)
        specMap.ReadVersion(OrviMember(dataSpec, QStringLiteral("version")));
    else
        specMap.UpdateToNewVersion();
}

plat::JsonPtr TOrviTableMap::SaveToJson(bool IsIncludeInnerID, bool IncludeControlConfig, bool IncludeServerconfig)
{
    using namespace OrviTableMapJsonP;
    plat::JsonPtr result = plat::TJsonNode::Object();
    plat::TJsonNode &json = *result;
    json.SetString(QStringLiteral("name"), Name());
    json.SetString(QStringLiteral("tableName"), DBName.trimmed());
    json.SetString(QStringLiteral("tableCaption"), Caption().trimmed());
    json.SetString(QStringLiteral("gridName"), GridName);
    // Written for file lists only; ReadTableKeys takes a missing or different type as lttComm.
    if (TableType == lttFileList)
        json.SetString(QStringLiteral("type"), QStringLiteral("fileList"));
    json.SetInteger(QStringLiteral("fillDirection"), FillDirection);
    WriteTableAppView(json, IncludeControlConfig);
    json.SetBoolean(QStringLiteral("isAllowExtendData"), IsAllowExtendData());
    json.SetBoolean(QStringLiteral("isAllowHoriExtendData"), IsAllowHoriExtendData());
    json.SetBoolean(QStringLiteral("isCreateDB"), IsCreateDB);
    // Stored as the opposite of Visible, and ReadFromJson negates it again, so a missing key reads
    // as visible.
    json.SetBoolean(QStringLiteral("hidden"), !Visible);
    if (TableType == lttFileList && HideFileOperateCol)
        json.SetBoolean(QStringLiteral("hideFileOperateCol"), true);
    // A table without a fill direction gets an empty text, which ParseGridRange rejects, so
    // reading it back leaves the range alone. Columns 2 to 6 and rows 3 to 8 become "2;3;6;8".
    json.SetString(QStringLiteral("gridRange"), FillDirection == lfdNone ? QString()
                                                                          : QStringLiteral("%1;%2;%3;%4")
                                                                                .arg(GridRange.Left)
                                                                                .arg(GridRange.Top)
                                                                                .arg(GridRange.Right)
                                                                                .arg(GridRange.Bottom));
    json.SetInteger(QStringLiteral("version"), Version);
    json.SetInteger(QStringLiteral("nameSeed"), FNameSeed);
    // Field links are stored as captions, so the reader can resolve them only after the fields
    // have been read.
    json.SetString(QStringLiteral("formCodeFieldCaption"), FormCodeField ? FormCodeField->Caption() : QString());
    // Run before the sort list is written, so that the document holds the adjusted list. It is
    // also a step that works on the table itself, so saving is more than a plain read.
    AdjustFieldSortList();
    json.Set(QStringLiteral("sortFieldList"), FFieldSortItemManager->SaveToJson());
    json.Set(QStringLiteral("indexList"), FTableIndexManager->SaveToJson());
    // Attached while still empty, so that storing it does not walk every field document.
    const plat::JsonPtr fields = plat::TJsonNode::Array();
    json.Set(QStringLiteral("fieldMapList"), fields);
    for (const auto &field : FFields)
        fields->Append(field->SaveToJson(IsIncludeInnerID, IncludeControlConfig, IncludeServerconfig));
    WriteSystemColumns(json);
    // The last pair spells out its type because the list needs one common element type, and
    // TreeColumnField is a pointer to the derived field class. Links that are not set are left
    // out, which ReadFieldLinks turns back into null.
    for (const auto &[key, field] : {std::pair{u"treeKeyField", TreeKeyField},
                                     std::pair{u"treeParentKeyField", TreeParentKeyField},
                                     std::pair<const char16_t *, TOrviField *>{u"treeColumnField", TreeColumnField}})
        if (field)
            json.SetString(Key(key), field->Caption());
    return result;
}

void TOrviTableMap::WriteTableAppView(plat::TJsonNode &AJson, bool IncludeControlConfig) const
{
    // Cross tables and tables without a direction write none of these keys. ReadFromJson tests the
    // same two directions before it reads the button flag.
    if (FillDirection != lfdVect && FillDirection != lfdHorz)
        return;
    // Written only when true, since a missing key reads as false.
    if (IncludeControlConfig && AppHideDefaultNewRecordBtn)
        AJson.SetBoolean(QStringLiteral("appHideDefaultNewRecordBtn"), true);
    WriteAppView(AJson);
}

void TOrviTableMap::WriteSystemColumns(plat::TJsonNode &AJson) const
{
    // A version column still named "orviVersion" is skipped, while "ver" is written under
    // "versionFieldName". An empty name differs from the default and is therefore written too.
    for (const OrviTableMapJsonP::TSystemColumn &column : OrviTableMapJsonP::SystemColumns)
        if (this->*column.Column != QStringView(column.Default))
            AJson.SetString(OrviTableMapJsonP::Key(column.Key), this->*column.Column);
}

void TOrviTableMap::ReadFromJson(const plat::JsonPtr &ATableMapJo, bool IncludeInputValidateconfig,
                                 bool IncludeServerconfig)
{
    // Cleared before the document is checked, so a missing or malformed one leaves a cleared
    // table. Keys absent from the document then keep what Clear() left.
    Clear();
    if (!ATableMapJo || !ATableMapJo->IsKind(plat::TJsonKind::Object))
        return;
    const plat::TJsonNode &json = *ATableMapJo;
    // Comes first because it sets FillDirection, which both the form code field and the button
    // flag further down depend on.
    ReadTableKeys(json);
    ReadAppView(json);
    Visible = !json.GetBoolean(QStringLiteral("hidden"));
    // Unlike the flags around it, a missing "isCreateDB" keeps the value the member already has.
    json.ReadBoolean(QStringLiteral("isCreateDB"), IsCreateDB);
    FIsAllowExtendData = json.GetBoolean(QStringLiteral("isAllowExtendData"));
    FIsAllowHoriExtendData = json.GetBoolean(QStringLiteral("isAllowHoriExtendData"));
    // ReadFieldList also handles the tree links, sort list, indexes and Excel import, so without
    // "fieldMapList" none of these are read.
    if (const plat::JsonPtr fields = OrviMember(ATableMapJo, QStringLiteral("fieldMapList")))
        ReadFieldList(fields, json, IncludeInputValidateconfig, IncludeServerconfig);
    if (IncludeInputValidateconfig && (FillDirection == lfdVect || FillDirection == lfdHorz))
        AppHideDefaultNewRecordBtn = json.GetBoolean(QStringLiteral("appHideDefaultNewRecordBtn"));
    ReadSystemColumns(json);
}

void TOrviTableMap::ReadTableKeys(const plat::TJsonNode &AJson)
{
    // A missing or null name falls back to the table name. An object or array cannot serve as a
    // name, so one is made from the object number, 12 giving "n12". Other values are taken as
    // trimmed text.
    const plat::JsonPtr name = AJson.Get(QStringLiteral("name"));
    if (!name || name->IsNull())
        SetName(AJson.GetString(QStringLiteral("tableName")));
    else if (name->IsKind(plat::TJsonKind::Object) || name->IsKind(plat::TJsonKind::Array))
        SetName(QStringLiteral("n") + QString::number(FObjectNumber));
    else
        SetName(name->AsString().trimmed());
    DBName = AJson.GetString(QStringLiteral("tableName"));
    QString caption;
    // The caption is set only if the document has one, so a missing key does not blank it.
    if (AJson.ReadString(QStringLiteral("tableCaption"), caption))
        SetCaption(caption.trimmed());
    TableType = AJson.GetString(QStringLiteral("type")) == u"fileList" ? lttFileList : lttComm;
    if (TableType == lttFileList)
        HideFileOperateCol = AJson.GetBoolean(QStringLiteral("hideFileOperateCol"));
    GridName = AJson.GetString(QStringLiteral("gridName"));
    // Reset first, so a document without a version counts as 0.
    Version = 0;
    AJson.ReadInteger(QStringLiteral("version"), Version);
    FNameSeed = int(AJson.GetInteger(QStringLiteral("nameSeed")));
    QString range;
    // The result of the parse is not needed: a text that does not parse leaves GridRange
    // unchanged.
    if (AJson.ReadString(QStringLiteral("gridRange"), range))
        OrviTableMapJsonP::ParseGridRange(range, GridRange);
    std::int64_t direction = 0;
    if (AJson.ReadInteger(QStringLiteral("fillDirection"), direction))
        FillDirection = TOrviFillDirection(std::uint8_t(direction));
}

void TOrviTableMap::ReadFieldList(const plat::JsonPtr &AFieldList, const plat::TJsonNode &AJson,
                                  bool IncludeInputValidateconfig, bool IncludeServerconfig)
{
    if (OrviIsArray(AFieldList)) {
        for (const plat::JsonPtr &element : AFieldList->Elements()) {
            // The kind has to be known before the field exists, because it selects which class is
            // created; the field then reads the whole element itself.
            const bool isState = TOrviField::IsStateField(element->GetString(QStringLiteral("fieldKind")));
            std::unique_ptr<TOrviFieldMap> field = isState ? CreateStateField() : CreateDataField();
            field->ReadFromJson(element, IncludeInputValidateconfig, IncludeServerconfig);
            Add(std::move(field));
        }
        // A second pass, because a fill may name a field that comes later in the list, and its
        // destination is looked up when the binding is read. Field i belongs to element i, which
        // relies on the table having been empty before the first pass.
        for (int i = 0; i < AFieldList->Count() && i < Count(); ++i)
            ReadFieldBinding(*Items(i), AFieldList->At(i));
    }
    // The links, sort list and indexes refer to fields of this table, so they follow once the
    // fields are in.
    ReadFieldLinks(AJson);
    FFieldSortItemManager->ReadFromJson(AJson.Get(QStringLiteral("sortFieldList")), this);
    FTableIndexManager->ReadFromJson(AJson.Get(QStringLiteral("indexList")), this);
    ReadImportExcel(AJson.Get(QStringLiteral("importExcel")));
}

void TOrviTableMap::ReadFieldLinks(const plat::TJsonNode &AJson)
{
    using namespace OrviTableMapJsonP;
    FormCodeField = nullptr;
    QString text;
    // Only a table without a fill direction takes a form code field; for the others it stays null
    // even if the key is present.
    if (FillDirection == lfdNone && AJson.ReadString(QStringLiteral("formCodeFieldCaption"), text))
        FormCodeField = FindFieldMapByCaption(text);
    // The main key may hold a caption or a name, the alternative key only a name. The alternative
    // is tried when the main key could not be read, not when its text matches no field; that case
    // gives null.
    const auto link = [&](const char16_t *AKey, const char16_t *AOldKey) -> TOrviField * {
        if (AJson.ReadString(Key(AKey), text))
            return FieldByCaptionOrName(*this, text);
        if (AOldKey && AJson.ReadString(Key(AOldKey), text))
            return FindFieldMap(text);
        return nullptr;
    };
    TreeKeyField = link(u"treeKeyField", u"treeIdFieldName");
    TreeParentKeyField = link(u"treeParentKeyField", u"treeParentIdFieldName");
    // The lookup returns the base field type, so a cast is needed; a null link passes through it
    // as null. There is no alternative key for this one.
    TreeColumnField = dynamic_cast<TOrviFieldMap *>(link(u"treeColumnField", nullptr));
}

void TOrviTableMap::ReadImportExcel(const plat::JsonPtr &AImportExcel)
{
    if (!AImportExcel || !AImportExcel->IsKind(plat::TJsonKind::Object))
        return;
    if (const plat::JsonPtr range = OrviMember(AImportExcel, QStringLiteral("sourceRange"))) {
        // Each bound is read on its own, so a range that names only some of them leaves the others
        // at their present values.
        range->ReadInteger(QStringLiteral("topRow"), ImportExcelRange.Top);
        range->ReadInteger(QStringLiteral("bottomRow"), ImportExcelRange.Bottom);
        range->ReadInteger(QStringLiteral("leftCol"), ImportExcelRange.Left);
        range->ReadInteger(QStringLiteral("rightCol"), ImportExcelRange.Right);
    }
    AImportExcel->ReadString(QStringLiteral("sheetName"), ImportSheetName);
    AImportExcel->ReadInteger(QStringLiteral("sheetIndex"), ImportSheetIndex);
}

void TOrviTableMap::ReadSystemColumns(const plat::TJsonNode &AJson)
{
    // These two columns have an alternative key, tried only when the main one was not read, so the
    // main key wins if both are present.
    if (!AJson.ReadString(QStringLiteral("keyFieldName"), KeyFieldName))
        AJson.ReadString(QStringLiteral("treeKeyFieldName"), KeyFieldName);
    if (!AJson.ReadString(QStringLiteral("valueFieldName"), ValueFieldName))
        AJson.ReadString(QStringLiteral("treeValueFieldName"), ValueFieldName);
    // The key and value columns were handled above and are skipped. For the rest a missing key
    // leaves the member alone, which fits WriteSystemColumns leaving out names equal to their
    // default.
    for (const OrviTableMapJsonP::TSystemColumn &column : OrviTableMapJsonP::SystemColumns)
        if (column.Column != &TOrviTableMap::KeyFieldName && column.Column != &TOrviTableMap::ValueFieldName)
            AJson.ReadString(OrviTableMapJsonP::Key(column.Key), this->*column.Column);
}
