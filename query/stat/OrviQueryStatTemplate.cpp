/*
 * Stores a query-statistics definition as one JSON object, reads it back, and derives the table
 * map from a style grid. Saving goes through SaveToJson, which adds the header, the class's own
 * keys and then the parts to a single node. Reading walks a table of steps in ReadFromJson, where
 * an exception ends the walk and is kept as text in FReadError. The parts are owned objects made
 * in the constructor and filled in place, so references handed out by the accessors stay valid
 * across readings. Key names appear in both saving and reading methods and must agree.
 */
#include "OrviQueryStatTemplate.h"

#include "FileLog.h"
#include "GxCustomGrid.h"
#include "GxGridRowColumn.h"
#include "GxGridStyle.h"
#include "OrviConditionRowStyle.h"
#include "OrviCustomMarkerConfig.h"
#include "OrviException.h"
#include "OrviFieldParam.h"
#include "OrviFormListConfig.h"
#include "OrviFormPermission.h"
#include "OrviJoinOnDataSrcDefine.h"
#include "OrviPivotTableConfig.h"
#include "OrviClientFormulaJson.h"
#include "OrviTeamWork.h"
#include "OrviTemplatePrivilege.h"

#include <functional>

// The accessors dereference these parts without a test, so each has to exist from construction on.
TOrviQueryStatTemplate::TOrviQueryStatTemplate()
    : FRowStyleSetManager(std::make_unique<TOrviConditionRowStyleManager>()),
      FCustomMarkerConfig(std::make_unique<TOrviStatTempCustomMarkerConfig>(this)),
      FPrivilegeManager(std::make_unique<TOrviTemplatePrivilegeList>(this)),
      FTeamwork(std::make_unique<TOrviTeamWork>()), FPageInfoConfig(std::make_unique<TOrviPageInfoConfig>()),
      FPivotTableConfigManager(std::make_unique<TOrviPivotTableConfigManager>())
{
    ImgIndex = 8;
    SetFormListViewClassID(QStringLiteral("queryStatFormView"));
}

// Defined here because the header merely forward-declares the part types, and unique_ptr needs the
// complete type to delete one.
TOrviQueryStatTemplate::~TOrviQueryStatTemplate() = default;

plat::JsonPtr TOrviQueryStatTemplate::SaveToJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Object();
    // The header alone: a statistics is a catalogue entry, not a data interface.
    TOrviBaseTemplate::WriteFormKeys(result);
    result->SetBoolean(QStringLiteral("isDistinct"), IsDistinct);
    SaveOwnKeys(result);
    SaveParts(result);
    return result;
}

void TOrviQueryStatTemplate::SaveOwnKeys(const plat::JsonPtr &AJson) const
{
    AJson->SetString(QStringLiteral("formViewClassId"), QString());
    AJson->SetString(QStringLiteral("formListViewClassId"), QStringLiteral("queryStatFormView"));
    // Key and member names differ: barBtnIndex holds ShortcutIndex and toolBar holds ToolBarName;
    // ReadHeaderKeys uses the same pairs.
    AJson->SetInteger(QStringLiteral("barBtnIndex"), ShortcutIndex);
    AJson->SetString(QStringLiteral("toolBar"), ToolBarName);
    AJson->SetBoolean(QStringLiteral("isDefault"), IsDefault);
    AJson->SetString(QStringLiteral("lockCondition"), LockCondition);
    AJson->SetBoolean(QStringLiteral("allowManualLock"), AllowManualLock);
    AJson->SetBoolean(QStringLiteral("isOnlyDeveloperVisible"), IsOnlyDeveloperVisible);
    AJson->SetBoolean(QStringLiteral("isSupportMultiDevice"), IsSupportMultiDevice);
    AJson->SetString(QStringLiteral("filter"), Filter);
    // Written for the pivot view alone; ReadHeaderKeys takes a document without this key as the
    // data list.
    if (DefaultView == qssPivotTable)
        AJson->SetString(QStringLiteral("defaultView"), QStringLiteral("pivotTable"));
    if (FPivotTableConfigManager->Count() > 0)
        AJson->Set(QStringLiteral("pivotTableConfig"), FPivotTableConfigManager->SaveToJson());
}

void TOrviQueryStatTemplate::SaveParts(const plat::JsonPtr &AJson) const
{
    SaveAppViewKeys(AJson);
    AJson->Set(QStringLiteral("paramList"), ParamList().SaveToJson());
    AJson->Set(QStringLiteral("srcTableList"), DataSrcConfigEx().SaveToJson());
    FieldList().SaveToJson(AJson);
    // An array although there is at most one map to write; ReadListKeys takes its first element
    // and leaves the current map when the array is empty.
    plat::JsonPtr tableMaps = plat::TJsonNode::Array();
    if (TableMapJo())
        tableMaps->Append(TableMapJo());
    AJson->Set(QStringLiteral("tableMapList"), tableMaps);
    AJson->Set(QStringLiteral("pageConfig"), FPageInfoConfig->SaveToJson());
    if (FRowStyleSetManager->Count() > 0)
        AJson->Set(QStringLiteral("rowStyleList"), FRowStyleSetManager->SaveToJson());
    AJson->Set(QStringLiteral("customMarkerConfig"), FCustomMarkerConfig->SaveJson());
    AJson->Set(QStringLiteral("teamwork"), FTeamwork->SaveToJson());
    AJson->Set(QStringLiteral("privilegeList"), FPrivilegeManager->SaveToJson());
    AJson->Set(QStringLiteral("clientFormula"), ClientFormula());
}

namespace OrviQueryStatTemplateP {

// Key serves the error text, while Read receives the whole document, since one step can cover
// several keys.
struct TReadStep
{
    const char16_t *Key;
    std::function<void(const plat::JsonPtr &)> Read;
};

} // namespace OrviQueryStatTemplateP

void TOrviQueryStatTemplate::ReadFromJson(const plat::JsonPtr &AFormJson)
{
    // Anything but an object leaves the template and FReadError as they were.
    if (!AFormJson || !AFormJson->IsKind(plat::TJsonKind::Object))
        return;
    FReadError.clear();
    using Step = OrviQueryStatTemplateP::TReadStep;
    // The header comes first so that an error in a later step is reported under the name just
    // read. The pivot step follows the list step and is handed this template, whose fields have
    // been read by then.
    const Step steps[] = {
        {u"templateName", [this](const plat::JsonPtr &AJson) { ReadHeaderKeys(AJson); }},
        {u"tableMapList", [this](const plat::JsonPtr &AJson) { ReadListKeys(AJson); }},
        {u"pageConfig", [this](const plat::JsonPtr &AJson) {
             FPageInfoConfig->ReadFromJson(AJson->Get(QStringLiteral("pageConfig")));
         }},
        {u"rowStyleList", [this](const plat::JsonPtr &AJson) {
             if (AJson->Contains(QStringLiteral("rowStyleList")))
                 FRowStyleSetManager->ReadFromJson(AJson->Get(QStringLiteral("rowStyleList")));
         }},
        {u"customMarkerConfig", [this](const plat::JsonPtr &AJson) {
             FCustomMarkerConfig->ReadFromJson(AJson->Get(QStringLiteral("customMarkerConfig")));
         }},
        {u"pivotTableConfig", [this](const plat::JsonPtr &AJson) {
             if (AJson->Contains(QStringLiteral("pivotTableConfig")))
                 FPivotTableConfigManager->ReadFromJson(AJson->Get(QStringLiteral("pivotTableConfig")), this);
         }},
        {u"teamwork", [this](const plat::JsonPtr &AJson) {
             FTeamwork->ReadFromJson(AJson->Get(QStringLiteral("teamwork")));
         }},
        {u"privilegeList", [this](const plat::JsonPtr &AJson) {
             // Cleared before the lookup, so a document without privileges leaves an empty list
             // and not that of the last reading.
             FPrivilegeManager->Clear();
             if (const plat::JsonPtr privileges = AJson->Get(QStringLiteral("privilegeList")))
                 FPrivilegeManager->ReadFromJson(privileges);
         }},
        {u"permissionList", [this](const plat::JsonPtr &AJson) {
             TOrviFormPermissionReader::ReadFromJson(GetPermissions(), AJson->Get(QStringLiteral("permissionList")));
         }},
        {u"clientFormula", [this](const plat::JsonPtr &AJson) { ReadClientFormula(AJson); }},
    };
    // An error in teamwork, say, leaves privilegeList, permissionList and clientFormula unread,
    // while the steps before it keep their results.
    for (const Step &step : steps) {
        try {
            step.Read(AFormJson);
        } catch (const std::exception &E) {
            // The three-argument form of arg fills the places in one pass, so a template name
            // containing %2 is not expanded.
            FReadError = QStringLiteral("读取查询统计[%1]的\"%2\"出错: %3")
                             .arg(GetName(), QString::fromUtf16(step.Key), QString::fromUtf8(E.what()));
            WriteLog(FReadError, TLogLevel::Warn);
            return;
        }
    }
}

void TOrviQueryStatTemplate::ReadHeaderKeys(const plat::JsonPtr &AJson)
{
    ReadFormKeys(AJson);
    QString name;
    // A document without the key keeps the present name, since SetName runs on a successful read
    // alone.
    if (AJson->ReadString(QStringLiteral("templateName"), name))
        SetName(name);
    AJson->ReadBoolean(QStringLiteral("isOnlyDeveloperVisible"), IsOnlyDeveloperVisible);
    AJson->ReadString(QStringLiteral("toolBar"), ToolBarName);
    AJson->ReadBoolean(QStringLiteral("isDefault"), IsDefault);
    AJson->ReadInteger(QStringLiteral("barBtnIndex"), ShortcutIndex);
    AJson->ReadString(QStringLiteral("lockCondition"), LockCondition);
    AJson->ReadBoolean(QStringLiteral("allowManualLock"), AllowManualLock);
    AJson->ReadString(QStringLiteral("filter"), Filter);
    // Any other text, or none, falls back to the data list; the case of the letters does not
    // matter.
    const bool pivot =
        AJson->GetString(QStringLiteral("defaultView")).compare(u"pivotTable", Qt::CaseInsensitive) == 0;
    DefaultView = pivot ? qssPivotTable : qssDataList;
    IsSupportMultiDevice = AJson->GetBoolean(QStringLiteral("isSupportMultiDevice"));
    IsDistinct = AJson->GetBoolean(QStringLiteral("isDistinct"));
}

void TOrviQueryStatTemplate::ReadListKeys(const plat::JsonPtr &AJson)
{
    const plat::JsonPtr tableMaps = AJson->Get(QStringLiteral("tableMapList"));
    if (tableMaps && tableMaps->IsKind(plat::TJsonKind::Array) && tableMaps->Count() > 0)
        SetTableMapJo(tableMaps->At(0));
    if (AJson->Contains(QStringLiteral("paramList")))
        GetParamManager().ReadFromJson(AJson->Get(QStringLiteral("paramList")));
    DataSrcConfigEx().ReadFromJson(AJson->Get(QStringLiteral("srcTableList")));
    FieldList().ReadFromJson(AJson);
    ReadAppViewKeys(AJson);
}

void TOrviQueryStatTemplate::ReadClientFormula(const plat::JsonPtr &AJson)
{
    // The formula made from an empty input goes in first, so neither a missing key nor the raise
    // below leaves the one from an earlier reading.
    SetClientFormula(ReadClientFormulaJo({}));
    const plat::JsonPtr formula = AJson->Get(QStringLiteral("clientFormula"));
    if (!formula)
        return;
    if (!formula->IsKind(plat::TJsonKind::Object))
        RaiseOrviError(QStringLiteral("客户端公式格式不正确"));
    SetClientFormula(formula);
}

void TOrviQueryStatTemplate::BuildTableMap(TGxCustomGrid &ATempStyleGrid)
{
    const std::int32_t left = ATempStyleGrid.FixedColCount();
    const std::int32_t top = ATempStyleGrid.FixedRowCount();
    // With 1 fixed column, 2 fixed rows and 6 columns in all, the map covers columns 1 to 5 and
    // rows 2 to 3.
    BuildTableMapJson(left, top, ATempStyleGrid.ColCount() - 1, top + 1);
    const plat::JsonPtr fieldMaps = TableMapJo()->Get(QStringLiteral("fieldMapList"));
    // Field map n is paired with grid column left + n by position alone, so the new list must hold
    // no more entries than there are columns from left on.
    for (int n = 0; n < fieldMaps->Count(); ++n) {
        TGxGridColumn &column = ATempStyleGrid.GetColumns(left + n);
        fieldMaps->At(n)->SetBoolean(QStringLiteral("visible"), ATempStyleGrid.GetColVisible(left + n));
        fieldMaps->At(n)->SetString(QStringLiteral("formatString"), column.Style().FormatString());
    }
}
