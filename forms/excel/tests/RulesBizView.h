#pragma once
// A business view of one template for the Excel dialogs' tests and
// benchmarks: its resource rules those the server gives, its address its
// page's.

#include "OrviBizView.h"
#include "OrviPageService.h"
#include "OrviResourceRule.h"

namespace excelimporttest {

class TRulesBizView : public TOrviBizView
{
public:
    explicit TRulesBizView(const QString &ATemplateName) : FTemplateName(ATemplateName) {}

    QString TemplateName() override { return FTemplateName; }
    QString GetResourceRule(const QString &ARuleName) override { return Rules.GetRuleUrl(ARuleName); }
    QString GetFullUrl() override { return GetPageService() ? GetPageService()->FullUrl() : QString(); }
    using TOrviBizView::GetFullUrl;
    TOrviBizPageService CreateBizPageService() override
    {
        TOrviBizPageService record;
        record.Init(GetFullUrl(), &Rules, GetPageService());
        return record;
    }

    TOrviResourceRule Rules;

protected:
    void InitBizView(TOrviStringResponse &, const plat::JsonPtr &, const QString &) override {}

private:
    QString FTemplateName;
};

} // namespace excelimporttest
