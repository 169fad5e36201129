/*
 * Runs boxes as nested calls, so a box returns after those behind it.
 */
#include "OrviCodeBox.h"

bool TOrviCodeBox::Execute(IOrviCodeBlockContext &AArgs)
{
    if (!DoExecute(AArgs))
        return false;
    return OutputPin && OutputPin->Execute(AArgs);
}
