/*
 * Saves form sheets to files, routes a grid's pictures to its manager's shared list and offers
 * clipboard pictures to a handler before the usual paste. A save picks the writer by extension,
 * writes a temporary file beside the target and then renames it over the target, deleting the
 * temporary one on any exception. The .xlsx writer is a replaceable function that has to be
 * installed before the first such save. The template members are defined here and instantiated for
 * the two base grids.
 */
#include "OrviDataGrid.h"

#include "Exception.h"
#include "OrviClipboardBitmapGettor.h"
#include "OrviExcelParams.h"
#include "OrviException.h"
#include "OrviFormGridManager.h"

#include <QtCore/QFileInfo>
#include <QtCore/QRandomGenerator>
#include <QtGui/QContextMenuEvent>

#include <filesystem>
#include <optional>

namespace OrviDataGridFiles {

// A function-local static is built on first use, so an installer that runs during static
// initialisation already finds it constructed.
TOrviSaveSheetToXlsx &SaveSheetToXlsx()
{
    static TOrviSaveSheetToXlsx save;
    return save;
}

enum class TGridFileKind { Xls, Xlsx, Text, Workbook };

std::optional<TGridFileKind> KindOf(const QString &AFileName)
{
    // Only the part after the last dot counts, in lower case: "plan.v2.XLSX" gives "xlsx". A name
    // without an extension gives empty text and so no kind.
    const QString suffix = QFileInfo(AFileName).suffix().toLower();
    if (suffix == u"xls")
        return TGridFileKind::Xls;
    if (suffix == u"xlsx")
        return TGridFileKind::Xlsx;
    if (suffix == u"txt")
        return TGridFileKind::Text;
    if (suffix == u"qgs" || suffix == u"vorn")
        return TGridFileKind::Workbook;
    return std::nullopt;
}

// Export parameters whose picture folder is named after the file being
// saved, not after the temporary file written for it.
class TTargetNamedParams : public TspInterfacedObject, public IOrviExportExcelContentParams
{
public:
    TTargetNamedParams(IOrviExportExcelContentParams &AParams, const QString &ATargetName)
        : FParams(AParams), FTargetName(ATargetName)
    {
    }
    bool GetIsExportImageFile() const override { return FParams.GetIsExportImageFile(); }
    void GetExportImagePath(const QString &, QString &AImageDir, QString &AImageDirName) const override
    {
        // The name passed in is the temporary one and is dropped. When "plan.xlsx" is written as
        // "plan~0012ab34.xlsx", the pictures still go to the folder meant for "plan.xlsx".
        FParams.GetExportImagePath(FTargetName, AImageDir, AImageDirName);
    }

private:
    IOrviExportExcelContentParams &FParams;
    QString FTargetName;
};

void SaveXlsx(TGxCustomGrid &AGrid, const QString &ASheetName, const QString &AFileName,
              IOrviExportExcelContentParams *AParams, const QString &ATargetName)
{
    const TOrviSaveSheetToXlsx &save = SaveSheetToXlsx();
    if (!save)
        throw EOrviDevMethodNoImpException(QStringLiteral("TOrviExcelXlsxHelper"), QStringLiteral("SaveSheetToXlsx"));
    if (!AParams)
        return save(AGrid, ASheetName, AFileName, nullptr);
    // The wrapper lives on the stack and refers to the caller's parameters, so the installed
    // writer may use it only during the call.
    TTargetNamedParams params(*AParams, ATargetName);
    save(AGrid, ASheetName, AFileName, &params);
}

void Write(TGridFileKind AKind, TGxCustomGrid &AGrid, const QString &AFileName, const QString &ASheetName,
           IOrviExportExcelContentParams *AParams, const QString &ATargetName)
{
    // The target name matters to the .xlsx writer alone; the other writers see just the temporary
    // name.
    switch (AKind) {
    case TGridFileKind::Xls: AGrid.SaveToExcel(AFileName, ASheetName); break;
    case TGridFileKind::Xlsx: SaveXlsx(AGrid, ASheetName, AFileName, AParams, ATargetName); break;
    case TGridFileKind::Text: AGrid.SaveToTextFile(AFileName, true, true); break;
    case TGridFileKind::Workbook: AGrid.SaveToFile(AFileName, true); break;
    }
}

// A name in the target's folder that no file has, keeping the extension
// that the writers go by.
QString TemporaryNameBeside(const QString &AFileName)
{
    // "out/plan.v2.xlsx" may give "plan.v2~0012ab34.xlsx" in the same folder: the complete base
    // name, eight hex digits padded with zeros, and the last suffix. Staying in that folder keeps
    // the later rename a plain move instead of a copy between volumes.
    const QFileInfo target(AFileName);
    QString name;
    do {
        name = QStringLiteral("%1/%2~%3.%4")
                   .arg(target.absolutePath(), target.completeBaseName())
                   .arg(QRandomGenerator::system()->generate(), 8, 16, QChar(u'0'))
                   .arg(target.suffix());
    } while (QFileInfo::exists(name));
    return name;
}

void ReplaceFile(const QString &ATemporary, const QString &AFileName)
{
    // The rename replaces an existing target. The error code is turned into EWriteError, so
    // SaveGridFile's handler removes the temporary file and the user sees the target's name.
    std::error_code error;
    std::filesystem::rename(ATemporary.toStdString(), AFileName.toStdString(), error);
    if (error)
        throw EWriteError(QStringLiteral("Cannot create file \"%1\". %2")
                              .arg(AFileName, QString::fromStdString(error.message())));
}

void SaveGridFile(TGxCustomGrid &AGrid, const QString &AFileName, const QString &ASheetName,
                  IOrviExportExcelContentParams *AParams)
{
    // The kind is settled before any name is made or file written, so an unsupported extension
    // leaves the folder untouched.
    const std::optional<TGridFileKind> kind = KindOf(AFileName);
    if (!kind)
        RaiseOrviError(QStringLiteral("不支持的导出文件类型"));
    const QString temporary = TemporaryNameBeside(AFileName);
    try {
        Write(*kind, AGrid, temporary, ASheetName, AParams, AFileName);
        ReplaceFile(temporary, AFileName);
    } catch (...) {
        // The writer may have failed before it created the file; remove then just returns false,
        // and the first exception is the one that goes on.
        QFile::remove(temporary);
        throw;
    }
}

bool PasteClipboardPicture(TGxCustomGrid &AGrid, const TOrviClipboardBitmapPasteEvent &AEvent, const QRect &ARange)
{
    if (!AEvent || !TOrviClipboardBitmapGettor::HasPicture())
        return false;
    const TOrviClipboardBitmapGettor reader;
    // Starts as false, so a handler that does not want the picture need do nothing and the base
    // paste follows.
    bool handled = false;
    AEvent(&AGrid, reader, handled, ARange);
    return handled;
}

} // namespace OrviDataGridFiles

void SetOrviSaveSheetToXlsx(TOrviSaveSheetToXlsx ASave)
{
    // Installing an empty function takes the writer away again: SaveXlsx tests for that and
    // raises.
    OrviDataGridFiles::SaveSheetToXlsx() = std::move(ASave);
}

template <class TBase>
std::int32_t TOrviFormGrid<TBase>::AddImage(const TGxGraphic *AImage)
{
    // All picture methods choose their list by the same test. An index taken before SetGridManager
    // belongs to the grid's own list and means nothing in the manager's, which is why the manager
    // has to be set before pictures are added.
    return FGridManager ? FGridManager->AddImage(AImage) : TBase::AddImage(AImage);
}

template <class TBase>
std::int32_t TOrviFormGrid<TBase>::LoadImage(const QString &AFileName)
{
    return FGridManager ? FGridManager->LoadImage(AFileName) : TBase::LoadImage(AFileName);
}

template <class TBase>
std::int32_t TOrviFormGrid<TBase>::GetImageCount() const
{
    return FGridManager ? FGridManager->ImageCount() : TBase::GetImageCount();
}

template <class TBase>
const TGxGraphic *TOrviFormGrid<TBase>::GetImages(std::int32_t AIndex) const
{
    return FGridManager ? FGridManager->Image(AIndex) : TBase::GetImages(AIndex);
}

template <class TBase>
bool TOrviFormGrid<TBase>::ImageIndexValid(std::int32_t AIndex) const
{
    // -1 is refused here, before either list is asked.
    if (AIndex == -1)
        return false;
    return FGridManager ? FGridManager->ImageIndexValid(AIndex) : TBase::ImageIndexValid(AIndex);
}

template <class TBase>
void TOrviFormGrid<TBase>::ReplaceImage(std::int32_t AIndex, const TGxGraphic *ANewImage)
{
    if (FGridManager)
        FGridManager->ReplaceImage(AIndex, ANewImage);
    else
        TBase::ReplaceImage(AIndex, ANewImage);
}

template <class TBase>
void TOrviFormGrid<TBase>::ReplaceImage(std::int32_t AIndex, const QString &ANewFileName)
{
    if (FGridManager)
        FGridManager->ReplaceImage(AIndex, ANewFileName);
    else
        TBase::ReplaceImage(AIndex, ANewFileName);
}

template <class TBase>
void TOrviFormGrid<TBase>::SaveFile(const QString &AFileName, const QString &ASheetName,
                                    IOrviExportExcelContentParams *AExcelContentParam)
{
    OrviDataGridFiles::SaveGridFile(*this, AFileName, ASheetName, AExcelContentParam);
}

template <class TBase>
void TOrviFormGrid<TBase>::PasteFromSystemClipboard(const QRect &ARange, TGxGridPasteMode AMode)
{
    if (!OrviDataGridFiles::PasteClipboardPicture(*this, OnClipboardBitmapPasteEvent, ARange))
        TBase::PasteFromSystemClipboard(ARange, AMode);
}

template <class TBase>
void TOrviFormGrid<TBase>::contextMenuEvent(QContextMenuEvent *AEvent)
{
    // Accepting the event stops Qt from offering it to the parent widget, which might open a menu
    // of its own.
    AEvent->accept();
}

// The member bodies are not in the header, so these two lines make the code that its extern
// declarations promise. A further base grid needs a line in both places or it fails to link.
template class TOrviFormGrid<TVornDataGrid>;
template class TOrviFormGrid<TVornTreeGrid>;

TOrviTreeGrid::TOrviTreeGrid(QWidget *AParent)
    : TOrviFormGrid(AParent)
{
    SetShowTreeLine(false);
    SetTreeOptions({});
}
