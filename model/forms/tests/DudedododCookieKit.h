#pragma once
// What the tests of the views of DudeDodod pages read of the cookies those
// pages set: the names of the cookies handed to the page application's main
// window, and a pause in which anything on its way arrives.

#include "OrviCopyData.h"
#include "OrviMessages.h"
#include "ProxyWindow.h"
#include "QuillTest.h"

#include <QtCore/QStringList>

#include <chrono>
#include <cstddef>

namespace dudedododtest {

// "name" of every cookie handed to the main window, once there are AAtLeast.
inline QStringList StoredCookieNames(const TProxyWindow &AMain, std::size_t AAtLeast = 0)
{
    QStringList names;
    for (const TProxyMessage &message : Got(AMain, orviMsg::SetCookie, AAtLeast))
        names << DecodeCopyDataLines(message.Text()).value(2);
    return names;
}

// Events run for a while, so that anything on its way arrives.
inline void Settle(int AMilliseconds = 500)
{
    quilltest::WaitFor([] { return false; }, std::chrono::milliseconds(AMilliseconds));
}

} // namespace dudedododtest
