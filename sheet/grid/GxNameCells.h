#pragma once
// The two name registries of a grid: cell names (TGxNameCells) and bound
// field names (TGxBindFieldCells). Entries are kept in the order added; a
// hash from the case-folded name and one from the cell answer lookups. A
// name occurs at most once ignoring case, a cell at most once.

#include "GxObject.h"

#include <QtCore/QHash>
#include <QtCore/QString>

#include <cstdint>
#include <vector>

class TGxCell;

class TGxNameCells : public TGxObject
{
public:
    // An empty name removes the cell's entry. A name another cell has
    // raises "已经有单元格叫" + name + ",请更换其他名称." and changes nothing.
    void SetCellName(TGxCell &ACell, const QString &AName);
    QString GetCellName(const TGxCell &ACell) const;
    void RemoveCell(const TGxCell &ACell);
    // The entry keeps its name; an old cell without one raises
    // "指定单元格对象在名称列表中不存在".
    void ReplaceCell(const TGxCell &AOldCell, TGxCell &ANewCell);
    bool FindCell(const QString &AName, TGxCell *&ACell) const;
    // Raises "指定的单元格名称不存在:" + name.
    TGxCell &CellByName(const QString &AName) const;
    std::int32_t Count() const { return std::int32_t(FList.size()); }
    TGxCell *GetCellFromIndex(std::int32_t I) const { return FList.at(std::size_t(I)).Cell; }
    QString GetNameFromIndex(std::int32_t I) const { return FList.at(std::size_t(I)).Name; }
    // Clears the flag of every registered cell, then empties the list.
    virtual void Clear();

protected:
    virtual void ClearFlag(TGxCell &ACell);

private:
    struct TEntry
    {
        QString Name;
        TGxCell *Cell;
    };

    std::int32_t IndexOfCell(const TGxCell &ACell) const;
    void EraseAt(std::int32_t AIndex);
    void Reindex();

    std::vector<TEntry> FList;
    QHash<QString, TGxCell *> FByName; // case-folded name
    QHash<const TGxCell *, std::int32_t> FByCell;
};

class TGxBindFieldCells : public TGxNameCells
{
protected:
    void ClearFlag(TGxCell &ACell) override;
};
