/*
 * Keeps one maker for the whole program and builds editors through it.
 */
#include "OrviProcessExecutorConfigViewIntf.h"

namespace OrviProcessExecutorConfigViewP {

IOrviProcessExecutorConfigView::TMaker &Maker()
{
    // A function-local static is constructed on first call, so a maker can be installed even
    // during static initialisation of another unit.
    static IOrviProcessExecutorConfigView::TMaker maker;
    return maker;
}

} // namespace OrviProcessExecutorConfigViewP

std::unique_ptr<IOrviProcessExecutorConfigView> IOrviProcessExecutorConfigView::CreateInParent(QWidget &AParent)
{
    const TMaker &maker = OrviProcessExecutorConfigViewP::Maker();
    return maker ? maker(AParent) : nullptr;
}

void IOrviProcessExecutorConfigView::SetMaker(TMaker AMaker)
{
    OrviProcessExecutorConfigViewP::Maker() = std::move(AMaker);
}

bool IOrviProcessExecutorConfigView::HasMaker()
{
    return bool(OrviProcessExecutorConfigViewP::Maker());
}
