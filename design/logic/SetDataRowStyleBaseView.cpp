/*
 * Builds the shared controls of the row style views and moves their values between the widgets and
 * the procedure. The constructor stacks name, table, row choice and an inner panel that derived
 * views fill through InnerLayout. InitRowStyleProcedure must run before InnerInitView or
 * SaveRowChoice, since both use the procedure pointer it sets. The table goes through the bind
 * controller, so SaveRowChoice writes the other values and leaves the table alone.
 */
#include "SetDataRowStyleBaseView.h"

#include "ErrorView.h"
#include "OrviBindTableProcedure.h"
#include "OrviProcedureTableBindController.h"
#include "OrviProcedureViewControls_p.h"
#include "WidgetKit.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

TSetDataRowStyleBaseView::TSetDataRowStyleBaseView(QWidget *AOwner, const QString &ACaption)
    : TParamProcedureView(AOwner), FTableBindController(std::make_unique<TOrviDetailTableBindController>())
{
    setWindowTitle(ACaption);
    (new QVBoxLayout(this))->setContentsMargins(0, 0, 0, 0);
    OrviProcedureViewControls::AddNamePanel(*this, edtName);
    CreateTableRow();
    CreateRowChoice();
    pnlInner = WidgetKit::Named<QWidget>(*this, "pnlInner");
    (new QVBoxLayout(pnlInner))->setContentsMargins(0, 0, 0, 0);
    // The condition panel is created but put in no layout here; a derived view places
    // ConditionPanel() among its own controls.
    CreateConditionPanel(*pnlInner);
    static_cast<QVBoxLayout *>(layout())->addWidget(pnlInner, 1);
    FTableBindController->InitCtrl(UpdateCtrl(), *cbbTable);
    FTableBindController->OnChanged = [this] { HelperChanged(); };
}

TSetDataRowStyleBaseView::~TSetDataRowStyleBaseView() = default;

void TSetDataRowStyleBaseView::CreateTableRow()
{
    cbbTable = WidgetKit::Named<QComboBox>(*this, "cbbTable");
    cbbTable->setMinimumWidth(160);
    layout()->addWidget(WidgetKit::Row(
        *this, "pnlTable",
        {WidgetKit::Label(*this, QStringLiteral("目标表")), cbbTable,
         WidgetKit::Label(*this, QStringLiteral("（目标表为空时， 设置触发事件的行的样式）"))}));
}

void TSetDataRowStyleBaseView::CreateRowChoice()
{
    using WidgetKit::Captioned;
    rbCurrentRow = Captioned<QRadioButton>(*this, "rbCurrentRow", QStringLiteral("当前行"));
    rbAllRows = Captioned<QRadioButton>(*this, "rbAllRows", QStringLiteral("所有行"));
    rbByCondition = Captioned<QRadioButton>(*this, "rbByCondition", QStringLiteral("根据匹配条件"));
    // Checked before the handlers are connected: RowChoiceChanged uses pnlCondition, which the
    // constructor creates after this method.
    rbCurrentRow->setChecked(true);
    layout()->addWidget(WidgetKit::Row(*this, "pnlRowChoice", {rbCurrentRow, rbAllRows, rbByCondition}));
    for (QRadioButton *button : {rbCurrentRow, rbAllRows, rbByCondition})
        connect(button, &QRadioButton::toggled, this, [this](bool AChecked) {
            // A switch toggles two buttons, one off and one on; reacting to the checked one gives
            // a single call per switch.
            if (AChecked)
                RowChoiceChanged();
        });
}

void TSetDataRowStyleBaseView::CreateConditionPanel(QWidget &AInner)
{
    pnlCondition = OrviProcedureViewControls::AddConditionPanel(*this, AInner, QStringLiteral("配置条件： "), mmoCondition);
    pnlCondition->hide();
}

QVBoxLayout &TSetDataRowStyleBaseView::InnerLayout() const
{
    return *static_cast<QVBoxLayout *>(pnlInner->layout());
}

void TSetDataRowStyleBaseView::InitParam(IOrviCaller *ACaller, TOrviDataSpecHelper *ADataSpecHelper,
                                         TOrviClientFormula *AClientFormula,
                                         TOrviTemplatePrivilegeList *APrivilegeManager, IOrviBizTemplate *ATemplate)
{
    TParamProcedureView::InitParam(ACaller, ADataSpecHelper, AClientFormula, APrivilegeManager, ATemplate);
    FTableBindController->InitCbbTable(SrcTemplate());
}

void TSetDataRowStyleBaseView::InitRowStyleProcedure(TOrviSetDataRowStyleBaseProcedure &AProcedure)
{
    FRowStyleProcedure = &AProcedure;
    FTableBindController->InitProcedure(&AProcedure);
}

void TSetDataRowStyleBaseView::InnerInitView()
{
    edtName->setText(FRowStyleProcedure->Caption);
    FTableBindController->UpdateView();
    QRadioButton *const choices[] = {rbCurrentRow, rbAllRows, rbByCondition};
    const int type = FRowStyleProcedure->SetDataRowType;
    // The stored number is the index, so the array order must match the sdt values SaveRowChoice
    // writes. A number outside 0 to 2 falls back to the first button: 2 checks rbByCondition, 7 or
    // -1 checks rbCurrentRow.
    choices[type >= 0 && type < 3 ? type : 0]->setChecked(true);
    mmoCondition->setPlainText(FRowStyleProcedure->Condition);
    pnlCondition->setVisible(rbByCondition->isChecked());
}

void TSetDataRowStyleBaseView::RowChoiceChanged()
{
    pnlCondition->setVisible(rbByCondition->isChecked());
    OrviProcedureViewControls::ChangedUnlessFilling(*this);
}

void TSetDataRowStyleBaseView::SaveRowChoice()
{
    FRowStyleProcedure->Caption = edtName->text();
    FRowStyleProcedure->SetDataRowType =
        rbCurrentRow->isChecked() ? sdtCurrentRow : rbAllRows->isChecked() ? sdtAll : sdtByCondition;
    // Stored whichever row choice is set, so a hidden condition text is kept.
    FRowStyleProcedure->Condition = mmoCondition->toPlainText();
}

int TSetDataRowStyleBaseView::GetMinHeight()
{
    // isHidden looks at the panel's own flag, so the result is right even before the view is on
    // screen, where isVisible would be false. A shown panel 100 high gives 465.
    return 365 + (pnlCondition->isHidden() ? 0 : pnlCondition->height());
}
