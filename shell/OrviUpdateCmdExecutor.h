#pragma once
// The commands file an update package may carry ("cmd.json"): a few
// settings of the browser window that the new version wants. A package's
// file is saved into the platform's temporary folder and applied once, at
// the next start of the main role; applying removes it, or, when it cannot
// be removed, marks it "isExpired" so that it is never applied again.
//
//   {"isExpired": true, "broswer": {"ShowAddressTool": false, "ShowLoadUrl": true}}
//
// Absent keys leave their setting alone. Main thread.

#include <QtCore/QString>

class TOrviUpdateCmdExecutor
{
public:
    TOrviUpdateCmdExecutor() = delete;

    // "<platform temporary folder>/cmd.json".
    static QString CmdFileName();
    // A file that is no JSON object, or a setting that cannot be written,
    // is logged and the file removed all the same.
    static void Execute();
    // The "cmd.json" of APath (a folder ending with "/") replaces the
    // commands file; nothing happens when APath holds none.
    static void SaveFromPath(const QString &APath);
};
