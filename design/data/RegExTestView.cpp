/*
 * Shows a modal dialog in which a regular expression and its error hint are edited, filled from
 * ready examples and tried on a sample text. Execute loads the caller's two strings into the
 * controls, runs the dialog and copies them back only when it is confirmed.
 */
#include "RegExTestView.h"

#include "ErrorView.h"
#include "OrviMessageLayer.h"
#include "OrviRegExExamples.h"
#include "WidgetKit.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>


TRegExTestView::TRegExTestView(QWidget *AOwner)
    : TApiView(AOwner), FExamples(std::make_unique<TOrviTableViewRegExExamples>())
{
    using namespace WidgetKit;
    setWindowTitle(QStringLiteral("测试"));
    cbbExamples = Named<QComboBox>(*this, "cbbExamples");
    edtPattern = Named<QLineEdit>(*this, "edtPattern");
    mmoHint = Named<QPlainTextEdit>(*this, "mmoHint");
    mmoTestText = Named<QPlainTextEdit>(*this, "mmoTestText");
    btnTest = Captioned<QPushButton>(*this, "btnTest", QStringLiteral("测试匹配"));
    btnOK = Captioned<QPushButton>(*this, "btnOK", QStringLiteral("确定"));
    btnCancel = Captioned<QPushButton>(*this, "btnCancel", QStringLiteral("取消"));
    QStringList items;
    FExamples->InitCtrl(items);
    // The position in the box is later passed to GetPatternAndHint as the example's index, so the
    // items must stay in the order InitCtrl gave, with nothing inserted or sorted.
    cbbExamples->addItems(items);
    mmoHint->setFixedHeight(48);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("常用正则表达式"), cbbExamples);
    form->addRow(QStringLiteral("正则表达式"), edtPattern);
    form->addRow(QStringLiteral("出错时提示"), mmoHint);
    form->addRow(QStringLiteral("测试文本"), mmoTestText);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnTest);
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    resize(460, 300);

    // The activated signal comes only from a choice by the user. With currentIndexChanged, the
    // setCurrentIndex in Execute would run ExampleChosen and replace the caller's hint with the
    // example's.
    connect(cbbExamples, &QComboBox::activated, this, [this](int AIndex) { ExampleChosen(AIndex); });
    connect(btnTest, &QPushButton::clicked, this, [this] { TestMatch(); });
    connect(btnOK, &QPushButton::clicked, this, [this] { SetModalResult(mrOk); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
}

TRegExTestView::~TRegExTestView() = default;

bool TRegExTestView::Execute(QString &APattern, QString &AHint)
{
    TRegExTestView view;
    view.edtPattern->setText(APattern);
    view.mmoHint->setPlainText(AHint);
    view.cbbExamples->setCurrentIndex(view.FExamples->GetCtrlIndex(APattern));
    // Leaving here keeps the caller's pattern and hint as they were, whatever was typed.
    if (!view.ShowDlg())
        return false;
    APattern = view.edtPattern->text();
    AHint = view.mmoHint->toPlainText();
    return true;
}

void TRegExTestView::ExampleChosen(int AIndex)
{
    QString pattern;
    QString hint;
    // An index without an example leaves the typed pattern and hint in place.
    if (!FExamples->GetPatternAndHint(AIndex, pattern, hint))
        return;
    edtPattern->setText(pattern);
    mmoHint->setPlainText(hint);
}

void TRegExTestView::TestMatch()
{
    try {
        // Both sides are trimmed, so a line break after 123 in the test text does not take part in
        // the match.
        const bool matched =
            TOrviRegularExpressionChecker::Check(edtPattern->text().trimmed(), mmoTestText->toPlainText().trimmed());
        // A failed match shows the hint being edited, so the user sees the message as it will
        // read.
        ShowHintMsg(matched ? QStringLiteral("匹配成功") : mmoHint->toPlainText().trimmed(), QStringLiteral("提示"));
    } catch (const std::exception &E) {
        // Caught here because an exception must not leave a slot and pass through Qt's event loop.
        ShowException(E);
    }
}
