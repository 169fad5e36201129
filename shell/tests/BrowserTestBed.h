#pragma once
// Page records in a test: page windows are recording windows of this
// process, each standing for a page process with a made-up process id.

#include "OrviBrowser.h"
#include "OrviCopyLines.h"
#include "OrviPage.h"
#include "OrviPath.h"
#include "ProxyWindow.h"
#include "QuillTest.h"

#include <IniFile.h>

#include <QtCore/QFile>

#include <memory>
#include <vector>

namespace browsertest {

class TRecordingPages
{
public:
    // The next page "process".
    TOrviProcessInfo Take()
    {
        FPages.push_back(std::make_unique<TProxyWindow>());
        return {FPages.back()->Handle(), pid_t(50000 + FPages.size())};
    }
    TProxyWindow &operator[](std::size_t AIndex) { return *FPages.at(AIndex); }
    std::size_t Count() const { return FPages.size(); }
    TProxyWindow *Find(plat::HWND AWindow)
    {
        for (const auto &page : FPages)
            if (page->Handle() == AWindow)
                return page.get();
        return nullptr;
    }

private:
    std::vector<std::unique_ptr<TProxyWindow>> FPages;
};

// The messages of that number a window received so far (WM_COPYDATA by its
// kind), waiting a little for queued ones.
inline std::vector<TProxyMessage> Got(const TProxyWindow &AWindow, plat::UINT AMsg, std::size_t AAtLeast = 1)
{
    std::vector<TProxyMessage> found;
    quilltest::WaitFor(
        [&] {
            found.clear();
            for (const TProxyMessage &message : AWindow.Received())
                if (message.Message.Msg == AMsg || (message.Message.Msg == plat::WM_COPYDATA && message.Kind == AMsg))
                    found.push_back(message);
            return found.size() >= AAtLeast;
        },
        std::chrono::milliseconds(AAtLeast == 0 ? 200 : 5000));
    return found;
}

inline QStringList Lines(const TProxyMessage &AMessage)
{
    return DecodeCopyDataLines(AMessage.Text());
}

// Sets a value of the installation's "Platform" section for one test.
class TPlatformValue
{
public:
    TPlatformValue(const QString &AKey, const QString &AValue) : FKey(AKey)
    {
        plat::TIniFile(File()).WriteString(QStringLiteral("Platform"), FKey, AValue);
    }
    ~TPlatformValue() { plat::TIniFile(File()).DeleteKey(QStringLiteral("Platform"), FKey); }

private:
    static QString File() { return TOrviPath::GetPathObj().GetAllUsersServiceConf(); }
    QString FKey;
};

} // namespace browsertest
