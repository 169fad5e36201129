#pragma once
// The kinds over a file stored in one of the platform's file systems (a
// file system is a template; a stored file is one of its forms):
// "openFile" opens the file's page, "downloadFile" saves the file locally.
// The settings are expressions.
//
//     openFile     {"caption", "name", "fileSystemName", "fileId"}
//     downloadFile {"caption", "name", "fileSystemName", "fileId", "fileName", "defaultExt"}

#include "OrviBizFormProcedureExecutor.h"
#include "OrviClientProcedure.h"

class TOrviFileSystemFileProcedure : public TOrviNoParamProcedure
{
public:
    QString FFileSystemName;

    plat::JsonPtr SaveToJson() const override;
    void ReadFromJson(const plat::JsonPtr &AProcedureJson) override;
};

class TOrviFileSystemFileFormProcedure : public TOrviFileSystemFileProcedure
{
public:
    QString FFileID;

    plat::JsonPtr SaveToJson() const override;
    void ReadFromJson(const plat::JsonPtr &AProcedureJson) override;
};

class TOrviOpenFileProcedure : public TOrviProcedureKind<TOrviOpenFileProcedure, TOrviFileSystemFileFormProcedure>
{
public:
    QString ClassName() const override { return QStringLiteral("TOrviOpenFileProcedure"); }
    QString GetName() const override { return QStringLiteral("openFile"); }
    TspRef<IOrviProcedureExecutor> CreateExecuter() override;
};

class TOrviDownloadFileProcedure
    : public TOrviProcedureKind<TOrviDownloadFileProcedure, TOrviFileSystemFileFormProcedure>
{
public:
    // The proposed local name.
    QString FFileName;
    QString FDefaultExt;

    QString ClassName() const override { return QStringLiteral("TOrviDownloadFileProcedure"); }
    QString GetName() const override { return QStringLiteral("downloadFile"); }
    plat::JsonPtr SaveToJson() const override;
    void ReadFromJson(const plat::JsonPtr &AProcedureJson) override;
    TspRef<IOrviProcedureExecutor> CreateExecuter() override;

    // AFileName with AExt (a leading "." added when it lacks one) appended
    // unless it already ends with it, letter case counting; unchanged when
    // either is empty.
    static QString WithExtension(const QString &AFileName, const QString &AExt);
};

// Finds the address of the procedure's stored file.
class TOrviAttachmentExecutor : public TOrviBizProcessBaseExecutor
{
public:
    explicit TOrviAttachmentExecutor(const TOrviFileSystemFileFormProcedure &AProcedure) : FFileProcedure(AProcedure)
    {
    }

protected:
    // False, the reason shown, when an expression fails or gives nothing.
    bool ResolveFileUrl(QString &AUrl);

private:
    bool CalcNonEmpty(const QString &AExpression, const QString &AContext, const QString &AEmptyWarning,
                      QString &AValue);

    const TOrviFileSystemFileFormProcedure &FFileProcedure;
};

class TOrviOpenFileExecutor : public TOrviAttachmentExecutor
{
public:
    using TOrviAttachmentExecutor::TOrviAttachmentExecutor;

protected:
    bool DoExecute(TOrviParamValueList *AParamList) override;
};

// The dialog proposes the evaluated name as one path component
// (OrviLocalFileName) with the extension when it is plain: the template
// never chooses the folder, nor the one the dialog keeps for the next
// download. The file is written beside its target first and renamed over
// it only once it arrived whole: a failed download leaves the old file.
class TOrviDownloadFileExecutor : public TOrviAttachmentExecutor
{
public:
    explicit TOrviDownloadFileExecutor(const TOrviDownloadFileProcedure &AProcedure)
        : TOrviAttachmentExecutor(AProcedure), FProcedure(AProcedure)
    {
    }

protected:
    bool DoExecute(TOrviParamValueList *AParamList) override;

private:
    void Download(const QString &AUrl, const QString &AFileName);

    const TOrviDownloadFileProcedure &FProcedure;
};
