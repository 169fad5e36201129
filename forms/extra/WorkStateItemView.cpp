/*
 * Builds a read-only dialog that lays out one workflow step as caption and value rows above a
 * comment box, with one button to close it. The constructor creates the empty widgets, ShowState
 * fills them from a state, and Execute does both on a local instance and hands back the modal
 * result. The view keeps no reference to the state it was given.
 */
#include "WorkStateItemView.h"

#include "OrviMessageLayer.h"
#include "OrviWorkflowDefine.h"

#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace WorkStateItemViewParts {

// The info-tip colour of the comment box.
constexpr plat::TColor InfoTipColor = plat::SystemColor(plat::COLOR_INFOBK);

// The label has no parent until addRow. The form is already nested in the dialog's layout by then,
// so the label becomes a child of the dialog and is deleted with it.
QLabel *AddRow(QFormLayout &AForm, const char *ACaption)
{
    auto *value = new QLabel;
    AForm.addRow(QString::fromUtf8(ACaption), value);
    return value;
}

} // namespace WorkStateItemViewParts

using namespace WorkStateItemViewParts;

TWorkStateItemView::TWorkStateItemView(QWidget *AOwner)
    : TApiView(AOwner)
{
    setWindowTitle(QStringLiteral("工作流状态"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    layout->addLayout(form);
    lblResult = AddRow(*form, "结   果:");
    lblOperator = AddRow(*form, "审批人:");
    lblOperateTime = AddRow(*form, "审批时间:");
    lblCreator = AddRow(*form, "创建人:");
    lblCreateTime = AddRow(*form, "创建时间:");
    memoComment = new QPlainTextEdit(this);
    memoComment->setReadOnly(true);
    // palette() gives a copy, so the changed colour has no effect until the palette is set back.
    QPalette tip = memoComment->palette();
    tip.setColor(QPalette::Base, plat::ToQColor(InfoTipColor));
    memoComment->setPalette(tip);
    layout->addWidget(memoComment);
    auto *ok = new QPushButton(QStringLiteral("确定"), this);
    connect(ok, &QPushButton::clicked, this, [this] { done(mrOk); });
    layout->addWidget(ok, 0, Qt::AlignRight);
}

TWorkStateItemView::~TWorkStateItemView() = default;

int TWorkStateItemView::Execute(const TOrvipSimpleWorkflowState &AState)
{
    TWorkStateItemView view;
    view.ShowState(AState);
    view.ShowDlg();
    return view.GetModalResult();
}

void TWorkStateItemView::ShowState(const TOrvipSimpleWorkflowState &AState)
{
    lblResult->setText(TOrviWorkflow::GetStateStr(AState));
    lblOperator->setText(AState.OperatorName);
    lblOperateTime->setText(AState.OperateDateTime);
    lblCreator->setText(AState.CreatorName);
    lblCreateTime->setText(AState.CreateDateTime);
    // Set as plain text, so that a character such as < in a comment shows as typed.
    memoComment->setPlainText(AState.Comment);
}
