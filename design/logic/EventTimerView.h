#pragma once
// "定时器定义": the page of a timer definition: its caption, its interval in
// seconds (a decimal number greater than 0; the box takes only digits and
// ".") and whether it starts by itself when the form opens, or, for the
// form-list timer event, when the list shows.

#include "OrviFormCtrlDefinePage.h"

class QCheckBox;
class TOrviTimerDefine;

class TEventTimerView : public TOrviFormCtrlDefinePage
{
public:
    explicit TEventTimerView(QWidget *AOwner = nullptr);

    void InitEvent(TOrviClientEventHandler *AEvent, bool IsFormList) override;
    // Refuses, in order, an empty caption, an empty interval, one that is
    // no decimal number and one not greater than 0.
    bool CheckSave() override;
    QObject *Save() override;

    TOrviTimerDefine *Timer() const { return FTimer; }

protected:
    void LoadDefine(TOrviFormCtrlDefine &ADefine) override;

private:
    QLineEdit *edtInterval = nullptr;
    QCheckBox *chkAutoRun = nullptr;
    TOrviTimerDefine *FTimer = nullptr;
};
