/*
 * Keeps three structures in step: the ordered entry list, which holds the names as typed, and two
 * hashes that lead from folded name to cell and from cell to list position. Lookups trust the
 * hashes without checking them against the list, so a change to one must reach the others. Cells
 * are held as plain pointers, so an entry has to be removed or moved to another cell before its
 * cell is destroyed.
 */
#include "GxNameCells.h"

#include "Exception.h"
#include "GxCell.h"

namespace {

QString GxNameKey(const QString &AName)
{
    return AName.toCaseFolded();
}

} // namespace

std::int32_t TGxNameCells::IndexOfCell(const TGxCell &ACell) const
{
    return FByCell.value(&ACell, -1);
}

// Erasing shifts the position of each later entry, so the cell hash is rebuilt: after entry 1 of
// 0, 1 and 2 goes, the old 2 is found at 1.
void TGxNameCells::Reindex()
{
    FByCell.clear();
    for (std::size_t i = 0; i < FList.size(); ++i)
        FByCell.insert(FList[i].Cell, std::int32_t(i));
}

void TGxNameCells::EraseAt(std::int32_t AIndex)
{
    // The key is read from the entry, so this must come before the erase.
    FByName.remove(GxNameKey(FList[std::size_t(AIndex)].Name));
    FList.erase(FList.begin() + AIndex);
    Reindex();
}

void TGxNameCells::SetCellName(TGxCell &ACell, const QString &AName)
{
    const std::int32_t index = IndexOfCell(ACell);
    if (AName.isEmpty()) {
        if (index >= 0)
            EraseAt(index);
        return;
    }
    // Tested before anything changes. The cell's own name passes, so a cell can change just the
    // case of its name.
    TGxCell *owner = FByName.value(GxNameKey(AName));
    if (owner && owner != &ACell)
        throw EPlainError(QStringLiteral("已经有单元格叫%1,请更换其他名称.").arg(AName));
    if (index >= 0) {
        // The old key goes before the new one is inserted below; when only the case differs the
        // keys are equal, and the other order would drop the name.
        FByName.remove(GxNameKey(FList[std::size_t(index)].Name));
        FList[std::size_t(index)].Name = AName;
    } else {
        FList.push_back({AName, &ACell});
        FByCell.insert(&ACell, std::int32_t(FList.size() - 1));
    }
    FByName.insert(GxNameKey(AName), &ACell);
}

QString TGxNameCells::GetCellName(const TGxCell &ACell) const
{
    const std::int32_t index = IndexOfCell(ACell);
    return index >= 0 ? FList[std::size_t(index)].Name : QString();
}

void TGxNameCells::RemoveCell(const TGxCell &ACell)
{
    const std::int32_t index = IndexOfCell(ACell);
    if (index >= 0)
        EraseAt(index);
}

void TGxNameCells::ReplaceCell(const TGxCell &AOldCell, TGxCell &ANewCell)
{
    const std::int32_t index = IndexOfCell(AOldCell);
    if (index < 0)
        throw EPlainError(QStringLiteral("指定单元格对象在名称列表中不存在"));
    TEntry &entry = FList[std::size_t(index)];
    entry.Cell = &ANewCell;
    FByName.insert(GxNameKey(entry.Name), &ANewCell);
    FByCell.remove(&AOldCell);
    FByCell.insert(&ANewCell, index);
}

bool TGxNameCells::FindCell(const QString &AName, TGxCell *&ACell) const
{
    ACell = FByName.value(GxNameKey(AName));
    return ACell != nullptr;
}

TGxCell &TGxNameCells::CellByName(const QString &AName) const
{
    TGxCell *cell = nullptr;
    if (!FindCell(AName, cell))
        throw EPlainError(QStringLiteral("指定的单元格名称不存在:%1").arg(AName));
    return *cell;
}

void TGxNameCells::Clear()
{
    for (const TEntry &entry : FList)
        ClearFlag(*entry.Cell);
    FList.clear();
    FByName.clear();
    FByCell.clear();
}

void TGxNameCells::ClearFlag(TGxCell &ACell)
{
    ACell.SetPropState(cpsHasName, false);
}

void TGxBindFieldCells::ClearFlag(TGxCell &ACell)
{
    ACell.SetPropState(cpsBindFieldName, false);
}
