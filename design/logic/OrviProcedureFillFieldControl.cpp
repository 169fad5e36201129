/*
 * Hands the business class returned by the host's callback to the expression editor and to the
 * fill upgrade, skipping either step when there is none.
 */
#include "OrviProcedureFillFieldControl.h"

#include "ExpressView.h"

void TOrviProcedureFillFieldControl::AddSourceToExpressView(TExpressView &AView)
{
    if (IOrviBizClass *dataSrcClass = DataSrcClass())
        AView.UpdateSelectData(*dataSrcClass, QStringLiteral("数据源"));
}

void TOrviProcedureFillFieldControl::UpdateFillVersion(TOrviCustomFillManager &ACustomFillManager)
{
    if (const IOrviBizClass *dataSrcClass = DataSrcClass())
        UpgradeFillVersion(ACustomFillManager, dataSrcClass);
}
