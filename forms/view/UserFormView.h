#pragma once
// The page of one sheet-grid form ("application/x-orvi-form+json", class id
// "rangeFormView"): the toolbar toolBarComm over a one-pixel border and the
// content panel pnlContent, which hosts the form's layout. The form itself
// (data, template, grids, client events) belongs to the user-form
// controller, which the view creates on first use over pnlContent; the view
// keeps the form's object sets (the biz-table manager) and the page side:
// the readable names, the file dialogs, where a save may go, and a save
// that does not run twice at once.
//
// Main thread.

#include "OrviFormFillBaseView.h"

#include "OrviRunTimePrintItem.h"

#include <JsonNode.h>

#include <memory>

class QAction;
class QToolBar;
class QToolButton;
class IOrviCodeBlockContext;
class TOrviImportMapConfigItem;
class TOrviUserFormBizTableManager;
class TOrviUserFormController;

class TUserFormView : public TOrviFormFillBaseView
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

    // Names readable without an open form: "prop_isFormListView" (false);
    // "x-orvi-form-delta" raises "获取表单[x-orvi-form-delta]数据时失败，请检查！"
    // while there is no form to build it from. The names of an open form
    // answer false until then.
    bool FindData(const QString &AName, TGxFormulaValue &AData) override;
    // False while another save of this view runs (a save's FinishEdit lets
    // pending messages run, a second Ctrl+S among them); true when there
    // is nothing this view can save.
    bool Save() override;
    // The object sets end their cell editing; then pending messages run.
    void FinishEdit() override;
    // Asks for the file ("加载文件到表单") when AFileName is empty or missing;
    // a cancelled dialog changes nothing.
    void LoadFromFile(const QString &AFileName, const TOrviImportMapConfigItem *AFormat);
    QString GetFormID() override { return QString(); }

    QWidget *GetMainToolBarCtrl() override;
    TOrviBizObjectSet *GetMainBizObjectSet() override;
    TOrviBizObjectSet *ActiveBizObjectSet() override;
    TOrviBizObjectSet *FindBizObjectSet(const QString &ABizClassName) override;
    TOrviUserFormBizTableManager &BizTableManager() const { return *FBizTableManager; }
    QWidget *ContentPanel() const { return pnlContent; }
    const plat::JsonPtr &InitValueList() const { return FInitValueListJo; }

    // Output: print, preview, export and form files go to the controller
    // once it exists.
    void Print(IOrviCodeBlockContext *AContext, const QString &ADocName, const TOrviPrintItemList &APrintItemList,
               bool IsShowDlg);
    void Preview(IOrviCodeBlockContext *AContext, const QString &ADocName, const QString &AViewAreaName);
    void SaveToExcel(bool IsCSV, const TspRef<IOrviExportExcelContentParams> &AExcelContentParam) override;
    // Asks for the file ("保存表单到文件", overwrite prompt) when AFileName is empty.
    void SaveToFile(const QString &AFileName, const TOrviImportMapConfigItem *AFormat);
    // The charts of the table a procedure has filled render again.
    void DoEndAssignValueToBizTable(TOrviBizObjectSet *ABizTable) override;
    // Attachments. "addForm" stores the form itself under the name AFiler;
    // any other command is the file to add, AFiler the dialog's filter.
    bool AddAttachment(const QString &ACommand, const QString &AFiler) override;
    // The attachment tool bar and delete column follow the form's rules.
    void UpdateAttachmentToolBar();

protected:
    void InitBizView(TOrviStringResponse &AData, const plat::JsonPtr &AContent, const QString &ABookmark) override;

private:
    std::unique_ptr<TOrviUserFormBizTableManager> FBizTableManager;
    plat::JsonPtr FInitValueListJo;
    bool FIsSaving = false;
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
    // The form's controller, made when the first form opens; it borrows the
    // biz-table manager, so it goes first.
    std::unique_ptr<TOrviUserFormController> FFormController;
};

void RegisterUserFormView();
