#include "FileListView.h"

#include "FileLog.h"
#include "OrviBizField.h"
#include "OrviBizViewBroadcastMsg.h"
#include "OrviBizViewUrl.h"
#include "OrviClientFormula.h"
#include "OrviDataGrid.h"
#include "OrviDataRow.h"
#include "OrviDataTable.h"
#include "OrviException.h"
#include "OrviExceptionMessage.h"
#include "OrviFileDlg.h"
#include "OrviFileTransfer.h"
#include "OrviFilterView.h"
#include "OrviFormActionExecutor.h"
#include "OrviFilterItem.h"
#include "OrviFolderRenameView.h"
#include "OrviFormPermission.h"
#include "OrviFormPersister.h"
#include "OrviFormProcedureExecutor.h"
#include "OrviListBizObjectSetLoader.h"
#include "OrviMessageLayer.h"
#include "OrviNetResponse.h"
#include "OrviPageInfo.h"
#include "OrviPageService.h"
#include "OrviParamBindManager.h"
#include "OrviQueryInfo.h"
#include "OrviRunSpecManager.h"
#include "OrviSetFormOptionHelper.h"
#include "OrviTableMap.h"
#include "OrviToolbarDycBtnUpdateHelper.h"
#include "OrviUpdateController.h"
#include "OrviUploadAction.h"
#include "OrviUserTemplate.h"
#include "OrviVertExBizTable.h"

#include <ErrorView.h>
#include <GxCanvas.h>
#include <GxFormulaValue.h>
#include <JsonNode.h>
#include <OrviBizContentProcess.h>
#include <OrviPageEvent.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtCore/QScopeGuard>
#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QStyle>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QVBoxLayout>

namespace FileListViewImpl {

const QString FolderType = QStringLiteral("文件夹");
const QString FileFilter =
    QStringLiteral("所有|*.*|文本|*.txt|Word|*.docx;*doc|Excel|*.xlsx;*.xls|PPT|*.pptx;*.ppt|"
                   "图片|*.tee;*.gif;*.png;*.jpg;*.jpeg;*.bmp;*.tif;*.tiff;*.ico;*.emf;*.wmf|GIF图片|*.gif|"
                   "PNG图片|*.png|JPEG图片|*.jpg,*.jpeg|Bitmaps图片|*.bmp");
constexpr int IconLeft = 5;
constexpr int TextLeft = 27;
// The other columns' texts keep off their left edge, so that a type does not
// run into the size drawn flush right in the cell before it.
constexpr int CellTextLeft = 4;

QString Member(const TOrviDataTable &ATable, const char16_t *AName)
{
    const int column = ATable.FindDataColumnIndex(QString::fromUtf16(AName));
    return column >= 0 ? ATable.DataRows(0)->GetAsString(column) : QString();
}

bool HasAccessListRight(const TOrviFormPermissions &APermissions)
{
    return APermissions.HasPermission(QStringLiteral("createACL")) ||
           APermissions.HasPermission(QStringLiteral("updateACL")) ||
           APermissions.HasPermission(QStringLiteral("deleteACL"));
}

// The wait cursor while it lives.
struct TWaitCursor
{
    TWaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TWaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    TWaitCursor(const TWaitCursor &) = delete;
    TWaitCursor &operator=(const TWaitCursor &) = delete;
};

} // namespace FileListViewImpl

using OrviSheetFormIOLoad::TOrviListBizObjectSetLoader;

// The list form of a folder.

void TOrviFileItemListForm::ReadFromJson(const plat::JsonPtr &AFormListJson)
{
    TOrviListForm::ReadFromJson(AFormListJson);
    const plat::JsonPtr tables = AFormListJson->Get(QStringLiteral("dataTableList"));
    if (!tables || tables->Count() < 2)
        RaiseOrviError(QStringLiteral("文件夹总表信息未返回当前文件信息，请联系开发人员检查!"));
    TOrviDataTable folder;
    folder.InitDataTable(tables->At(1));
    if (folder.GetDataRowCount() == 0)
        RaiseOrviError(QStringLiteral("文件夹总表返回的当前文件信息为空，请联系开发人员检查!"));
    using FileListViewImpl::Member;
    FCurFolderID = Member(folder, u"m_id");
    FParentFolderID = Member(folder, u"m_parentId");
    FFolderCaption = Member(folder, u"m_caption");
    FParentFolderHref = Member(folder, u"m_parent_href");
}

void TOrviFileItemListForm::Refresh(TOrviPageService &APageService, const QString &AUrl)
{
    try {
        QString json;
        TOrviFormReader::LoadForm(APageService, AUrl, json);
        ReadFromJsonStr(json);
    } catch (std::exception &E) {
        ReraiseWithContext(QStringLiteral("打开文件夹"), E);
    }
}

// Files changed elsewhere.

void TOrviModifiedFileGroup::UniqueAdd(const QString &AFileID)
{
    if (!FFileIDs.contains(AFileID))
        FFileIDs << AFileID;
}

TOrviModifiedFileGroup *TOrviModifiedFileManager::FindGroup(const QString &ATemplateName) const
{
    for (const auto &group : FGroups)
        if (group->TemplateName() == ATemplateName)
            return group.get();
    return nullptr;
}

void TOrviModifiedFileManager::AddFile(const QString &ATemplateName, const QString &AFileID)
{
    TOrviModifiedFileGroup *group = FindGroup(ATemplateName);
    if (!group)
        group = FGroups.emplace_back(std::make_unique<TOrviModifiedFileGroup>(ATemplateName)).get();
    group->UniqueAdd(AFileID);
}

bool TOrviModifiedFileManager::HasFile(const QString &ATemplateName, const QString &AFileID) const
{
    const TOrviModifiedFileGroup *group = FindGroup(ATemplateName);
    return group && group->FileIDs().contains(AFileID);
}

// The folder's analyser.

TOrviFolderEventAnalyser::TOrviFolderEventAnalyser(TFileListView &AListView)
    : TOrviFormListEventAnalyser(AListView), FListView(AListView)
{
}

std::unique_ptr<TOrviParamBindManager> TOrviFolderEventAnalyser::GetSysParaBindListProc(const QString &ASysParamId)
{
    if (ASysParamId != u"folder")
        return TOrviFormListEventAnalyser::GetSysParaBindListProc(ASysParamId);
    const TOrviFileItemListForm *folder = FListView.FileListForm();
    auto binds = std::make_unique<TOrviParamBindManager>();
    // Text literals of the formula language: a quote inside is doubled, so
    // that a caption never ends the literal and runs as a formula.
    const auto quoted = [](QString AText) { return u'"' + AText.replace(u'"', QStringLiteral("\"\"")) + u'"'; };
    binds->AddParamBind(QStringLiteral("m_parentId"), quoted(folder ? folder->CurFolderID() : QString()), false);
    binds->AddParamBind(QStringLiteral("m_parent_caption"), quoted(folder ? folder->FolderCaption() : QString()),
                        false);
    return binds;
}

// The view.

TFileListView::TFileListView(QWidget *AOwner)
    : TOrviBaseFormListView(AOwner), FPageInfoToolBarControl(std::make_unique<TOrviPageInfoTBXToolBarControl>()),
      FQueryInfo(std::make_unique<TOrviQueryInfo>()),
      FCustomBtnUpdateHelper(std::make_unique<TOrviBizFormToolDycBtnUpdateHelper>())
{
    SetCaption(QStringLiteral("文件总表"));
    CreateLayout();
    // The analyser makes the view's control centre, which takes the tool bar
    // it finds then: the template's client buttons go on it.
    FClientEventAnalyser = std::make_unique<TOrviFolderEventAnalyser>(*this);
    FCustomBtnUpdateHelper->InitToolBar(FToolBar);
    FCustomBtnUpdateHelper->InitBizView(this);
    FPageInfoToolBarControl->Init(&GetUpdateCtrl(), this, [this](TOrviPageInfo &) { RebuildList(TQueryStep::Query); });
}

TFileListView::~TFileListView()
{
    // The base's destruction unhooks only its own events.
    UnhookAppEvents();
}

void TFileListView::CreateLayout()
{
    FToolBar = new QToolBar(this);
    FToolBar->setObjectName(QStringLiteral("tbFunction"));
    const auto add = [this](const QString &ACaption, void (TFileListView::*AHandler)()) {
        QAction *action = FToolBar->addAction(ACaption);
        action->setObjectName(ACaption);
        connect(action, &QAction::triggered, this, [this, AHandler] { (this->*AHandler)(); });
        return action;
    };
    add(QStringLiteral("向上"), &TFileListView::actUpExecute);
    FToolBar->addSeparator();
    add(QStringLiteral("刷新"), &TFileListView::actRefreshExecute);
    add(QStringLiteral("打开"), &TFileListView::actOpenExecute);
    add(QStringLiteral("删除"), &TFileListView::actDeleteExecute);
    add(QStringLiteral("下载文件"), &TFileListView::actDownloadExecute);
    add(QStringLiteral("上传文件"), &TFileListView::actUploadExecute);
    FToolBar->addSeparator();
    add(QStringLiteral("设计"), &TFileListView::actDesignExecute)->setText(QStringLiteral("属性"));
    FToolBar->addSeparator();

    grdFiles = new TOrviDataGrid(this);
    grdFiles->setObjectName(QStringLiteral("grdFiles"));
    grdFiles->SetOptions(TGridOptions{goRangeSelect, goRowSelect});
    grdFiles->SetOptionsEx(TGridOptionsEx{goxHideVertLine, goxHideHorzLine});
    grdFiles->SetDefaultRowHeight(22);
    grdFiles->setStyleSheet(QStringLiteral("background: white;"));
    FPagingBar = CreatePagingBar();
    FPagingBar->hide();

    tmrOpenRow = new QTimer(this);
    tmrOpenRow->setSingleShot(true);
    tmrOpenRow->setInterval(OpenRowDelayMs);
    connect(tmrOpenRow, &QTimer::timeout, this, &TFileListView::OpenSelectedRow);
    tmrRefresh = new QTimer(this);
    tmrRefresh->setSingleShot(true);
    tmrRefresh->setInterval(RefreshDelayMs);
    connect(tmrRefresh, &QTimer::timeout, this, [this] {
        ClosePopupDlg();
        ReLoadView();
    });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(FToolBar);
    layout->addWidget(grdFiles, 1);
    layout->addWidget(FPagingBar);
}

QToolBar *TFileListView::CreatePagingBar()
{
    auto *bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("tbPageInfo"));
    const auto label = [bar](const QString &AText) {
        auto *item = new QLabel(AText, bar);
        bar->addWidget(item);
        return item;
    };
    const auto combo = [bar](const QStringList &AItems) {
        auto *box = new QComboBox(bar);
        box->setEditable(true);
        box->addItems(AItems);
        bar->addWidget(box);
        return box;
    };
    label(QStringLiteral("共"));
    QLabel *records = label(QStringLiteral("0"));
    label(QStringLiteral("条记录"));
    QLabel *pages = label(QStringLiteral("0"));
    label(QStringLiteral("页"));
    QAction *showAll = bar->addAction(QStringLiteral("显示全部"));
    QAction *first = bar->addAction(QStringLiteral("首页"));
    QAction *previous = bar->addAction(QStringLiteral("上页"));
    QAction *next = bar->addAction(QStringLiteral("下页"));
    QAction *last = bar->addAction(QStringLiteral("尾页"));
    label(QStringLiteral("当前页"));
    QComboBox *page = combo({});
    label(QStringLiteral("每页"));
    QComboBox *size = combo({"5", "10", "20", "50", "70", "100"});
    FPageInfoToolBarControl->InitToolBar(bar);
    FPageInfoToolBarControl->InitToolBarControls(records, pages, showAll, first, last, previous, next, page, size);
    return bar;
}

QAction *TFileListView::Action(const QString &ACaption) const
{
    return FToolBar->findChild<QAction *>(ACaption);
}

QWidget *TFileListView::GetMainToolBarCtrl()
{
    return FToolBar;
}

TGxCustomDataGrid *TFileListView::GetListGrid()
{
    return grdFiles;
}

TOrviQueryInfo &TFileListView::GetQueryInfo()
{
    return *FQueryInfo;
}

TOrviPageInfo &TFileListView::GetPageInfo()
{
    return *FQueryInfo->PageInfo();
}

QString TFileListView::TemplateName()
{
    return FFileListForm ? FFileListForm->TemplateName() : QString();
}

// Loading.

void TFileListView::InitBizView(TOrviStringResponse &AData, const plat::JsonPtr &AContent, const QString &)
{
    if (FNeedInitView)
        SetSideBar();
    FNeedInitView = true;
    UpdateData(AContent);
    UpdateUrl(AData.Url());
    setObjectName(TemplateName());
    RebuildList(TQueryStep::None);
}

void TFileListView::SetSideBar()
{
    TOrviPageService *service = GetPageService();
    if (!service)
        return;
    service->SetBarDesign(QStringLiteral("leftBar"), false);
    service->SetSideBarSkin(QStringLiteral("leftBar"), QString());
}

void TFileListView::InitPageEvents(TOrviPageEvents &APageEvents)
{
    TOrviBaseFormListView::InitPageEvents(APageEvents);
    if (GetIsDlg())
        return;
    FPageEvents = &APageEvents;
    APageEvents.FOnBookmark = [this](QObject *, const QString &ABookmark) { ExecuteBookmark(ABookmark); };
}

void TFileListView::UnhookAppEvents()
{
    TOrviBaseFormListView::UnhookAppEvents();
    if (FPageEvents)
        FPageEvents->FOnBookmark = nullptr;
    FPageEvents = nullptr;
}

void TFileListView::ExecuteBookmark(const QString &) {}

TOrviRunSpecManager &TFileListView::GetFuncRunManager()
{
    if (!FRunSpecManager) {
        FRunSpecManager = TOrviRunSpecManagerCreator::Create(CreateBizPageService(), true);
        FRunSpecManager->InitSelfTemplateName(TemplateName());
    }
    return *FRunSpecManager;
}

void TFileListView::UpdateData(const plat::JsonPtr &AFileContentJo)
{
    if (!FFileListForm) {
        FFileListForm = std::make_unique<TOrviFileItemListForm>(TOrviConsole::No);
        FFileListForm->InitPageService(CreateBizPageService());
    }
    FFileListForm->ReadFromJson(AFileContentJo);
    FMainTableMap = FFileListForm->TableMap()->Clone();
    if (!FSrcTemplate)
        InitTempate(AFileContentJo);
}

void TFileListView::InitTempate(const plat::JsonPtr &AFileContentJo)
{
    FSrcTemplate = std::make_unique<TOrviUserTemplate>();
    FSrcTemplate->ReadFromJson(AFileContentJo);
    FFileListForm->SetTemplateName(FSrcTemplate->GetName());
    FClientFormula = std::make_unique<TOrviClientFormula>();
    FClientFormula->ReadFromJson(FSrcTemplate->ClientFormulaJo());
    FPageInfoConfig = FSrcTemplate->FormListConfig().PageInfoConfig();
    if (FPageInfoConfig.PageMode == TOrviPageMode::pmAddMore) {
        FPageInfoConfig.DefPageSize = std::clamp(FPageInfoConfig.DefPageSize, 5, 3000);
        FPageInfoConfig.IncRowCount = std::clamp(FPageInfoConfig.IncRowCount, 5, 3000);
    } else if (FPageInfoConfig.PageMode == TOrviPageMode::pmTurnOver) {
        FPageInfoConfig.DefPageSize = std::max(FPageInfoConfig.DefPageSize, 5);
    }
}

void TFileListView::QueryList()
{
    FFileListForm->QueryForm(GetFullUrl(), FQueryInfo->SaveToJson());
    FMainTableMap = FFileListForm->TableMap()->Clone();
}

void TFileListView::RebuildList(TQueryStep AStep)
{
    if (AStep == TQueryStep::Query)
        QueryList();
    FItemPermissionBuffer.clear();
    SetHasLoadBizTable(false);
    LoadBizTable(*FMainTableMap);
    UpdateListView(*FFileListForm->DataTable());
    grdFiles->SetLeftCol(1);
    UpdateCaption(FFileListForm->FolderCaption());
    // The count was written while the grid filled, under the caption of
    // the folder shown before: it names the folder now shown.
    ShowStatusText(QString());
    UpdateToolBar();
}

void TFileListView::RefreshDataList()
{
    TOrviPageInfo &page = *FQueryInfo->PageInfo();
    page.IsUseRowIndex = false;
    page.RowIndex = 0;
    page.PageIndex = 0;
    page.PageSize = FPageInfoConfig.DefPageSize;
    RebuildList(TQueryStep::Query);
}

void TFileListView::DoScrollToEnd(TOrviBizObjectSet *)
{
    if (!FFileListForm || GetUpdateCtrl().IsUpdating() || FPageInfoConfig.PageMode != TOrviPageMode::pmAddMore)
        return;
    const int loaded = grdFiles->RowCount() - 2;
    const int total = FFileListForm->PageInfo().Total;
    if (loaded >= total)
        return;
    const FileListViewImpl::TWaitCursor waiting;
    TOrviPageInfo &page = *FQueryInfo->PageInfo();
    page.IsUseRowIndex = true;
    page.RowIndex = loaded;
    page.PageSize = std::min(FPageInfoConfig.IncRowCount, total - loaded);
    ++page.PageIndex;
    ShowListStatus(QStringLiteral("正在加载更多数据，请稍等...."), false);
    QCoreApplication::processEvents();
    const std::int32_t current = grdFiles->CurRow();
    try {
        FFileListForm->QueryForm(GetFullUrl(), FQueryInfo->SaveToJson());
        TOrviListBizObjectSetLoader::ExecuteAppend(*GetDataListSet(), *FFileListForm->DataTable());
    } catch (const std::exception &E) {
        HandleException(E);
    }
    grdFiles->SetCurRow(current);
    ShowListStatus(QStringLiteral("成功加载数据%1条").arg(FFileListForm->DataTable()->GetDataRowCount()), true);
}

void TFileListView::UpdatePageInfoCtrl()
{
    if (!FFileListForm)
        return;
    FQueryInfo->PageInfo()->AssignKeyInfo(FFileListForm->PageInfo());
    if (FPageInfoConfig.PageMode == TOrviPageMode::pmTurnOver)
        FPageInfoToolBarControl->UpdateView();
    ShowStatusText(QString());
}

void TFileListView::ShowStatusText(const QString &APrefix)
{
    const bool filtered = FQueryInfo->RowFilterManager().SaveToJson()->Count() > 0;
    const QString text = (filtered ? QStringLiteral("查询%1(共%2条)") : QStringLiteral("%1(共%2条)"))
                             .arg(GetCaption())
                             .arg(FFileListForm ? FFileListForm->PageInfo().Total : 0);
    DoShowStatusInfo(APrefix + text, 2);
}

// The grid.

void TFileListView::InitBizTableManager(TGxCustomDataGrid &AGrid, const QString &ATemplateName,
                                        TOrviTableMap &ATableMap, bool IsHasQueryRow, const QString &AQueryRowTitle)
{
    TOrviBaseFormListView::InitBizTableManager(AGrid, ATemplateName, ATableMap, IsHasQueryRow, AQueryRowTitle);
    TOrviVertExBizTable &list = *GetDataListSet();
    list.SetOptions(list.GetOptions() | (1u << uboRowSelect));
    list.SetOnBizCellDraw([this](TOrviBizObjectSet *, TOrviBizObject *ARow, TOrviBizField *AField, TGxCanvas &ACanvas,
                                 const QRect &ARect) { DrawRowIcon(ARow, AField, ACanvas, ARect); });
    list.OnBizCellTextDraw = [this](TOrviBizObjectSet *, TOrviBizObject *ARow, TOrviBizField *AField,
                                    TGxCanvas &ACanvas, const QRect &ARect, const QString &AText,
                                    bool &ADefaultDraw) { DrawRowText(ARow, AField, ACanvas, ARect, AText, ADefaultDraw); };
    list.OnHandleDelSelectRow = [this](TOrviBizObjectSet *, bool &IsHandle) {
        IsHandle = true;
        actDeleteExecute();
    };
    BindRowFields();
}

void TFileListView::DoInitDataListSetField(TOrviBizObjectSet *ABizObjectSet)
{
    const std::pair<QString, TOrviFieldType> keys[] = {{FMainTableMap->ObjIdFieldName, lftString},
                                                       {FMainTableMap->VersionFieldName, lftInteger},
                                                       {FMainTableMap->LockedFieldName, lftBoolean}};
    for (const auto &[name, type] : keys)
        if (ABizObjectSet->FieldList().IndexOfByFieldName(name) < 0)
            ABizObjectSet->AddSysKeyField(name, type);
}

int TFileListView::FieldIndexOf(const QString &AFieldName) const
{
    const int index = GetDataListSet()->FieldList().IndexOfByFieldName(AFieldName);
    if (index < 0)
        RaiseOrviErrorFmt(QStringLiteral("无法找到类型数据项%1, 请联系开发人员检查!"), AFieldName);
    return index;
}

void TFileListView::BindRowFields()
{
    FNameFieldIndex = FieldIndexOf(QStringLiteral("m_name"));
    FFileSizeFieldIndex = FieldIndexOf(QStringLiteral("m_size"));
    FItemTypeFieldIndex = FieldIndexOf(QStringLiteral("m_type"));
    FPermissionFieldIndex = FieldIndexOf(QStringLiteral("m_permissionlist"));
    FTemplateNameFieldIndex = FieldIndexOf(QStringLiteral("m_templateName"));
    FHrefFieldIndex = FieldIndexOf(QStringLiteral("m_href"));
    const TOrviBizFieldList &fields = GetDataListSet()->FieldList();
    FVersionFieldIndex = fields.IndexOfByFieldName(FMainTableMap->VersionFieldName);
    FLockFieldIndex = fields.IndexOfByFieldName(FMainTableMap->LockedFieldName);
}

QString TFileListView::RowText(TOrviBizObject &ARow, int AFieldIndex) const
{
    return AFieldIndex >= 0 ? ARow.GetCell(AFieldIndex)->AsString() : QString();
}

bool TFileListView::IsLeftmostField(const TOrviBizField *AField) const
{
    return AField && AField == GetDataListSet()->GetLeftPosVisibleBizField();
}

void TFileListView::DrawRowIcon(TOrviBizObject *ARow, TOrviBizField *AField, TGxCanvas &ACanvas, const QRect &ARect)
{
    if (!ARow || !IsLeftmostField(AField))
        return;
    static const QStyle::StandardPixmap icons[] = {QStyle::SP_DirIcon, QStyle::SP_DirLinkIcon, QStyle::SP_FileIcon};
    const QPixmap icon = QApplication::style()->standardIcon(icons[ItemKind(*ARow)]).pixmap(16, 16);
    if (ARect.width() < icon.width() || ARect.height() < icon.height())
        return;
    ACanvas.Painter().drawPixmap(ARect.left() + FileListViewImpl::IconLeft,
                                 ARect.top() + (ARect.height() - icon.height()) / 2, icon);
}

void TFileListView::DrawRowText(TOrviBizObject *ARow, TOrviBizField *AField, TGxCanvas &ACanvas, const QRect &ARect,
                                const QString &AText, bool &ADefaultDraw)
{
    if (!ARow || !AField)
        return;
    const bool leftmost = IsLeftmostField(AField);
    const int textLeft = ARect.left() + (leftmost ? FileListViewImpl::TextLeft : FileListViewImpl::CellTextLeft);
    if (AField->FieldIndex() == FFileSizeFieldIndex) {
        ADefaultDraw = false;
        TOrviBizCell *size = ARow->GetCell(FFileSizeFieldIndex);
        if (!size->IsNull() && !size->AsString().isEmpty())
            OrviDrawFileSize(ACanvas, ARect, size->AsInteger(), textLeft);
        return;
    }
    ADefaultDraw = false;
    QPainter &painter = ACanvas.Painter();
    painter.save();
    painter.setFont(ACanvas.PixelFont());
    painter.setPen(plat::ToQColor(ACanvas.FontColor));
    painter.drawText(QRect(QPoint(textLeft, ARect.top()), ARect.bottomRight()), Qt::AlignLeft | Qt::AlignVCenter,
                     AText);
    painter.restore();
}

// Rows.

TFileListView::TItemKind TFileListView::ItemKind(TOrviBizObject &ARow)
{
    if (RowText(ARow, FItemTypeFieldIndex).compare(FileListViewImpl::FolderType, Qt::CaseInsensitive) != 0)
        return ikFile;
    return FileListViewImpl::HasAccessListRight(RowPermissions(ARow)) ? ikFolder : ikSharedFolder;
}

const TOrviFormPermissions &TFileListView::RowPermissions(TOrviBizObject &ARow)
{
    auto &found = FItemPermissionBuffer[&ARow];
    if (!found) {
        found = std::make_unique<TOrviFormPermissions>();
        for (const QString &word : RowText(ARow, FPermissionFieldIndex).split(u',', Qt::SkipEmptyParts))
            found->Add(word.trimmed());
    }
    return found->IsEmpty() ? FFileListForm->Permissions() : *found;
}

TOrviBizObject *TFileListView::SelectedRow()
{
    return GetDataListSet() ? GetSelect() : nullptr;
}

TOrviBizObject *TFileListView::FindRow(const QString &ATemplateName, const QString &AFormID)
{
    TOrviVertExBizTable *list = GetDataListSet();
    for (int i = 0; list && i < list->GetObjectCount(); ++i) {
        TOrviBizObject &row = *list->GetBizObject(i);
        if (row.GetObjectID() == AFormID
            && RowText(row, FTemplateNameFieldIndex).compare(ATemplateName, Qt::CaseInsensitive) == 0)
            return &row;
    }
    return nullptr;
}

QString TFileListView::RowFormUrl(TOrviBizObject &ARow) const
{
    return TOrviBizPageServiceUrl::GetFormUri(const_cast<TFileListView *>(this)->CreateBizPageService(),
                                              OrviUrlPathSegment(RowText(ARow, FTemplateNameFieldIndex)),
                                              OrviUrlPathSegment(ARow.GetObjectID()));
}

// The toolbar.

void TFileListView::UpdateToolBar()
{
    if (!FFileListForm || !GetDataListSet())
        return;
    if (FNeedInitView) {
        FNeedInitView = false;
        FClientEventAnalyser->InitSrcTemplate(FSrcTemplate.get());
        FClientEventAnalyser->InitParam(*FClientFormula, FMainTableMap.get(), &FFileListForm->Permissions());
        FClientEventAnalyser->InitView();
        FClientEventAnalyser->UpdateToolBar();
        FClientEventAnalyser->ExecuteTimer();
    } else {
        FClientEventAnalyser->UpdateToolBar();
    }
    UpdateStateButtons();
    Action(QStringLiteral("向上"))->setEnabled(!FFileListForm->ParentFolderHref().isEmpty());
    Action(QStringLiteral("上传文件"))->setEnabled(FFileListForm->Permissions().CanCreate());
    UpdateRowActions(SelectedRow());
}

void TFileListView::UpdateStateButtons()
{
    FCustomBtnUpdateHelper->BeginUpdate();
    const auto update = qScopeGuard([this] { FCustomBtnUpdateHelper->EndUpdate(); });
    if (!FFileListForm->Permissions().CanEdit())
        return;
    int index = FCustomBtnUpdateHelper->GetStartIndex();
    const TOrviBizFieldList &fields = GetDataListSet()->FieldList();
    for (int i = 0; i < fields.Count(); ++i) {
        TOrviBizField *field = fields.Items(i);
        if (!field->IsStateField() || !field->Visible() || !field->IsStateManualTriggerType())
            continue;
        FCustomBtnUpdateHelper->AddStateBtn(index++, field, -1, [this, field] { StateBtnClick(field); });
    }
}

void TFileListView::UpdateRowActions(TOrviBizObject *ARow)
{
    const TOrviFormPermissions &list = FFileListForm->Permissions();
    const TItemKind kind = ARow ? ItemKind(*ARow) : ikFile;
    QAction *open = Action(QStringLiteral("打开"));
    open->setVisible(ARow);
    open->setEnabled(kind != ikFile || list.CanQuery() || list.CanEdit());
    Action(QStringLiteral("删除"))->setVisible(ARow);
    Action(QStringLiteral("删除"))->setEnabled(list.CanDel());
    QAction *download = Action(QStringLiteral("下载文件"));
    download->setVisible(ARow && kind == ikFile);
    download->setEnabled(list.HasPermission(QStringLiteral("download")));
    Action(QStringLiteral("设计"))->setVisible(ARow && kind != ikFile && RowPermissions(*ARow).CanEdit());
    for (int i = 0; i < FCustomBtnUpdateHelper->StateBtnCount(); ++i) {
        QAction *button = FCustomBtnUpdateHelper->GetDycBtn(i);
        TOrviBizField *field = FCustomBtnUpdateHelper->StateField(button);
        button->setVisible(ARow && kind == ikFile);
        if (!ARow || !field || kind != ikFile)
            continue;
        button->setEnabled(field->CanEdit());
        button->setText(ARow->GetCell(field->FieldIndex())->AsBoolean() ? field->CancelCaption() : field->DoCaption());
    }
}

void TFileListView::DoRowSelected(TOrviBizObject *ABizObject)
{
    TOrviBaseFormListView::DoRowSelected(ABizObject);
    if (FFileListForm)
        UpdateRowActions(ABizObject);
}

void TFileListView::DoBizObjectDblClick(TOrviBizObjectSet *, TOrviBizObject *, TOrviBizField *)
{
    QAction *open = Action(QStringLiteral("打开"));
    if (open->isVisible() && open->isEnabled())
        actOpenExecute();
}

void TFileListView::DoMenuPopup(TOrviBizObjectSet *ABizObjectSet, const QString &ATriggerGridName, QMenu *APopupMenu)
{
    TOrviBaseFormListView::DoMenuPopup(ABizObjectSet, ATriggerGridName, APopupMenu);
    TOrviBizObject *row = SelectedRow();
    if (!row || !APopupMenu)
        return;
    const TItemKind kind = ItemKind(*row);
    if (kind == ikFolder) {
        const TOrviFormPermissions &permissions = RowPermissions(*row);
        if (permissions.CanEdit())
            AddPopupMenuItem(*APopupMenu, QStringLiteral("重命名"), [this, row] { RenameRow(*row); });
        if (FileListViewImpl::HasAccessListRight(permissions))
            AddPopupMenuItem(*APopupMenu, QStringLiteral("协作"), [this] { actDesignExecute(); });
        if (permissions.HasPermission(QStringLiteral("update")))
            AddPopupMenuItem(*APopupMenu, QStringLiteral("移动"), {});
    } else if (kind == ikFile && FFileListForm->Permissions().CanQuery()) {
        AddPopupMenuItem(*APopupMenu, QStringLiteral("下载文件"), [this] { actDownloadExecute(); });
    }
}

void TFileListView::DoQueryRowPopupMenu(TOrviBizObjectSet *, QMenu &APopupMenu)
{
    AddPopupMenuItem(APopupMenu, QStringLiteral("隐藏列"), [this] { HideSelectedColumns(); });
    AddPopupMenuItem(APopupMenu, QStringLiteral("列设置"), [this] { SetColumnsVisible(); });
    AddPopupMenuItem(APopupMenu, QStringLiteral("恢复列默认设置"), [this] { ResetListHabit(); });
    APopupMenu.addSeparator();
}

// Actions.

void TFileListView::actUpExecute()
{
    EnterFolder(FFileListForm->ParentFolderHref());
}

void TFileListView::actRefreshExecute()
{
    try {
        RefreshDataList();
    } catch (const std::exception &E) {
        HandleException(E);
    }
}

void TFileListView::actOpenExecute()
{
    tmrOpenRow->start();
}

void TFileListView::OpenSelectedRow()
{
    TOrviBizObject *row = SelectedRow();
    if (!row)
        return;
    const TItemKind kind = ItemKind(*row);
    WriteLog(QStringLiteral("ItemType: %1").arg(int(kind)), TLogLevel::Error);
    if (kind == ikFolder || kind == ikSharedFolder)
        return EnterFolder(RowText(*row, FHrefFieldIndex));
    if (kind == ikFile)
        return OpenFile(RowText(*row, FHrefFieldIndex));
    ShowWarningMsg(QStringLiteral("无法打开文件项，类型:%1").arg(int(kind)), QStringLiteral("警告"));
}

void TFileListView::OpenFile(const QString &AHref)
{
    WriteLog(QStringLiteral("OpenHref:%1").arg(AHref), TLogLevel::Info);
    try {
        if (OrviIsOpenableUrl(GetFullUrl(AHref)))
            TOrviFormProcedureExecutor::OpenForm(*GetPageService(), GetFullUrl(AHref), QString(), QString());
    } catch (const std::exception &E) {
        HandleException(E);
    }
    WriteLog(QStringLiteral("OpenHref done"), TLogLevel::Info);
}

void TFileListView::EnterFolder(const QString &AHref)
{
    try {
        const QString url = GetFullUrl(AHref);
        if (!OrviIsOpenableUrl(url))
            return;
        FFileListForm->Refresh(*GetPageService(), url);
        FMainTableMap = FFileListForm->TableMap()->Clone();
        FNeedInitView = true;
        FQueryInfo->Clear();
        RebuildList(TQueryStep::None);
        UpdateUrl(url);
    } catch (const std::exception &E) {
        HandleException(E);
    }
}

void TFileListView::actDesignExecute()
{
    TOrviBizObject *row = SelectedRow();
    if (!row)
        return;
    const QString url = RowFormUrl(*row);
    if (ItemKind(*row) == ikFile)
        TOrviFormProcedureExecutor::OpenForm(*GetPageService(), url, QString(), QString());
    else
        TOrviFormProcedureExecutor::OpenDlg(this, GetPageService(), this, nullptr, url, QString(), false);
}

void TFileListView::RenameRow(TOrviBizObject &ARow)
{
    const QString templateName = RowText(ARow, FTemplateNameFieldIndex);
    const QString id = ARow.GetObjectID();
    TOrviFolderRenameView dialog(this);
    dialog.InitPageService(GetPageService());
    dialog.InitView(RowFormUrl(ARow), templateName, RowText(ARow, FNameFieldIndex),
                    int(FVersionFieldIndex >= 0 ? ARow.GetCell(FVersionFieldIndex)->AsInteger() : 0), id);
    if (dialog.ShowDlg())
        FormSaved(templateName, id, QString());
}

void TFileListView::FormSaved(const QString &ATemplateName, const QString &AFormId, const QString &)
{
    try {
        if (FindRow(ATemplateName, AFormId))
            FModifiedFileManager.AddFile(ATemplateName, AFormId);
        RefreshDataList();
        FModifiedFileManager.Clear();
    } catch (const std::exception &E) {
        ClearRowFilters();
        HandleException(E);
    }
}

bool TFileListView::GetNextForm(QString &AFormId)
{
    AFormId.clear();
    return false;
}

bool TFileListView::GetPreForm(QString &AFormId)
{
    AFormId.clear();
    return false;
}

void TFileListView::actDownloadExecute()
{
    TOrviBizObject *row = SelectedRow();
    if (!row || ItemKind(*row) != ikFile)
        return;
    try {
        const QString name = RowText(*row, FNameFieldIndex);
        OrviDownloadFileAs(CreateBizPageService(), RowFormUrl(*row), name, QFileInfo(name).suffix());
    } catch (const std::exception &E) {
        HandleException(E);
    }
}

void TFileListView::actUploadExecute()
{
    QStringList files;
    if (!TOrviFileDlg::GetOpenFiles(QString(), FileListViewImpl::FileFilter, files))
        return;
    try {
        int uploaded = 0;
        TBatchFileUploadView::Execute(QStringLiteral("上传文件"), *this, files,
                                      [&uploaded](const QString &, const TOrviUploadResult &) { ++uploaded; });
        if (uploaded > 0)
            RefreshDataList();
    } catch (const std::exception &E) {
        HandleException(E);
    }
}

TspRef<IOrviHttpThreadAction> TFileListView::CreateUploadAction(const QStringList &AFileList,
                                                                std::weak_ptr<IOrviUploadHttpObserver> AObserver)
{
    return spNew<TOrviUploadAction>(AFileList, std::move(AObserver), CreateBizPageService(), TemplateName(),
                                    FFileListForm->CurFolderID(), QString());
}

// Deleting.

void TFileListView::actDeleteExecute()
{
    TOrviVertExBizTable *list = GetDataListSet();
    TOrviGridBizObjectList selects;
    if (list)
        list->GetSelects(selects);
    if (selects.empty() || !QueryYesNoMsg(QStringLiteral("确定删除选中表单吗?"), QStringLiteral("询问")))
        return;
    setEnabled(false);
    const auto enable = qScopeGuard([this] { setEnabled(true); });
    const std::int32_t current = grdFiles->CurRow();
    bool deleted = false;
    bool stopped = false;
    {
        const FileListViewImpl::TWaitCursor waiting;
        try {
            for (std::size_t i = selects.size(); i-- > 0 && !stopped;) {
                stopped = !DeleteRow(*selects[i]);
                deleted = deleted || !stopped;
                if ((selects.size() - i) % 5 == 0)
                    QCoreApplication::processEvents();
            }
        } catch (const std::exception &E) {
            stopped = true;
            ShowMsgOfType(QStringLiteral("删除表单出错: ") + ExceptionMessage(E), QStringLiteral("错误"), mtError);
        }
    }
    if (!stopped)
        ShowHintMsg(QStringLiteral("删除成功"), QStringLiteral("提示"));
    if (deleted)
        grdFiles->viewport()->update();
    std::int32_t row = current;
    SetCurRowClipped(row);
    UpdateRowActions(SelectedRow());
}

bool TFileListView::DeleteRow(TOrviBizObject &ARow)
{
    auto &record = dynamic_cast<TOrviGridBizObject &>(ARow);
    if (FLockFieldIndex >= 0 && ARow.GetCell(FLockFieldIndex)->AsBoolean()) {
        record.Locate();
        ShowHintMsg(QStringLiteral("%1对应的记录已锁定，要删除，请先解锁！").arg(record.RefName()), QStringLiteral("提示"));
        return false;
    }
    const QString templateName = RowText(ARow, FTemplateNameFieldIndex);
    const QString id = ARow.GetObjectID();
    try {
        TOrviFormSaver::DelForm(*this, templateName, id);
    } catch (std::exception &E) {
        ReraiseWithContext(QStringLiteral("%1对应的记录, 删除失败!").arg(record.RefName()), E);
    }
    TOrviBizViewMsgBroadcaster broadcaster;
    broadcaster.Init(GetPageService(), GetFullUrl());
    broadcaster.BroadcastDelForm(templateName, id);
    broadcaster.BroadcastUpdateCatalog(TemplateName(), FFileListForm->CurFolderID());
    RemoveRow(ARow);
    return true;
}

void TFileListView::RemoveRow(TOrviBizObject &ARow)
{
    FItemPermissionBuffer.erase(&ARow);
    GetDataListSet()->RemoveObject(&ARow);
    TOrviPageInfo &page = FFileListForm->PageInfo();
    page.Total = std::max(0, page.Total - 1);
    UpdatePageInfoCtrl();
}

// State buttons.

void TFileListView::StateBtnClick(TOrviBizField *AStateField)
{
    const QAction *button = FCustomBtnUpdateHelper->FindBtnByFieldName(AStateField->FieldName());
    if (!QueryYesNoMsg(QStringLiteral("确定执行%1吗").arg(button ? button->text() : AStateField->Caption()),
                       QStringLiteral("询问")))
        return;
    try {
        if (FVersionFieldIndex < 0)
            RaiseOrviError(QStringLiteral("没有找到文件版本数据项，请联系开发人员检查！"));
        TOrviBizObject *row = SelectedRow();
        if (!row)
            RaiseOrviError(QStringLiteral("获取文件版本信息的数据行为空，请联系开发人员检查！"));
        const bool value = !row->GetCell(AStateField->FieldIndex())->AsBoolean();
        const QString options = TOrviSetFormOptionHelper::GetSetFormOptionJson(
            AStateField->FieldName(), value, row->GetCell(FVersionFieldIndex)->AsInteger());
        const QString id = row->GetObjectID();
        QString state;
        TOrviFormSaver::SetFormOptions(*this, RowText(*row, FTemplateNameFieldIndex), id, options, state);
        TOrviListBizObjectSetLoader::UpdateBizObject(*row, FVersionFieldIndex, state, false);
        row->SetObjectID(id);
        UpdateRowActions(row);
    } catch (const std::exception &E) {
        HandleException(E);
    }
}

// Other pages.

void TFileListView::DoObserveViewMsg(const TOrviBizViewBroadcastMsg &AMsg)
{
    const auto *form = dynamic_cast<const TOrviBizViewFormBroadcastMsg *>(&AMsg);
    if (!form)
        return;
    const bool isThisTemplate = form->FTemplateName == TemplateName();
    switch (AMsg.GetMsgType()) {
    case bctUpdateTempate:
        FNeedRefreshView = FNeedRefreshView || (IsLoad() && isThisTemplate);
        break;
    case bctDelTemplate:
        if (isThisTemplate)
            CloseView(mrCancel);
        break;
    case bctUpdateForm:
        if (IsLoad() && !FModifiedFileManager.HasFile(form->FTemplateName, form->FFormID)
            && FindRow(form->FTemplateName, form->FFormID))
            FModifiedFileManager.AddFile(form->FTemplateName, form->FFormID);
        break;
    case bctDelForm:
        if (TOrviBizObject *row = IsLoad() ? FindRow(form->FTemplateName, form->FFormID) : nullptr)
            RemoveRow(*row);
        break;
    default:
        break;
    }
}

void TFileListView::ClearRowFilters()
{
    for (TOrviFilterItem *filter : FQueryInfo->RowFilterManager())
        filter->ClearFilterExpression();
}

void TFileListView::RefreshRecordedFiles()
{
    if (IsLoad()) {
        if (!FModifiedFileManager.IsEmpty())
            RefreshDataList();
    } else {
        ReLoadView();
    }
    FModifiedFileManager.Clear();
}

void TFileListView::ActivateView()
{
    if (FNeedRefreshView) {
        FNeedRefreshView = false;
        tmrRefresh->start();
        return;
    }
    try {
        RefreshRecordedFiles();
    } catch (std::exception &E) {
        ClearRowFilters();
        ReraiseWithContext(QStringLiteral("加载文件[%1]出错!").arg(GetCaption()), E);
    }
    if (FShowingFilterView)
        FShowingFilterView->show();
    FShowingFilterView = nullptr;
    SetSideBar();
}

void TFileListView::DeActivateView()
{
    TOrviBaseFormListView::DeActivateView();
    QWidget *filter = GetQueryRowFilterView();
    FShowingFilterView = filter && filter->isVisible() ? filter : nullptr;
    if (FShowingFilterView)
        FShowingFilterView->hide();
}

bool TFileListView::FindData(const QString &AName, TGxFormulaValue &AData)
{
    if (AName == u"prop_isFormListView" || AName == u"prop_isTreeShow" || AName == u"prop_isInPivotTableView")
        AData = BooleanValue(AName == u"prop_isFormListView");
    else if (AName == u"prop_tempTempName")
        AData = TextValue(FSrcTemplate ? FSrcTemplate->ClassTemplateName() : QString());
    else if (AName == u"templateName")
        AData = TextValue(TemplateName());
    else
        return false;
    return true;
}

void RegisterFileListView()
{
    RegisterContentTypeView<TFileListView>();
}
