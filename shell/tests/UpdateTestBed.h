#pragma once
// The update against the local platform server over TLS: one server per
// suite whose CA the process trusts, package addresses that name their
// digest, the message dialogs of the update answered as they appear (their
// texts kept), and the program stubs' recorded arguments.

#include "MessageDlg.h"
#include "OrviUpdateCmdExecutor.h"
#include "PlatformServer.h"
#include "QuillTest.h"
#include "TestFiles.h"
#include "TrustAnchors.h"

#include <Folders.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <memory>

namespace updatetest {

// Presses a button of every message dialog that shows (OK unless told
// otherwise) and keeps "title: text" of each.
class TDialogAnswerer
{
public:
    TDialogAnswerer()
    {
        FTimer.setInterval(5);
        QObject::connect(&FTimer, &QTimer::timeout, [this] { Answer(); });
        FTimer.start();
    }

    QStringList Shown() const { return FShown; }
    // The button the next dialogs get: "btnOK" or "btnClose".
    void SetButton(const QString &AButton) { FButton = AButton; }
    // While false, dialogs wait.
    void SetAnswering(bool AAnswering) { FAnswering = AAnswering; }

private:
    void Answer()
    {
        if (!FAnswering)
            return;
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *dialog = qobject_cast<TMessageDlg *>(widget);
            if (!dialog || !dialog->isVisible() || dialog->property("answered").toBool())
                continue;
            dialog->setProperty("answered", true);
            FShown << dialog->windowTitle() + ": " + dialog->findChild<QLabel *>("lblHint")->text();
            dialog->findChild<QPushButton *>(FButton)->click();
        }
    }

    QTimer FTimer;
    QStringList FShown;
    QString FButton = "btnOK";
    bool FAnswering = true;
};

// The updaters' private folders that appear in the runtime folder from now
// on: those of earlier tests stay there.
class TNewUpdaterFolders
{
public:
    TNewUpdaterFolders() : FBefore(All()) {}

    // Absolute paths, without a final "/".
    QStringList Folders() const
    {
        QStringList folders = All();
        folders.removeIf([this](const QString &AFolder) { return FBefore.contains(AFolder); });
        return folders;
    }

private:
    static QStringList All()
    {
        const QDir runtime(plat::FolderPath(plat::TFolder::Runtime));
        QStringList folders;
        for (const QString &name : runtime.entryList({"OrviUpdate-*"}, QDir::Dirs))
            folders << runtime.absoluteFilePath(name);
        return folders;
    }

    QStringList FBefore;
};

class UpdateTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        const QString folder = quilltest::MakeTempDir("update-tls");
        FServer = new quilltest::TPlatformServer(folder);
        plat::SetExtraTrustAnchorFile(folder + "ca.pem");
    }
    static void TearDownTestSuite()
    {
        plat::SetExtraTrustAnchorFile({});
        delete std::exchange(FServer, nullptr);
    }
    void SetUp() override
    {
        Folder = quilltest::MakeEmptyTempDir(testing::UnitTest::GetInstance()->current_test_info()->name());
        QFile::remove(TOrviUpdateCmdExecutor::CmdFileName());
    }

    // The package's address with the digest of what the server sends for
    // it; AQuery ("damaged=1", "nolength=1") goes into both.
    static QString PackageUrl(const QString &AKind, const QString &AFile = "quillgrid.zip",
                              const QString &AQuery = QString())
    {
        const QString query = AQuery.isEmpty() ? QString() : "&" + AQuery;
        const QString digest = FServer->Get("/_test/update/digest?kind=" + AKind + "&file=" + AFile + query)
                                   ->GetString("sha256");
        return FServer->Url("/update/" + AKind + "/" + AFile + (AQuery.isEmpty() ? "" : "?" + AQuery))
               + "#sha256=" + digest;
    }

    // The arguments a stub was started with, one a line; waits for them.
    static QStringList StubArguments(const QString &AStub)
    {
        const QString file = AStub + ".argv";
        quilltest::WaitFor([&] { return QFile::exists(file) && QFile(file).size() > 0; });
        return QString::fromUtf8(quilltest::ReadFileBytes(file)).split(u'\n', Qt::SkipEmptyParts);
    }

    static QString Fixture(const QString &AName)
    {
        return quilltest::SourceDir() + "/testing/fixtures/update/" + AName;
    }

    static inline quilltest::TPlatformServer *FServer = nullptr;
    QString Folder;
};

} // namespace updatetest
