/*
 * Keeps cells in named groups and tells each cell when it joins or leaves. Groups hold plain
 * pointers and own no cells, so a cell must be removed before it is destroyed: clearing a group
 * calls LeaveGroup on each member. The grid's group list does own its groups, creates them on
 * demand by name, and destroys them in Clear.
 */
#include "GxCellGroups.h"

#include "GxCell.h"
#include "GxCheckBoxCell.h"
#include "GxCustomDataGrid.h"

#include <algorithm>

TGxBaseCellGroup::~TGxBaseCellGroup()
{
    Clear();
}

std::int32_t TGxBaseCellGroup::IndexOf(const TGxCell &ACell) const
{
    const auto found = std::find(FList.begin(), FList.end(), &ACell);
    return found == FList.end() ? -1 : std::int32_t(found - FList.begin());
}

void TGxBaseCellGroup::Add(TGxCell &ACell)
{
    if (IndexOf(ACell) >= 0)
        return;
    // While EnterGroup runs, the cell is not yet listed: IndexOf still gives -1 for it.
    ACell.EnterGroup(this);
    FList.push_back(&ACell);
}

void TGxBaseCellGroup::Remove(TGxCell &ACell)
{
    // LeaveGroup is called even when the cell was not in the list.
    std::erase(FList, &ACell);
    ACell.LeaveGroup();
}

void TGxBaseCellGroup::Clear()
{
    // The members are moved out first, so a LeaveGroup that looks at or changes this group finds
    // it empty and cannot disturb the loop.
    const std::vector<TGxCell *> members = std::move(FList);
    FList.clear();
    for (TGxCell *cell : members)
        cell->LeaveGroup();
}

TGxCell *TGxBaseCellGroup::ActiveCell() const
{
    const auto checked = std::find_if(FList.begin(), FList.end(), [](TGxCell *ACell) { return ACell->IsGroupChecked(); });
    return checked == FList.end() ? nullptr : *checked;
}

void TGxCellGroup::SetCheckCell(std::int32_t ACol, std::int32_t ARow, const QString &ACaption)
{
    FGrid.SetCellTypes(ACol, ARow, cellCheckBox);
    // Fetched after the type change, so the caption and the membership go to the check box cell.
    TGxCheckBoxCell &cell = FGrid.GetCheckBoxCells(ACol, ARow);
    cell.SetCaption(ACaption);
    Add(cell);
}

TGxCellGroups::~TGxCellGroups()
{
    Clear();
}

TGxCellGroup *TGxCellGroups::GroupByName(const QString &AName)
{
    TGxCellGroup *group = nullptr;
    // FindGroup sets group to null when nothing matches, so an empty name returns null and creates
    // nothing. Asking for "a" after "A" returns the existing group.
    if (FindGroup(AName, group) || AName.isEmpty())
        return group;
    FGroupList.push_back(std::make_unique<TGxCellGroup>(FGrid, AName));
    return FGroupList.back().get();
}

void TGxCellGroups::AddCell(const QString &AName, TGxCell &ACell)
{
    if (TGxCellGroup *group = GroupByName(AName))
        group->Add(ACell);
}

bool TGxCellGroups::FindGroup(const QString &AName, TGxCellGroup *&AGroup) const
{
    const auto found = std::find_if(FGroupList.begin(), FGroupList.end(), [&AName](const auto &AGroupItem) {
        return AGroupItem->Name().compare(AName, Qt::CaseInsensitive) == 0;
    });
    AGroup = found == FGroupList.end() ? nullptr : found->get();
    return AGroup != nullptr;
}

bool TGxCellGroups::FindGroup(const TGxCell &ACell, TGxCellGroup *&AGroup) const
{
    const auto found = std::find_if(FGroupList.begin(), FGroupList.end(),
                                    [&ACell](const auto &AGroupItem) { return AGroupItem->IndexOf(ACell) >= 0; });
    AGroup = found == FGroupList.end() ? nullptr : found->get();
    return AGroup != nullptr;
}

void TGxCellGroups::Clear()
{
    // Destroying a group makes its members leave; group pointers handed out earlier are invalid
    // afterwards.
    FGroupList.clear();
}
