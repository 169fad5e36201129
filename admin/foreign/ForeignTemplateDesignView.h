#pragma once
// "外部表单模板定义": the designer of an external database template
// ("foreignForm"), which shows one table of a registered external database
// as a form template. The designer picks the data source and one of its
// tables, lists the table's columns, and registers those that get a display
// name as the template's fields (in grid order, numbered from column 1);
// one of them may be the record key used when data is written back. The
// grid carries the columns as texts; the template's master table is built
// from it before each save. The source's table list (a list form) and the
// table's structure (a range form) are owned. Main thread.

#include "SourceTemplateDesignView.h"

#include <memory>

class QComboBox;
class QLineEdit;
class QToolButton;
class TOrviListForm;
class TOrviRangeForm;
class TVornDataGrid;

class TForeignTemplateDesignView : public TSourceTemplateDesignView
{
    Q_OBJECT
public:
    explicit TForeignTemplateDesignView(QWidget *AOwner = nullptr);
    ~TForeignTemplateDesignView() override;

    static QString ContentType() { return QStringLiteral("application/x-orvi-design-dbsourceform+json"); }
    QString GetFormViewClassID() const override { return QStringLiteral("dbSourceTemplateDesignView"); }
    QString GetCheckSaveHint() override { return QStringLiteral("外部DB模板已做修改,是否保存?"); }
    // A source, then a table, then the template information with all pages.
    bool CheckForm() override;
    void StopFormEdit() override;

    // The source's button: a source of the list select of "外部数据源"."名称".
    void SelectDataSource();
    // The table drop-down's choice: its structure, the fields dropped.
    void SelectTable();
    // The key drop-down as it opens: a blank entry, then every display name.
    void FillKeyList();

    QLineEdit *edtDataSource = nullptr;
    QToolButton *btnDataSource = nullptr;
    QComboBox *cbbTable = nullptr;
    TVornDataGrid *gridField = nullptr;
    QComboBox *cbbKey = nullptr;

protected:
    void InitTemplate(const plat::JsonPtr &AInitValues) override;
    void FixupTemplate() override;
    void UpdateTemplateView() override;
    void BeforeSaveForm() override;

private:
    void CreateControls();
    void BindEvents();
    void ClearTableView();
    void ShowTable(const QString &ASourceName);
    bool LoadTableList(const QString &ASourceName);
    void LoadTableStruct(const QString &ASourceName, const QString &ATableName);
    void MergeTemplateFields();
    int FindGridRow(const QString &AColumnName) const;
    QString KeyCaption() const;
    void BuildMasterFields();

    std::unique_ptr<TOrviListForm> FListForm;
    std::unique_ptr<TOrviRangeForm> FTableStructForm;
};
