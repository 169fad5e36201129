#pragma once
// Objects that receive window messages: either through direct calls of
// WndProc (synchronous) or through a hidden window of their own, so that
// messages posted to them run later on the loop of the thread that made
// them. Make them with TOrviProxy::Create so that Initialize runs.

#include "OrviProxy.h"

enum class TOrviMsgDelivery { Sync, ASync };

class TOrviMsgReceiver : public TOrviProxy
{
public:
    // ASync allocates the hidden window, whose procedure is WndProc, and
    // logs its handle at INFO; Sync makes no window and logs nothing.
    explicit TOrviMsgReceiver(TOrviMsgDelivery ADelivery);
    // Frees the window, logging its handle at INFO, when there is one.
    ~TOrviMsgReceiver() override;
};
