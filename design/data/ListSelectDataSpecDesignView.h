#pragma once
// "设计数据接口-列表选择": designs a list select, a query over a join-on data
// source whose rows a user picks from a list at fill time. The column grid
// holds one column of the interface per row (row 0 the titles), each row's
// column as its row data; columns and the filter are written in the
// expression view, over the data source edited on page "数据源". Main
// thread.

#include "OrviDataSpecFormulaView.h"
#include "OrviDataSpecWithParamDesignView.h"
#include "OrviFieldEditObserver.h"
#include "OrviListDataSpecDefine.h"

#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class TJoinOnDataSrcDefineView;
class TOrviDataSpecHelper;
class TOrviListSelectDataSrcExpressionView;
class TOrviTemplateTableLoader;
class TSortTreeDefineView;
class TVornDataGrid;

class TListSelectDataSpecDesignView : public TOrviDataSpecWithParamDesignView, public IOrviFieldEditObserver
{
    Q_OBJECT
public:
    enum TFieldCol { CaptionCol = 1, ExpressionCol, TypeCol, WidthCol, HiddenCol, SortCol, ReturnValueCol, FuzzyCol };

    explicit TListSelectDataSpecDesignView(QWidget *AOwner = nullptr);
    ~TListSelectDataSpecDesignView() override;

    static QString ContentType() { return QStringLiteral("application/x-orvi-dataspec-listSelect+json"); }
    QString GetFormViewClassID() const override { return QStringLiteral("listSelectDefineView"); }
    QString GetCheckSaveHint() override { return QStringLiteral("是否保存列表选择定义？"); }
    bool CheckForm() override;
    TOrviListSelectDefine &DataSpecDefine() { return FDataSpecDefine; }

    void FieldAdded(TOrviListField &AField) override;
    void FieldChanged(TOrviListField &AField) override;

    // "添加数据项", the ellipsis of a row's expression, "删除数据项", the moves
    // (ADelta -1 up, 1 down) and the filter's "编辑".
    void AddField();
    void EditFieldExpression(int ARow);
    void DeleteFields();
    void MoveField(int ADelta);
    void EditFilter();
    // Made on first use.
    TOrviListSelectDataSrcExpressionView &DataExpressView();
    TJoinOnDataSrcDefineView *DataSrcDefineView() const { return FDataSrcDefineView; }

    QLineEdit *edtCaption;
    QComboBox *cbbAccess;
    QCheckBox *chkAllowInput;
    QCheckBox *chkProtected;
    QCheckBox *chkDistinct;
    QLineEdit *edtWidth;
    QLineEdit *edtHeight;
    QComboBox *cbbAppViewStyle;
    QCheckBox *chkAppViewAutoGroupBy;
    QLabel *lblRowCount;
    QLineEdit *edtRowCount;
    QLabel *lblColCount;
    QLineEdit *edtColCount;
    QTabWidget *pgcMain;
    QWidget *tsBase;
    QWidget *tsFormula;
    QTabWidget *pgcContent;
    QWidget *tsDataSrc;
    QWidget *tsField;
    QWidget *tsFilter;
    QWidget *tsSortTree;
    TVornDataGrid *gridField;
    QPlainTextEdit *mmoFilter;
    QPushButton *btnEditFilter;
    QWidget *pnlParam;
    QLineEdit *edtLimit;
    QCheckBox *chkDontInheritedPolicy;
    QPushButton *btnOK;
    QPushButton *btnCancel;
    QPushButton *btnTest;

protected:
    QLineEdit *GetCaptionEdit() override { return edtCaption; }
    void ShowParamPage() override;
    // "自定义参数.<old>" in the filter becomes "自定义参数.<new>".
    void ParamNameChanged(const QString &ANewName, const QString &AOldName) override;
    void UpdateFormView() override;
    void BeforeSave() override;
    void SaveForm() override;
    void UpdateUrlAfterSave() override;
    void StopFormEdit() override;

private:
    void CreateBasePage(QWidget &APage);
    QWidget *CreateCommonGroup(QWidget &AParent);
    void CreateContentPages(QWidget &AParent);
    void CreateFieldPage(QWidget &APage);
    void CreateFieldGrid(QWidget &AParent);
    void CreateFilterPage(QWidget &APage);
    void WireSizeBoxes();
    void ContentPageChanged();
    void UpdateAppViewCounts();

    void LoadFieldGrid();
    void WriteFieldRow(int ARow, TOrviListField &AField);
    TOrviListField *RowField(int ARow) const;
    int FieldRow(const TOrviListField &AField) const;
    void FieldCellChanged(int ACol, int ARow);
    void ReturnValueChecked(int ARow);

    // The data source has tables and its editor is ready; else the page
    // "数据源" and a hint.
    bool CheckDataSrcReady();
    void EnsureDataSrcDefineView();
    TOrviTemplateTableLoader &TemplateTableLoader();
    // The expression view holds the data source editor while shown.
    template <class TEdit>
    void WithDataExpressView(TEdit AEdit);
    void EnsureSortTreeView();
    TOrviDataSpecHelper &DataSpecHelper();
    TOrviClientFormulaViewParam FormulaViewParam();

    bool CheckFieldRows();
    bool CheckLimit();
    bool CheckSortTree();
    void ReadViewSize();

    TOrviListSelectDefine FDataSpecDefine;
    std::unique_ptr<TOrviListSelectDataSrcExpressionView> FDataExpressView;
    TSortTreeDefineView *FSortTreeDefineView = nullptr;
    std::unique_ptr<TOrviDataSpecHelper> FDataSpecHelper;
    std::vector<TOrviField *> FSortTreeFiledList;
    bool FIsNeedUpdateFieldViewDataSrcConfig = false;
    TJoinOnDataSrcDefineView *FDataSrcDefineView = nullptr;
    TOrviDataSpecFormulaPage FFormulaPage;
    std::unique_ptr<TOrviTemplateTableLoader> FTemplateTableLoader;
};
