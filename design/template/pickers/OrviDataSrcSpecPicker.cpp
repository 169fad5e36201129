/*
 * Runs one visit to the helper's selection view with callbacks of its own, then puts the earlier
 * ones back.
 */
#include "OrviDataSrcSpecPicker.h"

#include "OrviDataSpecHelper.h"
#include "OrviDataSrcDefineCreator.h"
#include "OrviQueryFuncDataSrc.h"

#include <QtCore/QScopeGuard>

void TOrviDataSrcSpecPicker::Pick(TOrviDataSpecHelper *AHelper, const QList<TOrviDataSpecType> &AKinds) const
{
    if (!AHelper)
        return;
    // The callbacks of whoever set them before come back afterwards.
    const TOrviFuncDataSrcEvent previousSelect = AHelper->SelectSpecProc();
    // Both are copies, because the getters return references to the very members that
    // UpdateSepcSelectView overwrites.
    const TOrviFuncDataSrcEvent previousChanged = AHelper->ChangedSpecProc();
    const auto restore = qScopeGuard([&] { AHelper->UpdateSepcSelectView(previousSelect, previousChanged); });
    // The callbacks hold a copy, so they stay usable even if this picker is destroyed while the
    // view is open.
    const TOrviDataSrcSpecPicker picker = *this;
    AHelper->UpdateSepcSelectView(
        [picker](const IOrviTemplateFuncInfo &AFuncInfo, const QString &ACaption) {
            picker.OnReplace(TOrviDataSrcDefineCreator::CreateQueryFuncDataSrc(&AFuncInfo, true));
            picker.OnShowCaption(ACaption);
        },
        [picker](const IOrviTemplateFuncInfo &AFuncInfo, const QString &ACaption) {
            // Asked again at each edit, since a choice may have replaced the source meanwhile.
            TOrviQueryFuncDataSrc *current = picker.CurrentSrc();
            if (!current || !current->IsSame(&AFuncInfo))
                return;
            current->AssignByTemplateFuncInfo(AFuncInfo);
            picker.OnShowCaption(ACaption);
        });
    IOrviDataSpecSelectView *view = AHelper->GetSpecSelectView();
    if (!view)
        return;
    // Set on every pick, as the helper's view may still carry an earlier filter.
    view->FilterSpecTypes(AKinds);
    view->Execute(CurrentSrc());
}
