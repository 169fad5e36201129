#pragma once
// Told of the columns an expression view adds to a list data interface and
// of those it changes.

class TOrviListField;

class IOrviFieldEditObserver
{
public:
    virtual ~IOrviFieldEditObserver() = default;
    virtual void FieldAdded(TOrviListField &AField) = 0;
    virtual void FieldChanged(TOrviListField &AField) = 0;
};
