#include "XlsWorkbook.h"

#include "Exception.h"
#include "GxNumberFormatMask.h"
#include "XlsReader.h"
#include "XlsWriter.h"

#include <QtCore/QBuffer>
#include <QtCore/QHash>
#include <QtGui/QFontMetrics>
#include <QtGui/QGuiApplication>

namespace {

constexpr std::uint16_t XlsDateModeID = 0x0022;
constexpr double XlsDays1904 = 1462;
constexpr int XlsFallbackZeroWidth = 8;
const QString XlsSelfBook = QStringLiteral("\x01\x04");

TXlsWarningReporter &XlsReporter()
{
    static TXlsWarningReporter reporter;
    return reporter;
}

int &XlsPinnedZeroWidth()
{
    static int width = 0;
    return width;
}

// A path in the BIFF8 encoded form: drive, folder and parent markers.
QString DecodeFilePath(const QString &AEncoded)
{
    QString path;
    const QString text = AEncoded.startsWith(QChar(1)) ? AEncoded.mid(1) : AEncoded;
    for (qsizetype i = 0; i < text.size(); ++i) {
        switch (text[i].unicode()) {
        case 1:
            if (i + 1 < text.size())
                path += text[++i] + QStringLiteral(":\\");
            break;
        case 2:
        case 3: path += QLatin1Char('\\'); break;
        case 4: path += QStringLiteral("..\\"); break;
        case 5:
        case 6:
        case 7:
        case 8: break;
        default: path += text[i];
        }
    }
    return path;
}

} // namespace

void SetXlsWarningReporter(TXlsWarningReporter AReporter)
{
    XlsReporter() = std::move(AReporter);
}

int XlsZeroWidthOf(const TFontRecord *AFont)
{
    if (XlsPinnedZeroWidth() > 0)
        return XlsPinnedZeroWidth();
    if (!AFont || !qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return XlsFallbackZeroWidth;
    return QFontMetrics(AFont->Handle()).horizontalAdvance(QLatin1Char('0'));
}

void PinXlsZeroWidth(int AWidth)
{
    XlsPinnedZeroWidth() = AWidth;
}

namespace VnXlsClasses {

TBaseStream::~TBaseStream() = default;

void TBaseStream::LoadFromStream(QIODevice &AStream)
{
    TXlsReader reader(AStream);
    ReadRecords(reader);
}

void TBaseStream::SaveToStream(QIODevice &AStream)
{
    TXlsWriter writer(AStream);
    WriteRecords(writer);
}

int TNameDefs::AddExternSheet(int ASupBook, int AFirstTab, int ALastTab, bool AIsLoading)
{
    if (!AIsLoading)
        for (std::size_t i = 0; i < FExternSheets.size(); ++i) {
            const TExternSheet &entry = FExternSheets[i];
            if (entry.SupBook == ASupBook && entry.FirstTab == AFirstTab && entry.LastTab == ALastTab)
                return int(i);
        }
    FExternSheets.push_back({ASupBook, AFirstTab, ALastTab});
    return int(FExternSheets.size()) - 1;
}

int TNameDefs::AddSupbook(const QString &AFilename, const QStringList &ASheetNames)
{
    for (std::size_t i = 0; i < FSupBooks.size(); ++i)
        if (FSupBooks[i].SheetNames.isEmpty() && FSupBooks[i].Filename == AFilename)
            return int(i);
    FSupBooks.push_back({AFilename, ASheetNames});
    return int(FSupBooks.size()) - 1;
}

void TNameDefs::Clear()
{
    FExternSheets.clear();
    FSupBooks.clear();
}

QString TNameDefs::SelfSheetName(const TExternSheet &AEntry) const
{
    const TBoundSheetList &sheets = FGlobals.BoundShees();
    const auto name = [&](int AIndex) { return sheets.Sheet(AIndex)->Name(); };
    const bool firstKnown = AEntry.FirstTab >= 0 && AEntry.FirstTab < sheets.Count();
    if (AEntry.FirstTab != AEntry.LastTab) {
        if (!firstKnown || AEntry.LastTab < 0 || AEntry.LastTab >= sheets.Count())
            return QStringLiteral("#REF!");
        return name(AEntry.FirstTab) + QLatin1Char(':') + name(AEntry.LastTab) + QLatin1Char('!');
    }
    return firstKnown ? name(AEntry.FirstTab) + QLatin1Char('!') : QStringLiteral("#REF!");
}

QString TNameDefs::GetName(TNameType ANameType, int ASheetIndex, int ANameIndex) const
{
    const QString unknown = QStringLiteral("#NAME!");
    if (ANameType != TNameType::ntExternSheet || ASheetIndex < 0 || ASheetIndex >= int(FExternSheets.size()))
        return unknown;
    const TExternSheet &entry = FExternSheets[std::size_t(ASheetIndex)];
    if (entry.SupBook < 0 || entry.SupBook >= int(FSupBooks.size()))
        return unknown;
    const TSupBook &book = FSupBooks[std::size_t(entry.SupBook)];
    if (book.Filename == XlsSelfBook)
        return SelfSheetName(entry);
    if (ANameIndex > 0)
        return unknown;
    const QString path = DecodeFilePath(book.Filename);
    if (entry.FirstTab >= 256)
        return path;
    if (entry.FirstTab >= book.SheetNames.size())
        return QStringLiteral("#REF!");
    const qsizetype cut = path.lastIndexOf(QLatin1Char('\\')) + 1;
    return QLatin1Char('\'') + path.left(cut) + QLatin1Char('[') + path.mid(cut) + QLatin1Char(']')
           + book.SheetNames[entry.FirstTab] + QStringLiteral("'!");
}

TWorkbookGlobals::TWorkbookGlobals(TWorkbook &AWorkbook) : FWorkbook(AWorkbook), FNameDefs(*this) {}

TWorkbookGlobals::~TWorkbookGlobals() = default;

TPaletteRecord &TWorkbookGlobals::Palette()
{
    if (!FPalette)
        FPalette = TPaletteRecord::CreateStandard();
    return *FPalette;
}

void TWorkbookGlobals::ReadRecords(TXlsReader &AReader)
{
    for (;;) {
        auto record = AReader.ReadRecord(TXlsReader::DamagedFileMessage);
        if (record->ID() == XlsRecordID::Eof)
            break;
        ReadRecord(std::move(record));
    }
    Palette();
}

void TWorkbookGlobals::ReadRecord(std::unique_ptr<TXlsRecord> ARecord)
{
    switch (ARecord->ID()) {
    case XlsRecordID::XF: FXFList.Add(std::move(ARecord)); break;
    case XlsRecordID::Font: FFontList.Add(std::move(ARecord)); break;
    case XlsRecordID::Format: FFormatList.Add(std::move(ARecord)); break;
    case XlsRecordID::Style: FStyleList.Add(std::move(ARecord)); break;
    case XlsRecordID::SST: FShareStrList.LoadFromSST(static_cast<const TSSTRecord &>(*ARecord)); break;
    case XlsRecordID::Palette:
        FPalette.reset(static_cast<TPaletteRecord *>(ARecord.release()));
        break;
    case XlsRecordID::BOF: throw EReadError(TXlsReader::DamagedFileMessage);
    case XlsRecordID::BoundSheet: FBoundSheets.Add(std::move(ARecord)); break;
    case XlsRecordID::SupBook: ReadSupBook(*ARecord); break;
    case XlsRecordID::ExternSheet: ReadExternSheet(*ARecord); break;
    case XlsRecordID::Window1: FWindow1 = std::move(ARecord); break;
    case XlsDateModeID: FIs1904 = ARecord->ReadWord(0) == 1; break;
    default: break;
    }
}

// Another file: its name and sheet names as strings (as many as the data
// holds); this workbook or an add-in: two marker bytes.
void TWorkbookGlobals::ReadSupBook(const TXlsRecord &ARecord)
{
    const int sheetCount = ARecord.ReadWord(0);
    QString filename;
    QStringList sheetNames;
    if (ARecord.ReadByte(2) > 2) {
        int pos = 2;
        filename = ReadXlsString(2, ARecord, pos, &pos);
        for (int i = 0; i < sheetCount && pos < ARecord.DataSize(); ++i)
            sheetNames << ReadXlsString(2, ARecord, pos, &pos);
    } else {
        filename = QString(QChar(ARecord.ReadByte(2))) + QChar(ARecord.ReadByte(3));
    }
    FNameDefs.AddSupbook(filename, sheetNames);
}

// Entries of 6 bytes, possibly going on in CONTINUE records; as many as the data holds.
void TWorkbookGlobals::ReadExternSheet(const TXlsRecord &ARecord)
{
    TXlsContinuedReader reader(ARecord, 0);
    const int count = reader.ReadWord();
    for (int i = 0; i < count && reader.BytesLeft() >= 6; ++i) {
        const int supBook = reader.ReadWord();
        const int firstTab = reader.ReadWord();
        FNameDefs.AddExternSheet(supBook, firstTab, reader.ReadWord(), true);
    }
}

void TWorkbookGlobals::WriteRecords(TXlsWriter &AWriter)
{
    TBOFRecord::CreateNew(TBOFRecord::TypeGlobals)->Save(AWriter);
    AWriter.WriteHeader(0x00E1, 2); // INTERFACEHDR: UTF-16
    AWriter.WriteWord(1200);
    AWriter.WriteHeader(0x00C1, 2); // MMS
    AWriter.WriteWord(0);
    AWriter.WriteHeader(0x00E2, 0); // INTERFACEEND
    if (FWindow1)
        FWindow1->Save(AWriter);
    else
        TWindow1Record().Save(AWriter);
    FFontList.WriteTo(AWriter);
    FFormatList.WriteTo(AWriter);
    FXFList.WriteTo(AWriter);
    FStyleList.WriteTo(AWriter);
    if (FPalette)
        FPalette->Save(AWriter);
    FBoundSheets.WriteTo(AWriter);
    FShareStrList.WriteSST(AWriter);
    TEOFRecord::CreateNew()->Save(AWriter);
}

TWorkbook::TWorkbook() : FGlobals(std::make_unique<TWorkbookGlobals>(*this)) {}

TWorkbook::~TWorkbook() = default;

TWorkSheet &TWorkbook::AddSheet(int AIndex)
{
    auto sheet = std::make_unique<TWorkSheet>(*this);
    TWorkSheet &added = *sheet;
    if (AIndex < 0 || AIndex >= SheetCount())
        FSheets.push_back(std::move(sheet));
    else
        FSheets.insert(FSheets.begin() + AIndex, std::move(sheet));
    return added;
}

void TWorkbook::ReadRecords(TXlsReader &AReader)
{
    std::int64_t start = AReader.Position();
    auto record = AReader.ReadRecord(TXlsReader::DamagedFileMessage);
    while (record->ID() != 0) {
        if (record->ID() == XlsRecordID::BOF) {
            const auto type = static_cast<const TBOFRecord &>(*record).Type();
            if (type == TBOFRecord::TypeGlobals) {
                FGlobals->ReadRecords(AReader);
                FZeroWidth = XlsZeroWidthOf(FGlobals->Fonts().Font(0));
            } else if (type == TBOFRecord::TypeWorksheet) {
                TWorkSheet &sheet = AddSheet();
                sheet.SetBOFOffset(start);
                sheet.ReadRecords(AReader);
            }
        }
        if (AReader.IsEof())
            break;
        start = AReader.Position();
        record = AReader.ReadRecord(TXlsReader::DamagedFileMessage);
    }
    NameSheetsByOffset();
    if (FGlobals->Is1904())
        ShiftDatesFrom1904();
    ReportSkippedCells();
}

// Each sheet takes the name of the BOUNDSHEET that points at its BOF, so
// sheets that were not read (charts, macros) do not shift the names; a
// sheet no BOUNDSHEET points at takes the one at its own position.
void TWorkbook::NameSheetsByOffset()
{
    const TBoundSheetList &bound = FGlobals->BoundShees();
    QHash<std::int64_t, int> byOffset;
    for (int i = bound.Count() - 1; i >= 0; --i)
        byOffset.insert(bound.Sheet(i)->SheetOffset(), i);
    for (int i = 0; i < SheetCount(); ++i) {
        const int match = byOffset.value(Sheets(i).BOFOffset(), i);
        if (match < bound.Count())
            Sheets(i).SetSheetName(bound.Sheet(match)->Name());
    }
}

// Number formats with a date part, by XF index.
class TXlsDateFormats
{
public:
    explicit TXlsDateFormats(const TWorkbookGlobals &AGlobals) : FGlobals(AGlobals) {}

    bool HasDate(int AXF)
    {
        const auto found = FKnown.constFind(AXF);
        if (found != FKnown.constEnd())
            return *found;
        bool hasDate = false;
        if (const auto *xf = static_cast<const TXFRecord *>(FGlobals.XFs().Items(AXF))) {
            try {
                TGxNumberFormatMask mask;
                mask.SetMask(FGlobals.Formats().FormatStringOf(xf->FormatIndex()));
                mask.IsDateTimeEx(hasDate);
            } catch (const Exception &) {
                hasDate = false;
            }
        }
        FKnown.insert(AXF, hasDate);
        return hasDate;
    }

private:
    const TWorkbookGlobals &FGlobals;
    QHash<int, bool> FKnown;
};

// Dates of a 1904-based file become 1900-based day serials; times alone
// keep their values. An RK that cannot hold the new value becomes a NUMBER.
void TWorkbook::ShiftDatesFrom1904()
{
    TXlsDateFormats formats(*FGlobals);
    for (const auto &sheet : FSheets) {
        std::vector<std::unique_ptr<TCellRecord>> replacements;
        for (const auto &[row, cells] : sheet->Cells().CellRows())
            for (const auto &[col, cell] : cells.Cells()) {
                if (cell->ValueType() != TExcelCellValueType::evtNumber || !formats.HasDate(cell->XF()))
                    continue;
                const double shifted = cell->AsNumber() + XlsDays1904;
                if (auto *rk = dynamic_cast<TRKRecord *>(cell.get()); rk && !EncodeRK(shifted))
                    replacements.push_back(TNumberRecord::CreateNew(rk->Row(), rk->Col(), rk->XF(), shifted));
                else if (auto *formula = dynamic_cast<TFormulaRecord *>(cell.get()))
                    formula->SetFormulaValue(shifted);
                else
                    cell->SetValue(shifted);
            }
        for (auto &replacement : replacements)
            sheet->Cells().AddCell(std::move(replacement));
    }
}

void TWorkbook::ReportSkippedCells() const
{
    int skipped = 0;
    for (const auto &sheet : FSheets)
        skipped += sheet->Cells().SkippedCells();
    if (skipped > 0 && XlsReporter())
        XlsReporter()(QStringLiteral("已跳过超出Excel工作表范围(最多65536行、256列)的单元格%1个").arg(skipped));
}

QString TWorkbook::DecodeFormula(const TFormulaRecord &AFormula) const
{
    const QByteArray tokens = AFormula.Tokens();
    if (!tokens.isEmpty() && tokens[0] == 0x01)
        return {};
    return AFormula.GetFormulaStr(NameResolver());
}

QString TWorkbook::ResolveName(TNameType ANameType, int ASheetIndex, int ANameIndex) const
{
    switch (ANameType) {
    case TNameType::ntName: return QStringLiteral("#NAME?");
    case TNameType::ntSheet:
        return ASheetIndex >= 0 && ASheetIndex < SheetCount() ? Sheets(ASheetIndex).SheetName() : QString();
    default: return FGlobals->NameDefs().GetName(ANameType, ASheetIndex, ANameIndex);
    }
}

TGetNameEvent TWorkbook::NameResolver() const
{
    return [this](TNameType AType, int ASheet, int AName) { return ResolveName(AType, ASheet, AName); };
}

void TWorkbook::WriteRecords(TXlsWriter &AWriter)
{
    TBoundSheetList &bound = FGlobals->BoundShees();
    bound.Clear();
    for (const auto &sheet : FSheets)
        bound.AddNew(sheet->SheetName(), TXlsSheetVisibility::xsvVisible, 0);
    FGlobals->WriteRecords(AWriter);
    for (int i = 0; i < SheetCount(); ++i) {
        bound.Sheet(i)->FixSheetOffset(AWriter, std::uint32_t(AWriter.Position()));
        Sheets(i).WriteRecords(AWriter);
    }
    AWriter.WriteHeader(0, 0);
}

} // namespace VnXlsClasses
