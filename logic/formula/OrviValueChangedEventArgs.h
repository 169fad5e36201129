#pragma once
// The arguments of a value change: the changed field, its record and the
// record's set, all borrowed from the form's data.

#include "OrviEventArgs.h"

class TOrviValueChangedEventArgs : public TOrviEventArgs
{
public:
    TOrviValueChangedEventArgs(TOrviBizObjectSet *ATriggerBizObjectSet, TOrviBizField *ATriggerBizField,
                               TOrviBizObject *ATriggerBizObject)
        : FBizObject(ATriggerBizObject), FBizField(ATriggerBizField), FBizObjectSet(ATriggerBizObjectSet)
    {
    }

    TOrviBizField *GetTriggerBizField() const override { return FBizField; }
    TOrviBizObject *GetTriggerBizObject() const override { return FBizObject; }
    TOrviBizObjectSet *GetTriggerBizObjectSet() const override { return FBizObjectSet; }
    std::unique_ptr<TOrviEventArgs> Clone() const override
    {
        return std::make_unique<TOrviValueChangedEventArgs>(FBizObjectSet, FBizField, FBizObject);
    }

private:
    TOrviBizObject *FBizObject;
    TOrviBizField *FBizField;
    TOrviBizObjectSet *FBizObjectSet;
};
