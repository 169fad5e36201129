/*
 * Loads and saves a workbook as a run of records, block by block. The workbook takes each BOF
 * itself and hands it to the globals or to a new sheet, which then reads on to its own EOF and
 * sorts the records into lists and single slots by identifier. Identifiers that no branch handles
 * are dropped and so are absent from a later save. All sheets share the string table in the
 * globals, and records read that link to it are attached before they are stored. Saving writes the
 * globals first, then the sheets in list order, then the closing record.
 */
#include "GxWorkbook.h"

#include "Exception.h"
#include "GxCellRecords.h"
#include "GxColInfoList.h"
#include "GxExceptionReporter.h"
#include "GxReader.h"
#include "GxSheetRecords.h"
#include "GxWriter.h"

#include <QtCore/QHash>

namespace GxWorkbookRecords {

// ReadBlocks stops at this identifier, and the workbook's WriteRecords puts it last with a zero
// length.
enum : std::uint16_t { EndOfWorkbookID = 0 };

bool IsEOF(const TGxDataRecord &ARecord)
{
    return ARecord.ID() == TGxEOFRecord::RecordID;
}

// A new kind of cell has to be listed here; otherwise ReadRecords does not stamp it with the sheet
// version as a cell, and ReadRecord does not put it into FCells.
bool IsCellRecord(std::uint16_t AID)
{
    switch (AID) {
    case TGxIntegerRecord::RecordID:
    case TGxFormulaRecord::RecordID:
    case TGxLabelSSTRecord::RecordID:
    case TGxBlankRecord::RecordID:
    case TGxNumberRecord::RecordID:
    case TGxLabelRecord::RecordID:
    case TGxBooleanRecord::RecordID:
        return true;
    default:
        return false;
    }
}

// The class is checked before ownership is released. On a mismatch the result is null and the
// record is destroyed with the parameter, so the caller cannot get it back.
template<class T>
std::unique_ptr<T> Cast(std::unique_ptr<TGxDataRecord> ARecord)
{
    if (!dynamic_cast<T *>(ARecord.get()))
        return nullptr;
    return std::unique_ptr<T>(static_cast<T *>(ARecord.release()));
}

void SaveIfAny(TGxWriter &AWriter, const std::unique_ptr<TGxDataRecord> &ARecord)
{
    if (ARecord)
        ARecord->Save(AWriter);
}

} // namespace GxWorkbookRecords

using namespace GxWorkbookRecords;

// Reading starts at the stream's current position. The reader lives only for this call.
void TGxBaseStream::LoadFromStream(QIODevice &AStream)
{
    TGxReader reader(AStream);
    ReadRecords(reader);
}

void TGxBaseStream::SaveToStream(QIODevice &AStream)
{
    TGxWriter writer(AStream);
    WriteRecords(writer);
}

// ---------------------------------------------------------------- globals

TGxWorkbookGlobals::~TGxWorkbookGlobals() = default;

// Has to run before ReadRecords, which starts behind the BOF. The version is copied here, so a BOF
// that WriteRecords creates later leaves Version() at 0.
void TGxWorkbookGlobals::SetBOF(std::unique_ptr<TGxBOFRecord> ARecord)
{
    FBOF = std::move(ARecord);
    FVersion = FBOF ? FBOF->Version() : 0;
}

void TGxWorkbookGlobals::ReadRecords(TGxReader &AReader)
{
    for (;;) {
        auto record = AReader.ReadRecord(TGxReader::DamagedFileMessage);
        if (IsEOF(*record)) {
            // The EOF that was read is kept, and WriteRecords saves it again instead of making a
            // new one.
            FEOF = std::move(record);
            return;
        }
        AddRecord(std::move(record));
    }
}

void TGxWorkbookGlobals::AddRecord(std::unique_ptr<TGxDataRecord> ARecord)
{
    switch (ARecord->ID()) {
    case TGxXFRecord::RecordID:
        FXFList.Add(std::move(ARecord));
        break;
    case TGxFontRecord::RecordID:
        FFontList.Add(std::move(ARecord));
        break;
    case TGxImageRecord::RecordID:
    case TGxShapeImageRecord::RecordID:
        FImageList.Add(std::move(ARecord));
        break;
    case TGxBoundSheetRecord::RecordID:
        FBoundSheetList.Add(std::move(ARecord));
        break;
    case TGxFormatRecord::RecordID:
        // The record is consumed either way: one with this identifier but another class yields
        // null and is dropped.
        if (auto format = Cast<TGxFormatRecord>(std::move(ARecord)))
            FFormatStrings.Add(std::move(format));
        break;
    case TGxShareStringRecord::RecordID:
        FShareStrList.AddRecord(std::move(ARecord));
        break;
    case TGxGlobalCustomDataRecord::RecordID:
        // Only the text is kept. The record itself is freed on return, and WriteRecords builds a
        // new one from the text. With several such records the last one wins.
        FCustomData = static_cast<const TGxGlobalCustomDataRecord &>(*ARecord).StringValue();
        break;
    default:
        break;
    }
}

// The string table is saved here, ahead of every sheet block, so a string added to it while the
// sheets are being written would miss the file.
void TGxWorkbookGlobals::WriteRecords(TGxWriter &AWriter)
{
    // A BOF from a read is written back as it was; only a model without one gets the current file
    // version.
    if (!FBOF)
        FBOF = std::make_unique<TGxBOFRecord>(BOFTypeGlobals, CurrentFileVersion);
    FBOF->Save(AWriter);
    if (!FCustomData.isEmpty())
        TGxGlobalCustomDataRecord(FCustomData).Save(AWriter);
    FFontList.SaveRecords(AWriter);
    FXFList.SaveRecords(AWriter);
    FImageList.SaveRecords(AWriter);
    FBoundSheetList.SaveRecords(AWriter);
    FFormatStrings.SaveRecords(AWriter);
    FShareStrList.SaveRecords(AWriter);
    if (!FEOF)
        FEOF = std::make_unique<TGxEOFRecord>();
    FEOF->Save(AWriter);
}

// ---------------------------------------------------------------- sheet

TGxWorkSheet::TGxWorkSheet(TGxWorkbook &AWorkbook)
    : FColInfoList(std::make_unique<TGxColInfoList>())
    , FWorkBook(AWorkbook)
{
}

// Defined here because the header only declares TGxColInfoList, and destroying the unique_ptr to
// it needs the complete class.
TGxWorkSheet::~TGxWorkSheet() = default;

// The table belongs to the workbook, not to the sheet, so equal access from every sheet leads to
// the same object and a record attached to it must not outlive the workbook.
IGxShareStrList &TGxWorkSheet::SST() const
{
    return FWorkBook.Globals().ShareStrList();
}

void TGxWorkSheet::SetBOF(std::unique_ptr<TGxBOFRecord> ARecord)
{
    FBOF = std::move(ARecord);
}

std::uint16_t TGxWorkSheet::Version() const
{
    // The size is tested first so that the version is not taken from an empty payload. A sheet
    // without a BOF also gives 0.
    return FBOF && FBOF->DataSize() > 0 ? FBOF->Version() : 0;
}

// Appends the record as it is, without attaching the string table. A record that links to shared
// strings must bring its table along, as the one built in AddStringCell does.
void TGxWorkSheet::AddCell(std::unique_ptr<TGxDataRecord> ACellRecord)
{
    FCells.Add(std::move(ACellRecord));
}

void TGxWorkSheet::AddNumberCell(std::int32_t ACol, std::int32_t ARow, double AValue, std::uint16_t AXFIndex,
                                 std::uint16_t ACellType)
{
    // The parameters come as column, row, but the record constructors take row, column. A call
    // with ACol 2 and ARow 5 passes 5 first, then 2.
    AddCell(std::make_unique<TGxNumberRecord>(ARow, ACol, AXFIndex, ACellType, AValue));
}

void TGxWorkSheet::AddStringCell(std::int32_t ACol, std::int32_t ARow, const QString &AValue, std::uint16_t AXFIndex,
                                 std::uint16_t ACellType)
{
    if (AValue.isEmpty())
        AddCell(std::make_unique<TGxBlankRecord>(ARow, ACol, AXFIndex, ACellType));
    else
        AddCell(std::make_unique<TGxLabelSSTRecord>(&SST(), ARow, ACol, AXFIndex, ACellType, AValue));
}

// The member pointer selects which list to create and fill, so one body serves all the lists that
// start out as null.
void TGxWorkSheet::AddLazy(TLazyList AList, std::unique_ptr<TGxDataRecord> ARecord)
{
    auto &list = this->*AList;
    if (!list)
        list = std::make_unique<TGxRecordList>();
    list->Add(std::move(ARecord));
}

// The link is looked up at run time, so records without one are stored unchanged. Attaching comes
// first because the record is moved away in the next step.
void TGxWorkSheet::AddLinked(TLazyList AList, std::unique_ptr<TGxDataRecord> ARecord)
{
    if (auto *link = dynamic_cast<TGxShareStrLink *>(ARecord.get()))
        link->AttachSST(&SST());
    AddLazy(AList, std::move(ARecord));
}

void TGxWorkSheet::AddCheckBoxData(std::unique_ptr<TGxDataRecord> ARecord)
{
    AddLinked(&TGxWorkSheet::FCheckBoxDataList, std::move(ARecord));
}

void TGxWorkSheet::AddComboBoxData(std::unique_ptr<TGxDataRecord> ARecord)
{
    AddLinked(&TGxWorkSheet::FComboBoxDataList, std::move(ARecord));
}

void TGxWorkSheet::AddRadioBoxData(std::unique_ptr<TGxDataRecord> ARecord)
{
    AddLinked(&TGxWorkSheet::FRadioBoxDataList, std::move(ARecord));
}

void TGxWorkSheet::AddMultiCheckBoxData(std::unique_ptr<TGxDataRecord> ARecord)
{
    AddLinked(&TGxWorkSheet::FMultiCheckBoxDataList, std::move(ARecord));
}

void TGxWorkSheet::AddCellName(std::unique_ptr<TGxDataRecord> ARecord)
{
    AddLazy(&TGxWorkSheet::FCellNameList, std::move(ARecord));
}

void TGxWorkSheet::AddCellFieldName(std::unique_ptr<TGxDataRecord> ARecord)
{
    AddLazy(&TGxWorkSheet::FCellFieldNameList, std::move(ARecord));
}

void TGxWorkSheet::AddCellImageIndex(std::unique_ptr<TGxDataRecord> ARecord)
{
    AddLazy(&TGxWorkSheet::FCellImageIndexList, std::move(ARecord));
}

void TGxWorkSheet::AddColName(std::unique_ptr<TGxDataRecord> ARecord)
{
    FColNameList.Add(std::move(ARecord));
}

void TGxWorkSheet::AddColTag(std::unique_ptr<TGxDataRecord> ARecord)
{
    FColTagList.Add(std::move(ARecord));
}

void TGxWorkSheet::AddColFieldName(std::unique_ptr<TGxDataRecord> ARecord)
{
    FColFieldNameList.Add(std::move(ARecord));
}

// The cast relies on the slot holding nothing but this class: it is filled here or from a record
// with the matching identifier. The other accessors that cast a slot depend on the same rule.
// Because access creates the record, this method is no test for whether the sheet has merged
// cells.
TGxMergedCellsRecord &TGxWorkSheet::MergedCells()
{
    if (!FMergedCells)
        FMergedCells = std::make_unique<TGxMergedCellsRecord>();
    return static_cast<TGxMergedCellsRecord &>(*FMergedCells);
}

// Null while the sheet has no such record; unlike MergedCells, this accessor does not create one.
// The same holds for the single-record accessors below.
TGxDimensionsRecord *TGxWorkSheet::Dimensions() const
{
    return static_cast<TGxDimensionsRecord *>(FDimensionsRecord.get());
}

void TGxWorkSheet::SetDimensions(std::unique_ptr<TGxDimensionsRecord> ARecord)
{
    FDimensionsRecord = std::move(ARecord);
}

TGxDefaultRowHeightRecord *TGxWorkSheet::DefaultRow() const
{
    return static_cast<TGxDefaultRowHeightRecord *>(FDefaultRow.get());
}

TGxViewLockRecord *TGxWorkSheet::ViewLock() const
{
    return static_cast<TGxViewLockRecord *>(FViewLock.get());
}

void TGxWorkSheet::SetViewLock(std::unique_ptr<TGxViewLockRecord> ARecord)
{
    FViewLock = std::move(ARecord);
}

TGxPageMarginRecord *TGxWorkSheet::PageMargin() const
{
    return static_cast<TGxPageMarginRecord *>(FPageMargin.get());
}

void TGxWorkSheet::SetPageMargin(std::unique_ptr<TGxPageMarginRecord> ARecord)
{
    FPageMargin = std::move(ARecord);
}

TGxPageSetupRecord *TGxWorkSheet::PageSetup() const
{
    return static_cast<TGxPageSetupRecord *>(FPageSetup.get());
}

void TGxWorkSheet::SetPageSetup(std::unique_ptr<TGxPageSetupRecord> ARecord)
{
    FPageSetup = std::move(ARecord);
}

TGxPrintRangeRecord *TGxWorkSheet::PrintRange() const
{
    return static_cast<TGxPrintRangeRecord *>(FPrintRange.get());
}

void TGxWorkSheet::SetPrintRange(std::unique_ptr<TGxPrintRangeRecord> ARecord)
{
    FPrintRange = std::move(ARecord);
}

std::uint16_t TGxWorkSheet::SheetXF() const
{
    // 0xFFFF is also a possible word value, so HasSheetXF is the way to tell a missing record from
    // a stored one.
    return FSheetXFRecord ? static_cast<const TGxSheetXFRecord &>(*FSheetXFRecord).XF() : 0xFFFF;
}

void TGxWorkSheet::SetSheetXF(std::uint16_t AValue)
{
    // An existing record is changed in place at position 0, so pointers to it stay valid.
    if (!FSheetXFRecord)
        FSheetXFRecord = std::make_unique<TGxSheetXFRecord>(AValue);
    else
        FSheetXFRecord->WriteWord(0, AValue);
}

QString TGxWorkSheet::Note() const
{
    return FSheetNote ? static_cast<const TGxSheetNoteRecord &>(*FSheetNote).NoteStr() : QString();
}

// The note keeps its text through the shared string table, so a new record is attached before it
// is given any text. Only failures of type Exception get the prefix; others pass through
// unchanged.
void TGxWorkSheet::SetNote(const QString &AValue)
{
    try {
        if (!FSheetNote) {
            auto note = std::make_unique<TGxSheetNoteRecord>();
            note->AttachSST(&SST());
            FSheetNote = std::move(note);
        }
        static_cast<TGxSheetNoteRecord &>(*FSheetNote).SetNoteStr(AValue);
    } catch (const Exception &e) {
        throw EPlainError(QStringLiteral("setNote:") + e.Message());
    }
}

// Expects SetBOF to have been called, since the version is fetched once before the loop. The
// sheet's EOF is discarded here, and WriteRecords creates one when it is needed.
void TGxWorkSheet::ReadRecords(TGxReader &AReader)
{
    const std::uint16_t version = Version();
    bool first = true;
    for (;;) {
        auto record = AReader.ReadRecord(TGxReader::DamagedFileMessage);
        if (IsEOF(*record))
            return;
        // The first record gets the version whatever its kind; after that only cell records do.
        // For a row record followed by a number cell and a tag record, the row and the cell are
        // stamped and the tag is not.
        if (first || IsCellRecord(record->ID()))
            record->SetSheetVersion(version);
        first = false;
        ReadRecord(std::move(record));
    }
}

// The branches are tried in order: cells, the kinds that need special handling, then the three
// tables. A record that matches none is destroyed on return.
void TGxWorkSheet::ReadRecord(std::unique_ptr<TGxDataRecord> ARecord)
{
    // The tables hold pointers to members rather than to the fields of one sheet, so a single
    // copy, built on the first call, serves all sheets. To support another plain record kind, add
    // an entry to the table that fits its field type.
    static const QHash<std::uint16_t, TSingle> singles = {
        {TGxDimensionsRecord::RecordID, &TGxWorkSheet::FDimensionsRecord},
        {TGxDefaultRowHeightRecord::RecordID, &TGxWorkSheet::FDefaultRow},
        {TGxSheetXFRecord::RecordID, &TGxWorkSheet::FSheetXFRecord},
        {TGxPageMarginRecord::RecordID, &TGxWorkSheet::FPageMargin},
        {TGxPageSetupRecord::RecordID, &TGxWorkSheet::FPageSetup},
        {TGxPrintRangeRecord::RecordID, &TGxWorkSheet::FPrintRange},
        {TGxViewLockRecord::RecordID, &TGxWorkSheet::FViewLock},
        {TGxMergedCellsRecord::RecordID, &TGxWorkSheet::FMergedCells},
    };
    static const QHash<std::uint16_t, TList> lists = {
        {TGxRowRecord::RecordID, &TGxWorkSheet::FRowList},
        {TGxTagRecord::RecordID, &TGxWorkSheet::FTagList},
        {TGxHintRecord::RecordID, &TGxWorkSheet::FHintList},
        {TGxPostilRecord::RecordID, &TGxWorkSheet::FPostilList},
        {TGxReportTitleRecord::RecordID, &TGxWorkSheet::FReportTitleList},
        {TGxPageHeaderRecord::RecordID, &TGxWorkSheet::FPageHeaderList},
        {TGxPageFooterRecord::RecordID, &TGxWorkSheet::FPageFooterList},
        {TGxColNameRecord::RecordID, &TGxWorkSheet::FColNameList},
        {TGxColTagRecord::RecordID, &TGxWorkSheet::FColTagList},
        {TGxColFormulaRecord::RecordID, &TGxWorkSheet::FColFormulaList},
        {TGxImageShapeRecord::RecordID, &TGxWorkSheet::FImageShapeList},
        {TGxColFieldNameRecord::RecordID, &TGxWorkSheet::FColFieldNameList},
        {TGxShapeRecord::RecordID, &TGxWorkSheet::FShapeList},
    };
    static const QHash<std::uint16_t, TLazyList> lazyLists = {
        {TGxCellNameRecord::RecordID, &TGxWorkSheet::FCellNameList},
        {TGxCellFieldNameRecord::RecordID, &TGxWorkSheet::FCellFieldNameList},
        {TGxCellImageIndexRecord::RecordID, &TGxWorkSheet::FCellImageIndexList},
        {TGxComboBoxDataRecord::RecordID, &TGxWorkSheet::FComboBoxDataList},
        {TGxCheckBoxDataRecord::RecordID, &TGxWorkSheet::FCheckBoxDataList},
        {TGxRadioBoxDataRecord::RecordID, &TGxWorkSheet::FRadioBoxDataList},
        {TGxMultiCheckBoxDataRecord::RecordID, &TGxWorkSheet::FMultiCheckBoxDataList},
    };
    // Taken before any move, because ARecord is null afterwards.
    const std::uint16_t id = ARecord->ID();
    if (IsCellRecord(id)) {
        if (auto *link = dynamic_cast<TGxShareStrLink *>(ARecord.get()))
            link->AttachSST(&SST());
        FCells.Add(std::move(ARecord));
    } else if (id == TGxColInfoRecord::RecordID) {
        if (auto colInfo = Cast<TGxColInfoRecord>(std::move(ARecord)))
            FColInfoList->Add(std::move(colInfo));
    } else if (id == TGxSheetNoteRecord::RecordID) {
        // Attached here because the note lives in a single slot and does not pass through
        // AddLinked. A second note record replaces the first.
        if (auto *note = dynamic_cast<TGxSheetNoteRecord *>(ARecord.get()))
            note->AttachSST(&SST());
        FSheetNote = std::move(ARecord);
    } else if (id == TGxShapeImageRecord::RecordID) {
        // This list has a type of its own, so its member pointer does not fit the lists table.
        FShapeImageList.Add(std::move(ARecord));
    } else if (const auto single = singles.constFind(id); single != singles.constEnd()) {
        // The inner star reads the member pointer from the iterator, and the arrow-star applies it
        // to this sheet. A repeated single record replaces the earlier one.
        this->**single = std::move(ARecord);
    } else if (const auto list = lists.constFind(id); list != lists.constEnd()) {
        (this->**list).Add(std::move(ARecord));
    } else if (const auto lazy = lazyLists.constFind(id); lazy != lazyLists.constEnd()) {
        // Every lazy kind goes through AddLinked on reading, as records without a link pass
        // through it untouched.
        AddLinked(*lazy, std::move(ARecord));
    }
}

void TGxWorkSheet::WriteSingle(TGxWriter &AWriter, TSingle ARecord)
{
    SaveIfAny(AWriter, this->*ARecord);
}

void TGxWorkSheet::WriteLazy(TGxWriter &AWriter, TLazyList AList)
{
    // A list that was never created writes nothing, so saving does not bring it into being.
    if (const auto &list = this->*AList)
        list->SaveRecords(AWriter);
}

void TGxWorkSheet::WriteRecords(TGxWriter &AWriter)
{
    // The version of a sheet is read from its BOF, so for a sheet built in memory Version() may
    // change from 0 once this has run.
    if (!FBOF)
        FBOF = std::make_unique<TGxBOFRecord>(BOFTypeSheet, CurrentFileVersion);
    FBOF->Save(AWriter);
    WriteHead(AWriter);
    WriteBody(AWriter);
    WriteTexts(AWriter);
    if (!FEOF)
        FEOF = std::make_unique<TGxEOFRecord>();
    FEOF->Save(AWriter);
}

// The sheet's own format, size, note and print settings.
void TGxWorkSheet::WriteHead(TGxWriter &AWriter)
{
    WriteSingle(AWriter, &TGxWorkSheet::FSheetXFRecord);
    WriteSingle(AWriter, &TGxWorkSheet::FDimensionsRecord);
    WriteSingle(AWriter, &TGxWorkSheet::FDefaultRow);
    WriteSingle(AWriter, &TGxWorkSheet::FSheetNote);
    WriteSingle(AWriter, &TGxWorkSheet::FPageMargin);
    FReportTitleList.SaveRecords(AWriter);
    FPageHeaderList.SaveRecords(AWriter);
    FPageFooterList.SaveRecords(AWriter);
    WriteSingle(AWriter, &TGxWorkSheet::FPrintRange);
    WriteSingle(AWriter, &TGxWorkSheet::FPageSetup);
}

// Columns, rows, cells and merged ranges.
void TGxWorkSheet::WriteBody(TGxWriter &AWriter)
{
    FColInfoList->SaveRecords(AWriter);
    FRowList.SaveRecords(AWriter);
    FCells.SaveRecords(AWriter);
    // Goes through the accessor, so a merged cells record is written even for a sheet that never
    // had one.
    MergedCells().Save(AWriter);
}

// What is attached to cells and columns, the frozen panes and the shapes.
void TGxWorkSheet::WriteTexts(TGxWriter &AWriter)
{
    FTagList.SaveRecords(AWriter);
    FHintList.SaveRecords(AWriter);
    FPostilList.SaveRecords(AWriter);
    for (const TLazyList list : {&TGxWorkSheet::FCheckBoxDataList, &TGxWorkSheet::FRadioBoxDataList,
                                 &TGxWorkSheet::FComboBoxDataList, &TGxWorkSheet::FMultiCheckBoxDataList,
                                 &TGxWorkSheet::FCellNameList, &TGxWorkSheet::FCellFieldNameList,
                                 &TGxWorkSheet::FCellImageIndexList})
        WriteLazy(AWriter, list);
    FColNameList.SaveRecords(AWriter);
    FColTagList.SaveRecords(AWriter);
    FColFormulaList.SaveRecords(AWriter);
    FColFieldNameList.SaveRecords(AWriter);
    WriteSingle(AWriter, &TGxWorkSheet::FViewLock);
    FShapeImageList.SaveRecords(AWriter);
    FShapeList.SaveRecords(AWriter);
}

// ---------------------------------------------------------------- sheet list

TGxWorkSheetList::~TGxWorkSheetList() = default;

// The index is checked before a sheet is built. With three sheets, 0 to 2 insert before that
// sheet, -1 and 3 both append, and -2 or 4 raises EListError.
TGxWorkSheet &TGxWorkSheetList::Add(int AIndex)
{
    if (AIndex < -1 || AIndex > Count())
        throw EListError(AIndex);
    auto sheet = std::make_unique<TGxWorkSheet>(FWorkbook);
    // Taken before the move. The sheet lives on the heap, so the reference stays valid when the
    // vector shifts or reallocates its pointers.
    auto &result = *sheet;
    FItems.insert(AIndex == -1 ? FItems.end() : FItems.begin() + AIndex, std::move(sheet));
    return result;
}

TGxWorkSheet &TGxWorkSheetList::operator[](int AIndex) const
{
    // Here -1 is an error; it stands for the end only in Add.
    if (AIndex < 0 || AIndex >= Count())
        throw EListError(AIndex);
    return *FItems[std::size_t(AIndex)];
}

// ---------------------------------------------------------------- workbook

TGxWorkbook::TGxWorkbook()
    : FGlobals(*this)
    , FSheets(*this)
{
}

// Members are destroyed in reverse order, so the sheets go before the globals. Keep FGlobals
// declared ahead of FSheets: sheet records may be attached to its string table.
TGxWorkbook::~TGxWorkbook() = default;

// The model is not cleared first, so sheets read are appended to those already there.
void TGxWorkbook::ReadRecords(TGxReader &AReader)
{
    try {
        ReadBlocks(AReader);
    } catch (const std::exception &e) {
        ReportGxException(e);
    }
    // Placed after the handler so that sheets read before a failure are named too.
    NameSheets();
}

void TGxWorkbook::ReadBlocks(TGxReader &AReader)
{
    // The body moves the record away, and the loop step refills it before the condition looks at
    // it again.
    for (auto record = AReader.ReadRecord(TGxReader::DamagedFileMessage); record->ID() != EndOfWorkbookID;
         record = AReader.ReadRecord(TGxReader::DamagedFileMessage)) {
        auto bof = Cast<TGxBOFRecord>(std::move(record));
        // Outside a block, anything that is not a BOF is passed over.
        if (!bof)
            continue;
        switch (bof->BOFType()) {
        case BOFTypeGlobals:
            FGlobals.SetBOF(std::move(bof));
            FGlobals.ReadRecords(AReader);
            break;
        case BOFTypeSheet: {
            // The sheet joins the list before its records are read, so one cut short by damage
            // stays in the model with what it had received.
            auto &sheet = FSheets.Add();
            sheet.SetBOF(std::move(bof));
            sheet.ReadRecords(AReader);
            break;
        }
        case BOFTypeSkipped:
            // Only the BOF is dropped here. The block's records then arrive in this loop one by
            // one and are passed over until the next BOF or the closing record.
            break;
        default:
            throw EReadError(TGxReader::DamagedFileMessage);
        }
    }
}

void TGxWorkbook::NameSheets()
{
    // Sheets and bound sheet records are matched by position, and surplus ones on either side are
    // ignored. With three sheets and two records, the third sheet keeps the name it had, which is
    // empty for a new sheet.
    const int count = std::min(FSheets.Count(), FGlobals.BoundSheets().Count());
    for (int i = 0; i < count; ++i)
        if (const auto *bound = dynamic_cast<const TGxBoundSheetRecord *>(FGlobals.BoundSheets().GetItem(i)))
            FSheets[i].SetSheetName(bound->SheetName());
}

// Sheet blocks carry no sheet name; a reader takes the names from the bound sheet records in the
// globals. Unlike in ReadRecords, failures are not caught and reach the caller.
void TGxWorkbook::WriteRecords(TGxWriter &AWriter)
{
    FGlobals.WriteRecords(AWriter);
    for (int i = 0; i < FSheets.Count(); ++i)
        FSheets[i].WriteRecords(AWriter);
    AWriter.WriteHeader(EndOfWorkbookID, 0);
}
