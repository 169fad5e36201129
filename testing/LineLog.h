#pragma once
// A log of lines that several threads may add to while a test reads it.

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <mutex>
#include <vector>

namespace quilltest {

class TLineLog
{
public:
    void Add(const QString &ALine)
    {
        std::lock_guard guard(FLock);
        FLines.push_back(ALine);
    }
    QStringList Lines() const
    {
        std::lock_guard guard(FLock);
        return QStringList(FLines.begin(), FLines.end());
    }
    int Count() const
    {
        std::lock_guard guard(FLock);
        return int(FLines.size());
    }

private:
    mutable std::mutex FLock;
    // Not a QStringList: its shared data would be shared across threads.
    std::vector<QString> FLines;
};

} // namespace quilltest
