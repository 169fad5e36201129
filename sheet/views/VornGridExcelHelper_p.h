#pragma once
// The exchange object behind IVnGridExcelHelper. Exports run as one
// TVnGridExport each (VornGridExport.cpp); imports read through the style
// caches kept here (VornGridImport.cpp): per XF index the grid style the XF
// produced the first time, per font position the grid font; both are
// copies, valid for any grid, and are dropped with every load, since XF and
// font indexes name other records in another workbook.

#include "VnGridExcelHelper.h"
#include "XlsCellRecords.h"

#include <QtCore/QPointer>

#include <atomic>
#include <memory>
#include <utility>
#include <vector>

class TCellRecord;
class TGxCell;
class TGxGridStyle;
class TVnWorkbook;
class TXFRecord;

namespace VnXlsClasses {
class TWorkSheet;
}

// The bits of an XF's used-attribute byte, by the grid style attribute each stands for.
inline constexpr std::pair<TGxStyleUsedAttrib, std::uint8_t> VnUsedAttribBits[] = {
    {uaFormat, 0x04}, {uaFont, 0x08}, {uaAlignment, 0x10}, {uaBorder, 0x20}, {uaBackground, 0x40}, {uaProtection, 0x80},
};

// A formula read: assigned to its cell once the sheet's cells, or with a
// fix-up all sheets, are read.
struct TVnFormulaFixupItem
{
    QPointer<TGxCustomGrid> Grid;
    int Col = 0;
    int Row = 0;
    QString FormulaStr;
    int SourceCol = 0;
    int SourceRow = 0;
    TXlsVariant FormulaValue;
    TExcelCellValueType ValueType = TExcelCellValueType::evtBlank;
};

class TVornGridExcelHelper final : public IVnGridExcelHelper
{
public:
    TVornGridExcelHelper();
    ~TVornGridExcelHelper();

    static IVnGridExcelHelperPtr CreateIntf();

    int _AddRef() override { return ++FRefCount; }
    int _Release() override;
    std::int32_t QueryInterface(const std::type_info &AIID, void **AObj) override;

    int GetActiveSheetIndex() override { return FActiveSheetIndex; }
    int GetTabBarWidth() override { return FTabBarWidth; }
    std::int32_t GetSheetCount(int &ACount) override;
    std::int32_t GetSheetName(int AIndex, QString &AName) override;
    bool GetDontWriteHideColumn() override { return FDontWriteHideColumn; }
    bool GetIsExportFormula() override { return FIsExportFormula; }
    void SetIsExportFormula(bool AValue) override { FIsExportFormula = AValue; }
    bool GetIsImportFormula() override { return FIsImportFormula; }
    void SetIsImportFormula(bool AValue) override { FIsImportFormula = AValue; }
    void SetDontWriteHideColumn(bool AValue) override { FDontWriteHideColumn = AValue; }
    bool GetIsExportHiddenRow() override { return FIsExportHiddenRow; }
    void SetIsExportHiddenRow(bool AValue) override { FIsExportHiddenRow = AValue; }

    void SaveToFile(const QString &AFileName) override;
    void LoadFromFile(const QString &AFileName) override;
    void SaveToStream(QIODevice &AStream) override;
    void LoadFromStream(QIODevice &AStream) override;
    void LoadFromStorage(const QByteArray &AStorage) override;
    int IndexOfSheet(const QString &AName) override;

    void ExportGridToSheet(const QString &ASheetName, TGxCustomGrid &AGrid, const QRect &ARange, int ADestCol,
                           int ADestRow, bool ABorderAll, TColor AFixedColColor, TColor AFixedRowColor) override;
    void ExportGrid(const QString &ASheetName, TGxCustomGrid &AGrid, bool ABorderAll) override;
    void ReadSheetToGrid(TGxCustomGrid &AGrid, int ASheetIndex, int ADestRow, int ADestCol) override;
    bool GetFrozenPanes(int ASheetIndex, int &ARowIndex, int &AColIndex) override;
    void ImportSheetToGrid(TGxCustomGrid &AGrid, int ASheetIndex, int ADestRow, int ADestCol) override;
    void ReadSheetByName(TGxCustomGrid &AGrid, const QString &ASheetName) override;
    void BeginFormulaFixup() override;
    void EndFormulaFixup() override;

private:
    // The used area of a sheet as inclusive first and last row and column.
    struct TUsedArea
    {
        int FirstRow = 0, LastRow = -1, FirstCol = 0, LastCol = -1;
    };

    void ReadWindowInfo();
    VnXlsClasses::TWorkSheet &Sheet(int AIndex) const;
    static TUsedArea UsedArea(const VnXlsClasses::TWorkSheet &ASheet);
    void GrowCaches();
    void ApplyXFToStyle(int AXF, TGxGridStyle &AStyle);
    void ApplyXFRecord(const TXFRecord &AXF, TGxGridStyle &AStyle);
    void ApplyXFBorders(const TXFRecord &AXF, TGxGridStyle &AStyle);
    void ApplyFont(int APosition, TGxGridStyle &AStyle);
    void ReadCell(TGxCell &ACell, const TCellRecord &ARecord, const VnXlsClasses::TWorkSheet &ASheet,
                  std::vector<TVnFormulaFixupItem> &APending);
    void AssignFormulas(const std::vector<TVnFormulaFixupItem> &AItems);
    void ReadSizes(TGxCustomGrid &AGrid, const VnXlsClasses::TWorkSheet &ASheet, int AColOffset, int ARowOffset);
    // Every cell record at its place shifted by the offsets; answers the cells read.
    std::vector<TGxCell *> ReadCells(TGxCustomGrid &AGrid, const VnXlsClasses::TWorkSheet &ASheet, int AColOffset,
                                     int ARowOffset);
    void ReadMerges(TGxCustomGrid &AGrid, const VnXlsClasses::TWorkSheet &ASheet, int AColOffset, int ARowOffset);
    void ReadView(TGxCustomGrid &AGrid, const VnXlsClasses::TWorkSheet &ASheet, int AColOffset, int ARowOffset);

    std::atomic<int> FRefCount{0};
    std::unique_ptr<TVnWorkbook> FWorkBook;
    std::vector<std::unique_ptr<TGxGridStyle>> FGridStyleMaps;
    std::vector<std::unique_ptr<TGxGridStyle>> FGridFontMaps;
    std::unique_ptr<std::vector<TVnFormulaFixupItem>> FFormulaFixup;
    int FTabBarWidth = 0;
    int FActiveSheetIndex = 0;
    bool FDontWriteHideColumn = false;
    bool FIsExportFormula = false;
    bool FIsImportFormula = true;
    bool FIsExportHiddenRow = true;
};
