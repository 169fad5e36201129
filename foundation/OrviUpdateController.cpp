#include "OrviUpdateController.h"

void TOrviUpdateController::BeginUpdate()
{
    if (FUpdateRef == 0)
        DoBeginUpdate();
    ++FUpdateRef;
}

void TOrviUpdateController::EndUpdate()
{
    if (--FUpdateRef == 0)
        DoEndUpdate();
}
