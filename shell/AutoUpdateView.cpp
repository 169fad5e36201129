/*
 * Runs one program update as a modal dialog: download, digest check, unpacking, copying into
 * place. Execute fills a local view and enters RunModal; showing the dialog starts a short delay,
 * after which StartDownload creates the worker whose events drive DownloadProgress and
 * DownloadEnd. DownloadEnd passes a file with the right digest to Install, whose result decides
 * how the dialog closes. FDownloadThread and FDownloadEnded tell the closing code whether there is
 * still a download to ask about. An empty FNewFileName selects the side-by-side install.
 */
#include "AutoUpdateView.h"

#include "FileLog.h"
#include "MessageDlg.h"
#include "OrviPath.h"
#include "OrviProgramNames.h"
#include "OrviTextUtils.h"
#include "OrviUpdateCmdExecutor.h"
#include "OrviUpdatePackage.h"
#include "OrviVersionFolder.h"

#include <AppendedZip.h>
#include <Folders.h>

#include <QtCore/QEventLoop>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>

namespace AutoUpdateViewImpl {

// Below this version a package is the program itself, not a zip archive.
constexpr QStringView FirstZippedVersion = u"2.1.1.305";
// The size assumed while the server tells none: 35 MiB.
constexpr std::int64_t EstimatedSize = 36700160;
constexpr QStringView EstimatedSizeText = u"文件大小估计:35MB";
constexpr QStringView RefusedText = u"升级包校验失败，已取消升级!";
// Octal permission bits: the owner may read, write and run the program, everybody else may read
// and run it.
constexpr unsigned ProgramMode = 0755;

void ShowError(const QString &AMsg)
{
    TMessageDlg::ShowError(AMsg, TAutoUpdateView::HintSeconds);
}

} // namespace AutoUpdateViewImpl

TAutoUpdateView::TAutoUpdateView(QWidget *AOwner) : QDialog(AOwner)
{
    setWindowTitle(QStringLiteral("正在升级"));
    // CustomizeWindowHint with just the title hint gives a title bar without a close button. Esc
    // and a close request from the window system still arrive in reject().
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowStaysOnTopHint);
    setFixedSize(420, 110);
    // The bar, the labels and the timer are children of the dialog, so Qt deletes them with it and
    // the raw pointers need no cleanup.
    progressBar1 = new QProgressBar(this);
    progressBar1->setObjectName(QStringLiteral("progressBar1"));
    progressBar1->setGeometry(16, 16, 388, 22);
    progressBar1->setRange(0, 100);
    progressBar1->setValue(0);
    progressBar1->setStyleSheet(QStringLiteral(
        "QProgressBar::chunk { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 lime, stop:1 green); }"));
    const auto label = [this](const char *AName, const QString &AText, int ALeft, int ATop) {
        auto *result = new QLabel(AText, this);
        result->setObjectName(QLatin1String(AName));
        result->setGeometry(ALeft, ATop, 190, 20);
        return result;
    };
    lblLoadHint = label("lblLoadHint", QStringLiteral("已下载"), 16, 48);
    lblLoadedSize = label("lblLoadedSize", QStringLiteral("0"), 214, 48);
    lblFileCount = label("lblFileCount", QStringLiteral("文件大小"), 16, 76);
    tmr1 = new QTimer(this);
    tmr1->setInterval(500);
    connect(tmr1, &QTimer::timeout, this, [this] { StartDownload(); });
}

// The modal loop also ends when the application quits during a download.
TAutoUpdateView::~TAutoUpdateView()
{
    // Still set here when the dialog ended with neither a download outcome nor a confirmed close.
    // The thread's callbacks capture this view, so it is detached first and then stopped while the
    // view still exists.
    if (FDownloadThread) {
        FDownloadThread->Detach();
        FDownloadThread->Stop();
    }
}

bool TAutoUpdateView::Execute(const QString &AUpdateUrl, const QString &AUpdateVerison, const QString &ANewFileName,
                              const QString &ATempFileName)
{
    TAutoUpdateView view;
    view.Prepare(AUpdateUrl, AUpdateVerison, ANewFileName, ATempFileName);
    return view.RunModal();
}

bool TAutoUpdateView::Execute(const QString &AUpdateUrl, const QString &AUpdateVerison, const QString &APath)
{
    // The empty target name is what marks a side-by-side install for Install and UnpackPackage.
    // APath is joined as it stands, hence its trailing "/".
    return Execute(AUpdateUrl, AUpdateVerison, QString(), APath + QStringLiteral("Quillgrid.temp"));
}

// Whole kilobytes are cut, not rounded: 1535 bytes give "1 KB" and 1048575 give "1023 KB".
// Megabytes keep two decimals, so 1572864 bytes give "1.50 MB".
QString TAutoUpdateView::SizeText(std::int64_t ABytes)
{
    if (ABytes < 1024)
        return QStringLiteral("%1 字节").arg(ABytes);
    if (ABytes < 1048576)
        return QStringLiteral("%1 KB").arg(ABytes / 1024);
    return QStringLiteral("%1 MB").arg(double(ABytes) / 1048576, 0, 'f', 2);
}

void TAutoUpdateView::Prepare(const QString &AUpdateUrl, const QString &AUpdateVerison, const QString &ANewFileName,
                              const QString &ATempFileName)
{
    setWindowTitle(
        QStringLiteral("正在升级栖格企业浏览器%1到%2").arg(FileVersionText(plat::ProgramFileName()), AUpdateVerison));
    FUpdateUrl = AUpdateUrl;
    FUpdateVersion = AUpdateVerison;
    FNewFileName = ANewFileName;
    FTempFileName = ATempFileName;
}

// A download given up on a close still ends (and takes its file away)
// before the window goes.
bool TAutoUpdateView::RunModal()
{
    // exec() returns after done(), after a confirmed close, or when the application quits; just
    // the first can yield Accepted.
    const bool result = exec() == QDialog::Accepted;
    if (FAbandoned) {
        QEventLoop loop;
        QTimer poll;
        // The lambda refers to locals of this block, which outlive it because loop.exec() returns
        // before they go. Polling inside an event loop keeps the main thread handling events
        // during the wait.
        connect(&poll, &QTimer::timeout, &loop, [&] {
            if (FAbandoned->Finished())
                loop.quit();
        });
        poll.start(20);
        loop.exec();
    }
    return result;
}

void TAutoUpdateView::showEvent(QShowEvent *AEvent)
{
    QDialog::showEvent(AEvent);
    // A repeated show event while the download runs, or after it ended, must not start a second
    // one.
    if (!FDownloadThread && !FDownloadEnded)
        tmr1->start();
}

void TAutoUpdateView::StartDownload()
{
    // The timer repeats by default; stopping it first makes this a single start per delay.
    tmr1->stop();
    FDownloadEnded = false;
    // Checked before a thread exists: without a digest in the address there would be nothing to
    // compare the file with, so no download is begun.
    if (TOrviUpdatePackage::AddressDigest(FUpdateUrl).isEmpty()) {
        WriteLog(QStringLiteral("AutoUpdate: the package address names no SHA-256 over https: %1").arg(FUpdateUrl),
                 TLogLevel::Error);
        FailDownload(AutoUpdateViewImpl::RefusedText.toString());
        return;
    }
    FDownloadThread = TOrviFileHTTPDownloadThread::Create(TOrviUpdatePackage::DownloadUrl(FUpdateUrl), FTempFileName);
    FDownloadThread->OnDownloadProgress = [this](std::int64_t AWorkCount, std::int64_t ATotalSize) {
        DownloadProgress(AWorkCount, ATotalSize);
    };
    // Both callbacks are set before Start, so that no event of the running thread can find them
    // missing.
    FDownloadThread->OnDownloadEnd = [this](TOrviFileHTTPDownloadReturn AResult) { DownloadEnd(AResult); };
    FDownloadThread->Start();
}

void TAutoUpdateView::DownloadProgress(std::int64_t AWorkCount, std::int64_t ATotalSize)
{
    // The label is rewritten when the reported total differs from the stored one. A negative total
    // selects the estimate; as it differs from the estimate each time, later events set the same
    // text again.
    if (ATotalSize != FFileSize) {
        if (ATotalSize > 0) {
            FFileSize = ATotalSize;
            lblFileCount->setText(QStringLiteral("文件大小:%1").arg(SizeText(FFileSize)));
        } else {
            FFileSize = AutoUpdateViewImpl::EstimatedSize;
            lblFileCount->setText(AutoUpdateViewImpl::EstimatedSizeText.toString());
        }
    }
    // The test for zero keeps the division defined. With 36700160 assumed, 18350080 loaded bytes
    // set the bar to 50. A count above the assumed size moves neither the bar nor the label, so
    // the bar stays within its range until DownloadEnd fills it.
    if (FFileSize != 0 && AWorkCount != 0 && AWorkCount <= FFileSize)
        progressBar1->setValue(qRound(double(AWorkCount) / double(FFileSize) * 100));
    if (AWorkCount <= FFileSize)
        lblLoadedSize->setText(SizeText(AWorkCount));
}

// Runs inside the download's end event, so the thread is only forgotten,
// never detached here.
void TAutoUpdateView::DownloadEnd(TOrviFileHTTPDownloadReturn ADownloadResult)
{
    // Set before any dialog or unpacking below, so that a close question still waiting for its
    // answer sees that the download is over.
    FDownloadEnded = true;
    progressBar1->setValue(100);
    // The local reference keeps the thread object alive until this function returns, since
    // LastError is still read from it, while the empty member tells the destructor there is
    // nothing to stop.
    const std::shared_ptr<TOrviFileHTTPDownloadThread> thread = std::exchange(FDownloadThread, nullptr);
    if (ADownloadResult != drSuccessful) {
        lblLoadHint->setText(QStringLiteral("下载失败"));
        // Only a reported error has a text to show; another unsuccessful result just closes the
        // window.
        if (ADownloadResult == drErrorOccored)
            TMessageDlg::ShowHint(thread->LastError(), HintSeconds);
        done(QDialog::Rejected);
        return;
    }
    // Compared before Install, so that nothing is unpacked or copied from a file whose digest
    // differs.
    if (!TOrviUpdatePackage::HasDigest(FTempFileName, TOrviUpdatePackage::AddressDigest(FUpdateUrl))) {
        WriteLog(QStringLiteral("AutoUpdate: the package's SHA-256 is not the one its address names"), TLogLevel::Error);
        QFile::remove(FTempFileName);
        FailDownload(AutoUpdateViewImpl::RefusedText.toString());
        return;
    }
    lblLoadHint->setText(QStringLiteral("完成下载"));
    const bool installed = Install();
    if (!installed)
        lblLoadHint->setText(QStringLiteral("复制浏览器程序出错！"));
    done(installed ? QDialog::Accepted : QDialog::Rejected);
}

// Shared end for a refused address and a refused file. done() closes the dialog without passing
// through reject(), so no question is asked.
void TAutoUpdateView::FailDownload(const QString &AHint)
{
    FDownloadEnded = true;
    lblLoadHint->setText(QStringLiteral("下载失败"));
    TMessageDlg::ShowHint(AHint, HintSeconds);
    done(QDialog::Rejected);
}

// QDialog sends both Esc and the close event here; returning without the base call leaves the
// window open.
void TAutoUpdateView::reject()
{
    if (FormCloseQuery())
        QDialog::reject();
}

// The download may end while the question waits: then its own outcome
// closes the window.
bool TAutoUpdateView::FormCloseQuery()
{
    if (FDownloadEnded || !FDownloadThread)
        return true;
    // The question lets events run, so DownloadEnd may be called before it returns. The flag is
    // therefore read again after the answer, and even a "yes" is then dropped, because DownloadEnd
    // closes the window itself.
    if (!TMessageDlg::QueryYesOrNo(0, QStringLiteral("退出询问"), QStringLiteral("正在更新，是否要退出!"), true)
        || FDownloadEnded)
        return false;
    // Moving the thread to FAbandoned keeps the destructor from stopping it again and gives
    // RunModal the object to wait for.
    FAbandoned = std::exchange(FDownloadThread, nullptr);
    FAbandoned->Detach();
    FAbandoned->Stop();
    return true;
}

bool TAutoUpdateView::Install()
{
    QString source;
    bool ready = true;
    if (CompareVersionText(FUpdateVersion, AutoUpdateViewImpl::FirstZippedVersion.toString()) < 0) {
        source = FTempFileName;
        if (FNewFileName.isEmpty())
            FNewFileName = QFileInfo(FTempFileName).absolutePath() + u'/' + OrviProgramName::Quillgrid.toString();
    } else {
        ready = UnpackPackage(source);
    }
    const bool installed = ready && CopyProgram(source);
    // The source is empty when unpacking failed before a program was found.
    if (!source.isEmpty())
        QFile::remove(source);
    // Destroying the temporary folder deletes it with its contents, so this has to follow the
    // copy, whose source lies inside.
    FUnzipFolder.reset();
    return installed;
}

bool TAutoUpdateView::CopyProgram(const QString &ASource)
{
    QString error;
    if (TOrviUpdatePackage::CopyFile(ASource, FNewFileName, AutoUpdateViewImpl::ProgramMode, error))
        return true;
    AutoUpdateViewImpl::ShowError(QStringLiteral("复制文件%1到%2时出错, 错误原因:%3").arg(ASource, FNewFileName, error));
    return false;
}

void TAutoUpdateView::ShowStage(const QString &AText)
{
    lblFileCount->setText(AText);
    WriteLog(QStringLiteral("AutoUpdate: ") + AText, TLogLevel::Info);
}

TOrviEntryProgress TAutoUpdateView::EntryProgress()
{
    // Entry indexes start at 0: of three entries the first gives 33 and the last 100. ACount must
    // not be zero.
    return [this](int AIndex, int ACount) { progressBar1->setValue((AIndex + 1) * 100 / ACount); };
}

// Unpacks the package into a fresh temporary folder and returns the program's path in AProgram.
// The folder is a member because the program must outlive this call until CopyProgram has read it.
bool TAutoUpdateView::UnpackPackage(QString &AProgram)
{
    // Removes the package on each way out. Locals are destroyed in reverse order, so this runs
    // after the archive object below is gone.
    const auto dropPackage = qScopeGuard([this] { QFile::remove(FTempFileName); });
    const QString name = TOrviUpdatePackage::ProgramName(FUpdateUrl);
    // Qt replaces the XXXXXX with characters that make the folder name unique; isValid() is false
    // if the folder could not be created.
    FUnzipFolder = std::make_unique<QTemporaryDir>(TOrviPath::GetPathObj().GetUnzipPath() + QStringLiteral("update-XXXXXX"));
    ShowStage(QStringLiteral("开始解压"));
    plat::TAppendedZip zip(FTempFileName);
    // The comment's digest is ignored here, the whole file having been compared with the address's
    // digest in DownloadEnd.
    const TOrviArchiveState state = TOrviUpdatePackage::OpenArchive(zip, TOrviDigestComment::Ignored);
    if (state == TOrviArchiveState::Unknown || !FUnzipFolder->isValid()) {
        AutoUpdateViewImpl::ShowError(QStringLiteral("解压文件失败!"));
        return false;
    }
    const QString folder = FUnzipFolder->path() + u'/';
    if (state == TOrviArchiveState::Damaged || !TOrviUpdatePackage::ExtractPackage(zip, folder, name, EntryProgress())) {
        AutoUpdateViewImpl::ShowError(QStringLiteral("zip解压文件有问题,解压失败!"));
        return false;
    }
    ShowStage(QStringLiteral("解压成功"));
    ShowStage(QStringLiteral("执行更新命令"));
    TOrviUpdateCmdExecutor::SaveFromPath(folder);
    ShowStage(QStringLiteral("完成更新命令"));
    if (name.isEmpty() || !QFileInfo(folder + name).isFile()) {
        AutoUpdateViewImpl::ShowError(QStringLiteral("解压文件中缺少目标文件%1").arg(name));
        return false;
    }
    // Set before InstallDelivery runs, so that Install removes the program even when that step
    // fails.
    AProgram = folder + name;
    ShowStage(QStringLiteral("解压完毕"));
    return !FNewFileName.isEmpty() || InstallDelivery(AProgram);
}

// The program from the package is an installer carrying the delivery.
bool TAutoUpdateView::InstallDelivery(const QString &AInstaller)
{
    // The delivery goes where the package was downloaded to: for "/a/b/Quillgrid.temp" that is
    // "/a/b/".
    const QString folder = QFileInfo(FTempFileName).absolutePath() + u'/';
    plat::TAppendedZip zip(AInstaller);
    ShowStage(QStringLiteral("开始安装"));
    const TOrviArchiveState state = TOrviUpdatePackage::OpenArchive(zip, TOrviDigestComment::Checked);
    if (state == TOrviArchiveState::Unknown) {
        AutoUpdateViewImpl::ShowError(QStringLiteral("解压文件失败!"));
        return false;
    }
    if (state == TOrviArchiveState::Damaged || !TOrviUpdatePackage::ExtractDelivery(zip, folder, EntryProgress())) {
        AutoUpdateViewImpl::ShowError(QStringLiteral("安装包有问题,安装失败!"));
        return false;
    }
    ShowStage(QStringLiteral("安装成功"));
    // Gives Install its copy target: the installer itself is then copied into the folder under the
    // Uninstall name.
    FNewFileName = folder + OrviProgramName::Uninstall.toString();
    return true;
}
