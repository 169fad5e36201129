#include "OrviBizObjectFillDefine.h"

#include "GxFormulaValue.h"
#include "OrviScriptEngine.h"

#include <algorithm>

TGxFormulaValue TOrviDataFillMapItem::CalcValue(TOrviScriptEngine &AScriptEngine) const
{
    return FFillItemDefine.CalcValue(AScriptEngine);
}

void TOrviDataFillMapList::Build(const TItemFilter &AItemFilter, std::initializer_list<TOrviAssignType> AAssignTypes)
{
    Clear();
    for (TOrviCustomFillItem *item : FFillManager) {
        if (!item->DestField || (AItemFilter && !AItemFilter(*item)))
            continue;
        if (std::find(AAssignTypes.begin(), AAssignTypes.end(), item->AssignType) == AAssignTypes.end())
            continue;
        Add(std::make_unique<TOrviDataFillMapItem>(*item));
    }
}

bool TOrviMathchDefine::CanMatchFiler(TOrviScriptEngine &AScriptEngine)
{
    return FFiler.isEmpty() || AScriptEngine.CalcBool(FFiler);
}
