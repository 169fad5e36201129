#pragma once
// The arguments of a client event as expressions see them: what triggered
// the event (a field, a record and its set), none in the base.

#include "OrviScriptObject.h"

#include <memory>

class TOrviBizField;
class TOrviBizObject;
class TOrviBizObjectSet;

class TOrviEventArgs : public TOrviScriptObject
{
public:
    virtual TOrviBizField *GetTriggerBizField() const { return nullptr; }
    virtual TOrviBizObject *GetTriggerBizObject() const { return nullptr; }
    virtual TOrviBizObjectSet *GetTriggerBizObjectSet() const { return nullptr; }
    virtual std::unique_ptr<TOrviEventArgs> Clone() const = 0;
};
