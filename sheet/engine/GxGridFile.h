#pragma once
// One load or one save of grids in the workbook file format: callers create
// it, load a stream and read sheets from it, or write grids into it and save
// it, then free it. The form style file derives from it and uses the
// protected members.

#include "GxGlobalRecords.h"

#include <QtCore/QPoint>
#include <QtCore/QString>

#include <memory>
#include <vector>

class QIODevice;
class TGxCell;
class TGxCustomDataGrid;
class TGxCustomGrid;
class TGxFormulaRecord;
class TGxGridStyle;
class TGxValue;
class TGxWorkbook;
class TGxWorkbookGlobals;
class TGxWorkSheet;
class TVornSheetControl;

// The formulas read during one workbook read, assigned once every sheet exists.
class TGxFormulaFixup
{
public:
    struct TGxFormulaFixupItem
    {
        TGxValue *Cell;
        const TGxFormulaRecord *FormulaRecord;
        std::int32_t SourceCol;
        std::int32_t SourceRow;
    };

    // AFormula stays owned by the model, which must outlive the fix-up.
    void Add(TGxValue &ACell, const TGxFormulaRecord &AFormula, std::int32_t ASourceCol, std::int32_t ASourceRow);
    // Assigns each formula in the order added, without a trial calculation,
    // and gives its code the record's cached result.
    void Fixup();
    int Count() const { return int(FList.size()); }

private:
    std::vector<TGxFormulaFixupItem> FList;
};

class TGxGridFile
{
public:
    TGxGridFile();
    virtual ~TGxGridFile();
    TGxGridFile(const TGxGridFile &) = delete;
    TGxGridFile &operator=(const TGxGridFile &) = delete;

    int SheetCount() const;

    // A file that cannot be opened raises EReadError; the model is unchanged.
    void Open(const QString &AFileName);
    // Damage is reported, never raised (see TGxWorkbook::ReadRecords).
    void LoadFromStream(QIODevice &AStream);
    // Writes a temporary file beside AFileName and renames it over the old
    // one: a save that fails leaves the old file as it was.
    void Save(const QString &AFileName);
    void SaveToStream(QIODevice &AStream);

    // Every sheet of a workbook control, hidden when its tab is not
    // visible, after the control's pictures (GxGridFileWorkbook.cpp).
    void WriteWorkBook(TVornSheetControl &ASheetControl, bool ASaveFixedCells);
    // One new sheet per sheet block after the control's own; formulas are
    // assigned once every sheet exists. A name a sheet already has raises;
    // the sheets go back to the normal state however the read ends.
    void ReadWorkBook(TVornSheetControl &ASheetControl, bool AAutoCalcFormula);
    // One grid as the only sheet, named "VornGrid".
    void WriteWorkBook(TGxCustomGrid &AGrid, bool ASaveFixedCells);
    // Reads one sheet with the grid in the loading state; formulas are
    // assigned as their cells are read.
    void ReadWorkBook(TGxCustomGrid &AGrid, int ASheetIndex, bool AAutoCalcFormula);

    void WriteSheet(TGxCustomGrid &AGrid, const QString &ASheetName, TGxSheetVisibility AVisibility,
                    bool ASaveFixedCells);
    // An index past the sheet blocks reads nothing.
    void ReadSheet(TGxCustomGrid &AGrid, int ASheetIndex);
    // The first sheet of exactly that name (case-sensitive); nothing when none.
    void ReadSheet(TGxCustomGrid &AGrid, const QString &ASheetName);

    // The XF index of a style with a font; an equal XF is shared.
    int AddXF(const TGxGridStyle &AStyle, int AFontIndex, TColor AFontColor);
    // Adds the style's own font and returns its XF.
    int AddFontXF(const TGxGridStyle &AStyle);
    // Fills the style (its font included) from an XF; 0 or an index past the
    // XF records applies nothing. With ARemember, the first style filled from
    // an XF is kept by value and copied into later styles of that XF.
    void ApplyXF(TGxGridStyle &AStyle, bool ARemember, int AXF);

protected:
    QString GetSheetName(int AIndex) const;
    TGxWorkbookGlobals &GetGlobals();

    void WriteRows(TGxCustomGrid &AGrid, TGxWorkSheet &ASheet, QPoint AFirst);
    void WriteCell(TGxCustomGrid &AGrid, TGxWorkSheet &ASheet, std::int32_t ACol, std::int32_t ARow);
    void WriteCellValue(TGxCell &ACell, TGxWorkSheet &ASheet, std::uint16_t AXF);
    void WriteCellTexts(TGxCell &ACell, TGxWorkSheet &ASheet);
    void WriteColumns(TGxCustomGrid &AGrid, TGxWorkSheet &ASheet);
    void ReadGridFrame(TGxCustomGrid &AGrid, TGxWorkSheet &ASheet);
    void ReadColumns(TGxCustomGrid &AGrid, TGxWorkSheet &ASheet);
    void ReadRows(TGxCustomGrid &AGrid, TGxWorkSheet &ASheet);
    void ReadCells(TGxCustomGrid &AGrid, TGxWorkSheet &ASheet);
    void ReadCellValue(TGxCell &ACell, const TGxDataRecord &ARecord);
    void ReadCellTexts(TGxCustomGrid &AGrid, TGxWorkSheet &ASheet);
    // Items, captions and selections of check box, list and item cells.
    void WriteControlData(TGxCell &ACell, TGxWorkSheet &ASheet);
    // A record over a cell of another kind raises EInvalidCast.
    void ReadControlData(TGxCustomDataGrid &AGrid, TGxWorkSheet &ASheet);
    // A data grid's page setup (GxGridFilePrint.cpp); other grids have none.
    virtual void WritePrintSettings(TGxCustomGrid &AGrid, TGxWorkSheet &ASheet);
    virtual void ReadPrintSettings(TGxCustomGrid &AGrid, TGxWorkSheet &ASheet);

    // The grid's floating shapes and their pictures (GxGridFileShapes.cpp).
    void WriteShapes(TGxCustomGrid &AGrid, TGxWorkSheet &ASheet);
    void ReadShapes(TGxCustomGrid &AGrid, TGxWorkSheet &ASheet);

    // Set only while a workbook read assigns formulas after all sheets exist.
    std::unique_ptr<TGxFormulaFixup> FFormulaFixer;

private:
    std::unique_ptr<TGxWorkbook> FWorkbook;
    std::int32_t FGridFontIndex = 0;
    std::vector<std::unique_ptr<TGxGridStyle>> FXFStyleMap;
};
