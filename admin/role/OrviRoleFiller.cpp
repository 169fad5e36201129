/*
 * Keeps a role list and the grid that shows it in step: grid row n stands for list item n - 1, and
 * adding or deleting changes both. Picks go through a selector dialog whose data rows become role
 * objects; the list takes these over, while a grid row only points to its role. Init must run
 * before a pick, since it binds the grid and makes the selector, and the role list must be set
 * before roles are shown, added or deleted.
 */
#include "OrviRoleFiller.h"

#include "GxCell.h"
#include "GxCustomGrid.h"
#include "GxGridRowColumn.h"
#include "OrviDataRow.h"
#include "OrviMessageLayer.h"
#include "OrviRole.h"
#include "OrviRoleSelector.h"
#include "OrviTableMap.h"

#include <QtCore/QScopeGuard>

#include <algorithm>

namespace {

// The bytes run blue, green, red, so the low byte 0xDD is the red 221.
constexpr TColor RoleOddRowColor = 0xFFE8DD; // R 221, G 232, B 255

} // namespace

TOrviBaseRoleFiller::TOrviBaseRoleFiller() = default;

// Defined here because the header only forward-declares the selector, and the unique_ptr needs its
// full type to destroy it.
TOrviBaseRoleFiller::~TOrviBaseRoleFiller() = default;

void TOrviBaseRoleFiller::Init(TGxCustomGrid *ARoleGrid, TOrviTableMap *ARoleTablerMap)
{
    FRoleGrid = ARoleGrid;
    FRoleGrid->SetOddRowColor(RoleOddRowColor);
    FRoleGrid->SetZebraRowColor(true);
    // A later call only rebinds the grid; the first selector stays, so another table map passed
    // then has no effect.
    if (FRoleSelector)
        return;
    auto selector = std::make_unique<TOrviRoleSelector>();
    selector->Init(FBizPageService, ARoleTablerMap->FindFieldMap(QStringLiteral("name")),
                   ARoleTablerMap->ObjIdFieldName);
    // Stored only after its own Init has succeeded, so an exception there leaves the member empty
    // and the next call tries again.
    FRoleSelector = std::move(selector);
}

std::optional<TOrviSelectedDataRows> TOrviBaseRoleFiller::SelectRoleRows(bool AMultiSelect)
{
    return FRoleSelector->GetSelectDataRow(AMultiSelect);
}

void TOrviRoleFiller::FillRow(int ARow, TOrviRole &ARole)
{
    FRoleGrid->GetCells(1, ARow).SetText(ARole.Name);
    FRoleGrid->GetCells(2, ARow).SetText(ARole.Description);
    // The row holds a plain pointer that DelRole reads back, so the role must live as long as the
    // row shows it.
    FRoleGrid->GetRowObject(ARow).Data = &ARole;
}

bool TOrviRoleFiller::HasRole(const QString &ARoleId) const
{
    return std::any_of(FRoleManager->begin(), FRoleManager->end(),
                       [&](const TOrviRole *ARole) { return ARole->Id == ARoleId; });
}

void TOrviRoleFiller::UpdateRoleListGrid()
{
    FRoleGrid->BeginUpdate();
    const auto end = qScopeGuard([this] { FRoleGrid->EndUpdate(); });
    // The extra row is the header: 3 roles give 4 rows, with the roles in rows 1 to 3.
    FRoleGrid->SetRowCount(FRoleManager->Count() + 1);
    for (int index = 0; index < FRoleManager->Count(); ++index)
        FillRow(index + 1, *FRoleManager->Items(index));
}

bool TOrviRoleFiller::AddRole()
{
    // The dialog runs before the grid update begins, so an exception from it leaves list and grid
    // as they were.
    const std::optional<TOrviSelectedDataRows> rows = SelectRoleRows(true);
    if (!rows || rows->empty())
        return false;
    FRoleGrid->BeginUpdate();
    const auto end = qScopeGuard([this] { FRoleGrid->EndUpdate(); });
    for (const std::unique_ptr<TOrviDataRow> &row : *rows) {
        // Tested against the growing list, so an id that occurs twice in one pick is also added
        // once.
        if (HasRole(FRoleSelector->GetRoleId(row.get())))
            continue;
        TOrviRole *role = FRoleManager->Add(FRoleSelector->DataRowToRoleObj(row.get()));
        // The old row count is the index of the new last row: a header and 2 roles make 3 rows, so
        // the next role goes to row 3.
        const int gridRow = FRoleGrid->RowCount();
        FRoleGrid->SetRowCount(gridRow + 1);
        FillRow(gridRow, *role);
    }
    return true;
}

bool TOrviRoleFiller::DelRole()
{
    const int row = FRoleGrid->CurRow();
    if (FRoleGrid->RowCount() < 2 || row < 1 || row >= FRoleGrid->RowCount())
        return false;
    auto *role = static_cast<TOrviRole *>(FRoleGrid->GetRowObject(row).Data);
    if (!role || !QueryYesNoMsg(QStringLiteral("是否要删除选中角色?"), QStringLiteral("询问")))
        return false;
    FRoleManager->Remove(role);
    FRoleGrid->DeleteRow(row, 1);
    // Deleting the last row leaves the index past the end: with rows 0 to 2 and row 2 deleted, row
    // 1 becomes current; after the only role it is header row 0.
    if (row >= FRoleGrid->RowCount())
        FRoleGrid->SetCurRow(FRoleGrid->RowCount() - 1);
    return true;
}

bool TOrviRoleFiller::GetRole(QString &ARoleId, QString &ARoleName, QString &ARoleDesc)
{
    const std::optional<TOrviSelectedDataRows> rows = SelectRoleRows(false);
    if (!rows || rows->empty())
        return false;
    FRoleSelector->GetRoleInfo(rows->front().get(), ARoleId, ARoleName, ARoleDesc);
    return true;
}
