#pragma once
// Runs actions after the message being handled now: Execute posts each
// action to the receiver's own window, and the event loop runs them later on
// the receiver's thread, each once, in the order posted. The list pages run
// their double-click work this way. Actions still queued when the receiver
// is freed never run.

#include "OrviMsgReceiver.h"

#include <QtCore/QPointer>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

// What a double click runs later, given its sender (null once freed).
using TOrviDbClickAction = std::function<void(QObject *ASender)>;

class TOrviDbClickMsgReceiver : public TOrviMsgReceiver
{
public:
    static constexpr plat::UINT WM_DBCLICK_ACTION = plat::WM_USER + 2017;

    TOrviDbClickMsgReceiver();

    // An empty action is ignored.
    void Execute(QObject *ASender, TOrviDbClickAction AAction);
    // Actions posted and not yet run.
    std::size_t PendingCount() const { return FActionArgBuffer.size(); }

    void Dispatch(plat::TMessage &AMessage) override;

private:
    // The message carries Id; a sender freed meanwhile reaches the action
    // as null.
    struct TInnerActionArg
    {
        std::uint64_t Id = 0;
        TOrviDbClickAction Action;
        QPointer<QObject> Sender;
    };

    // Runs the queued action the message names; a message that names no
    // queued action is ignored.
    void RunAction(const plat::TMessage &AMessage);

    std::vector<TInnerActionArg> FActionArgBuffer;
    std::uint64_t FLastId = 0;
};
