#pragma once
// The message of any standard exception: ours carry a text of their own,
// others only what().

#include <Exception.h>

#include <QtCore/QString>

#include <exception>

inline QString ExceptionMessage(const std::exception &E)
{
    if (const auto *error = dynamic_cast<const Exception *>(&E))
        return error->Message();
    return QString::fromLocal8Bit(E.what());
}
