#pragma once
// Executes "quillgrid://push" addresses. The one command known,
// "openForm/<template name>/<address>" (its word compared ignoring case),
// opens the form at the address: the answer is shown by the content
// processor of its type, and a form-list answer opens the form of its row
// (the user picks one when there are several). The address must name a
// configured platform server, so that a pushed command never makes the
// client ask another host with its session. Errors are raised to the view
// engine. Main thread of a page process.

#include <QtCore/QString>

class IOrviViewContainer;
class TOrviPageApp;
class TOrviPageService;
class TOrviStringResponse;

class TOrviPushCmdExecutor
{
public:
    TOrviPushCmdExecutor() = delete;

    // ACmd: the decoded address after "quillgrid://push/".
    static void Execute(TOrviPageApp *APageApp, IOrviViewContainer &AContainer, const QString &ACmd,
                        TOrviPageService &APageService);

private:
    static void OpenForm(IOrviViewContainer &AContainer, const QString &AArgument, TOrviPageService &APageService);
    [[noreturn]] static void OpenListedForm(const QString &ATemplateName, TOrviPageService &APageService,
                                            TOrviStringResponse &AResponse);
};

// Makes the executor the view engine's push hook.
void InstallPushCmdExecutor();
