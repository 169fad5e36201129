#pragma once
// Testing a data interface: the test dialogs of the three queryable kinds
// (drop list, list select, tree select) belong to the data designer, which
// installs one runner per kind at start-up. A kind without a runner, and the
// kinds that cannot be queried, open nothing. Main thread.

#include "OrviDataSpecType.h"

#include <functional>

class IOrviTemplateFuncInfo;
class QWidget;
class TOrviBizPageService;
class TOrviDataSpecDefine;
class TOrviDataSpecDefineManager;

class TOrviTemplateFuncTest
{
public:
    // Shows the kind's test dialog for ASpecDefine, modally, and frees it.
    using TTestViewRunner = std::function<void(QWidget *AOwner, const TOrviBizPageService &ABizPageService,
                                               TOrviDataSpecDefine &ASpecDefine)>;

    TOrviTemplateFuncTest() = delete;

    // An empty runner removes the kind's; answers the runner replaced.
    static TTestViewRunner SetTestView(TOrviDataSpecType AKind, TTestViewRunner ARunner);

    // True when a test dialog was shown; errors of the dialog pass.
    static bool Execute(QWidget *AOwner, const TOrviBizPageService &ABizPageService, TOrviDataSpecDefine &ASpecDefine);
    // Loads the definition AFuncInfo names through ADefineManager (none: a
    // manager of its own for the page) and tests it. Errors are shown as the
    // interface's not-found hint, never raised; false then.
    static bool Execute(QWidget *AOwner, const TOrviBizPageService &ABizPageService,
                        TOrviDataSpecDefineManager *ADefineManager, const IOrviTemplateFuncInfo &AFuncInfo);
};
