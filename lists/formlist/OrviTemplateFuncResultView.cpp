#include "OrviTemplateFuncResultView.h"

#include "OrviSession.h"

QString TOrviListFuncResultView::GetResourceRule(const QString &ARuleName)
{
    static const TOrviResourceRule NoRules;
    const TOrviResourceRule *rules = FBizPageService.ResourceRule;
    return (rules ? *rules : NoRules).GetRuleUrl(ARuleName);
}

TspRef<IOrviSessionInfo> TOrviListFuncResultView::GetSessionInfo()
{
    return FBizPageService.CreateSessionInfo();
}
