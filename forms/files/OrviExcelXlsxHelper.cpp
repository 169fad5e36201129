#include "OrviExcelXlsxHelper.h"

#include "CompoundFile.h"
#include "Exception.h"
#include "GxNumberFormatMask.h"
#include "OrviExcelXlsqHelper.h"
#include "OrviXlsBookAdapter.h"
#include "VnWorkbook.h"
#include "XlsBook.h"
#include "XlsxReader.h"
#include "XlsxWriter.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#include <QtCore/QIODevice>
#include <QtCore/QtEndian>

#include <array>
#include <cstdint>

namespace OrviExcelXlsxHelper {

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
    AStream.seek(0);
    const QByteArray head = AStream.read(ACount);
    AStream.seek(0);
    return head;
}

std::uint16_t WordAt(const QByteArray &AHead, qsizetype AOffset)
{
    return AHead.size() >= AOffset + 2 ? qFromLittleEndian<std::uint16_t>(AHead.constData() + AOffset) : 0;
}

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
    if (file.size() > TOrviExcelXlsxHelper::MaxFileSize)
        throw Exception(QStringLiteral("Excel文件无效或已损坏"));
    return file.readAll();
}

bool HasDatePart(const QString &AFormat)
{
    if (AFormat.isEmpty())
        return false;
    TGxNumberFormatMask mask;
    mask.SetMask(AFormat);
    bool hasDate = false;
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
    const QByteArray head = PeekStart(*AStream, 44);
    if (head.size() < 4)
        return TOrviGraphicClass::None;
    const std::uint16_t first = WordAt(head, 0);
    const std::uint16_t second = WordAt(head, 2);
    if (first == 0x4D42)
        return TOrviGraphicClass::Bitmap;
    if (first == 0x5089 && second == 0x474E)
        return TOrviGraphicClass::Png;
    if (first == 0xD8FF)
        return TOrviGraphicClass::Jpeg;
    if (first == 0x4949)
        return TOrviGraphicClass::Tiff;
    if (IsMetafile(head))
        return TOrviGraphicClass::Metafile;
    return second == 0 || second == 1 ? TOrviGraphicClass::Icon : TOrviGraphicClass::None;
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

int TOrviExcelXlsxHelper::GetSheetCount(int &ACount) const
{
    ACount = SheetCount();
    return 0;
}

int TOrviExcelXlsxHelper::GetSheetName(int AIndex, QString &AName) const
{
    if (AIndex < 0 || AIndex >= SheetCount())
        return 1;
    AName = FXLSReadWrite->Sheets[std::size_t(AIndex)].Name;
    return 0;
}

int TOrviExcelXlsxHelper::IndexOfSheet(const QString &AName) const
{
    return FXLSReadWrite->IndexOfSheet(AName);
}

void TOrviExcelXlsxHelper::SaveToFile(const QString &AFileName) const
{
    const QString extension = QFileInfo(AFileName).suffix().toLower();
    if (extension == QStringLiteral("xls") || extension == QStringLiteral("xlm")) {
        TVnWorkbook workbook;
        XlsBookToVnWorkbook(*FXLSReadWrite, workbook);
        workbook.SaveToExcel(AFileName);
    } else if (extension == QStringLiteral("xlsq")) {
        TOrviExcelXlsqHelper xlsq;
        if (SheetCount() > 0)
            xlsq.SetBytes(SaveToXlsxBytes());
        xlsq.SaveToXlsq(AFileName);
    } else {
        plat::TXlsxWriter::Save(*FXLSReadWrite, AFileName);
    }
}

QByteArray TOrviExcelXlsxHelper::SaveToXlsxBytes() const
{
    const QTemporaryDir folder;
    const QString name = folder.filePath(QStringLiteral("book.xlsx"));
    plat::TXlsxWriter::Save(*FXLSReadWrite, name);
    return OrviExcelXlsxHelper::ReadWorkbookFile(name);
}

void TOrviExcelXlsxHelper::LoadFromFile(const QString &AFileName)
{
    if (QFileInfo(AFileName).suffix().compare(QStringLiteral("xlsq"), Qt::CaseInsensitive) != 0) {
        LoadFromStream(OrviExcelXlsxHelper::ReadWorkbookFile(AFileName));
        return;
    }
    TOrviExcelXlsqHelper xlsq;
    xlsq.LoadFromXlsq(AFileName);
    if (xlsq.Bytes().isEmpty())
        *FXLSReadWrite = plat::TXlsBook();
    else
        LoadFromStream(xlsq.Bytes());
}

void TOrviExcelXlsxHelper::LoadFromStream(const QByteArray &ABytes)
{
    static const QByteArray compoundMagic("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    if (ABytes.startsWith("PK\x03\x04")) {
        *FXLSReadWrite = plat::TXlsxReader::Load(ABytes);
    } else if (ABytes.startsWith(compoundMagic)) {
        if (plat::TCompoundFile::ReadStreamFromBytes(ABytes, QStringLiteral("EncryptedPackage")))
            throw Exception(QStringLiteral("不支持加密的Excel文件"));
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

void TOrviExcelXlsxHelper::MoveDate1904()
{
    if (!FXLSReadWrite->Date1904)
        return;
    std::vector<int> dated(FXLSReadWrite->Formats.size());
    for (std::size_t i = 0; i < dated.size(); ++i)
        dated[i] = OrviExcelXlsxHelper::HasDatePart(FXLSReadWrite->Formats[i].NumberFormat);
    for (plat::TXlsSheet &sheet : FXLSReadWrite->Sheets)
        for (auto &[position, cell] : sheet.Cells) {
            const bool number = cell.Kind == plat::TXlsCellKind::Float || cell.Kind == plat::TXlsCellKind::FormulaFloat;
            if (number && cell.Format >= 0 && std::size_t(cell.Format) < dated.size() && dated[std::size_t(cell.Format)])
                cell.Value += 1462;
        }
}
