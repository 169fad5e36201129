/*
 * Fixes what plat::TJsonNode does when it reads, converts, edits, shares and writes JSON. The
 * parameterized parse tests send the same text through the QString and the UTF-8 entry, so both
 * have to agree, and the object tests run once with few and once with many members. Many tests
 * compare whole trees by writing them out, which makes the text form the common measure for
 * reading and editing alike. The later ones cover number texts and the use of trees from several
 * threads.
 */
#include "JsonNode.h"

#include "FormatSettings.h"
#include "QuillTest.h"

#include <gtest/gtest.h>

#include <QtCore/QRandomGenerator>
#include <QtCore/QStringList>

#include <atomic>
#include <bit>
#include <cmath>
#include <limits>
#include <optional>
#include <thread>

using plat::JsonPtr;
using plat::TJsonForm;
using plat::TJsonKind;
using plat::TJsonNode;

namespace {

// Both ways in: from a QString and from UTF-8 bytes.
enum class TSource { Utf16, Utf8 };

// An empty pointer from either entry means that the text was refused.
JsonPtr ParseFrom(TSource ASource, const QString &AText)
{
    return ASource == TSource::Utf16 ? TJsonNode::Parse(AText) : TJsonNode::ParseUtf8(AText.toUtf8());
}

// Lists keys in stored order, which lets a test compare the order and not just the presence of
// members.
QStringList Keys(const JsonPtr &AObject)
{
    QStringList keys;
    for (const plat::TJsonMember &m : AObject->Members())
        keys << m.Key;
    return keys;
}

// Nested(2) gives [[]]: the depth is the number of containers, the innermost included.
QString Nested(int ADepth)
{
    return QString(ADepth, u'[') + QString(ADepth, u']');
}

} // namespace

// Tests of this class run once for each source and read through Parse, so a rule shown here holds
// for both entries.
class TJsonNodeParse : public ::testing::TestWithParam<TSource>
{
protected:
    JsonPtr Parse(const QString &AText) const { return ParseFrom(GetParam(), AText); }
};

INSTANTIATE_TEST_SUITE_P(BothEncodings, TJsonNodeParse, ::testing::Values(TSource::Utf16, TSource::Utf8),
                         [](const auto &AInfo) { return AInfo.param == TSource::Utf16 ? "Utf16" : "Utf8"; });

TEST_P(TJsonNodeParse, texts_give_kinds_and_total_conversions)
{
    const struct
    {
        // The kind follows the spelling and not the value: 1.0 is a Double although whole, and -0
        // is an Integer. A whole number past the 64-bit range, such as 9223372036854775808,
        // becomes a Double.
        QString Text;
        TJsonKind Kind;
        QString AsString;
        // Halves go to the even neighbour: 12.5 gives 12 and 13.5 gives 14. A double outside the
        // 64-bit range gives 0, and so does a string that is not a whole number: "12.5" gives 0
        // here but 12.5 as a double. A leading blank is accepted, a trailing one is not: " -7"
        // gives -7 and "7 " gives 0.
        std::int64_t AsInteger;
        double AsDouble;
        // Strings count as true when they spell true in either case or hold a number other than
        // zero, so "TRUE" and "7 " are true while "abc" and "0" are false. Containers and null are
        // false.
        bool AsBoolean;
    } cases[] = {
        {R"("123")", TJsonKind::String, "123", 123, 123, true},
        {"123", TJsonKind::Integer, "123", 123, 123, true},
        {R"("12.5")", TJsonKind::String, "12.5", 0, 12.5, true},
        {"12.5", TJsonKind::Double, "12.5", 12, 12.5, true},
        {"13.5", TJsonKind::Double, "13.5", 14, 13.5, true},
        {"-2.7", TJsonKind::Double, "-2.7", -3, -2.7, true},
        {"true", TJsonKind::Boolean, "true", 1, 1, true},
        {"false", TJsonKind::Boolean, "false", 0, 0, false},
        {"null", TJsonKind::Null, "null", 0, 0, false},
        {R"("abc")", TJsonKind::String, "abc", 0, 0, false},
        {R"("TRUE")", TJsonKind::String, "TRUE", 0, 0, true},
        {R"("0")", TJsonKind::String, "0", 0, 0, false},
        {R"(" -7")", TJsonKind::String, " -7", -7, -7, true},
        {R"("7 ")", TJsonKind::String, "7 ", 0, 7, true},
        {R"("")", TJsonKind::String, "", 0, 0, false},
        {"1.0", TJsonKind::Double, "1", 1, 1, true},
        {"1e2", TJsonKind::Double, "100", 100, 100, true},
        {"0.1", TJsonKind::Double, "0.1", 0, 0.1, true},
        {"-0", TJsonKind::Integer, "0", 0, 0, false},
        {"9223372036854775807", TJsonKind::Integer, "9223372036854775807", INT64_MAX, 9223372036854775807.0, true},
        {"-9223372036854775808", TJsonKind::Integer, "-9223372036854775808", INT64_MIN, -9223372036854775808.0, true},
        {"9223372036854775808", TJsonKind::Double, "9.22337203685478E18", 0, 9223372036854775808.0, true},
        {"1e300", TJsonKind::Double, "1E300", 0, 1e300, true},
        {"1e-400", TJsonKind::Double, "0", 0, 0, false},
        {"-1E-400", TJsonKind::Double, "0", 0, 0, false},
        {"0e-23", TJsonKind::Double, "0", 0, 0, false},
        {"123456789012345678901234567890", TJsonKind::Double, "1.23456789012346E29", 0, 1.2345678901234568e29, true},
        {"0.30000000000000004", TJsonKind::Double, "0.3", 0, 0.30000000000000004, true},
        {R"([1,"销"])", TJsonKind::Array, R"([1,"销"])", 0, 0, false},
        {R"({"k":{"a":[]}})", TJsonKind::Object, R"({"k":{"a":[]}})", 0, 0, false},
        {" \r\n\t[ 1 , 2 ] ", TJsonKind::Array, "[1,2]", 0, 0, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Text.toStdString());

        const JsonPtr node = Parse(c.Text);

        ASSERT_TRUE(node);
        EXPECT_EQ(node->Kind(), c.Kind);
        EXPECT_EQ(node->AsString(), c.AsString);
        EXPECT_EQ(node->AsInteger(), c.AsInteger);
        // Allows a few units in the last place, so this does not demand bit-equal doubles.
        EXPECT_DOUBLE_EQ(node->AsDouble(), c.AsDouble);
        EXPECT_EQ(node->AsBoolean(), c.AsBoolean);
    }
}

TEST_P(TJsonNodeParse, malformed_text_gives_no_value)
{
    // The rows with QChar(0) show that a zero character is an ordinary wrong character: it neither
    // ends the text nor counts as a blank. 1e400 is refused for its size, while 1e-400, too small
    // to hold, is read as zero in the test above.
    const QString cases[] = {
        "", "   ", "{", "[1,]", "{'a':1}", "1 2", "[1] x", "tru", R"("abc)", R"({"a" 1})", "NaN", "01",
        "[1,2", R"({"a":1,})", "// c\n1", "1e400", "-1E+400", "1.", ".5", "-", QString("[1") + QChar(0) + "]", R"("\q")", QString("[1]") + QChar(0) + "garbage", QString("123") + QChar(0),
    };
    for (const QString &text : cases) {
        SCOPED_TRACE(text.toStdString());

        EXPECT_FALSE(Parse(text));
    }
}

TEST_P(TJsonNodeParse, nesting_is_limited_to_256_containers)
{
    const JsonPtr deepest = Parse(Nested(256));
    const JsonPtr tooDeep = Parse(Nested(257));
    // 256 objects with an array in the innermost make 257 containers, so objects and arrays count
    // towards one common limit.
    const JsonPtr tooDeepObjects = Parse(QString(R"({"a":)").repeated(256) + "[]" + QString("}").repeated(256));

    ASSERT_TRUE(deepest);
    // Writing has to manage the full depth as well.
    EXPECT_EQ(deepest->AsString(), Nested(256));
    EXPECT_FALSE(tooDeep);
    EXPECT_FALSE(tooDeepObjects);
}

// A number is refused when its value is beyond the double range, and also,
// as the tree has always read them, when its integer part alone passes it or
// its positive exponent passes 308 plus the fraction digits before it. One
// too small for the range reads as zero, with or without an exponent.
TEST_P(TJsonNodeParse, numbers_beyond_the_double_range_are_refused)
{
    // A 1 before these zeros is 1e308, the largest power of ten a double holds.
    const QString zeros(308, u'0');
    const struct
    {
        QString Text;
        // An empty value means refused. The text 0.1e309 is fine because one fraction digit raises
        // the exponent limit to 309. A 2 before 308 zeros passes the largest double, about
        // 1.8e308, so it is refused although e-10 would bring the value back into range.
        std::optional<double> Value;
    } cases[] = {
        {"1e308", 1e308},
        {"0.1e309", 1e308},
        {"1" + zeros, 1e308},
        {"0." + QString(400, u'0') + "1e400", 0.1},
        {"1e309", std::nullopt},
        {"10e308", std::nullopt},
        {"2" + zeros + "e-10", std::nullopt},
        {"-1" + zeros + "0.5e-400", std::nullopt},
        {"0." + QString(400, u'0') + "1", 0.0},
        {"-0." + QString(330, u'0') + "1", -0.0},
        {"0." + QString(400, u'0') + "1e+5", 0.0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Text.toStdString());

        // A refused number makes the whole document fail, so the pointer itself tells whether the
        // number was accepted.
        const JsonPtr doc = Parse("[" + c.Text + "]");

        ASSERT_EQ(bool(doc), c.Value.has_value());
        if (doc) {
            EXPECT_EQ(doc->At(0)->Kind(), TJsonKind::Double);
            // This comparison takes 0.0 and -0.0 as equal, so the sign of a zero is not checked
            // here.
            EXPECT_DOUBLE_EQ(doc->At(0)->AsDouble(), *c.Value);
        }
    }
}

TEST_P(TJsonNodeParse, duplicate_key_keeps_first_position_with_last_value)
{
    // Runs with a small and a larger object. With 3 the text is
    // {"k0":0,"k1":1,"k2":2,"k1":"last"}: the count stays 3 and k1 stays second but now holds the
    // string.
    for (const int members : {3, 20}) {
        SCOPED_TRACE(members);
        QStringList parts;
        for (int i = 0; i < members; ++i)
            parts << QString(R"("k%1":%1)").arg(i);
        parts << R"("k1":"last")";

        const JsonPtr doc = Parse("{" + parts.join(',') + "}");

        ASSERT_TRUE(doc);
        EXPECT_EQ(doc->Count(), members);
        EXPECT_EQ(doc->Members()[1].Key, "k1");
        EXPECT_EQ(doc->GetString("k1"), "last");
        // The last distinct key must still be found at its place, so the duplicate may not shift
        // the lookup of others.
        EXPECT_EQ(doc->GetInteger(QString("k%1").arg(members - 1)), members - 1);
    }
}

TEST_P(TJsonNodeParse, escapes_and_unicode_read_back_as_text)
{
    const JsonPtr doc = Parse(R"(["\u9500\/\"\\\b\f\n\r\t", "\ud83d\ude00", "销售", "a\u0000b", "\udc00"])");

    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->At(0)->AsString(), QString::fromUtf16(u"销/\"\\\b\f\n\r\t"));
    EXPECT_EQ(doc->At(1)->AsString(), QString::fromUtf16(u"\U0001F600"));
    EXPECT_EQ(doc->At(2)->AsString(), QString::fromUtf16(u"销售"));
    // The length is given because the text holds a zero character, at which a bare literal would
    // end.
    EXPECT_EQ(doc->At(3)->AsString(), QString::fromUtf16(u"a\0b", 3));
    // An escaped low surrogate without its partner cannot be a character and reads as U+FFFD.
    EXPECT_EQ(doc->At(4)->AsString(), QString(QChar::ReplacementCharacter));
}

TEST_P(TJsonNodeParse, each_escaped_lone_surrogate_reads_as_one_replacement_character)
{
    // In the row with three escapes the first high surrogate stands alone and becomes U+FFFD,
    // while the second pairs with the low one to U+10000. In the last row the backslash is itself
    // escaped, so ud800 is plain text and nothing may be replaced.
    const struct
    {
        const char *Text;
        const char16_t *Expected;
    } cases[] = {
        {R"(["\uDFAA"])", u"\uFFFD"},
        {R"(["\uD800"])", u"\uFFFD"},
        {R"(["\ud800x"])", u"\uFFFDx"},
        {R"(["\ud800\ud800\udc00"])", u"\uFFFD\U00010000"},
        {R"(["\udc00\ud800"])", u"\uFFFD\uFFFD"},
        {R"(["\\ud800"])", u"\\ud800"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Text);

        const JsonPtr doc = Parse(QString::fromUtf8(c.Text));

        ASSERT_TRUE(doc);
        EXPECT_EQ(doc->At(0)->AsString(), QString::fromUtf16(c.Expected));
    }
}

TEST_P(TJsonNodeParse, reads_every_valid_case_of_the_conformance_suite_and_refuses_every_invalid_one)
{
    const std::vector<quilltest::TJsonSuiteCase> cases = quilltest::JsonSuiteCases();
    // A fixed count makes a suite that loads short or empty fail, where the loop alone would pass
    // without having checked anything.
    ASSERT_EQ(cases.size(), 318u);
    for (const quilltest::TJsonSuiteCase &c : cases) {
        SCOPED_TRACE(c.Name.toStdString());

        // The bytes become a QString first, so malformed UTF-8 has already turned into U+FFFD when
        // either entry sees the text.
        const bool read = bool(Parse(QString::fromUtf8(c.Text)));

        // Names starting with i_ leave the choice to the reader, so those cases just have to come
        // back without a crash. Of the others, y_ must be read and the rest refused.
        if (!c.Name.startsWith("i_")) {
            EXPECT_EQ(read, c.Name.startsWith("y_"));
        }
    }
}

TEST(TJsonNode, a_nul_byte_ends_nothing_and_trailing_bytes_give_no_value)
{
    // The length is passed so that the bytes behind the zero belong to the array; from a bare
    // literal the text would be a plain, valid [1].
    EXPECT_FALSE(TJsonNode::ParseUtf8(QByteArray("[1]\0garbage", 11)));
    EXPECT_FALSE(TJsonNode::ParseUtf8(QByteArray("123\0", 4)));
    // Blanks and line ends may follow the value.
    EXPECT_TRUE(TJsonNode::ParseUtf8(QByteArray("[1] \r\n\t")));
}

TEST(TJsonNode, the_largest_doubles_are_written_as_text_that_reads_back)
{
    // With fifteen digits the largest double would round up to 1.79769313486232e308, which no
    // double holds and the parser refuses. The writer has to go down to ...231e308 instead, as the
    // expected value shows. The third value is rounded the same way.
    for (const double value : {std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(),
                               1.797693134862315e308, 1.79769313486231e308}) {
        SCOPED_TRACE(value);

        const JsonPtr back = TJsonNode::Parse("[" + TJsonNode::Double(value)->AsJson() + "]");

        ASSERT_TRUE(back);
        EXPECT_TRUE(std::isfinite(back->At(0)->AsDouble()));
        EXPECT_EQ(back->At(0)->AsDouble(), value < 0 ? -1.79769313486231e308 : 1.79769313486231e308);
    }
}

TEST(TJsonNode, invalid_utf8_reads_as_replacement_character)
{
    // The literal is split because \xffb would be taken as one longer hexadecimal escape.
    const JsonPtr doc = TJsonNode::ParseUtf8(QByteArray("[\"a\xff" "b\"]"));

    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->At(0)->AsString(), QString::fromUtf16(u"a\uFFFDb"));
}

TEST(TJsonNode, keys_of_different_bytes_that_read_alike_are_one_key)
{
    // The bytes ff and fe both read as U+FFFD and so make one key, with the first one's place and
    // the last value, 3. The key that starts with U+FEFF is not the same as a, which leaves three
    // members.
    const JsonPtr doc = TJsonNode::ParseUtf8(QByteArray("{\"\xff\":1,\"a\":2,\"\xfe\":3,\"\xef\xbb\xbf" "a\":4}"));

    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->Count(), 3);
    EXPECT_EQ(doc->AsString(), QString::fromUtf16(u"{\"\uFFFD\":3,\"a\":2,\"\uFEFFa\":4}"));
}

// U+FEFF is a character of the text wherever it stands: a value or key that
// starts with it keeps it, read at once or later, written and read again.
TEST(TJsonNode, a_text_or_key_starting_with_U_FEFF_keeps_it)
{
    // Two marks in a row, because a decoder that drops a leading byte order mark would leave one
    // of them and might go unnoticed with a looser check.
    const QString kept = QString(2, QChar(0xFEFF)) + QString::fromUtf16(u"v\u00e9");
    // The same text as raw bytes, as escapes, and as raw bytes beside a value with a malformed
    // byte, since these may be decoded in different ways.
    const QByteArray documents[] = {
        "{\"\xef\xbb\xbf\xef\xbb\xbfv\xc3\xa9\":\"\xef\xbb\xbf\xef\xbb\xbfv\xc3\xa9\"}",
        "{\"\\uFEFF\\uFEFFv\\u00e9\":\"\\uFEFF\\uFEFFv\\u00e9\"}",
        "{\"\xef\xbb\xbf\xef\xbb\xbfv\xc3\xa9\":\"\xef\xbb\xbf\xef\xbb\xbfv\xc3\xa9\", \"bad\":\"\xff\"}",
    };
    for (const QByteArray &document : documents) {
        SCOPED_TRACE(document.toStdString());
        const JsonPtr doc = TJsonNode::ParseUtf8(document);
        ASSERT_TRUE(doc);
        EXPECT_EQ(doc->Members()[0].Key, kept);
        EXPECT_EQ(doc->GetString(kept), kept);
        for (const TJsonForm form : {TJsonForm::Escaped, TJsonForm::Compact, TJsonForm::Indented}) {
            // Parses the document afresh, so the key and value are written without having been
            // read before; doc above has already been read.
            const JsonPtr again = TJsonNode::ParseUtf8(TJsonNode::ParseUtf8(document)->AsJsonUtf8(form));
            ASSERT_TRUE(again);
            EXPECT_EQ(again->GetString(kept), kept) << int(form);
        }
    }
    EXPECT_EQ(TJsonNode::Parse(QStringLiteral("[\"") + kept + QStringLiteral("\"]"))->At(0)->AsString(), kept);
}

TEST(TJsonNode, an_empty_text_reads_as_no_value)
{
    EXPECT_FALSE(TJsonNode::Parse(QString()));
    // An empty view is refused like an empty QString, not taken as null or as an empty string
    // value.
    EXPECT_FALSE(TJsonNode::ParseUtf8(QByteArrayView()));
}

// Texts are kept as their bytes until read: written before and after the
// first read, every text gives the same JSON, and reads as the decoder reads
// its bytes.
TEST(TJsonNode, texts_written_before_and_after_their_first_read_are_the_same)
{
    // The rows mix plain and escaped text with byte sequences that are not valid UTF-8, such as an
    // overlong form, an encoded surrogate and a character cut short. Both ways of writing have to
    // replace the bad bytes alike.
    const QByteArray texts[] = {
        "plain",
        "销售订单 规格/型号 with \\\"quotes\\\" and \\n",
        "a longer text of well over forty bytes, so it is not kept inside the node",
        "\xef\xbb\xbf" "bom",
        "\xf0\x9f\x98\x80 four bytes",
        "\xef\xbf\xbe noncharacter",
        "\xed\xa0\x80 encoded surrogate",
        "\xc0\xaf overlong",
        "\xf4\x90\x80\x80 beyond U+10FFFF",
        "cut \xe9\x94",
        "a\\u0000b \x7f",
        "\\uFEFF escaped mark",
        "\\n\xff after an escape",
        "\\u00e9\xe9 cut after an escape \xe9",
    };
    for (const QByteArray &text : texts) {
        SCOPED_TRACE(text.toStdString());
        const QByteArray document = "[\"" + text + "\"]";

        for (const TJsonForm form : {TJsonForm::Escaped, TJsonForm::Compact, TJsonForm::Indented}) {
            SCOPED_TRACE(int(form));
            // A new document for each form: the read further down would otherwise leave the text
            // already converted when the next form is written.
            const JsonPtr doc = TJsonNode::ParseUtf8(document);
            ASSERT_TRUE(doc);

            const QByteArray before = doc->AsJsonUtf8(form);
            const QString read = doc->At(0)->AsString();

            EXPECT_EQ(doc->AsJsonUtf8(form), before);
            EXPECT_EQ(read, TJsonNode::String(read)->AsString());
            // A node built from the converted text must write the same bytes as the one that came
            // from the parser.
            EXPECT_EQ(TJsonNode::String(read)->AsJsonUtf8(), doc->At(0)->AsJsonUtf8());
        }
    }
}

// Compares buffer addresses, not contents. QString copies share their buffer until one is changed,
// so equal addresses show that no second conversion took place.
TEST(TJsonNode, a_text_read_twice_is_converted_once_and_a_key_read_many_times_is_one_text)
{
    const JsonPtr doc = TJsonNode::Parse(
        uR"([{"名称":"短","长":"a text of well over forty bytes, kept in its own block"},{"名称":"x"}])"_qs);
    ASSERT_TRUE(doc);
    const JsonPtr first = doc->At(0);

    for (const QString &key : {u"名称"_qs, u"长"_qs}) {
        SCOPED_TRACE(key.toStdString());

        const QString once = first->Get(key)->AsString();
        const QString twice = first->Get(key)->AsString();

        EXPECT_EQ(once.constData(), twice.constData());
    }
    // The key occurs in two different rows, yet both members point to one text: the document keeps
    // each key once.
    EXPECT_EQ(first->Members()[0].Key.constData(), doc->At(1)->Members()[0].Key.constData());
}

TEST(TJsonNode, keys_are_case_sensitive)
{
    const JsonPtr doc = TJsonNode::Parse(R"({"Name":"a","name":"b"})");

    EXPECT_EQ(doc->GetString("Name"), "a");
    EXPECT_EQ(doc->GetString("name"), "b");
    EXPECT_FALSE(doc->Contains("NAME"));
}

class TJsonNodeObject : public ::testing::TestWithParam<int>
{
protected:
    // An object of GetParam() members k0, k1, ... in order; large ones are
    // looked up through the hash index.
    JsonPtr MakeObject() const
    {
        // Members are added one at a time through SetInteger, so the large object goes from small
        // to indexed while it is being built.
        const JsonPtr object = TJsonNode::Object();
        for (int i = 0; i < GetParam(); ++i)
            object->SetInteger(QString("k%1").arg(i), i);
        return object;
    }

    // Built from the parameter alone and not from the object, so an order mistake in the object
    // cannot repeat itself here.
    QStringList ExpectedKeys() const
    {
        QStringList keys;
        for (int i = 0; i < GetParam(); ++i)
            keys << QString("k%1").arg(i);
        return keys;
    }
};

// 3 and 40 members, to run the same rules on both ways of looking up a key.
INSTANTIATE_TEST_SUITE_P(SmallAndIndexed, TJsonNodeObject, ::testing::Values(3, 40));

TEST_P(TJsonNodeObject, set_of_an_existing_key_keeps_its_position)
{
    const JsonPtr object = MakeObject();

    // The value changes from an integer to a string, which must not cost the member its place. A
    // key that was not there goes to the end.
    object->SetString("k1", "changed");
    object->SetBoolean("new", true);

    QStringList expected = ExpectedKeys();
    expected << "new";
    EXPECT_EQ(Keys(object), expected);
    EXPECT_EQ(object->GetString("k1"), "changed");
    EXPECT_TRUE(object->GetBoolean("new"));
}

TEST_P(TJsonNodeObject, remove_keeps_the_order_and_lookups_of_the_rest)
{
    const JsonPtr object = MakeObject();

    // Removing the first member moves the others down by one, so remembered positions have to
    // follow. With three members the order becomes k1, k2 and, after k0 is set again, k1, k2, k0.
    EXPECT_TRUE(object->Remove("k0"));
    EXPECT_FALSE(object->Remove("k0"));
    object->SetInteger("k0", 100);

    QStringList expected = ExpectedKeys().mid(1);
    expected << "k0";
    EXPECT_EQ(Keys(object), expected);
    // Checks values, not just presence: a position left unadjusted would find a neighbour's
    // number.
    for (int i = 1; i < GetParam(); ++i)
        EXPECT_EQ(object->GetInteger(QString("k%1").arg(i)), i);
    EXPECT_EQ(object->GetInteger("k0"), 100);
}

TEST(TJsonNode, always_reads_give_defaults_and_when_present_reads_leave_the_field)
{
    // A null member is treated like an absent one by the reads, although Contains still tells the
    // two apart.
    const JsonPtr doc = TJsonNode::Parse(R"({"n":null,"s":"x","i":"42","d":2.5,"b":true})");
    const struct
    {
        QString Key;
        bool Present;
    } cases[] = {{"absent", false}, {"n", false}, {"s", true}, {"i", true}, {"d", true}, {"b", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Key.toStdString());
        QString text = "kept";
        std::int64_t integer = -1;
        // Selects the int overload of ReadInteger beside the 64-bit one.
        int small = -1;
        double number = -1;
        bool flag = false;

        EXPECT_EQ(doc->ReadString(c.Key, text), c.Present);
        EXPECT_EQ(doc->ReadInteger(c.Key, integer), c.Present);
        EXPECT_EQ(doc->ReadInteger(c.Key, small), c.Present);
        EXPECT_EQ(doc->ReadDouble(c.Key, number), c.Present);
        doc->ReadBoolean(c.Key, flag);

        // Empty for the absent key, so the checks below follow this pointer only when Present is
        // set.
        const JsonPtr member = doc->Get(c.Key);
        EXPECT_EQ(text, c.Present ? member->AsString() : "kept");
        // Presence is what counts, not whether the conversion works: for "s":"x" the read succeeds
        // and the field changes from -1 to 0.
        EXPECT_EQ(integer, c.Present ? member->AsInteger() : -1);
        EXPECT_EQ(small, c.Present ? int(member->AsInteger()) : -1);
        EXPECT_EQ(number, c.Present ? member->AsDouble() : -1);
        // The field starts as false, so a present b must turn it to true and the other rows must
        // leave or make it false.
        EXPECT_EQ(flag, c.Present && member->AsBoolean());
        EXPECT_EQ(doc->GetString(c.Key), c.Present ? member->AsString() : "");
        EXPECT_EQ(doc->GetInteger(c.Key), c.Present ? member->AsInteger() : 0);
        EXPECT_EQ(doc->GetDouble(c.Key), c.Present ? member->AsDouble() : 0);
        EXPECT_EQ(doc->GetBoolean(c.Key), c.Present && member->AsBoolean());
    }
    EXPECT_TRUE(doc->Contains("n"));
    EXPECT_FALSE(doc->Contains("absent"));
    EXPECT_EQ(doc->GetInteger("i"), 42);
}

TEST(TJsonNode, set_at_past_the_end_grows_the_array_with_nulls)
{
    const JsonPtr array = TJsonNode::Array();

    // Index 5 in an empty array gives a count of 6: five nulls and the new value.
    array->SetAt(5, TJsonNode::String("x"));

    ASSERT_EQ(array->Count(), 6);
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(array->At(i)->IsNull()) << i;
    EXPECT_EQ(array->At(5)->AsString(), "x");
    // Outside the array At gives an empty pointer, which is not the same as the null nodes that
    // fill the gap.
    EXPECT_FALSE(array->At(6));
    EXPECT_FALSE(array->At(-1));
}

TEST(TJsonNode, array_edits_keep_order_and_ignore_bad_indexes)
{
    const JsonPtr array = TJsonNode::Parse("[1,2,3]");

    array->Insert(0, TJsonNode::Integer(0));
    // An index past the end appends, while the negative one in the next insert is ignored.
    array->Insert(99, TJsonNode::Integer(4));
    array->Insert(-1, TJsonNode::Integer(-1));
    // An empty pointer is stored as a JSON null. The array is now [0,1,2,3,4,null], so the removal
    // at index 2 takes out the 2.
    array->Append(JsonPtr());
    const JsonPtr removed = array->RemoveAt(2);
    EXPECT_FALSE(array->RemoveAt(10));
    array->SetAt(-1, TJsonNode::Integer(9));

    EXPECT_EQ(removed->AsInteger(), 2);
    EXPECT_EQ(array->AsString(), "[0,1,3,4,null]");
}

TEST(TJsonNode, a_row_taken_from_a_document_is_the_documents_own_array)
{
    const JsonPtr doc = TJsonNode::Parse(R"({"rows":[[1,"a"],[2,"b"]]})");
    // Taken before the edits: the clone has nodes of its own, so changes on either side must not
    // show on the other.
    const JsonPtr copy = doc->Clone();

    // The pointer refers to the array inside the document, not to a copy, so the edits through row
    // appear when doc is written.
    const JsonPtr row = doc->Get("rows")->At(1);
    row->SetAt(0, TJsonNode::Integer(5));
    row->Append(TJsonNode::String("x"));
    copy->Get("rows")->At(0)->SetAt(0, TJsonNode::Null());

    EXPECT_EQ(doc->AsString(), R"({"rows":[[1,"a"],[5,"b","x"]]})");
    EXPECT_EQ(copy->AsString(), R"({"rows":[[null,"a"],[2,"b"]]})");
}

TEST(TJsonNode, parts_of_a_read_document_outlive_it_and_move_between_documents)
{
    JsonPtr doc = TJsonNode::Parse(uR"({"rows":[[1,"甲"],[2,"乙"]],"name":"x","more":{"k":[true]}})"_qs);
    const JsonPtr other = TJsonNode::Parse(R"({"extra":[3,"c"]})");
    // Taken as index 1; after the removal below the same array stands at index 0 and the pointer
    // still holds it.
    const JsonPtr row = doc->Get("rows")->At(1);
    const JsonPtr more = doc->Get("more");

    doc->Get("rows")->RemoveAt(0);
    // From here the row hangs in the document twice, under rows and under first. Storing a node
    // shares it and does not move it away from its old place.
    doc->Set("first", row);
    // This array now belongs to two documents at once, and the final texts show it in both.
    doc->Get("rows")->Append(other->Get("extra"));
    doc->Remove("name");
    other->Set("borrowed", more->Get("k"));
    const QString text = doc->AsString();
    // Lets go of the root. The checks on row and more below then depend on those pointers keeping
    // their nodes, and the key text of k, alive.
    doc = JsonPtr();

    EXPECT_EQ(text, uR"({"rows":[[2,"乙"],[3,"c"]],"more":{"k":[true]},"first":[2,"乙"]})"_qs);
    EXPECT_EQ(row->AsString(), uR"([2,"乙"])"_qs);
    EXPECT_EQ(more->Members()[0].Key, "k");
    EXPECT_EQ(other->AsString(), R"({"extra":[3,"c"],"borrowed":[true]})");
}

// A document read and passed on whole dies with the last holder of its root,
// on whichever thread that is; one whose nodes were handed out dies node by
// node.
TEST(TJsonNode, a_read_document_dies_with_the_last_holder_of_its_root)
{
    const QString text = uR"({"rows":[[1,"甲"],[2,"乙"]],"name":"x"})"_qs;
    for (const bool handOutANode : {false, true}) {
        SCOPED_TRACE(handOutANode);
        JsonPtr doc = TJsonNode::Parse(text);
        JsonPtr holder = TJsonNode::Array();
        // The array becomes the second holder of the root, so releasing doc leaves holder as the
        // last one.
        holder->Append(doc);
        const JsonPtr name = handOutANode ? doc->Get("name") : JsonPtr();
        doc = JsonPtr();

        std::thread([&] {
            EXPECT_EQ(holder->At(0)->AsString(), text);
            // The root dies here, on a thread other than the one that parsed it. The join makes
            // this finished before the main thread goes on.
            holder = JsonPtr();
        }).join();

        if (name) {
            // A node handed out before has to survive the end of its document.
            EXPECT_EQ(name->AsString(), "x");
        }
    }
}

TEST(TJsonNode, a_container_is_never_stored_inside_itself)
{
    const JsonPtr outer = TJsonNode::Object();
    const JsonPtr inner = TJsonNode::Array();
    outer->Set("inner", inner);

    // Every call here would close a cycle, directly or by way of outer, which already contains
    // inner. Such a tree has no end to write.
    inner->Append(inner);
    inner->Append(outer);
    // The refusal comes before the array grows, so no nulls are left behind by the index past the
    // end.
    inner->SetAt(3, outer);
    inner->Insert(0, outer);
    outer->Set("self", outer);

    EXPECT_EQ(outer->AsString(), R"({"inner":[]})");
}

TEST(TJsonNode, mutators_of_another_kind_do_nothing)
{
    const JsonPtr array = TJsonNode::Array();
    const JsonPtr object = TJsonNode::Object();
    const JsonPtr text = TJsonNode::String("t");

    // A call that does not suit the node's kind is ignored: no conversion to the other kind and no
    // error.
    array->SetInteger("a", 1);
    object->Append(TJsonNode::Integer(1));
    object->SetAt(2, TJsonNode::Integer(1));
    text->SetString("a", "b");

    EXPECT_EQ(array->AsString(), "[]");
    EXPECT_EQ(object->AsString(), "{}");
    // The readers follow the same rule: a string has no members or elements, and asking for them
    // gives 0, an empty pointer or an empty list.
    EXPECT_EQ(text->Count(), 0);
    EXPECT_FALSE(text->Get("a"));
    EXPECT_FALSE(text->At(0));
    EXPECT_TRUE(object->Elements().empty());
    EXPECT_TRUE(array->Members().empty());
}

TEST(TJsonNode, strings_are_written_in_the_escaped_and_the_compact_form)
{
    const struct
    {
        QString Value;
        QString Escaped;
        QString Compact;
    } cases[] = {
        {u"销"_qs, R"("\u9500")", u"\"销\""_qs},
        {u"é"_qs, R"("\u00e9")", u"\"é\""_qs},
        {"a/b", R"("a\/b")", R"("a\/b")"},
        {"q\"\\", R"("q\"\\")", R"("q\"\\")"},
        {"\b\t\n\f\r", R"("\b\t\n\f\r")", R"("\b\t\n\f\r")"},
        {QString(QChar(1)) + QChar(0x1f), R"("\u0001\u001f")", R"("\u0001\u001f")"},
        {QString(QChar(0x7f)), "\"\x7f\"", "\"\x7f\""},
        {QString::fromUtf16(u"\U0001F600"), R"("\ud83d\ude00")", "\"" + QString::fromUtf16(u"\U0001F600") + "\""},
        {QString(QChar(0xD800)) + "x", R"("\ufffdx")", u"\"\uFFFDx\""_qs},
        {QString(QChar(0xDC00)), R"("\ufffd")", u"\"\uFFFD\""_qs},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Escaped.toStdString());
        const JsonPtr value = TJsonNode::String(c.Value);

        const QString escaped = value->AsJson(TJsonForm::Escaped);
        const QString compact = value->AsJson(TJsonForm::Compact);

        EXPECT_EQ(escaped, c.Escaped);
        EXPECT_EQ(compact, c.Compact);
        // Whatever form was written, reading it must give the same text back.
        EXPECT_EQ(TJsonNode::Parse(escaped)->AsString(), TJsonNode::Parse(compact)->AsString());
    }
}

TEST(TJsonNode, each_escaped_character_is_escaped_wherever_it_stands_in_a_long_text)
{
    const struct
    {
        QString Character;
        QString Escape;
    } cases[] = {
        {"\"", R"(\")"}, {"\\", R"(\\)"}, {"/", R"(\/)"}, {"\n", R"(\n)"},
        {QString(QChar(0x1f)), R"(\u001f)"}, {QString(QChar(0)), R"(\u0000)"},
    };
    // The character is tried at the 27 places in and around these 26 letters, so it meets each
    // offset of a scan that takes several characters in one step, its tail included.
    const QString plain = u"abcdefghijklmnopqrstuvwxyz"_qs;
    for (const auto &c : cases) {
        for (qsizetype at = 0; at <= plain.size(); ++at) {
            SCOPED_TRACE(c.Escape.toStdString() + " at " + std::to_string(at));
            // The Chinese character at the end puts text beyond ASCII behind the escaped
            // character, so the rest has to be converted correctly as well.
            const QString text = plain.left(at) + c.Character + plain.mid(at) + u"销"_qs;
            const QString written = "[\"" + plain.left(at) + c.Escape + plain.mid(at) + u"销\"]"_qs;
            const JsonPtr built = TJsonNode::Array();
            built->Append(TJsonNode::String(text));

            // One tree is parsed from bytes and the other is built from a QString. They may hold
            // their texts differently, but have to write the same.
            const JsonPtr read = TJsonNode::ParseUtf8(written.toUtf8());

            ASSERT_TRUE(read);
            EXPECT_EQ(built->AsJson(), written);
            EXPECT_EQ(read->AsJson(), written);
            EXPECT_EQ(read->AsJson(TJsonForm::Escaped), built->AsJson(TJsonForm::Escaped));
        }
    }
}

TEST(TJsonNode, written_text_reads_back_to_the_same_tree)
{
    const QString text = u"{\"名\":\"销 \\\"/\\n\",\"a\":[1,-2,0.5,1E-7,true,false,null,{},[]],"
                         u"\"o\":{\"x\":{\"y\":\"\\ud83d\\ude00\"}}}"_qs;
    const JsonPtr doc = TJsonNode::Parse(text);
    ASSERT_TRUE(doc);
    // The compact text of the first tree is the measure, which keeps the spelling and spacing of
    // the input out of the comparison.
    const QString expected = doc->AsJson(TJsonForm::Compact);

    for (const TJsonForm form : {TJsonForm::Escaped, TJsonForm::Compact, TJsonForm::Indented}) {
        SCOPED_TRACE(int(form));

        const JsonPtr again = TJsonNode::ParseUtf8(doc->AsJsonUtf8(form));

        ASSERT_TRUE(again);
        EXPECT_EQ(again->AsJson(TJsonForm::Compact), expected);
    }
}

// A key met again is copied from its first writing: short ones, one of
// exactly a copy step, long ones over several and escaped ones alike.
TEST(TJsonNode, repeated_keys_are_written_whole_whatever_their_length)
{
    const QByteArray plainKeys[] = {"a", QByteArray(30, 'b'), QByteArray(31, 'c'), QByteArray(70, 'd')};
    QByteArray members;
    for (const QByteArray &key : plainKeys)
        members += "\"" + key + "\":" + QByteArray::number(key.size()) + ",";
    // The last key arrives as escapes and is expected back as UTF-8 with its slash escaped, so the
    // text to repeat is the written form and not the one that was read.
    const QByteArray read = "{" + members + R"("\u540d\/x":5})";
    const QByteArray written = "{" + members + "\"\xe5\x90\x8d\\/x\":5}";
    // The object stands three times in the array: the first writing produces each key, the next
    // two can reuse it.
    const JsonPtr doc = TJsonNode::ParseUtf8("[" + read + "," + read + "," + read + "]");
    ASSERT_TRUE(doc);

    EXPECT_EQ(doc->AsJsonUtf8(TJsonForm::Compact), "[" + written + "," + written + "," + written + "]");
}

TEST(TJsonNode, each_text_written_has_only_its_own_bytes_however_long_the_one_before)
{
    // Builds a text of more than a megabyte before the tiny ones. If a writer kept its buffer
    // between calls, leftovers of the long text would show up behind [1,"a"].
    const JsonPtr longRow = TJsonNode::Array();
    for (int i = 0; i < 100000; ++i)
        longRow->Append(TJsonNode::String(QString("value %1").arg(i)));
    const QByteArray longText = longRow->AsJsonUtf8();
    ASSERT_TRUE(longText.startsWith("[\"value 0\",\"value 1\","));
    ASSERT_TRUE(longText.endsWith(",\"value 99999\"]"));

    EXPECT_EQ(TJsonNode::Parse("[1,\"a\"]")->AsJsonUtf8(), "[1,\"a\"]");
    EXPECT_EQ(TJsonNode::Integer(7)->AsString(), "7");
    // Going back to the long text after short ones must work as well.
    EXPECT_EQ(longRow->AsJsonUtf8(), longText);
}

TEST(TJsonNode, a_text_written_while_its_thread_ends_is_whole)
{
    QByteArray written;
    std::thread([&written] {
        struct TWriteAtExit
        {
            QByteArray &Out;
            // Runs while the thread shuts down and still before join returns, so written is filled
            // when it is checked.
            ~TWriteAtExit() { Out = TJsonNode::Parse(R"([1,"a"])")->AsJsonUtf8(); }
        };
        // Objects local to a thread are destroyed in reverse order of construction. This one has
        // to be built before the first write on the thread, otherwise its destructor would run
        // while the writer's own objects still exist.
        thread_local TWriteAtExit atExit{written};
        // The writer's own objects of the thread come after, so they end first.
        EXPECT_EQ(TJsonNode::Integer(1)->AsJsonUtf8(), "1");
    }).join();

    EXPECT_EQ(written, R"([1,"a"])");
}

TEST(TJsonNode, keys_of_documents_written_side_by_side_keep_their_own_texts)
{
    const JsonPtr first = TJsonNode::Parse(u"{\"a\":1,\"x/y\":{\"销\":2,\"a\":3}}"_qs);
    const JsonPtr second = TJsonNode::Parse(u"{\"b\":[{\"b\":4}],\"销\":5}"_qs);
    // Nodes of two documents end up in one tree, and first is stored twice with second in between.
    // The first keys differ (a and b) and 销 stands at different places, so a key text remembered
    // by position without regard to its document would come out wrong.
    const JsonPtr both = TJsonNode::Array();
    for (const JsonPtr &doc : {first, second, first})
        both->Append(doc);

    EXPECT_EQ(both->AsJson(TJsonForm::Compact),
              u"[{\"a\":1,\"x\\/y\":{\"销\":2,\"a\":3}},{\"b\":[{\"b\":4}],\"销\":5},"
              u"{\"a\":1,\"x\\/y\":{\"销\":2,\"a\":3}}]"_qs);
    EXPECT_EQ(both->AsJson(TJsonForm::Escaped),
              R"([{"a":1,"x\/y":{"\u9500":2,"a":3}},{"b":[{"b":4}],"\u9500":5},{"a":1,"x\/y":{"\u9500":2,"a":3}}])");
}

TEST(TJsonNode, indented_form_puts_one_member_a_line)
{
    const JsonPtr doc = TJsonNode::Parse(u"{\"a\":1,\"b\":[true,{}],\"c\":[],\"d\":{\"e\":\"销\"}}"_qs);

    // Two blanks for each level, CRLF line ends and a blank after the colon. Empty containers stay
    // on one line as {} and [].
    EXPECT_EQ(doc->AsJson(TJsonForm::Indented),
              u"{\r\n  \"a\": 1,\r\n  \"b\": [\r\n    true,\r\n    {}\r\n  ],\r\n  \"c\": [],\r\n"
              u"  \"d\": {\r\n    \"e\": \"销\"\r\n  }\r\n}"_qs);
}

TEST(TJsonNode, doubles_are_written_with_fifteen_digits_and_a_point_whatever_the_locale)
{
    // The settings are shared by the whole process, so the comma has to be undone at the end. The
    // checks in between are EXPECTs, which do not leave the test early and skip that.
    const plat::FormatSettings saved = plat::FormatSettings::Current();
    plat::FormatSettings comma = saved;
    comma.DecimalSeparator = u',';
    plat::FormatSettings::Set(comma);
    const struct
    {
        double Value;
        QString Text;
    } cases[] = {
        {2.5, "2.5"},
        {1.0 / 3, "0.333333333333333"},
        {0.1 + 0.2, "0.3"},
        {-1e20, "-1E20"},
        {123456789012345678.0, "1.23456789012346E17"},
        {std::numeric_limits<double>::quiet_NaN(), "null"},
        {std::numeric_limits<double>::infinity(), "null"},
        {-std::numeric_limits<double>::infinity(), "null"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Text.toStdString());

        EXPECT_EQ(TJsonNode::Double(c.Value)->AsJson(), c.Text);
    }
    EXPECT_EQ(TJsonNode::String("2.5")->AsDouble(), 2.5);
    // Reading ignores the locale too: with the comma set, "2.5" is still a number and "2,5" is
    // not.
    EXPECT_EQ(TJsonNode::String("2,5")->AsDouble(), 0);
    plat::FormatSettings::Set(saved);
}

// The number forms the writer takes apart: whole numbers held as doubles,
// the signs of zero, each end of the range rounded in integers, ties at
// the 16th digit (away from zero), carries into a new digit, 16 and 17
// significant digits, and subnormal values.
TEST(TJsonNode, double_texts_of_every_number_form)
{
    // 1234567890123.125 has 16 digits and is held exactly, so it is a true tie: it goes to .13,
    // where rounding to even would give .12. The value 999999999999999.5 carries into a sixteenth
    // digit and becomes 1E15, but 99999999999999.95 carries into a fifteenth and stays plain. On
    // the small side 0.00001 is the last plain power of ten; 0.000001 is written as 1E-6.
    const struct
    {
        double Value;
        const char *Text;
    } cases[] = {
        {100.0, "100"},
        {-7.0, "-7"},
        {9007199254740991.0, "9.00719925474099E15"},
        {9007199254740992.0, "9.00719925474099E15"},
        {999999999999999.0, "999999999999999"},
        {-0.0, "0"},
        {1e21, "1E21"},
        {-1e21, "-1E21"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {1234567890123.125, "1234567890123.13"},
        {-1234567890123.125, "-1234567890123.13"},
        {1234567890123.375, "1234567890123.38"},
        {999999999999999.5, "1E15"},
        {99999999999999.95, "100000000000000"},
        {0.1234567890123456, "0.123456789012346"},
        {-65.613616999999977, "-65.613617"},
        {41.000000000012, "41.000000000012"},
        {0.0001, "0.0001"},
        {0.000001, "1E-6"},
        {0.00001, "0.00001"},
        {0.000012345678901234567, "0.0000123456789012346"},
        {1e-8, "1E-8"},
        {9.999999999999999e-9, "1E-8"},
        {1.5e-9, "1.5E-9"},
        {5e-324, "5E-324"},
        {-2.2250738585072014e-308, "-2.2250738585072E-308"},
        {2.225073858507201e-308, "2.2250738585072E-308"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Text);

        EXPECT_EQ(TJsonNode::Double(c.Value)->AsJsonUtf8(), QByteArray(c.Text));
        // Ties the writer to the general formatting function, so the two cannot drift apart
        // unnoticed.
        EXPECT_EQ(TJsonNode::Double(c.Value)->AsJson(), plat::FormatGeneralInvariant(c.Value, 15));
    }
}

TEST(TJsonNode, double_text_is_the_general_float_text_for_every_magnitude)
{
    std::vector<double> values = {1e15, 1e16, 999999999999999.0, 9999999999999999.0, 123456789012345.5,
                                  1e-5, 0.00001, 9.99999e-6, 0.0001, -0.0, 5e-324, 1.79769313486231e308,
                                  0.1, 100, 1e21, 12345678.9, 1e-8, 9.999999999999999e-9, 1e-9,
                                  9007199254740991.0, 9007199254740992.0, 999999999999999.5, 1234567890123.125};
    // The fixed seed gives the same values in each run, so a failure can be repeated.
    QRandomGenerator random(19);
    for (int i = 0; i < 20000; ++i) {
        values.push_back(random.bounded(2000000) / 100.0 - 10000);
        // A factor from 0.5 to under 1.5 times a power of two from -100 to 99 gives middle
        // magnitudes with full precision.
        values.push_back(std::ldexp(random.generateDouble() + 0.5, int(random.bounded(200)) - 100));
        const std::uint64_t exponent = random.bounded(2046) + 1; // finite, not subnormal
        // Clears the 11 exponent bits of a random pattern and puts the chosen exponent in, which
        // keeps sign and fraction random. The exponent runs from 1 to 2046, since 0 would mean
        // zero or subnormal and 2047 infinity or NaN.
        values.push_back(std::bit_cast<double>((random.generate64() & ~(0x7FFull << 52)) | (exponent << 52)));
        // Ties at the 16th digit: 15 digits and a half, exactly held.
        values.push_back((double(random.bounded(1000000)) * 1000000000 + random.bounded(1000000000) + 0.5)
                         * (random.bounded(2) ? 1 : -1));
    }
    for (const double value : values) {
        SCOPED_TRACE(value);

        EXPECT_EQ(TJsonNode::Double(value)->AsJson(), plat::FormatGeneralInvariant(value, 15));
    }
}

TEST(TJsonNode, a_tree_built_on_workers_is_shared_safely)
{
    JsonPtr doc;
    // The thread that parsed the tree has ended before the tree is used, so nothing in it may
    // depend on that thread.
    std::thread([&] { doc = TJsonNode::Parse(R"({"rows":[[1],[2],[3],[4]]})"); }).join();
    ASSERT_TRUE(doc);
    const JsonPtr rows = doc->Get("rows");

    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t) {
        workers.emplace_back([rows] {
            for (int i = 0; i < 20000; ++i) {
                // The workers take and drop pointers to the same four rows at the same time. A
                // count of holders that lost an update would free a row too early or leave it
                // behind.
                const JsonPtr row = rows->At(i % 4);
                JsonPtr again = row;
                again = JsonPtr();
            }
        });
    }
    for (std::thread &w : workers)
        w.join();

    // The rows must still be whole after the threads have let go of them.
    EXPECT_EQ(doc->AsString(), R"({"rows":[[1],[2],[3],[4]]})");
}

TEST(TJsonNode, documents_are_read_and_freed_on_many_threads_at_once)
{
    QStringList rows;
    for (int i = 0; i < 100; ++i)
        rows << QString(R"([%1,"行%1",%1.5,null])").arg(i);
    // The text is spelled just as the writer gives it, for example [0,"行0",0.5,null] for the first
    // row, so it can be compared with AsString directly.
    const QString text = R"({"rows":[)" + rows.join(',') + "]}";
    std::atomic<int> mismatches{0};

    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t) {
        workers.emplace_back([&] {
            for (int i = 0; i < 200; ++i) {
                // Each round parses and frees a document of its own, 800 in total over four
                // threads, so the threads share the reading and freeing code but no tree.
                const JsonPtr doc = TJsonNode::Parse(text);
                // The workers only count their mismatches; the single check follows after the
                // threads have been joined.
                if (!doc || doc->AsString() != text)
                    ++mismatches;
            }
        });
    }
    for (std::thread &w : workers)
        w.join();

    EXPECT_EQ(mismatches, 0);
}
