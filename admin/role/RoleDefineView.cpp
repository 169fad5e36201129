/*
 * Edits one role through a record that stands between the JSON and the widgets. ReadFromJson fills
 * the record and UpdateFormView copies it to the widgets; on the way back BeforeSave copies the
 * widgets to the record and SaveToJson writes it out. The widgets therefore have to be copied back
 * before the record is written, or the JSON would hold the old values. CheckForm looks at the name
 * widget itself, not at the record.
 */
#include "RoleDefineView.h"

#include "OrviMessageLayer.h"
#include "OrviServiceControls_p.h"
#include "OrviUpdateController.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

void TRoleDefineView::TOrviRoleInfo::ReadFromJson(const plat::JsonPtr &AFormJo)
{
    // The form keys are handled even for a null node; the three role fields then keep their
    // values.
    ReadFormKeys(AFormJo);
    if (!AFormJo)
        return;
    Name = AFormJo->GetString(QStringLiteral("name"));
    Desc = AFormJo->GetString(QStringLiteral("desc"));
    IsProtected = AFormJo->GetBoolean(QStringLiteral("isProtected"));
}

plat::JsonPtr TRoleDefineView::TOrviRoleInfo::SaveToJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Object();
    // Written first so that the form keys lead the object and the role's own fields follow.
    WriteFormKeys(result);
    result->SetString(QStringLiteral("name"), Name);
    result->SetString(QStringLiteral("desc"), Desc);
    result->SetBoolean(QStringLiteral("isProtected"), IsProtected);
    return result;
}

// The record is made before the widgets, so GetForm and RoleInfo have one to return from the
// constructor body on.
TRoleDefineView::TRoleDefineView(QWidget *AOwner)
    : TOrviBaseFormDlg(AOwner), FRoleInfo(std::make_unique<TOrviRoleInfo>())
{
    setWindowTitle(QStringLiteral("角色设置"));
    auto *layout = new QVBoxLayout(this);
    auto *rows = new QFormLayout;
    edtName = OrviNamed(new QLineEdit(this), "edtName");
    mmoDesc = OrviNamed(new QPlainTextEdit(this), "mmoDesc");
    chkProtected = OrviNamed(new QCheckBox(QStringLiteral("允许其他用户修改该规范"), this), "chkProtected");
    rows->addRow(QStringLiteral("角色名称"), edtName);
    rows->addRow(QStringLiteral("说明"), mmoDesc);
    rows->addRow(QString(), chkProtected);
    layout->addLayout(rows);
    const TOrviServiceButtons buttons = OrviServiceButtons(*this);
    layout->addWidget(buttons.Panel);
    btnOK = buttons.btnOK;
    btnCancel = buttons.btnCancel;
    // Text set while the update controller is updating, as when the form is filled, does not count
    // as a change by the user.
    FChangeWatch.Watch({edtName, mmoDesc}, [this] {
        if (!GetUpdateCtrl().IsUpdating())
            SetIsChanged(true);
    });
    // With mmoDesc as the context object, the connection ends when that widget is destroyed.
    connect(edtName, &QLineEdit::returnPressed, mmoDesc, [this] { mmoDesc->setFocus(); });
}

TRoleDefineView::~TRoleDefineView() = default;

void TRoleDefineView::InitBizView(TOrviStringResponse &AData, const plat::JsonPtr &AContent, const QString &ABookmark)
{
    TOrviBaseFormDlg::InitBizView(AData, AContent, ABookmark);
    UpdateCaption(windowTitle());
}

void TRoleDefineView::UpdateFormView()
{
    edtName->setText(FRoleInfo->Name);
    mmoDesc->setPlainText(FRoleInfo->Desc);
    chkProtected->setChecked(FRoleInfo->IsProtected);
}

bool TRoleDefineView::CheckForm()
{
    // Trimmed as in BeforeSave, so a name of blanks, which would be stored as empty, is refused.
    if (!edtName->text().trimmed().isEmpty())
        return true;
    edtName->setFocus();
    ShowHintMsg(QStringLiteral("角色名称不能为空!"), QStringLiteral("提示"));
    return false;
}

void TRoleDefineView::BeforeSave()
{
    // Only the name loses its outer blanks: "  abc " is stored as "abc", while the description
    // stays exactly as typed.
    FRoleInfo->Name = edtName->text().trimmed();
    FRoleInfo->Desc = mmoDesc->toPlainText();
    FRoleInfo->IsProtected = chkProtected->isChecked();
}
