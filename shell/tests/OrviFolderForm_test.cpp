#include "OrviFolderForm.h"

#include "OrviPageService.h"
#include "PageTestBed.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>

namespace {

class OrviFolderFormTest : public pagetest::TPageTestBed
{
protected:
    void SetUp() override
    {
        TPageTestBed::SetUp();
        ASSERT_TRUE(QDir(FDir.path()).mkpath("x y/sub dir"));
        QFile file(FDir.filePath("x y/a.txt"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        FManager.InitPageApp(FApp.get());
        FService = FManager.GetPageService("file:///", FPage.get());
    }

    // "file://" and the folder, blanks written as %20.
    QString FileUrl(const QString &AName) const
    {
        return "file://" + QString::fromUtf8(QUrl::toPercentEncoding(FDir.filePath(AName), "/"));
    }
    TOrviFolderForm &Show(const QString &AUrl)
    {
        TOrviFolderForm::Execute(*FPage, *FService, AUrl);
        return *TOrviFolderForm::FindOrviFolderFormFromPage(*FPage);
    }
    QString LastCaption() const
    {
        const auto captions = BrowserGot(1155, 1);
        return captions.empty() ? QString() : QUrl::fromPercentEncoding(captions.back().Text().toUtf8());
    }
    QStringList Addresses() const
    {
        QStringList urls;
        for (const TProxyMessage &message : BrowserGot(1156))
            urls << Lines(message).value(0) + " " + Lines(message).value(1);
        return urls;
    }

    QTemporaryDir FDir;
    TOrviPageServiceManager FManager;
    TOrviPageService *FService = nullptr;
};

} // namespace

TEST_F(OrviFolderFormTest, a_folder_address_with_an_encoded_blank_shows_that_folder_captioned_by_its_name)
{
    TOrviFolderForm &form = Show(FileUrl("x y/"));

    EXPECT_EQ(form.Path(), FDir.filePath("x y"));
    EXPECT_EQ(form.ListFolder(), FDir.filePath("x y"));
    ASSERT_TRUE(quilltest::WaitFor([this] { return LastCaption() == "x y"; }));
}

TEST_F(OrviFolderFormTest, a_file_address_shows_the_files_folder_and_the_root_is_captioned_slash)
{
    TOrviFolderForm &form = Show(FileUrl("x y/a.txt"));
    EXPECT_EQ(form.Path(), FDir.filePath("x y"));

    Show("file:///");

    EXPECT_EQ(form.Path(), "/");
    ASSERT_TRUE(quilltest::WaitFor([this] { return LastCaption() == "/"; }));
    const auto icons = BrowserGot(1175, 1);
    ASSERT_FALSE(icons.empty());
    EXPECT_EQ(icons.back().Message.WParam, 7u);
}

TEST_F(OrviFolderFormTest, a_missing_path_is_captioned_invalid_and_keeps_the_list)
{
    TOrviFolderForm &form = Show(FileUrl("x y/"));

    Show(FileUrl("missing/"));

    EXPECT_EQ(form.ListFolder(), FDir.filePath("x y"));
    EXPECT_EQ(form.Path(), FDir.filePath("x y"));
    ASSERT_TRUE(quilltest::WaitFor([this] { return LastCaption() == "无效路径"; }));
    EXPECT_EQ(FPage->findChildren<TOrviFolderForm *>().size(), 1);
}

TEST_F(OrviFolderFormTest, opening_a_subfolder_adds_its_plain_file_address_to_the_history_once)
{
    TOrviFolderForm &form = Show(FileUrl("x y/"));

    form.OpenFolder(FDir.filePath("x y/sub dir"));
    form.OpenFolder(FDir.filePath("x y/sub dir"));

    ASSERT_TRUE(quilltest::WaitFor([this] { return !Addresses().isEmpty(); }));
    quilltest::WaitFor([] { return false; }, std::chrono::milliseconds(100));
    EXPECT_EQ(Addresses(), QStringList{"file://" + FDir.filePath("x y/sub dir") + " T"});
    EXPECT_EQ(LastCaption(), "sub dir");
}
