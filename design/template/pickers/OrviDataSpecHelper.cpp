/*
 * Makes the two managers and the selection view on first request and keeps them. The maker of
 * views is one function shared by the whole process, while page and callbacks belong to each
 * helper. GetSpecSelectView builds the view, hands it the callbacks and starts watching it;
 * UpdateSepcSelectView stores callbacks for a view yet to come and passes them on to one that
 * exists.
 */
#include "OrviDataSpecHelper.h"

#include "OrviDataSpecCatalogManager.h"
#include "OrviDataSpecDefineManager.h"
#include "TemplateFuncDefineLoader.h"

#include <QtCore/QObject>

namespace OrviDataSpecHelperModule {

// A function-local static exists from its first use, so a maker can be installed even during
// static initialisation.
TOrviDataSpecHelper::TSelectViewMaker &SelectViewMaker()
{
    static TOrviDataSpecHelper::TSelectViewMaker maker;
    return maker;
}

} // namespace OrviDataSpecHelperModule

TOrviDataSpecHelper::TOrviDataSpecHelper() = default;

TOrviDataSpecHelper::~TOrviDataSpecHelper()
{
    ForgetSpecSelectView();
}

void TOrviDataSpecHelper::SetSelectViewMaker(TSelectViewMaker AMaker)
{
    OrviDataSpecHelperModule::SelectViewMaker() = std::move(AMaker);
}

bool TOrviDataSpecHelper::HasSelectViewMaker()
{
    return bool(OrviDataSpecHelperModule::SelectViewMaker());
}

TOrviDataSpecCatalogManager &TOrviDataSpecHelper::GetSpecCatalogManager()
{
    if (!FSpecCatalogManager) {
        // Stored only once it has the page: if InitPageService throws, the member stays empty and
        // the next call starts again.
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

std::unique_ptr<IOrviDataSpecSelectView> TOrviDataSpecHelper::CreateSelectView(
    const TOrviBizPageService &APageService, TOrviDataSpecDefineManager &ADefineManager,
    TOrviDataSpecCatalogManager &ACatalogManager)
{
    const TSelectViewMaker &maker = OrviDataSpecHelperModule::SelectViewMaker();
    // Calling an empty std::function would throw, hence the test first.
    if (!maker)
        return nullptr;
    std::unique_ptr<IOrviDataSpecSelectView> view = maker();
    view->InitSpecManagers(APageService, ADefineManager, ACatalogManager);
    return view;
}

std::unique_ptr<IOrviDataSpecSelectView> TOrviDataSpecHelper::BuildSelectView()
{
    // Without a maker the managers are not made either.
    if (!OrviDataSpecHelperModule::SelectViewMaker())
        return nullptr;
    return CreateSelectView(FBizPageServices, GetSpecDefineManager(), GetSpecCatalogManager());
}

std::unique_ptr<TTemplateFuncDefineLoader> TOrviDataSpecHelper::BuildTemplateFuncDefineLoader(
    QWidget *AOwner, TOrviUserTemplate *ATemplate)
{
    auto loader = std::make_unique<TTemplateFuncDefineLoader>(AOwner);
    loader->InitParam(ATemplate, FBizPageServices, GetSpecCatalogManager(), GetSpecDefineManager());
    return loader;
}

IOrviDataSpecSelectView *TOrviDataSpecHelper::GetSpecSelectView()
{
    // A build that gave no view is not remembered, so a maker installed later takes effect on the
    // next call.
    if (!FSpecSelectView) {
        FSpecSelectView = BuildSelectView();
        if (FSpecSelectView) {
            HandCallbacks(*FSpecSelectView);
            WatchSpecSelectView();
        }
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

void TOrviDataSpecHelper::WatchSpecSelectView()
{
    // The connection has no receiver object, so the kept handle is needed to end it while the view
    // lives. When the signal comes the view is already being destroyed: release just drops the
    // pointer, where reset would delete it a second time.
    if (auto *object = dynamic_cast<QObject *>(FSpecSelectView.get()))
        FSpecSelectViewGone = QObject::connect(object, &QObject::destroyed, [this] { (void)FSpecSelectView.release(); });
}

void TOrviDataSpecHelper::ForgetSpecSelectView()
{
    // Disconnected first, so that the deletion below does not call back into the pointer being
    // reset.
    QObject::disconnect(FSpecSelectViewGone);
    FSpecSelectView.reset();
}
