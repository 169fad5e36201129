#pragma once
// The debounce of typing into a cell: each EditChange restarts one
// single-shot timer on the main loop, and only when it runs out (Interval
// milliseconds, 100 by default, after the last change) is the last text
// handed to OnTriggerEvent. The timer is made on first use. The two tags are
// the user's (the filler keeps the record and the field there). Main thread
// only.

#include <QtCore/QString>

#include <functional>
#include <memory>

class QTimer;
class TOrviEditChangeTrigger;

using TOrviOnEditChangeTriggerEvent = std::function<void(TOrviEditChangeTrigger *Sender, const QString &AText)>;

class TOrviEditChangeTrigger
{
public:
    TOrviEditChangeTrigger();
    ~TOrviEditChangeTrigger();
    TOrviEditChangeTrigger(const TOrviEditChangeTrigger &) = delete;
    TOrviEditChangeTrigger &operator=(const TOrviEditChangeTrigger &) = delete;

    void EditChange(const QString &AText);

    void *ObjTag1() const { return FObjTag1; }
    void SetObjTag1(void *AValue) { FObjTag1 = AValue; }
    void *ObjTag2() const { return FObjTag2; }
    void SetObjTag2(void *AValue) { FObjTag2 = AValue; }
    int Interval() const { return FInterval; }
    // Also the running timer's.
    void SetInterval(int AValue);
    // Null before the first change.
    QTimer *StartTimer() const { return FStartTimer.get(); }

    TOrviOnEditChangeTriggerEvent OnTriggerEvent;

private:
    void StartTimerTimer();

    void *FObjTag1 = nullptr;
    void *FObjTag2 = nullptr;
    std::unique_ptr<QTimer> FStartTimer;
    int FInterval = 100;
    QString FText;
};
