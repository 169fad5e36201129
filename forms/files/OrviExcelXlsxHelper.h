#pragma once
// The Excel bridge: a workbook model saved and loaded as .xlsx, .xls (BIFF8)
// or .xlsq by the file name, grids exported into its sheets and its sheets
// imported or pasted into grids, and picture type detection.
// Loading tells the format from the bytes (a zip package, or a compound file
// with "Workbook"; one with "EncryptedPackage" is refused), except that an
// ".xlsq" name is unscrambled first. A copy into the other format is the
// same model written in it. Failures raise Exception: "不支持加密的Excel文件",
// "Excel文件无效或已损坏", or the writers' and the file system's messages.
//
// Grids and sheets meet in pixels; colours swap red and blue on the way
// (system colours resolved first). An export writes only into the model, so
// a failed save leaves the file as it was; a picture folder is written
// picture by picture, each through a temporary file renamed into place.
// Imports and pastes run inside an update bracket with automatic row heights
// off, both restored however they end. Main thread only.

#include "VnGridExcelHelper.h"

#include <QtCore/QByteArray>
#include <QtCore/QRect>
#include <QtCore/QString>

#include <atomic>
#include <memory>

namespace plat {
struct TXlsBook;
struct TXlsSheet;
}

QT_BEGIN_NAMESPACE
class QIODevice;
QT_END_NAMESPACE
class IOrviExportExcelContentParams;
class TGxCustomGrid;
struct TGxGraphic;

// The picture class that loads a picture's bytes; metafiles are told apart
// so that an import can skip them with a warning.
enum class TOrviGraphicClass { None, Bitmap, Png, Jpeg, Tiff, Icon, Metafile, Gif };

class TOrviExcelXlsxHelper final : public IVnGridExcelHelper
{
public:
    // Files larger than this are refused.
    static constexpr qint64 MaxFileSize = qint64(1) << 30;

    TOrviExcelXlsxHelper();
    ~TOrviExcelXlsxHelper();

    static IVnGridExcelHelperPtr CreateIntf();

    int _AddRef() override { return ++FRefCount; }
    int _Release() override;
    std::int32_t QueryInterface(const std::type_info &AIID, void **AObj) override;

    plat::TXlsBook &Book() { return *FXLSReadWrite; }
    int SheetCount() const;
    int ActiveSheetIndex() const;
    int GetActiveSheetIndex() override { return ActiveSheetIndex(); }
    int GetTabBarWidth() override { return FTabBarWidth; }
    // GxS_OK, or GxE_INVALIDARG for an index that names no sheet.
    std::int32_t GetSheetCount(int &ACount) override;
    std::int32_t GetSheetName(int AIndex, QString &AName) override;
    // Kept and reported only: formulas are always imported as formulas and
    // exported as their shown text; hidden columns are written.
    bool GetDontWriteHideColumn() override { return FDontWriteHideColumn; }
    void SetDontWriteHideColumn(bool AValue) override { FDontWriteHideColumn = AValue; }
    bool GetIsExportFormula() override { return FIsExportFormula; }
    void SetIsExportFormula(bool AValue) override { FIsExportFormula = AValue; }
    bool GetIsImportFormula() override { return FIsImportFormula; }
    void SetIsImportFormula(bool AValue) override { FIsImportFormula = AValue; }
    // False leaves hidden grid rows out of exports; the rows below move up.
    bool GetIsExportHiddenRow() override { return FIsExportHiddenRow; }
    void SetIsExportHiddenRow(bool AValue) override { FIsExportHiddenRow = AValue; }
    // The last sheet of that name, letter case ignored; −1 when none.
    int IndexOfSheet(const QString &AName) override;

    // ".xls" and ".xlm" (any case) write BIFF8, ".xlsq" the scrambled
    // package, anything else .xlsx. An .xlsx (or .xlsq) link beyond Excel's
    // limits is left out and the reporter warns of the cells that lost theirs.
    void SaveToFile(const QString &AFileName) override;
    void LoadFromFile(const QString &AFileName) override;
    // The book in its own format: a BIFF8 stream for an Excel 97 book, else
    // the .xlsx package.
    void SaveToStream(QIODevice &AStream) override;
    void LoadFromStream(QIODevice &AStream) override;
    void LoadFromStream(const QByteArray &ABytes);
    // A compound file's "Workbook" stream.
    void LoadFromStorage(const QByteArray &AStorage) override;
    // The .xlsx package of the book.
    QByteArray SaveToXlsxBytes() const;

    // Exports ASourceRange of AGrid into the sheet AName (added when there
    // is none; "Sheet<n>" for an empty name) with its top-left cell at
    // (ADestCol, ADestRow). With a picture folder, cell pictures go there
    // as files and their cells link to them under APicFolderCaption (a
    // caption that leaves the workbook's folder raises EOrviException);
    // without one they are drawn on the sheet. AShowGridLines gives every
    // side without a line a thin one. A header colour other than NoColor
    // fills the cells with their own style of the fixed columns (rows).
    void AddSheet(const QString &AName, TGxCustomGrid &AGrid, const QRect &ASourceRange, int ADestCol,
                  int ADestRow, const QString &APicFolder, const QString &APicFolderCaption, bool AShowGridLines,
                  TColor ARowHeaderColor, TColor AColHeaderColor);
    // The grid's client range at (0, 0), pictures drawn, no header colours.
    void AddSheet(const QString &AName, TGxCustomGrid &AGrid, bool AShowGridLines);
    // Sizes, styles, values and formulas, merges, frozen panes, pictures (as
    // image shapes) and protection of a sheet, at (ADestCol, ADestRow); a
    // negative one stands for the grid's fixed column (row) count. Raises
    // EListError for an index that names no sheet, and "读取图片流信息时出错:"
    // with the reason for a picture that no picture class loads; metafiles
    // are skipped with a warning.
    void ReadSheet(TGxCustomGrid &AGrid, int ASheetIndex, int ADestRow, int ADestCol);
    // The last sheet of that name at the fixed counts; nothing when none.
    void ReadSheet(TGxCustomGrid &AGrid, const QString &ASheetName);
    // True with the pane's top row and left column when the sheet's panes
    // are frozen (frozen, or frozen and split); else false and −1, −1.
    bool IsSheetViewLock(int ASheetIndex, int &ARow, int &ACol);
    // The values and merges of the sheet's used area, formulas as their
    // shown text, with its first cell at the destination (negative as in
    // ReadSheet); every cell written is told its value changed, and the
    // block is selected and handed to the grid's OnAfterPaste.
    void CopySheet(TGxCustomGrid &AGrid, int ASheetIndex, int ADestRow, int ADestCol);
    // Nothing to prepare: formulas are read with their sheet.
    void BeginRead() {}
    void EndRead() {}

    // The whole grid, fixed rows and columns included, or ARange, as the
    // only sheet of a new .xlsx (or other, by the name) file.
    static void SaveSheetToXlsx(TGxCustomGrid &AGrid, const QString &ASheetName, const QString &AFileName,
                                const QString &APicFolder, const QString &APicFolderCaption);
    static void SaveSheetToXlsx(TGxCustomGrid &AGrid, const QRect &ARange, const QString &ASheetName,
                                const QString &AFileName, const QString &APicFolder,
                                const QString &APicFolderCaption);
    // Pictures go to files when AParams ask for it, into the folder they
    // name for AFileName; else (or without parameters) they are drawn.
    static void SaveSheetToXlsx(TGxCustomGrid &AGrid, const QString &ASheetName, const QString &AFileName,
                                IOrviExportExcelContentParams *AParams);
    static void SaveSheetToXlsx(TGxCustomGrid &AGrid, const QRect &ARange, const QString &ASheetName,
                                const QString &AFileName, IOrviExportExcelContentParams *AParams);
    static void LoadSheet(TGxCustomGrid &AGrid, const QString &AFileName, int ASheetIndex);

    // The format name by the first two bytes ("PNG", "JPEG", "GIF", "BMP",
    // "PCX", "PSD", "RAS", "SGI", "TIFF"). Raises Exception
    // "读取图片流信息时出错:" with the reason: no stream, an empty one, or
    // unknown bytes. Rewinds the stream.
    static QString GetPicFormat(QIODevice *AStream);
    // Rewinds the stream.
    static TOrviGraphicClass GetGraphicClass(QIODevice *AStream);
    // The picture in ABytes, loaded by the class GetGraphicClass names (a
    // TIFF or a GIF becomes a PNG picture); none for a metafile. Raises Exception
    // "读取图片流信息时出错:" with the reason for no bytes, no class or bytes
    // that do not decode.
    static std::unique_ptr<TGxGraphic> LoadGraphic(const QByteArray &ABytes);

private:
    // The interface's names for the operations above.
    void ExportGridToSheet(const QString &ASheetName, TGxCustomGrid &AGrid, const QRect &ARange, int ADestCol,
                           int ADestRow, bool ABorderAll, TColor AFixedColColor, TColor AFixedRowColor) override;
    void ExportGrid(const QString &ASheetName, TGxCustomGrid &AGrid, bool ABorderAll) override;
    void ReadSheetToGrid(TGxCustomGrid &AGrid, int ASheetIndex, int ADestRow, int ADestCol) override;
    bool GetFrozenPanes(int ASheetIndex, int &ARowIndex, int &AColIndex) override;
    void ImportSheetToGrid(TGxCustomGrid &AGrid, int ASheetIndex, int ADestRow, int ADestCol) override;
    void ReadSheetByName(TGxCustomGrid &AGrid, const QString &ASheetName) override;
    void BeginFormulaFixup() override { BeginRead(); }
    void EndFormulaFixup() override { EndRead(); }

    // Raises EListError for an index that names no sheet.
    const plat::TXlsSheet &SheetAt(int AIndex) const;
    // A date1904 book's numbers in date formats move to the 1900 system.
    void MoveDate1904();

    std::atomic<int> FRefCount{0};
    std::unique_ptr<plat::TXlsBook> FXLSReadWrite;
    int FTabBarWidth = 0;
    bool FDontWriteHideColumn = false;
    bool FIsImportFormula = true;
    bool FIsExportFormula = false;
    bool FIsExportHiddenRow = true;
};

// Installs SaveSheetToXlsx as the form grids' .xlsx save.
void RegisterOrviExcelXlsxHelper();
