#pragma once
// "快捷键定义": the page of a shortcut definition: its caption and the key
// combination, one chord of keys held in a hot-key box, or the plain
// Backspace or Delete key that the box cannot take from the keyboard. The
// combination is stored as menu shortcut text ("Ctrl+S", "BkSp").

#include "OrviFormCtrlDefinePage.h"

class QKeySequenceEdit;
class TOrviShortCutDefine;

class TShortCutDefineView : public TOrviFormCtrlDefinePage
{
public:
    explicit TShortCutDefineView(QWidget *AOwner = nullptr);

    QObject *Save() override;

    TOrviShortCutDefine *ShortCutDefine() const { return FShortCutDefine; }

protected:
    void LoadDefine(TOrviFormCtrlDefine &ADefine) override;

private:
    void SetPlainKey(Qt::Key AKey);

    QKeySequenceEdit *hkShortCut = nullptr;
    TOrviShortCutDefine *FShortCutDefine = nullptr;
};
