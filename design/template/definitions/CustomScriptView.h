#pragma once
// "自定义脚本函数": the template's script functions as plain text. The page
// counts as changed only while its text differs from the text it was
// filled with; Save hands the text to the client formula's script
// functions, unchecked.

#include "OrviClientDefineBaseView.h"

class QPlainTextEdit;

class TCustomScriptView : public TOrviClientDefineBaseView
{
public:
    explicit TCustomScriptView(QWidget *AOwner = nullptr);

    void InitView(const QString &AScript);
    bool Changed() override;
    // Answers no object.
    QObject *Save() override;

    QPlainTextEdit &ScriptEdit() const { return *mmoScript; }

private:
    void mmoScriptChange();

    QPlainTextEdit *mmoScript = nullptr;
    QString FScriptText;
};
