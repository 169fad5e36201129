/*
 * Marks the view as changed and refreshes it around a step; unset callbacks are skipped, and
 * FIsNeedUpdateView governs only the refresh.
 */
#include "OrviCmd.h"

void TOrviUpdateTemplateViewCmd::AfterExec()
{
    SetIsChanged(true);
    UpdateView();
}

void TOrviUpdateTemplateViewCmd::AfterUndo()
{
    UpdateView();
    SetIsChanged(FOldIsChanged);
}

void TOrviUpdateTemplateViewCmd::UpdateView()
{
    if (FIsNeedUpdateView && OnUpdateView)
        OnUpdateView(nullptr);
}

void TOrviUpdateTemplateViewCmd::SetIsChanged(bool AValue)
{
    if (OnSetIsChanged)
        OnSetIsChanged(AValue);
}
