#pragma once
// Which cell kind the grid makes at each position. The registry holds sparse
// entries per cell, per column and per row beside two defaults: a cell's own
// entry wins; fixed rows and columns otherwise take the fixed default;
// client positions take their column's entry, then their row's, then the
// default. Registrations move with inserted, deleted and moved rows and
// columns. A column or row entry costs one slot however long the grid.

#include <QtCore/QRect>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <vector>

class TGxCell;
class TGxCellClass;
class TGxCustomGrid;

// The process-wide registry of cell kinds by name (names compare exactly);
// registering a name again replaces its kind. Filled by the library's
// registration routine.
void RegisterCellClass(const TGxCellClass &AClass);
const TGxCellClass *FindCellClass(const QString &AName);
// The registered names, in no particular order.
QStringList CellClassNames();

class TCellInfos
{
public:
    using TInfo = const TGxCellClass *;

    TCellInfos(TGxCustomGrid &AGrid, TInfo ADefInfo, TInfo AFixedDefInfo);

    TInfo GetInfo(std::int32_t ACol, std::int32_t ARow) const;
    TInfo GetColInfo(std::int32_t ACol) const;
    void SetInfo(std::int32_t ACol, std::int32_t ARow, TInfo AInfo);
    // The default removes the entry.
    void SetColInfo(std::int32_t ACol, TInfo AInfo);
    void SetRowInfo(std::int32_t ARow, TInfo AInfo);
    void Clear(std::int32_t ACol, std::int32_t ARow) { SetInfo(ACol, ARow, nullptr); }
    // No own entry of the cell (column and row entries do not count).
    bool IsDefault(std::int32_t ACol, std::int32_t ARow) const;
    TInfo DefInfo() const { return FDefInfo; }
    void SetDefInfo(TInfo AValue) { FDefInfo = AValue; }
    TInfo FixedDefInfo() const { return FFixedDefInfo; }
    void SetFixedDefInfo(TInfo AValue) { FFixedDefInfo = AValue; }

    void InsertRow(std::int32_t AIndex, std::int32_t ACount);
    void DeleteRow(std::int32_t AIndex, std::int32_t ACount);
    void MoveRow(std::int32_t ACurIndex, std::int32_t ANewIndex);
    void ExchangeRow(std::int32_t AIndex1, std::int32_t AIndex2);
    void InsertCol(std::int32_t AIndex, std::int32_t ACount);
    void DeleteCol(std::int32_t AIndex, std::int32_t ACount);
    void MoveCol(std::int32_t ACurIndex, std::int32_t ANewIndex);

private:
    using TRowInfos = std::vector<TInfo>; // nil: no entry

    static TInfo At(const TRowInfos &AInfos, std::int32_t AIndex);
    static void Put(TRowInfos &AInfos, std::int32_t AIndex, TInfo AInfo);

    TGxCustomGrid &FGrid;
    TInfo FDefInfo;
    TInfo FFixedDefInfo;
    std::vector<TRowInfos> FCellData; // by row, then column
    TRowInfos FRowData;
    TRowInfos FColData;
};

class TCellClassManager
{
public:
    // Nil classes fall back to the plain cell kind.
    TCellClassManager(TGxCustomGrid &AGrid, const TGxCellClass *ADefaultCellClass,
                      const TGxCellClass *ADefaultFixedCellClass);

    const TGxCellClass &GetCellClass(std::int32_t ACol, std::int32_t ARow) const;
    const TGxCellClass &GetColCellClass(std::int32_t ACol) const;
    // Each registration change replaces the affected existing cells.
    void SetCellClass(std::int32_t ACol, std::int32_t ARow, const TGxCellClass &AClass);
    void SetColCellClass(std::int32_t ACol, const TGxCellClass &AClass);
    void SetRowCellClass(std::int32_t ARow, const TGxCellClass &AClass);
    void Clear(std::int32_t ACol, std::int32_t ARow);
    void ClearCol(std::int32_t ACol);
    void ClearRow(std::int32_t ARow);
    bool IsDefault(std::int32_t ACol, std::int32_t ARow) const { return FData.IsDefault(ACol, ARow); }

    const TGxCellClass &DefaultCellClass() const { return *FData.DefInfo(); }
    // Existing cells keep their kind.
    void SetDefaultCellClass(const TGxCellClass *AValue);
    const TGxCellClass &DefaultFixedCellClass() const { return *FDefaultFixedCellClass; }
    // Replaces the existing header cells.
    void SetDefaultFixedCellClass(const TGxCellClass *AValue);

    void InsertRow(std::int32_t AIndex, std::int32_t ACount) { FData.InsertRow(AIndex, ACount); }
    void DeleteRow(std::int32_t AIndex, std::int32_t ACount) { FData.DeleteRow(AIndex, ACount); }
    void MoveRow(std::int32_t ACurIndex, std::int32_t ANewIndex) { FData.MoveRow(ACurIndex, ANewIndex); }
    void ExchangeRow(std::int32_t AIndex1, std::int32_t AIndex2) { FData.ExchangeRow(AIndex1, AIndex2); }
    void InsertCol(std::int32_t AIndex, std::int32_t ACount) { FData.InsertCol(AIndex, ACount); }
    void DeleteCol(std::int32_t AIndex, std::int32_t ACount) { FData.DeleteCol(AIndex, ACount); }
    void MoveCol(std::int32_t ACurIndex, std::int32_t ANewIndex) { FData.MoveCol(ACurIndex, ANewIndex); }

private:
    // Replaces every existing cell of the inclusive range whose kind is no
    // longer the registered one, then repaints the new cells.
    void RefreshCells(const QRect &ARange);
    TGxCell &ReplaceCell(TGxCell &AOld);

    TGxCustomGrid &FGrid;
    const TGxCellClass *FDefaultFixedCellClass;
    TCellInfos FData;
};
