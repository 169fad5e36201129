#pragma once
// "提示框" of "promptView": an information, warning or error box with a
// title and a text (both expressions), whether the following steps run
// after it, and whether a mobile device vibrates. Choosing a type puts its
// word as a string constant into the title.

#include "OrviClientProcedureView.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class TOrviPropmtViewDefine;

class TPromptViewDefineView : public TProcedureViewOf<TOrviPropmtViewDefine>
{
public:
    explicit TPromptViewDefineView(QWidget *AOwner = nullptr);

    QObject *Save() override;

protected:
    void InnerInitView() override;

private:
    void PromptTypeChange(int AIndex);

    QLineEdit *edtName;
    QLineEdit *edtViewCaption;
    QComboBox *cbbPromptType;
    QLineEdit *edtMsg;
    QCheckBox *chkIsContinue;
    QCheckBox *chkIsVibrateDevice;
};
