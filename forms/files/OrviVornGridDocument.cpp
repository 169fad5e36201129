/*
 * Drives the exchange between a grid and its XML form, and decides which cells are input cells of
 * a user template. Load and save each bind a converter to the grid and template and hand it to the
 * director, which runs the steps in a fixed order. During those steps the converter asks through
 * the virtual IsInputCell whether a position belongs to a field; the answer comes from the
 * template's table maps.
 */
#include "OrviVornGridDocument.h"

#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "OrviFieldMap.h"
#include "OrviFormPersister.h"
#include "OrviGridHelper_p.h"
#include "OrviGridUpdateBracket.h"
#include "OrviTableMap.h"
#include "OrviTableMapHelper.h"
#include "OrviUserTemplate.h"

namespace OrviVornGridFields {

bool FieldAt(const TOrviTableMap &ATable, std::int32_t ACol, std::int32_t ARow)
{
    return std::any_of(ATable.begin(), ATable.end(),
                       [&](const auto &AField) { return AField->Col == ACol && AField->Row == ARow; });
}

bool FieldInCol(const TOrviTableMap &ATable, std::int32_t ACol)
{
    return std::any_of(ATable.begin(), ATable.end(), [&](const auto &AField) { return AField->Col == ACol; });
}

bool InCrossTable(const TOrviTableMap &ATable, std::int32_t ACol, std::int32_t ARow)
{
    const plat::TRect &range = ATable.GridRange;
    for (const auto &field : ATable) {
        switch (TOrviTableMapHelper::GetFieldFillType(ATable, *field)) {
        case cftRow:
            if (ARow == field->Row && IsColInRange(ACol, range))
                return true;
            break;
        case cftCol:
            if (ACol == field->Col && ARow >= range.Top && ARow <= range.Bottom)
                return true;
            break;
        case cftData:
            return IsCellInRange(ACol, ARow, range);
        }
    }
    return false;
}

bool InTable(const TOrviTableMap &ATable, std::int32_t ACol, std::int32_t ARow)
{
    const plat::TRect &range = ATable.GridRange;
    switch (ATable.FillDirection) {
    case lfdNone:
        return FieldAt(ATable, ACol, ARow);
    case lfdVect:
        // With lfdVect just the range's top row matches: for a range from row 3 to 10 and a field
        // in column 4, cell (4, 3) is in the table and (4, 4) is not.
        return ARow == range.Top && IsColInRange(ACol, range) && FieldInCol(ATable, ACol);
    case lfdHorz:
        return ACol == range.Left && ARow >= range.Top && ARow <= range.Bottom && FieldInCol(ATable, ACol);
    case lfdCross:
        return InCrossTable(ATable, ACol, ARow);
    }
    return false;
}

} // namespace OrviVornGridFields

bool IsTemplateInputCell(const TOrviUserTemplate *ATemplate, TGxCustomDataGrid &AGrid, std::int32_t ACol,
                         std::int32_t ARow)
{
    // A null template ends the test before it is dereferenced, and the grid is asked for a cell
    // only at field positions.
    return ATemplate && TOrviIsInFieldMapCell::IsInFieldCell(*ATemplate, ACol, ARow) &&
           IsOwnMainCell(AGrid.GetCells(ACol, ARow));
}

bool TOrviVornGridConverter::IsInputCell(std::int32_t, std::int32_t)
{
    return false;
}

bool TOrviIsInFieldMapCell::IsInFieldCell(const TOrviUserTemplate &ATemplate, std::int32_t ACol, std::int32_t ARow)
{
    const TOrviTableMapManager &tables = ATemplate.TableMaps();
    return std::any_of(tables.begin(), tables.end(),
                       [&](const auto &ATable) { return OrviVornGridFields::InTable(*ATable, ACol, ARow); });
}

void TOrviVornGridConvertDirector::ConvertTo(TOrviVornGridWriter &AWriter)
{
    const TOrviGridUpdateBracket bracket(AWriter.Grid());
    AWriter.ConvertRootForm();
    AWriter.ConvertRootStyles();
    AWriter.ConvertGrid();
    AWriter.ConvertColList();
    AWriter.ConvertRowList();
    AWriter.ConvertCellList();
    // Style names are handed out while the grid, columns, rows and cells are written, so the list
    // of styles is complete only now.
    AWriter.ConvertGridStyles();
}

void TOrviVornGridConvertDirector::ReadData(TOrviVornGridReader &AReader)
{
    const TOrviGridUpdateBracket bracket(AReader.Grid());
    AReader.ConvertRootForm();
    AReader.ConvertRootStyles();
    AReader.ConvertGrid();
    // Styles are registered before the columns and cells that name them, since an unknown name is
    // ignored. The column and row counts in turn precede the cells, because a cell outside them is
    // dropped.
    AReader.ConvertGridStyles();
    AReader.ConvertColList();
    AReader.ConvertRowList();
    AReader.ConvertCellList();
}

void TOrviVornGridDocument::LoadFromXml(const TOrviUserTemplate *ATemplate, TGxCustomDataGrid &AGrid,
                                        QIODevice &AXmlStream)
{
    TOrviTemplateGridXmlReader reader;
    reader.Init(AGrid);
    reader.InitTemplate(ATemplate);
    // Parsing comes before the director opens the update bracket, so text that is no XML raises
    // while the grid is still untouched.
    reader.ReadStream(AXmlStream);
    TOrviVornGridConvertDirector::ReadData(reader);
}

void TOrviVornGridDocument::SaveToXML(QIODevice &AXmlStream, const TOrviUserTemplate *ATemplate,
                                      TGxCustomDataGrid &AGrid)
{
    TOrviTemplateGridXmlWriter writer;
    writer.Init(AGrid);
    writer.InitTemplate(ATemplate);
    TOrviVornGridConvertDirector::ConvertTo(writer);
    // The stream is written after the whole conversion, so a step that raises leaves it untouched.
    writer.ToStream(AXmlStream);
}

void RegisterOrviVornGridDocument()
{
    TOrviFileLoader::SetXmlStyleReader([](TOrviBaseTemplate &ATemplate, TGxCustomDataGrid &AGrid, QIODevice &AStream) {
        // The pointer cast gives null for a template of another class, and then no cell is an
        // input cell.
        TOrviVornGridDocument::LoadFromXml(dynamic_cast<const TOrviUserTemplate *>(&ATemplate), AGrid, AStream);
    });
}
