/*
 * Shows the script in a plain text editor, tells typing by the user from filling by code, and
 * writes the text back to the client formula on Save.
 */
#include "CustomScriptView.h"

#include "OrviClientFormula.h"
#include "OrviCustomScript.h"
#include "OrviUpdateController.h"

#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QVBoxLayout>

TCustomScriptView::TCustomScriptView(QWidget *AOwner) : TOrviClientDefineBaseView(AOwner)
{
    setWindowTitle(QStringLiteral("自定义脚本函数"));
    resize(591, 309);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    mmoScript = new QPlainTextEdit(this);
    mmoScript->setObjectName(QStringLiteral("mmoScript"));
    mmoScript->setLineWrapMode(QPlainTextEdit::NoWrap);
    mmoScript->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mmoScript->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    layout->addWidget(mmoScript);
    connect(mmoScript, &QPlainTextEdit::textChanged, this, [this] { mmoScriptChange(); });
}

void TCustomScriptView::InitView(const QString &AScript)
{
    FScriptText = AScript;
    // setPlainText emits textChanged at once; without the update bracket, filling the page would
    // be reported as a change by the user.
    UpdateCtrl().BeginUpdate();
    mmoScript->setPlainText(AScript);
    UpdateCtrl().EndUpdate();
}

void TCustomScriptView::mmoScriptChange()
{
    if (!UpdateCtrl().IsUpdating())
        DoChanged();
}

bool TCustomScriptView::Changed()
{
    return mmoScript->toPlainText() != FScriptText;
}

QObject *TCustomScriptView::Save()
{
    // A page that was given no client formula has nowhere to store the text, and Save then does
    // nothing.
    if (TOrviClientFormula *formula = ClientFormula())
        formula->ScriptFuncs().InitScript(mmoScript->toPlainText());
    return nullptr;
}
