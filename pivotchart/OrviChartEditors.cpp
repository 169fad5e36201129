/*
 * Keeps one set of editor callbacks for the whole program, created empty on first use; installing
 * replaces it whole.
 */
#include "OrviChartEditors.h"

namespace OrviChartEditorsHook {

TOrviChartEditors &Installed()
{
    static TOrviChartEditors editors;
    return editors;
}

} // namespace OrviChartEditorsHook

void SetOrviChartEditors(TOrviChartEditors AEditors)
{
    OrviChartEditorsHook::Installed() = std::move(AEditors);
}

const TOrviChartEditors &OrviChartEditors()
{
    return OrviChartEditorsHook::Installed();
}
