#pragma once
// A grid saved as grid file bytes and read back, for the tests of what the
// grid file keeps.

#include "GxCustomGrid.h"
#include "GxGridFile.h"
#include "GxStreamBytes.h"
#include "GxWorkbook.h"

#include <memory>

inline QByteArray SavedGrid(TGxCustomGrid &AGrid, bool ASaveFixedCells = true)
{
    TGxGridFile file;
    file.WriteWorkBook(AGrid, ASaveFixedCells);
    return WrittenBytes([&](QIODevice &AStream) { file.SaveToStream(AStream); });
}

// ABytes' first sheet into AGrid.
inline void LoadGrid(TGxCustomGrid &AGrid, const QByteArray &ABytes)
{
    TGxGridFile file;
    ReadBytes(ABytes, [&](QIODevice &AStream) { file.LoadFromStream(AStream); });
    file.ReadWorkBook(AGrid, 0, false);
}

// The sheet model ABytes read back as.
inline std::unique_ptr<TGxWorkbook> ModelOf(const QByteArray &ABytes)
{
    auto workbook = std::make_unique<TGxWorkbook>();
    ReadBytes(ABytes, [&](QIODevice &AStream) { workbook->LoadFromStream(AStream); });
    return workbook;
}
