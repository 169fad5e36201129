/*
 * Reads text and values through MainCell, while the name stays the listed cell's own.
 */
#include "OrviGridAreaRange.h"

#include "GxCell.h"
#include "GxFormulaValue.h"
#include "Unions.h"

// AIndex goes to the list unchecked, so callers keep it within 0 to Count() - 1.
TGxCell &TOrviGridAreaRange::MainCell(std::int32_t AIndex) const
{
    TGxCell &cell = Items(AIndex);
    return cell.Union() ? cell.Union()->MainCell() : cell;
}

QString TOrviGridAreaRange::GetCellName(std::int32_t AIndex) const
{
    return Items(AIndex).RefName();
}

QString TOrviGridAreaRange::GetCellText(std::int32_t AIndex) const
{
    return MainCell(AIndex).GetText().trimmed();
}

TGxFormulaValue TOrviGridAreaRange::GetCellValue(std::int32_t AIndex) const
{
    return MainCell(AIndex).AsFormulaValue();
}
