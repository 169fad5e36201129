#pragma once
// The keys a member's message store opens with, in order: the user's own
// random 256-bit key, then the shared password of earlier releases.
//
// The own key is made on first use and kept sealed (plat::Protect) in
// "$XDG_DATA_HOME/Orvisoft/OrviCenter/store.key", mode 0600; the file is
// published only whole (written aside, then linked into place, so that of
// two processes making it together one wins and the other reads the
// winner's). A key file that exists but cannot be read or opened is never
// replaced: stores then open with the shared password alone.
//
// The shared password is no longer built in but read from the setting
// [OrviCenter] StorePassword of the all-users Service.ini, whose default is
// that password, so stores made by earlier releases still open; opening
// re-keys them with the own key.

#include "DBSQLiteService.h"

class TOrviStoreKey
{
public:
    TOrviStoreKey() = delete;

    static TDBKeys StoreKeys();
    static QByteArray LegacyPassword();
    // The own key as SQLCipher's raw key text x'<64 hex digits>'; empty when it cannot be had.
    static QByteArray OwnKey();
    static QString KeyFileName();
};
