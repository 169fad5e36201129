#pragma once
// The main window's side of the login messages 1251 to 1259: requests of
// login services in any process become calls on the app manager, and the
// results go back to the requesting window through a notify proxy.

#include "OrviLoginIntfs.h"

#include <Window.h>

class TOrviLoginMessages
{
public:
    // ASecondary: this process runs with -MultiInstance or as a shadow,
    // and leaves the member login (1251 to 1253) to the first process.
    TOrviLoginMessages(const TspRef<IOrviVIPAppInfo> &AAppMgr, bool ASecondary)
        : FAppMgr(AAppMgr), FSecondary(ASecondary)
    {
    }

    // True when the message was a login message; it is then handled.
    bool Dispatch(plat::TMessage &AMessage);

private:
    void DoRequest(plat::UINT ACode, plat::WPARAM AFrom, const plat::JsonPtr &APayload);

    TspRef<IOrviVIPAppInfo> FAppMgr;
    bool FSecondary;
};
