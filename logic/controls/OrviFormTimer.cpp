#include "OrviFormTimer.h"

#include "OrviComponentName.h"
#include "OrviFormCtrlDefine.h"
#include "OrviException.h"
#include "OrviPropValueConvert.h"

#include <QtCore/QTimer>

#include <cmath>

TOrviTimer::TOrviTimer() : FTimeCtrl(std::make_unique<QTimer>())
{
    QObject::connect(FTimeCtrl.get(), &QTimer::timeout, [this] {
        if (OnTimer)
            OnTimer(*this);
    });
    Apply();
}

TOrviTimer::~TOrviTimer() = default;

void TOrviTimer::SetComponentName(const QString &AName)
{
    if (!IsValidComponentName(AName))
        RaiseOrviErrorFmt(QStringLiteral("组件名[%1]无效"), AName);
    SetName(AName);
}

void TOrviTimer::SetEnabled(bool AValue)
{
    FEnabled = AValue;
    Apply();
}

void TOrviTimer::SetInterval(int AValue)
{
    FInterval = std::max(AValue, 0);
    Apply();
}

void TOrviTimer::Apply()
{
    if (FEnabled && FInterval > 0)
        FTimeCtrl->start(FInterval);
    else
        FTimeCtrl->stop();
}

void TOrviTimer::BeginTimerProc()
{
    FProcEnableValue = true;
    FUpdateCtrl.BeginUpdate();
    SetEnabled(false);
}

void TOrviTimer::EndTimerProc()
{
    FUpdateCtrl.EndUpdate();
    SetEnabled(FProcEnableValue);
}

QString TOrviTimer::GetName()
{
    return FTimeDefine ? FTimeDefine->Name() : QString();
}

void TOrviTimer::SetProp(const QString &APropName, const TGxFormulaValue &AValue)
{
    if (APropName == u"运行") {
        const bool run = TOrviPropValueConvert::ToBoolean(AValue);
        if (FUpdateCtrl.IsUpdating())
            FProcEnableValue = run;
        else
            SetEnabled(run);
    } else if (APropName == u"时间间隔") {
        SetInterval(IntervalOf(TOrviPropValueConvert::ToDouble(AValue)));
    }
}

int TOrviTimer::IntervalOf(double ASeconds)
{
    const double milliseconds = std::nearbyint(ASeconds * 1000.0);
    if (!(milliseconds > 0))
        return 0;
    return milliseconds >= 2147483647.0 ? 2147483647 : int(milliseconds);
}

void TOrviTimerManager::Clear()
{
    for (int i = 0; i < Count(); ++i)
        Items(i)->SetEnabled(false);
    TOrviFormCtrlManager<TOrviTimer>::Clear();
}
