#pragma once
// A page process talking to recording browser and main windows, with a
// page service of the local platform server and the business application's
// "query" rule, as a form list page has them.

#include "OrviModalForm.h"
#include "OrviPageApp.h"
#include "OrviPageService.h"
#include "OrviProxy.h"
#include "OrviResourceRule.h"
#include "PlatformServer.h"
#include "ProxyWindow.h"
#include "pageapp/PageAppTestBed.h"

#include <JsonNode.h>

#include <gtest/gtest.h>

#include <memory>

namespace liststest {

class TListPageFixture : public TPageAppTestBed
{
protected:
    void SetUp() override
    {
        StartPageApp(PagePath);
        FRule.ReadFromJson(plat::TJsonNode::Parse(R"([{"name":"query","url":"/app/query/{templateName}"}])"));
        FBizPageService.Init(FServer.Url(PagePath), &FRule, FService);
        FServer.Reset();
    }
    void TearDown() override
    {
        SetShowModalForm({});
        StopPageApp();
    }

    // The text part "queryParams" of the last request.
    QString LastQueryParams() const
    {
        const plat::JsonPtr request = FServer.LastRequest();
        for (const plat::JsonPtr &part : request->Get("parts")->Elements())
            if (part->GetString("name") == u"queryParams")
                return part->GetString("text");
        return QString();
    }

    static inline const QString PagePath = QStringLiteral("/app/销售订单/list");

    TOrviResourceRule FRule;
    TOrviBizPageService FBizPageService;
};

} // namespace liststest
