#include "OrviFieldObserver.h"

#include "OrviPropDefine.h"

void TOrviFieldObserver::RegistNotification(TOrviField *AField)
{
    if (!AField)
        return;
    AField->FreeNotification(this);
    FFields.insert(AField);
}

void TOrviFieldObserver::Notification(TOrviComponent *AComponent, TOperation AOperation)
{
    TOrviComponent::Notification(AComponent, AOperation);
    if (AOperation != TOperation::opRemove || FFields.erase(AComponent) == 0)
        return;
    if (OnFieldDelete)
        OnFieldDelete(AComponent);
}
