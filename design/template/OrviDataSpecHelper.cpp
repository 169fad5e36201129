#include "OrviDataSpecHelper.h"

#include "OrviDataSpecCatalogManager.h"
#include "OrviDataSpecDefineManager.h"

namespace OrviDataSpecHelperModule {

TOrviDataSpecHelper::TSelectViewMaker &SelectViewMaker()
{
    static TOrviDataSpecHelper::TSelectViewMaker maker;
    return maker;
}

} // namespace OrviDataSpecHelperModule

TOrviDataSpecHelper::TOrviDataSpecHelper() = default;

TOrviDataSpecHelper::~TOrviDataSpecHelper() = default;

void TOrviDataSpecHelper::SetSelectViewMaker(TSelectViewMaker AMaker)
{
    OrviDataSpecHelperModule::SelectViewMaker() = std::move(AMaker);
}

TOrviDataSpecCatalogManager &TOrviDataSpecHelper::GetSpecCatalogManager()
{
    if (!FSpecCatalogManager) {
        auto catalog = std::make_unique<TOrviDataSpecCatalogManager>();
        catalog->InitPageService(FBizPageServices);
        FSpecCatalogManager = std::move(catalog);
    }
    return *FSpecCatalogManager;
}

TOrviDataSpecDefineManager &TOrviDataSpecHelper::GetSpecDefineManager()
{
    if (!FSpecDefineManager) {
        FSpecDefineManager = std::make_unique<TOrviDataSpecDefineManager>();
        FSpecDefineManager->InitBizPageService(FBizPageServices);
    }
    return *FSpecDefineManager;
}

std::unique_ptr<IOrviDataSpecSelectView> TOrviDataSpecHelper::BuildSelectView()
{
    const TSelectViewMaker &maker = OrviDataSpecHelperModule::SelectViewMaker();
    if (!maker)
        return nullptr;
    std::unique_ptr<IOrviDataSpecSelectView> view = maker();
    view->InitSpecManagers(FBizPageServices, GetSpecDefineManager(), GetSpecCatalogManager());
    return view;
}

IOrviDataSpecSelectView *TOrviDataSpecHelper::GetSpecSelectView()
{
    if (!FSpecSelectView) {
        FSpecSelectView = BuildSelectView();
        if (FSpecSelectView)
            HandCallbacks(*FSpecSelectView);
    }
    return FSpecSelectView.get();
}

void TOrviDataSpecHelper::UpdateSepcSelectView(TOrviFuncDataSrcEvent ASelectSpecProc,
                                               TOrviFuncDataSrcEvent AChangedSpecProc)
{
    FSelectSpecProc = std::move(ASelectSpecProc);
    FChangedSpecProc = std::move(AChangedSpecProc);
    if (FSpecSelectView)
        HandCallbacks(*FSpecSelectView);
}

void TOrviDataSpecHelper::HandCallbacks(IOrviDataSpecSelectView &AView) const
{
    AView.SetSelectEvent(FSelectSpecProc);
    AView.SetModifyEvent(FChangedSpecProc);
}
