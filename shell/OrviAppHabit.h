#pragma once
// The browser window's habits in App.ini of the platform data folder (one
// file for the machine user and every server). The file is read afresh at
// each query; a missing file gives the defaults and is not created by a
// reader. A write that cannot reach the file raises EOrviException.

#include <QtCore/QString>

class TOrviAppHabit
{
public:
    TOrviAppHabit() = delete;

    static QString FileName();

    static bool IsMaximized();
    static void SetIsMaximized(bool AValue);
    static bool IsShowSetShowAddressTool();
    static void SetShowAddressTool(bool AValue);
    static bool IsShowLoadUrl();
    static void SetShowLoadUrl(bool AValue);
    static bool IsShowNavigateView();
    static void SetShowNavigateView(bool AValue);
    // At most 500.
    static int GetNavigateViewWidth();
    static void SetNavigateViewWidth(int AValue);
    // Stored as its negation under "Maximized".
    static bool IsNavigateViewMinimized();
    static void SetNavigateViewMinimized(bool AValue);
};
