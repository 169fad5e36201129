#pragma once
// The client formula editor that the list select and tree select designers
// embed in their "填表公式" page. It comes from the logic designer and is
// installed at start-up; without it the designers hide the page and keep
// the formula as read.

#include "OrviBaseDlg.h"
#include "OrviFormTemplateDesignerView.h"

#include <functional>
#include <memory>

struct TOrviDataSpecFormulaView
{
    // The editor made inside AParent on AParam (formula JSON edited in
    // place by its Save), frameless and without its own buttons.
    using TMaker = std::function<std::unique_ptr<TOrviBaseDlg>(QWidget &AParent,
                                                               const TOrviClientFormulaViewParam &AParam)>;
    static inline TMaker Maker;
};
