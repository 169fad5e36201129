#include "OrviDownloadedFiles.h"

#include "QuillTest.h"

#include <QtCore/QFile>

#include <gtest/gtest.h>

namespace {

QString WrittenFile(const QString &AName, const QByteArray &AContent)
{
    const QString path = quilltest::MakeTempDir(QStringLiteral("downloaded")) + AName;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(AContent);
    return path;
}

} // namespace

TEST(OrviDownloadedFiles, a_servers_file_name_becomes_one_local_name)
{
    const struct
    {
        const char *Given;
        const char *Local;
    } cases[] = {{"报表.xlsx", "报表.xlsx"},
                 {"/root/.config/autostart/x.desktop", "x.desktop"},
                 {"..\\..\\a.txt", "a.txt"},
                 {"a\tb\x7f.txt", "ab.txt"},
                 {"..", "file"},
                 {"dir/", "file"}};
    for (const auto &item : cases) {
        SCOPED_TRACE(item.Given);
        EXPECT_EQ(OrviLocalFileName(QString::fromUtf8(item.Given)), QString::fromUtf8(item.Local));
    }
    const QString longName = QString(300, u'名') + QStringLiteral(".pdf");
    EXPECT_EQ(OrviLocalFileName(longName).toUtf8().size(), 253);
    EXPECT_TRUE(OrviLocalFileName(longName).endsWith(QStringLiteral(".pdf")));
}

TEST(OrviDownloadedFiles, only_plain_suffixes_are_kept)
{
    for (const char *plain : {"pdf", ".XLSX", "mp4"})
        EXPECT_FALSE(OrviPlainFileSuffix(QString::fromLatin1(plain)).isEmpty()) << plain;
    for (const char *other : {"", ".", "../x", "a b", "abcdefghijk", "tar.gz", "x/y"})
        EXPECT_TRUE(OrviPlainFileSuffix(QString::fromLatin1(other)).isEmpty()) << other;
}

TEST(OrviDownloadedFiles, the_opener_gets_documents_pictures_and_media_whose_content_does_not_run)
{
    const struct
    {
        const char *Name;
        QByteArray Content;
        bool Viewable;
    } cases[] = {{"a.txt", "plain text", true},
                 {"b.PDF", "%PDF-1.4", true},
                 {"c.png", "\x89PNG\r\n", true},
                 {"d.pdf", "#!/bin/sh\nrm -rf ~\n", false},
                 {"e.txt", "\x7f" "ELF\x02\x01", false},
                 {"f.lnk", "L", false},
                 {"g.url", "[InternetShortcut]", false},
                 {"h.reg", "REGEDIT4", false},
                 {"i.jnlp", "<jnlp/>", false},
                 {"j.msp", "x", false},
                 {"k.desktop", "[Desktop Entry]", false},
                 {"noext", "text", false}};
    for (const auto &item : cases) {
        SCOPED_TRACE(item.Name);
        EXPECT_EQ(OrviIsViewableFile(WrittenFile(QString::fromLatin1(item.Name), item.Content)), item.Viewable);
    }
}
