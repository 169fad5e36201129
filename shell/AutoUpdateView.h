#pragma once
// The update window: a small always-on-top dialog that, half a second after
// it shows, downloads an update package on a worker thread with a progress
// bar, checks that the file has the digest its address names, unpacks the
// program it carries with its commands file and puts the program in place:
// over the target file of the update role, or, for a version installed side
// by side, by unpacking the installer the package carries into the
// version's folder. Closing it while the download runs asks first and then
// stops the download. Main thread.

#include "OrviFileHTTPDownloadThread.h"
#include "OrviUpdatePackage.h"

#include <QtWidgets/QDialog>

#include <memory>

class QLabel;
class QProgressBar;
class QTemporaryDir;
class QTimer;

class TAutoUpdateView : public QDialog
{
    Q_OBJECT
public:
    explicit TAutoUpdateView(QWidget *AOwner = nullptr);
    ~TAutoUpdateView() override;

    // The update role: the package's program becomes ANewFileName, the
    // package being downloaded into ATempFileName. True when it closed
    // with OK.
    static bool Execute(const QString &AUpdateUrl, const QString &AUpdateVerison, const QString &ANewFileName,
                        const QString &ATempFileName);
    // A side-by-side install into the folder APath (ending with "/"), the
    // package downloaded into its "Quillgrid.temp".
    static bool Execute(const QString &AUpdateUrl, const QString &AUpdateVerison, const QString &APath);

    // "1023 字节", "1 KB", "1.00 MB".
    static QString SizeText(std::int64_t ABytes);

    // The download's events.
    void DownloadProgress(std::int64_t AWorkCount, std::int64_t ATotalSize);
    void DownloadEnd(TOrviFileHTTPDownloadReturn ADownloadResult);

    // The running download: none before it starts and once it ended or
    // was given up.
    const std::shared_ptr<TOrviFileHTTPDownloadThread> &DownloadThread() const { return FDownloadThread; }

    // What the user closing the window asks.
    void reject() override;

    // Its message dialogs close by themselves after this many seconds.
    static constexpr int HintSeconds = 10;

protected:
    void showEvent(QShowEvent *AEvent) override;

private:
    void Prepare(const QString &AUpdateUrl, const QString &AUpdateVerison, const QString &ANewFileName,
                 const QString &ATempFileName);
    bool RunModal();
    void StartDownload();
    void FailDownload(const QString &AHint);
    bool FormCloseQuery();
    bool Install();
    bool UnpackPackage(QString &AProgram);
    bool InstallDelivery(const QString &AInstaller);
    bool CopyProgram(const QString &ASource);
    void ShowStage(const QString &AText);
    // The bar follows the entries.
    TOrviEntryProgress EntryProgress();

    QProgressBar *progressBar1;
    QLabel *lblLoadHint;
    QLabel *lblLoadedSize;
    QLabel *lblFileCount;
    QTimer *tmr1;

    std::int64_t FFileSize = 0;
    QString FUpdateUrl;
    QString FNewFileName;
    QString FTempFileName;
    bool FDownloadEnded = false;
    QString FUpdateVersion;
    std::shared_ptr<TOrviFileHTTPDownloadThread> FDownloadThread;
    // A download given up on a close; waited for before Execute returns.
    std::shared_ptr<TOrviFileHTTPDownloadThread> FAbandoned;
    std::unique_ptr<QTemporaryDir> FUnzipFolder;
};
