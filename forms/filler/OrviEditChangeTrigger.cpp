/*
 * Holds back edit changes until typing pauses, then passes on the latest text; each change stops
 * and restarts the one timer.
 */
#include "OrviEditChangeTrigger.h"

#include "FileLog.h"

#include <QtCore/QTimer>

TOrviEditChangeTrigger::TOrviEditChangeTrigger() = default;

TOrviEditChangeTrigger::~TOrviEditChangeTrigger()
{
    if (FStartTimer)
        FStartTimer->stop();
}

void TOrviEditChangeTrigger::EditChange(const QString &AText)
{
    if (FStartTimer) {
        FStartTimer->stop();
    } else {
        FStartTimer = std::make_unique<QTimer>();
        FStartTimer->setSingleShot(true);
        FStartTimer->setInterval(FInterval);
        // The timer is owned here and dies with this object, so the captured this is not used
        // after it.
        QObject::connect(FStartTimer.get(), &QTimer::timeout, [this] { StartTimerTimer(); });
    }
    FText = AText;
    FStartTimer->start();
}

void TOrviEditChangeTrigger::SetInterval(int AValue)
{
    FInterval = AValue;
    if (FStartTimer)
        FStartTimer->setInterval(AValue);
}

void TOrviEditChangeTrigger::StartTimerTimer()
{
    FStartTimer->stop();
    if (!OnTriggerEvent)
        return;
    WriteLog(QStringLiteral("edt Text: ") + FText, TLogLevel::Info);
    OnTriggerEvent(this, FText);
}
