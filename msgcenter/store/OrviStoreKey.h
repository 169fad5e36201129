#pragma once
// The keys a member's message store opens with. Stores made by earlier
// releases were keyed with one shared password; it is no longer built in
// but read from the setting [OrviCenter] StorePassword of the all-users
// Service.ini, whose default is that password, so those stores still open
// (and are re-keyed with the first key on opening).

#include "DBSQLiteService.h"

class TOrviStoreKey
{
public:
    TOrviStoreKey() = delete;

    static TDBKeys StoreKeys();
    static QByteArray LegacyPassword();
};
