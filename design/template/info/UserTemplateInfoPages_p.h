#pragma once
// The pages of the template property dialog. Each page builds its widget,
// loads it from the working copy (Load, only when the page is offered),
// marks itself changed on every user edit outside the dialog's update
// bracket (Edited) and writes back into the working copy (Save, only when
// changed). The context holds what the pages share.

#include "OrviAdvanceFilterController.h"
#include "OrviCatalogPicker.h"
#include "OrviResourceRule.h"
#include "UserTemplateInfoView.h"

#include <QtCore/QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
class TFormlistRowStyleSetView;
class TImageSelectView;
class TOrviAdvanceFilterController;
class TOrviField;
class TOrviFormJoinOnManager;
class TOrviFormListConfig;
class TOrviSideBarConfig;
class TOrviSimpleWorkflowDefine;
class TOrviWorkflowTask;
class TOrviUserTemplateBuffer;
class TSideBarConfigView;
class TSortTreeDefineView;
class TTableSelectView;
class TVornDataGrid;

struct TTemplateInfoContext
{
    TUserTemplateInfoView *View = nullptr;
    TOrviUserTemplate *SrcTemplate = nullptr;
    std::unique_ptr<TOrviUserTemplate> OperateTemplate;
    TOrviTableMap *MasterTable = nullptr;
    TOrviBizPageService BizPageService;
    TExpressView *ExpressView = nullptr;
    TOrviDataSpecHelper *DataSpecHelper = nullptr;
    TOrviTableMap *CatalogTableMap = nullptr;
    TOrviFieldMap *WorkflowAccountField = nullptr;

    // The source template's kind ("form", "apiForm", ...).
    QString Kind() const;
    bool IsFormKind() const { return Kind() == u"form"; }
    // The cache of other templates, made on first use over the page.
    TOrviUserTemplateBuffer &TemplateBuffer();
    // The master fields of the working copy, in order.
    std::vector<TOrviField *> MasterFields() const;

private:
    std::unique_ptr<TOrviUserTemplateBuffer> FTemplateBuffer;
};

class TTemplateInfoPage
{
public:
    TTemplateInfoPage(TTemplateInfoContext &AContext, const char *AName, const QString &ACaption);
    virtual ~TTemplateInfoPage();
    TTemplateInfoPage(const TTemplateInfoPage &) = delete;
    TTemplateInfoPage &operator=(const TTemplateInfoPage &) = delete;

    QWidget &Page() const { return *FPage; }
    const QString &Caption() const { return FCaption; }
    bool IsChanged() const { return FChanged; }
    bool IsLoaded() const { return FLoaded; }
    void LoadPage();
    void SavePage();
    // Every time the page comes to front: what is made on first show.
    virtual void PageShown() {}
    // The control a user starts with on this page.
    virtual QWidget *StartControl() const { return nullptr; }

    // Marks the page (and the dialog) changed unless the dialog is filling
    // its controls.
    void Edited();

protected:
    virtual void Load() = 0;
    virtual void Save() = 0;
    bool IsUpdating() const;
    TOrviUserTemplate &Operate() const { return *FContext.OperateTemplate; }

    TTemplateInfoContext &FContext;

private:
    QWidget *FPage;
    QString FCaption;
    bool FChanged = false;
    bool FLoaded = false;
};

class TTemplateInfoBasePage : public TTemplateInfoPage
{
public:
    explicit TTemplateInfoBasePage(TTemplateInfoContext &AContext);
    ~TTemplateInfoBasePage() override;

    // A name equal to a detail table's caption (ignoring case).
    bool CheckNameAgainstTables();
    // Every step runs; each failure shows its red label.
    bool FullCheck();
    void ClearErrors();
    QWidget *StartControl() const override;

    QLineEdit *edtTemplateCode = nullptr;
    QLineEdit *edtTemplateName = nullptr;
    QLineEdit *edtTemplateCaption = nullptr;
    QWidget *pnlImg = nullptr;
    QToolButton *imgTemplate = nullptr;
    QLineEdit *btnEdtCatalog = nullptr;
    QComboBox *cbbSeq = nullptr;
    QComboBox *cbbFormStyle = nullptr;
    QCheckBox *chkIsShowInCatalog = nullptr;
    QLineEdit *edtCatalogHerfCaption = nullptr;
    QComboBox *cbbCatalogHrefAction = nullptr;
    QLineEdit *edtTarget = nullptr;
    QCheckBox *chkIsNonpersistent = nullptr;
    QCheckBox *chkSingleTemp = nullptr;
    QCheckBox *chkIsDefault = nullptr;
    QCheckBox *chkIsOnlyDeveloperVisible = nullptr;
    QComboBox *cbbSupportPlatform = nullptr;
    QCheckBox *chkAllowDeleteInProcess = nullptr;
    QCheckBox *chkCascadeDeleteInProcess = nullptr;
    QCheckBox *chkStyleFileType = nullptr;
    QCheckBox *chkShowInbar = nullptr;
    QLabel *lblTemplateCode = nullptr;
    QLabel *lblTemplateName = nullptr;
    QLabel *lblSupportPlatform = nullptr;
    QLabel *lblTemplateNameError = nullptr;
    QLabel *lblTemplateCodeError = nullptr;
    QLabel *lblSeqError = nullptr;
    QLabel *lblCatalogError = nullptr;

protected:
    void Load() override;
    void Save() override;

private:
    void CreateIdentity(QWidget &APage);
    void CreateCatalogRows(QWidget &APage);
    void CreateFlags(QWidget &APage);
    void ConnectEdits();
    void ApplyKind();
    void UpdateVisible();
    void NonpersistentClicked();
    void PickImage();
    void ShowImage(int AIndex);
    void PickCatalog();
    void SaveName();
    void SaveFlags();
    static void ShowError(QLabel &ALabel, const QString &AText);

    TImageSelectView *FImageView = nullptr;
    TOrviCatalogPicker FCatalogPicker;
    QString FCatalogID;
    int FImageIndex = -1;
    QWidget *FFlagsPanel = nullptr;
    QWidget *FNodeRows = nullptr;
};

class TTemplateInfoLockPage : public TTemplateInfoPage
{
public:
    explicit TTemplateInfoLockPage(TTemplateInfoContext &AContext);
    QWidget *StartControl() const override;

    QPlainTextEdit *mmoLockCondition = nullptr;
    QPushButton *btnLockCondition = nullptr;
    QCheckBox *chcAllowManualLock = nullptr;

protected:
    void Load() override;
    void Save() override;

private:
    void EditCondition();
};

class TTemplateInfoAttachmentPage : public TTemplateInfoPage
{
public:
    explicit TTemplateInfoAttachmentPage(TTemplateInfoContext &AContext);
    QWidget *StartControl() const override;

    QCheckBox *chkAllowUseAccecssory = nullptr;
    QCheckBox *chkAttachmentPnlAutoHeight = nullptr;
    QLineEdit *edtAttachmentPnlMaxHeight = nullptr;
    QLineEdit *edtAttachmentPnlDefHeight = nullptr;
    QCheckBox *chkShowAttachmentPnlTitleRow = nullptr;

protected:
    void Load() override;
    void Save() override;

private:
    void UpdateVisible();

    QWidget *FMaxHeightRow = nullptr;
    QWidget *FDefHeightRow = nullptr;
};

// The template's own side bars, in the side bar view made when the page
// is first shown.
class TTemplateInfoSideBarPage : public TTemplateInfoPage
{
public:
    explicit TTemplateInfoSideBarPage(TTemplateInfoContext &AContext);
    void PageShown() override;
    TSideBarConfigView *SideBarView() const { return FSideBarView; }

protected:
    void Load() override {}
    void Save() override;

private:
    TSideBarConfigView *FSideBarView = nullptr;
};

class TTemplateInfoTeamworkPage : public TTemplateInfoPage
{
public:
    explicit TTemplateInfoTeamworkPage(TTemplateInfoContext &AContext);

    QCheckBox *chkDesignByTeamWork = nullptr;

protected:
    void Load() override;
    void Save() override;
};

// "总表设置": every edit goes to a clone of the working copy's form-list
// configuration, which replaces the working copy's on saving.
class TTemplateInfoFormListPage : public TTemplateInfoPage
{
public:
    explicit TTemplateInfoFormListPage(TTemplateInfoContext &AContext);
    ~TTemplateInfoFormListPage() override;

    TOrviFormListConfig &Clone() const { return *FClone; }
    void ShowSortTreeTab();
    TSortTreeDefineView *SortTreeDefineView() const { return FSortTreeDefineView; }
    QWidget *StartControl() const override;

    QTabWidget *tabCtrlFormListSet = nullptr;
    // 常用
    QLineEdit *edtFormlistCaption = nullptr;
    QCheckBox *chkIsDontShowZero = nullptr;
    QComboBox *cbbViewStyleForApp = nullptr;
    QCheckBox *chkAppAutoGroupBy = nullptr;
    QLineEdit *edtAppStyleItemRowCount = nullptr;
    QLineEdit *edtAppStyleItemColCount = nullptr;
    QCheckBox *chkIsShowDetail = nullptr;
    QComboBox *cbbChildTable = nullptr;
    QWidget *pnlPage = nullptr;
    QCheckBox *checkBoxIsNoUseRowIndex = nullptr;
    QLabel *lblDefPageSize = nullptr;
    QLineEdit *edtDefPageSize = nullptr;
    QLineEdit *edtIncRowCount = nullptr;
    // 过滤配置
    QComboBox *cbbDateField = nullptr;
    QCheckBox *chkFilterRow = nullptr;
    QCheckBox *chkCustomFilter = nullptr;
    TVornDataGrid *gridAdvanceFitlerField = nullptr;
    // 样式配置
    TVornDataGrid *gridFontDemo = nullptr;
    QPushButton *btnStyleDefFont = nullptr;
    QLineEdit *edtDefRowHeight = nullptr;
    QLineEdit *edtMaxRowHeight = nullptr;
    QCheckBox *chkAutoAdjust = nullptr;
    TFormlistRowStyleSetView *RowStyleSetView() const { return FRowStyleSetView; }
    // 关联表单
    TVornDataGrid *gridLinkedForm = nullptr;
    TVornDataGrid *gridForeignFormJoinOn = nullptr;
    QPushButton *btnAddForeignTemp = nullptr;
    TTableSelectView *TableSelectView() const { return FTableSelectView.get(); }
    // 缩略图
    TVornDataGrid *gridThumbnail = nullptr;
    TSideBarConfigView *FormListSideBarView() const { return FFormListSideBarView; }

protected:
    void Load() override;
    void Save() override;

private:
    QWidget *CreateCommonTab();
    QWidget *CreatePagingPanel(QWidget &ATab);
    QWidget *CreateFilterTab();
    QWidget *CreateStyleTab();
    QWidget *CreateLinkedFormTab();
    QWidget *CreateThumbnailTab();
    void TabShown(int AIndex);
    void LoadCommon();
    void LoadChildTables();
    void LoadPaging();
    void LoadStyle();
    void InitFilterTab();
    void InitAdvanceFilter();
    void UpdateCommonVisible();
    void DateFieldChosen();
    void FilterRowClicked();
    void RowHeightEdited(QLineEdit &AEdit, std::int32_t &AHeight);
    void ChooseDefaultFont();
    void PaintFontDemo();
    void SaveCommon();
    void SavePaging();
    // Linked forms.
    void LoadLinkedForms();
    void ShowLinkedFormRow(int ARow, const TOrviFormJoinOnManager &AForm);
    void AddLinkedForm();
    void LinkedFormPicked(const QString &ATemplateName);
    void DeleteLinkedForm();
    void MoveLinkedForm(bool IsUp);
    void LinkedFormCellChanged(int ACol, int ARow);
    void ShowJoinPairs(int ARow);
    void JoinPairChanged(int ARow);
    TOrviFormJoinOnManager *CurrentLinkedForm() const;
    // Thumbnails.
    void LoadThumbnails();
    void ThumbnailChanged(int ARow);
    void DeleteThumbnails();
    void MoveThumbnail(int AOffset);
    void SaveThumbnails();

    std::unique_ptr<TOrviFormListConfig> FClone;
    TSortTreeDefineView *FSortTreeDefineView = nullptr;
    TFormlistRowStyleSetView *FRowStyleSetView = nullptr;
    TOrviAdvanceFilterController *FAdvanceFilterController = nullptr;
    TSideBarConfigView *FFormListSideBarView = nullptr;
    std::unique_ptr<TTableSelectView> FTableSelectView;
    std::vector<TOrviField *> FSortBindFiledList;
    TOrviAdvanceFilterControls FAdvanceControls;
    QWidget *FAppAutoGroupRow = nullptr;
    QWidget *FAppCountRows = nullptr;
    QWidget *FIncRowCountRow = nullptr;
    QWidget *FMaxRowHeightRow = nullptr;
    QWidget *FFilterTab = nullptr;
    QWidget *FSideBarTab = nullptr;
    bool FHasInitFilterTab = false;
};

// "工作流设置": the simple workflow, edited on a copy that replaces the
// working copy's workflow on saving.
class TTemplateInfoWorkflowPage : public TTemplateInfoPage
{
public:
    static constexpr int FTaskCol_Caption = 1;
    static constexpr int FTaskCol_ActionType = 2;
    static constexpr int FTaskCol_UserAccount = 3;
    static constexpr int FTaskCol_UserField = 4;
    static constexpr int FTaskCol_CompleteBtnCaption = 5;
    static constexpr int FTaskCol_SendSMS = 6;
    static constexpr int FTaskCol_SendEmail = 7;

    explicit TTemplateInfoWorkflowPage(TTemplateInfoContext &AContext);
    ~TTemplateInfoWorkflowPage() override;
    QWidget *StartControl() const override;
    TOrviSimpleWorkflowDefine *Workflow() const { return FSimpleWorkflow.get(); }

    QCheckBox *chkUseWorkflow = nullptr;
    QLineEdit *btnEdtSummaryField = nullptr;
    QLineEdit *edtStartBtnCaption = nullptr;
    QLineEdit *edtCompleteBtnCaption = nullptr;
    QCheckBox *chkIsLockFormAfterFinsh = nullptr;
    QLineEdit *btnEdtDataSpecSrc = nullptr;
    QToolButton *btnDataSpecSrc = nullptr;
    QCheckBox *chkSendMsg = nullptr;
    QCheckBox *chkSendEmail = nullptr;
    QRadioButton *rbFreeMode = nullptr;
    QRadioButton *rbFixedMode = nullptr;
    QComboBox *cbbReviewType = nullptr;
    QComboBox *cbbTaskStateField = nullptr;
    TVornDataGrid *gridTask = nullptr;

protected:
    void Load() override;
    void Save() override;

private:
    QWidget *CreateHead(QWidget &APage);
    QWidget *CreateFixedPanel(QWidget &APage);
    void CreateTaskGrid(QWidget &AParent);
    void ConnectEdits();
    void LoadWorkflow();
    void ShowUserSrcCaption();
    void FillTaskGrid();
    void WriteTaskRow(int ARow, const TOrviWorkflowTask &ATask);
    void AppendEmptyTaskRow();
    void UpdateModeVisible();
    void EditSummary();
    void PickUserSrc();
    void TaskCellChanged(int ACol, int ARow);
    TOrviWorkflowTask *CreateRowTask(int ARow);
    void ApplyTaskCell(TOrviWorkflowTask &ATask, int ACol, int ARow);
    void PickAccounts(int ARow);
    void DeleteTasks();
    void MoveTask(int AOffset);
    TOrviWorkflowTask *RowTask(int ARow) const;
    TOrviFieldMap *MasterFieldByCaption(const QString &ACaption) const;

    std::unique_ptr<TOrviSimpleWorkflowDefine> FSimpleWorkflow;
    std::unique_ptr<IOrviAccountSelector> FAccountSelector;
    QWidget *pnlReviewType = nullptr;
    QWidget *pnlFixedMode = nullptr;
};
