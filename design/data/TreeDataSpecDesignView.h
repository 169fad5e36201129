#pragma once
// "设计数据接口-树形列表": designs a tree select over one template table,
// its tree built by grouping fields (one grid row per level, an empty row
// last), by the level lengths of a code field, or by a key and a parent
// key field; with the table's filter and the selection window's size.
// Main thread.

#include "OrviDataSpecFormulaView.h"
#include "OrviDataSpecWithParamDesignView.h"
#include "OrviTreeSelectDataSpecDefine.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabWidget;
class TOrviDataSpecTableSource;
class TVornDataGrid;

class TTreeDataSpecDesignView : public TOrviDataSpecWithParamDesignView
{
    Q_OBJECT
public:
    explicit TTreeDataSpecDesignView(QWidget *AOwner = nullptr);
    ~TTreeDataSpecDesignView() override;

    static QString ContentType() { return QStringLiteral("application/x-orvi-dataspec-treeSelect+json"); }
    QString GetFormViewClassID() const override { return QStringLiteral("treeListDefineView"); }
    QString GetCheckSaveHint() override { return QStringLiteral("是否保存树形数据接口?"); }
    bool CheckForm() override;
    TOrviTreeSelectDataSpecDefine &DataSpecDefine() { return FDataSpecDefine; }
    TOrviDataSpecTableSource &TableSource() const { return *FTableSource; }

    QLineEdit *edtCaption;
    QComboBox *cbbAccess;
    QRadioButton *rbTable;
    QCheckBox *chkDontInherited;
    QCheckBox *chkOnlyLeaf;
    QCheckBox *chkAllowInput;
    QLineEdit *edtWidth;
    QLineEdit *edtHeight;
    QStackedWidget *pgcValue;
    QTabWidget *pgcTable;
    QWidget *tsFormula;
    QComboBox *cbbMadeBy;
    QStackedWidget *pgcMadeBy;
    TVornDataGrid *gridGroupTree;
    QComboBox *cbbCodeField;
    QLineEdit *edtCodeSplitLen;
    QComboBox *cbbCodeValueField;
    QComboBox *cbbCodeSort;
    QComboBox *cbbCodeSortDir;
    QComboBox *cbbKeyField;
    QComboBox *cbbParentField;
    QComboBox *cbbParentValueField;
    QComboBox *cbbParentSort;
    QComboBox *cbbParentSortDir;
    QPushButton *btnOK;
    QPushButton *btnCancel;
    QPushButton *btnTest;

    // The group grid's buttons.
    void AddGroupRow();
    void DeleteGroupRow();
    // ADelta -1 moves the current row up, 1 down.
    void MoveGroupRow(int ADelta);

protected:
    QLineEdit *GetCaptionEdit() override { return edtCaption; }
    void ParamNameChanged(const QString &ANewName, const QString &AOldName) override;
    void InitBizView(TOrviStringResponse &AData, const plat::JsonPtr &AContent, const QString &ABookmark) override;
    void UpdateFormView() override;
    void BeforeSave() override;
    // The caption box again, then the saved record's address.
    void UpdateUrlAfterSave() override;
    void StopFormEdit() override;

private:
    QWidget *CreateBasePage();
    QWidget *CreateTablePage(QWidget &AParent);
    QWidget *CreateGroupPage(QWidget &AParent);
    QWidget *CreateCodePage(QWidget &AParent);
    QWidget *CreateParentPage(QWidget &AParent);
    QComboBox *AddSortCombos(QWidget &APage, QLayout &ALayout, const QString &AKeyCaption, QComboBox *&ADirection);
    void ShowTablePage();
    void LoadTableSettings();
    void LoadGroupTree();
    void TableChanged();
    void GroupCellChanged(int ACol, int ARow);
    void SortChanged(QComboBox &ASort, QComboBox &ADirection);
    void ShowSort(QComboBox &ASort, QComboBox &ADirection, const QString &ASortField, TOrviFieldSortType ASortType,
                  const QString &AKeyField, const QString &AValueField);
    void SaveTreeSettings();
    bool CheckTreeKind();
    bool CheckGroupRows();
    bool CheckChosen(std::initializer_list<std::pair<QComboBox *, const char *>> ACombos);
    void FailTreePage(QWidget &AFocus, const QString &AHint);
    void CheckWidth();
    void CheckHeight();
    TOrviClientFormulaViewParam FormulaViewParam();

    TOrviTreeSelectDataSpecDefine FDataSpecDefine;
    TOrviDataSpecTableSource *FTableSource;
    TOrviDataSpecFormulaPage FFormulaPage;
};
