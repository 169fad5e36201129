/*
 * Turns an assign-value procedure into JSON and back, and keeps the two parts it works with: the
 * data source that supplies rows and the fill items that say where values go. Reading empties both
 * parts first, then loads the common settings, the source and last the fill items, which need the
 * destination table looked up in the template. Execution is left to an executor that is handed
 * this procedure by reference.
 */
#include "OrviAssignValueProcedure.h"

#include "OrviAssignValueExecutor.h"
#include "OrviBizClass.h"
#include "OrviBizClassLoader.h"
#include "OrviCustomFillJsonIO.h"
#include "OrviDataSrcDefineCreator.h"
#include "OrviFieldMap.h"
#include "OrviQueryFuncDataSrc.h"

TOrviAssignValueProcedure::TOrviAssignValueProcedure() = default;

// The unique pointers hold the caller's objects here without owning them; FIsBorrowed records that
// for the destructor.
TOrviAssignValueProcedure::TOrviAssignValueProcedure(TOrviCustomFillManager &AFillManager,
                                                     TOrviDataSrcDefine *ADataSrc)
    : FCustomFillManager(&AFillManager), FDataSrc(ADataSrc), FIsBorrowed(true)
{
}

TOrviAssignValueProcedure::~TOrviAssignValueProcedure()
{
    // Releasing the pointers keeps their destructors from deleting objects that still belong to
    // the caller.
    if (!FIsBorrowed)
        return;
    (void)FCustomFillManager.release();
    (void)FDataSrc.release();
}

TOrviCustomFillManager &TOrviAssignValueProcedure::CustomFillManager() const
{
    // Saving an untouched procedure also comes through here, hence the mutable field: "fillConfig"
    // is written even when no fill item was ever set.
    if (!FCustomFillManager)
        FCustomFillManager = std::make_unique<TOrviCustomFillManager>();
    return *FCustomFillManager;
}

void TOrviAssignValueProcedure::SetDataSrc(std::unique_ptr<TOrviDataSrcDefine> AValue)
{
    FDataSrc = std::move(AValue);
}

void TOrviAssignValueProcedure::AssignDataSrc(const TOrviDataSrcDefine *ADataSrc)
{
    SetDataSrc(ADataSrc ? ADataSrc->Clone() : nullptr);
}

void TOrviAssignValueProcedure::Clear()
{
    FDataSrc.reset();
    // The manager is emptied, not replaced, so references handed out by CustomFillManager stay
    // valid.
    if (FCustomFillManager)
        FCustomFillManager->Clear();
}

plat::JsonPtr TOrviAssignValueProcedure::SaveToJson() const
{
    plat::JsonPtr result = TOrviClientProcedure::SaveToJson();
    result->SetBoolean(QStringLiteral("concurrent"), IsConcurrent);
    if (FDataSrc)
        result->Set(QStringLiteral("srcObject"), FDataSrc->SaveToJson());
    result->Set(QStringLiteral("fillConfig"), CustomFillManager().SaveToJson());
    return result;
}

void TOrviAssignValueProcedure::ReadFromJson(const plat::JsonPtr &AProcedureJson)
{
    // Clearing comes before the check, so null or non-object JSON still leaves no source and no
    // fill items, while IsConcurrent keeps its value.
    Clear();
    if (!AProcedureJson || !AProcedureJson->IsKind(plat::TJsonKind::Object))
        return;
    TOrviClientProcedure::ReadFromJson(AProcedureJson);
    IsConcurrent = AProcedureJson->GetBoolean(QStringLiteral("concurrent"));
    // The mere presence of "type" selects the older layout, whatever its value; "srcObject" is
    // then not read.
    if (AProcedureJson->Contains(QStringLiteral("type")))
        ReadOldListQuery(AProcedureJson);
    else
        FDataSrc = TOrviDataSrcDefineCreator::CreateDataSrcDefine(AProcedureJson->Get(QStringLiteral("srcObject")));
    if (const plat::JsonPtr fillConfig = AProcedureJson->Get(QStringLiteral("fillConfig")))
        ReadFillConfig(fillConfig);
}

void TOrviAssignValueProcedure::ReadOldListQuery(const plat::JsonPtr &AProcedureJson)
{
    auto query = std::make_unique<TOrviListQueryDataSrc>();
    query->DataSpecName = AProcedureJson->GetString(QStringLiteral("orviId"));
    query->SetTemplateID(QStringLiteral("0"));
    if (const plat::JsonPtr bindings = AProcedureJson->Get(QStringLiteral("paramBindList")))
        query->ParamBindManager().ReadFromJson(bindings);
    // In the older layout "fillConfig" serves twice: the query options are taken here, the fill
    // items afterwards by ReadFillConfig.
    const plat::JsonPtr options = AProcedureJson->Get(QStringLiteral("fillConfig"));
    if (options && options->IsKind(plat::TJsonKind::Object)) {
        query->IsMultiSelect = options->GetBoolean(QStringLiteral("isMultiSelect"));
        query->SetIsShowDlg(options->GetBoolean(QStringLiteral("isShowDialog")));
        query->SetIsComposeMultiRecAsOne(options->GetBoolean(QStringLiteral("isComposeMultiRecAsOne")));
    }
    FDataSrc = std::move(query);
}

void TOrviAssignValueProcedure::ReadFillConfig(const plat::JsonPtr &AFillConfigJson)
{
    if (!AFillConfigJson->IsKind(plat::TJsonKind::Object))
        return;
    // The template must be set before reading. Without one, or with one that offers no table
    // lookup, the cast gives null and the fill items stay empty.
    const auto *tables = dynamic_cast<const IOrviTableMapExpression *>(BizTemplate());
    const TOrviTableMap *table =
        tables ? tables->FindTableMapByCaption(AFillConfigJson->GetString(QStringLiteral("destTable"))) : nullptr;
    if (table)
        TOrviCustomFillJsonIO::ReadFromJson(table, AFillConfigJson, CustomFillManager());
}

TspRef<IOrviProcedureExecutor> TOrviAssignValueProcedure::CreateExecuter()
{
    auto executor = spNew<TOrviAssignValueExecutor>();
    executor->InitProcedure(*this);
    return executor;
}
