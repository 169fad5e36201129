#pragma once
// The client formula editor the start-up installs for the data interface
// designers, for the life of one test only.

#include "ClientFormulaManageView.h"
#include "LogicDesignerRegistration.h"
#include "LogicRegistration.h"
#include "OrviDataSpecFormulaView.h"

struct TFormulaEditorInstalled
{
    TFormulaEditorInstalled()
    {
        RegisterLogic();
        RegisterLogicDesigner();
        TOrviDataSpecFormulaView::Maker = &TClientFormulaManageView::MakeEmbedded;
    }
    ~TFormulaEditorInstalled()
    {
        TOrviDataSpecFormulaView::Maker = {};
        TOrviTemplateDesignerHooks::ClientFormulaEditor = {};
    }
    TFormulaEditorInstalled(const TFormulaEditorInstalled &) = delete;
    TFormulaEditorInstalled &operator=(const TFormulaEditorInstalled &) = delete;
};
