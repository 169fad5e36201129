#include "OrviProcedureFillFieldControl.h"

#include "ExpressView.h"
#include "OrviCustomFillVersionHelper.h"

void TOrviProcedureFillFieldControl::AddSourceToExpressView(TExpressView &AView)
{
    if (IOrviBizClass *dataSrcClass = DataSrcClass())
        AView.UpdateSelectData(*dataSrcClass, QStringLiteral("数据源"));
}

void TOrviProcedureFillFieldControl::UpdateFillVersion(TOrviCustomFillManager &ACustomFillManager)
{
    const IOrviBizClass *dataSrcClass = DataSrcClass();
    if (!dataSrcClass)
        return;
    if (TOrviCustomFillVersionHelper::IsFieldNameNameExpression(ACustomFillManager) &&
        TOrviCustomFillVersionHelper::AdjustFillExpression(ACustomFillManager, dataSrcClass)) {
        Changed();
    } else if (!ACustomFillManager.HasVersion) {
        ACustomFillManager.UpdateToNewVersion();
        Changed();
    }
}
