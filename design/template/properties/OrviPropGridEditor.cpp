/*
 * Fills a three-column grid from a class description and carries edits back to the object.
 * LoadClassInfo walks the properties depth first; LoadProperty asks the subclass's AddPropRow for
 * a row, then fills its caption and value cells. The property and editor stored there as cell data
 * are what CellValueChanged and CellButtonClick later read, so the cells are the sole link between
 * a row and its property. Both grid events enter through Guarded.
 */
#include "OrviPropGridEditor.h"

#include "GxCustomDataGrid.h"
#include "GxExceptionReporter.h"
#include "GxGridRowColumn.h"
#include "GxGridStyle.h"
#include "OrviPropCells.h"
#include "OrviPtysRegister.h"

#include <QtCore/QScopeGuard>

namespace OrviPropGridEditorImpl {

constexpr int MinCaptionWidth = 105;
constexpr TColor ReadOnlyCaptionColor = 0xC0C0C0;

} // namespace OrviPropGridEditorImpl

using namespace OrviPropGridEditorImpl;

TOrviPropGridEditor::TOrviPropGridEditor(TGxCustomDataGrid *APropGrid) : FPropGrid(APropGrid)
{
    APropGrid->SetColCount(3);
    APropGrid->SetColVisible(0, false);
    if (APropGrid->GetColWidths(1) < MinCaptionWidth)
        APropGrid->SetColWidths(1, MinCaptionWidth);
    APropGrid->GetColumns(1).Style().SetLocked(true);
    APropGrid->SetRowVisible(0, false);
    APropGrid->SetOptionsEx(APropGrid->OptionsEx() + TGridOptionsEx{goxHorzFullSize} -
                            TGridOptionsEx{goxSupportFormula});
    AttachValueChanged();
    APropGrid->OnCellButtonClick = [this](TGxCustomGrid *ASender, std::int32_t ACol, std::int32_t ARow) {
        Guarded(&TOrviPropGridEditor::CellButtonClick, ASender, ACol, ARow);
    };
}

TOrviPropGridEditor::~TOrviPropGridEditor()
{
    // The grid may have been destroyed first, in which case the QPointer is null. If it lives on,
    // its handlers must go, since they capture this.
    if (FPropGrid) {
        FPropGrid->OnCellButtonClick = nullptr;
        FPropGrid->OnCellValueChanged2 = nullptr;
    }
}

TGxCustomDataGrid *TOrviPropGridEditor::PropGrid() const
{
    return FPropGrid;
}

void TOrviPropGridEditor::AttachValueChanged()
{
    FPropGrid->OnCellValueChanged2 = [this](TGxCustomGrid *ASender, std::int32_t ACol, std::int32_t ARow) {
        Guarded(&TOrviPropGridEditor::CellValueChanged, ASender, ACol, ARow);
    };
}

void TOrviPropGridEditor::Guarded(void (TOrviPropGridEditor::*AHandler)(TGxCustomGrid *, int, int),
                                  TGxCustomGrid *ASender, int ACol, int ARow)
{
    try {
        (this->*AHandler)(ASender, ACol, ARow);
    } catch (const std::exception &AError) {
        ReportGxException(AError);
    }
}

void TOrviPropGridEditor::Initial(IPropertySupport *AControl)
{
    FPropGrid->HideEditor(false);
    FPropGrid->BeginUpdate();
    // The guard closes the update bracket even if the base class throws, so the grid is not left
    // frozen.
    const auto end = qScopeGuard([this] { FPropGrid->EndUpdate(); });
    if (AControl)
        FPropGrid->setVisible(true);
    TOrviControlEditorEx::Initial(AControl);
    if (!AControl)
        ClearView();
}

void TOrviPropGridEditor::LoadClassInfo(TOrviClassInfo *AClassInfo)
{
    FPropGrid->BeginUpdate();
    const auto end = qScopeGuard([this] { FPropGrid->EndUpdate(); });
    // One row leaves just the hidden row 0, which drops the rows of the object loaded before.
    FPropGrid->SetRowCount(1);
    BeforeLoadPropertys(AClassInfo);
    // Without class info no row is added, but the before and after hooks still run.
    if (AClassInfo)
        for (int i = 0; i < AClassInfo->PropertyCount(); ++i)
            LoadProperty(nullptr, AClassInfo->Property(i));
    AfterLoadPropertys(AClassInfo);
}

void TOrviPropGridEditor::LoadProperty(TGxTreeNode *AParent, TOrviClassPty *APty)
{
    TOrviClassPtyEditor *editor = APty->DefaultEditor();
    int row = 0;
    // AddPropRow sets row, and both cells are filled before the recursion adds further rows.
    TGxTreeNode *item = AddPropRow(AParent, row);
    InitCaptionCell(row, APty, editor);
    InitValueCell(row, APty, editor);
    for (int i = 0; i < APty->SubPropertyCount(); ++i)
        LoadProperty(item, APty->SubProperty(i));
    AfterLoadSubPropertys(item, APty);
}

void TOrviPropGridEditor::InitCaptionCell(int ARow, TOrviClassPty *APty, TOrviClassPtyEditor *)
{
    TGxCell &cell = FPropGrid->GetCells(1, ARow);
    cell.SetData(APty);
    cell.SetAsString(APty->Describe());
    // Grey takes both a read-only property and a read-only object, while IsLockedValue is content
    // with either.
    if (APty->OnlyRead() && FDest && FDest->IsReadOnly())
        cell.GetStyle().SetFontColor(ReadOnlyCaptionColor);
}

bool TOrviPropGridEditor::IsLockedValue(TOrviClassPty *APty)
{
    const int type = APty->PropertyType();
    // Types 7 to 10 are locked even on a writable object: type 6 stays editable there, type 7 does
    // not.
    return APty->OnlyRead() || (FDest && FDest->IsReadOnly()) || (type >= 7 && type <= 10);
}

void TOrviPropGridEditor::InitValueCell(int ARow, TOrviClassPty *APty, TOrviClassPtyEditor *AEditor)
{
    InitPropertyCellKind(*FPropGrid, ARow, *APty, HasPropEditor(AEditor));
    TGxCell &cell = FPropGrid->GetCells(2, ARow);
    cell.SetData(AEditor);
    if (IsLockedValue(APty))
        cell.GetStyle().SetLocked(true);
    PutPropertyValue(cell, GetPropValue(APty, AEditor));
}

TOrviClassPty *TOrviPropGridEditor::RowProperty(int ARow) const
{
    // The cast relies on InitCaptionCell having stored a TOrviClassPty here; an override must
    // store the same type.
    return static_cast<TOrviClassPty *>(FPropGrid->GetCells(1, ARow).Data());
}

void TOrviPropGridEditor::CellValueChanged(TGxCustomGrid *, int ACol, int ARow)
{
    TOrviClassPty *property = RowProperty(ARow);
    // A row without a property, such as row 0, and edits outside the value column are ignored.
    if (ACol != 2 || !property)
        return;
    const TGxCell &cell = FPropGrid->GetCells(2, ARow);
    SetPropValue(property, static_cast<TOrviClassPtyEditor *>(cell.Data()), PropertyCellValue(cell));
    // If SetPropValue throws, Guarded reports it and this notification is skipped.
    if (OnPropValueChanged)
        OnPropValueChanged(this);
}

void TOrviPropGridEditor::CellButtonClick(TGxCustomGrid *, int ACol, int ARow)
{
    TOrviClassPty *property = RowProperty(ARow);
    if (ACol != 2 || !property)
        return;
    // Writing the editor's result into the cell would otherwise raise CellValueChanged and write
    // the property again. The guard attaches the handler again on an exception too.
    FPropGrid->OnCellValueChanged2 = nullptr;
    const auto attach = qScopeGuard([this] { AttachValueChanged(); });
    TGxCell &cell = FPropGrid->GetCells(2, ARow);
    cell.SetAsString(ExecutePropEditor(property, static_cast<TOrviClassPtyEditor *>(cell.Data()), cell.GetAsString()));
}

void TOrviPropGridEditor::ClearView()
{
    FPropGrid->setVisible(false);
}
