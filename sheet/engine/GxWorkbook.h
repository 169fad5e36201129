#pragma once
// The in-memory record model of one workbook file: a globals block (fonts,
// cell formats, pictures, bound sheets, format texts, shared strings) and one
// block per sheet. Every block is BOF, records, EOF; the file ends with the
// end-of-workbook record (identifier 0, empty payload). Each block owns its
// records; record lists that a sheet creates on first use are none until
// then.

#include "GxGlobalRecords.h"
#include "GxImageRecord.h"
#include "GxShareStrList.h"

#include <QtCore/QString>

#include <memory>
#include <vector>

class QIODevice;
class TGxColInfoList;
class TGxDefaultRowHeightRecord;
class TGxDimensionsRecord;
class TGxMergedCellsRecord;
class TGxPageMarginRecord;
class TGxPageSetupRecord;
class TGxPrintRangeRecord;
class TGxReader;
class TGxSheetNoteRecord;
class TGxSheetXFRecord;
class TGxViewLockRecord;
class TGxWorkbook;
class TGxWriter;

// A part of the model that reads itself from records and writes itself as records.
class TGxBaseStream
{
public:
    virtual ~TGxBaseStream() = default;
    virtual void ReadRecords(TGxReader &AReader) = 0;
    virtual void WriteRecords(TGxWriter &AWriter) = 0;
    void LoadFromStream(QIODevice &AStream);
    void SaveToStream(QIODevice &AStream);
};

class TGxWorkbookGlobals : public TGxBaseStream
{
public:
    explicit TGxWorkbookGlobals(TGxWorkbook &AWorkbook) : FWorkbook(AWorkbook) {}
    ~TGxWorkbookGlobals() override;

    void ReadRecords(TGxReader &AReader) override;
    void WriteRecords(TGxWriter &AWriter) override;

    TGxBOFRecord *BOF() const { return FBOF.get(); }
    void SetBOF(std::unique_ptr<TGxBOFRecord> ARecord);
    TGxBoundSheetList &BoundSheets() { return FBoundSheetList; }
    TGxFontList &Fonts() { return FFontList; }
    TGxFormatStrings &FormatStrings() { return FFormatStrings; }
    TGxImageRecordList &Images() { return FImageList; }
    TGxShareStrList &ShareStrList() { return FShareStrList; }
    TGxXFList &XFList() { return FXFList; }
    TGxWorkbook &Workbook() const { return FWorkbook; }
    // The version of the BOF as read; 0 for a model that was not read.
    std::uint16_t Version() const { return FVersion; }
    const QString &CustomData() const { return FCustomData; }
    void SetCustomData(const QString &AValue) { FCustomData = AValue; }

private:
    void AddRecord(std::unique_ptr<TGxDataRecord> ARecord);

    std::unique_ptr<TGxBOFRecord> FBOF;
    TGxBoundSheetList FBoundSheetList;
    std::unique_ptr<TGxDataRecord> FEOF;
    TGxFontList FFontList;
    TGxFormatStrings FFormatStrings;
    TGxImageRecordList FImageList;
    TGxShareStrList FShareStrList;
    TGxWorkbook &FWorkbook;
    TGxXFList FXFList;
    std::uint16_t FVersion = 0;
    QString FCustomData;
};

// One sheet block. Lists hold records in the order they were added or read.
class TGxWorkSheet : public TGxBaseStream
{
public:
    explicit TGxWorkSheet(TGxWorkbook &AWorkbook);
    ~TGxWorkSheet() override;

    void ReadRecords(TGxReader &AReader) override;
    void WriteRecords(TGxWriter &AWriter) override;

    TGxBOFRecord *BOF() const { return FBOF.get(); }
    void SetBOF(std::unique_ptr<TGxBOFRecord> ARecord);
    // The version of the sheet's BOF, 0 when its payload is empty.
    std::uint16_t Version() const;
    TGxWorkbook &Workbook() const { return FWorkBook; }
    const QString &SheetName() const { return FSheetName; }
    void SetSheetName(const QString &AValue) { FSheetName = AValue; }

    void AddCell(std::unique_ptr<TGxDataRecord> ACellRecord);
    void AddNumberCell(std::int32_t ACol, std::int32_t ARow, double AValue, std::uint16_t AXFIndex,
                       std::uint16_t ACellType);
    // A blank record for an empty text.
    void AddStringCell(std::int32_t ACol, std::int32_t ARow, const QString &AValue, std::uint16_t AXFIndex,
                       std::uint16_t ACellType);
    void AddCheckBoxData(std::unique_ptr<TGxDataRecord> ARecord);
    void AddComboBoxData(std::unique_ptr<TGxDataRecord> ARecord);
    void AddRadioBoxData(std::unique_ptr<TGxDataRecord> ARecord);
    void AddMultiCheckBoxData(std::unique_ptr<TGxDataRecord> ARecord);
    void AddCellName(std::unique_ptr<TGxDataRecord> ARecord);
    void AddCellFieldName(std::unique_ptr<TGxDataRecord> ARecord);
    void AddCellImageIndex(std::unique_ptr<TGxDataRecord> ARecord);
    void AddColName(std::unique_ptr<TGxDataRecord> ARecord);
    void AddColTag(std::unique_ptr<TGxDataRecord> ARecord);
    void AddColFieldName(std::unique_ptr<TGxDataRecord> ARecord);

    // The cell records in order.
    TGxRecordList &Cells() { return FCells; }
    // Created empty on first access.
    TGxMergedCellsRecord &MergedCells();
    TGxColInfoList &Columns() { return *FColInfoList; }
    TGxRecordList &Rows() { return FRowList; }
    TGxRecordList &TagList() { return FTagList; }
    TGxRecordList &HintList() { return FHintList; }
    TGxRecordList &PostilList() { return FPostilList; }
    TGxRecordList &ReportTitleList() { return FReportTitleList; }
    TGxRecordList &PageHeaderList() { return FPageHeaderList; }
    TGxRecordList &PageFooterList() { return FPageFooterList; }
    TGxRecordList &ColNameList() { return FColNameList; }
    TGxRecordList &ColTagList() { return FColTagList; }
    TGxRecordList &ColFormulaList() { return FColFormulaList; }
    TGxRecordList &ColFieldNameList() { return FColFieldNameList; }
    TGxShapeImageRecordList &ShapeImageList() { return FShapeImageList; }
    TGxRecordList &ImageShapeList() { return FImageShapeList; }
    TGxRecordList &ShapeList() { return FShapeList; }
    // None until the first record of their kind.
    TGxRecordList *CheckBoxDataList() const { return FCheckBoxDataList.get(); }
    TGxRecordList *ComboBoxDataList() const { return FComboBoxDataList.get(); }
    TGxRecordList *RadioBoxDataList() const { return FRadioBoxDataList.get(); }
    TGxRecordList *MultiCheckBoxDataList() const { return FMultiCheckBoxDataList.get(); }
    TGxRecordList *CellNameList() const { return FCellNameList.get(); }
    TGxRecordList *CellFieldNameList() const { return FCellFieldNameList.get(); }
    TGxRecordList *CellImageIndexList() const { return FCellImageIndexList.get(); }

    TGxDimensionsRecord *Dimensions() const;
    void SetDimensions(std::unique_ptr<TGxDimensionsRecord> ARecord);
    TGxDefaultRowHeightRecord *DefaultRow() const;
    TGxViewLockRecord *ViewLock() const;
    void SetViewLock(std::unique_ptr<TGxViewLockRecord> ARecord);
    TGxPageMarginRecord *PageMargin() const;
    void SetPageMargin(std::unique_ptr<TGxPageMarginRecord> ARecord);
    TGxPageSetupRecord *PageSetup() const;
    void SetPageSetup(std::unique_ptr<TGxPageSetupRecord> ARecord);
    TGxPrintRangeRecord *PrintRange() const;
    void SetPrintRange(std::unique_ptr<TGxPrintRangeRecord> ARecord);

    // 0xFFFF without a sheet default format record; setting creates it.
    std::uint16_t SheetXF() const;
    void SetSheetXF(std::uint16_t AValue);
    bool HasSheetXF() const { return FSheetXFRecord != nullptr; }
    // Empty without a note record. A failure while setting it is raised
    // again as "setNote:" followed by its message.
    QString Note() const;
    void SetNote(const QString &AValue);

private:
    using TSingle = std::unique_ptr<TGxDataRecord> TGxWorkSheet::*;
    using TList = TGxRecordList TGxWorkSheet::*;
    using TLazyList = std::unique_ptr<TGxRecordList> TGxWorkSheet::*;

    IGxShareStrList &SST() const;
    void ReadRecord(std::unique_ptr<TGxDataRecord> ARecord);
    void AddLazy(TLazyList AList, std::unique_ptr<TGxDataRecord> ARecord);
    void AddLinked(TLazyList AList, std::unique_ptr<TGxDataRecord> ARecord);
    void WriteHead(TGxWriter &AWriter);
    void WriteBody(TGxWriter &AWriter);
    void WriteTexts(TGxWriter &AWriter);
    void WriteSingle(TGxWriter &AWriter, TSingle ARecord);
    void WriteLazy(TGxWriter &AWriter, TLazyList AList);

    std::unique_ptr<TGxBOFRecord> FBOF;
    std::unique_ptr<TGxDataRecord> FEOF;
    TGxRecordList FCells;
    std::unique_ptr<TGxDataRecord> FMergedCells;
    std::unique_ptr<TGxColInfoList> FColInfoList;
    TGxRecordList FRowList;
    std::unique_ptr<TGxDataRecord> FDefaultRow;
    std::unique_ptr<TGxDataRecord> FDimensionsRecord;
    TGxRecordList FHintList;
    TGxRecordList FTagList;
    TGxRecordList FPostilList;
    std::unique_ptr<TGxRecordList> FCellNameList;
    std::unique_ptr<TGxRecordList> FCellFieldNameList;
    std::unique_ptr<TGxRecordList> FCellImageIndexList;
    TGxRecordList FColNameList;
    TGxRecordList FColTagList;
    TGxRecordList FColFormulaList;
    TGxRecordList FPageFooterList;
    TGxRecordList FPageHeaderList;
    std::unique_ptr<TGxDataRecord> FPageMargin;
    std::unique_ptr<TGxDataRecord> FPageSetup;
    std::unique_ptr<TGxDataRecord> FPrintRange;
    TGxRecordList FReportTitleList;
    std::unique_ptr<TGxRecordList> FCheckBoxDataList;
    std::unique_ptr<TGxRecordList> FComboBoxDataList;
    std::unique_ptr<TGxRecordList> FRadioBoxDataList;
    QString FSheetName;
    std::unique_ptr<TGxDataRecord> FViewLock;
    TGxWorkbook &FWorkBook;
    TGxShapeImageRecordList FShapeImageList;
    TGxRecordList FImageShapeList;
    TGxRecordList FShapeList;
    std::unique_ptr<TGxDataRecord> FSheetNote;
    TGxRecordList FColFieldNameList;
    std::unique_ptr<TGxDataRecord> FSheetXFRecord;
    std::unique_ptr<TGxRecordList> FMultiCheckBoxDataList;
};

// The sheets in file order.
class TGxWorkSheetList
{
public:
    explicit TGxWorkSheetList(TGxWorkbook &AWorkbook) : FWorkbook(AWorkbook) {}
    ~TGxWorkSheetList();

    TGxWorkSheet &Add() { return Add(-1); }
    // Inserts at AIndex, or appends for -1.
    TGxWorkSheet &Add(int AIndex);
    // A position outside the list raises EListError.
    TGxWorkSheet &operator[](int AIndex) const;
    int Count() const { return int(FItems.size()); }

private:
    TGxWorkbook &FWorkbook;
    std::vector<std::unique_ptr<TGxWorkSheet>> FItems;
};

class TGxWorkbook : public TGxBaseStream
{
public:
    TGxWorkbook();
    ~TGxWorkbook() override;

    // Damage ends the read where it is found: the message goes once to the
    // sheet library's reporter, the read returns normally, and what was read
    // until then stays in the model with its sheet names.
    void ReadRecords(TGxReader &AReader) override;
    void WriteRecords(TGxWriter &AWriter) override;

    TGxWorkbookGlobals &Globals() { return FGlobals; }
    TGxWorkSheetList &Sheets() { return FSheets; }

private:
    void ReadBlocks(TGxReader &AReader);
    void NameSheets();

    TGxWorkbookGlobals FGlobals;
    TGxWorkSheetList FSheets;
};
