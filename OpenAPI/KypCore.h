#pragma once
// The root of the open-API client's objects and its plain exceptions: the
// core EKypException, which the HTTP client raises when it wraps a foreign
// error, and EKypSdkException, raised for programming errors of the data
// objects and the application. The exception family with detail lines of
// KypException.h has a class of the same name; each lives in a namespace
// named after its unit.

#include <Exception.h>
#include <spInterfacedObject.h>

class TKypCoreObject : public TspInterfacedObject
{ };

namespace KypCore {

class EKypException : public Exception
{
public:
    using Exception::Exception;
};

} // namespace KypCore

class EKypSdkException : public KypCore::EKypException
{
public:
    using KypCore::EKypException::EKypException;
};
