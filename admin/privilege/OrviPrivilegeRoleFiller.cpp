/*
 * Shows which role holds which privilege as a check-box grid and writes each change straight into
 * the privileges' role lists. The grid and the groups must be set before UpdateRoleListGrid, which
 * builds the columns first because the rows are read through them. FRoleIds runs parallel to the
 * rows, row n having its id at n - 1, so rows and ids are added and removed together. User edits
 * pass through SetCellRole and end in Changed.
 */
#include "OrviPrivilegeRoleFiller.h"

#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "GxDataGridColumn.h"
#include "GxGridRowColumn.h"
#include "GxGridStyle.h"
#include "OrviDataRow.h"
#include "OrviMessageLayer.h"
#include "OrviRole.h"
#include "OrviRoleSelector.h"
#include "OrviTemplatePrivilege.h"

#include <QtCore/QScopeGuard>

namespace {

// rmcFirstPrivilege is 3, which is also the number of columns before the privileges.
enum TOrviRoleMatrixColumn { rmcName = 1, rmcDesc, rmcFirstPrivilege };

} // namespace

void TOrviPrivilegeRoleFiller::Changed() const
{
    if (FOnObserveChangedState)
        FOnObserveChangedState();
}

void TOrviPrivilegeGroupListRoleFiller::Init(TGxCustomDataGrid *ARoleGrid, TOrviTableMap *ARoleTablerMap)
{
    TOrviBaseRoleFiller::Init(ARoleGrid, ARoleTablerMap);
    FDataGrid = ARoleGrid;
    FDataGrid->OnCellValueChanged2 = [this](TGxCustomGrid *AGrid, std::int32_t ACol, std::int32_t ARow) {
        // Cells filled between BeginUpdate and EndUpdate are not taken for user edits.
        if (!AGrid->IsUpdating() && ACol >= rmcFirstPrivilege && ARow > 0)
            CellChecked(ACol, ARow);
    };
}

TOrviRunSpecManager *TOrviPrivilegeGroupListRoleFiller::GetRunSpecManager() const
{
    return FRoleSelector->RunSpecManager();
}

TOrviTemplatePrivilege *TOrviPrivilegeGroupListRoleFiller::ColumnPrivilege(int ACol) const
{
    // Null for the name and description columns, whose Data RebuildColumns clears.
    return static_cast<TOrviTemplatePrivilege *>(FDataGrid->Columns(ACol).Data);
}

void TOrviPrivilegeGroupListRoleFiller::RebuildColumns()
{
    int privileges = 0;
    for (const TOrviPrivilegeGroup *group : *FPrivilegeGroupList)
        privileges += group->Count();
    // Groups of 2 and 1 privileges give 3 + 3 = 6 columns, with the privileges in columns 3 to 5.
    FDataGrid->SetColCount(rmcFirstPrivilege + privileges);
    for (const auto &[col, title, width] : {std::tuple{int(rmcName), u"名称", 94}, std::tuple{int(rmcDesc), u"描述", 120}}) {
        TGxDataGridColumn &column = FDataGrid->Columns(col);
        column.SetTitle(QString::fromUtf16(title));
        column.Style().SetLocked(true);
        column.Data = nullptr;
        FDataGrid->SetColVisible(col, true);
        FDataGrid->SetColWidths(col, width);
    }
    int col = rmcFirstPrivilege;
    for (const TOrviPrivilegeGroup *group : *FPrivilegeGroupList)
        for (TOrviTemplatePrivilege *privilege : *group) {
            TGxDataGridColumn &column = FDataGrid->Columns(col);
            column.SetTitle(privilege->Caption);
            column.SetCellType(cellCheckBox);
            column.Data = privilege;
            FDataGrid->SetColVisible(col, true);
            // col moves on only here, after its last use for this privilege.
            FDataGrid->SetColWidths(col++, 40);
        }
    // With a single privilege the check column is hidden and the description takes the room: a
    // listed role is one that holds it.
    if (FDataGrid->ColCount() == rmcFirstPrivilege + 1) {
        FDataGrid->SetColVisible(rmcFirstPrivilege, false);
        FDataGrid->SetColWidths(rmcDesc, 300);
    }
}

int TOrviPrivilegeGroupListRoleFiller::FindRoleRow(const QString &ARoleId) const
{
    const qsizetype index = FRoleIds.indexOf(ARoleId);
    return index < 0 ? -1 : int(index) + 1;
}

int TOrviPrivilegeGroupListRoleFiller::EnsureRoleRow(const QString &ARoleId, const QString &ARoleName,
                                                     const QString &ARoleDesc)
{
    int row = FindRoleRow(ARoleId);
    if (row < 0) {
        // The old row count is the index of the new row. The id is appended in the same step to
        // stay aligned.
        row = FDataGrid->RowCount();
        FDataGrid->SetRowCount(row + 1);
        FRoleIds << ARoleId;
    }
    // A row found by id also takes the name and description given last.
    FDataGrid->GetCells(rmcName, row).SetText(ARoleName);
    FDataGrid->GetCells(rmcDesc, row).SetText(ARoleDesc);
    return row;
}

void TOrviPrivilegeGroupListRoleFiller::UpdateRoleListGrid()
{
    FDataGrid->BeginUpdate();
    // Ends the update on every way out, exceptions included.
    const auto end = qScopeGuard([this] { FDataGrid->EndUpdate(); });
    RebuildColumns();
    // Leaves only the header, so the ids are cleared with the rows.
    FDataGrid->SetRowCount(1);
    FRoleIds.clear();
    for (int col = rmcFirstPrivilege; col < FDataGrid->ColCount(); ++col)
        for (TOrviRole *role : ColumnPrivilege(col)->RoleList()) {
            // A role held by two privileges gets one row with two checked cells, each carrying the
            // role object of its own privilege.
            const int row = EnsureRoleRow(role->Id, role->Name, role->Description);
            TGxCell &cell = FDataGrid->GetCells(col, row);
            cell.SetValue(true);
            cell.SetData(role);
        }
}

// Checking gives the privilege a role of the row; unchecking takes the
// cell's role out of the privilege.
void TOrviPrivilegeGroupListRoleFiller::SetCellRole(int ACol, int ARow, bool AChecked)
{
    TGxCell &cell = FDataGrid->GetCells(ACol, ARow);
    TOrviRoleManager &roles = ColumnPrivilege(ACol)->RoleList();
    // Testing the cell's data makes a repeated call harmless: a cell that already has a role adds
    // no second one.
    if (AChecked && !cell.Data())
        cell.SetData(roles.AddRole(FRoleIds.value(ARow - 1), FDataGrid->GetCells(rmcName, ARow).GetText(),
                                   FDataGrid->GetCells(rmcDesc, ARow).GetText()));
    else if (!AChecked && cell.Data()) {
        roles.Remove(static_cast<TOrviRole *>(cell.Data()));
        // The cell must not keep a pointer to a role that has left the list.
        cell.SetData(nullptr);
    }
}

void TOrviPrivilegeGroupListRoleFiller::CellChecked(int ACol, int ARow)
{
    // Ignores columns without a privilege and rows that have no role id.
    if (!ColumnPrivilege(ACol) || ARow > FRoleIds.size())
        return;
    SetCellRole(ACol, ARow, FDataGrid->GetCells(ACol, ARow).GetValue().toBool());
    Changed();
}

bool TOrviPrivilegeGroupListRoleFiller::AddRole()
{
    const std::optional<TOrviSelectedDataRows> rows = SelectRoleRows(true);
    // No answer and an empty pick both leave the grid alone and report no change.
    if (!rows || rows->empty())
        return false;
    {
        // The block ends the update before Changed, so the observer is called after the grid has
        // left it.
        FDataGrid->BeginUpdate();
        const auto end = qScopeGuard([this] { FDataGrid->EndUpdate(); });
        for (const std::unique_ptr<TOrviDataRow> &dataRow : *rows) {
            QString id, name, desc;
            FRoleSelector->GetRoleInfo(dataRow.get(), id, name, desc);
            const int row = EnsureRoleRow(id, name, desc);
            for (int col = rmcFirstPrivilege; col < FDataGrid->ColCount(); ++col) {
                FDataGrid->GetCells(col, row).SetValue(true);
                // Called directly because the value handler is silent during the update. A role
                // already listed gains just the privileges it lacks.
                SetCellRole(col, row, true);
            }
        }
    }
    Changed();
    return true;
}

bool TOrviPrivilegeGroupListRoleFiller::DelRole()
{
    const int row = FDataGrid->CurRow();
    // The question comes last, so it is asked only for a real role row; row 0 is the header.
    if (FRoleIds.isEmpty() || row < 1 || row > FRoleIds.size() ||
        !QueryYesNoMsg(QStringLiteral("是否要删除选中角色?"), QStringLiteral("询问")))
        return false;
    {
        FDataGrid->BeginUpdate();
        const auto end = qScopeGuard([this] { FDataGrid->EndUpdate(); });
        // The roles leave their lists before the row goes, since the cells hold the pointers
        // needed to remove them.
        for (int col = rmcFirstPrivilege; col < FDataGrid->ColCount(); ++col)
            SetCellRole(col, row, false);
        FDataGrid->DeleteRow(row, 1);
        FRoleIds.removeAt(row - 1);
    }
    // Deleting row 3 of rows 0 to 3 leaves a count of 3, so row 2 becomes current. After the last
    // role is gone this is the header, row 0.
    if (row >= FDataGrid->RowCount())
        FDataGrid->SetCurRow(FDataGrid->RowCount() - 1);
    Changed();
    return true;
}
