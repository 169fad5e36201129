#pragma once
// The Excel bridge's file layer: a workbook model saved and loaded as
// .xlsx, .xls (BIFF8) or .xlsq by the file name, and picture type detection.
// Loading tells the format from the bytes (a zip package, or a compound file
// with "Workbook"; one with "EncryptedPackage" is refused), except that an
// ".xlsq" name is unscrambled first. A copy into the other format is the
// same model written in it. Failures raise Exception: "不支持加密的Excel文件",
// "Excel文件无效或已损坏", or the writers' and the file system's messages.

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <memory>

namespace plat {
struct TXlsBook;
}

QT_BEGIN_NAMESPACE
class QIODevice;
QT_END_NAMESPACE

// The picture class that loads a picture's bytes; metafiles are told apart
// so that an import can skip them with a warning.
enum class TOrviGraphicClass { None, Bitmap, Png, Jpeg, Tiff, Icon, Metafile };

class TOrviExcelXlsxHelper
{
public:
    // Files larger than this are refused.
    static constexpr qint64 MaxFileSize = qint64(1) << 30;

    TOrviExcelXlsxHelper();
    ~TOrviExcelXlsxHelper();

    plat::TXlsBook &Book() { return *FXLSReadWrite; }
    int SheetCount() const;
    int ActiveSheetIndex() const;
    // 0, or a non-zero status instead of raising.
    int GetSheetCount(int &ACount) const;
    int GetSheetName(int AIndex, QString &AName) const;
    // The last sheet of that name, letter case ignored; −1 when none.
    int IndexOfSheet(const QString &AName) const;

    // ".xls" and ".xlm" (any case) write BIFF8, ".xlsq" the scrambled
    // package, anything else .xlsx.
    void SaveToFile(const QString &AFileName) const;
    void LoadFromFile(const QString &AFileName);
    void LoadFromStream(const QByteArray &ABytes);
    // A compound file's "Workbook" stream.
    void LoadFromStorage(const QByteArray &AStorage);
    // The .xlsx package of the book.
    QByteArray SaveToXlsxBytes() const;

    // The format name by the first two bytes ("PNG", "JPEG", "GIF", "BMP",
    // "PCX", "PSD", "RAS", "SGI", "TIFF"). Raises Exception
    // "读取图片流信息时出错:" with the reason: no stream, an empty one, or
    // unknown bytes. Rewinds the stream.
    static QString GetPicFormat(QIODevice *AStream);
    // Rewinds the stream.
    static TOrviGraphicClass GetGraphicClass(QIODevice *AStream);

private:
    // A date1904 book's numbers in date formats move to the 1900 system.
    void MoveDate1904();

    std::unique_ptr<plat::TXlsBook> FXLSReadWrite;
};
