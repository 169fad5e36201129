/*
 * Checks the UTF-16 string builder with its JSON escaping and quoting, and the UTF-8 builder with
 * its static encoding and decoding functions. Tables of inputs and expected results cover the
 * character boundaries, and trace messages name the row that fails. The UTF-8 side works on single
 * UTF-16 units and so differs from standard UTF-8 beyond U+FFFF, which the encoding and rejection
 * tests fix from both directions. Bytes may be appended to a builder piecemeal; whether they form
 * valid text is decided when the string is read.
 */
#include "Exception.h"
#include "spStringBuilder.h"
#include "spUTF8StringBuilder.h"

#include <QuillTest.h>

#include <gtest/gtest.h>

namespace {

// One input with its two expected forms: Full for StrToJsonStr and Minimal for
// StrToMinimalJsonStr.
struct TEscapeCase
{
    QString Text;
    QString Full;
    QString Minimal;
};

} // namespace

TEST(TspStringBuilder, json_escaping_full_and_minimal)
{
    // The full form escapes control characters and everything from U+0080 up, with U+007F just
    // below the limit left alone, and writes U+1F600 as its two surrogates. The minimal form
    // escapes the slash, backslash, double quote and U+0000, and passes the other characters here
    // through unchanged, even line feeds.
    const TEscapeCase cases[] = {
        {QStringLiteral("\u00e9"), "\\u00e9", QStringLiteral("\u00e9")},
        {QStringLiteral("\u4e2d"), "\\u4e2d", QStringLiteral("\u4e2d")},
        {QStringLiteral("\U0001F600"), "\\ud83d\\ude00", QStringLiteral("\U0001F600")},
        {"a/b\\c\"d", "a\\/b\\\\c\\\"d", "a\\/b\\\\c\\\"d"},
        {"\b\t\n\f\r", "\\b\\t\\n\\f\\r", "\b\t\n\f\r"},
        {QString(QChar(11)) + QChar(0) + QChar(0x1f), "\\u000b\\u0000\\u001f", QString(QChar(11)) + "\\u0000" + QChar(0x1f)},
        {QString(QChar(0x7f)) + QChar(0x80), "\x7f\\u0080", QString(QChar(0x7f)) + QChar(0x80)},
        {"plain text", "plain text", "plain text"},
        {"", "", ""},
    };
    for (const TEscapeCase &c : cases) {
        SCOPED_TRACE(c.Full.toStdString());

        EXPECT_EQ(TspStringBuilder::StrToJsonStr(c.Text), c.Full);
        EXPECT_EQ(TspStringBuilder::StrToMinimalJsonStr(c.Text), c.Minimal);
    }
}

TEST(TspStringBuilder, appends_continue_after_get_string_and_clear_empties)
{
    TspStringBuilder builder("ab");

    builder.Append(u'c');
    // An empty text adds nothing at all, not even a pair of quotes. In the next call the quote
    // inside "it's" is doubled.
    builder.AppendQuotedStr("", u'\'');
    builder.AppendQuotedStr("it's", u'\'');
    // Reading the string does not finish the builder. The slash added afterwards brings two
    // characters, so the count is 3 + 7 + 2 = 12.
    const QString first = builder.GetString();
    builder.AppendJsonStr("/");

    EXPECT_EQ(first, "abc'it''s'");
    EXPECT_EQ(builder.GetString(), "abc'it''s'\\/");
    EXPECT_EQ(builder.CharCount(), 12);
    builder.Clear();
    EXPECT_EQ(builder.GetString(), "");
}

TEST(TspUTF8StringBuilder, encodes_each_utf16_unit_on_its_own)
{
    struct TCase
    {
        QString Text;
        QByteArray Bytes;
    };
    // U+07FF and U+0800 lie on either side of the step from two to three bytes. U+1F600 is the
    // pair D83D DE00, and the two halves become three bytes each, six in total instead of the
    // usual four. Decode must turn those six back into the same pair.
    const TCase cases[] = {
        {"A", "A"},
        {QStringLiteral("\u00e9"), "\xc3\xa9"},
        {QStringLiteral("\u07ff"), "\xdf\xbf"},
        {QStringLiteral("\u0800"), "\xe0\xa0\x80"},
        {QStringLiteral("\u4e2d"), "\xe4\xb8\xad"},
        {QStringLiteral("\U0001F600"), "\xed\xa0\xbd\xed\xb8\x80"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Bytes.toHex().toStdString());

        EXPECT_EQ(TspUTF8StringBuilder::Encode(c.Text), c.Bytes);
        EXPECT_EQ(TspUTF8StringBuilder::GetUTF8Length(c.Text), c.Bytes.size());
        EXPECT_EQ(TspUTF8StringBuilder::Decode(c.Bytes.constData(), c.Bytes.size()), c.Text);
    }
}

TEST(TspUTF8StringBuilder, malformed_sequences_are_rejected)
{
    // The rows are a four-byte sequence, a stray continuation byte, two sequences cut short, a
    // lead byte followed by a plain letter, and a byte that never occurs in UTF-8.
    const QByteArray cases[] = {
        QByteArray("\xf0\x9f\x98\x80"), QByteArray("\x80"), QByteArray("a\xc3"),
        QByteArray("\xe4\xb8"), QByteArray("\xc3\x41"), QByteArray("\xff"),
    };
    for (const QByteArray &bytes : cases) {
        SCOPED_TRACE(bytes.toHex().toStdString());

        // GetStringLength reports bad input as -1, while Decode throws for the same bytes.
        EXPECT_EQ(TspUTF8StringBuilder::GetStringLength(bytes.constData(), bytes.size()), -1);
        try {
            TspUTF8StringBuilder::Decode(bytes.constData(), bytes.size());
            ADD_FAILURE() << "no exception";
        } catch (const EPlainError &e) {
            EXPECT_EQ(e.Message(), "Invalid utf8 encoding.");
        }
    }
    // A null pointer is accepted together with length 0.
    EXPECT_EQ(TspUTF8StringBuilder::Decode(nullptr, 0), "");
    // The two-byte form of U+0000 counts as one character, although strict UTF-8 forbids such
    // overlong forms.
    EXPECT_EQ(TspUTF8StringBuilder::GetStringLength("\xc0\x80", 2), 1);
}

TEST(TspUTF8StringBuilder, encode_into_a_buffer_writes_whole_characters_only)
{
    const QString text = QStringLiteral("a\u4e2db");
    char buffer[8] = {};

    // A size of 0 asks for the length needed: 1 + 3 + 1 = 5.
    EXPECT_EQ(TspUTF8StringBuilder::Encode(text, buffer, 0), 5);
    // After "a" two bytes are left, too few for the three-byte character, so writing stops at 1
    // rather than splitting it.
    EXPECT_EQ(TspUTF8StringBuilder::Encode(text, buffer, 3), 1);
    EXPECT_EQ(TspUTF8StringBuilder::Encode(text, buffer, 4), 4);
    EXPECT_EQ(QByteArray(buffer, 4), QByteArray("a\xe4\xb8\xad"));
}

TEST(TspUTF8StringBuilder, appends_characters_bytes_and_hex_pairs)
{
    auto builder = spNew<TspUTF8StringBuilder>(QStringLiteral("x\u00e9"));

    builder->Append(u'-');
    // A std::byte is stored as it is, here the letter A.
    builder->Append(std::byte{0x41});
    builder->Append('B');
    // Two hex digits make one byte, in either case: "4a" is J. The next three pairs give E4, B8
    // and AD, which form U+4E2D only once the last has arrived.
    builder->Append(QChar(u'4'), QChar(u'a'));
    builder->Append(QChar(u'E'), QChar(u'4'));
    builder->Append(QChar(u'B'), QChar(u'8'));
    builder->Append(QChar(u'a'), QChar(u'D'));
    builder->AppendBytes("!", 1);

    EXPECT_EQ(QByteArray(builder->Buffer(), builder->BufferSize()), QByteArray("x\xc3\xa9-ABJ\xe4\xb8\xad!"));
    EXPECT_EQ(builder->GetString(), QStringLiteral("x\u00e9-ABJ\u4e2d!"));
    builder->Clear();
    EXPECT_EQ(builder->GetBufferSize(), 0u);
    EXPECT_EQ(builder->GetString(), "");
}

TEST(TspUTF8StringBuilder, get_string_of_malformed_bytes_raises)
{
    auto builder = spNew<TspUTF8StringBuilder>();

    // A lone lead byte is accepted here, because a sequence may be appended byte by byte. The
    // error appears when the string is asked for.
    builder->Append(std::byte{0xf0});

    EXPECT_THROW(builder->GetString(), EPlainError);
}

TEST(TspUTF8StringBuilder, set_buffer_size_cuts_the_written_bytes)
{
    auto builder = spNew<TspUTF8StringBuilder>(QString(300, u'a'));

    // The requested 10 becomes 128, and the 300 bytes written are cut to that size, not to 10.
    builder->SetBufferSize(10);

    EXPECT_EQ(builder->GetBufferSize(), 128u);
    EXPECT_EQ(builder->GetString(), QString(128, u'a'));
}
