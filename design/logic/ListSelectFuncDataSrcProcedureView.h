#pragma once
// "dataSrc_Func_ListSelect": the list-select data interface a data source
// runs, its parameter bindings, its paging expressions and how the pick
// dialog behaves. The interface's definition is loaded through the define
// loader, which lets the designer repair a reference that no longer loads;
// a repair counts as an edit. Embedded in the data source panel, the view
// lends its interface box and "刷新" to the panel's title row.

#include "NamedDataSrcConfigView.h"

#include <QtCore/QPointer>

#include <memory>

class QCheckBox;
class QLineEdit;
class QTabWidget;
class QToolButton;
class TOrviDataSpecDefineManager;
class TOrviDataSpecParamBindHelper;
class TOrviListSelectDataSrc;
class TOrviListSelectDefine;
class TOrviListSelectFuncDataSrcProcedure;
class TOrviListSelectTemplateConverter;
class TTemplateFuncDefineLoader;
class TVornDataGrid;
class IOrviTemplateFuncInfo;

class TListSelectFuncDataSrcProcedureView
    : public TProcedureViewOf<TOrviListSelectFuncDataSrcProcedure, TNamedDataSrcConfigView>
{
public:
    explicit TListSelectFuncDataSrcProcedureView(QWidget *AOwner = nullptr);
    ~TListSelectFuncDataSrcProcedureView() override;

    // The base's, then keeps the helper's definition manager.
    void InitParam(IOrviCaller *ACaller, TOrviDataSpecHelper *ADataSpecHelper, TOrviClientFormula *AClientFormula,
                   TOrviTemplatePrivilegeList *APrivilegeManager, IOrviBizTemplate *ATemplate) override;
    // Without "支持分页加载" the paging is cleared.
    QObject *Save() override;
    void UpdateToSimpleStyle() override;
    // The converted definition with the client run-time system fields;
    // none without a definition.
    IOrviBizClass *GetDataSrcClass() override;
    QString GetDataSrcDisplayCaption() override;
    QMenu *PopupMenu() override;
    void UpdateDataSrcCtrlToForeigner(QWidget *AForeigner, QPoint AStartPos, bool IsComeBack) override;

protected:
    void InnerInitView() override;

private:
    void CreateTemplateFuncPanel();
    void CreatePages();
    void CreateOptions();
    void LoadDefine();
    void RefreshParamGrid();
    void LayoutOptions();
    void PickDataSpec();
    void DataSpecSelected(const IOrviTemplateFuncInfo *AFuncInfo, const QString &ACaption);
    void DataSpecModified(const IOrviTemplateFuncInfo &AFuncInfo, const QString &ACaption);
    void Refresh();
    void OptionChanged(QCheckBox &ABox);

    std::unique_ptr<TOrviListSelectTemplateConverter> FTemplateConverter;
    TOrviListSelectDefine *FListSelectDefine = nullptr;
    TOrviDataSpecDefineManager *FSpecDefineManager = nullptr;
    std::unique_ptr<TOrviDataSpecParamBindHelper> FParamBindHelper;
    TOrviListSelectDataSrc *FSelectDataSrc = nullptr;
    // A child of the view, made on first use.
    TTemplateFuncDefineLoader *FTempFuncDefineLoader = nullptr;

    QWidget *pnlTemplateFunc;
    // Lent to the panel's title row while embedded; freed here when still lent.
    QPointer<QWidget> pnlDataSpecBox;
    QPointer<QToolButton> btnRefresh;
    QLineEdit *edtBtnDataSpecSrc;
    QTabWidget *pgcConfig;
    QWidget *tabParamBind;
    QWidget *tabPaging;
    TVornDataGrid *gridParamBind;
    QMenu *pmParamGrid;
    QAction *mniRefresh;
    QCheckBox *chkPaging;
    QWidget *pnlPaging;
    QLineEdit *edtBtnPageIndex;
    QLineEdit *edtBtnPageSize;
    QCheckBox *chkShowDialog;
    QCheckBox *chkNotShowDlgWhenEmpty;
    QCheckBox *chkMultiSelect;
    QCheckBox *chkCompose;
};
