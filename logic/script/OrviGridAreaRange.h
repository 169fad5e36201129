#pragma once
// A list of grid cells that formula functions see as one area: cell k
// answers its own A1 name and the text and value of the main cell of the
// merged region it lies in. The cells are borrowed from their grid. Sets
// hand it to scripts as an object value.

#include "GxObject.h"

#include <QtCore/QString>

#include <cstdint>
#include <vector>

class TGxCell;
struct TGxFormulaValue;

class TOrviGridAreaRange : public TGxComObject
{
public:
    void Add(TGxCell &ACell) { FCells.push_back(&ACell); }
    void Clear() { FCells.clear(); }
    std::int32_t Count() const { return std::int32_t(FCells.size()); }
    TGxCell &Items(std::int32_t AIndex) const { return *FCells[std::size_t(AIndex)]; }

    QString GetCellName(std::int32_t AIndex) const;
    QString GetCellText(std::int32_t AIndex) const;
    TGxFormulaValue GetCellValue(std::int32_t AIndex) const;

private:
    TGxCell &MainCell(std::int32_t AIndex) const;

    std::vector<TGxCell *> FCells;
};
