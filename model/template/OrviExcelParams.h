#pragma once
// What travels from whoever starts an export of sheet or list content to the
// code that writes the workbook: the file, sheet name and number of title
// rows, and whether the content's pictures go to separate image files and
// where. Both objects are counted: they live while a TspRef holds them.

#include "spInterfacedObject.h"

#include <QtCore/QString>
#include <QtCore/QUuid>

class IOrviExcelSaveParams : public virtual IInterface
{
public:
    static constexpr QUuid IID{0x05B7FECB, 0xB764, 0x4EE7, 0x88, 0x47, 0x98, 0xE7, 0xB5, 0x90, 0x7F, 0xF8};
    virtual QString GetFileName() const = 0;
    virtual QString GetSheetName() const = 0;
    virtual int GetTitleRowCount() const = 0;
};

class TOrviExcelSaveParams : public TspInterfacedObject, public IOrviExcelSaveParams
{
public:
    TOrviExcelSaveParams(const QString &AFileName, const QString &ASheetName, int ATitleRowCount);
    // One title row.
    static TspRef<TOrviExcelSaveParams> CreateComm(const QString &AFileName, const QString &ASheetName);
    // No sheet name and one title row: comma-separated text.
    static TspRef<TOrviExcelSaveParams> CreateCSV(const QString &AFileName);

    QString FileName;
    QString SheetName;
    int TitleRowCount;

    QString GetFileName() const override { return FileName; }
    QString GetSheetName() const override { return SheetName; }
    int GetTitleRowCount() const override { return TitleRowCount; }
};

class IOrviExportExcelContentParams : public virtual IInterface
{
public:
    static constexpr QUuid IID{0xA032BB41, 0xA4D0, 0x4300, 0xB9, 0xA5, 0x25, 0x8D, 0x66, 0x5E, 0xAF, 0x6B};
    virtual bool GetIsExportImageFile() const = 0;
    // The image folder for a workbook and its name as the workbook refers
    // to it: without a configured folder "<book>_Images/" beside the
    // workbook; a configured one resolved against the workbook's folder.
    // A configured folder that is absolute or climbs out with ".." raises
    // EOrviException (TOrviExportExcelContentParams::CheckImageDirName).
    virtual void GetExportImagePath(const QString &ASaveFileName, QString &AImageDir,
                                    QString &AImageDirName) const = 0;
};

class TOrviExportExcelContentParams : public TspInterfacedObject, public IOrviExportExcelContentParams
{
public:
    TOrviExportExcelContentParams(bool AIsExportImageFile, const QString &AExportImagePath);

    bool GetIsExportImageFile() const override { return FIsExportImageFile; }
    void GetExportImagePath(const QString &ASaveFileName, QString &AImageDir, QString &AImageDirName) const override;
    // Raises EOrviException naming the folder unless it is a relative name
    // that stays inside the workbook's folder ("\\" read as "/"): the name
    // comes from a template, and pictures must not land anywhere it likes.
    static void CheckImageDirName(const QString &AImageDirName);

private:
    bool FIsExportImageFile;
    QString FExportImagePath;
};
