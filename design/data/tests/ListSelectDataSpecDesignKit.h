#pragma once
// The list select designer in a test: the designer page of the local
// platform server's global list select, or a definition given as JSON
// (optionally owned by the fixture 销售订单), with its modal expression
// view driven by the test (FOnExpressView) and every other dialog recorded
// and answered from the queue of the designer test bed.

#include "../../template/tests/DesignerTestBed.h"
#include "../../../model/services/tests/TemplateFixture.h"
#include "DataSpecDesignRegistration.h"
#include "ListSelectDataSpecDesignView.h"
#include "OrviListSelectDataSrcExpressionView.h"

#include <functional>
#include <memory>

namespace listselectdesigntest {

class TListSelectDesignKit : public designtemplatetest::TDesignerTestBed
{
protected:
    void SetUp() override
    {
        TDesignerTestBed::SetUp();
        RegisterDataSpecDesignViews();
        SetShowModalForm([this](QDialog &AForm) {
            auto *view = qobject_cast<TOrviListSelectDataSrcExpressionView *>(&AForm);
            if (!view)
                return Answer(AForm);
            ++FExpressViews;
            if (FOnExpressView)
                FOnExpressView(*view);
            return view->GetModalResult();
        });
    }

    // The designer for a list select definition; owned by 销售订单 when asked.
    std::unique_ptr<TListSelectDataSpecDesignView> OpenSpec(const QString &AJson, bool AOwned = false)
    {
        auto view = std::make_unique<TListSelectDataSpecDesignView>();
        if (AOwned)
            view->SetOwnerTemplate(FOwner.get());
        view->InitPageService(FService);
        // With the page's rules, as the page would answer.
        const plat::JsonPtr content = plat::TJsonNode::Parse(AJson);
        content->Set(QStringLiteral("resourceRule"),
                     FServer.Get(QStringLiteral("/app/dataspec/func_list1"))->Get(QStringLiteral("resourceRule")));
        TOrviStringResponse response;
        response.Update(FServer.Url(QStringLiteral("/app/dataspec/func_list1")), QString(), content->AsJson());
        view->InitView(response, QString());
        FServer.Reset();
        return view;
    }

    // Over the fixture's 客户档案 with the columns given as JSON members.
    static QString CustomerList(const QString &AFields, const QString &AMore = QString())
    {
        return QStringLiteral(R"({"type":3,"name":"func_list9","caption":"客户","srcTableList":{"version":3,)"
                              R"("tableList":[{"table":"客户档案"}]},"fieldList":[%1]%2})")
            .arg(AFields, AMore);
    }

    std::unique_ptr<TOrviUserTemplate> FOwner = servicestest::SalesOrderTemplate();
    std::function<void(TOrviListSelectDataSrcExpressionView &)> FOnExpressView;
    int FExpressViews = 0;
};

} // namespace listselectdesigntest
