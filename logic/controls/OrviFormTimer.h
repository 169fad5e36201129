#pragma once
// The run-time timer of a form: a QTimer under a component name, with the
// tick bracket that lets a handler switch its own timer on or off ("运行")
// only once the tick's handling ends. An interval of 0 leaves the timer
// idle even when enabled. Main thread only.

#include "OrviComponent.h"
#include "OrviFormCtrl.h"
#include "OrviUpdateController.h"

#include <functional>
#include <memory>

class QTimer;
class TOrviTimerDefine;

class TOrviTimer : public TOrviNotRefIntfObject, public TOrviComponent, public IOrviFormCtrl
{
public:
    using TOnTimer = std::function<void(TOrviTimer &ASender)>;

    TOrviTimer();
    ~TOrviTimer() override;

    // A name that is no valid component name raises EOrviException.
    void SetComponentName(const QString &AName);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool AValue);
    // Milliseconds.
    int Interval() const { return FInterval; }
    void SetInterval(int AValue);
    int Tag = 0;
    TOrviTimerDefine *TimerDefine() const { return FTimeDefine; }
    void SetTimerDefine(TOrviTimerDefine *AValue) { FTimeDefine = AValue; }
    TOnTimer OnTimer;

    // Opens the bracket and stops the timer; EndTimerProc closes it and
    // gives the timer the state "运行" asked for meanwhile (on, unless
    // switched off).
    void BeginTimerProc();
    void EndTimerProc();

    // The definition's name; empty without one.
    QString GetName() override;
    // "运行" switches the timer (once the tick ends, inside one);
    // "时间间隔" sets the interval in seconds, rounded to whole
    // milliseconds with halves to even.
    void SetProp(const QString &APropName, const TGxFormulaValue &AValue) override;

    // The interval of a number of seconds: 0 for none or less, at most
    // 2147483647.
    static int IntervalOf(double ASeconds);

private:
    void Apply();

    std::unique_ptr<QTimer> FTimeCtrl;
    bool FEnabled = true;
    int FInterval = 1000;
    bool FProcEnableValue = false;
    TOrviUpdateController FUpdateCtrl;
    TOrviTimerDefine *FTimeDefine = nullptr;
};

class TOrviTimerManager : public TOrviFormCtrlManager<TOrviTimer>
{
public:
    ~TOrviTimerManager() override { TOrviTimerManager::Clear(); }
    // Every timer is stopped before any is freed.
    void Clear() override;
};
