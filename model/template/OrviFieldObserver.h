#pragma once
// Tells its owner when a field it was asked to watch is destroyed, once per
// field; destroying any other component it is linked to tells nothing.

#include "OrviComponent.h"

#include <functional>
#include <unordered_set>

class TOrviField;

class TOrviFieldObserver : public TOrviComponent
{
public:
    // The sender is the field being destroyed: only its address and Name
    // may be used.
    std::function<void(TOrviComponent *ASender)> OnFieldDelete;

    void RegistNotification(TOrviField *AField);

protected:
    void Notification(TOrviComponent *AComponent, TOperation AOperation) override;

private:
    // The fields registered and not yet destroyed: a component being
    // destroyed no longer shows whether it was a field.
    std::unordered_set<const TOrviComponent *> FFields;
};
