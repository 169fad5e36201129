#pragma once
// "组织机构": the organisation as a tree of departments (disabled ones
// included), read from the form list of the organisation template, with
// one department at a time edited in the panel beside it. Main thread.

#include "DepartmentView.h"
#include "OrviBizView.h"

#include <memory>

class QLineEdit;
class QTabWidget;
class QToolBar;
class TOrviDepartmentTreeFiller;
class TOrviFormPermissions;
class TOrviListForm;
class TGxTreeNode;
class TOrviTreeGrid;
class TOrgnizationView;

class TOrgnizationDepartmentView : public TDepartmentView
{
    Q_OBJECT
public:
    explicit TOrgnizationDepartmentView(TOrgnizationView &AOrgnizationView, QWidget *AOwner = nullptr);

    bool Save() override;
    // Fetches and shows the department of AUrl unless it is already shown.
    void OpenUrl(const QString &AUrl);
    const QString &EditUrl() const { return FEditUrl; }

protected:
    void AfterDepartmentSaved() override;
    // Every department of the tree but this one and its descendants.
    bool LoadSuperiorList(const QString &AParentID, TOrviDepartmentTagList &AList) override;

private:
    TOrgnizationView &FOrgnizationView;
    QString FEditUrl;
    QString FOpenedParentFormID;
};

class TOrgnizationView : public TOrviBizView
{
    Q_OBJECT
public:
    explicit TOrgnizationView(QWidget *AOwner = nullptr);
    ~TOrgnizationView() override;

    static QString ContentType() { return QStringLiteral("application/x-orvi-organization+json"); }
    QString GetFormViewClassID() const override { return QStringLiteral("organizationView"); }
    QString TemplateName() override { return FTemplateName; }
    bool Save() override;
    bool CanClose() override;

    QString GetEditUrl(const QString &AFormID);
    // The blank-form address; with a parent "<address>?parentId=<id>", the
    // id percent-encoded.
    QString GetNewUrl(const QString &AParentID);
    // The current row from a one-row table.
    void UpdateFormRow(TOrviDataTable &ADataTable);
    // Queries the list again (refresh) or not, and fills the tree.
    void FillTree(bool IsRefresh);

    // The tool items.
    void AddDepartment(bool IsChild);
    void DeleteDepartment();
    void Refresh();
    void BatchImport();
    // From the cell right of the current one, wrapping past the last row.
    void FindNext();

    TOrviTreeGrid &Tree() const { return *FTree; }
    TOrgnizationDepartmentView &DepartmentView() const { return *FDepartmentView; }
    TOrviListForm &ListForm() const { return *FListForm; }
    QLineEdit &FindEdit() const { return *FFindEdit; }
    QTabWidget &DepartmentTab() const { return *FDepartmentTab; }
    QAction *BatchImportAction() const { return FBatchImportAction; }
    // The form id of a tree row; empty for a new department's row.
    QString RowFormID(int ARow) const;

protected:
    void InitBizView(TOrviStringResponse &AData, const plat::JsonPtr &AContent, const QString &ABookmark) override;

private:
    QToolBar *CreateToolBar();
    void LoadTemplate();
    void OpenRow(int ARow);
    // Makes the department's row current, when the tree holds it.
    void MoveToDepartment(const QString &AFormID);
    // Whether the current row may be left for ARow.
    bool CanLeaveRow(int ARow);
    bool IsNewRow(int ARow) const;
    const TGxTreeNode *RowNode(int ARow) const;

    std::unique_ptr<TOrviDepartmentTreeFiller> FFiller;
    std::unique_ptr<TOrviFormPermissions> FPermissions;
    std::unique_ptr<TOrviListForm> FListForm;
    QString FTemplateName;
    TOrviTreeGrid *FTree = nullptr;
    QLineEdit *FFindEdit = nullptr;
    QTabWidget *FDepartmentTab = nullptr;
    TOrgnizationDepartmentView *FDepartmentView = nullptr;
    QAction *FBatchImportAction = nullptr;
};
