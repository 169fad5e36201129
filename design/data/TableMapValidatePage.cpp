/*
 * Shows and edits a field's two validation rules, writing each edit straight into the field's
 * InputValidateSet. Refresh loads the controls from the field; the handlers made in
 * ConnectControls carry edits the other way through FPages.Guarded and report them with
 * FPages.Changed. The examples and the test dialog do not write the field themselves: they set the
 * edits, whose textChanged handlers store the result. The operator combo's index doubles as the
 * stored operator, which ties the item order to the enum.
 */
#include "TableMapValidatePage.h"

#include "DataKeyFilter_p.h"
#include "FieldTypeValidateItemView.h"
#include "OrviFieldMap.h"
#include "OrviRegExExamples.h"
#include "RegExTestView.h"
#include "TableMapFieldPages.h"
#include "WidgetKit.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

namespace TableMapValidatePageP {

// Picks out the two operators that take both bounds; for the rest the second row is hidden, though
// a Value2 already stored stays in the rule.
bool IsRange(int AOperator)
{
    return AOperator == lvoIn || AOperator == lvoNotIn;
}

} // namespace TableMapValidatePageP

TTableMapValidatePage::TTableMapValidatePage(TTableMapFieldPages &APages, QTabWidget &APageControl)
    : FPages(APages), FPage(std::make_unique<QWidget>()),
      FRegExExampleCtrlor(std::make_unique<TOrviTableViewRegExExamples>())
{
    FPage->setObjectName(QStringLiteral("tsFieldValidate"));
    auto *layout = new QVBoxLayout(FPage.get());
    // Both panels must exist before they are laid out and before ConnectControls, which uses their
    // controls.
    CreateTypePanel();
    CreatePatternPanel();
    layout->addWidget(pnlTypeValidate);
    layout->addWidget(pnlRegExValidate);
    layout->addStretch();
    ConnectControls();
    // The tab widget becomes the page's Qt parent while FPage still owns it, so this object has to
    // be destroyed before the tab widget; a deleted QWidget takes itself out of its parent.
    APageControl.addTab(FPage.get(), QStringLiteral("有效性校验"));
}

// Defined here because the unique_ptr to the examples needs the complete type, which the header
// only declares.
TTableMapValidatePage::~TTableMapValidatePage() = default;

void TTableMapValidatePage::CreateTypePanel()
{
    using namespace WidgetKit;
    QGroupBox *panel = Group(*FPage, "pnlTypeValidate", QStringLiteral("类型校验"));
    pnlTypeValidate = panel;
    lblTypeCaption = Named<QLabel>(*panel, "lblTypeCaption");
    cbbOperator = Named<QComboBox>(*panel, "cbbOperator");
    // The order must follow TOrviValidateOperator, since the index is cast to it and back:
    // choosing the fifth item stores operator value 4.
    cbbOperator->addItems({QStringLiteral("介于"), QStringLiteral("未介于"), QStringLiteral("等于"), QStringLiteral("不等于"),
                           QStringLiteral("大于"), QStringLiteral("大于或者等于"), QStringLiteral("小于"),
                           QStringLiteral("小于或者等于")});
    cbbOperator->setCurrentIndex(lvoEqual);
    edtMin = Named<QLineEdit>(*panel, "edtMin");
    edtMax = Named<QLineEdit>(*panel, "edtMax");
    auto *layout = new QVBoxLayout(panel);
    layout->addWidget(Row(*panel, "pnlOperator", {lblTypeCaption, cbbOperator}));
    layout->addWidget(Row(*panel, "pnlMin", {Label(*panel, QStringLiteral("最小值:")), edtMin}));
    pnlMax = Row(*panel, "pnlMax", {Label(*panel, QStringLiteral("最大值:")), edtMax});
    layout->addWidget(pnlMax);
}

void TTableMapValidatePage::CreatePatternPanel()
{
    using namespace WidgetKit;
    QGroupBox *panel = Group(*FPage, "pnlRegExValidate", QStringLiteral("模式校验"));
    pnlRegExValidate = panel;
    cbbRegExExamples = Named<QComboBox>(*panel, "cbbRegExExamples");
    QStringList examples;
    // The same object later maps an index to a pattern and a pattern to an index, so the items
    // must keep the order it gives.
    FRegExExampleCtrlor->InitCtrl(examples);
    cbbRegExExamples->addItems(examples);
    edtPattern = Named<QLineEdit>(*panel, "edtPattern");
    btnRegExTest = Captioned<QPushButton>(*panel, "btnRegExTest", QStringLiteral("测试"));
    mmoHint = Named<QPlainTextEdit>(*panel, "mmoHint");
    mmoHint->setFixedHeight(48);
    auto *layout = new QVBoxLayout(panel);
    layout->addWidget(cbbRegExExamples);
    layout->addWidget(Row(*panel, "pnlPattern", {edtPattern, btnRegExTest}));
    layout->addWidget(Label(*panel, QStringLiteral("出错时提示")));
    layout->addWidget(mmoHint);
}

void TTableMapValidatePage::ConnectControls()
{
    QWidget *page = FPage.get();
    // Wraps an edit of the type rule into a slot that takes no arguments. AEdit is copied into the
    // slot because the slot outlives this call.
    const auto onTypeItem = [this](std::function<void(TOrviFieldTypeValidateItem &)> AEdit) {
        return [this, AEdit] {
            FPages.Guarded([&](TOrviFieldMap &AField) {
                TOrviFieldInputValidateSet &rules = AField.InputValidateSet();
                // Must be read before GetFieldTypeValidateItem, after which the rule exists. A new
                // rule takes the operator on screen, so typing only a bound still stores the
                // operator the user sees.
                const bool isNew = !rules.FindFieldTypeValidateItem();
                TOrviFieldTypeValidateItem &range = *rules.GetFieldTypeValidateItem();
                if (isNew)
                    range.ValidateOperator = TOrviValidateOperator(cbbOperator->currentIndex());
                AEdit(range);
                FPages.Changed();
            });
        };
    };
    QObject::connect(cbbOperator, &QComboBox::activated, page, onTypeItem([this](TOrviFieldTypeValidateItem &AItem) {
                         AItem.ValidateOperator = TOrviValidateOperator(cbbOperator->currentIndex());
                         ShowSecondValue(cbbOperator->currentIndex());
                     }));
    QObject::connect(edtMin, &QLineEdit::textChanged, page, onTypeItem([this](TOrviFieldTypeValidateItem &AItem) {
                         AItem.Value1 = edtMin->text().trimmed();
                     }));
    QObject::connect(edtMax, &QLineEdit::textChanged, page, onTypeItem([this](TOrviFieldTypeValidateItem &AItem) {
                         AItem.Value2 = edtMax->text().trimmed();
                     }));
    // The field type is looked up at each key, so the filter stays right when another field
    // becomes current.
    for (QLineEdit *edit : {edtMin, edtMax})
        DataKeyFilter::Install(*edit, [this](QChar AKey, const QLineEdit &AEdit) {
            const TOrviFieldMap *field = FPages.CurrentField();
            return field && TFieldTypeValidateItemView::IsValueKey(field->FieldType(), AKey, AEdit);
        });
    QObject::connect(edtPattern, &QLineEdit::textChanged, page, [this] {
        FPages.Guarded([this](TOrviFieldMap &AField) {
            const QString pattern = edtPattern->text().trimmed();
            AField.InputValidateSet().GetRegExValidsateItem()->Pattern = pattern;
            // Typing a known pattern by hand selects its example. Setting the index from code does
            // not emit activated, so ExampleChosen is not run in turn.
            cbbRegExExamples->setCurrentIndex(FRegExExampleCtrlor->GetCtrlIndex(pattern));
            FPages.Changed();
        });
    });
    QObject::connect(mmoHint, &QPlainTextEdit::textChanged, page, [this] {
        FPages.Guarded([this](TOrviFieldMap &AField) {
            AField.InputValidateSet().GetRegExValidsateItem()->Hint = mmoHint->toPlainText().trimmed();
            FPages.Changed();
        });
    });
    QObject::connect(cbbRegExExamples, &QComboBox::activated, page, [this](int AIndex) { ExampleChosen(AIndex); });
    QObject::connect(btnRegExTest, &QPushButton::clicked, page, [this] { TestPattern(); });
}

void TTableMapValidatePage::Refresh(TOrviFieldMap *AField)
{
    // Without a field, or for a Boolean one, both panels are hidden and the controls keep their
    // old contents.
    const bool hasRules = AField && AField->FieldType() != lftBoolean;
    pnlTypeValidate->setVisible(hasRules);
    pnlRegExValidate->setVisible(hasRules);
    if (!hasRules)
        return;
    // A rule the field lacks shows empty; the first edit makes it.
    const TOrviFieldInputValidateSet &rules = AField->InputValidateSet();
    const TOrviFieldTypeValidateItem *range = rules.FindFieldTypeValidateItem();
    const int op = range ? range->ValidateOperator : lvoEqual;
    lblTypeCaption->setText(TFieldTypeValidateItemView::GetCaption(AField->FieldType()));
    cbbOperator->setCurrentIndex(op);
    // Needed here because setCurrentIndex does not emit activated, so the operator's own handler
    // does not run.
    ShowSecondValue(op);
    edtMin->setText(range ? range->Value1 : QString());
    edtMax->setText(range ? range->Value2 : QString());
    const TOrviRegExpValidateItem *pattern = rules.FindRegExValidsateItem();
    edtPattern->setText(pattern ? pattern->Pattern : QString());
    mmoHint->setPlainText(pattern ? pattern->Hint : QString());
    cbbRegExExamples->setCurrentIndex(FRegExExampleCtrlor->GetCtrlIndex(edtPattern->text()));
}

// Passes at once when there is nothing to check. Otherwise the stored rule is checked together
// with this page's edits.
bool TTableMapValidatePage::CheckTypeRange(TOrviFieldMap &AField, const std::function<void()> &ABeforeHint)
{
    const TOrviFieldTypeValidateItem *range = AField.InputValidateSet().FindFieldTypeValidateItem();
    if (AField.FieldType() == lftBoolean || !range || range->IsEmpty())
        return true;
    return TFieldTypeValidateItemView::CheckValue(*range, AField.FieldType(), edtMin, edtMax, ABeforeHint);
}

void TTableMapValidatePage::ShowSecondValue(int AOperator)
{
    pnlMax->setVisible(TableMapValidatePageP::IsRange(AOperator));
}

// Sets only the edits; their textChanged handlers store pattern and hint. An index without an
// example leaves both as they are.
void TTableMapValidatePage::ExampleChosen(int AIndex)
{
    QString pattern;
    QString hint;
    if (FPages.IsUpdating() || !FRegExExampleCtrlor->GetPatternAndHint(AIndex, pattern, hint))
        return;
    edtPattern->setText(pattern);
    mmoHint->setPlainText(hint);
}

void TTableMapValidatePage::TestPattern()
{
    QString pattern = edtPattern->text().trimmed();
    QString hint = mmoHint->toPlainText().trimmed();
    // The dialog works on local copies, so when Execute returns false the edits and the field stay
    // untouched.
    if (!TRegExTestView::Execute(pattern, hint))
        return;
    edtPattern->setText(pattern);
    mmoHint->setPlainText(hint);
}
