#pragma once
// A log of lines that several threads may add to.

#include <QtCore/QStringList>

#include <mutex>

class TLineLog
{
public:
    void Add(const QString &ALine)
    {
        std::lock_guard guard(FLock);
        FLines.append(ALine);
    }

    QStringList Lines() const
    {
        std::lock_guard guard(FLock);
        return FLines;
    }

private:
    mutable std::mutex FLock;
    QStringList FLines;
};
