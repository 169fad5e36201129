/*
 * Checks the digest and hex helpers that give resources their ids and carry their data. Digests
 * are compared as upper-case text because they serve as ids, and input that cannot be digested or
 * decoded yields a defined value instead of an error.
 */
#include "OrviResUtils.h"

#include "ResourceTestKit.h"

#include <gtest/gtest.h>

TEST(OrviResUtils, digests_are_upper_case_md5)
{
    EXPECT_EQ(OrviResUtils::MD5OfBuffer("abc"), QStringLiteral("900150983CD24FB0D6963F7D28E17F72"));

    const TspRef<IStream> stream = OrviResUtils::MemoryStream("abc");
    // The digest covers the whole stream wherever it stands, and the position of 2 is put back
    // afterwards.
    stream->Seek(2, STREAM_SEEK_SET, nullptr);
    EXPECT_EQ(OrviResUtils::MD5OfStream(stream.get()), QStringLiteral("900150983CD24FB0D6963F7D28E17F72"));
    std::uint64_t position = 0;
    stream->Seek(0, STREAM_SEEK_CUR, &position);
    EXPECT_EQ(position, 2u);

    EXPECT_EQ(OrviResUtils::MD5OfFile(restest::WriteFile(QStringLiteral("abc.bin"), "abc")),
              QStringLiteral("900150983CD24FB0D6963F7D28E17F72"));
}

TEST(OrviResUtils, a_file_without_a_digest_gives_32_F)
{
    const QString dir = quilltest::MakeTempDir(QStringLiteral("nodigest"));
    // An empty file counts as having no digest too, so the MD5 of zero bytes is not returned for
    // it.
    const QString unreadable[] = {dir + QStringLiteral("missing.png"), restest::WriteFile(QStringLiteral("empty"), ""),
                                  dir, QStringLiteral("/dev/zero")};
    for (const QString &path : unreadable) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(OrviResUtils::MD5OfFile(path), QString(32, u'F'));
    }
}

TEST(OrviResUtils, hex_decoding_stops_at_the_first_bad_pair)
{
    // The result has half as many bytes as the text has digits, rounded down. "0AZZ11" gives three
    // bytes: 0A is stored, ZZ stops the decoding, and the rest stays zero although 11 is valid.
    // The lone last digit of "0A1" is ignored. Lengths are given because a zero byte would end the
    // literal.
    const struct
    {
        const char *Text;
        QByteArray Bytes;
    } cases[] = {
        {"0a0B", QByteArray("\x0A\x0B", 2)},
        {"0AZZ11", QByteArray("\x0A\x00\x00", 3)},
        {"0A1", QByteArray("\x0A", 1)},
        {"", QByteArray()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(OrviResUtils::HexToBytes(QString::fromLatin1(c.Text)), c.Bytes);
    }
}
