#pragma once
// Named groups of cells that act together, as option buttons do: the base
// group keeps its members in the order added and tells each one when it
// joins or leaves; the data grid's groups make their members check boxes.
// TGxCellGroups owns a grid's groups by name (names compare ignoring case).

#include "GxObject.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <vector>

class TGxCell;
class TGxCustomDataGrid;

class TGxBaseCellGroup : public TGxObject
{
public:
    explicit TGxBaseCellGroup(const QString &AName) : FName(AName) {}
    ~TGxBaseCellGroup() override;
    TGxBaseCellGroup(const TGxBaseCellGroup &) = delete;
    TGxBaseCellGroup &operator=(const TGxBaseCellGroup &) = delete;

    const QString &Name() const { return FName; }
    std::int32_t Count() const { return std::int32_t(FList.size()); }
    TGxCell *GetItems(std::int32_t AIndex) const { return FList.at(std::size_t(AIndex)); }
    std::int32_t IndexOf(const TGxCell &ACell) const;
    // The cell enters the group first, then is appended; once only.
    void Add(TGxCell &ACell);
    // The cell is taken out, then leaves the group.
    void Remove(TGxCell &ACell);
    // Every member leaves, in list order.
    void Clear();
    // The first member whose IsGroupChecked answers true; nil when none.
    TGxCell *ActiveCell() const;

private:
    std::vector<TGxCell *> FList;
    QString FName;
};

class TGxCellGroup : public TGxBaseCellGroup
{
public:
    TGxCellGroup(TGxCustomDataGrid &AGrid, const QString &AName) : TGxBaseCellGroup(AName), FGrid(AGrid) {}

    TGxCustomDataGrid &Grid() const { return FGrid; }
    // Makes the cell a check box with that caption and adds it.
    void SetCheckCell(std::int32_t ACol, std::int32_t ARow, const QString &ACaption);

private:
    TGxCustomDataGrid &FGrid;
};

class TGxCellGroups : public TGxObject
{
public:
    explicit TGxCellGroups(TGxCustomDataGrid &AGrid) : FGrid(AGrid) {}
    ~TGxCellGroups() override;

    // The group of that name, made when absent; nil for an empty name.
    TGxCellGroup *GroupByName(const QString &AName);
    void AddCell(const QString &AName, TGxCell &ACell);
    bool FindGroup(const QString &AName, TGxCellGroup *&AGroup) const;
    // The first group holding the cell.
    bool FindGroup(const TGxCell &ACell, TGxCellGroup *&AGroup) const;
    std::int32_t Count() const { return std::int32_t(FGroupList.size()); }
    void Clear();

private:
    TGxCustomDataGrid &FGrid;
    std::vector<std::unique_ptr<TGxCellGroup>> FGroupList;
};
