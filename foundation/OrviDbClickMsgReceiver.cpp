#include "OrviDbClickMsgReceiver.h"

#include <algorithm>

TOrviDbClickMsgReceiver::TOrviDbClickMsgReceiver() : TOrviMsgReceiver(TOrviMsgDelivery::ASync)
{
}

void TOrviDbClickMsgReceiver::Execute(QObject *ASender, TOrviDbClickAction AAction)
{
    if (!AAction)
        return;
    FActionArgBuffer.push_back({++FLastId, std::move(AAction), ASender});
    if (!plat::PostMessage(Handle(), WM_DBCLICK_ACTION, FLastId))
        FActionArgBuffer.pop_back();
}

void TOrviDbClickMsgReceiver::Dispatch(plat::TMessage &AMessage)
{
    if (AMessage.Msg == WM_DBCLICK_ACTION)
        RunAction(AMessage);
    else
        TOrviMsgReceiver::Dispatch(AMessage);
}

void TOrviDbClickMsgReceiver::RunAction(const plat::TMessage &AMessage)
{
    const auto it = std::find_if(FActionArgBuffer.begin(), FActionArgBuffer.end(),
                                 [&](const TInnerActionArg &arg) { return arg.Id == AMessage.WParam; });
    if (it == FActionArgBuffer.end())
        return;
    // Out of the buffer before it runs: the action may raise, or free this
    // receiver together with its page.
    const TInnerActionArg arg = std::move(*it);
    FActionArgBuffer.erase(it);
    arg.Action(arg.Sender);
}
