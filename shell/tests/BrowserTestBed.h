#pragma once
// Page records in a test: page windows are recording windows of this
// process, each standing for a page process with a made-up process id.

#include "OrviBrowser.h"
#include "OrviBrowserForm.h"
#include "OrviCopyLines.h"
#include "OrviLocalPages.h"
#include "OrviPage.h"
#include "OrviPath.h"
#include "ProxyWindow.h"
#include "QuillTest.h"

#include <IniFile.h>

#include <QtCore/QFile>

#include <gtest/gtest.h>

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
    // The "process" of the page ends: its window goes.
    void End(std::size_t AIndex) { FPages.at(AIndex).reset(); }
    std::size_t Count() const { return FPages.size(); }
    TProxyWindow *Find(plat::HWND AWindow)
    {
        for (const auto &page : FPages)
            if (page && page->Handle() == AWindow)
                return page.get();
        return nullptr;
    }

private:
    std::vector<std::unique_ptr<TProxyWindow>> FPages;
};

// A shown browser window without a main application, whose pages are
// APages; the record it returns owns the window.
inline std::unique_ptr<TOrviBrowser> OpenBrowser(TRecordingPages &APages, TOrviBrowserForm *&AForm)
{
    auto form = std::make_unique<TOrviBrowserForm>();
    AForm = form.get();
    std::unique_ptr<TOrviBrowser> browser = AForm->Initialize(nullptr);
    browser->TakePageProcess = [&APages] { return APages.Take(); };
    browser->AdoptWindow(std::move(form));
    AForm->show();
    return browser;
}

// A shown browser window with the shell's local pages registered afresh.
class TLocalPagesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        FreeLocalPages();
        RegisterShellLocalPages();
        Browser = OpenBrowser(Pages, Form);
    }
    void TearDown() override
    {
        Browser.reset();
        FreeLocalPages();
    }

    TRecordingPages Pages;
    TOrviBrowserForm *Form = nullptr;
    std::unique_ptr<TOrviBrowser> Browser;
};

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
