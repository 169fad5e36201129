#pragma once
// The per-user white list of outside applications: "App/AppWhileList.ini"
// in the user folder (UTF-8), section "WhileList", one key a program (the
// MD5 of its path text) with the value true.

#include <QtCore/QString>

class IOrviSessionInfo;

class TOrviForeignAppUserHabit
{
public:
    TOrviForeignAppUserHabit() = delete;

    // Raises EOrviException when the file cannot be written.
    static void AddToWhiteList(IOrviSessionInfo &ALogin, const QString &AAppFile);
    // False without the file.
    static bool IsInWhiteList(IOrviSessionInfo &ALogin, const QString &AAppFile);
};
