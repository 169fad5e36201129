#include "FileFormView.h"

#include "OrviDownloadedFiles.h"
#include "FileSystemWatcher.h"
#include "OrviDataRow.h"
#include "OrviBizContentProcess.h"
#include "OrviException.h"
#include "OrviFileDlg.h"
#include "OrviFileTransfer.h"
#include "OrviFormPermission.h"
#include "OrviFormPersister.h"
#include "OrviMessageLayer.h"
#include "OrviPageService.h"
#include "OrviPath.h"
#include "OrviPluginFolder.h"
#include "OrviPluginSysUtils.h"
#include "OrviPluginView.h"
#include "OrviRangeForm.h"
#include "OrviSetFormOptionHelper.h"
#include "OrviStateFieldMap.h"
#include "OrviTableMap.h"
#include "OrviTextUtils.h"
#include "OrviUpdateController.h"
#include "OrviUserTemplate.h"
#include "OrviViewMgr.h"

#include <DefaultProgram.h>
#include <GxCell.h>
#include <GxCustomDataGrid.h>
#include <GxGridStyle.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <sys/stat.h>

namespace FileFormViewImpl {

const QString HistoryTableCaption = QStringLiteral("文件版本信息");
const QString NoPluginText = QStringLiteral("没有插件支持预览, 点击预览调用系统工具进行预览");
const QString NotSupportedText = QStringLiteral("当前文件不支持预览");
constexpr int kAutoSaveMs = 5000;
constexpr int kChangeDelayMs = 500;
// Extensions of files that run rather than show: never previewed, never
// handed to another program.
const QString RunnableExts = QStringLiteral(";.COM;.EXE;.BAT;.CMD;.VBS;.VBE;.JS;.JSE;.WSF;.WSH;.MSC;"
                                            ".SH;.DESKTOP;.APPIMAGE;.RUN;.BIN;.JAR;.PY;.PL;");

bool IsRunnableExt(const QString &AExt)
{
    return !AExt.isEmpty() && RunnableExts.contains(QStringLiteral(";.") + AExt.toUpper() + u';');
}

QLabel *AddPropertyRow(QFormLayout &ALayout, const QString &ACaption)
{
    auto *value = new QLabel;
    ALayout.addRow(ACaption, value);
    return value;
}

} // namespace FileFormViewImpl


TFileFormView::TFileFormView(QWidget *AOwner)
    : TOrviFormFillBaseView(AOwner), FFileForm(std::make_unique<TOrviRangeForm>()),
      FViewMgr(std::make_unique<TOrviViewMgr>()), FViewPlugin(std::make_unique<TOrviViewPlugin>()),
      FFileSystemWatcher(std::make_unique<TFileSystemWatcher>())
{
    SetCaption(QStringLiteral("文件管理"));
    CreateLayout();
    FViewMgr->AddViewLib(OrviPluginFolder() + QStringLiteral("PeekView.so"), QStringLiteral("*/*"));
    FViewPlugin->SetPluginMgr(FViewMgr.get());
    FViewPlugin->SetPluginView(FPluginView);
    FFileSystemWatcher->SetWatchSubTree(false);
    FFileSystemWatcher->SetOnChange(
        [this](TFileSystemWatcher &, TFileOperation AOperation, const QString &AName1, const QString &AName2) {
            FileSystemWatcher1Change(AOperation, AName1, AName2);
        });
    FAutoSaveTimer = new QTimer(this);
    FAutoSaveTimer->setInterval(FileFormViewImpl::kAutoSaveMs);
    connect(FAutoSaveTimer, &QTimer::timeout, this, [this] { tmrAutoSaveTimer(); });
}

TFileFormView::~TFileFormView()
{
    FViewPlugin->SetPluginView(nullptr);
}

void TFileFormView::CreateLayout()
{
    auto *toolBar = new QToolBar(this);
    const auto add = [&](const QString &ACaption, void (TFileFormView::*AHandler)()) {
        QAction *action = toolBar->addAction(ACaption);
        connect(action, &QAction::triggered, this, [this, AHandler] { (this->*AHandler)(); });
        return action;
    };
    add(QStringLiteral("退出"), &TFileFormView::actExitExecute);
    toolBar->addSeparator();
    add(QStringLiteral("刷新"), &TFileFormView::actRefreshExecute);
    toolBar->addSeparator();
    actDownloadFile = add(QStringLiteral("下载"), &TFileFormView::actDownloadFileExecute);
    toolBar->addSeparator();
    actPreview = add(QStringLiteral("预览"), &TFileFormView::actPreviewExecute);
    actEdit = add(QStringLiteral("编辑"), &TFileFormView::actEditExecute);
    actEdit->setToolTip(QStringLiteral("设计"));
    actUploadFile = add(QStringLiteral("上传新版本"), &TFileFormView::actUploadFileExecute);
    toolBar->addSeparator();
    actEditLock = add(QStringLiteral("编辑锁"), &TFileFormView::actEditLockExecute);
    auto *spacer = new QWidget(toolBar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    toolBar->addWidget(spacer);
    auto *settings = new QToolButton(toolBar);
    auto *menu = new QMenu(settings);
    connect(menu->addAction(QStringLiteral("设置临时文件目录")), &QAction::triggered, this,
            [this] { btnSetTempFilePathClick(); });
    settings->setMenu(menu);
    toolBar->addWidget(settings)->setVisible(false);

    auto *center = new QWidget;
    auto *centerLayout = new QVBoxLayout(center);
    centerLayout->setContentsMargins(0, 0, 0, 0);
    FPluginView = new TOrviPluginView(center);
    FPluginView->setObjectName(QStringLiteral("pnlPlugin"));
    FMessagePanel = new QLabel(center);
    FMessagePanel->setObjectName(QStringLiteral("pnlMsg"));
    FMessagePanel->setAlignment(Qt::AlignCenter);
    FMessagePanel->setStyleSheet(
        QStringLiteral("background-color:#3F3F3F;color:white;font-family:Tahoma;font-weight:bold;font-size:16px;"));
    centerLayout->addWidget(FPluginView);
    centerLayout->addWidget(FMessagePanel);
    FPluginView->hide();

    FInfoTabs = new QTabWidget;
    FInfoTabs->setFixedWidth(262);
    FInfoTabs->addTab(CreatePropertyPage(), QStringLiteral("文件属性"));
    FHistoryGrid = new TGxCustomDataGrid;
    FHistoryGrid->setObjectName(QStringLiteral("gridHistory"));
    FHistoryGrid->SetShowHeaderMenu(false);
    FHistoryGrid->SetShowDefaultPopupMenu(false);
    FHistoryGrid->SetOptions(TGridOptions{goRowSelect});
    FHistoryGrid->SetOptionsEx(TGridOptionsEx{goxHideVertLine, goxHideHorzLine});
    FHistoryGrid->SetDefaultRowHeight(23);
    FHistoryGrid->SetDefaultColWidth(73);
    FHistoryGrid->SetColCount(5);
    FHistoryGrid->SetRowCount(1);
    FHistoryGrid->SetColVisible(0, false);
    FHistoryGrid->SetRowVisible(0, false);
    FInfoTabs->addTab(FHistoryGrid, QStringLiteral("历史版本"));

    auto *splitter = new QSplitter;
    splitter->addWidget(center);
    splitter->addWidget(FInfoTabs);
    splitter->setStretchFactor(0, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(toolBar);
    layout->addWidget(splitter, 1);
}

QWidget *TFileFormView::CreatePropertyPage()
{
    auto *page = new QWidget;
    auto *layout = new QFormLayout(page);
    edtFileCaption = new QLineEdit;
    edtFileCaption->setObjectName(QStringLiteral("edtFileCaption"));
    layout->addRow(QStringLiteral("名称："), edtFileCaption);
    mmoDescription = new QPlainTextEdit;
    mmoDescription->setObjectName(QStringLiteral("mmoDescription"));
    layout->addRow(QStringLiteral("说明："), mmoDescription);
    lblFileSize = FileFormViewImpl::AddPropertyRow(*layout, QStringLiteral("大小："));
    lblFileSize->setObjectName(QStringLiteral("lblFileSize"));
    lblCreateTime = FileFormViewImpl::AddPropertyRow(*layout, QStringLiteral("创建时间："));
    lblCreateTime->setObjectName(QStringLiteral("lblCreateTime"));
    lblEditTime = FileFormViewImpl::AddPropertyRow(*layout, QStringLiteral("修改时间："));
    lblEditTime->setObjectName(QStringLiteral("lblEditTime"));
    btnSave = new QPushButton(QStringLiteral("保存"));
    btnSave->setObjectName(QStringLiteral("btnSave"));
    layout->addRow(btnSave);
    connect(edtFileCaption, &QLineEdit::textChanged, this, [this] { edtFileCaptionChange(); });
    connect(mmoDescription, &QPlainTextEdit::textChanged, this, [this] { mmoDescriptionChange(); });
    connect(btnSave, &QPushButton::clicked, this, [this] { btnSaveClick(); });
    return page;
}

QString TFileFormView::TemplateName()
{
    return FFileForm->ClassTemplateName();
}

QString TFileFormView::GetFormID()
{
    return FFileForm->FormID();
}

void TFileFormView::InitBizView(TOrviStringResponse &, const plat::JsonPtr &AContent, const QString &)
{
    InitFileForm(AContent);
}

void TFileFormView::InitFileForm(const plat::JsonPtr &AFormJo)
{
    TOrviBizView::SetIsChanged(false);
    FIsFileChanged = false;
    FFileForm->ReadFromJson(AFormJo);
    BindMainRow();
    FillProperties();
    FillHistory();
    UpdateActions();
    ShowPreview();
    UpdateCaption(FOrginFileName);
    FIsNeedRefreshData = false;
}

void TFileFormView::BindMainRow()
{
    // The rows of a form read again are gone: nothing points into them until bound.
    FMainTableInfo = nullptr;
    const TOrviFormDeltDataTable *main = FFileForm->DataTableList().Find(TemplateName());
    if (!main)
        RaiseOrviErrorFmt(QStringLiteral("返回数据集中找不到[%1]主表数据"), TemplateName());
    if (main->GetDataRowCount() == 0)
        RaiseOrviError(QStringLiteral("返回主表数据为空"));
    FFileTypeDataIndex = main->FindDataColumnIndex(QStringLiteral("m_type"));
    FFileNameDataIndex = main->FindDataColumnIndex(QStringLiteral("m_name"));
    FFileVersionDataIndex = main->FindDataColumnIndex(QStringLiteral("m_file_version"));
    FFileSizeDataIndex = main->FindDataColumnIndex(QStringLiteral("m_size"));
    FFileCreatorDataIndex = main->FindDataColumnIndex(QStringLiteral("m_creator_account"));
    FFileCreatTimeDataIndex = main->FindDataColumnIndex(QStringLiteral("m_create_time"));
    FFileEditorDataIndex = main->FindDataColumnIndex(QStringLiteral("m_updater_account"));
    FFileEditTimeDataIndex = main->FindDataColumnIndex(QStringLiteral("m_update_time"));
    FFileEditLockDataIndex = main->FindDataColumnIndex(QStringLiteral("m_edit_lock"));
    FFileDescriptionIndex = main->FindDataColumnIndex(QStringLiteral("m_description"));
    FMainTableInfo = main->DataRows(0);
    const TOrviTableMap *master = FFileForm->Template() ? FFileForm->Template()->GetMasterTableMap() : nullptr;
    FEditLockField =
        master ? dynamic_cast<TOrviStateFieldMap *>(master->FindFieldMap(QStringLiteral("m_edit_lock"))) : nullptr;
    FOrginFileName = FullFileName();
}

QString TFileFormView::MainValue(int AIndex) const
{
    return FMainTableInfo && AIndex >= 0 ? FMainTableInfo->GetAsString(AIndex) : QString();
}

QString TFileFormView::FullFileName() const
{
    const QString name = MainValue(FFileNameDataIndex);
    const QString type = MainValue(FFileTypeDataIndex);
    if (type.isEmpty() || name.endsWith(u'.' + type))
        return name;
    return name + u'.' + type;
}

bool TFileFormView::IsExecutable() const
{
    return FileFormViewImpl::IsRunnableExt(MainValue(FFileTypeDataIndex))
           || FileFormViewImpl::IsRunnableExt(QFileInfo(OrviLocalFileName(FullFileName())).suffix());
}

bool TFileFormView::MayEdit() const
{
    return FFileForm->Permissions().CanEdit() && !FFileForm->IsLocked;
}

bool TFileFormView::MayView() const
{
    return FFileForm->Permissions().CanQuery() || FFileForm->Permissions().CanEdit();
}

bool TFileFormView::MayDownload() const
{
    return FFileForm->Permissions().HasPermission(QStringLiteral("download"));
}

bool TFileFormView::IsEditLocked() const
{
    return FMainTableInfo && FFileEditLockDataIndex >= 0 && FMainTableInfo->GetAsBoolean(FFileEditLockDataIndex);
}

void TFileFormView::FillProperties()
{
    GetUpdateCtrl().BeginUpdate();
    const QString suffix = u'.' + MainValue(FFileTypeDataIndex);
    QString caption = FOrginFileName;
    if (caption.endsWith(suffix))
        caption.chop(suffix.size());
    edtFileCaption->setText(caption);
    mmoDescription->setPlainText(MainValue(FFileDescriptionIndex));
    edtFileCaption->setReadOnly(!MayEdit());
    mmoDescription->setReadOnly(!MayEdit());
    lblFileSize->setText(FormatByteCount(MainValue(FFileSizeDataIndex).toLongLong()));
    const QString createTime = MainValue(FFileCreatTimeDataIndex);
    const QString creator = MainValue(FFileCreatorDataIndex);
    const QString editTime = MainValue(FFileEditTimeDataIndex);
    const QString editor = MainValue(FFileEditorDataIndex);
    lblCreateTime->setText(QStringLiteral("%1 (%2)").arg(createTime, creator));
    lblEditTime->setText(QStringLiteral("%1 (%2)").arg(editTime.isEmpty() ? createTime : editTime,
                                                      editor.isEmpty() ? creator : editor));
    btnSave->setVisible(MayEdit());
    GetUpdateCtrl().EndUpdate();
}

void TFileFormView::FillHistory()
{
    FHistoryGrid->Split(QRect(0, 0, FHistoryGrid->ColCount(), FHistoryGrid->RowCount()));
    FHistoryGrid->SetRowCount(1);
    const TOrviFormDeltDataTable *history = FFileForm->DataTableList().Find(FileFormViewImpl::HistoryTableCaption);
    if (!history)
        return;
    const int count = history->GetDataRowCount();
    FHistoryGrid->SetRowCount(2 * count + 1);
    const int name = history->FindDataColumnIndex(QStringLiteral("m_name"));
    const int creator = history->FindDataColumnIndex(QStringLiteral("m_creator_account"));
    const int size = history->FindDataColumnIndex(QStringLiteral("m_file_size"));
    const int time = history->FindDataColumnIndex(QStringLiteral("m_create_time"));
    const int version = history->FindDataColumnIndex(QStringLiteral("m_file_version"));
    const QString current = MainValue(FFileVersionDataIndex);
    const auto value = [](const TOrviDataRow &ARow, int AIndex) {
        return AIndex >= 0 ? ARow.GetAsString(AIndex) : QString();
    };
    for (int i = 0; i < count; ++i) {
        const TOrviDataRow &row = *history->DataRows(count - 1 - i);
        const int top = 2 * i + 1;
        FHistoryGrid->Merge(QRect(QPoint(1, top), QPoint(4, top)));
        TGxCell &title = FHistoryGrid->GetCells(1, top);
        const bool isCurrent = version >= 0 && row.GetAsString(version) == current;
        title.SetText((isCurrent ? QStringLiteral("【当前】") : QString()) + value(row, name));
        title.GetStyle().SetFontStyle(TFontStyles{fsBold});
        title.GetStyle().SetFontSize(9);
        FHistoryGrid->SetRowHeights(top, 30);
        FHistoryGrid->Merge(QRect(QPoint(1, top + 1), QPoint(4, top + 1)));
        TGxCell &detail = FHistoryGrid->GetCells(1, top + 1);
        detail.SetText(QStringLiteral("%1 创建于%2 %3")
                           .arg(value(row, creator), value(row, time),
                                FormatFileSize(size >= 0 ? row.GetAsInt64(size) : 0)));
        detail.GetStyle().SetFontColor(0xBDBDBD);
        for (int col = 1; col <= 4; ++col)
            FHistoryGrid->GetCells(col, top + 1).GetStyle().SetBorder(gbBottom, gbsDotted, 0xBDBDBD);
    }
}

void TFileFormView::UpdateActions()
{
    actDownloadFile->setEnabled(MayDownload());
    actUploadFile->setVisible(MayEdit());
    actEditLock->setVisible(MayEdit());
    actPreview->setVisible(!IsExecutable() && MayView());
    actEdit->setVisible(!IsExecutable() && MayEdit());
    if (!actEditLock->isVisible() || !FEditLockField)
        return;
    const bool locked = IsEditLocked();
    actEditLock->setText(locked ? FEditLockField->CancelCaption : FEditLockField->DoCaption);
    actEditLock->setData(locked ? 20 : 19);
}

void TFileFormView::ShowMessage(const QString &AText)
{
    FPluginView->hide();
    FMessagePanel->setText(AText);
    FMessagePanel->show();
}

void TFileFormView::ShowPreview()
{
    FFileSystemWatcher->SetActived(false);
    ShowMessage(QString());
    if (IsExecutable())
        return ShowMessage(FileFormViewImpl::NotSupportedText);
    if (!MayView())
        return ShowMessage(QStringLiteral("没有预览权限"));
    if (!FViewPlugin->OpenView(QString(), MainValue(FFileTypeDataIndex)))
        return ShowMessage(FileFormViewImpl::NoPluginText);
    ShowMessage(QStringLiteral("下载文件中"));
    QCoreApplication::processEvents();
    if (ObtainLocalFile())
        PreviewFile(FDownloadFileName, MainValue(FFileTypeDataIndex), false);
    else
        ShowMessage(QStringLiteral("下载文件失败, 请点击【预览】重试"));
}

bool TFileFormView::ObtainLocalFile()
{
    if (!FDownloadFileName.isEmpty()) {
        const QFileInfo local(FDownloadFileName);
        if (local.exists() && local.size() > 0
            && (GetFileLastWriteTime(FDownloadFileName) == FDownloadFileDateTime || FIsFileChanged))
            return true;
    }
    const QString folder = TOrviPath::GetPathObj().GetQuillgridTemporaryFilesPath() + NewGuidText();
    if (::mkdir(QFile::encodeName(folder).constData(), 0700) != 0) {
        ShowHintMsg(QStringLiteral("创建临时文件存放目录出错"), QStringLiteral("提示"));
        return false;
    }
    const QString fileName = folder + u'/' + OrviLocalFileName(FullFileName());
    try {
        QFile file;
        OrviOpenForWriting(file, fileName, TOrviCreateMode::NewFile);
        DownloadTo(file);
    } catch (const std::exception &E) {
        QFile::remove(fileName);
        HandleException(QStringLiteral("下载文件"), E);
        return false;
    }
    FDownloadFileName = fileName;
    FDownloadFileDateTime = GetFileLastWriteTime(fileName);
    return true;
}

void TFileFormView::DownloadTo(QFile &AFile)
{
    OrviDownloadInto(CreateBizPageService(), GetFullUrl(), AFile);
}

bool TFileFormView::PreviewFile(const QString &AFileName, const QString &AFileExt, bool IsEditFileWhenCannotPreview)
{
    FMessagePanel->hide();
    FPluginView->show();
    if (FViewPlugin->OpenView(QString(), AFileExt)) {
        try {
            FViewPlugin->DisplayContentFromFile(AFileName);
        } catch (const std::exception &E) {
            HandleException(E);
            return false;
        }
        return true;
    }
    return IsEditFileWhenCannotPreview && OpenLocalFile(AFileName);
}

bool TFileFormView::OpenLocalFile(const QString &AFileName)
{
    if (!OrviIsViewableFile(AFileName)) {
        ShowMessage(FileFormViewImpl::NotSupportedText);
        return false;
    }
    return plat::OpenWithDefaultProgram(AFileName);
}

bool TFileFormView::EditFile(const QString &AFileName)
{
    if (!OrviIsViewableFile(AFileName)) {
        ShowMessage(FileFormViewImpl::NotSupportedText);
        return true;
    }
    FFileSystemWatcher->SetWatchedDir(AFileName);
    FFileSystemWatcher->SetActived(true);
    plat::OpenWithDefaultProgram(AFileName);
    return true;
}

void TFileFormView::actPreviewExecute()
{
    if (ObtainLocalFile())
        PreviewFile(FDownloadFileName, MainValue(FFileTypeDataIndex), true);
}

void TFileFormView::actEditExecute()
{
    if (AskEditLock() && ObtainLocalFile())
        EditFile(FDownloadFileName);
}

bool TFileFormView::AskEditLock()
{
    if (!MayEdit() || IsEditLocked())
        return true;
    if (!QueryOkCancelMsg(QStringLiteral("锁定文件后除你之外的所有协作成员将不能修改文件(即无法编辑辑、上传新版本、重命名或删除），"
                                         "且他们能看到你正在编辑文件的提示。"),
                          QStringLiteral("锁定文件")))
        return true;
    try {
        SetFormOption(FEditLockField ? FEditLockField->Name() : QString(), true);
    } catch (const std::exception &E) {
        HandleException(QStringLiteral("锁定文件"), E);
        return false;
    }
    return true;
}

void TFileFormView::actEditLockExecute()
{
    if (!MayEdit() || !QueryYesNoMsg(QStringLiteral("确定执行%1吗").arg(actEditLock->text()), QStringLiteral("询问")))
        return;
    try {
        SetFormOption(FEditLockField ? FEditLockField->Name() : QString(), !IsEditLocked());
    } catch (const std::exception &E) {
        HandleException(E);
    }
}

void TFileFormView::SetFormOption(const QString &AFieldName, bool AValue)
{
    if (AFieldName.isEmpty())
        return;
    if (MayEdit() && GetIsChanged() && !edtFileCaption->text().trimmed().isEmpty()) {
        SaveToServer();
        BroadcastFormUpdated();
    }
    const QString options = TOrviSetFormOptionHelper::GetSetFormOptionJson(AFieldName, AValue, FFileForm->Version());
    QString state;
    TOrviFormSaver::SetFormOptions(*this, TemplateName(), GetFormID(), options, state);
    FFileForm->UpdateMasterTableData(state);
    BindMainRow();
    BroadcastFormUpdated();
    AfterSave();
}

void TFileFormView::actUploadFileExecute()
{
    QString fileName;
    if (!MayEdit() || !TOrviFileDlg::GetOpenFile(QString(), QString(), fileName))
        return;
    FDownloadFileName = fileName;
    SetIsChanged(true);
    FIsFileChanged = true;
    Save();
}

void TFileFormView::actDownloadFileExecute()
{
    try {
        OrviDownloadFileAs(CreateBizPageService(), GetFullUrl(), FullFileName(), MainValue(FFileTypeDataIndex));
    } catch (const std::exception &E) {
        HandleException(E);
    }
}

void TFileFormView::actRefreshExecute()
{
    const bool watching = FFileSystemWatcher->Actived();
    try {
        QString json;
        TOrviFormReader::LoadForm(*GetPageService(), GetFullUrl(), json);
        InitFileForm(plat::TJsonNode::Parse(json));
    } catch (const std::exception &E) {
        HandleException(E);
    }
    FFileSystemWatcher->SetActived(watching);
}

void TFileFormView::actExitExecute()
{
    CloseView();
}

void TFileFormView::edtFileCaptionChange()
{
    if (GetUpdateCtrl().IsUpdating() || !FMainTableInfo || FFileNameDataIndex < 0)
        return;
    const QString type = MainValue(FFileTypeDataIndex);
    const QString name = edtFileCaption->text().trimmed();
    FMainTableInfo->SetAsString(FFileNameDataIndex, type.isEmpty() ? name : name + u'.' + type);
    ChangedByTimer(FileFormViewImpl::kChangeDelayMs);
}

void TFileFormView::mmoDescriptionChange()
{
    if (GetUpdateCtrl().IsUpdating() || !FMainTableInfo || FFileDescriptionIndex < 0)
        return;
    FMainTableInfo->SetAsString(FFileDescriptionIndex, mmoDescription->toPlainText().trimmed());
    ChangedByTimer(FileFormViewImpl::kChangeDelayMs);
}

void TFileFormView::SetIsChanged(bool AValue)
{
    TOrviFormFillBaseView::SetIsChanged(AValue);
    if (AValue)
        UpdateCaption(u'*' + FOrginFileName);
}

void TFileFormView::FileSystemWatcher1Change(TFileOperation, const QString &, const QString &)
{
    if (!FFileForm->Permissions().CanEdit())
        return;
    FIsFileChanged = true;
    SetIsChanged(true);
    FAutoSaveTimer->start();
}

void TFileFormView::tmrAutoSaveTimer()
{
    FAutoSaveTimer->stop();
    Save();
}

void TFileFormView::btnSaveClick()
{
    Save();
}

bool TFileFormView::Save()
{
    if (!GetIsChanged() || !MayEdit())
        return true;
    if (edtFileCaption->text().trimmed().isEmpty()) {
        FInfoTabs->setCurrentIndex(0);
        edtFileCaption->setFocus();
        ShowHintMsg(QStringLiteral("文件名称为空"), QStringLiteral("提示"));
        return false;
    }
    try {
        SaveToServer();
        AfterSave();
        BroadcastFormUpdated();
    } catch (const std::exception &E) {
        HandleException(E);
    }
    return false;
}

void TFileFormView::SaveToServer()
{
    if (!FMainTableInfo)
        RaiseOrviError(QStringLiteral("返回主表数据为空"));
    FMainTableInfo->SetState(ldsModify);
    if (FIsFileChanged) {
        TOrviFormSaver::SaveFileForm(*this, GetFullUrl(), *FFileForm, FDownloadFileName, true);
        FIsNeedRefreshData = true;
    } else {
        QString contentType;
        TOrviFormSaver::SaveRangeForm(*this, GetFullUrl(), *FFileForm, contentType);
    }
    BindMainRow();
}

void TFileFormView::AfterSave()
{
    TOrviBizView::SetIsChanged(false);
    FDownloadFileDateTime = GetFileLastWriteTime(FDownloadFileName);
    FillProperties();
    UpdateActions();
    UpdateCaption(FOrginFileName);
    if (FIsNeedRefreshData)
        ReloadForm();
    if (FIsFileChanged && !PreviewFile(FDownloadFileName, MainValue(FFileTypeDataIndex), false))
        ShowMessage(FileFormViewImpl::NoPluginText);
    FIsFileChanged = false;
}

void TFileFormView::ReloadForm()
{
    try {
        QString json;
        TOrviFormReader::LoadForm(*GetPageService(), GetFullUrl(), json);
        FFileForm->ReadFromJsonStr(json);
        BindMainRow();
        FillProperties();
        FillHistory();
        UpdateActions();
        FIsNeedRefreshData = false;
    } catch (const std::exception &E) {
        HandleException(E);
    }
}

void RegisterFileFormView()
{
    RegisterContentTypeView<TFileFormView>();
}
