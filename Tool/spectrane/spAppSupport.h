#pragma once
// How library services that wait on the main thread let the GUI framework
// process pending messages meanwhile.

#include "spInterfacedObject.h"

class IAppSupport : public virtual IInterface
{
public:
    // Processes every message pending for the calling (main) thread.
    virtual void ProcessMessages() = 0;
};

class TspAppSupport final : public TspInterfacedObject, public IAppSupport
{
public:
    void ProcessMessages() override;
};
