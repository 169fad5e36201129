#pragma once
// The page of one stored file: its properties and version history, a
// preview through the plug-in host, the download, the local copy that the
// user edits in the desktop's program for its type and that is uploaded as
// a new version when saved there, a replacement by another local file, the
// edit lock, and renaming and describing the file.
//
// Local copies go to a new folder of the data folders' temporary files
// (mode 0700) under a name made of the server's name and type as one path
// component (mode 0600, never through a link). Files of a runnable type are
// neither previewed nor handed to another program, judged by their name
// and, once downloaded, by their content. Main thread.

#include "OrviFormFillBaseView.h"

#include <FormatSettings.h>

#include <cstdint>
#include <memory>

class QFile;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTimer;
class TFileSystemWatcher;
class TGxCustomDataGrid;
class TOrviDataRow;
class TOrviPluginView;
class TOrviRangeForm;
class TOrviStateFieldMap;
class TOrviViewMgr;
class TOrviViewPlugin;
class QAction;
enum TFileOperation : std::uint8_t;

class TFileFormView : public TOrviFormFillBaseView
{
    Q_OBJECT
public:
    explicit TFileFormView(QWidget *AOwner = nullptr);
    ~TFileFormView() override;

    static QString ContentType() { return QStringLiteral("application/x-orvi-fileform+json"); }
    QString GetFormViewClassID() const override { return QStringLiteral("fileForm"); }

    // Shows the local file through a plug-in that supports its extension;
    // without one, hands it to the desktop's program when asked to
    // (IsEditFileWhenCannotPreview) and otherwise answers false.
    bool PreviewFile(const QString &AFileName, const QString &AFileExt, bool IsEditFileWhenCannotPreview);
    // Watches the file and hands it to the desktop's program; true.
    bool EditFile(const QString &AFileName);

    QString TemplateName() override;
    QString GetFormID() override;
    // True when there is nothing to save; otherwise saves (a new local
    // content goes up as a new version) and answers false.
    bool Save() override;
    void SetIsChanged(bool AValue) override;

    TOrviRangeForm &FileForm() const { return *FFileForm; }
    TOrviViewMgr &ViewMgr() const { return *FViewMgr; }
    TFileSystemWatcher &FileSystemWatcher() const { return *FFileSystemWatcher; }
    QTimer &AutoSaveTimer() const { return *FAutoSaveTimer; }
    // The local copy, or the local file chosen to replace the stored one.
    const QString &DownloadFileName() const { return FDownloadFileName; }

    // The form's handlers.
    void FileSystemWatcher1Change(TFileOperation AFileOperation, const QString &AFileName1,
                                  const QString &AFileName2);
    void mmoDescriptionChange();
    void edtFileCaptionChange();
    void btnSaveClick();
    void actUploadFileExecute();
    void actEditLockExecute();
    void actPreviewExecute();
    void actEditExecute();
    void actExitExecute();
    void tmrAutoSaveTimer();
    void btnSetTempFilePathClick() {}
    void actRefreshExecute();
    void actDownloadFileExecute();

protected:
    void InitBizView(TOrviStringResponse &AData, const plat::JsonPtr &AContent, const QString &ABookmark) override;

private:
    // Initialisation, also of a refresh.
    void InitFileForm(const plat::JsonPtr &AFormJo);
    void CreateLayout();
    QWidget *CreatePropertyPage();
    void BindMainRow();
    void FillProperties();
    void FillHistory();
    void UpdateActions();
    void ShowPreview();
    void ShowMessage(const QString &AText);
    // The local copy, downloaded again unless the one there is current.
    bool ObtainLocalFile();
    // Downloads the stored file into AFile and closes it; raises on failure.
    void DownloadTo(QFile &AFile);
    // Hands the file to the desktop's program unless it is runnable; a
    // refused file reads as an executable one.
    bool OpenLocalFile(const QString &AFileName);
    bool AskEditLock();
    void SetFormOption(const QString &AFieldName, bool AValue);
    void SaveToServer();
    void AfterSave();
    void ReloadForm();

    QString FullFileName() const;
    QString MainValue(int AIndex) const;
    bool IsExecutable() const;
    bool MayEdit() const;
    bool MayView() const;
    bool MayDownload() const;
    bool IsEditLocked() const;

    QString FOrginFileName;
    int FFileTypeDataIndex = -1;
    int FFileNameDataIndex = -1;
    int FFileVersionDataIndex = -1;
    int FFileSizeDataIndex = -1;
    int FFileCreatorDataIndex = -1;
    int FFileCreatTimeDataIndex = -1;
    int FFileEditorDataIndex = -1;
    int FFileEditTimeDataIndex = -1;
    int FFileEditLockDataIndex = -1;
    int FFileDescriptionIndex = -1;
    QString FDownloadFileName;
    plat::TDateTime FDownloadFileDateTime = 0;
    bool FIsFileChanged = false;
    std::unique_ptr<TOrviRangeForm> FFileForm;
    TOrviDataRow *FMainTableInfo = nullptr;
    TOrviStateFieldMap *FEditLockField = nullptr;
    bool FIsNeedRefreshData = false;

    std::unique_ptr<TOrviViewMgr> FViewMgr;
    std::unique_ptr<TOrviViewPlugin> FViewPlugin;
    std::unique_ptr<TFileSystemWatcher> FFileSystemWatcher;
    QTimer *FAutoSaveTimer = nullptr;
    TOrviPluginView *FPluginView = nullptr;
    QLabel *FMessagePanel = nullptr;
    QTabWidget *FInfoTabs = nullptr;
    QLineEdit *edtFileCaption = nullptr;
    QPlainTextEdit *mmoDescription = nullptr;
    QPushButton *btnSave = nullptr;
    QLabel *lblFileSize = nullptr;
    QLabel *lblCreateTime = nullptr;
    QLabel *lblEditTime = nullptr;
    TGxCustomDataGrid *FHistoryGrid = nullptr;
    QAction *actDownloadFile = nullptr;
    QAction *actPreview = nullptr;
    QAction *actEdit = nullptr;
    QAction *actUploadFile = nullptr;
    QAction *actEditLock = nullptr;
};

void RegisterFileFormView();
