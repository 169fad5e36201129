/*
 * Holds the run-time tables of a form and passes values between cells and the controls linked to
 * them. Fields and cells match by index: cell i of a row belongs to field i, and binding offers
 * each cell to the row control under that field's name. A control's change comes in through
 * AssignValueFrom, which spreads it to the other controls and notifies the observer, while
 * SetValue on a cell spreads without a notice. With a data source, rows and row controls also
 * match by index, so both lists change together.
 */
#include "OrviDataClasses.h"

#include "Exception.h"
#include "OrviCustomDBControl.h"

#include <algorithm>

namespace OrviDataClassesImpl {

// Whether AIndex names an element of a list of ACount.
bool InRange(int AIndex, int ACount)
{
    return AIndex >= 0 && AIndex < ACount;
}

} // namespace OrviDataClassesImpl

using OrviDataClassesImpl::InRange;

// ---- TOrviDBData

TOrviDBData::~TOrviDBData()
{
    IOrviCtlMonitor *self = this;
    for (const TspRef<IOrviDBControl> &control : Linked()) {
        // A control that has since been linked to another cell keeps that cell as its monitor.
        auto *bound = dynamic_cast<TOrviCustomDBControl *>(control.get());
        if (!bound || bound->Monitor() == self)
            control->SetMonitor(nullptr);
    }
}

std::vector<TspRef<IOrviDBControl>> TOrviDBData::Linked() const
{
    // A copy with counted references, so callers can walk it while links are added or removed. An
    // emptied list still counts as a list.
    if (FList)
        return *FList;
    if (FControl)
        return {FControl};
    return {};
}

int TOrviDBData::AddLink(IOrviDBControl *AControl)
{
    if (!AControl)
        return -1;
    // Linking A, A, B, A, C in turn returns 0, 0, 1, -1, 2: a repeat gives 0 while the control is
    // alone and -1 once there is a list.
    const auto isControl = [AControl](const TspRef<IOrviDBControl> &AItem) { return AItem.get() == AControl; };
    if (FList) {
        if (std::any_of(FList->begin(), FList->end(), isControl))
            return -1;
        FList->emplace_back(AControl);
    } else if (!FControl) {
        FControl = AControl;
    } else if (FControl.get() == AControl) {
        return 0;
    } else {
        FList.emplace({FControl, TspRef<IOrviDBControl>(AControl)});
        FControl.reset();
    }
    AControl->SetMonitor(this);
    return FList ? int(FList->size()) - 1 : 0;
}

bool TOrviDBData::RemoveLink(IOrviDBControl *AControl)
{
    if (!AControl)
        return true;
    // The cell may hold the last reference; without this one the control could be gone before
    // SetMonitor below.
    const TspRef<IOrviDBControl> keep(AControl);
    bool removed = false;
    if (FList) {
        removed = std::erase_if(*FList, [AControl](const auto &AItem) { return AItem.get() == AControl; }) > 0;
    } else if (FControl.get() == AControl) {
        FControl.reset();
        removed = true;
    }
    // A control that was not linked here may have another cell as its monitor, which must stay.
    if (removed)
        AControl->SetMonitor(nullptr);
    return removed;
}

void TOrviDBData::ResetLinks()
{
    // The links are copied and cleared first, so a control that unlinks itself while being deleted
    // finds nothing to remove. Clearing FList also takes the cell back to the single form.
    const std::vector<TspRef<IOrviDBControl>> linked = Linked();
    FControl.reset();
    FList.reset();
    for (auto control = linked.rbegin(); control != linked.rend(); ++control) {
        (*control)->SetMonitor(nullptr);
        (*control)->Delete();
    }
}

TOrviVariant TOrviDBData::GetValue()
{
    const std::vector<TspRef<IOrviDBControl>> linked = Linked();
    return linked.empty() ? TOrviVariant() : linked.front()->GetValue();
}

TspRef<IInterface> TOrviDBData::GetObjectValue()
{
    const std::vector<TspRef<IOrviDBControl>> linked = Linked();
    return linked.empty() ? nullptr : linked.front()->GetObjectValue();
}

void TOrviDBData::Spread(IOrviDBControl *ASkip, const std::function<void(IOrviDBControl *)> &ASet)
{
    const std::vector<TspRef<IOrviDBControl>> linked = Linked();
    for (auto control = linked.rbegin(); control != linked.rend(); ++control)
        if (control->get() != ASkip)
            ASet(control->get());
}

void TOrviDBData::SetValue(const TOrviVariant &AValue)
{
    // With the observer set aside, controls that answer the new value by calling AssignValueFrom
    // reach no one in Notify.
    const TspRef<IOrviDataMonitor> monitor = std::exchange(FMonitor, nullptr);
    Spread(nullptr, [&AValue](IOrviDBControl *AControl) { AControl->SetValue(AValue); });
    FMonitor = monitor;
}

void TOrviDBData::SetObjectValue(const TspRef<IInterface> &AValue)
{
    const TspRef<IOrviDataMonitor> monitor = std::exchange(FMonitor, nullptr);
    Spread(nullptr, [&AValue](IOrviDBControl *AControl) { AControl->SetObjectValue(AValue); });
    FMonitor = monitor;
}

void TOrviDBData::Notify()
{
    // The local reference keeps the observer alive even if DataChanged replaces FMonitor.
    if (const TspRef<IOrviDataMonitor> monitor = FMonitor)
        monitor->DataChanged(this);
}

void TOrviDBData::AssignValueFrom(IOrviDBControl *AControl)
{
    // A single control has no others to tell, so it goes straight to the notice.
    if (FList && AControl) {
        const TOrviVariant value = AControl->GetValue();
        Spread(AControl, [&value](IOrviDBControl *AOther) { AOther->SetValue(value); });
    }
    Notify();
}

void TOrviDBData::AssignObjectFrom(IOrviDBControl *AControl)
{
    if (FList && AControl) {
        const TspRef<IInterface> value = AControl->GetObjectValue();
        Spread(AControl, [&value](IOrviDBControl *AOther) { AOther->SetObjectValue(value); });
    }
    Notify();
}

// ---- TOrviDBRow

TOrviDBRow::TOrviDBRow(int AColumn)
{
    // One spNew per column: filling the list with copies of one reference would make all columns
    // share a cell.
    for (int i = 0; i < AColumn; ++i)
        FList.push_back(spNew<TOrviDBData>());
}

TspRef<IOrviData> TOrviDBRow::GetData(int AIndex)
{
    return InRange(AIndex, Count()) ? TspRef<IOrviData>(FList[std::size_t(AIndex)].get()) : nullptr;
}

void TOrviDBRow::ResetLinks()
{
    for (auto cell = FList.rbegin(); cell != FList.rend(); ++cell)
        (*cell)->ResetLinks();
}

// ---- TOrviDBField

int TOrviDBField::GetFieldIndex()
{
    // Looked up anew on each call, since removing an earlier field shifts the rest: with A, B and
    // C, dropping A moves B from 1 to 0.
    return FOwner ? FOwner->IndexOfFieldName(FFieldName) : -1;
}

// ---- TOrviDBSource

TOrviDBSource::TOrviDBSource(IOrviDataSource *ADBSource) : FDBSource(ADBSource) {}

TOrviDBSource::~TOrviDBSource()
{
    // Fields are handed out by GetField and can outlive the table; their plain pointer to it must
    // not.
    for (const TspRef<TOrviDBField> &field : FFields)
        field->Orphan();
}

QString TOrviDBSource::GetDataSourceName()
{
    return FDBSource ? FDBSource->GetDataSourceName() : QString();
}

TspRef<IOrviRow> TOrviDBSource::GetRow(int AIndex)
{
    return InRange(AIndex, RowCount()) ? TspRef<IOrviRow>(FRows[std::size_t(AIndex)].get()) : nullptr;
}

TspRef<IInterface> TOrviDBSource::GetField(int AIndex)
{
    return InRange(AIndex, FieldCount()) ? TspRef<IInterface>(FFields[std::size_t(AIndex)].get()) : nullptr;
}

void TOrviDBSource::BeginUpdate()
{
    if (!FDBSource)
        return;
    FDBSource->BeginUpdate();
    if (GxNewShapeIntfs::IGraphicContext *context = FDBSource->GetGraphicContext()) {
        context->BeginUpdate();
        context->BeginRealign();
    }
}

void TOrviDBSource::EndUpdate()
{
    if (!FDBSource)
        return;
    GxNewShapeIntfs::IGraphicContext *context = FDBSource->GetGraphicContext();
    if (context)
        context->EndRealign();
    // Runs once the realign bracket is closed but inside both update brackets, which close in the
    // reverse order of BeginUpdate.
    FDBSource->Realign();
    if (context)
        context->EndUpdate();
    FDBSource->EndUpdate();
}

void TOrviDBSource::BindCells(const std::function<TspRef<IOrviData>(int)> &ACell, IOrviDBRowControl *ARowCtl)
{
    // Expects one cell per field: BindingControl checks the count, and NewBoundRow creates the row
    // to match.
    for (int i = FieldCount() - 1; i >= 0; --i)
        ARowCtl->BindData(ACell(i).get(), FFields[std::size_t(i)]->GetFieldName());
}

void TOrviDBSource::BindingControl(IOrviRow *ARow, IOrviDBRowControl *ARowCtl)
{
    if (!ARow || !ARowCtl || FieldCount() == 0 || FieldCount() != ARow->GetCount())
        return;
    BindCells([ARow](int AIndex) { return ARow->GetData(AIndex); }, ARowCtl);
}

TspRef<IOrviRow> TOrviDBSource::NewBoundRow(int AIndex, IOrviDBRowControl *ARowCtl)
{
    if (!ARowCtl || FieldCount() == 0)
        return nullptr;
    // With 3 rows, 0 to 3 are valid and -1 appends like 3; -2 and 4 raise. Checked before binding,
    // so a bad index links nothing.
    if (AIndex < -1 || AIndex > RowCount())
        throw EListError(AIndex);
    const TspRef<TOrviDBRow> row = spNew<TOrviDBRow>(FieldCount());
    BindCells([&row](int AIndex) { return row->GetData(AIndex); }, ARowCtl);
    FRows.insert(AIndex < 0 ? FRows.end() : FRows.begin() + AIndex, row);
    return row.get();
}

TspRef<IOrviRow> TOrviDBSource::AddRowFormControl(IOrviDBRowControl *ARowCtl)
{
    return NewBoundRow(-1, ARowCtl);
}

TspRef<IOrviRow> TOrviDBSource::InsertRowFormControl(int AIndex, IOrviDBRowControl *ARowCtl)
{
    return NewBoundRow(AIndex, ARowCtl);
}

TspRef<IOrviRow> TOrviDBSource::AddRow()
{
    if (FDBSource)
        return AddRowFormControl(FDBSource->NewRowControl().get());
    if (FieldCount() == 0)
        return nullptr;
    FRows.push_back(spNew<TOrviDBRow>(FieldCount()));
    return FRows.back().get();
}

TspRef<IOrviRow> TOrviDBSource::InsertRow(int AIndex)
{
    if (!FDBSource)
        return nullptr;
    return InsertRowFormControl(AIndex, FDBSource->InsertRowControl(AIndex).get());
}

void TOrviDBSource::ClearRows()
{
    // Rows go before their controls, so cells held nowhere else clear their controls' monitors
    // first.
    FRows.clear();
    if (FDBSource)
        FDBSource->ClearRowControls();
}

void TOrviDBSource::DeleteRow(int AIndex)
{
    if (!InRange(AIndex, RowCount()))
        throw EListError(AIndex);
    FRows.erase(FRows.begin() + AIndex);
    if (FDBSource)
        FDBSource->DeleteRowControl(AIndex);
}

void TOrviDBSource::RemoveRow(IOrviRow *ARow)
{
    const auto found =
        std::find_if(FRows.begin(), FRows.end(), [ARow](const auto &ARowItem) { return ARowItem.get() == ARow; });
    // Unlike in DeleteRow, an unknown row is ignored.
    if (found == FRows.end())
        return;
    const int index = int(found - FRows.begin());
    FRows.erase(found);
    if (FDBSource)
        FDBSource->DeleteRowControl(index);
}

void TOrviDBSource::AddField(const QString &AFieldName)
{
    // Rows already present get no cell for the new field, and BindingControl then skips them for
    // their count.
    if (IndexOfFieldName(AFieldName) < 0)
        FFields.push_back(spNew<TOrviDBField>(this, AFieldName));
}

bool TOrviDBSource::RemoveField(const QString &AFieldName)
{
    const int index = IndexOfFieldName(AFieldName);
    if (index < 0)
        return false;
    FFields[std::size_t(index)]->Orphan();
    FFields.erase(FFields.begin() + index);
    // Cells must stay in line with the fields: taking B out of A, B, C erases cell 1 of each row,
    // and C's cell moves to 1. A row too short to have that cell is left alone.
    for (auto row = FRows.rbegin(); row != FRows.rend(); ++row)
        if (InRange(index, (*row)->Count()))
            (*row)->Cells().erase((*row)->Cells().begin() + index);
    return true;
}

int TOrviDBSource::IndexOfFieldName(const QString &AFieldName)
{
    for (int i = FieldCount() - 1; i >= 0; --i)
        if (FFields[std::size_t(i)]->GetFieldName().compare(AFieldName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// ---- TOrviEnumTable

bool TOrviEnumTable::Visit(IOrviUIControl *AControl)
{
    // FRoot is a plain pointer, so the root must outlive the walk.
    if (auto *source = dynamic_cast<IOrviDataSource *>(AControl))
        source->AttachRoot(FRoot);
    return false;
}
