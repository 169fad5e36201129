#include "OrviRangeForm.h"

#include "Exception.h"
#include "OrviBizContentType.h"
#include "OrviDataRow.h"
#include "OrviDataTableHelper.h"
#include "OrviException.h"
#include "OrviFormExtraDataManager.h"
#include "OrviFormPermission.h"
#include "OrviModelJson_p.h"
#include "OrviTableMap.h"
#include "OrviUserTemplate.h"
#include "OrviWorkflowDefine.h"

#include <array>

namespace OrviRangeFormP {

plat::JsonPtr RowsOf(const TOrviDataTable &ATable, TOrviDataRecState AState)
{
    plat::JsonPtr result = plat::TJsonNode::Array();
    for (int i = 0; i < ATable.GetDataRowCount(); ++i)
        if (const TOrviDataRow *row = ATable.DataRows(i); row->State() == AState)
            result->Append(row->SaveToJson());
    return result;
}

[[noreturn]] void RaiseFormLoadError(const plat::JsonPtr &AFormJo)
{
    throw EOrviLoadJsonErrorException::CreateAsJSON(QStringLiteral("加载表单格式串时出错!"), AFormJo);
}

} // namespace OrviRangeFormP

// Delta tables.

plat::JsonPtr TOrviFormDeltDataTable::ToCummitJSON()
{
    plat::JsonPtr result = plat::TJsonNode::Object();
    result->SetString(QStringLiteral("tableCaption"), GetTableCaption());
    result->Set(QStringLiteral("fieldList"), GetFieldNameListJo());
    plat::JsonPtr deleted = plat::TJsonNode::Array();
    for (const QString &id : DeleRecList)
        deleted->Append(plat::TJsonNode::String(id));
    result->Set(QStringLiteral("deletedRecList"), deleted);
    result->Set(QStringLiteral("insertRecList"), OrviRangeFormP::RowsOf(*this, ldsNew));
    result->Set(QStringLiteral("updatedRecList"), OrviRangeFormP::RowsOf(*this, ldsModify));
    WriteCommitOptions(*result);
    return result;
}

void TOrviFormDeltDataTable::InitCommitedDataTable(const plat::JsonPtr &AAnswerJo)
{
    SetTableCaption(AAnswerJo ? AAnswerJo->GetString(QStringLiteral("tableCaption")) : QString());
    ClearColumn();
    if (const plat::JsonPtr metaList = OrviMember(AAnswerJo, QStringLiteral("metaList")))
        InitColumnsFromFieldList(metaList);
    else
        InitColumnsFromNames(OrviMember(AAnswerJo, QStringLiteral("fieldList")));
    LoadRowsFromJson(true, OrviMember(AAnswerJo, QStringLiteral("insertRecList")));
    LoadRowsFromJson(false, OrviMember(AAnswerJo, QStringLiteral("updatedRecList")));
}

bool TOrviFormDeltDataTable::IsModified() const
{
    if (!DeleRecList.isEmpty())
        return true;
    for (int i = 0; i < GetDataRowCount(); ++i)
        if (DataRows(i)->State() != ldsNone)
            return true;
    return false;
}

void TOrviBatchDeltDataTable::WriteCommitOptions(plat::TJsonNode &ACommitJo) const
{
    ACommitJo.SetBoolean(QStringLiteral("updateWhenDuplicate"), UpdateWhenDuplicate);
}

// Table lists.

TOrviFormDataTableList::TOrviFormDataTableList()
    : TOrviDataTableList(TOwnership::Own), FDataTableSetJO(plat::TJsonNode::Array())
{
}

TOrviFormDataTableList::~TOrviFormDataTableList() = default;

void TOrviFormDataTableList::Clear()
{
    TOrviDataTableList::Clear();
    FDataTableSetJO = plat::TJsonNode::Array();
}

std::unique_ptr<TOrviFormDeltDataTable> TOrviFormDataTableList::CreateDataTable() const
{
    return std::make_unique<TOrviFormDeltDataTable>();
}

TOrviFormDeltDataTable *TOrviFormDataTableList::AddDataTable()
{
    if (!FDataTableSetJO)
        FDataTableSetJO = plat::TJsonNode::Array();
    plat::JsonPtr tableJo = plat::TJsonNode::Object();
    FDataTableSetJO->Append(tableJo);
    std::unique_ptr<TOrviFormDeltDataTable> table = CreateDataTable();
    table->InitDataTable(tableJo);
    TOrviFormDeltDataTable *added = table.release();
    Add(added);
    return added;
}

TOrviFormDeltDataTable *TOrviFormDataTableList::Find(const QString &ACaption) const
{
    return static_cast<TOrviFormDeltDataTable *>(TOrviDataTableList::Find(ACaption));
}

TOrviFormDeltDataTable *TOrviFormDataTableList::GetItem(int AIndex) const
{
    return static_cast<TOrviFormDeltDataTable *>(TOrviDataTableList::GetItem(AIndex));
}

TOrviFormDeltDataTable *TOrviFormDataTableList::Get(const QString &ACaption) const
{
    if (TOrviFormDeltDataTable *table = Find(ACaption))
        return table;
    RaiseOrviErrorFmt(QStringLiteral("未找到数据表[%1]"), ACaption);
}

void TOrviFormDataTableList::InitDataTableList(const plat::JsonPtr &AArray)
{
    Clear();
    if (!OrviIsArray(AArray))
        return;
    FDataTableSetJO = AArray;
    for (const plat::JsonPtr &element : AArray->Elements()) {
        auto table = std::make_unique<TOrviFormDeltDataTable>();
        table->InitDataTable(element);
        Add(table.release());
    }
}

void TOrviFormDataTableList::UpdateDataTableList(const plat::JsonPtr &AArray)
{
    if (!OrviIsArray(AArray))
        return;
    for (const plat::JsonPtr &element : AArray->Elements())
        AddDataTable()->InitCommitedDataTable(element);
}

plat::JsonPtr TOrviFormDataTableList::ToCummitJSON() const
{
    plat::JsonPtr result = plat::TJsonNode::Array();
    for (int i = 0; i < Count(); ++i)
        result->Append(GetItem(i)->ToCummitJSON());
    return result;
}

std::vector<std::unique_ptr<TOrviFormDeltDataTable>> TOrviFormDataTableList::TakeAll()
{
    std::vector<std::unique_ptr<TOrviFormDeltDataTable>> result;
    for (int i = 0; i < Count(); ++i)
        result.emplace_back(GetItem(i));
    SetOwnDataTable(false);
    Clear();
    SetOwnDataTable(true);
    return result;
}

std::unique_ptr<TOrviFormDeltDataTable> TOrviBatchFormDataTableList::CreateDataTable() const
{
    return std::make_unique<TOrviBatchDeltDataTable>();
}

// Range forms.

TOrviRangeForm::TOrviRangeForm() : TOrviRangeForm(std::make_unique<TOrviFormDataTableList>()) {}

TOrviRangeForm::TOrviRangeForm(std::unique_ptr<TOrviFormDataTableList> ADataTableList)
    : FDataTableList(std::move(ADataTableList)), FPermissions(std::make_unique<TOrviFormPermissions>())
{
}

TOrviRangeForm::~TOrviRangeForm() = default;

TOrviFormExtraDataManager &TOrviRangeForm::GetExtraDataManager()
{
    if (!FExtraDataManager)
        FExtraDataManager = std::make_unique<TOrviFormExtraDataManager>();
    return *FExtraDataManager;
}

QString TOrviRangeForm::ToCommitJsonStr() const
{
    const plat::JsonPtr commit = ToCommitJson();
    return commit ? commit->AsJson(plat::TJsonForm::Escaped) : QString();
}

TOrviFormDeltDataTable *TOrviRangeForm::FindMasterDataTable() const
{
    return FTemplate ? FDataTableList->Find(FTemplate->GetMasterTableMap()->Caption()) : nullptr;
}

void TOrviRangeForm::CheckExtraDataNames() const
{
    static const std::array<QString, 7> reserved = {
        QStringLiteral("formId"),       QStringLiteral("orviVersion"), QStringLiteral("classTemplateName"),
        QStringLiteral("url"),          QStringLiteral("templateUrl"), QStringLiteral("userId"),
        QStringLiteral("dataTableList")};
    if (!FExtraDataManager)
        return;
    for (const QString &name : FExtraDataManager->Names())
        if (std::find(reserved.begin(), reserved.end(), name) != reserved.end())
            RaiseOrviErrorFmt(QStringLiteral("附加数据[%1]与表单提交数据的属性重名,请联系开发人员检查!"), name);
}

void TOrviRangeForm::WriteExtraData(const plat::JsonPtr &ACommitJo) const
{
    if (!FExtraDataManager)
        return;
    FExtraDataManager->SaveToJson(ACommitJo);
    FExtraDataManager->Clear();
}

plat::JsonPtr TOrviRangeForm::ToCommitJson() const
{
    CheckExtraDataNames();
    plat::JsonPtr result = plat::TJsonNode::Object();
    WriteFormKeys(result);
    result->SetString(QStringLiteral("userId"), UserID);
    if (FTemplate)
        result->SetString(QStringLiteral("classTemplateName"), FTemplate->GetName());
    if (FDataTableList->Count() > 0) {
        WriteLockFlag();
        result->Set(QStringLiteral("dataTableList"), FDataTableList->ToCummitJSON());
    }
    WriteExtraData(result);
    return result;
}

void TOrviRangeForm::WriteLockFlag() const
{
    TOrviFormDeltDataTable *master = FindMasterDataTable();
    if (!master)
        return;
    master->CheckLockedField();
    if (master->GetDataRowCount() > 0)
        master->DataRows(0)->SetAsBoolean(master->GetLockedColIndex(), IsLocked);
}

void TOrviRangeForm::ReadLockFlag()
{
    IsLocked = false;
    const TOrviFormDeltDataTable *master = FindMasterDataTable();
    if (!master || master->GetDataRowCount() == 0)
        return;
    if (const int column = master->GetLockedColIndex(); column >= 0)
        IsLocked = master->DataRows(0)->GetAsBoolean(column);
}

void TOrviRangeForm::ReadWorkflow(const plat::JsonPtr &AWorkflowJo)
{
    const TOrviWorkflowDefine *define = FTemplate ? FTemplate->WorkflowDefine() : nullptr;
    if (!FWorkflow && define && define->Enable)
        FWorkflow = define->CreateWorkflow();
    if (!FWorkflow)
        return;
    FWorkflow->ReadFromJson(AWorkflowJo, [this](int AStep, QString &ATaskCaption) {
        if (const TOrviWorkflowDefine *current = FTemplate ? FTemplate->WorkflowDefine() : nullptr)
            current->GetTaskCaption(AStep - 1, ATaskCaption);
    });
}

void TOrviRangeForm::ReadWholeForm(const plat::JsonPtr &AFormJo, bool IsReload)
{
    FDataTableList->Clear();
    SetFormID(QString());
    IsLocked = false;
    SetVersion(0);
    if (IsReload)
        FTemplate.reset();
    if (!AFormJo)
        return;
    try {
        if (!FTemplate) {
            FTemplate = std::make_unique<TOrviUserTemplate>();
            IsReload = true;
        }
        if (IsReload) {
            const plat::JsonPtr classInfo = OrviMember(AFormJo, QStringLiteral("classInfo"));
            FTemplate->ReadFromJson(classInfo ? classInfo : AFormJo);
        }
        ReadFormData(AFormJo);
    } catch (const Exception &) {
        OrviRangeFormP::RaiseFormLoadError(AFormJo);
    }
}

void TOrviRangeForm::ReadFormData(const plat::JsonPtr &AFormJo)
{
    ReadFormKeys(AFormJo);
    if (AFormJo->IsKind(plat::TJsonKind::Object))
        AFormJo->ReadString(QStringLiteral("userId"), UserID);
    FDataTableList->InitDataTableList(OrviMember(AFormJo, QStringLiteral("dataTableList")));
    ReadLockFlag();
    TOrviFormPermissionReader::ReadFromJson(*FPermissions, OrviMember(AFormJo, QStringLiteral("permissionList")));
    ReadWorkflow(OrviMember(AFormJo, QStringLiteral("workflow")));
}

void TOrviRangeForm::ReadDeltaAnswer(const plat::JsonPtr &AAnswerJo)
{
    ReadFormKeys(AAnswerJo);
    FDataTableList->Clear();
    FDataTableList->UpdateDataTableList(OrviMember(AAnswerJo, QStringLiteral("dataTableList")));
    ReadWorkflow(OrviMember(AAnswerJo, QStringLiteral("workflow")));
    if (const plat::JsonPtr permissions = OrviMember(AAnswerJo, QStringLiteral("permissionList")))
        TOrviFormPermissionReader::ReadFromJson(*FPermissions, permissions);
}

void TOrviRangeForm::UpdateJsonAfterSave(const plat::JsonPtr &AAnswerJo, const QString &AContentType)
{
    using Helper = TOrviBizContentTypeHelper;
    if (AContentType.isEmpty() ||
        Helper::IsContentType(AContentType, QStringLiteral("application/x-orvi-form-delta+json")) ||
        Helper::IsContentType(AContentType, QStringLiteral("application/json")))
        ReadDeltaAnswer(AAnswerJo);
    else if (Helper::IsContentType(AContentType, QStringLiteral("application/x-orvi-form+json")))
        ReadWholeForm(AAnswerJo, false);
    else
        throw EOrviTopException::CreateFmt(
            QStringLiteral("更新表单时出错，无法处理为%1的数据, 请联系开发人员处理！"), false, AContentType);
}

void TOrviRangeForm::UpdateData(const plat::JsonPtr &AFormJo)
{
    try {
        if (AFormJo)
            ReadFormData(AFormJo);
    } catch (std::exception &E) {
        ReraiseWithContext(QStringLiteral("更新表单对象数据出错"), E);
    }
}

void TOrviRangeForm::UpdateMasterTableData(const QString &AFormJson)
{
    const plat::JsonPtr form = plat::TJsonNode::Parse(AFormJson);
    if (form && form->IsKind(plat::TJsonKind::Object)) {
        std::int32_t version = Version();
        if (form->ReadInteger(QStringLiteral("orviVersion"), version))
            SetVersion(version);
    }
    FDataTableList->InitDataTableList(OrviMember(form, QStringLiteral("dataTableList")));
    ReadLockFlag();
}

// Quick-edit, commit-new and batch forms.

TOrviFormDeltDataTable *TOrviQuickEditForm::GetBaseInfo() const
{
    return DataTableList().Count() > 0 ? DataTableList().GetItem(0) : nullptr;
}

plat::JsonPtr TOrviQuickEditForm::ToCommitJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Object();
    WriteFormKeys(result);
    result->SetString(QStringLiteral("userId"), UserID);
    result->Set(QStringLiteral("dataTableList"), DataTableList().ToCummitJSON());
    return result;
}

TOrviCommitNewForm::TOrviCommitNewForm(const QString &ATemplateName)
{
    SetFormID(QStringLiteral("0"));
    SetVersion(0);
    SetClassTemplateName(ATemplateName);
    DataTableList().Clear();
    FMainDataTable = DataTableList().AddDataTable();
    FMainDataTable->SetTableCaption(ATemplateName);
}

plat::JsonPtr TOrviCommitNewForm::ToCommitJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Object();
    WriteFormKeys(result);
    result->Set(QStringLiteral("dataTableList"), DataTableList().ToCummitJSON());
    return result;
}

plat::JsonPtr TOrviCommitNewForm::FirstAnswerTable(const plat::JsonPtr &AAnswerJo)
{
    const plat::JsonPtr tables = OrviMember(AAnswerJo, QStringLiteral("dataTableList"));
    if (!OrviIsArray(tables) || tables->Count() == 0)
        throw EPlainError(QStringLiteral("保存表单后未返回数据表数据，请联系开发人员检查！"));
    return tables->At(0);
}

void TOrviCommitNewForm::ReadDeltaAnswer(const plat::JsonPtr &AAnswerJo)
{
    ReadFormKeys(AAnswerJo);
    FMainDataTable->InitCommitedDataTable(FirstAnswerTable(AAnswerJo));
}

void TOrviCommitNewForm::ReadWholeForm(const plat::JsonPtr &AFormJo, bool)
{
    if (!AFormJo)
        return;
    try {
        ReadFormKeys(AFormJo);
        FMainDataTable->InitDataTable(FirstAnswerTable(AFormJo));
    } catch (const Exception &) {
        OrviRangeFormP::RaiseFormLoadError(AFormJo);
    }
}

TOrviBatchForm::TOrviBatchForm() : TOrviRangeForm(std::make_unique<TOrviBatchFormDataTableList>()) {}

// Master forms.

void TOrviMasterForm::ReadFromJson(const plat::JsonPtr &AFormJo)
{
    TOrviRangeForm::ReadFromJson(AFormJo);
    InitMasterData();
}

void TOrviMasterForm::UpdateJsonAfterSave(const plat::JsonPtr &AAnswerJo, const QString &AContentType)
{
    TOrviRangeForm::UpdateJsonAfterSave(AAnswerJo, AContentType);
    InitMasterData();
}

void TOrviMasterForm::InitMasterData()
{
    FMasterTable = Template() ? Template()->GetMasterTableMap() : nullptr;
    if (!FMasterTable)
        RaiseOrviError(QStringLiteral("加载表单时没有模板信息"));
    FMasterDataTable = FindMasterDataTable();
    if (!FMasterDataTable) {
        FMasterDataTable = DataTableList().AddDataTable();
        TOrviDataTableHelper::GetTableBaseInfo(*FMasterDataTable, *FMasterTable, TOrviClientIdColumn::Omit);
    }
    if (FMasterDataTable->GetDataRowCount() == 0) {
        FDataRow = FMasterDataTable->AddDataRow();
        FDataRow->SetState(ldsNew);
    } else {
        FDataRow = FMasterDataTable->DataRows(0);
        FDataRow->SetState(ldsModify);
    }
}

int TOrviMasterForm::ColIndex(const QString &AName) const
{
    if (!FMasterDataTable)
        RaiseOrviError(QStringLiteral("加载表单时没有模板信息"));
    return TOrviDataTableHelper::GetColIndex(*FMasterDataTable, *FMasterTable, TOrviMissingColumn::Raise, AName);
}

QString TOrviMasterForm::GetStrPropValue(const QString &AName) const
{
    return FDataRow->GetAsString(ColIndex(AName));
}

void TOrviMasterForm::SetStrPropValue(const QString &AName, const QString &AValue)
{
    FDataRow->SetAsString(ColIndex(AName), AValue);
}

std::int64_t TOrviMasterForm::GetIntPropValue(const QString &AName) const
{
    return FDataRow->GetAsInt64(ColIndex(AName));
}

void TOrviMasterForm::SetIntPropValue(const QString &AName, std::int64_t AValue)
{
    FDataRow->SetAsInt64(ColIndex(AName), AValue);
}

double TOrviMasterForm::GetFloatPropValue(const QString &AName) const
{
    return FDataRow->GetAsFloat(ColIndex(AName));
}

void TOrviMasterForm::SetFloatPropValue(const QString &AName, double AValue)
{
    FDataRow->SetAsFloat(ColIndex(AName), AValue);
}

bool TOrviMasterForm::GetBoolPropValue(const QString &AName) const
{
    return FDataRow->GetAsBoolean(ColIndex(AName));
}

void TOrviMasterForm::SetBoolPropValue(const QString &AName, bool AValue)
{
    FDataRow->SetAsBoolean(ColIndex(AName), AValue);
}

plat::JsonPtr TOrviMasterForm::GetAryValue(const QString &AName)
{
    const int column = ColIndex(AName);
    plat::JsonPtr value = FDataRow->GetValueJo(column);
    if (!value || value->IsNull()) {
        value = plat::TJsonNode::Array();
        FDataRow->SetValueJo(column, value);
    }
    return value;
}

std::int64_t TOrviMasterForm::GetIntAryPropValue(const QString &AName, int AIndex)
{
    const plat::JsonPtr element = GetAryValue(AName)->At(AIndex);
    return element ? element->AsInteger() : 0;
}

QString TOrviMasterForm::GetStrAryPropValue(const QString &AName, int AIndex)
{
    const plat::JsonPtr element = GetAryValue(AName)->At(AIndex);
    return element && !element->IsNull() ? element->AsString() : QString();
}

bool TOrviMasterForm::GetBoolAryPropValue(const QString &AName, int AIndex)
{
    const plat::JsonPtr element = GetAryValue(AName)->At(AIndex);
    return element && element->AsBoolean();
}

double TOrviMasterForm::GetFloatAryPropValue(const QString &AName, int AIndex)
{
    const plat::JsonPtr element = GetAryValue(AName)->At(AIndex);
    return element ? element->AsDouble() : 0.0;
}

void TOrviMasterForm::SetAryElement(const QString &AName, int AIndex, const plat::JsonPtr &AValue)
{
    GetAryValue(AName)->SetAt(AIndex, AValue);
}

void TOrviMasterForm::SetIntAryPropValue(const QString &AName, int AIndex, std::int64_t AValue)
{
    SetAryElement(AName, AIndex, plat::TJsonNode::Integer(AValue));
}

void TOrviMasterForm::SetStrAryPropValue(const QString &AName, int AIndex, const QString &AValue)
{
    SetAryElement(AName, AIndex, plat::TJsonNode::String(AValue));
}

void TOrviMasterForm::SetBoolAryPropValue(const QString &AName, int AIndex, bool AValue)
{
    SetAryElement(AName, AIndex, plat::TJsonNode::Boolean(AValue));
}

void TOrviMasterForm::SetFloatAryPropValue(const QString &AName, int AIndex, double AValue)
{
    SetAryElement(AName, AIndex, plat::TJsonNode::Double(AValue));
}

void TOrviMasterForm::SetIntAryPropValue(const QString &AName, const std::vector<std::int64_t> &AValues)
{
    const plat::JsonPtr array = GetAryValue(AName);
    while (array->Count() > 0)
        array->RemoveAt(array->Count() - 1);
    for (const std::int64_t value : AValues)
        array->Append(plat::TJsonNode::Integer(value));
}

int TOrviMasterForm::GetAryPropCount(const QString &AName) const
{
    const plat::JsonPtr value = FDataRow->GetValueJo(ColIndex(AName));
    return value ? value->Count() : 0;
}

void TOrviMasterForm::SetNullPropValue(const QString &AName)
{
    FDataRow->SetNull(ColIndex(AName));
}

void TOrviMasterForm::ClearData()
{
    FDataRow->NullValue();
    FDataRow->AutoLength();
}

std::unique_ptr<TOrviDataTable> TOrviMasterForm::PopDataTable()
{
    std::unique_ptr<TOrviDataTable> result;
    for (std::unique_ptr<TOrviFormDeltDataTable> &table : DataTableList().TakeAll())
        if (table.get() == FMasterDataTable)
            result = std::move(table);
    FMasterDataTable = nullptr;
    FDataRow = nullptr;
    return result;
}
