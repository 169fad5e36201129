#pragma once
// A page of the local platform server's application for the expression
// editor: the business page-service record its catalogues are loaded with,
// and the requests the server saw.

#include "OrviResourceRule.h"
#include "pageapp/PageAppTestBed.h"

#include <JsonNode.h>

#include <QtCore/QStringList>

namespace expressiontest {

class TExpressionTestBed : public TPageAppTestBed
{
protected:
    void SetUp() override
    {
        StartPageApp(PagePath);
        FRules.ReadFromJson(FServer.Get(QStringLiteral("/app/testview/page"))->Get(QStringLiteral("resourceRule")));
        FBizPageService.Init(FServer.Url(PagePath), &FRules, FService);
        FServer.Reset();
    }
    void TearDown() override { StopPageApp(); }

    void NonJsonNext() const { FServer.Get(QStringLiteral("/_test/expressions?nonJsonNext=1")); }
    // The decoded requests since the last reset, hooks left out.
    QStringList Requests() const
    {
        QStringList paths;
        for (const QString &path : FServer.Paths())
            if (!path.contains(QStringLiteral("/_test/")))
                paths << path;
        return paths;
    }

    static inline const QString PagePath = QStringLiteral("/app/销售订单/5001");

    TOrviResourceRule FRules;
    TOrviBizPageService FBizPageService;
};

} // namespace expressiontest
