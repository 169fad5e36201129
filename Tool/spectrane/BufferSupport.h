#pragma once
// The byte regions through which the TCP, WebSocket and HTTP code hand
// bytes to each other. Sizes are 32-bit unsigned byte counts.

#include "spInterface.h"

class IBufferSupport : public virtual IInterface
{
public:
    virtual void *GetBuffer() = 0;
    virtual std::uint32_t GetBufferSize() = 0;
};

class IBufferSupport2 : public IBufferSupport
{
public:
    virtual void SetBufferSize(std::uint32_t ASize) = 0;
};

class IBufferSupport3 : public IBufferSupport2
{
public:
    // Returns the bytes taken.
    virtual std::uint32_t AppendBytes(const void *ASource, std::uint32_t ACount) = 0;
};
