#pragma once
// The engine's base objects. Interfaces here are abstract classes queried with
// dynamic_cast; these bases never count references: their owners free them.

class TGxComObject
{
public:
    virtual ~TGxComObject() = default;
    virtual int _AddRef() { return -1; }
    virtual int _Release() { return -1; }
};

class TGxObject : public TGxComObject
{
};
