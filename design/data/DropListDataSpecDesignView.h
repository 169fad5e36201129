#pragma once
// "设计数据接口-下拉列表": designs a drop list, its items either fixed
// key/value rows (one per grid row, an empty row last) or a field of a
// template table, sorted and filtered. Main thread.

#include "OrviDataSpecWithParamDesignView.h"
#include "OrviDropListDataSpecDefine.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class TOrviDataSpecTableSource;
class TVornDataGrid;

class TDropListDataSpecDesignView : public TOrviDataSpecWithParamDesignView
{
    Q_OBJECT
public:
    explicit TDropListDataSpecDesignView(QWidget *AOwner = nullptr);
    ~TDropListDataSpecDesignView() override;

    static QString ContentType() { return QStringLiteral("application/x-orvi-dataspec-dropList+json"); }
    QString GetFormViewClassID() const override { return QStringLiteral("dropListDefineView"); }
    QString GetCheckSaveHint() override { return QStringLiteral("是否保存下拉列表定义?"); }
    bool CheckForm() override;
    TOrviDropListDataSpecDefine &DataSpecDefine() { return FDataSpecDefine; }
    TOrviDataSpecTableSource &TableSource() const { return *FTableSource; }

    QLineEdit *edtCaption;
    QComboBox *cbbAccess;
    QRadioButton *rbFixed;
    QRadioButton *rbTable;
    QCheckBox *chkDontInherited;
    QCheckBox *chkAllowInput;
    QLineEdit *edtDropDownCount;
    QCheckBox *chkProtected;
    QStackedWidget *pgcValue;
    TVornDataGrid *gridFixedValue;
    QComboBox *cbbValueField;
    QComboBox *cbbSortField;
    QComboBox *cbbSortType;
    QPushButton *btnOK;
    QPushButton *btnCancel;
    QPushButton *btnTest;

    // The fixed-value toolbar and popup.
    void InsertRow();
    void InsertRowAbove();
    void InsertRowBelow();
    void DeleteRow();
    // ADelta -1 moves the current row up, 1 down.
    void MoveRow(int ADelta);

protected:
    QLineEdit *GetCaptionEdit() override { return edtCaption; }
    void ParamNameChanged(const QString &ANewName, const QString &AOldName) override;
    void InitBizView(TOrviStringResponse &AData, const plat::JsonPtr &AContent, const QString &ABookmark) override;
    void UpdateFormView() override;
    void BeforeSave() override;
    // The caption and the source shown again; the address stays.
    void UpdateUrlAfterSave() override;
    void StopFormEdit() override;

private:
    QWidget *CreateBasePage();
    QWidget *CreateFixedPage(QWidget &AParent);
    QWidget *CreateTablePage(QWidget &AParent);
    void ShowValuePage(bool AFromTable);
    void ShowSource();
    void LoadFixedValues();
    void LoadTableSettings();
    void TableChanged();
    void SaveFixedValues();
    void SaveTableSettings();
    bool CheckFixedValues();
    bool CheckTable();
    void FixedCellChanged(int ARow);
    void FailFixedRow(int ACol, int ARow, const QString &AHint);

    TOrviDropListDataSpecDefine FDataSpecDefine;
    TOrviDataSpecTableSource *FTableSource;
};
