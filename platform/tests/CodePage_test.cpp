/*
 * Converts between UTF-16 text and GBK bytes in both directions. Text that fits must survive the
 * round trip; whatever cannot be converted becomes a question mark without disturbing its
 * neighbours.
 */
#include "CodePage.h"

#include "QuillTest.h"

#include <gtest/gtest.h>

namespace {

struct TAnsiCase
{
    const char16_t *Text;
    QByteArray Bytes;
};

} // namespace

TEST(CodePage, texts_round_trip_through_gbk_bytes)
{
    // The euro sign is the single byte 80 here, unlike the two-byte Chinese characters.
    const TAnsiCase cases[] = {
        {u"中文", QByteArray::fromHex("d6d0cec4")},
        {u"abc 123", QByteArray("abc 123")},
        {u"表格A1", QByteArray::fromHex("b1edb8f14131")},
        {u"€", QByteArray::fromHex("80")},
        {u"", QByteArray()},
    };
    for (const auto &c : cases) {
        const QString text = QString::fromUtf16(c.Text);
        SCOPED_TRACE(text.toStdString());

        EXPECT_EQ(plat::ToAnsi(text), c.Bytes);
        EXPECT_EQ(plat::FromAnsi(c.Bytes), text);
    }
}

TEST(CodePage, characters_outside_gbk_become_question_marks)
{
    // The emoji is a surrogate pair, two UTF-16 units, yet must give one question mark and not
    // two.
    const QString text = QString::fromUtf16(u"a\u0E01b\U0001F600c中");

    EXPECT_EQ(plat::ToAnsi(text), QByteArray("a?b?c") + QByteArray::fromHex("d6d0"));
}

TEST(CodePage, undecodable_bytes_become_question_marks)
{
    // The second case ends in a lead byte without its partner. In the third, ff must not swallow
    // the byte after it, or the character that follows would be lost.
    struct TCase
    {
        QByteArray Bytes;
        QString Text;
    } const cases[] = {
        {QByteArray::fromHex("61ff62"), "a?b"},
        {QByteArray::fromHex("d6d0d6"), QString::fromUtf16(u"中?")},
        {QByteArray::fromHex("ffd6d0"), QString::fromUtf16(u"?中")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Bytes.toHex().toStdString());

        EXPECT_EQ(plat::FromAnsi(c.Bytes), c.Text);
    }
}
