#pragma once
// Helpers of the resource tests: picture bytes, files, a waiting control
// that records its notices, and the end of the load passes.

#include "OrviResIntfs.h"
#include "OrviResManager.h"
#include "OrviResUtils.h"
#include "QuillTest.h"
#include "spInterfacedObject.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QThread>
#include <QtGui/QImage>

#include <gtest/gtest.h>

#include <vector>

namespace restest {

inline QByteArray PngBytes(int AWidth, int AHeight, QRgb AColour = 0xFF3366CC)
{
    QImage image(AWidth, AHeight, QImage::Format_ARGB32);
    image.fill(AColour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

inline QString WriteFile(const QString &AName, const QByteArray &ABytes)
{
    const QString path = quilltest::MakeTempDir(QStringLiteral("res")) + AName;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(ABytes);
    return path;
}

inline QByteArray Content(const TspRef<IStream> &AStream)
{
    return AStream ? OrviResUtils::ReadWholeStream(AStream.get()) : QByteArray();
}

// One notice as a waiting control saw it.
struct TNotice
{
    int Waiter;
    QString Id;
    QThread *Thread;
};

// A control waiting for its picture: tells the shared log who was told what.
class TWaiter : public TspInterfacedObject, public OrviResIntfs::IResourceNotify
{
public:
    TWaiter(int AId, std::vector<TNotice> *ALog) : FId(AId), FLog(ALog) {}

    void ResourceChanged(OrviResIntfs::IStreamSupport *AStream) override
    {
        FLog->push_back({FId, AStream->GetAsJson()->GetString(QStringLiteral("id")), QThread::currentThread()});
    }

private:
    int FId;
    std::vector<TNotice> *FLog;
};

inline bool LoadPassesEnded()
{
    return quilltest::WaitFor([] { return TOrviLoadResThread::RunningCount() == 0; });
}

} // namespace restest
