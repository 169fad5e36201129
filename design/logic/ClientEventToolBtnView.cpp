#include "ClientEventToolBtnView.h"

#include "DataKeyFilter_p.h"
#include "OrviCallerIntf.h"
#include "OrviFormCtrlDefine.h"
#include "OrviImageComboBox.h"
#include "OrviMessageLayer.h"
#include "OrviNameHelper.h"
#include "OrviSystemBtnList.h"
#include "OrviTemplatePrivilege.h"
#include "ResourceManager.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

TClientEventToolBtnView::TClientEventToolBtnView(QWidget *AOwner)
    : TOrviFormCtrlDefinePage(AOwner, QStringLiteral("按钮标题"))
{
    cbbImage = AddField<TOrviImageComboBox>("cbbImage", "lblImage", QStringLiteral("按钮图片"));
    if (TResourceManager *resources = TResourceManager::Instance()) {
        cbbImage->SetImages(&resources->ilBizView);
        for (int i = 0; i < resources->ilBizView.Count(); ++i)
            cbbImage->AddItem(QString(), i, 0, nullptr);
    }
    TrackChanges(*cbbImage);
    edtGroup = AddField<QLineEdit>("edtGroup", "lblGroup", QStringLiteral("按钮分组"));
    edtGroup->setMaxLength(50);
    edtGroup->setToolTip(QStringLiteral("加入\\表示多级分组"));
    TrackChanges(*edtGroup);
    cbbToolBar = AddField<QComboBox>("cbbToolBar", "lblToolBar", QStringLiteral("工具栏"));
    lblToolBar = findChild<QLabel *>(QStringLiteral("lblToolBar"));
    // Editable only to show a lost tool bar's name; nothing can be typed.
    cbbToolBar->setEditable(true);
    cbbToolBar->lineEdit()->setReadOnly(true);
    connect(cbbToolBar, &QComboBox::currentIndexChanged, this, [this](int AIndex) { ToolBarChosen(AIndex); });
    CreatePrivilegeRow();
    chkDisabled = AddCheckBox("chkDisabled", QStringLiteral("禁用"));
    chkHidden = AddCheckBox("chkHidden", QStringLiteral("隐藏"));
    chkAddToMenu = AddCheckBox("chkAddToMenu", QStringLiteral("添加到右键菜单"));
    chkChecked = AddCheckBox("chkChecked", QStringLiteral("按下状态"));
    chkAutoCheck = AddCheckBox("chkAutoCheck", QStringLiteral("不自动弹起（点击之后保持按下状态）"));
    chkAppShortcut = AddCheckBox("chkAppShortcut", QStringLiteral("添加到快捷工具栏(手机端有效)"));
    lblBtnKind = new QLabel(this);
    lblBtnKind->setObjectName(QStringLiteral("lblBtnKind"));
    AddRow("lblKind", QString(), lblBtnKind);
    FocusOnEnter(*edtCaption, *cbbImage, DataKeyFilter::IsNameKey);
    FocusOnEnter(*edtGroup, *edtPrivilege);
    FocusOnEnter(*edtPrivilege, *mmoDesc);
}

void TClientEventToolBtnView::CreatePrivilegeRow()
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    edtPrivilege = new QLineEdit(row);
    edtPrivilege->setObjectName(QStringLiteral("edtPrivilege"));
    edtPrivilege->setReadOnly(true);
    btnSelectPrivilege = new QPushButton(QStringLiteral("选择权限"), row);
    btnSelectPrivilege->setObjectName(QStringLiteral("btnSelectPrivilege"));
    // The privilege definition manager that picks one is not part of the
    // client yet.
    btnSelectPrivilege->setEnabled(false);
    btnClearPrivilege = new QPushButton(QStringLiteral("清空权限"), row);
    btnClearPrivilege->setObjectName(QStringLiteral("btnClearPrivilege"));
    connect(btnClearPrivilege, &QPushButton::clicked, this, [this] { ClearPrivilege(); });
    layout->addWidget(edtPrivilege, 1);
    layout->addWidget(btnSelectPrivilege);
    layout->addWidget(btnClearPrivilege);
    AddRow("lblPrivilege", QStringLiteral("权限"), row);
}

void TClientEventToolBtnView::SetCaller(IOrviCaller *ACaller)
{
    TOrviFormCtrlDefinePage::SetCaller(ACaller);
    FToolBarList = dynamic_cast<IOrviToolBarList *>(ACaller);
}

void TClientEventToolBtnView::LoadDefine(TOrviFormCtrlDefine &ADefine)
{
    FBtn = &dynamic_cast<TOrviToolBarBtnDefine &>(ADefine);
    TOrviFormCtrlDefinePage::LoadDefine(ADefine);
    edtGroup->setText(FBtn->Group);
    cbbImage->setCurrentIndex(FBtn->ImageIndex() < cbbImage->count() ? FBtn->ImageIndex() : -1);
    chkDisabled->setChecked(!FBtn->Enabled);
    chkHidden->setChecked(!FBtn->Visible);
    chkAddToMenu->setChecked(FBtn->IsAddToMenu);
    chkChecked->setChecked(FBtn->Checked);
    chkAutoCheck->setChecked(FBtn->AutoCheck);
    chkAppShortcut->setChecked(FBtn->AppShortcut);
    FCurPrivilege = FBtn->Privilege();
    ShowPrivilege();
    lblBtnKind->setText(TOrviSystemBtnList::IsSysBtn(FBtn->Name()) ? QStringLiteral("系统按钮")
                                                                   : QStringLiteral("自定义按钮"));
    LoadToolBar();
}

void TClientEventToolBtnView::LoadToolBar()
{
    cbbToolBar->clear();
    const bool offered = !IsFormList() && FToolBarList;
    ShowToolBarChoice(offered);
    if (!offered)
        return;
    cbbToolBar->addItem(QStringLiteral("主工具栏"));
    for (int i = 0; i < FToolBarList->ToolBarCount(); ++i)
        cbbToolBar->addItem(FToolBarList->GetToolBarCaption(i));
    ShowToolBarChoice(FToolBarList->ToolBarCount() > 0);
    SetToolBarTextColor(Qt::black);
    const int index = FBtn->ToolBar.isEmpty() ? -1 : FToolBarList->IndexOfToolBar(FBtn->ToolBar);
    if (!FBtn->ToolBar.isEmpty() && index < 0) {
        cbbToolBar->setCurrentIndex(-1);
        cbbToolBar->setEditText(QStringLiteral("工具栏%1丢失").arg(FBtn->ToolBar));
        SetToolBarTextColor(Qt::red);
        ShowToolBarChoice(true);
        return;
    }
    cbbToolBar->setCurrentIndex(index + 1);
}

void TClientEventToolBtnView::ShowToolBarChoice(bool AVisible)
{
    lblToolBar->setVisible(AVisible);
    cbbToolBar->setVisible(AVisible);
}

void TClientEventToolBtnView::SetToolBarTextColor(Qt::GlobalColor AColor)
{
    QPalette colours = cbbToolBar->lineEdit()->palette();
    colours.setColor(QPalette::Text, AColor);
    cbbToolBar->lineEdit()->setPalette(colours);
}

void TClientEventToolBtnView::ToolBarChosen(int AIndex)
{
    if (UpdateCtrl().IsUpdating() || !FBtn || !FToolBarList)
        return;
    SetToolBarTextColor(Qt::black);
    FBtn->ToolBar = AIndex >= 1 ? FToolBarList->GetToolBarName(AIndex - 1) : QString();
    DoChanged();
}

void TClientEventToolBtnView::ClearPrivilege()
{
    if (!FCurPrivilege || !QueryYesNoMsg(QStringLiteral("是否置空按钮的权限设置?"), QStringLiteral("询问")))
        return;
    FCurPrivilege = nullptr;
    ShowPrivilege();
    EditChanged();
}

void TClientEventToolBtnView::ShowPrivilege()
{
    edtPrivilege->setText(FCurPrivilege ? FCurPrivilege->Caption : QString());
}

bool TClientEventToolBtnView::CheckSave()
{
    if (edtCaption->text().trimmed().isEmpty())
        return RefuseAt(*edtCaption, QStringLiteral("按钮标题不能为空！"));
    return true;
}

QObject *TClientEventToolBtnView::Save()
{
    FBtn->SetCaption(TOrviNameHelper::FixedName(edtCaption->text().trimmed()));
    FBtn->Group = edtGroup->text().trimmed();
    if (cbbImage->currentIndex() >= 0)
        FBtn->SetImageIndex(cbbImage->currentIndex());
    FBtn->Enabled = !chkDisabled->isChecked();
    FBtn->Visible = !chkHidden->isChecked();
    FBtn->IsAddToMenu = chkAddToMenu->isChecked();
    FBtn->AppShortcut = chkAppShortcut->isChecked();
    FBtn->AutoCheck = chkAutoCheck->isChecked();
    FBtn->Checked = chkChecked->isChecked();
    // A privilege name the list does not resolve stays until one is chosen or cleared here.
    if (FCurPrivilege != FBtn->Privilege())
        FBtn->SetPrivilege(PrivilegeManager(), FCurPrivilege);
    SaveDesc(*FBtn);
    return nullptr;
}
