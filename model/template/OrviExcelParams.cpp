#include "OrviExcelParams.h"

#include "OrviException.h"
#include "OrviFileUtils.h"

#include <Folders.h>

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

TOrviExcelSaveParams::TOrviExcelSaveParams(const QString &AFileName, const QString &ASheetName, int ATitleRowCount)
    : FileName(AFileName), SheetName(ASheetName), TitleRowCount(ATitleRowCount)
{
}

TspRef<TOrviExcelSaveParams> TOrviExcelSaveParams::CreateComm(const QString &AFileName, const QString &ASheetName)
{
    return spNew<TOrviExcelSaveParams>(AFileName, ASheetName, 1);
}

TspRef<TOrviExcelSaveParams> TOrviExcelSaveParams::CreateCSV(const QString &AFileName)
{
    return spNew<TOrviExcelSaveParams>(AFileName, QString(), 1);
}

TOrviExportExcelContentParams::TOrviExportExcelContentParams(bool AIsExportImageFile, const QString &AExportImagePath)
    : FIsExportImageFile(AIsExportImageFile), FExportImagePath(AExportImagePath)
{
}

void TOrviExportExcelContentParams::GetExportImagePath(const QString &ASaveFileName, QString &AImageDir,
                                                       QString &AImageDirName) const
{
    const QFileInfo book(ASaveFileName);
    const QString folder = book.path();
    AImageDirName = FExportImagePath;
    if (!AImageDirName.isEmpty()) {
        CheckImageDirName(AImageDirName);
        AImageDir = CombinePath(folder, AImageDirName);
        return;
    }
    AImageDirName = book.completeBaseName() + QStringLiteral("_Images/");
    AImageDir = folder + u'/' + AImageDirName;
}

void TOrviExportExcelContentParams::CheckImageDirName(const QString &AImageDirName)
{
    const QString path = plat::ToFilePath(AImageDirName);
    if (QDir::isAbsolutePath(path) || path.split(u'/').contains(QStringLiteral("..")))
        throw EOrviException(QStringLiteral("导出图片目录[%1]必须是工作簿所在目录下的相对目录").arg(AImageDirName));
}
