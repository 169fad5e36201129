#pragma once
// Snapshots of sheet cells that the designer writes back later, possibly at
// another place and after the grid changed: the cell's kind with the
// settings of that kind and, in the style holder, its formula or value and a
// copy of its style. Writing back may replace the cell object (when the kind
// changes) and hands the new cell back.

#include "GxCellTypes.h"

#include <QtCore/QStringList>
#include <QtCore/QVariant>

#include <cstdint>
#include <memory>
#include <optional>

class TGxCell;
class TGxCustomDataGrid;
class TGxGridStyle;

class TOrviCellTypeInfo
{
public:
    explicit TOrviCellTypeInfo(TGxCell &ACell);
    virtual ~TOrviCellTypeInfo() = default;

    // A differing kind is set on the grid when either kind is above
    // cellTextBox; then the kind's settings are written.
    virtual void UpdateToCell(TGxCustomDataGrid &AGrid, TGxCell *&ACell) const;

    TGxCellType CellType = cellDefault;
    QString Caption;
    QString RadioActiveItem;
    std::int32_t RadioColmunCount = 1;
    // Only when the cell had items.
    std::optional<QStringList> ItemList;
    float SpinMinValue = 0;
    float SpinMaxValue = 0;
    float SpinStep = 0;
    std::int32_t ImageIndex = -1;

private:
    void WriteItems(TGxCell &ACell) const;
};

class TOrviCellStyleHolder : public TOrviCellTypeInfo
{
public:
    // A cell merged over several columns (rows) takes the right (bottom)
    // border of the merge's last column (row) when that cell has one.
    explicit TOrviCellStyleHolder(TGxCell &ACell);
    ~TOrviCellStyleHolder() override;

    // The kind, then a copy of the style, then the formula (an error while
    // setting it is ignored) or the value.
    void UpdateToCell(TGxCustomDataGrid &AGrid, TGxCell *&ACell) const override;

    std::unique_ptr<TGxGridStyle> Style;
    QVariant CellValue;
    QString Formula;
    bool IsFormula = false;

private:
    void TakeMergedBorders(TGxCell &ACell);
};
