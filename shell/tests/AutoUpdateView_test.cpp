/*
 * Drives the update view from its size texts and progress display up to whole installs from
 * packages served to the test. Execute runs an update to its end before it returns, so a test that
 * needs the open view hands WhenShown a callback first. TDialogAnswerer answers the message
 * dialogs meanwhile and records their texts, and the install folder is then compared with the
 * fixtures.
 */
#include "AutoUpdateView.h"

#include "ShellFormDriver.h"
#include "UpdateTestBed.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>

using updatetest::TDialogAnswerer;
using updatetest::UpdateTest;

namespace {

// ALabel must be the object name of an existing QLabel, since findChild answers null for any
// other.
QString Text(const TAutoUpdateView &AView, const char *ALabel)
{
    return AView.findChild<QLabel *>(ALabel)->text();
}

int Bar(const TAutoUpdateView &AView)
{
    return AView.findChild<QProgressBar *>("progressBar1")->value();
}

// Every file below a folder, relative, in name order.
QStringList FilesBelow(const QString &AFolder)
{
    // Empty folders add no entry, and a missing folder gives an empty list just as an empty one
    // does.
    QStringList files;
    // Hidden entries are listed too, so a leftover dot file shows up in the comparisons.
    for (const QFileInfo &entry :
         QDir(AFolder).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name)) {
        if (entry.isDir())
            for (const QString &file : FilesBelow(entry.filePath() + "/"))
                files << entry.fileName() + "/" + file;
        else
            files << entry.fileName();
    }
    return files;
}

} // namespace

TEST(TAutoUpdateView, sizes_read_in_bytes_kilobytes_and_megabytes)
{
    const struct
    {
        std::int64_t Bytes;
        const char *Text;
    } cases[] = {{0, "0 字节"},           {1023, "1023 字节"},       {1024, "1 KB"},
                 {1048575, "1023 KB"},    {1048576, "1.00 MB"},      {36700160, "35.00 MB"}};
    // The cases sit on both sides of each unit change. Kilobytes are cut, not rounded: 1048575 /
    // 1024 is just under 1024 and reads 1023 KB, while one byte more reads 1.00 MB.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Bytes);

        EXPECT_EQ(TAutoUpdateView::SizeText(c.Bytes), c.Text);
    }
}

TEST(TAutoUpdateView, without_a_length_progress_runs_against_35_mib_and_stops_past_it)
{
    TAutoUpdateView view;

    // A length of -1 means unknown, so the estimate of 36700160 bytes stands in: 18350080 is half
    // of it, hence 50.
    view.DownloadProgress(18350080, -1);

    EXPECT_EQ(Text(view, "lblFileCount"), "文件大小估计:35MB");
    EXPECT_EQ(Bar(view), 50);
    EXPECT_EQ(Text(view, "lblLoadedSize"), "17.50 MB");

    // 40000000 exceeds the 36700160 estimated, so bar and size text keep their last values instead
    // of passing 100.
    view.DownloadProgress(40000000, -1);

    EXPECT_EQ(Bar(view), 50);
    EXPECT_EQ(Text(view, "lblLoadedSize"), "17.50 MB");

    // A real length replaces the estimate, and the display may go back: 1024 of 4096 is 25.
    view.DownloadProgress(1024, 4096);

    EXPECT_EQ(Text(view, "lblFileCount"), "文件大小:4 KB");
    EXPECT_EQ(Bar(view), 25);
    EXPECT_EQ(Text(view, "lblLoadedSize"), "1 KB");
}

TEST_F(UpdateTest, a_side_by_side_install_unpacks_the_delivery_without_its_services_and_keeps_the_installer)
{
    TDialogAnswerer answerer;
    QString caption;
    WhenShown<TAutoUpdateView>([&](TAutoUpdateView &AView) { caption = AView.windowTitle(); });

    const bool installed = TAutoUpdateView::Execute(PackageUrl("installer"), "2.1.1.400", Folder);

    EXPECT_TRUE(installed);
    EXPECT_EQ(caption, "正在升级栖格企业浏览器0.1.0.0到2.1.1.400");
    // The whole list is compared, so an unpacked service or a temporary file left behind fails as
    // well.
    EXPECT_EQ(FilesBelow(Folder), QStringList({"lib/libstub.txt", "quillgrid", "uninstall"}));
    EXPECT_EQ(quilltest::ReadFileBytes(Folder + "lib/libstub.txt"),
              quilltest::ReadFileBytes(Fixture("installer/payload/lib/libstub.txt")));
    EXPECT_EQ(QFileInfo(Folder + "uninstall").permissions() & QFile::ExeOwner, QFile::ExeOwner);
    EXPECT_TRUE(answerer.Shown().isEmpty()) << answerer.Shown().join("; ").toStdString();
}

TEST_F(UpdateTest, an_installer_whose_archive_climbs_out_writes_nothing)
{
    TDialogAnswerer answerer;

    const bool installed = TAutoUpdateView::Execute(PackageUrl("evil"), "2.1.1.400", Folder);

    EXPECT_FALSE(installed);
    EXPECT_EQ(answerer.Shown(), QStringList({"错误: 安装包有问题,安装失败!"}));
    EXPECT_TRUE(FilesBelow(Folder).isEmpty()) << FilesBelow(Folder).join(",").toStdString();
    // The file would land one level above the install folder, where FilesBelow does not look.
    EXPECT_FALSE(QFile::exists(Folder + "../x"));
}

TEST_F(UpdateTest, a_raw_package_below_the_zipped_versions_is_the_program_itself)
{
    TDialogAnswerer answerer;

    EXPECT_TRUE(TAutoUpdateView::Execute(PackageUrl("raw", "quillgrid"), "2.1.0.9", Folder));

    EXPECT_EQ(FilesBelow(Folder), QStringList{"quillgrid"});
    EXPECT_EQ(quilltest::ReadFileBytes(Folder + "quillgrid"), quilltest::ReadFileBytes(Fixture("raw/quillgrid")));
    // Masking with both bits and expecting one checks two things: the owner may execute the file,
    // and others may not write it.
    EXPECT_EQ(QFileInfo(Folder + "quillgrid").permissions() & (QFile::ExeOwner | QFile::WriteOther), QFile::ExeOwner);
}

TEST_F(UpdateTest, closing_while_the_download_runs_asks_and_yes_stops_it_and_takes_the_file_away)
{
    TDialogAnswerer answerer;
    // Answering stays off until the callback has chosen a button, so no dialog is answered with
    // the wrong one.
    answerer.SetAnswering(false);
    const QString url = FServer->Url("/_test/silent?ms=20000") + "#sha256=" + QString(64, u'a');
    std::shared_ptr<TOrviFileHTTPDownloadThread> download;
    bool askedAgain = false;
    WhenShown<TAutoUpdateView>([&](TAutoUpdateView &AView) {
        // Waits for the thread and its file, so that closing meets a running download and the
        // file's absence at the end proves a removal. A failed ASSERT leaves only this callback,
        // not the test.
        ASSERT_TRUE(quilltest::WaitFor([&] { return AView.DownloadThread() && QFile::exists(Folder + "Quillgrid.temp"); }));
        // The shared pointer keeps the thread object alive after the view is gone, so its result
        // can be read once Execute has returned.
        download = AView.DownloadThread();
        answerer.SetButton("btnClose");
        answerer.SetAnswering(true);
        AView.close();
        // After the refusal the view must still be open with the same download, not a restarted
        // one.
        askedAgain = AView.isVisible() && AView.DownloadThread() == download;
        answerer.SetButton("btnOK");
        AView.close();
    });

    const bool installed = TAutoUpdateView::Execute(url, "2.1.1.400", Folder);

    EXPECT_FALSE(installed);
    EXPECT_TRUE(askedAgain);
    // Each close asks anew: the first question is refused with btnClose, the second confirmed with
    // btnOK.
    EXPECT_EQ(answerer.Shown(), QStringList({"退出询问: 正在更新，是否要退出!", "退出询问: 正在更新，是否要退出!"}));
    // Still null if the callback gave up early; stopping here keeps the lines below from
    // dereferencing it.
    ASSERT_TRUE(download);
    EXPECT_TRUE(download->Finished());
    EXPECT_EQ(download->DownloadResult(), drCanceled);
    EXPECT_EQ(download->LastError(), "用户取消下载");
    EXPECT_FALSE(QFile::exists(Folder + "Quillgrid.temp"));
}
