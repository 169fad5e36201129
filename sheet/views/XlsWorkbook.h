#pragma once
// The in-memory model of one BIFF8 "Workbook" stream as record objects: the
// workbook globals and one record set per worksheet. Loading sorts each
// record into its place; writing emits a fixed record order and patches
// sheet offsets, the row index and the row block offsets after the fact.
//
// Damage in the stream raises EReadError(TXlsReader::DamagedFileMessage) or
// the record layer's errors; the model read so far is freed with it.

#include "XlsFormulaDecoder.h"
#include "XlsRecordLists.h"
#include "XlsString.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QIODevice;
class TXlsReader;
class TXlsWriter;

// Told once after a load about what the model had to leave out. The client
// installs its message reporter here; tests install their own.
using TXlsWarningReporter = std::function<void(const QString &AMessage)>;
void SetXlsWarningReporter(TXlsWarningReporter AReporter);

// The pixel width of the digit zero in a font; a pinned value (tests) wins,
// and without a GUI application the width is 8.
int XlsZeroWidthOf(const TFontRecord *AFont);
void PinXlsZeroWidth(int AWidth);

namespace VnXlsClasses {

class TWorkbook;
class TWorkbookGlobals;

class TBaseStream
{
public:
    virtual ~TBaseStream();
    virtual void ReadRecords(TXlsReader &AReader) = 0;
    virtual void WriteRecords(TXlsWriter &AWriter) = 0;
    void LoadFromStream(QIODevice &AStream);
    void SaveToStream(QIODevice &AStream);
};

class TWorkSheet : public TBaseStream
{
public:
    explicit TWorkSheet(TWorkbook &AWorkbook);
    ~TWorkSheet() override;

    void ReadRecords(TXlsReader &AReader) override;
    void WriteRecords(TXlsWriter &AWriter) override;

    TWorkbook &Workbook() const { return FWorkBook; }
    TCells &Cells() { return FCells; }
    const TCells &Cells() const { return FCells; }
    TRowRecordList &Rows() { return FCells.Rows(); }
    TColInfoList &Columns() { return FColInfoList; }
    const TColInfoList &Columns() const { return FColInfoList; }
    TMergedRangeList &MergedCells() { return FMergeRangeList; }
    const TMergedRangeList &MergedCells() const { return FMergeRangeList; }
    const QString &SheetName() const { return FSheetName; }
    void SetSheetName(const QString &AName) { FSheetName = AName; }
    TDefaultRowHeightRecord &DefaultRow() const { return *FDefaultRow; }
    TDefaultColWidthRecord *DefaultCol() const { return FDefaultCol.get(); }
    TWindow2Record *Window2() const { return FWindows2.get(); }
    TWindow2Record &EnsureWidnows2();
    TPaneRecord *Pane() const { return FPane.get(); }
    // The DIMENSIONS record read, or the one written last.
    const TDimensionsRecord *Dimensions() const { return FDimensionsRecord.get(); }
    bool Protection() const { return FProtect && FProtect->Protect(); }
    // Where the sheet's BOF lay in the stream it was read from.
    std::int64_t BOFOffset() const { return FBOFOffset; }
    void SetBOFOffset(std::int64_t AOffset) { FBOFOffset = AOffset; }

    void CreatePane(int ALockCol, int ALockRow, int AFirstCol, int AFirstRow, int AActivePane);
    void CreateSelection(int AActiveCellRow, int AActiveCellCol, int AFirstRow, int ALastRow, int AFirstCol,
                         int ALastCol);
    // The text of the first shared formula whose range holds the cell; "" when none does.
    QString GetShrFormula(int ACol, int ARow) const;
    // The formula text of a cell: its shared formula, or its own tokens.
    QString FormulaText(const TFormulaRecord &AFormula) const;

private:
    void ReadRecord(std::unique_ptr<TXlsRecord> ARecord);
    void WriteSheetSettings(TXlsWriter &AWriter);
    void WriteRowBlocks(TXlsWriter &AWriter);
    void WriteRowBlock(TXlsWriter &AWriter, const std::vector<int> &ARows, int ASpanStart, int ABlock);
    void WriteWindow(TXlsWriter &AWriter);
    void WriteMergedCells(TXlsWriter &AWriter) const;
    void WriteSelection(TXlsWriter &AWriter) const;

    TWorkbook &FWorkBook;
    TCells FCells;
    TColInfoList FColInfoList;
    TMergedRangeList FMergeRangeList;
    QString FSheetName;
    std::unique_ptr<TIndexRecord> FIndexRecord;
    std::unique_ptr<TDefaultRowHeightRecord> FDefaultRow;
    std::unique_ptr<TDefaultColWidthRecord> FDefaultCol;
    std::unique_ptr<TStandardWidthRecord> FStandardWidth;
    std::unique_ptr<TDimensionsRecord> FDimensionsRecord;
    std::unique_ptr<TWindow2Record> FWindows2;
    std::unique_ptr<TPaneRecord> FPane;
    std::unique_ptr<TProtectRecord> FProtect;
    std::vector<std::unique_ptr<TShrFmlaRecord>> FShrFmlaList;
    std::optional<TCellRange> FSelection;
    int FActiveCol = 0;
    int FActiveRow = 0;
    std::int64_t FBOFOffset = -1;
};

struct TExternSheet
{
    int SupBook = 0;
    int FirstTab = 0;
    int LastTab = 0;
};

struct TSupBook
{
    QString Filename;
    QStringList SheetNames;
};

// EXTERNSHEET and SUPBOOK entries: how formulas name sheets.
class TNameDefs
{
public:
    explicit TNameDefs(const TWorkbookGlobals &AGlobals) : FGlobals(AGlobals) {}

    int AddExternSheet(int ASupBook, int AFirstTab, int ALastTab, bool AIsLoading);
    int AddSupbook(const QString &AFilename, const QStringList &ASheetNames);
    QString GetName(TNameType ANameType, int ASheetIndex, int ANameIndex) const;
    void Clear();

private:
    QString SelfSheetName(const TExternSheet &AEntry) const;

    const TWorkbookGlobals &FGlobals;
    std::vector<TExternSheet> FExternSheets;
    std::vector<TSupBook> FSupBooks;
};

class TWorkbookGlobals : public TBaseStream
{
public:
    explicit TWorkbookGlobals(TWorkbook &AWorkbook);
    ~TWorkbookGlobals() override;

    void ReadRecords(TXlsReader &AReader) override;
    void WriteRecords(TXlsWriter &AWriter) override;

    TFontList &Fonts() { return FFontList; }
    const TFontList &Fonts() const { return FFontList; }
    TFormatList &Formats() { return FFormatList; }
    const TFormatList &Formats() const { return FFormatList; }
    TRecordList &XFs() { return FXFList; }
    const TRecordList &XFs() const { return FXFList; }
    TRecordList &Styles() { return FStyleList; }
    TShareStrList &ShareStrList() { return FShareStrList; }
    const TShareStrList &ShareStrList() const { return FShareStrList; }
    TPaletteRecord &Palette();
    TBoundSheetList &BoundShees() { return FBoundSheets; }
    const TBoundSheetList &BoundShees() const { return FBoundSheets; }
    const TNameDefs &NameDefs() const { return FNameDefs; }
    // The WINDOW1 record read; none for a new workbook.
    const TXlsRecord *Window1() const { return FWindow1.get(); }
    // DATEMODE 1: day serials count from 1904.
    bool Is1904() const { return FIs1904; }

private:
    void ReadRecord(std::unique_ptr<TXlsRecord> ARecord);
    void ReadSupBook(const TXlsRecord &ARecord);
    void ReadExternSheet(const TXlsRecord &ARecord);

    TWorkbook &FWorkbook;
    std::unique_ptr<TXlsRecord> FWindow1;
    TFontList FFontList;
    TFormatList FFormatList;
    TShareStrList FShareStrList;
    TRecordList FXFList;
    TRecordList FStyleList;
    std::unique_ptr<TPaletteRecord> FPalette;
    TBoundSheetList FBoundSheets;
    TNameDefs FNameDefs;
    bool FIs1904 = false;
};

class TWorkbook : public TBaseStream
{
public:
    TWorkbook();
    ~TWorkbook() override;

    void ReadRecords(TXlsReader &AReader) override;
    void WriteRecords(TXlsWriter &AWriter) override;

    TWorkbookGlobals &Globals() { return *FGlobals; }
    const TWorkbookGlobals &Globals() const { return *FGlobals; }
    int SheetCount() const { return int(FSheets.size()); }
    TWorkSheet &Sheets(int AIndex) const { return *FSheets[std::size_t(AIndex)]; }
    // A new sheet at AIndex (−1: at the end).
    TWorkSheet &AddSheet(int AIndex = -1);
    const int &ZeroWidth() const { return FZeroWidth; }
    void SetZeroWidth(int AValue) { FZeroWidth = AValue; }

    // The text of a formula's own tokens; "" for a cell of an array formula.
    QString DecodeFormula(const TFormulaRecord &AFormula) const;
    QString ResolveName(TNameType ANameType, int ASheetIndex, int ANameIndex) const;
    TGetNameEvent NameResolver() const;

private:
    void NameSheetsByOffset();
    void ShiftDatesFrom1904();
    void ReportSkippedCells() const;

    std::unique_ptr<TWorkbookGlobals> FGlobals;
    std::vector<std::unique_ptr<TWorkSheet>> FSheets;
    int FZeroWidth = 0;
};

} // namespace VnXlsClasses
