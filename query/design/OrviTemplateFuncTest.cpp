/*
 * Keeps a process-wide table of runners by interface kind and opens a kind's test dialog through
 * it. SetTestView fills the table. One Execute takes a ready definition and looks up its runner;
 * the other first loads the definition through a manager and then calls the first. The table has
 * no lock, so registration and use have to stay on one thread.
 */
#include "OrviTemplateFuncTest.h"

#include "OrviDataSpecDefine.h"
#include "OrviDataSpecDefineManager.h"
#include "OrviDropListDataSpecDefine.h"
#include "OrviExceptionMessage.h"
#include "OrviListDataSpecDefine.h"
#include "OrviQueryFuncDataSrc.h"
#include "OrviTreeSelectDataSpecDefine.h"

#include <map>
#include <memory>

namespace OrviTemplateFuncTestModule {

// The table is a local static, built on the first call, so a runner may be registered even while
// other static objects are still being constructed.
std::map<TOrviDataSpecType, TOrviTemplateFuncTest::TTestViewRunner> &TestViews()
{
    static std::map<TOrviDataSpecType, TOrviTemplateFuncTest::TTestViewRunner> views;
    return views;
}

bool IsQueryable(TOrviDataSpecType AKind)
{
    return AKind == lrtDropList || AKind == lrtListSelect || AKind == lrtTreeSelect;
}

// The definition AFuncInfo names, owned by AManager; none for the kinds that
// cannot be tested.
TOrviDataSpecDefine *LoadDefine(TOrviDataSpecDefineManager &AManager, const IOrviTemplateFuncInfo &AFuncInfo)
{
    const QString id = AFuncInfo.GetTemplateID();
    const QString name = AFuncInfo.GetDataSpecName();
    switch (AFuncInfo.GetDataSpecType()) {
    case lrtListSelect:
        return AManager.GetListSelectSpecDefine(id, name);
    case lrtDropList:
        return AManager.GetDropListSpecDefine(id, name);
    case lrtTreeSelect:
        return AManager.GetTreeListSpecDefine(id, name);
    default:
        return nullptr;
    }
}

} // namespace OrviTemplateFuncTestModule

// The old runner is moved out before its entry is overwritten or erased, so the caller can keep it
// and pass it back later to restore it.
TOrviTemplateFuncTest::TTestViewRunner TOrviTemplateFuncTest::SetTestView(TOrviDataSpecType AKind,
                                                                          TTestViewRunner ARunner)
{
    auto &views = OrviTemplateFuncTestModule::TestViews();
    const auto found = views.find(AKind);
    TTestViewRunner replaced = found != views.end() ? std::move(found->second) : TTestViewRunner();
    if (ARunner)
        views[AKind] = std::move(ARunner);
    else
        views.erase(AKind);
    return replaced;
}

bool TOrviTemplateFuncTest::Execute(QWidget *AOwner, const TOrviBizPageService &ABizPageService,
                                    TOrviDataSpecDefine &ASpecDefine)
{
    const TOrviDataSpecType kind = ASpecDefine.DataSpecType();
    if (!OrviTemplateFuncTestModule::IsQueryable(kind))
        return false;
    const auto &views = OrviTemplateFuncTestModule::TestViews();
    const auto found = views.find(kind);
    if (found == views.end())
        return false;
    // A copy: the dialog may replace the kind's runner while it runs.
    const TTestViewRunner runner = found->second;
    runner(AOwner, ABizPageService, ASpecDefine);
    return true;
}

bool TOrviTemplateFuncTest::Execute(QWidget *AOwner, const TOrviBizPageService &ABizPageService,
                                    TOrviDataSpecDefineManager *ADefineManager, const IOrviTemplateFuncInfo &AFuncInfo)
{
    // Declared outside the if block because the definition belongs to the manager and must live
    // until the modal dialog returns.
    std::unique_ptr<TOrviDataSpecDefineManager> ownManager;
    if (!ADefineManager) {
        ownManager = std::make_unique<TOrviDataSpecDefineManager>();
        ownManager->InitBizPageService(ABizPageService);
        ADefineManager = ownManager.get();
    }
    // The try covers the dialog as well as the loading, so an exception from either ends as the
    // hint. A kind that LoadDefine does not know gives null and a plain false, without a hint.
    try {
        TOrviDataSpecDefine *define = OrviTemplateFuncTestModule::LoadDefine(*ADefineManager, AFuncInfo);
        return define && Execute(AOwner, ABizPageService, *define);
    } catch (const std::exception &E) {
        ShowDataSpecNotFoundHint(AFuncInfo.GetTemplateName(), AFuncInfo.GetTemplateID(), AFuncInfo.GetDataSpecName(),
                                 AFuncInfo.GetDataSpecCaption(), AFuncInfo.GetDataSpecType(),
                                 ExceptionMessage(E));
        return false;
    }
}
