/*
 * Refills one catalogue of the active expression list from a script, looking for an existing
 * catalogue first so that repeated loads do not pile up duplicates.
 */
#include "OrviCustomScriptCatalog.h"

#include "OrviCustomScript.h"
#include "OrviExpressionManager.h"

void LoadCustomScriptFuncs(const TOrviCustomScript &AScript, TOrviExpressionManager &AExpressionList)
{
    TOrviExpressionList *active = AExpressionList.ActiveExpressionList();
    if (!active)
        return;
    const QString name = QStringLiteral("自定义函数");
    TOrviExpressionCatalog *catalog = active->FindCatalog(name);
    // Clearing frees the old entries; pointers to them must not be kept across a reload.
    if (catalog)
        catalog->Clear();
    else
        catalog = &active->AddCatalog(name);
    AScript.LoadFunDefine(catalog, TOrviExpressionList::FunDefineLoader());
}
