#pragma once
// A page process with the page service of form 5001 (the sales order) of
// the local platform server; views of TView open it offscreen as their
// page shows them.

#include "ClientRegistration.h"
#include "OrviBizContentProcess.h"
#include "OrviFormActionExecutor.h"
#include "OrviNetResponse.h"
#include "PlatformServer.h"
#include "UserFormView.h"
#include "pageapp/PageAppTestBed.h"

#include <memory>

namespace userformviewtest {

template <class TView>
class TUserFormPageFixture : public TPageAppTestBed
{
protected:
    using TPageAppTestBed::TPageAppTestBed;

    void SetUp() override
    {
        StartPageApp(FormPath);
        TOrviBizContentProcessRegister::Create();
        TOrviContentTypeMapViewRegister::Create();
        if (!IsClientLibraryRegistered())
            RegisterClientLibrary();
    }
    void TearDown() override
    {
        FView.reset();
        TOrviContentTypeMapViewRegister::Free();
        TOrviBizContentProcessRegister::Free();
        StopPageApp();
    }

    std::unique_ptr<TView> NewView()
    {
        auto view = std::make_unique<TView>();
        view->resize(900, 600);
        view->InitPageService(FService);
        return view;
    }
    std::unique_ptr<TOrviStringResponse> Fetch(const QString &APath)
    {
        auto response = std::make_unique<TOrviStringResponse>();
        TOrviGetFormExecutor::Execute(*FService, FServer.Url(APath), QString(), *response);
        return response;
    }
    // FView opened from APath as its page opens it.
    void Open(const QString &APath = FormPath)
    {
        FView = NewView();
        FView->InitView(*Fetch(APath), QString());
    }

    static inline const QString FormPath = QStringLiteral("/app/销售订单/5001");
    std::unique_ptr<TView> FView;
};

} // namespace userformviewtest
