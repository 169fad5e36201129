#pragma once
// The developer switches: section "Dev" of "Dev/Dev.ini" in the platform
// data folder, edited by hand by developers and support staff. Nothing is
// cached: every reader opens the file afresh, so a hand edit is seen by the
// next query. Readers never create anything and give the default for a
// missing file or a value that is no integer; booleans are written as 1
// and 0, and any non-zero integer reads as true.

#include <cstdint>

class QString;

class TOrviDevHabit
{
public:
    TOrviDevHabit() = delete;

    static bool GetAllowUpdate();
    static void SetAllowUpdate(bool AEnable);
    static bool GetAllowLoadFormListHabit();
    static void SetAllowLoadFormListHabit(bool AEnable);
    static bool GetAllowLoadTempDataHabit();
    static void SetAllowLoadTempHabit(bool AEnable);
    static bool GetIsDeveloper();
    static void SetIsDeveloper(bool AValue);
    // The bit mask of log levels; read once by the file log at start-up.
    static std::int32_t GetLogLevel();
    static void SetLogLevel(std::int32_t AValue);
    static bool IsClientReleaseUser();
    static void SetIsClientReleaseUser(bool AValue);

    static QString DevIniFileName();
};
