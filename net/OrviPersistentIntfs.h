#pragma once
// The JSON reader and writer faces of the client's settings files, and the
// listener that the settings object tells when the settings page saved.

#include "spInterface.h"

#include <JsonNode.h>

#include <cstdint>

class IOrviReader : public virtual IInterface
{
public:
    virtual plat::JsonPtr GetJson() = 0;
};

class IOrviWriter : public virtual IInterface
{
public:
    virtual void SetJson(const plat::JsonPtr &AJson) = 0;
};

// Events: 1 the settings page saved the settings.
class IOrviChangedNotify : public virtual IInterface
{
public:
    static constexpr std::int32_t SettingsSaved = 1;

    virtual void Changed(std::int32_t AEvent) = 0;
};
