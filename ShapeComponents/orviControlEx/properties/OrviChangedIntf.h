#pragma once
// How an object that a settings page edits reports its changes to the page.

#include "spInterface.h"

#include <QtCore/QUuid>

class IOrviChangedObserver : public virtual IInterface
{
public:
    static constexpr QUuid IID{0x89B1889C, 0xB6D9, 0x4ED7, 0xB2, 0x3E, 0xD4, 0x29, 0xD1, 0xEB, 0xAA, 0xFF};

    virtual void NotifyChanged() = 0;
};
