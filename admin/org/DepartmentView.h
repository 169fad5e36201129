#pragma once
// The department panel: one department of the organisation, edited on a
// copy (parent, code, name, the branch and disabled flags, and its posts)
// and saved to the panel's own address. Main thread.

#include "OrviBizView.h"
#include "OrviChangeWatch.h"
#include "OrviDepartment.h"

#include <memory>
#include <vector>

class QCheckBox;
class QFormLayout;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class TOrviDataGrid;
class TOrviSrcTemplate;
class TOrviTableMap;

// Candidates for a parent department.
class TOrviDepartmentTagList : public TOrviList<TOrviDepartmentCommInfo>
{
public:
    void AddInfo(const QString &AName, const QString &ACode, const QString &AID);
    TOrviDepartmentCommInfo *FindByID(const QString &AID) const;
    int IndexOfID(const QString &AID) const;
};

class TDepartmentView : public TOrviBizView
{
    Q_OBJECT
public:
    explicit TDepartmentView(QWidget *AOwner = nullptr);
    ~TDepartmentView() override;

    bool CheckForm() override;
    // True when saved or when there was nothing to save; errors are shown.
    bool Save() override;
    // The department as last loaded or saved, dropping the edits.
    void ResetDepartment();

    // The post buttons; "添加岗位" saves the department at once.
    void AddPost();
    void EditPost();
    void DeletePost();
    // The "..." of the parent: the candidates in the string list picker.
    void PickSuperior();

    TOrviDepartment *SrcDepartment() const { return FSrcDepartment.get(); }
    TOrviDepartment *TempDepartment() const { return FTempDepartment.get(); }

    QLineEdit *edtSuperior;
    QToolButton *btnSuperior;
    QPushButton *btnClearSuperior;
    QLineEdit *edtCode;
    QLineEdit *edtName;
    QCheckBox *chkBranch;
    QCheckBox *chkDisabled;
    QTabWidget *pcPost;
    TOrviDataGrid *gridPost;
    QPushButton *btnAddPost;
    QPushButton *btnEditPost;
    QPushButton *btnDelPost;
    QPushButton *btnSave;
    QPushButton *btnReset;

protected:
    void InitBizView(TOrviStringResponse &AData, const plat::JsonPtr &AContent, const QString &ABookmark) override;
    // After a successful save; nothing here.
    virtual void AfterDepartmentSaved() {}
    // The candidates for the parent; false when they cannot be had.
    virtual bool LoadSuperiorList(const QString &AParentID, TOrviDepartmentTagList &AList);
    virtual void ShowSuperior();
    void ShowDepartment();

private:
    QFormLayout *CreateFieldRows();
    QTabWidget *CreatePostPage();
    void ConnectEditing();
    void ShowPostRow(int ARow, const TOrviOrganPost &APost);
    TOrviTableMap &RoleTable();
    void MarkChanged();

    std::unique_ptr<TOrviSrcTemplate> FSrcTemplate;
    std::unique_ptr<TOrviDepartment> FSrcDepartment;
    std::unique_ptr<TOrviDepartment> FTempDepartment;
    TOrviChangeWatch FChangeWatch;
};
