#pragma once
// A page process with the page service of form 5001 (the sales order) of
// the local platform server; views of TView open it offscreen as their
// page shows them.

#include "ClientRegistration.h"
#include "OrviBizCell.h"
#include "OrviBizContentProcess.h"
#include "OrviBizField.h"
#include "OrviBizObject.h"
#include "OrviFormActionExecutor.h"
#include "OrviNetResponse.h"
#include "OrviUserFormBizObjectSet.h"
#include "OrviUserFormBizTableManager.h"
#include "PlatformServer.h"
#include "UserFormView.h"
#include "pageapp/PageAppTestBed.h"

#include <JsonNode.h>

#include <functional>
#include <memory>
#include <stdexcept>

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

    // FView opened from APath's answer as AEdit changes it.
    void OpenEdited(const std::function<void(const plat::JsonPtr &AForm)> &AEdit, const QString &APath = FormPath)
    {
        const plat::JsonPtr form = plat::TJsonNode::Parse(Fetch(APath)->GetContent());
        AEdit(form);
        FView = NewView();
        FView->InitView(form->AsJson().toUtf8(), QString());
    }

    // The set of the opened form with that caption.
    TOrviUserFormBizObjectSet &Set(const QString &ACaption) const
    {
        TOrviUserFormBizTableManager &manager = FView->BizTableManager();
        for (int i = 0; i < manager.Count(); ++i)
            if (manager.GetFormObjectSet(i)->GetBizClassCaption() == ACaption)
                return *manager.GetFormObjectSet(i);
        throw std::runtime_error("no such set");
    }
    TOrviBizCell &Cell(const QString &ASet, int ARecord, const QString &AField) const
    {
        TOrviUserFormBizObjectSet &set = Set(ASet);
        TOrviBizObject &record = *set.GetBizObject(ARecord);
        return *record.GetCellByField(record.FieldList().FindByCaption(AField));
    }

    static inline const QString FormPath = QStringLiteral("/app/销售订单/5001");
    std::unique_ptr<TView> FView;
};

} // namespace userformviewtest
