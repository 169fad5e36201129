#include "DetailRowProcedureViews.h"

#include "OrviMessageLayer.h"
#include "OrviPropDefine.h"
#include "OrviProcedureTableBindController.h"
#include "OrviProcedureViewControls_p.h"
#include "OrviRowColProcedures.h"
#include "WidgetKit.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>


TOrviRowChoice::TOrviRowChoice(TParamProcedureView &AView, const char *AName,
                               std::initializer_list<const char16_t *> ACaptions, std::function<void()> AOnChoice)
{
    QWidget *row = WidgetKit::Row(AView, AName, {});
    for (const char16_t *caption : ACaptions) {
        auto *button = new QRadioButton(QString::fromUtf16(caption), row);
        button->setObjectName(QStringLiteral("rb%1").arg(FButtons.size()));
        static_cast<QBoxLayout *>(row->layout())->insertWidget(int(FButtons.size()), button);
        button->setChecked(FButtons.isEmpty());
        FButtons << button;
        QObject::connect(button, &QRadioButton::toggled, &AView, [&AView, AOnChoice](bool AChecked) {
            if (AChecked && !AView.UpdateCtrl().IsUpdating())
                AOnChoice();
        });
    }
    AView.layout()->addWidget(row);
}

int TOrviRowChoice::Index() const
{
    for (int i = 0; i < FButtons.size(); ++i)
        if (FButtons[i]->isChecked())
            return i;
    return -1;
}

void TOrviRowChoice::Select(int AIndex) const
{
    FButtons.at(AIndex >= 0 && AIndex < FButtons.size() ? AIndex : 0)->setChecked(true);
}

TDetailTableProcedureView::TDetailTableProcedureView(QWidget *AOwner, const QString &ACaption, TTablePick APick,
                                                     TTableCheck ACheck)
    : TParamProcedureView(AOwner), FTablePick(APick), FTableCheck(ACheck),
      FTableBindController(std::make_unique<TOrviDetailTableBindController>())
{
    setWindowTitle(ACaption);
    (new QVBoxLayout(this))->setContentsMargins(0, 0, 0, 0);
    OrviProcedureViewControls::AddNamePanel(*this, edtName);
    cbbDetailTable = WidgetKit::Named<QComboBox>(*this, "cbbDetailTable");
    cbbDetailTable->setMinimumWidth(160);
    pnlTable = WidgetKit::Row(*this, "pnlTable", {WidgetKit::Label(*this, QStringLiteral("目标表")), cbbDetailTable});
    layout()->addWidget(pnlTable);
    FTableBindController->InitCtrl(UpdateCtrl(), *cbbDetailTable);
    FTableBindController->OnChanged = [this] { HelperChanged(); };
}

TDetailTableProcedureView::~TDetailTableProcedureView() = default;

void TDetailTableProcedureView::InitParam(IOrviCaller *ACaller, TOrviDataSpecHelper *ADataSpecHelper,
                                          TOrviClientFormula *AClientFormula,
                                          TOrviTemplatePrivilegeList *APrivilegeManager, IOrviBizTemplate *ATemplate)
{
    TParamProcedureView::InitParam(ACaller, ADataSpecHelper, AClientFormula, APrivilegeManager, ATemplate);
    FTableBindController->InitCbbTable(SrcTemplate());
}

void TDetailTableProcedureView::BindTableProcedure(TOrviBindTableProcedure &AProcedure)
{
    FBindTableProcedure = &AProcedure;
    FTableBindController->InitProcedure(&AProcedure);
}

void TDetailTableProcedureView::InnerInitView()
{
    edtName->setText(FBindTableProcedure->Caption);
    if (FTablePick == tpFirstDetailTable && !FBindTableProcedure->BizClass())
        if (TOrviObjectField *first = FTableBindController->GetSelectedTable(0)) {
            FBindTableProcedure->SetBizClass(first->BizClass());
            DoChanged();
        }
    FTableBindController->UpdateView();
    InitOwnView();
}

bool TDetailTableProcedureView::CheckSave()
{
    if (FTableCheck == tcChosen && cbbDetailTable->count() > 0 && cbbDetailTable->currentIndex() < 0) {
        ShowHintMsg(QStringLiteral("明细表为空，请检查!"), QStringLiteral("提示"));
        cbbDetailTable->setFocus();
        return false;
    }
    return CheckOwn();
}

QObject *TDetailTableProcedureView::Save()
{
    FBindTableProcedure->Caption = edtName->text();
    SaveOwn();
    DoChanged();
    return nullptr;
}

void TDetailTableProcedureView::AddRowChoice(std::initializer_list<const char16_t *> ACaptions, int AConditionIndex,
                                             const QString &AConditionLabel)
{
    FRowChoice = std::make_unique<TOrviRowChoice>(*this, "pnlRowChoice", ACaptions, [this] { RowChoiceChanged(); });
    FConditionChoice = AConditionIndex;
    pnlCondition = OrviProcedureViewControls::AddConditionPanel(*this, *this, AConditionLabel, mmoCondition);
    pnlCondition->hide();
    layout()->addWidget(pnlCondition);
}

void TDetailTableProcedureView::ShowRowChoice(int AIndex)
{
    FRowChoice->Select(AIndex);
    pnlCondition->setVisible(IsByCondition());
}

bool TDetailTableProcedureView::IsByCondition() const
{
    return FRowChoice->Index() == FConditionChoice;
}

void TDetailTableProcedureView::RowChoiceChanged()
{
    pnlCondition->setVisible(IsByCondition());
    DoChanged();
}

QVBoxLayout &TDetailTableProcedureView::Body() const
{
    return *static_cast<QVBoxLayout *>(layout());
}

TDeleteRowProcedureView::TDeleteRowProcedureView(QWidget *AOwner)
    : TDetailTableProcedureView(AOwner, QStringLiteral("删除明细表行"), tpFirstDetailTable, tcChosen)
{
    // In the order of TOrviDeleteType.
    AddRowChoice({u"删除所选行", u"删除所有行", u"根据匹配条件删除行", u"删除空白行"}, dtByCondition,
                 QStringLiteral("删除条件： "));
    Body().addStretch();
}

void TDeleteRowProcedureView::InitProcedure(TOrviClientProcedure &AProcedure)
{
    FOperateProcedure = &dynamic_cast<TOrviDeleteRowProcedure &>(AProcedure);
    BindTableProcedure(*FOperateProcedure);
}

void TDeleteRowProcedureView::InitOwnView()
{
    ShowRowChoice(FOperateProcedure->DeleteType);
    ConditionMemo().setPlainText(FOperateProcedure->Condition);
}

bool TDeleteRowProcedureView::CheckOwn()
{
    if (!IsByCondition() || !ConditionMemo().toPlainText().trimmed().isEmpty())
        return true;
    ShowHintMsg(QStringLiteral("删除条件不能为空，请检查!"), QStringLiteral("提示"));
    ConditionMemo().setFocus();
    return false;
}

void TDeleteRowProcedureView::SaveOwn()
{
    const int choice = RowChoice();
    FOperateProcedure->DeleteType = choice < 0 ? dtByCondition : TOrviDeleteType(choice);
    FOperateProcedure->Condition = ConditionMemo().toPlainText();
}

TTargetRowProcedureView::TTargetRowProcedureView(QWidget *AOwner, const QString &ACaption,
                                                 std::initializer_list<const char16_t *> ACaptions,
                                                 const QString &AConditionLabel)
    : TDetailTableProcedureView(AOwner, ACaption, tpFirstDetailTable, tcChosen)
{
    // In the order of TOrviRowMatchType.
    AddRowChoice(ACaptions, rmtByCondition, AConditionLabel);
}

void TTargetRowProcedureView::ShowTargetRow(const TOrviTargetRow &ATargetRow)
{
    ShowRowChoice(ATargetRow.MatchType);
    ConditionMemo().setPlainText(ATargetRow.Condition);
}

void TTargetRowProcedureView::SaveTargetRow(TOrviTargetRow &ATargetRow) const
{
    const int choice = RowChoice();
    ATargetRow.MatchType = choice == rmtCurrentRow || choice == rmtAll ? TOrviRowMatchType(choice) : rmtByCondition;
    ATargetRow.Condition = ConditionMemo().toPlainText();
}

TAutoRowHeightProcedureView::TAutoRowHeightProcedureView(QWidget *AOwner)
    : TTargetRowProcedureView(AOwner, QStringLiteral("调整行高"), {u"所选行", u"所有行", u"根据匹配条件调整行"},
                              QStringLiteral("匹配条件： "))
{
    Body().addStretch();
}

void TAutoRowHeightProcedureView::InitProcedure(TOrviClientProcedure &AProcedure)
{
    FOperateProcedure = &dynamic_cast<TOrviAutoRowHeightProcedure &>(AProcedure);
    BindTableProcedure(*FOperateProcedure);
}

void TAutoRowHeightProcedureView::InitOwnView()
{
    ShowTargetRow(FOperateProcedure->TargetRow);
}

void TAutoRowHeightProcedureView::SaveOwn()
{
    SaveTargetRow(FOperateProcedure->TargetRow);
}

THorzMergeCellsProcedureView::THorzMergeCellsProcedureView(QWidget *AOwner)
    : TTargetRowProcedureView(AOwner, QStringLiteral("同值合并"), {u"合并所选行", u"合并所有行", u"根据匹配条件合并行"},
                              QStringLiteral("合并匹配条件： "))
{
    btnEdtStartCol = OrviProcedureViewControls::AddExpressionEdit(*this, QStringLiteral("起始列"), "btnEdtStartCol",
                                                                  "btnStartCol");
    btnEdtMergeSpan = OrviProcedureViewControls::AddExpressionEdit(*this, QStringLiteral("合并列数"),
                                                                   "btnEdtMergeSpan", "btnMergeSpan");
    // The column boxes stand between the table and the row choice.
    int index = Body().indexOf(TableBindRow());
    for (QLineEdit *column : {btnEdtStartCol, btnEdtMergeSpan}) {
        OrviProcedureViewControls::EditOnDoubleClick(*column);
        Body().removeWidget(column->parentWidget());
        Body().insertWidget(++index, column->parentWidget());
    }
    chkIsTriggerValueChanged = WidgetKit::Captioned<QCheckBox>(
        *this, "chkIsTriggerValueChanged",
        QStringLiteral("合并时触发值变化事件（被合并单元格的值与主单元格值不同时才触发）"));
    layout()->addWidget(chkIsTriggerValueChanged);
    connect(chkIsTriggerValueChanged, &QCheckBox::toggled, this,
            [this] { OrviProcedureViewControls::ChangedUnlessFilling(*this); });
    Body().addStretch();
}

void THorzMergeCellsProcedureView::InitProcedure(TOrviClientProcedure &AProcedure)
{
    FOperateProcedure = &dynamic_cast<TOrviHorzMergeCellsProcedure &>(AProcedure);
    BindTableProcedure(*FOperateProcedure);
}

void THorzMergeCellsProcedureView::InitOwnView()
{
    chkIsTriggerValueChanged->setChecked(FOperateProcedure->IsTriggerValueChanged);
    btnEdtStartCol->setText(FOperateProcedure->ColIndexExpression);
    btnEdtMergeSpan->setText(FOperateProcedure->ColMergeSpanExpression);
    ShowTargetRow(FOperateProcedure->TargetRow);
}

void THorzMergeCellsProcedureView::SaveOwn()
{
    SaveTargetRow(FOperateProcedure->TargetRow);
    FOperateProcedure->ColIndexExpression = btnEdtStartCol->text().trimmed();
    FOperateProcedure->ColMergeSpanExpression = btnEdtMergeSpan->text().trimmed();
    FOperateProcedure->IsTriggerValueChanged = chkIsTriggerValueChanged->isChecked();
}

TMergeSameValueProcedureView::TMergeSameValueProcedureView(QWidget *AOwner)
    : TDetailTableProcedureView(AOwner, QStringLiteral("同值合并"), tpFirstDetailTable, tcChosen)
{
    Body().addStretch();
}

void TMergeSameValueProcedureView::InitProcedure(TOrviClientProcedure &AProcedure)
{
    BindTableProcedure(dynamic_cast<TOrviMergeSameValueProcedure &>(AProcedure));
}

TShowFilterRowProcedureView::TShowFilterRowProcedureView(QWidget *AOwner)
    : TDetailTableProcedureView(AOwner, QStringLiteral("显示过滤行"), tpNone, tcNone)
{
    mmoExpression =
        OrviProcedureViewControls::AddExpressionEdit(*this, QStringLiteral("可视化"), "mmoExpression", "btnExpression");
    Body().addStretch();
}

void TShowFilterRowProcedureView::InitProcedure(TOrviClientProcedure &AProcedure)
{
    FOperateProcedure = &dynamic_cast<TOrviShowFilterRowProcedure &>(AProcedure);
    BindTableProcedure(*FOperateProcedure);
}

void TShowFilterRowProcedureView::InitOwnView()
{
    mmoExpression->setText(FOperateProcedure->VisibleExpression);
}

void TShowFilterRowProcedureView::SaveOwn()
{
    FOperateProcedure->VisibleExpression = mmoExpression->text();
}

TSetRowPagebreakProcedureView::TSetRowPagebreakProcedureView(QWidget *AOwner) : TProcedureViewOf(AOwner)
{
    setWindowTitle(QStringLiteral("设置分页符"));
    (new QVBoxLayout(this))->setContentsMargins(0, 0, 0, 0);
    OrviProcedureViewControls::AddNamePanel(*this, edtName);
    layout()->addWidget(WidgetKit::Row(
        *this, "pnlTable", {WidgetKit::Label(*this, QStringLiteral("表格")), WidgetKit::Label(*this, QStringLiteral("注:目标表格为当前激活表格"))}));
    layout()->addWidget(WidgetKit::Label(*this, QStringLiteral("目标行")));
    // In the order of TOrviMatchType.
    FMatchChoice = std::make_unique<TOrviRowChoice>(*this, "pnlMatchType", std::initializer_list<const char16_t *>{u"所选行", u"所有行", u"指定行号"},
                                                    [this] { ChoiceChanged(); });
    btnEdtRowNo = OrviProcedureViewControls::AddExpressionEdit(*this, QStringLiteral("行号"), "btnEdtRowNo", "btnRowNo");
    btnEdtRowNo->parentWidget()->hide();
    cbbPagebreak = WidgetKit::Named<QComboBox>(*this, "cbbPagebreak");
    cbbPagebreak->addItems({QStringLiteral("插入分页符"), QStringLiteral("删除分页符")});
    layout()->addWidget(WidgetKit::Row(*this, "pnlPagebreak", {WidgetKit::Label(*this, QStringLiteral("执行")), cbbPagebreak}));
    connect(cbbPagebreak, &QComboBox::currentIndexChanged, this,
            [this] { OrviProcedureViewControls::ChangedUnlessFilling(*this); });
    static_cast<QVBoxLayout *>(layout())->addStretch();
}

TSetRowPagebreakProcedureView::~TSetRowPagebreakProcedureView() = default;

void TSetRowPagebreakProcedureView::InnerInitView()
{
    edtName->setText(FOperateProcedure->Caption);
    FMatchChoice->Select(FOperateProcedure->MatchType);
    btnEdtRowNo->setText(FOperateProcedure->RowNOExpression);
    cbbPagebreak->setCurrentIndex(FOperateProcedure->PageBreak ? 0 : 1);
    btnEdtRowNo->parentWidget()->setVisible(FMatchChoice->Index() == mtRowNO);
}

void TSetRowPagebreakProcedureView::ChoiceChanged()
{
    btnEdtRowNo->parentWidget()->setVisible(FMatchChoice->Index() == mtRowNO);
    DoChanged();
}

bool TSetRowPagebreakProcedureView::CheckSave()
{
    if (FMatchChoice->Index() != mtRowNO || !btnEdtRowNo->text().trimmed().isEmpty())
        return true;
    ShowHintMsg(QStringLiteral("行号表达式不能为空，请检查!"), QStringLiteral("提示"));
    btnEdtRowNo->setFocus();
    return false;
}

QObject *TSetRowPagebreakProcedureView::Save()
{
    const int choice = FMatchChoice->Index();
    FOperateProcedure->Caption = edtName->text();
    FOperateProcedure->MatchType = choice < 0 ? mtRowNO : TOrviMatchType(choice);
    FOperateProcedure->RowNOExpression = btnEdtRowNo->text().trimmed();
    FOperateProcedure->PageBreak = cbbPagebreak->currentIndex() == 0;
    DoChanged();
    return nullptr;
}
