#pragma once
// A pool task that hands a string message a window received on to a window
// of this process under another message number, so that the work runs
// later and from the window's own loop: wParam is the record's sender,
// lParam the task's copy of the record while the window handles it.

#include "OrviService.h"
#include "OrviThreadIntfs.h"
#include "spInterfacedObject.h"

class TOrviSyncMsgTask final : public TspInterfacedObject, public OrviThreadIntfs::IThreadTask
{
public:
    TOrviSyncMsgTask(plat::HWND AWindow, const TOrviStrMessage &AMessage, plat::UINT ANewMsg)
        : FWindow(AWindow), FMessage(AMessage), FNewMsg(ANewMsg)
    {
    }

    void Execute() override
    {
        plat::SendMessage(FWindow, FNewMsg, FMessage.From, reinterpret_cast<plat::LPARAM>(&FMessage));
    }

    // The text of the record a handler received in lParam.
    static QString GetStr(plat::LPARAM ARecord) { return reinterpret_cast<const TOrviStrMessage *>(ARecord)->Str; }

private:
    plat::HWND FWindow;
    TOrviStrMessage FMessage;
    plat::UINT FNewMsg;
};
