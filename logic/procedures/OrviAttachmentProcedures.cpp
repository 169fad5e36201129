/*
 * Stores the settings of the open-file and download-file procedures as JSON and runs them. Each
 * level of the procedure classes saves and reads its base's keys first, then its own. When run,
 * both executors evaluate the file system name and file ID to build the file's address; opening
 * passes it to the form's page service, while downloading asks for a local name first and then
 * streams the content into that file.
 */
#include "OrviAttachmentProcedures.h"

#include "ErrorView.h"
#include "OrviAttachmentBuffer.h"
#include "OrviBizViewIntf.h"
#include "OrviBizViewUrl.h"
#include "OrviDownloadedFiles.h"
#include "OrviException.h"
#include "OrviFileDlg.h"
#include "OrviMessageLayer.h"
#include "OrviPageService.h"
#include "OrviResourceRule.h"

#include <QtCore/QSaveFile>

plat::JsonPtr TOrviFileSystemFileProcedure::SaveToJson() const
{
    plat::JsonPtr result = TOrviNoParamProcedure::SaveToJson();
    result->SetString(QStringLiteral("fileSystemName"), FFileSystemName);
    return result;
}

void TOrviFileSystemFileProcedure::ReadFromJson(const plat::JsonPtr &AProcedureJson)
{
    TOrviNoParamProcedure::ReadFromJson(AProcedureJson);
    // A missing key keeps the name already held, whereas the file ID, file name and extension are
    // emptied when their keys or the JSON are missing.
    if (AProcedureJson && AProcedureJson->Contains(QStringLiteral("fileSystemName")))
        FFileSystemName = AProcedureJson->GetString(QStringLiteral("fileSystemName"));
}

plat::JsonPtr TOrviFileSystemFileFormProcedure::SaveToJson() const
{
    plat::JsonPtr result = TOrviFileSystemFileProcedure::SaveToJson();
    result->SetString(QStringLiteral("fileId"), FFileID);
    return result;
}

void TOrviFileSystemFileFormProcedure::ReadFromJson(const plat::JsonPtr &AProcedureJson)
{
    TOrviFileSystemFileProcedure::ReadFromJson(AProcedureJson);
    FFileID = AProcedureJson ? AProcedureJson->GetString(QStringLiteral("fileId")) : QString();
}

TspRef<IOrviProcedureExecutor> TOrviOpenFileProcedure::CreateExecuter()
{
    // The executor keeps a reference to this procedure, not a copy, so the procedure must outlive
    // it.
    return spNew<TOrviOpenFileExecutor>(*this);
}

plat::JsonPtr TOrviDownloadFileProcedure::SaveToJson() const
{
    plat::JsonPtr result = TOrviFileSystemFileFormProcedure::SaveToJson();
    result->SetString(QStringLiteral("fileName"), FFileName);
    result->SetString(QStringLiteral("defaultExt"), FDefaultExt);
    return result;
}

void TOrviDownloadFileProcedure::ReadFromJson(const plat::JsonPtr &AProcedureJson)
{
    TOrviFileSystemFileFormProcedure::ReadFromJson(AProcedureJson);
    FFileName = AProcedureJson ? AProcedureJson->GetString(QStringLiteral("fileName")) : QString();
    FDefaultExt = AProcedureJson ? AProcedureJson->GetString(QStringLiteral("defaultExt")) : QString();
}

TspRef<IOrviProcedureExecutor> TOrviDownloadFileProcedure::CreateExecuter()
{
    return spNew<TOrviDownloadFileExecutor>(*this);
}

QString TOrviDownloadFileProcedure::WithExtension(const QString &AFileName, const QString &AExt)
{
    // An empty name stays empty, so an extension alone never becomes a name. Otherwise "report"
    // with "pdf" gives "report.pdf", and "report.PDF" with ".pdf" gives "report.PDF.pdf".
    if (AFileName.isEmpty() || AExt.isEmpty())
        return AFileName;
    const QString ext = AExt.startsWith(u'.') ? AExt : u'.' + AExt;
    return AFileName.endsWith(ext) ? AFileName : AFileName + ext;
}

// Evaluates one expression and reports a failure or an empty result to the user itself, so that
// callers only have to stop on false.
bool TOrviAttachmentExecutor::CalcNonEmpty(const QString &AExpression, const QString &AContext,
                                           const QString &AEmptyWarning, QString &AValue)
{
    try {
        // This handler has to come before the general one: an ignore exception passes on to the
        // caller without being shown here.
        AValue = CalcStrExpression(AExpression);
    } catch (const EOrviIgnoreException &) {
        throw;
    } catch (const std::exception &E) {
        ShowExceptionWithText(AContext, E, false);
        return false;
    }
    if (!AValue.isEmpty())
        return true;
    ShowWarningMsg(AEmptyWarning, QStringLiteral("警告"));
    return false;
}

bool TOrviAttachmentExecutor::ResolveFileUrl(QString &AUrl)
{
    QString fileSystem;
    QString fileId;
    // The file ID is evaluated only once the file system name is known, so the user sees at most
    // one message per run.
    if (!CalcNonEmpty(FFileProcedure.FFileSystemName, QStringLiteral("获取文件系统名"),
                      QStringLiteral("文件系统名称为空, 请检查"), fileSystem) ||
        !CalcNonEmpty(FFileProcedure.FFileID, QStringLiteral("获取文件ID"), QStringLiteral("文件ID为空, 请检查"),
                      fileId))
        return false;
    AUrl = TOrviFormUrl::GetFormUri(GetCurBizObject(), *FBizForm, fileSystem, fileId);
    return true;
}

bool TOrviOpenFileExecutor::DoExecute(TOrviParamValueList *)
{
    QString url;
    if (!ResolveFileUrl(url))
        return false;
    // A form without a page service opens nothing, and the step still counts as done.
    if (TOrviPageService *service = FBizForm->GetPageService())
        service->OpenUrl(url, QString(), QString(), false);
    return true;
}

bool TOrviDownloadFileExecutor::DoExecute(TOrviParamValueList *)
{
    // These two expressions are evaluated outside CalcNonEmpty: an exception goes straight to the
    // caller, and an empty result is allowed.
    const QString ext = OrviPlainFileSuffix(CalcStrExpression(FProcedure.FDefaultExt));
    const QString name = CalcStrExpression(FProcedure.FFileName);
    QString fileName =
        TOrviDownloadFileProcedure::WithExtension(name.isEmpty() ? name : OrviLocalFileName(name), ext);
    // fileName goes in as the proposal and comes back as the chosen path. Cancelling ends the run
    // before the file's address is evaluated or anything is written.
    if (!TOrviFileDlg::GetSaveFile(QString(), QString(), fileName, ext, fileName))
        return false;
    QString url;
    if (!ResolveFileUrl(url))
        return false;
    Download(url, fileName);
    ShowHintMsg(QStringLiteral("下载完成"), QStringLiteral("提示"));
    return true;
}

void TOrviDownloadFileExecutor::Download(const QString &AUrl, const QString &AFileName)
{
    // QSaveFile collects the data in a temporary file. If GetFile raises, the object is destroyed
    // without a commit and the temporary file is discarded.
    QSaveFile file(AFileName);
    if (!file.open(QIODevice::WriteOnly))
        RaiseOrviErrorFmt(QStringLiteral("无法创建文件[%1]: %2"), AFileName, file.errorString());
    TOrviAttachmentBuffer::GetFileBuffer().GetFile(FBizForm->CreateBizPageService(), AUrl, file,
                                                   QStringLiteral("application/octet-stream"));
    // commit also returns false when an earlier write failed, so a full disk during the transfer
    // is reported here.
    if (!file.commit())
        RaiseOrviErrorFmt(QStringLiteral("无法创建文件[%1]: %2"), AFileName, file.errorString());
}
