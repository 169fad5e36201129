#pragma once
// Helpers shared by the docking classes.

#include <QtCore/QObject>

// The first child object of AOwner that is a T; null when none (or no owner).
template <typename T>
T *OrviDockChildOf(const QObject *AOwner)
{
    if (!AOwner)
        return nullptr;
    for (QObject *child : AOwner->children())
        if (auto *found = dynamic_cast<T *>(child))
            return found;
    return nullptr;
}
