#pragma once
// The engine's plain error: a message and nothing else. Compile errors,
// registration errors and misuse of the token stack raise it.

#include "Exception.h"

class EGxError : public Exception
{
public:
    using Exception::Exception;
};
