#include "OrviComponent.h"

#include <algorithm>

TOrviComponent::TOrviComponent(const QString &AName) : FName(AName) {}

TOrviComponent::~TOrviComponent()
{
    while (!FFreeNotifies.empty()) {
        TOrviComponent *other = FFreeNotifies.back();
        RemoveFreeNotification(other);
        other->Notification(this, TOperation::opRemove);
    }
}

void TOrviComponent::FreeNotification(TOrviComponent *AComponent)
{
    if (!AComponent || AComponent == this || std::find(FFreeNotifies.begin(), FFreeNotifies.end(), AComponent) != FFreeNotifies.end())
        return;
    FFreeNotifies.push_back(AComponent);
    AComponent->FFreeNotifies.push_back(this);
}

void TOrviComponent::RemoveFreeNotification(TOrviComponent *AComponent)
{
    if (!AComponent)
        return;
    Unlink(AComponent);
    AComponent->Unlink(this);
}

void TOrviComponent::Notification(TOrviComponent *, TOperation) {}

void TOrviComponent::Unlink(TOrviComponent *AComponent)
{
    std::erase(FFreeNotifies, AComponent);
}
