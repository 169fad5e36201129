#pragma once
// The page of one folder of the document store: its sub-folders and files,
// each a record of a file template, in the form list base view's grid with
// an icon per kind and sizes as text. The user enters folders and goes
// back up, opens, downloads, uploads (several files through the batch
// upload dialog), deletes, renames folders, designs rows and flips the
// state fields of files. Files changed by other pages are remembered and
// the list refreshes once when the page is shown again.
//
// Item kinds: a row whose "m_type" is "文件夹" (ignoring case) is a folder,
// of kind 0 when its permissions (the list's when it has none) hold an
// access-list right and of kind 1 otherwise; every other row is a file,
// kind 2. A row's "m_href" opens only when it is an http, https or
// quillgrid address. Main thread.

#include "BatchFileUploadView.h"
#include "OrviBaseFormListView.h"
#include "OrviBizViewIntf.h"
#include "OrviDataListPageInfoControl.h"
#include "OrviFormListConfig.h"
#include "OrviFormListEventAnalyser.h"
#include "OrviListForm.h"

#include <QtCore/QStringList>

#include <map>
#include <memory>
#include <vector>

class QAction;
class TGxCanvas;
class QToolBar;
class QTimer;
class TOrviBizFormToolDycBtnUpdateHelper;
class TOrviClientFormula;
class TOrviDataGrid;
class TOrviFormPermissions;
class TOrviQueryInfo;
class TOrviRunSpecManager;
class TOrviTableMap;
class TOrviUserTemplate;
class TFileListView;

// The list answer of a folder, with the current folder from the second
// entry of "dataTableList": "m_id", "m_parentId", "m_caption",
// "m_parent_href" of its first row.
class TOrviFileItemListForm : public TOrviListForm
{
public:
    using TOrviListForm::TOrviListForm;

    // Raises "文件夹总表信息未返回当前文件信息，请联系开发人员检查!" with fewer
    // than two tables and "文件夹总表返回的当前文件信息为空，请联系开发人员检查!"
    // for a folder table without rows.
    void ReadFromJson(const plat::JsonPtr &AFormListJson) override;
    // The answer of the address; failures come with the context "打开文件夹".
    void Refresh(TOrviPageService &APageService, const QString &AUrl);

    const QString &CurFolderID() const { return FCurFolderID; }
    const QString &FolderCaption() const { return FFolderCaption; }
    const QString &ParentFolderID() const { return FParentFolderID; }
    const QString &ParentFolderHref() const { return FParentFolderHref; }

private:
    QString FCurFolderID;
    QString FFolderCaption;
    QString FParentFolderID;
    QString FParentFolderHref;
};

// The ids of the files of one template changed elsewhere.
class TOrviModifiedFileGroup
{
public:
    explicit TOrviModifiedFileGroup(const QString &ATemplateName) : FTemplateName(ATemplateName) {}

    const QString &TemplateName() const { return FTemplateName; }
    const QStringList &FileIDs() const { return FFileIDs; }
    void UniqueAdd(const QString &AFileID);

private:
    QStringList FFileIDs;
    QString FTemplateName;
};

// Groups by exact template name.
class TOrviModifiedFileManager
{
public:
    TOrviModifiedFileGroup *FindGroup(const QString &ATemplateName) const;
    void AddFile(const QString &ATemplateName, const QString &AFileID);
    bool HasFile(const QString &ATemplateName, const QString &AFileID) const;
    bool IsEmpty() const { return FGroups.empty(); }
    void Clear() { FGroups.clear(); }

private:
    std::vector<std::unique_ptr<TOrviModifiedFileGroup>> FGroups;
};

// The list analyser of a folder page: the system parameter "folder" binds
// "m_parentId" and "m_parent_caption" to the current folder.
class TOrviFolderEventAnalyser : public TOrviFormListEventAnalyser
{
public:
    explicit TOrviFolderEventAnalyser(TFileListView &AListView);

    std::unique_ptr<TOrviParamBindManager> GetSysParaBindListProc(const QString &ASysParamId) override;

private:
    TFileListView &FListView;
};

class TFileListView : public TOrviBaseFormListView,
                      public IOrviUploadHttpActionCreator,
                      public IOrviPageInfoGetter,
                      public IOrviBizViewManager
{
    Q_OBJECT
public:
    enum TItemKind : int { ikFolder = 0, ikSharedFolder = 1, ikFile = 2 };
    static constexpr int OpenRowDelayMs = 10;
    static constexpr int RefreshDelayMs = 500;

    explicit TFileListView(QWidget *AOwner = nullptr);
    ~TFileListView() override;

    // The class-level content type the view registry keys the class by.
    static QString ContentType() { return QStringLiteral("application/x-orvi-list-file+json"); }
    QString GetFormViewClassID() const override { return QStringLiteral("filelist"); }

    TOrviFileItemListForm *FileListForm() const { return FFileListForm.get(); }
    TOrviModifiedFileManager &ModifiedFileManager() { return FModifiedFileManager; }
    TOrviPageInfoConfig &PageInfoConfig() { return FPageInfoConfig; }
    QToolBar &ToolBar() const { return *FToolBar; }
    QAction *Action(const QString &ACaption) const;
    QTimer &OpenRowTimer() const { return *tmrOpenRow; }
    TItemKind ItemKind(TOrviBizObject &ARow);
    // The row's permission words; the list's when the row has none.
    const TOrviFormPermissions &RowPermissions(TOrviBizObject &ARow);
    TOrviBizObject *SelectedRow();
    // The row of that template (ignoring case) and id, or none.
    TOrviBizObject *FindRow(const QString &ATemplateName, const QString &AFormID);

    // The toolbar's and the row menu's actions.
    void actUpExecute();
    void actRefreshExecute();
    void actOpenExecute();
    void actDeleteExecute();
    void actDownloadExecute();
    void actUploadExecute();
    void actDesignExecute();
    void RenameRow(TOrviBizObject &ARow);
    // A folder's address entered, as the page's new address.
    void EnterFolder(const QString &AHref);
    // Made on first use over the view's page service, with the list's
    // template as its own; freed with the view.
    TOrviRunSpecManager &GetFuncRunManager();
    // A folder page has no anchors: the page's bookmark event is taken and
    // ends here, so that the handler of a page shown before does not run.
    void ExecuteBookmark(const QString &ABookmark);

    // The list base's hooks.
    QString TemplateName() override;
    TGxCustomDataGrid *GetListGrid() override;
    TOrviQueryInfo &GetQueryInfo() override;
    QWidget *GetThumbnailParent() override { return this; }
    void InitBizTableManager(TGxCustomDataGrid &AGrid, const QString &ATemplateName, TOrviTableMap &ATableMap,
                             bool IsHasQueryRow, const QString &AQueryRowTitle) override;
    // The record id, version and lock of the rows, kept beside their fields.
    void DoInitDataListSetField(TOrviBizObjectSet *ABizObjectSet) override;
    void RefreshDataList() override;
    void UpdateToolBar() override;
    void UpdatePageInfoCtrl() override;
    void DoRowSelected(TOrviBizObject *ABizObject) override;
    void DoBizObjectDblClick(TOrviBizObjectSet *ABizObjectSet, TOrviBizObject *ABizObject,
                             TOrviBizField *AField) override;
    // Incremental mode: the next rows after those shown.
    void DoScrollToEnd(TOrviBizObjectSet *ASender) override;
    void DoMenuPopup(TOrviBizObjectSet *ABizObjectSet, const QString &ATriggerGridName, QMenu *APopupMenu) override;
    // The column items: hide the selected columns, column settings, the
    // default columns again.
    void DoQueryRowPopupMenu(TOrviBizObjectSet *AQueryRowSet, QMenu &APopupMenu) override;
    TOrviClientEventAnalyser *GetClientEventAnalyser() override { return FClientEventAnalyser.get(); }
    QWidget *GetMainToolBarCtrl() override;
    void DoObserveViewMsg(const TOrviBizViewBroadcastMsg &AMsg) override;
    // A pending refresh starts after 500 ms; files changed elsewhere refresh
    // the list; a view not loaded reloads; the side bar is set as when the
    // view opened. Errors come with the context "加载文件[<caption>]出错!".
    void ActivateView() override;
    void DeActivateView() override;
    bool FindData(const QString &AName, TGxFormulaValue &AData) override;

    // IOrviUploadHttpActionCreator: new records in the current folder.
    TspRef<IOrviHttpThreadAction> CreateUploadAction(const QStringList &AFileList,
                                                     std::weak_ptr<IOrviUploadHttpObserver> AObserver) override;
    // IOrviPageInfoGetter: the query's page info.
    TOrviPageInfo &GetPageInfo() override;
    // IOrviBizViewManager of the dialogs opened from the list.
    bool HasNextForm(const QString &) override { return false; }
    bool HasPreForm(const QString &) override { return false; }
    bool GetNextForm(QString &AFormId) override;
    bool GetPreForm(QString &AFormId) override;
    // A row of the list is recorded as changed and the list refreshes.
    void FormSaved(const QString &ATemplateName, const QString &AFormId, const QString &ACatalogId) override;

    void InitPageEvents(TOrviPageEvents &APageEvents) override;
    void UnhookAppEvents() override;

protected:
    // A first opening also sets the page's left bar out of design mode and
    // without a skin of its own.
    void InitBizView(TOrviStringResponse &AData, const plat::JsonPtr &AContent, const QString &ABookmark) override;

private:
    enum class TQueryStep { None, Query };

    void CreateLayout();
    void SetSideBar();
    QToolBar *CreatePagingBar();
    void UpdateData(const plat::JsonPtr &AFileContentJo);
    void InitTempate(const plat::JsonPtr &AFileContentJo);
    void RebuildList(TQueryStep AStep);
    void QueryList();
    void BindRowFields();
    int FieldIndexOf(const QString &AFieldName) const;
    QString RowText(TOrviBizObject &ARow, int AFieldIndex) const;
    QString RowFormUrl(TOrviBizObject &ARow) const;
    void UpdateStateButtons();
    void UpdateRowActions(TOrviBizObject *ARow);
    void OpenSelectedRow();
    void OpenFile(const QString &AHref);
    bool DeleteRow(TOrviBizObject &ARow);
    void RemoveRow(TOrviBizObject &ARow);
    void StateBtnClick(TOrviBizField *AStateField);
    void ShowStatusText(const QString &APrefix);
    void RefreshRecordedFiles();
    void ClearRowFilters();
    void DrawRowIcon(TOrviBizObject *ARow, TOrviBizField *AField, TGxCanvas &ACanvas, const QRect &ARect);
    void DrawRowText(TOrviBizObject *ARow, TOrviBizField *AField, TGxCanvas &ACanvas, const QRect &ARect,
                     const QString &AText, bool &ADefaultDraw);
    bool IsLeftmostField(const TOrviBizField *AField) const;

    // Before the event analyser, which asks for the toolbar while it is made.
    QToolBar *FToolBar = nullptr;
    QToolBar *FPagingBar = nullptr;
    TOrviDataGrid *grdFiles = nullptr;
    QTimer *tmrOpenRow = nullptr;
    QTimer *tmrRefresh = nullptr;
    int FVersionFieldIndex = -1;
    int FNameFieldIndex = -1;
    int FItemTypeFieldIndex = -1;
    int FPermissionFieldIndex = -1;
    int FTemplateNameFieldIndex = -1;
    int FFileSizeFieldIndex = -1;
    int FHrefFieldIndex = -1;
    int FLockFieldIndex = -1;
    bool FNeedInitView = true;
    std::map<const TOrviBizObject *, std::unique_ptr<TOrviFormPermissions>> FItemPermissionBuffer;
    std::unique_ptr<TOrviPageInfoTBXToolBarControl> FPageInfoToolBarControl;
    std::unique_ptr<TOrviRunSpecManager> FRunSpecManager;
    std::unique_ptr<TOrviFileItemListForm> FFileListForm;
    std::unique_ptr<TOrviTableMap> FMainTableMap;
    std::unique_ptr<TOrviUserTemplate> FSrcTemplate;
    std::unique_ptr<TOrviClientFormula> FClientFormula;
    std::unique_ptr<TOrviFolderEventAnalyser> FClientEventAnalyser;
    TOrviModifiedFileManager FModifiedFileManager;
    QWidget *FShowingFilterView = nullptr;
    bool FNeedRefreshView = false;
    TOrviPageInfoConfig FPageInfoConfig;
    std::unique_ptr<TOrviQueryInfo> FQueryInfo;
    std::unique_ptr<TOrviBizFormToolDycBtnUpdateHelper> FCustomBtnUpdateHelper;
    TOrviPageEvents *FPageEvents = nullptr;
};

void RegisterFileListView();
