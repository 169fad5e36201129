/*
 * Loads a service record into a name, an enabled flag and a configuration bean, and writes them
 * back into the same table row for a save. ReadFromJson has to run first: it chooses the row and
 * looks up the three column indexes that SaveToJson uses again. The row belongs to the table list,
 * so a pointer from UpdateRow should not be kept across another read. The bean points back to the
 * form, from which it takes its name and template.
 */
#include "OrviSystemServiceForm.h"

#include "OrviDataRow.h"
#include "OrviException.h"
#include "OrviGridHelper.h"
#include "OrviRangeForm.h"

namespace {

const QString ConfigColumn = QStringLiteral("m_config");
const QString EnableColumn = QStringLiteral("m_enable");
const QString NameColumn = QStringLiteral("m_name");
const QString TypeColumn = QStringLiteral("m_type");

[[noreturn]] void RaiseNoServiceTable()
{
    throw EOrviException(QStringLiteral("系统服务数据中没有找到数据表, 请联系开发人员检查！"));
}

// Callers use the result directly as an index, so a missing column is raised here and not passed
// on as a negative number.
int ServiceColumnIndex(const TOrviDataTable &ATable, const QString &AName)
{
    const int index = ATable.FindDataColumnIndex(AName);
    if (index < 0)
        TOrviGridHelper::RaiseColumnNotFound(AName);
    return index;
}

} // namespace

QString TOrviServiceDefine::GetName() const
{
    return FOwner ? FOwner->Name() : QString();
}

void TOrviServiceDefine::SetName(const QString &AValue)
{
    if (FOwner)
        FOwner->SetName(AValue);
}

QString TOrviServiceDefine::ConfigTemplateName() const
{
    TOrviDataRow *row = FOwner ? FOwner->UpdateRow() : nullptr;
    if (!row)
        return QString();
    return row->GetAsString(ServiceColumnIndex(*row->Owner(), TypeColumn));
}

TOrviSystemServiceForm::TOrviSystemServiceForm(std::unique_ptr<TOrviServiceDefine> AServiceDefine)
    : FDataTableList(std::make_unique<TOrviFormDataTableList>()), FServiceDefine(std::move(AServiceDefine))
{
    // The form owns the bean, so the back pointer lasts as long as the bean stays in the form. The
    // bean must not be null, as it is used here at once.
    FServiceDefine->FOwner = this;
}

TOrviSystemServiceForm::~TOrviSystemServiceForm() = default;

void TOrviSystemServiceForm::ReadFromJson(const plat::JsonPtr &AFormJo)
{
    ReadFormKeys(AFormJo);
    // Cleared before the tables are reloaded: if the read then raises for want of a table,
    // UpdateRow gives null and SaveToJson raises too, and neither uses a row of the previous
    // record.
    FUpdateRow = nullptr;
    FDataTableList->InitDataTableList(AFormJo ? AFormJo->Get(QStringLiteral("dataTableList")) : plat::JsonPtr());
    if (FDataTableList->Count() == 0)
        RaiseNoServiceTable();
    PrepareUpdateRow(AFormJo);
    FConfigIndex = ColumnIndex(ConfigColumn);
    FEnableIndex = ColumnIndex(EnableColumn);
    FNameIndex = ColumnIndex(NameColumn);
    // A new row counts as disabled even when "initValueList" filled "m_enable" with true.
    FServiceEnable = FUpdateRow->State() != ldsNew && FUpdateRow->GetAsBoolean(FEnableIndex);
    FName = FUpdateRow->GetAsString(FNameIndex);
    const plat::JsonPtr config = FUpdateRow->GetValueJo(FConfigIndex);
    if (config && !config->IsNull())
        FServiceDefine->ReadFromJson(config);
}

// The row to edit is the first; a new record and a table without rows start
// from one new row.
void TOrviSystemServiceForm::PrepareUpdateRow(const plat::JsonPtr &AFormJo)
{
    TOrviFormDeltDataTable *table = FDataTableList->GetItem(0);
    if (IsNew() || table->GetDataRowCount() == 0) {
        // Rows that came with a new record are dropped, so the added row is the one at index 0
        // that is taken below.
        table->Clear();
        TOrviDataRow *row = table->AddDataRow();
        row->SetState(ldsNew);
        row->AutoLength();
        if (IsNew())
            row->UpdateValues(AFormJo->Get(QStringLiteral("initValueList")));
    }
    FUpdateRow = table->DataRows(0);
}

int TOrviSystemServiceForm::ColumnIndex(const QString &AName) const
{
    return ServiceColumnIndex(*FDataTableList->GetItem(0), AName);
}

// Const covers the form's own members only: each call changes the state and the cells of the row
// behind FUpdateRow.
plat::JsonPtr TOrviSystemServiceForm::SaveToJson() const
{
    if (!FUpdateRow)
        RaiseNoServiceTable();
    plat::JsonPtr result = plat::TJsonNode::Object();
    WriteFormKeys(result);
    // A new row keeps its state so that the commit inserts it; any other row is sent as modified,
    // even if no value differs.
    if (FUpdateRow->State() != ldsNew)
        FUpdateRow->SetState(ldsModify);
    FUpdateRow->SetValueJo(FConfigIndex, FServiceDefine->SaveToJson());
    FUpdateRow->SetAsBoolean(FEnableIndex, FServiceEnable);
    FUpdateRow->SetAsString(FNameIndex, FName);
    result->Set(QStringLiteral("dataTableList"), FDataTableList->ToCummitJSON());
    return result;
}

void TOrviSystemServiceForm::UpdateJsonAfterSave(const plat::JsonPtr &AUpdateFormJo, const QString &)
{
    ReadFormKeys(AUpdateFormJo);
}
