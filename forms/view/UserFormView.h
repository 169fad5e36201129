#pragma once
// The page of one sheet-grid form ("application/x-orvi-form+json", class id
// "rangeFormView"): the toolbar toolBarComm over a one-pixel border and the
// content panel pnlContent, which hosts the form's layout. The form itself
// (data, template, grids, client events) belongs to the user-form
// controller, which the view creates on first use over pnlContent and
// drives: open, new, refresh, save, activation and close, in that order of
// steps and client events. The view keeps the form's object sets (the
// biz-table manager) and the page side: the caption with its changed mark
// "*", the questions before reloading, closing and saving, the exchange of
// a save with the server (only with the view's own origin or a configured
// platform server, never twice at once) and the tidings to other pages,
// the readable names and the file dialogs; the dynamic tool bar buttons
// behind the designed ones (a state field's button, then one per workflow
// action), the lock, moving to the managing list's next or previous form,
// and the size of the form shown as a dialog, kept in the template's
// dialog habit file.
//
// Main thread.

#include "OrviBizTableFuncs.h"
#include "OrviFormFillBaseView.h"
#include "OrviTargetObjectFinder.h"

#include "OrviRunTimePrintItem.h"

#include <JsonNode.h>
#include <Rect.h>

#include <functional>
#include <memory>
#include <optional>

class QAction;
class QToolBar;
class QToolButton;
class IOrviCodeBlockContext;
class TOrviImportMapConfigItem;
class TOrviRangeForm;
class TOrviRunSpecManager;
class TOrviSheetInfoList;
class TOrviUserFormBizTableManager;
class TOrviUserFormController;
class TOrviUserFormApp;
class TOrviStateFieldMap;
class TOrviToolbar2000DycBtnUpdateHelper;

// The operations that client procedures look up on the view.
class TUserFormView : public TOrviFormFillBaseView,
                      public IOrviBizTableHorzMergeFunc,
                      public IOrviBizTableMergeSameValueFunc,
                      public IOrviBizObjectCtrlFunc,
                      public IOrviDetailTableRowFunc,
                      public IOrviDetailTableColFunc,
                      public IOrviAutoRowHeightFunc,
                      public IOrviBizTableFilterFunc,
                      public IOrviRowPagebreakFunc,
                      public IOrviTargetObjectFinder,
                      public IOrviBizTableStyleFunc,
                      public IOrviBizTableTreeFunc,
                      public IOrviGridFieldMapVisibleFunc,
                      public IOrviFieldPositionVisibleFunc,
                      public IOrviBizTableLocateFunc
{
    Q_OBJECT
public:
    explicit TUserFormView(QWidget *AOwner = nullptr);
    ~TUserFormView() override;

    static QString ContentType() { return QStringLiteral("application/x-orvi-form+json"); }
    QString GetFormViewClassID() const override { return QStringLiteral("rangeFormView"); }

    // The initial values of a new form: read through the page's local
    // buffer, the response address's parameters, one text member per
    // name=value pair, decoded; without parameters, or not read through
    // the buffer, the form JSON's "initValueList". None when neither has any.
    static plat::JsonPtr InitValueListOf(const QString &AResponseUrl, const plat::JsonPtr &AFormJo,
                                         bool IsUseLocalBuffer);
    // Where a save of the form posts: AFormUrl made absolute against the
    // view's full address. Only the view's own origin or a configured
    // platform server may take a form's data; any other address raises
    // "保存地址[<address>]不属于当前平台服务器, 请联系开发人员检查!".
    static QString SaveUrlOf(const QString &AViewFullUrl, const QString &AFormUrl);
    // The page's left-bar skin for the form's catalogue: {"linkID": id} as
    // JSON text, written by the JSON writer so that any id stays one string.
    static QString LeftBarSkinOf(const QString &ACatalogId);

    // Looked up in this order: a state field of the master table, "sysLocked",
    // "sysReadOnly", "sysFormID", "prop_isFormListView" (false), the "prop_"
    // flags, "templateName", "orviFormStyle" and "x-orvi-form-delta" (the
    // delta's text; "获取表单[x-orvi-form-delta]数据时失败，请检查！" when none
    // can be built). Before the first open only the last two answer.
    bool FindData(const QString &AName, TGxFormulaValue &AData) override;
    // Only "sysLocked" is writable: true locks the form, false unlocks it,
    // each after a question; false when nothing was changed (no edit
    // permission, already so, No, an error shown, or asked while another
    // state change of this view lets messages run).
    bool SetData(const QString &AName, const TGxFormulaValue &AValue) override;
    // False while another save of this view runs (a save's FinishEdit lets
    // pending messages run, a second Ctrl+S among them), when the user or
    // the form's events and checks stop it, or when it fails (the error is
    // shown, data and changed mark stay); true when there is nothing this
    // view can save.
    bool Save() override;
    // Unless the form is locked, the object sets end their cell editing;
    // then pending messages run.
    void FinishEdit() override;
    void StopFormEdit() override;
    // Asks for the file ("加载文件到表单") when AFileName is empty or missing;
    // a cancelled dialog changes nothing. The file's data fill the open form.
    void LoadFromFile(const QString &AFileName, const TOrviImportMapConfigItem *AFormat) override;
    QString GetFormID() override;
    QString TemplateName() override;
    // The application picture of the form's template, as its catalogue
    // entry shows it.
    int PageImageIndex() override;

    // A new form of the template, with the view's initial values.
    void NewForm() override;
    // The form's data again from the server; over a page's popups, once
    // they are closed. A form-load error stays one, any other becomes
    // "刷新表单出错".
    void Refresh() override;
    // Locked, unchanged or unsavable: true; otherwise the base question.
    bool CanClose() override;
    // When the template changed elsewhere, the question names it too.
    QString GetCheckSaveHint() override;
    bool CheckForm() override;
    void SetSavedFlag() override;
    bool GetIsChanged() override;
    bool GetFormData(const QString &AContentType, plat::JsonPtr &AData) override;
    void UpdateFormData(const QString &AContentType, const plat::JsonPtr &AData) override;
    // Queue the move to the managing list's next or previous form (one
    // waiting move at most; none while one runs). NextForm answers whether
    // it queued; PreForm answers false also when it queued.
    bool NextForm() override;
    bool PreForm() override;
    // The move of a queued task: from the form AFormID was when queued. A
    // changed form is saved first; a failing save or an "onCloseForm"
    // answering false stays.
    void MoveToForm(const QString &AFormID, bool IsNext);
    void ActivateView() override;
    void DeActivateView() override;
    void ReLoadView() override;
    void SetFocus();
    bool GetContentViewAreaCaption(const QString &AName, QString &ACaption) override;
    void DoAssignValueChanged(TOrviBizObjectSet *ABizObjectSet, TOrviBizObject *ABizObject, TOrviBizField *AField,
                              bool IsSilent) override;
    TspRef<IOrviCodeBlockContext> CreateExceuteContext(const TOrviEventArgs *AEventArgs) override;
    void ShortCutAction(TOrviShortCut &AShortCut) override;
    void ClipboardAction(IOrviClipboardCtrl &AClipboardCtrl, const QString &AClipboardData) override;
    void DeviceEventAction(IOrviDeviceProxy &ADevice, const QString &AEventData) override;

    QWidget *GetMainToolBarCtrl() override;
    // The dialog size: the habit file's client size when it holds one for
    // the configured size, else the base size, a client size as the layout
    // says.
    void GetDlgSize(int &AWidth, int &AHeight, bool &AIsClientRectSize) override;
    // The view's left and top with the layout's configured dialog size.
    plat::TRect GetOriginDlgRect() const;
    // The frame takes the configured (or stored) size, sizes under 5 the
    // configured one (100 when that is under 5 too), and the layout's
    // dialog configuration; the layout's content size goes on into that
    // configuration.
    void UpdateProxyDlg(IOrviProxyDlg *AProxy) override;
    TOrviBizObjectSet *GetMainBizObjectSet() override;
    TOrviBizObjectSet *ActiveBizObjectSet() override;
    TOrviBizObjectSet *FindBizObjectSet(const QString &ABizClassName) override;
    TOrviUserFormBizTableManager &BizTableManager() const { return *FBizTableManager; }
    // Made on first use.
    TOrviUserFormController &FormController();
    // The controller's run-time data specs; none before the first open.
    TOrviRunSpecManager *GetFuncRunManager();
    QWidget *ContentPanel() const { return pnlContent; }
    const plat::JsonPtr &InitValueList() const { return FInitValueListJo; }

    // Output: print, preview, export and form files go to the controller
    // once it exists.
    void Print(IOrviCodeBlockContext *AContext, const QString &ADocName, const TOrviPrintItemList &APrintItemList,
               bool IsShowDlg) override;
    void Preview(IOrviCodeBlockContext *AContext, const QString &ADocName, const QString &AViewAreaName) override;
    void SaveToExcel(bool IsCSV, const TspRef<IOrviExportExcelContentParams> &AExcelContentParam) override;
    // Asks for the file ("保存表单到文件", overwrite prompt) when AFileName is empty.
    void SaveToFile(const QString &AFileName, const TOrviImportMapConfigItem *AFormat) override;
    // The charts of the table a procedure has filled render again.
    void DoEndAssignValueToBizTable(TOrviBizObjectSet *ABizTable) override;
    // Attachments. "addForm" stores the form itself under the name AFiler;
    // any other command is the file to add, AFiler the dialog's filter.
    bool AddAttachment(const QString &ACommand, const QString &AFiler) override;
    // The attachment tool bar and delete column follow the form's rules.
    void UpdateAttachmentToolBar();
    // Lets the host fill a new form's data tables itself.
    std::function<void(TUserFormView &ASender, TOrviRangeForm &ARangeForm, const TOrviSheetInfoList &AGridList,
                       bool &IsHandled)>
        OnInitNewForm;

    // Run-time operations of client procedures (UserFormViewFuncs.cpp), each
    // handed to the form's controller (made on first use).
    // A control the controller does not know is the base view's.
    IOrviFormCtrl *FindFormCtrl(const QString &ACtrlClassName, const QString &ACtrlName) override;
    bool BuildSrcDataTable(IOrviBizObjectExceuteContext &AContext, TOrviDataSrcDefine &ADataSrcDefine,
                           TOrviDataTable &ADataTable) override;
    std::unique_ptr<TOrviDataTable> BuildSrcDataTable(const QString &ABizClassName,
                                                      const IOrviFitlerInfo &AFitlerInfo) override;
    // The reservoir's table (hidden rows too) and the main table go to the
    // reservoir, when it names a table.
    void BuildReturnData() override;
    IOrviBizClass *FindBizClass(const QString &ABizClassName) override;
    IOrviBizClass *FindBizClassByField(const TOrviField *AField) override;
    TOrviExtraObjectList &GetExtraObjectList(const QString &AName) override;
    void SetMasterFieldPositionVisible(const QString &AFieldName, bool AVisible, bool IsRow) override;
    void SetDetailFieldColVisible(const QString &ABizClassName, const QString &AFieldName, bool AVisible) override;
    void SetColVisible(TOrviBizObjectSet *ABizObjectSet, TOrviBizField *AField, bool AVisible) override;
    // A style change needs no bracket here: each record repaints its cells.
    void BeginUpdateStyle(const QString &) override {}
    void EndUpdateStyle(const QString &) override {}
    void SetBizObjectStyle(TOrviBizObject *ABizObject, const TOrviCellStyleDefine *AStyle) override;
    void SetBizObjectSetStyle(IOrviBizObjectExceuteContext &AContext, const QString &ABizClassName,
                              const TOrviCellStyleDefine *AStyle, const QString &ACondition) override;
    void SetBizCellStyle(TOrviBizObject *ABizObject, TOrviBizField *AField,
                         const TOrviCellStyleDefine *AStyle) override;
    void LocateBizField(TOrviBizObjectSet *ABizObjectSet, TOrviBizObject *ABizObject, bool IsSetFocus,
                        std::optional<int> ATopRowOffset, TOrviBizField *AField) override;
    void AddChildNode(const QString &ABizClassName) override;
    void AddSlibingNode(const QString &ABizClassName) override;
    void UpSelectNodeLevel(const QString &ABizClassName) override;
    void DownSelectNodeLevel(const QString &ABizClassName) override;
    void UpMoveSelectNode(const QString &ABizClassName) override;
    void DownMoveSelectNode(const QString &ABizClassName) override;
    void HorzMergeCells(const QString &ABizClassName, TOrviBizObject *ABizObject, bool IsTriggerValueChanged,
                        int ASpan, int AStartCol) override;
    void HorzMergeCellsByCondition(const QString &ABizClassName, IOrviBizObjectExceuteContext &AContext,
                                   bool IsTriggerValueChanged, int ASpan, int AStartCol,
                                   const QString &ACondition) override;
    void HorzMergeAllRowCells(const QString &ABizClassName, int AStartCol, bool IsTriggerValueChanged,
                              int ASpan) override;
    void MergeSameValue(const QString &ABizClassName) override;
    // The record's own size and controls.
    void AutoSize(TOrviBizObject *ABizObject) override;
    void InitCtrl(TOrviBizObject *ABizObject, bool IsInitDataSpecMap, bool IsAutoCalcFormula) override;
    bool HasInitedCtrl(TOrviBizObject *ABizObject) override;
    void InsertRowsAtSelected(const QString &ABizClassName, bool IsUpInsert, int ACount) override;
    void DeleSelectRow(const QString &ABizClassName) override;
    void ClearRows(const QString &ABizClassName) override;
    void DeleRowByCondition(const QString &ABizClassName, IOrviBizObjectExceuteContext &AContext,
                            const QString &ACondition) override;
    void RemoveEmptyObject(const QString &ABizClassName) override;
    void InsertColsAtSelected(const QString &ABizClassName, bool IsLeftInsert, int ACount) override;
    void DeleSelectCol(const QString &ABizClassName) override;
    void AutoRowHeight(const QString &ABizClassName, TOrviBizObject *ABizObject) override;
    void AutoRowHeightByCondition(const QString &ABizClassName, IOrviBizObjectExceuteContext &AContext,
                                  const QString &ACondition) override;
    void AutoAllRowHeight(const QString &ABizClassName) override;
    void SetFilterRowVisible(const QString &ABizClassName, bool AVisible) override;
    void SetCurRowPagebreak(bool APageBreak) override;
    void SetAllRowPagebreak(bool APageBreak) override;
    void SetRowPagebreak(int ARowNo, bool APageBreak) override;
    void Find(IOrviBizObjectExceuteContext &AContent, const TOrviTargetMatchInfo &AMatchInfo,
              TOrviBizObjectList &AList) override;

protected:
    void InitBizView(TOrviStringResponse &AData, const plat::JsonPtr &AContent, const QString &ABookmark) override;
    // Before the close, the form's "onCloseForm".
    void DoClose(TCloseAction &AAction) override;
    void showEvent(QShowEvent *AEvent) override;
    void resizeEvent(QResizeEvent *AEvent) override;

private:
    std::optional<bool> FindFlag(const QString &AName);
    QString FormDeltaText();
    void DoInitNewForm(TOrviRangeForm &ARangeForm, const TOrviSheetInfoList &AGridList, bool &IsHandled);
    // The steps after an open or a load: toolbars, extra information, caption,
    // left-bar skin.
    void UpdateViewState();
    void LoadForm(const QString &AUrl, bool IsNew, bool IsOnlyData);
    bool InnerSave(bool &AIsPermissionChanged);
    void AfterSaveRefresh(bool AIsPermissionChanged);
    void UpdateToolBars(bool AIsPermissionChanged, bool IsFullUpdate);
    // The managing list first, then every page.
    void BroadcastUpdate();

    // State actions (UserFormViewState.cpp).
    void UpdateDycBtns();
    void StateBtnClick(const QString &AFieldName);
    void WorkflowBtnClick(const QString &ABtnName);
    bool ChangeState(TOrviStateFieldMap *AField, const QString &AFieldName, bool AValue, const QString &AQuestion,
                     const QString &AOperation);
    void ExecuteStateChange(TOrviStateFieldMap *AField, const QString &AFieldName, bool AValue,
                            const QString &AOperation);
    bool QueueMoveToForm(bool IsNext);

    // Dialog size (UserFormViewDlg.cpp).
    bool DlgHabitFile(bool ACreateFolder, QString &AFileName);
    bool StoredDlgSize(int &AWidth, int &AHeight);
    void DoContentSizeChanged(int AWidth, int AHeight);
    void StoreDlgPosAndSize();
    void DoFormChanged();
    void UpdateDisplayCaption();
    void ResetCaption();
    void UpdateLeftBarSkin();
    void FormShow();
    bool AskReloadChangedTemplate();

    std::unique_ptr<TOrviUserFormBizTableManager> FBizTableManager;
    std::unique_ptr<TOrviUserFormController> FFormController;
    // The receiver of the call-centre notices on the view's window; it goes
    // before the controller whose analyser it borrows.
    std::unique_ptr<TOrviUserFormApp> FUserFormApp;
    plat::JsonPtr FInitValueListJo;
    bool FShowed = false;
    bool FCaptionIsChanged = false;
    bool FIsSaving = false;
    bool FIsChangingState = false;
    std::unique_ptr<TOrviToolbar2000DycBtnUpdateHelper> FDycBtnUpdateHelper;
    QToolBar *toolBarComm = nullptr;
    QWidget *pnlContent = nullptr;

    // Output: the export split button (hidden until the toolbar shows it);
    // the clicked item becomes its default.
    void CreateExportButton();
    void ExportBy(QAction *AItem, bool IsCSV);
    QAction *btnExportAction = nullptr;
    QToolButton *btnExport = nullptr;
    QAction *btnExportExcel = nullptr;
    QAction *btnExportCSV = nullptr;
};

void RegisterUserFormView();
