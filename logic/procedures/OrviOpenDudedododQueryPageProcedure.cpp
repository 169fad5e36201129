#include "OrviOpenDudedododQueryPageProcedure.h"

#include "OrviBizFormProcedureExecutor.h"
#include "OrviBizViewIntf.h"
#include "OrviDataGridListView.h"
#include "OrviException.h"

namespace OrviOpenDudedododQueryPage {

class TExecutor : public TOrviBizProcessBaseExecutor
{
protected:
    bool DoExecute(TOrviParamValueList *) override
    {
        auto *render = dynamic_cast<IOrviListRender *>(FBizForm);
        if (!render)
            throw EOrviDevIntfNoImpException(QStringLiteral("当前视图"), QStringLiteral("IOrviListRender"));
        const QString url = FBizForm->GetFullUrl(FBizForm->GetResourceRule(QStringLiteral("dudedododQuery")));
        render->ToggleRender(QStringLiteral("dudedododQueryView"), url, true);
        return true;
    }
};

} // namespace OrviOpenDudedododQueryPage

TspRef<IOrviProcedureExecutor> TOrviOpenDudedododQueryPageProcedure::CreateExecuter()
{
    return spNew<OrviOpenDudedododQueryPage::TExecutor>();
}
