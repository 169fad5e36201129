#pragma once
// The installer's string table, in Chinese and in English. Chinese is
// chosen when the messages locale (LC_ALL, else LC_MESSAGES, else LANG)
// begins with "zh".

#include <QtCore/QString>

enum TSetupStringId {
    sidMakerAddress = 102,
    sidHint = 103,
    sidCancel = 104,
    sidRegisterProtocol = 105,
    sidCreateShortcut = 106,
    sidCompany = 107,
    sidProduct = 108,
    sidUninstallProduct = 109,
    sidExtracting = 110,       // %s: the target
    sidExtractFailed = 111,    // %s: the reason
    sidCloseToUpgrade = 112,
    sidCloseToUninstall = 113,
    sidRemoving = 114,         // %s: the target
    sidPortable = 115,
    sidAccessDenied = 116,     // %s: the folder
};

bool SetupUsesChinese();
QString SetupString(TSetupStringId AId);
// The string with its "%s" replaced by AArgument.
QString SetupString(TSetupStringId AId, const QString &AArgument);
