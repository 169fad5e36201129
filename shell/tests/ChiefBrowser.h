#pragma once
// The main application in a test process with its browser window, whose
// pages run in real page processes: copies of the built program, linked into
// a folder of the test's.

#include "OrviBrowserForm.h"
#include "OrviChiefApp.h"
#include "OrviCookieHook.h"
#include "OrviCookieStore.h"
#include "OrviCopyData.h"
#include "OrviPath.h"
#include "OrviShellStart.h"
#include "ProxyWindow.h"
#include "QuillTest.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtWidgets/QApplication>

#include <memory>

namespace browsertest {

class TChiefBrowser
{
public:
    // AFolder names the program's folder; the first window opens AAddress.
    TChiefBrowser(const QString &AFolder, const QString &AAddress)
        : FFolder(quilltest::MakeEmptyTempDir(AFolder))
    {
        RegisterShell();
        InstallBrowserForm();
        SetOrviCookieStore(CreateLocalCookieStore(&GetOrviCookieHook()));
        EXPECT_TRUE(QFile::link(QUILLGRID_PROGRAM, FFolder + "quillgrid"));
        FMain->SetAnswer([this](const TProxyMessage &AMessage) {
            plat::TMessage message = AMessage.Message;
            if (FApp)
                FApp->WndProc(message);
            return message.Result;
        });
        FApp = TOrviProxy::Create<TOrviChiefApp>(FMain->Handle(), FFolder + "quillgrid");
        SendCopyDataString(FMain->Handle(), 1133, 0, AAddress);
    }
    ~TChiefBrowser()
    {
        FApp.reset();
        FMain.reset();
        UninstallBrowserForm();
    }
    TChiefBrowser(const TChiefBrowser &) = delete;
    TChiefBrowser &operator=(const TChiefBrowser &) = delete;

    TOrviChiefApp &App() const { return *FApp; }
    // The first shown browser window; null when none shows.
    TOrviBrowserForm *Form() const { return Forms().value(0); }

    static QList<TOrviBrowserForm *> Forms()
    {
        QList<TOrviBrowserForm *> forms;
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *form = qobject_cast<TOrviBrowserForm *>(widget); form && form->isVisible())
                forms << form;
        return forms;
    }

private:
    QString FFolder;
    std::unique_ptr<TProxyWindow> FMain = std::make_unique<TProxyWindow>(plat::TWindowKind::Enumerable);
    std::unique_ptr<TOrviChiefApp> FApp;
};

// The installation's settings for the page processes: AServer (the demo
// application's address) as the only server, no home address of its own,
// and the platform identity of the test fixtures.
inline void WriteDemoServiceConf(const QString &AServer)
{
    QFile identity(quilltest::SourceDir() + "/testing/fixtures/identity.ini");
    ASSERT_TRUE(identity.open(QIODevice::ReadOnly));
    const QString fixture = QString::fromUtf8(identity.readAll());
    QFile settings(TOrviPath::GetPathObj().GetAllUsersServiceConf());
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write(("[Server]\n" + AServer + "=演示平台\n\n[Settings]\nHomeURL=\n\n"
                    + fixture.mid(fixture.indexOf("[Platform]")))
                       .toUtf8());
}

} // namespace browsertest
