#pragma once
// The page of a tool bar button definition: caption, picture, group path,
// the tool bar that carries it, its privilege, its flags and whether it is
// a built-in ("系统按钮") or a designer's button ("自定义按钮"). The tool bar
// choice is offered for forms whose caller lists tool bars
// (IOrviToolBarList) and written into the button as soon as it is made; a
// tool bar the button names but the caller lacks shows "工具栏<name>丢失" in
// red. The privilege is the template's privilege list's, linked by id.

#include "OrviFormCtrlDefinePage.h"

class IOrviToolBarList;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class TOrviImageComboBox;
class TOrviTemplatePrivilege;
class TOrviToolBarBtnDefine;

class TClientEventToolBtnView : public TOrviFormCtrlDefinePage
{
public:
    explicit TClientEventToolBtnView(QWidget *AOwner = nullptr);

    // An empty caption is refused: "按钮标题不能为空！".
    bool CheckSave() override;
    QObject *Save() override;

    TOrviToolBarBtnDefine *Btn() const { return FBtn; }

protected:
    void SetCaller(IOrviCaller *ACaller) override;
    void LoadDefine(TOrviFormCtrlDefine &ADefine) override;

private:
    void CreatePrivilegeRow();
    void LoadToolBar();
    void ShowToolBarChoice(bool AVisible);
    void SetToolBarTextColor(Qt::GlobalColor AColor);
    void ToolBarChosen(int AIndex);
    // "清空权限": asks, then unlinks the privilege.
    void ClearPrivilege();
    void ShowPrivilege();

    TOrviImageComboBox *cbbImage = nullptr;
    QLineEdit *edtGroup = nullptr;
    QLabel *lblToolBar = nullptr;
    QComboBox *cbbToolBar = nullptr;
    QLineEdit *edtPrivilege = nullptr;
    QPushButton *btnSelectPrivilege = nullptr;
    QPushButton *btnClearPrivilege = nullptr;
    QCheckBox *chkDisabled = nullptr;
    QCheckBox *chkHidden = nullptr;
    QCheckBox *chkAddToMenu = nullptr;
    QCheckBox *chkChecked = nullptr;
    QCheckBox *chkAutoCheck = nullptr;
    QCheckBox *chkAppShortcut = nullptr;
    QLabel *lblBtnKind = nullptr;

    TOrviToolBarBtnDefine *FBtn = nullptr;
    IOrviToolBarList *FToolBarList = nullptr;
    TOrviTemplatePrivilege *FCurPrivilege = nullptr;
};
