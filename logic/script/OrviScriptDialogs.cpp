/*
 * Keeps one process-wide pointer to the installed dialogs and answers with a stand-by set while
 * that pointer is null.
 */
#include "OrviScriptDialogs.h"

#include "FileLog.h"

#include <atomic>

namespace OrviScriptDialogsImpl {

class TUnattendedDialogs : public IOrviScriptDialogs
{
public:
    void Alert(const QString &AMessage) override { WriteLog(AMessage, TLogLevel::Info); }
    bool Confirm(const QString &) override { return false; }
    std::optional<QString> Prompt(const QString &, const QString &) override { return std::nullopt; }
};

// Borrowed and never deleted here.
std::atomic<IOrviScriptDialogs *> GInstalled{nullptr};

} // namespace OrviScriptDialogsImpl

void SetScriptDialogs(IOrviScriptDialogs *ADialogs)
{
    OrviScriptDialogsImpl::GInstalled.store(ADialogs);
}

IOrviScriptDialogs &ScriptDialogs()
{
    // Made on the first call and kept until the program exits, so the returned reference does not
    // dangle.
    static OrviScriptDialogsImpl::TUnattendedDialogs unattended;
    IOrviScriptDialogs *installed = OrviScriptDialogsImpl::GInstalled.load();
    return installed ? *installed : unattended;
}
