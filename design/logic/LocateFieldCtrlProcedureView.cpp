/*
 * Builds the panel that edits a locate procedure and carries its values between widgets and
 * procedure. The constructor creates and connects the widgets, InitParam fills the table list,
 * InitProcedure stores the procedure, InnerInitView loads it into the widgets and Save writes it
 * back. FFieldBindController handles the table and field combos, and its callbacks refresh the
 * record panel. The handlers share the UpdateCtrl() state, which tells a user's edit from a
 * programmatic one. FOperateProcedure starts as null and is used without a test, so InitProcedure
 * has to run before the procedure is loaded, edited or saved.
 */
#include "LocateFieldCtrlProcedureView.h"

#include "ErrorView.h"
#include "OrviBizClass.h"
#include "OrviImageComboBox.h"
#include "OrviLocateFieldCtrlProcedure.h"
#include "OrviPropDefine.h"
#include "OrviProcedureTableBindController.h"
#include "OrviProcedureViewControls_p.h"
#include "OrviTableMap.h"
#include "OrviTableMapHelper.h"
#include "OrviUpdateScope.h"
#include "WidgetKit.h"

#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>


TLocateFieldCtrlProcedureView::TLocateFieldCtrlProcedureView(QWidget *AOwner)
    : TParamProcedureView(AOwner), FFieldBindController(std::make_unique<TOrviImageCbbProcedureFieldBindController>())
{
    setWindowTitle(QStringLiteral("定位到"));
    (new QVBoxLayout(this))->setContentsMargins(0, 0, 0, 0);
    OrviProcedureViewControls::AddNamePanel(*this, edtName);
    cbbTable = WidgetKit::Named<TOrviImageComboBox>(*this, "cbbTable");
    cbbField = WidgetKit::Named<QComboBox>(*this, "cbbField");
    cbbTable->setMinimumWidth(140);
    cbbField->setMinimumWidth(140);
    layout()->addWidget(WidgetKit::Row(
        *this, "pnlField", {WidgetKit::Label(*this, QStringLiteral("定位到")), cbbTable, WidgetKit::Label(*this, QStringLiteral("数据项")), cbbField}));
    CreateDetailOptionPanel();
    edtLimitCount = WidgetKit::Named<QLineEdit>(*this, "edtLimitCount");
    // The validator accepts empty text too, which stands for "no offset". The edit is its parent
    // and so deletes it.
    edtLimitCount->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), edtLimitCount));
    layout()->addWidget(WidgetKit::Row(*this, "pnlLimit",
                                                  {WidgetKit::Label(*this, QStringLiteral("定位后，滚动表格，使光标距离顶部")),
                                                   edtLimitCount, WidgetKit::Label(*this, QStringLiteral("行"))}));
    chkNotSetFocus = WidgetKit::Captioned<QCheckBox>(*this, "chkNotSetFocus", QStringLiteral("不改变焦点"));
    layout()->addWidget(chkNotSetFocus);
    static_cast<QVBoxLayout *>(layout())->addStretch();
    connect(edtLimitCount, &QLineEdit::textChanged, this, [this] { OrviProcedureViewControls::ChangedUnlessFilling(*this); });
    // The tick is written to the procedure at once. The guard keeps a setChecked made during an
    // update from being stored and reported as a user's change.
    connect(chkNotSetFocus, &QCheckBox::toggled, this, [this](bool AChecked) {
        if (UpdateCtrl().IsUpdating())
            return;
        FOperateProcedure->NotSetFocus = AChecked;
        DoChanged();
    });
    FFieldBindController->InitCtrl(UpdateCtrl(), *cbbTable, *cbbField);
    FFieldBindController->OnChanged = [this] { HelperChanged(); };
    // Both callbacks lead to the same refresh because the record label depends on the table and,
    // in a cross table, on the field as well.
    FFieldBindController->OnTableChanged = [this](TOrviObjectField *) { UpdateDetailOption(); };
    FFieldBindController->OnFieldChanged = [this](TOrviField *) { UpdateDetailOption(); };
}

// Defined here because the header only forward-declares the controller, and the unique_ptr needs
// the complete type to delete it.
TLocateFieldCtrlProcedureView::~TLocateFieldCtrlProcedureView() = default;

void TLocateFieldCtrlProcedureView::CreateDetailOptionPanel()
{
    // Both rows of record options live in this one container, so UpdateDetailOption can show or
    // hide them with a single call.
    pnlDetailOption = WidgetKit::Named<QWidget>(*this, "pnlDetailOption");
    auto *panel = new QVBoxLayout(pnlDetailOption);
    panel->setContentsMargins(0, 0, 0, 0);
    lblLocationRow = WidgetKit::Named<QLabel>(*pnlDetailOption, "lblLocationRow");
    rbRecordNO = WidgetKit::Captioned<QRadioButton>(*pnlDetailOption, "rbRecordNO", QStringLiteral("记录行号"));
    rbMatch = WidgetKit::Captioned<QRadioButton>(*pnlDetailOption, "rbMatch", QStringLiteral("匹配条件  )"));
    panel->addWidget(WidgetKit::Row(
        *pnlDetailOption, "", {lblLocationRow, WidgetKit::Label(*pnlDetailOption, QStringLiteral("根据（")), rbRecordNO, rbMatch}));
    lblMultiRecordExpxression = WidgetKit::Named<QLabel>(*pnlDetailOption, "lblMultiRecordExpxression");
    mmoExpression = WidgetKit::Named<QPlainTextEdit>(*pnlDetailOption, "mmoExpression");
    mmoExpression->setFixedHeight(60);
    auto *button = WidgetKit::Captioned<QToolButton>(*pnlDetailOption, "btnExpression", QStringLiteral("..."));
    QWidget *row = WidgetKit::Row(*pnlDetailOption, "", {lblMultiRecordExpxression, mmoExpression, button});
    static_cast<QBoxLayout *>(row->layout())->setStretchFactor(mmoExpression, 1);
    panel->addWidget(row);
    // The fixed vertical policy holds the panel at its natural height and leaves the spare space
    // to the stretch at the end of the layout.
    pnlDetailOption->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    layout()->addWidget(pnlDetailOption);
    // Choosing one button also unchecks the other, and both emit toggled. Reacting only to the
    // checked one handles the choice once, and the update test ignores the setChecked made by
    // ShowLocationType.
    for (QRadioButton *choice : {rbRecordNO, rbMatch})
        connect(choice, &QRadioButton::toggled, this, [this](bool AChecked) {
            if (AChecked && !UpdateCtrl().IsUpdating())
                LocationTypeChanged();
        });
    connect(mmoExpression, &QPlainTextEdit::textChanged, this,
            [this] { OrviProcedureViewControls::ChangedUnlessFilling(*this); });
    connect(button, &QToolButton::clicked, this, [this] { ShowingException([this] { EditExpression(); }); });
}

void TLocateFieldCtrlProcedureView::InitParam(IOrviCaller *ACaller, TOrviDataSpecHelper *ADataSpecHelper,
                                              TOrviClientFormula *AClientFormula,
                                              TOrviTemplatePrivilegeList *APrivilegeManager,
                                              IOrviBizTemplate *ATemplate)
{
    TParamProcedureView::InitParam(ACaller, ADataSpecHelper, AClientFormula, APrivilegeManager, ATemplate);
    // Runs after the base call has received ATemplate, since the list is filled from
    // SrcTemplate().
    FFieldBindController->InitCbbTable(SrcTemplate());
}

void TLocateFieldCtrlProcedureView::InitProcedure(TOrviClientProcedure &AProcedure)
{
    // The cast to a reference throws std::bad_cast for another kind of procedure instead of giving
    // null. Only the address is kept, so AProcedure must outlive its use by this view.
    FOperateProcedure = &dynamic_cast<TOrviLocateFieldCtrlProcedure &>(AProcedure);
    FFieldBindController->InitProcedure(FOperateProcedure);
}

void TLocateFieldCtrlProcedureView::InnerInitView()
{
    edtName->setText(FOperateProcedure->Caption);
    FFieldBindController->UpdateView();
    // Refreshes the record panel directly, so it matches the loaded procedure whether or not the
    // controller's callbacks ran.
    UpdateDetailOption();
    mmoExpression->setPlainText(FOperateProcedure->RecordLocationExpression);
    // A missing offset shows as empty text, while an offset of 0 shows as "0"; Save keeps the same
    // distinction.
    const std::optional<int> offset = FOperateProcedure->TopRowOffset;
    edtLimitCount->setText(offset ? QString::number(*offset) : QString());
    chkNotSetFocus->setChecked(FOperateProcedure->NotSetFocus);
}

QString TLocateFieldCtrlProcedureView::RecordLabel() const
{
    const IOrviBizClass *table = FOperateProcedure->BizClass();
    // Without a table or template, or when the table is the template's own class, there is no
    // record to choose and the panel stays hidden.
    if (!table || !SrcTemplate() || table == SrcTemplate()->GetBizClassPropDefine()->BizClass())
        return QString();
    switch (table->GetFillDirection()) {
    case lfdVect:
        return QStringLiteral("定位明细行");
    case lfdHorz:
        return QStringLiteral("定位明细列");
    // A cross table repeats in both directions, so the direction alone can't settle the label and
    // the field decides below.
    case lfdCross:
        break;
    default:
        return QString();
    }
    const auto *tableMap = dynamic_cast<const TOrviTableMap *>(table);
    const TOrviField *field = FOperateProcedure->Field();
    if (!tableMap || !field)
        return QString();
    // The answer is crossed on purpose of the labels: a cftRow field gets the column label (定位明细列)
    // and a cftCol field the row label (定位明细行).
    switch (TOrviTableMapHelper::GetFieldFillType(*tableMap, *field)) {
    case cftRow:
        return QStringLiteral("定位明细列");
    case cftCol:
        return QStringLiteral("定位明细行");
    default:
        return QString();
    }
}

void TLocateFieldCtrlProcedureView::UpdateDetailOption()
{
    const QString label = RecordLabel();
    // Hiding the panel leaves the stored location type and expression as they are.
    pnlDetailOption->setVisible(!label.isEmpty());
    if (label.isEmpty())
        return;
    lblLocationRow->setText(label);
    ShowLocationType();
}

void TLocateFieldCtrlProcedureView::ShowLocationType()
{
    const bool byNumber = FOperateProcedure->MultiRecordLocationType == mrlNO;
    // setChecked emits toggled synchronously. The scope marks the view as updating, so the handler
    // doesn't run LocationTypeChanged, which would call back into this method and report a change.
    const TOrviUpdateScope update(UpdateCtrl());
    (byNumber ? rbRecordNO : rbMatch)->setChecked(true);
    lblMultiRecordExpxression->setText(byNumber ? QStringLiteral("行号表达式") : QStringLiteral("匹配条件"));
}

void TLocateFieldCtrlProcedureView::LocationTypeChanged()
{
    // Stored before ShowLocationType, which reads the type from the procedure and not from the
    // buttons.
    FOperateProcedure->MultiRecordLocationType = rbRecordNO->isChecked() ? mrlNO : mrlMatch;
    ShowLocationType();
    DoChanged();
}

void TLocateFieldCtrlProcedureView::EditExpression()
{
    QString text = mmoExpression->toPlainText();
    // The dialog edits the local copy; the editor is rewritten only when the call returns true, so
    // otherwise its text stays untouched.
    if (EditByParamExpressView(text))
        mmoExpression->setPlainText(text);
}

QObject *TLocateFieldCtrlProcedureView::Save()
{
    bool isInteger = false;
    // toInt clears isInteger for empty text, which is then saved as nullopt and not as 0. For
    // example " 3 " is trimmed and saved as 3.
    const int offset = edtLimitCount->text().trimmed().toInt(&isInteger);
    FOperateProcedure->Caption = edtName->text();
    FOperateProcedure->TopRowOffset = isInteger ? std::optional<int>(offset) : std::nullopt;
    // Reads the widgets again even for values that their handlers have already stored. The table
    // and field are not written here, as they belong to the bind controller.
    FOperateProcedure->MultiRecordLocationType = rbRecordNO->isChecked() ? mrlNO : mrlMatch;
    FOperateProcedure->RecordLocationExpression = mmoExpression->toPlainText().trimmed();
    FOperateProcedure->NotSetFocus = chkNotSetFocus->isChecked();
    DoChanged();
    return nullptr;
}
