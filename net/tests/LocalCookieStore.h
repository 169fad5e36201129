#pragma once
// A fixture whose tests use a cookie store of their own, with a hook of
// their own, and give the process's store back afterwards.

#include "OrviCookieHook.h"
#include "OrviCookieStore.h"

#include <gtest/gtest.h>

namespace nettest {

class TLocalCookieStoreTest : public testing::Test
{
protected:
    TLocalCookieStoreTest() : FFormer(GetOrviCookieStore()) { SetOrviCookieStore(CreateLocalCookieStore(&FHook)); }
    ~TLocalCookieStoreTest() override { SetOrviCookieStore(FFormer); }

    TOrviCookieHook FHook;
    TspRef<IOrviCookieStore> FFormer;
};

} // namespace nettest
