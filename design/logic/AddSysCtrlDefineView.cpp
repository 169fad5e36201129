/*
 * Shows a table of system controls as a list of tick boxes and hands back the ticked ones. Execute
 * runs the whole course: it builds the dialog, fills it through InitParam, shows it and on OK
 * collects the result with CheckedDefines. Row i of the list stands for control i of the table,
 * and this shared index is the one link between them, so rows must not be sorted, added or removed
 * in between.
 */
#include "AddSysCtrlDefineView.h"

#include "OrviCtrlDefineEventHelper.h"
#include "OrviCtrlDefineInfo.h"
#include "OrviDlgButtonPanel.h"
#include "OrviMessageLayer.h"
#include "ResourceManager.h"

#include <QtGui/QIcon>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

TAddSysCtrlDefineView::TAddSysCtrlDefineView(QWidget *AOwner) : TApiView(AOwner), lstSysBtn(new QListWidget(this))
{
    setWindowTitle(QStringLiteral("添加工具栏系统内置按钮"));
    resize(320, 420);
    lstSysBtn->setObjectName(QStringLiteral("lstSysBtn"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lstSysBtn, 1);
    auto *buttons = new TOrviDlgButtonPanel(this, QStringLiteral("btnToolBar"));
    connect(buttons->AddButton(QStringLiteral("btnSelectAll"), QStringLiteral("全选")), &QPushButton::clicked, this,
            [this] { SetAllChecked(true); });
    connect(buttons->AddButton(QStringLiteral("btnUnSelectAll"), QStringLiteral("全不选")), &QPushButton::clicked,
            this, [this] { SetAllChecked(false); });
    connect(buttons->AddButton(QStringLiteral("btnOK"), QStringLiteral("确定")), &QPushButton::clicked, this,
            [this] { done(mrOk); });
    connect(buttons->AddButton(QStringLiteral("btnCancel"), QStringLiteral("取消")), &QPushButton::clicked, this,
            [this] { done(mrCancel); });
    layout->addWidget(buttons);
}

void TAddSysCtrlDefineView::InitParam(const QString &ACaption, const TOrviCtrlDefineEventHelper &ASysCtrlList)
{
    // Keeps the address, not a copy; the table must stay alive and unchanged for as long as the
    // view and the pointers taken from it are used.
    FSysCtrlList = &ASysCtrlList;
    if (!ACaption.isEmpty())
        setWindowTitle(ACaption);
    // Lets the view be filled again without doubling its rows.
    lstSysBtn->clear();
    for (int i = 0; i < ASysCtrlList.SysCtrlCount(); ++i) {
        const TOrviCtrlDefineInfo &control = ASysCtrlList.GetSysCtrl(i);
        // Given the list as parent, the item appends itself and is owned by it.
        auto *item = new QListWidgetItem(TResourceManager::BizViewIcon(control.ImageIndex), control.CtrlCaption,
                                         lstSysBtn);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(ASysCtrlList.HasAdded(control) ? Qt::Checked : Qt::Unchecked);
    }
}

void TAddSysCtrlDefineView::SetAllChecked(bool AChecked)
{
    for (int i = 0; i < lstSysBtn->count(); ++i)
        lstSysBtn->item(i)->setCheckState(AChecked ? Qt::Checked : Qt::Unchecked);
}

std::vector<const TOrviCtrlDefineInfo *> TAddSysCtrlDefineView::CheckedDefines() const
{
    std::vector<const TOrviCtrlDefineInfo *> result;
    // With no rows the loop does not run, so a view that was never filled returns an empty result
    // without touching the null table.
    for (int i = 0; i < lstSysBtn->count(); ++i)
        if (lstSysBtn->item(i)->checkState() == Qt::Checked)
            result.push_back(&FSysCtrlList->GetSysCtrl(i));
    return result;
}

bool TAddSysCtrlDefineView::Execute(const QString &ACaption, const TOrviCtrlDefineEventHelper &ASysCtrlList,
                                    std::vector<const TOrviCtrlDefineInfo *> &AAddSysCtrlDefineList)
{
    TAddSysCtrlDefineView view;
    view.InitParam(ACaption, ASysCtrlList);
    if (!view.ShowDlg())
        return false;
    // Replaces what the caller's vector held. Controls ticked from the start are included, so this
    // is the full wanted set and not just the additions. The pointers lead into ASysCtrlList and
    // outlive the dialog.
    AAddSysCtrlDefineList = view.CheckedDefines();
    return true;
}
