/*
 * Moves grids to and from Excel files through one workbook model, FXLSReadWrite, which loading
 * replaces and saving writes out. On saving to a file the extension picks the format: binary Excel
 * through TVnWorkbook, a scrambled .xlsq, or xlsx for the rest. Loading goes by the leading bytes
 * instead, once an .xlsq file has been unwrapped. The static save and load calls run a temporary
 * helper for a single sheet. Pictures are likewise recognised by their first bytes before they are
 * decoded.
 */
#include "OrviExcelXlsxHelper.h"

#include "CompoundFile.h"
#include "Exception.h"
#include "GxCustomGrid.h"
#include "GxImageRecord.h"
#include "GxIntfPtr.h"
#include "GxNumberFormatMask.h"
#include "OrviDataGrid.h"
#include "OrviExcelParams.h"
#include "OrviExcelXlsqHelper.h"
#include "OrviReporter.h"
#include "OrviXlsBookAdapter.h"
#include "VnWorkbook.h"
#include "XlsBook.h"
#include "XlsxReader.h"
#include "XlsxWriter.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QIODevice>
#include <QtCore/QTemporaryDir>
#include <QtCore/QtEndian>
#include <QtGui/QImageReader>

#include <array>
#include <cstdint>
#include <map>

namespace OrviExcelXlsxHelper {

// Word holds the first two bytes of a picture file read as little-endian: "BM" is 42 4D in the
// file and 0x4D42 here.
struct TPicSignature
{
    std::uint16_t Word;
    const char *Format;
};

constexpr std::array<TPicSignature, 9> kPicSignatures{{
    {0x4D42, "BMP"},
    {0xD8FF, "JPEG"},
    {0x4947, "GIF"},
    {0x050A, "PCX"},
    {0x5089, "PNG"},
    {0x4238, "PSD"},
    {0xA659, "RAS"},
    {0xDA01, "SGI"},
    {0x4949, "TIFF"},
}};

// The first ACount bytes (fewer when the stream is shorter), then back to the start.
QByteArray PeekStart(QIODevice &AStream, qint64 ACount)
{
    // Reads from 0 whatever the caller's position was, and that position is not restored: the
    // stream is left at 0, ready for a decoder.
    AStream.seek(0);
    const QByteArray head = AStream.read(ACount);
    AStream.seek(0);
    return head;
}

// A word that reaches past the end reads as 0, so the signature tests need no length checks of
// their own.
std::uint16_t WordAt(const QByteArray &AHead, qsizetype AOffset)
{
    return AHead.size() >= AOffset + 2 ? qFromLittleEndian<std::uint16_t>(AHead.constData() + AOffset) : 0;
}

// Knows three forms: an enhanced metafile with record type 1 and the mark " EMF" at offset 40, a
// placeable one with its own four-byte key, and a plain one of type 1 or 2 whose header is 9 words
// long.
bool IsMetafile(const QByteArray &AHead)
{
    const bool emf = AHead.size() >= 44 && WordAt(AHead, 0) == 1 && WordAt(AHead, 2) == 0 &&
                     AHead.mid(40, 4) == QByteArrayLiteral(" EMF");
    const bool placeable = AHead.startsWith(QByteArrayLiteral("\xD7\xCD\xC6\x9A"));
    const bool wmf = (WordAt(AHead, 0) == 1 || WordAt(AHead, 0) == 2) && WordAt(AHead, 2) == 9;
    return emf || placeable || wmf;
}

[[noreturn]] void RaisePicError(const QString &AReason)
{
    throw Exception(QStringLiteral("读取图片流信息时出错:") + AReason);
}

QByteArray ReadWorkbookFile(const QString &AFileName)
{
    QFile file(AFileName);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(file.errorString());
    // The size is tested before reading, so an oversized file is refused without being loaded into
    // memory.
    if (file.size() > TOrviExcelXlsxHelper::MaxFileSize)
        throw Exception(QStringLiteral("Excel文件无效或已损坏"));
    return file.readAll();
}

// Links that Excel cannot take are left out of the file; the user hears
// which cells lost theirs.
void SaveXlsxReportingLinks(const plat::TXlsBook &ABook, const QString &AFileName)
{
    // The file is already written when the warning appears; the list names the cells whose links
    // were dropped.
    const QStringList lostLinks = plat::TXlsxWriter::Save(ABook, AFileName);
    if (!lostLinks.isEmpty())
        OrviReporter().ShowMessage(TOrviMsgKind::Warning,
                                   QStringLiteral("以下单元格的超链接超出Excel的限制，保存时已去掉: %1")
                                       .arg(lostLinks.join(QStringLiteral("、"))));
}

bool HasDatePart(const QString &AFormat)
{
    if (AFormat.isEmpty())
        return false;
    TGxNumberFormatMask mask;
    mask.SetMask(AFormat);
    bool hasDate = false;
    // The answer is the out parameter; the return value of the call is not used.
    mask.IsDateTimeEx(hasDate);
    return hasDate;
}

} // namespace OrviExcelXlsxHelper

QString TOrviExcelXlsxHelper::GetPicFormat(QIODevice *AStream)
{
    using namespace OrviExcelXlsxHelper;
    if (!AStream)
        RaisePicError(QStringLiteral("Stream Obj is null"));
    if (AStream->size() == 0)
        RaisePicError(QStringLiteral("图片流大小为0，请检查!"));
    // A stream of one byte gives a short head, matches no signature and ends in the error below.
    const QByteArray head = PeekStart(*AStream, 2);
    for (const TPicSignature &signature : kPicSignatures)
        if (head.size() == 2 && WordAt(head, 0) == signature.Word)
            return QString::fromLatin1(signature.Format);
    RaisePicError(QStringLiteral("图片类型无法识别，请检查!"));
}

TOrviGraphicClass TOrviExcelXlsxHelper::GetGraphicClass(QIODevice *AStream)
{
    using namespace OrviExcelXlsxHelper;
    if (!AStream)
        return TOrviGraphicClass::None;
    // 44 bytes reach just past the metafile mark at offset 40, the furthest any test here looks.
    const QByteArray head = PeekStart(*AStream, 44);
    if (head.size() < 4)
        return TOrviGraphicClass::None;
    const std::uint16_t first = WordAt(head, 0);
    const std::uint16_t second = WordAt(head, 2);
    if (first == 0x4D42)
        return TOrviGraphicClass::Bitmap;
    // Checks the four bytes 89 50 4E 47, where GetPicFormat is content with the first two.
    if (first == 0x5089 && second == 0x474E)
        return TOrviGraphicClass::Png;
    if (first == 0xD8FF)
        return TOrviGraphicClass::Jpeg;
    if (first == 0x4949)
        return TOrviGraphicClass::Tiff;
    if (head.startsWith("GIF8"))
        return TOrviGraphicClass::Gif;
    // Has to come before the icon test: an enhanced metafile starts with the words 1 and 0, and
    // its second word would make it an icon.
    if (IsMetafile(head))
        return TOrviGraphicClass::Metafile;
    // An icon file starts 00 00 01 00, so its second word is 1. The first word is not looked at,
    // which makes this the loosest test and the one to keep last.
    return second == 0 || second == 1 ? TOrviGraphicClass::Icon : TOrviGraphicClass::None;
}

// Null means a metafile, which is recognised but not decoded. Empty, unknown or undecodable bytes
// raise an Exception instead.
std::unique_ptr<TGxGraphic> TOrviExcelXlsxHelper::LoadGraphic(const QByteArray &ABytes)
{
    using namespace OrviExcelXlsxHelper;
    // None is left out, so a failed lookup means an unknown picture. TIFF and GIF map to PNG
    // because their own bytes are not kept.
    static const std::map<TOrviGraphicClass, TGxImageKind> kinds{{TOrviGraphicClass::Bitmap, ikBitmap},
                                                                 {TOrviGraphicClass::Png, ikPng},
                                                                 {TOrviGraphicClass::Jpeg, ikJpeg},
                                                                 {TOrviGraphicClass::Tiff, ikPng},
                                                                 {TOrviGraphicClass::Gif, ikPng},
                                                                 {TOrviGraphicClass::Icon, ikIcon}};
    if (ABytes.isEmpty())
        RaisePicError(QStringLiteral("图片流大小为0，请检查!"));
    QBuffer buffer;
    buffer.setData(ABytes);
    buffer.open(QIODevice::ReadOnly);
    const TOrviGraphicClass graphicClass = GetGraphicClass(&buffer);
    if (graphicClass == TOrviGraphicClass::Metafile)
        return nullptr;
    const auto kind = kinds.find(graphicClass);
    if (kind == kinds.end())
        RaisePicError(QStringLiteral("图片类型无法识别，请检查!"));
    QImageReader::setAllocationLimit(TGxImageRecord::AllocationLimitMB);
    // GetGraphicClass has put the buffer back to 0, so the reader sees the picture from its first
    // byte.
    QImageReader reader(&buffer);
    auto graphic = std::make_unique<TGxGraphic>();
    graphic->Kind = kind->second;
    if (!reader.read(&graphic->Image))
        RaisePicError(reader.errorString());
    // A TIFF or a GIF is kept as its image, written as PNG.
    if (graphicClass != TOrviGraphicClass::Tiff && graphicClass != TOrviGraphicClass::Gif)
        graphic->FileData = ABytes;
    return graphic;
}

TOrviExcelXlsxHelper::TOrviExcelXlsxHelper() : FXLSReadWrite(std::make_unique<plat::TXlsBook>())
{
}

TOrviExcelXlsxHelper::~TOrviExcelXlsxHelper() = default;

int TOrviExcelXlsxHelper::SheetCount() const
{
    return int(FXLSReadWrite->Sheets.size());
}

int TOrviExcelXlsxHelper::ActiveSheetIndex() const
{
    return FXLSReadWrite->ActiveTab;
}

IVnGridExcelHelperPtr TOrviExcelXlsxHelper::CreateIntf()
{
    return IVnGridExcelHelperPtr(new TOrviExcelXlsxHelper);
}

// Deletes the object when the last reference goes. The count is copied first, as the member no
// longer exists after the delete. A helper on the stack, like the one in LoadSheet, must therefore
// not be handed to code that counts references.
int TOrviExcelXlsxHelper::_Release()
{
    const int count = --FRefCount;
    if (count == 0)
        delete this;
    return count;
}

// The only interface answered is IVnGridExcelHelper. AObj is cleared first, so a refusal leaves
// null; success adds a reference that the caller has to release.
std::int32_t TOrviExcelXlsxHelper::QueryInterface(const std::type_info &AIID, void **AObj)
{
    *AObj = nullptr;
    if (AIID != typeid(IVnGridExcelHelper))
        return GxE_NOINTERFACE;
    *AObj = static_cast<IVnGridExcelHelper *>(this);
    _AddRef();
    return GxS_OK;
}

std::int32_t TOrviExcelXlsxHelper::GetSheetCount(int &ACount)
{
    ACount = SheetCount();
    return GxS_OK;
}

std::int32_t TOrviExcelXlsxHelper::GetSheetName(int AIndex, QString &AName)
{
    // Tested while the index is still signed, since -1 cast to size_t would become a huge index.
    // AName is left as it was on failure.
    if (AIndex < 0 || AIndex >= SheetCount())
        return GxE_INVALIDARG;
    AName = FXLSReadWrite->Sheets[std::size_t(AIndex)].Name;
    return GxS_OK;
}

int TOrviExcelXlsxHelper::IndexOfSheet(const QString &AName)
{
    return FXLSReadWrite->IndexOfSheet(AName);
}

void TOrviExcelXlsxHelper::SaveToFile(const QString &AFileName)
{
    // Lower-cased, so that BOOK.XLS is treated like book.xls. A name with an unlisted extension,
    // or none, falls through to xlsx.
    const QString extension = QFileInfo(AFileName).suffix().toLower();
    if (extension == QStringLiteral("xls") || extension == QStringLiteral("xlm")) {
        TVnWorkbook workbook;
        XlsBookToVnWorkbook(*FXLSReadWrite, workbook);
        workbook.SaveToExcel(AFileName);
    } else if (extension == QStringLiteral("xlsq")) {
        TOrviExcelXlsqHelper xlsq;
        // Without sheets the bytes stay empty and an empty file is written, which LoadFromFile
        // reads back as an empty book.
        if (SheetCount() > 0)
            xlsq.SetBytes(SaveToXlsxBytes());
        xlsq.SaveToXlsq(AFileName);
    } else {
        OrviExcelXlsxHelper::SaveXlsxReportingLinks(*FXLSReadWrite, AFileName);
    }
}

QByteArray TOrviExcelXlsxHelper::SaveToXlsxBytes() const
{
    // The writer saves to a named file, so the bytes take a detour through a temporary folder. The
    // folder and the book in it are removed on return, after ReadWorkbookFile has read them; its
    // size limit applies here too.
    const QTemporaryDir folder;
    const QString name = folder.filePath(QStringLiteral("book.xlsx"));
    OrviExcelXlsxHelper::SaveXlsxReportingLinks(*FXLSReadWrite, name);
    return OrviExcelXlsxHelper::ReadWorkbookFile(name);
}

void TOrviExcelXlsxHelper::LoadFromFile(const QString &AFileName)
{
    // Only .xlsq is told by its name. For other files the content decides, so an xlsx file named
    // .xls still loads.
    if (QFileInfo(AFileName).suffix().compare(QStringLiteral("xlsq"), Qt::CaseInsensitive) != 0) {
        LoadFromStream(OrviExcelXlsxHelper::ReadWorkbookFile(AFileName));
        return;
    }
    TOrviExcelXlsqHelper xlsq;
    xlsq.LoadFromXlsq(AFileName);
    // Empty bytes would be refused by LoadFromStream as an invalid file, so the empty book is set
    // here.
    if (xlsq.Bytes().isEmpty())
        *FXLSReadWrite = plat::TXlsBook();
    else
        LoadFromStream(xlsq.Bytes());
}

void TOrviExcelXlsxHelper::SaveToStream(QIODevice &AStream)
{
    // A stream has no name to go by, so the format recorded in the book decides.
    if (FXLSReadWrite->Format == plat::TXlsFileFormat::Excel97) {
        TVnWorkbook workbook;
        XlsBookToVnWorkbook(*FXLSReadWrite, workbook);
        workbook.SaveToStream(AStream);
    } else if (AStream.write(SaveToXlsxBytes()) < 0) {
        throw Exception(AStream.errorString());
    }
}

void TOrviExcelXlsxHelper::LoadFromStream(QIODevice &AStream)
{
    // Counts from the current position, as readAll() does: a stream of 10 bytes at position 4
    // counts as 6.
    if (AStream.size() - AStream.pos() > MaxFileSize)
        throw Exception(QStringLiteral("Excel文件无效或已损坏"));
    LoadFromStream(AStream.readAll());
}

void TOrviExcelXlsxHelper::LoadFromStream(const QByteArray &ABytes)
{
    static const QByteArray compoundMagic("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    if (ABytes.startsWith("PK\x03\x04")) {
        *FXLSReadWrite = plat::TXlsxReader::Load(ABytes);
    } else if (ABytes.startsWith(compoundMagic)) {
        // A binary workbook and an encrypted xlsx share this container and its signature. The
        // EncryptedPackage stream tells them apart, and has to be looked for before the bytes are
        // read as a workbook.
        if (plat::TCompoundFile::ReadStreamFromBytes(ABytes, QStringLiteral("EncryptedPackage")))
            throw Exception(QStringLiteral("不支持加密的Excel文件"));
        // This branch returns before MoveDate1904(), so the date shift below applies to zip-based
        // books alone.
        LoadFromStorage(ABytes);
        return;
    } else {
        throw Exception(QStringLiteral("Excel文件无效或已损坏"));
    }
    MoveDate1904();
}

void TOrviExcelXlsxHelper::LoadFromStorage(const QByteArray &AStorage)
{
    TVnWorkbook workbook;
    workbook.LoadFromStorage(AStorage);
    *FXLSReadWrite = VnWorkbookToXlsBook(workbook);
}

// Moves the dates of a book that counts days from 1904 to the 1900 count. The same day is 1462
// higher there, so 100 becomes 1562. Numbers whose format shows no date keep their value. Call it
// once per load, as each run adds the 1462 again.
void TOrviExcelXlsxHelper::MoveDate1904()
{
    if (!FXLSReadWrite->Date1904)
        return;
    // One flag per format, worked out in advance, so that a mask is parsed once per format and not
    // once per cell.
    std::vector<int> dated(FXLSReadWrite->Formats.size());
    for (std::size_t i = 0; i < dated.size(); ++i)
        dated[i] = OrviExcelXlsxHelper::HasDatePart(FXLSReadWrite->Formats[i].NumberFormat);
    for (plat::TXlsSheet &sheet : FXLSReadWrite->Sheets)
        for (auto &[position, cell] : sheet.Cells) {
            const bool number = cell.Kind == plat::TXlsCellKind::Float || cell.Kind == plat::TXlsCellKind::FormulaFloat;
            // A cell whose format index is negative or beyond the list is left alone; the sign is
            // tested before the cast to size_t.
            if (number && cell.Format >= 0 && std::size_t(cell.Format) < dated.size() && dated[std::size_t(cell.Format)])
                cell.Value += 1462;
        }
}

void TOrviExcelXlsxHelper::AddSheet(const QString &AName, TGxCustomGrid &AGrid, bool AShowGridLines)
{
    // Takes the grid's client range, not all its rows and columns, and places it at column 0, row
    // 0 without a picture folder or colours for fixed cells.
    AddSheet(AName, AGrid, AGrid.GetClientRange(), 0, 0, QString(), QString(), AShowGridLines, NoColor, NoColor);
}

void TOrviExcelXlsxHelper::ReadSheet(TGxCustomGrid &AGrid, const QString &ASheetName)
{
    // An unknown sheet name leaves the grid untouched and raises nothing.
    if (const int index = IndexOfSheet(ASheetName); index >= 0)
        ReadSheet(AGrid, index, -1, -1);
}

void TOrviExcelXlsxHelper::ExportGridToSheet(const QString &ASheetName, TGxCustomGrid &AGrid, const QRect &ARange,
                                             int ADestCol, int ADestRow, bool ABorderAll, TColor AFixedColColor,
                                             TColor AFixedRowColor)
{
    // ABorderAll travels in the place of AShowGridLines, and the two empty strings stand for the
    // picture folder and its caption.
    AddSheet(ASheetName, AGrid, ARange, ADestCol, ADestRow, QString(), QString(), ABorderAll, AFixedColColor,
             AFixedRowColor);
}

void TOrviExcelXlsxHelper::ExportGrid(const QString &ASheetName, TGxCustomGrid &AGrid, bool ABorderAll)
{
    AddSheet(ASheetName, AGrid, ABorderAll);
}

void TOrviExcelXlsxHelper::ReadSheetToGrid(TGxCustomGrid &AGrid, int ASheetIndex, int ADestRow, int ADestCol)
{
    // The row comes before the column here, the reverse of ExportGridToSheet. All are ints, so
    // swapped arguments would still compile.
    ReadSheet(AGrid, ASheetIndex, ADestRow, ADestCol);
}

bool TOrviExcelXlsxHelper::GetFrozenPanes(int ASheetIndex, int &ARowIndex, int &AColIndex)
{
    return IsSheetViewLock(ASheetIndex, ARowIndex, AColIndex);
}

void TOrviExcelXlsxHelper::ImportSheetToGrid(TGxCustomGrid &AGrid, int ASheetIndex, int ADestRow, int ADestCol)
{
    CopySheet(AGrid, ASheetIndex, ADestRow, ADestCol);
}

void TOrviExcelXlsxHelper::ReadSheetByName(TGxCustomGrid &AGrid, const QString &ASheetName)
{
    ReadSheet(AGrid, ASheetName);
}

void TOrviExcelXlsxHelper::SaveSheetToXlsx(TGxCustomGrid &AGrid, const QString &ASheetName, const QString &AFileName,
                                           const QString &APicFolder, const QString &APicFolderCaption)
{
    // QRect takes x, y, width and height: a grid of 5 columns and 10 rows gives right() 4 and
    // bottom() 9. This covers the whole grid, where AddSheet by name and grid uses the client
    // range.
    const QRect whole(0, 0, AGrid.ColCount(), AGrid.RowCount());
    SaveSheetToXlsx(AGrid, whole, ASheetName, AFileName, APicFolder, APicFolderCaption);
}

void TOrviExcelXlsxHelper::SaveSheetToXlsx(TGxCustomGrid &AGrid, const QRect &ARange, const QString &ASheetName,
                                           const QString &AFileName, const QString &APicFolder,
                                           const QString &APicFolderCaption)
{
    // A new helper for each call, so sheets from an earlier export do not get into this file.
    TOrviExcelXlsxHelper helper;
    helper.AddSheet(ASheetName, AGrid, ARange, 0, 0, APicFolder, APicFolderCaption, false, NoColor, NoColor);
    helper.SaveToFile(AFileName);
}

void TOrviExcelXlsxHelper::SaveSheetToXlsx(TGxCustomGrid &AGrid, const QString &ASheetName, const QString &AFileName,
                                           IOrviExportExcelContentParams *AParams)
{
    const QRect whole(0, 0, AGrid.ColCount(), AGrid.RowCount());
    SaveSheetToXlsx(AGrid, whole, ASheetName, AFileName, AParams);
}

void TOrviExcelXlsxHelper::SaveSheetToXlsx(TGxCustomGrid &AGrid, const QRect &ARange, const QString &ASheetName,
                                           const QString &AFileName, IOrviExportExcelContentParams *AParams)
{
    QString folder;
    QString caption;
    // With null AParams, or with image export off, both strings stay empty, as if no picture
    // folder had been given.
    if (AParams && AParams->GetIsExportImageFile())
        AParams->GetExportImagePath(AFileName, folder, caption);
    SaveSheetToXlsx(AGrid, ARange, ASheetName, AFileName, folder, caption);
}

void TOrviExcelXlsxHelper::LoadSheet(TGxCustomGrid &AGrid, const QString &AFileName, int ASheetIndex)
{
    TOrviExcelXlsxHelper helper;
    // Loading comes first, so a file that cannot be read raises its Exception before the grid is
    // touched.
    helper.LoadFromFile(AFileName);
    helper.ReadSheet(AGrid, ASheetIndex, -1, -1);
}

void RegisterOrviExcelXlsxHelper()
{
    // Installs the exporter behind a callback, so it has to run before the callback is first used.
    // SaveSheetToXlsx is overloaded; the lambda settles on the form that takes the whole grid and
    // the export parameters.
    SetOrviSaveSheetToXlsx([](TGxCustomGrid &AGrid, const QString &ASheetName, const QString &AFileName,
                              IOrviExportExcelContentParams *AParams) {
        TOrviExcelXlsxHelper::SaveSheetToXlsx(AGrid, ASheetName, AFileName, AParams);
    });
}
