#include "OrviOpenDudedododQueryPageProcedure.h"

#include "OrviBizFormProcedureExecutor.h"
#include "OrviBizViewIntf.h"
#include "OrviDataGridListView.h"
#include "OrviException.h"

namespace OrviOpenDudedododQueryPage {

// Switches the view's render ARenderName on, with the absolute address of
// the resource rule ARuleName (none for an empty name).
class TExecutor : public TOrviBizProcessBaseExecutor
{
public:
    TExecutor(const QString &ARenderName, const QString &ARuleName) : FRenderName(ARenderName), FRuleName(ARuleName) {}

protected:
    bool DoExecute(TOrviParamValueList *) override
    {
        auto *render = dynamic_cast<IOrviListRender *>(FBizForm);
        if (!render)
            throw EOrviDevIntfNoImpException(QStringLiteral("当前视图"), QStringLiteral("IOrviListRender"));
        const QString url = FRuleName.isEmpty() ? QString() : FBizForm->GetFullUrl(FBizForm->GetResourceRule(FRuleName));
        render->ToggleRender(FRenderName, url, true);
        return true;
    }

private:
    QString FRenderName;
    QString FRuleName;
};

} // namespace OrviOpenDudedododQueryPage

TspRef<IOrviProcedureExecutor> TOrviOpenDudedododQueryPageProcedure::CreateExecuter()
{
    return spNew<OrviOpenDudedododQueryPage::TExecutor>(QStringLiteral("dudedododQueryView"),
                                                        QStringLiteral("dudedododQuery"));
}

TspRef<IOrviProcedureExecutor> TOrviPivotTableViewProcedure::CreateExecuter()
{
    return spNew<OrviOpenDudedododQueryPage::TExecutor>(QStringLiteral("pivotTableView"), QString());
}
