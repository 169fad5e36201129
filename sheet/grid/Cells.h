#pragma once
// The grid's cells: a list of row storages by row index, each an owning list
// of cells by column with empty slots. A row storage exists once anything
// asked for a cell, a height or a row handle of that row; it also keeps the
// row's stored height and visibility. Nothing is allocated for rows never
// touched. A row storage is 64 bytes with the slots of up to two columns in
// place, so a row of a one-column sheet costs two blocks (its storage and its
// cell); a cell of a wider sheet costs its object and one slot of its row.

#include "GxObjectList.h"

#include <cstdint>
#include <memory>

class TCells;
class TGxCell;
class TGxCustomGrid;
class TGxGridRow;

class TGqGridRow : public TGxObjectList
{
public:
    explicit TGqGridRow(TCells &AContainer);
    ~TGqGridRow() override;

    // A long sheet has a row storage for each of up to millions of rows.
    static void *operator new(std::size_t ASize);
    static void operator delete(void *APointer, std::size_t ASize);

    TCells &Container() const { return FContainer; }
    std::int32_t RowIndex() const { return FRowIndex; }
    TGxCell *Cell(std::int32_t ACol) const;
    // The cell takes this row and ACol as its place.
    void SetCell(std::int32_t ACol, std::unique_ptr<TGxCell> ACell);
    // The cell leaves its slot without being freed.
    std::unique_ptr<TGxCell> TakeCell(std::int32_t ACol);

    // The row handle, made on first use from the grid's row handle kind.
    TGxGridRow &RowObject();
    TGxGridRow *RowObjectIfAny() const { return FRowObject.get(); }
    bool Visible() const { return FVisible; }
    // Also keeps the handle's hidden option in step.
    void SetVisible(bool AValue);
    // 0 while hidden.
    std::int32_t Height() const { return FVisible ? FHeight : 0; }
    void SetHeight(std::int32_t AValue) { FHeight = AValue; }
    std::int32_t SavedHeight() const { return FHeight; }

protected:
    // Every cell in the range takes its slot as its column.
    void Renumerate(int AFrom, int ATo) override;

private:
    friend class TCells;

    TCells &FContainer;
    std::int32_t FRowIndex = 0;
    std::unique_ptr<TGxGridRow> FRowObject;
    std::int32_t FHeight = 0;
    bool FVisible = true;
};

class TCells : public TGxListSList
{
public:
    explicit TCells(TGxCustomGrid &AGrid);
    ~TCells() override;

    TGxCustomGrid &Grid() const { return FGrid; }
    // The row storage, made when absent.
    TGqGridRow &Row(std::int32_t ARow);
    TGqGridRow *RowIfAny(std::int32_t ARow) const;
    // A row storage for ARow kept out of the list: painting draws absent
    // cells in it without creating storage.
    std::unique_ptr<TGqGridRow> DetachedRow(std::int32_t ARow) const;
    // Frees every row, as Clear does, but in falling order of the rows'
    // addresses rather than by index (see Cells.cpp): cells that report
    // their data freed do so in that order.
    void FreeAllRows();
    // Never creates.
    bool TryGetCell(std::int32_t ACol, std::int32_t ARow, TGxCell *&ACell) const;

    void InsertCols(std::int32_t AIndex, std::int32_t ACount);
    void DeleteCols(std::int32_t AIndex, std::int32_t ACount);
    void InsertRows(std::int32_t AIndex, std::int32_t ACount);
    void DeleteRows(std::int32_t AIndex, std::int32_t ACount);
    void MoveCol(std::int32_t ACurIndex, std::int32_t ANewIndex);
    void MoveRow(std::int32_t ACurIndex, std::int32_t ANewIndex);
    // Each storage learns its new row index.
    void ExchangeRow(std::int32_t AIndex1, std::int32_t AIndex2) { Exchange(AIndex1, AIndex2); }

    std::int32_t DefaultRowHeight() const { return FDefaultRowHeight; }
    // Rows at the old default take the new one; the others keep theirs.
    void SetDefaultRowHeight(std::int32_t AValue);

protected:
    std::unique_ptr<TGxObjectList> CreateList() override;
    void ListCreated(TGxObjectList *AList, int AIndex) override;
    void Renumerate(int AFrom, int ATo) override;

private:
    TGxCustomGrid &FGrid;
    std::int32_t FDefaultRowHeight = 0;
};
