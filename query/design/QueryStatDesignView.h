#pragma once
// The designer page of a query statistics
// ("application/x-orvi-design-querystat+json"): the joined source tables,
// the result fields (one row of the field grid and one column of the style
// sheet each, always in the same order), the look of the result list on the
// style sheet, the pivot views, the filter, and the save of the template
// with the sheet as its style file ("<name>.vorn"). The field and filter
// expression editors come from the data designer through
// TQueryStatDesignHooks; without one those commands do nothing. Main thread.

#include "OrviFormTemplateDesignerView.h"
#include "OrviTemplateDesignBaseView.h"

#include <QtCore/QString>

#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QPlainTextEdit;
class QTabWidget;
class QToolBar;
class TExpressView;
class TFieldParamView;
class TJoinOnDataSrcDefineView;
class TOrviListField;
class TOrviPivotTableConfig;
class TOrviQueryStatTemplate;
class TOrviTemplateTableLoader;
class TQueryStatDesignView;
class TVornDataGrid;
class TVornGridPrinter;

// The editors the data designer installs at start-up.
struct TQueryStatDesignHooks
{
    // Edits the expression of AField (a new field when IsNewField) over the
    // view's template and its data sources; true on OK.
    using TFieldExpressionEditor =
        std::function<bool(TQueryStatDesignView &AView, TOrviListField &AField, bool IsNewField)>;
    // Edits the filter expression; true on OK.
    using TFilterEditor = std::function<bool(TQueryStatDesignView &AView, QString &AFilter)>;

    static inline TFieldExpressionEditor FieldExpressionEditor;
    static inline TFilterEditor FilterEditor;
};

class TQueryStatDesignView : public TOrviTemplateDesignBaseView
{
    Q_OBJECT
public:
    explicit TQueryStatDesignView(QWidget *AOwner = nullptr);
    ~TQueryStatDesignView() override;

    static QString ContentType() { return QStringLiteral("application/x-orvi-design-querystat+json"); }
    QString GetFormViewClassID() const override { return QStringLiteral("queryStatDefineView"); }

    // Absent before the view opened.
    TOrviQueryStatTemplate *TemplateForm() const { return FTemplateForm.get(); }
    TVornDataGrid &FieldGrid() const { return *gridField; }
    TVornDataGrid &StyleGrid() const { return *gridTempStyle; }
    TVornDataGrid &PivotGrid() const { return *gridPivotTableConfig; }
    QTabWidget &Pages() const { return *pgcContent; }
    QPlainTextEdit &FilterMemo() const { return *mmoFilter; }
    QAction &DebugAction() const { return *actDebug; }
    TJoinOnDataSrcDefineView *DataSrcView() const { return FDataSrcDefineView; }
    TFieldParamView *ParamView() const { return FParamView; }
    // The grid columns of the field grid.
    enum TFieldColumn { fcCaption = 1, fcExpression, fcFieldType, fcWidth, fcHide, fcSort, fcAggFunc };

    // "formJson" and "x-orvi-form-data": the template's JSON text.
    bool FindData(const QString &AName, TGxFormulaValue &AData) override;
    // The style sheet in the own workbook format.
    std::unique_ptr<QIODevice> GetStyleStream(const QString &AName, QString &AContentType,
                                              QString &AFileName) override;
    QString GetCheckSaveHint() override { return QStringLiteral("统计定义已被修改,是否保存?"); }
    void StopFormEdit() override;
    // A delete-template message for the shown template closes the page.
    void DoObserveViewMsg(const TOrviBizViewBroadcastMsg &AMsg) override;

    // The commands of the field page, on the current or selected rows.
    void AddField();
    void EditFieldExpression(int ARow);
    void DeleteFields();
    void MoveField(int ARow, bool IsUp);
    // Rebuilds the style sheet from the fields: their captions, widths and
    // bindings, two rows.
    void ResetStyleGrid();
    // The style sheet's commands on the selected columns: a TGxGridHorzAlign,
    // the cell style dialog, the header dialog (a plain one-row header then
    // names the fields and orders them as its columns).
    void AlignStyleColumns(int AAlign);
    void EditColumnStyle();
    void EditHeader();
    void SyncHeaderTitles();
    // The pivot page's commands.
    void AddPivotConfig();
    void EditPivotConfig();
    void DeletePivotConfigs();
    void MovePivotConfig(int ARow, bool IsUp);
    void EditFilter();
    // The data-source page, built on first need; false (and the page
    // shown) while the template has no data source.
    bool EnsureDataSrc();
    // The template's properties on the basic (0) or list (1) page.
    void EditTemplateInfo(int APage);
    void EditClientFormula();
    // The template privilege editor over the source template's role and
    // policy tables.
    void EditPrivileges();
    void OpenFormList();

protected:
    void LoadSrcTemplate() override;
    TOrviBaseTemplate &ReadTemplate(const plat::JsonPtr &AContent) override;
    void UpdateTemplateView() override;
    bool CheckForm() override;
    void BeforeSaveForm() override;
    TOrviBaseTemplate &PostTemplate() override;
    void UpdateAfterSave() override;
    TOrviCatalogUpdateInfo CatalogInfo(const TOrviBaseTemplate &ATemplate) const override;
    void BroadcastTemplateSaved(const TOrviBaseTemplate &ATemplate) override;

private:
    void CreateControls();
    QWidget *CreateFieldPage();
    QWidget *CreateStylePage(QWidget &AOwner);
    QWidget *CreatePivotPage(QWidget &AOwner);
    QWidget *CreateParamPage();
    void CreateToolBar();
    void Guarded(const std::function<void()> &AAction);
    void PageChanged(int AIndex);

    // A formula without the statistics' system buttons gets them.
    void AdjustSysEvents();
    void LoadStyleGrid();
    void FillView();
    void FillFieldGrid();
    void FillFieldRow(int ARow, TOrviListField &AField);
    void BindStyleColumn(int ACol, TOrviListField &AField);
    void AddFieldRow(TOrviListField &AField);
    TOrviListField *RowField(int ARow) const;
    int StyleColOf(const TOrviListField *AField) const;
    // The field grid row of the style column's field; 0 for none.
    int FieldRowOfStyleCol(int ACol) const;
    void FieldCellChanged(int ACol, int ARow);
    void CaptionChanged(TOrviListField &AField, int ARow);
    void StyleColWidthChanged(int ACol);
    void SetHeaderTitle(int AStyleCol, const QString &ATitle);
    // The style sheet prints from its data rows, its header rows on every page.
    void PrepareStylePrint();

    void FillPivotGrid();
    TOrviPivotTableConfig *PivotRowConfig(int ARow) const;
    void PivotCellChanged(int ACol, int ARow);

    void EnsureDataSrcView();
    // The expression editor of the property dialog, made on first use.
    TExpressView &MasterExpressView();
    void EnsureParamView();
    // "自定义参数.<old>" becomes "自定义参数.<new>" in the filter.
    void RenameFilterParam(const QString &ANewName, const QString &AOldName);
    bool CheckColumnNames();
    bool CheckUniqueColumnNames();
    bool CheckDataSrc();
    void SelectFieldRow(int ARow);

    QToolBar *toolBarComm;
    QAction *actDebug;
    QTabWidget *pgcContent;
    QWidget *tsDataSrc;
    QWidget *tsField;
    QWidget *tsParam;
    QTabWidget *pgcStyle;
    TVornDataGrid *gridField;
    TVornDataGrid *gridTempStyle;
    TVornDataGrid *gridPivotTableConfig;
    QCheckBox *chkIsDistinct;
    QPlainTextEdit *mmoFilter;
    QWidget *pnlParam;
    std::unique_ptr<TVornGridPrinter> printer1;

    std::unique_ptr<TOrviTemplateTableLoader> FTemplateTableLoader;
    TJoinOnDataSrcDefineView *FDataSrcDefineView = nullptr;
    TFieldParamView *FParamView = nullptr;
    std::unique_ptr<TOrviQueryStatTemplate> FTemplateForm;
    std::unique_ptr<TOrviDataSpecHelper> FDataSpecHelper;
    std::unique_ptr<TExpressView> FMasterExpressView;
};

void RegisterQueryStatDesignView();
