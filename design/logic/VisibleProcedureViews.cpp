/*
 * Edits three kinds of procedure that show or hide rows and columns, with widgets built by the
 * shared helpers at the top. A view is first given its procedure, then InnerInitView copies the
 * procedure into the widgets and Save copies the widgets back. The position view's field is
 * written when it is picked, and the detail view's table and field go through a bind controller;
 * captions, expressions, counts and the check box wait for Save.
 */
#include "VisibleProcedureViews.h"

#include "ErrorView.h"
#include "FieldSelectView.h"
#include "OrviBizClass.h"
#include "OrviPropDefine.h"
#include "OrviImageComboBox.h"
#include "OrviProcedureTableBindController.h"
#include "OrviProcedureViewControls_p.h"
#include "OrviVisibleProcedures.h"
#include "WidgetKit.h"

#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QVBoxLayout>


namespace VisibleProcedureViewsP {

// "设置行列可视", a layout and the hidden name panel.
void LayOutVisibleView(TParamProcedureView &AView, QLineEdit *&AName)
{
    AView.setWindowTitle(QStringLiteral("设置行列可视"));
    (new QVBoxLayout(&AView))->setContentsMargins(0, 0, 0, 0);
    OrviProcedureViewControls::AddNamePanel(AView, AName);
}

// "可视化" with the read-only memo mmoVisible, its button and the hint
// label lblHint; the button and a double click edit the memo in the
// view's expression editor.
QPlainTextEdit *AddVisibleMemo(TParamProcedureView &AView, QLabel *&AHint)
{
    auto *memo = WidgetKit::Named<QPlainTextEdit>(AView, "mmoVisible");
    memo->setReadOnly(true);
    memo->setFixedHeight(60);
    memo->setBackgroundRole(QPalette::ToolTipBase);
    // The text is painted on the viewport, which has a background role of its own, so the role is
    // set on both.
    memo->viewport()->setBackgroundRole(QPalette::ToolTipBase);
    auto *button = WidgetKit::Captioned<QToolButton>(AView, "btnVisible", QStringLiteral("..."));
    AHint = WidgetKit::Named<QLabel>(AView, "lblHint");
    AHint->setText(QStringLiteral("可视化"));
    QWidget *row = WidgetKit::Row(AView, "pnlVisible", {WidgetKit::Label(AView, QStringLiteral("可视化")), memo, button});
    // The memo alone takes extra width; the label and the button keep theirs.
    static_cast<QBoxLayout *>(row->layout())->setStretchFactor(memo, 1);
    // With a fixed vertical policy the row leaves spare height to the stretch that the views add
    // last.
    row->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    AView.layout()->addWidget(row);
    AView.layout()->addWidget(AHint);
    // One handler serves the button and the double click. It edits a trimmed copy, so a cancelled
    // editor leaves the memo as it was and the view unmarked.
    const auto edit = [&AView, memo] {
        ShowingException([&AView, memo] {
            QString text = memo->toPlainText().trimmed();
            if (AView.EditByParamExpressView(text)) {
                memo->setPlainText(text);
                AView.DoChanged();
            }
        });
    };
    QObject::connect(button, &QToolButton::clicked, &AView, edit);
    // In a scroll area the mouse events arrive at the viewport, not at the memo itself.
    WidgetKit::OnDoubleClick(*memo->viewport(), edit);
    return memo;
}

QComboBox *AddFieldBox(TParamProcedureView &AView)
{
    auto *result = WidgetKit::Named<QComboBox>(AView, "cbbField");
    result->setMinimumWidth(160);
    AView.layout()->addWidget(WidgetKit::Row(AView, "pnlField", {WidgetKit::Label(AView, QStringLiteral("数据项")), result}));
    return result;
}

// A count edit that takes digits only, typed or pasted.
QLineEdit *DigitEdit(QWidget &AParent, const char *AName)
{
    auto *result = WidgetKit::Named<QLineEdit>(AParent, AName);
    // The star lets the text be empty, so a count can be cleared before retyping; -1 and 2.5 are
    // refused for their sign and point. The edit owns the validator.
    result->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), result));
    return result;
}

} // namespace VisibleProcedureViewsP

TDetailFieldVisibleProcedureView::TDetailFieldVisibleProcedureView(QWidget *AOwner)
    : TParamProcedureView(AOwner), FFieldBindController(std::make_unique<TOrviImageCbbProcedureFieldBindController>())
{
    VisibleProcedureViewsP::LayOutVisibleView(*this, edtName);
    cbbTable = WidgetKit::Named<TOrviImageComboBox>(*this, "cbbTable");
    cbbTable->setMinimumWidth(160);
    layout()->addWidget(WidgetKit::Row(*this, "pnlTable", {WidgetKit::Label(*this, QStringLiteral("数据表")), cbbTable}));
    cbbField = VisibleProcedureViewsP::AddFieldBox(*this);
    mmoVisible = VisibleProcedureViewsP::AddVisibleMemo(*this, lblHint);
    static_cast<QVBoxLayout *>(layout())->addStretch();
    // The controller works on both boxes, so it is set up only once they exist.
    FFieldBindController->InitCtrl(UpdateCtrl(), *cbbTable, *cbbField);
    FFieldBindController->OnChanged = [this] { HelperChanged(); };
    // The hint speaks of a row or a column depending on the table, so it follows a change of
    // table. UpdateHint reads FOperateProcedure, which is null until InitProcedure has run.
    FFieldBindController->OnTableChanged = [this](TOrviObjectField *) { UpdateHint(); };
}

// Defined here because the header only forward-declares the controller, and unique_ptr needs the
// complete type to delete it.
TDetailFieldVisibleProcedureView::~TDetailFieldVisibleProcedureView() = default;

void TDetailFieldVisibleProcedureView::InitParam(IOrviCaller *ACaller, TOrviDataSpecHelper *ADataSpecHelper,
                                                 TOrviClientFormula *AClientFormula,
                                                 TOrviTemplatePrivilegeList *APrivilegeManager,
                                                 IOrviBizTemplate *ATemplate)
{
    // The base class takes the arguments first, since the table list is then built from
    // SrcTemplate.
    TParamProcedureView::InitParam(ACaller, ADataSpecHelper, AClientFormula, APrivilegeManager, ATemplate);
    FFieldBindController->InitCbbTable(SrcTemplate());
}

void TDetailFieldVisibleProcedureView::InitProcedure(TOrviClientProcedure &AProcedure)
{
    // The reference cast raises std::bad_cast for another kind of procedure, so no null pointer is
    // stored.
    FOperateProcedure = &dynamic_cast<TOrviDetailFieldVisibleProcedure &>(AProcedure);
    FFieldBindController->InitProcedure(FOperateProcedure);
}

void TDetailFieldVisibleProcedureView::InnerInitView()
{
    edtName->setText(FOperateProcedure->Caption);
    FFieldBindController->UpdateView();
    mmoVisible->setPlainText(FOperateProcedure->VisibleExpression);
    UpdateHint();
}

// Without a table the label is hidden and its text does not matter. With the master table the
// expression acts on the field's row, with another table on the field's column.
void TDetailFieldVisibleProcedureView::UpdateHint()
{
    const IOrviBizClass *table = FOperateProcedure->BizClass();
    lblHint->setVisible(table);
    // The master table is recognised by identity: it is the very class object that the template's
    // own definition holds. Without a template the table counts as a detail table.
    const bool isMaster = table && SrcTemplate() && table == SrcTemplate()->GetBizClassPropDefine()->BizClass();
    lblHint->setText(isMaster ? QStringLiteral("显示与隐藏数据项所在行")
                              : QStringLiteral("显示与隐藏数据项所在表格中对应的列"));
}

QObject *TDetailFieldVisibleProcedureView::Save()
{
    // Table and field are not copied here, because the controller was given the procedure itself
    // in InitProcedure.
    FOperateProcedure->Caption = edtName->text();
    FOperateProcedure->VisibleExpression = mmoVisible->toPlainText();
    DoChanged();
    return nullptr;
}

TSetMasterTablePosVisibleProcedureView::TSetMasterTablePosVisibleProcedureView(QWidget *AOwner)
    : TParamProcedureView(AOwner)
{
    VisibleProcedureViewsP::LayOutVisibleView(*this, edtName);
    cbbField = VisibleProcedureViewsP::AddFieldBox(*this);
    mmoVisible = VisibleProcedureViewsP::AddVisibleMemo(*this, lblHint);
    static_cast<QVBoxLayout *>(layout())->addStretch();
    // A choice only marks the view changed; the procedure keeps its former field until Save reads
    // the box.
    connect(cbbField, &QComboBox::currentIndexChanged, this,
            [this] { OrviProcedureViewControls::ChangedUnlessFilling(*this); });
}

void TSetMasterTablePosVisibleProcedureView::InitProcedure(TOrviClientProcedure &AProcedure)
{
    FOperateProcedure = &dynamic_cast<TOrviSetMasterTablePosVisibleProcedure &>(AProcedure);
    // One view serves both the row and the column kind, so the hint can be chosen only when the
    // procedure is known.
    lblHint->setText(FOperateProcedure->IsRow() ? QStringLiteral("显示或隐藏基本数据项所在行")
                                                : QStringLiteral("显示或隐藏基本数据项所在列"));
}

void TSetMasterTablePosVisibleProcedureView::InnerInitView()
{
    edtName->setText(FOperateProcedure->Caption);
    TOrviProcedureFieldBindBaseController::UpdateFieldCombobox(*cbbField, SrcTemplate(), FOperateProcedure->Field());
    mmoVisible->setPlainText(FOperateProcedure->VisibleExpression);
}

QObject *TSetMasterTablePosVisibleProcedureView::Save()
{
    FOperateProcedure->Caption = edtName->text();
    FOperateProcedure->SetField(
        TOrviProcedureFieldBindBaseController::GetComboboxBindField(*cbbField, cbbField->currentIndex()));
    FOperateProcedure->VisibleExpression = mmoVisible->toPlainText();
    DoChanged();
    return nullptr;
}

TPositionVisibleProcedureView::TPositionVisibleProcedureView(QWidget *AOwner) : TProcedureViewOf(AOwner)
{
    VisibleProcedureViewsP::LayOutVisibleView(*this, edtName);
    const WidgetKit::TButtonEdit field = WidgetKit::ButtonEdit(*this, "btnEdtField", "btnField");
    btnEdtField = field.Edit;
    btnEdtField->setPlaceholderText(QStringLiteral("选择定位到的数据项"));
    layout()->addWidget(
        WidgetKit::Row(*this, "pnlField", {WidgetKit::Label(*this, QStringLiteral("数据项")), btnEdtField, field.Button}));
    edtUpRowCount = VisibleProcedureViewsP::DigitEdit(*this, "edtUpRowCount");
    edtDownRowCount = VisibleProcedureViewsP::DigitEdit(*this, "edtDownRowCount");
    layout()->addWidget(WidgetKit::Row(*this, "pnlCounts",
                                                  {WidgetKit::Label(*this, QStringLiteral("包含上边行数")), edtUpRowCount,
                                                   WidgetKit::Label(*this, QStringLiteral("下边行数")), edtDownRowCount}));
    chkColPosition = WidgetKit::Captioned<QCheckBox>(*this, "chkColPosition", QStringLiteral("设置列可视"));
    layout()->addWidget(chkColPosition);
    btnEdtVisible =
        OrviProcedureViewControls::AddExpressionEdit(*this, QStringLiteral("可视化"), "btnEdtVisible", "btnVisible");
    static_cast<QVBoxLayout *>(layout())->addStretch();
    connect(field.Button, &QToolButton::clicked, this, [this] { ShowingException([this] { PickField(); }); });
    for (QLineEdit *count : {edtUpRowCount, edtDownRowCount})
        connect(count, &QLineEdit::textChanged, this, [this] { OrviProcedureViewControls::ChangedUnlessFilling(*this); });
    connect(chkColPosition, &QCheckBox::toggled, this, [this] { OrviProcedureViewControls::ChangedUnlessFilling(*this); });
}

// The picker starts from the current field and hands the choice back in the same variable. A
// cancel returns before the procedure is touched.
void TPositionVisibleProcedureView::PickField()
{
    TOrviField *field = FOperateProcedure->Field();
    if (!TFieldSelectView::Execute(SrcTemplate(), false, field))
        return;
    FOperateProcedure->SetField(field);
    // The table is looked up from the new field and stored along with it; otherwise the procedure
    // would pair the field with the table of the former one.
    FOperateProcedure->SetBizClass(SrcTemplate()->FindBizClassOfField(field));
    ShowField();
    DoChanged();
}

void TPositionVisibleProcedureView::ShowField()
{
    const TOrviField *field = FOperateProcedure->Field();
    // Without a field or a template the edit is emptied, which brings its placeholder into view.
    btnEdtField->setText(field && SrcTemplate() ? SrcTemplate()->GetBasePropPath(field) : QString());
}

void TPositionVisibleProcedureView::InnerInitView()
{
    edtName->setText(FOperateProcedure->Caption);
    ShowField();
    // Setting the check box and the counts can fire the signals connected in the constructor,
    // which is why those handlers go through ChangedUnlessFilling.
    chkColPosition->setChecked(FOperateProcedure->IsColPosition);
    edtUpRowCount->setText(QString::number(FOperateProcedure->IncludeUpRowCount));
    edtDownRowCount->setText(QString::number(FOperateProcedure->IncludeDownRowCount));
    btnEdtVisible->setText(FOperateProcedure->VisibleExpression);
}

QObject *TPositionVisibleProcedureView::Save()
{
    // The field is missing from this list because PickField has already stored it.
    FOperateProcedure->Caption = edtName->text();
    FOperateProcedure->IsColPosition = chkColPosition->isChecked();
    // An emptied count saves 0.
    FOperateProcedure->IncludeUpRowCount = edtUpRowCount->text().toInt();
    FOperateProcedure->IncludeDownRowCount = edtDownRowCount->text().toInt();
    FOperateProcedure->VisibleExpression = btnEdtVisible->text();
    DoChanged();
    return nullptr;
}
