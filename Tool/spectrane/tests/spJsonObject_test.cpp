#include "spJsonObject.h"

#include "Exception.h"
#include "spCustomDataObject.h"

#include <QuillTest.h>

#include <gtest/gtest.h>

#include <QtCore/QDateTime>
#include <QtCore/QPoint>

#include <thread>

namespace {

TspDataRef Parse(const QString &AText) { return TspJsonObject::ParseJsonStr(AText); }

} // namespace

TEST(TspJsonObject, gives_none_for_null_empty_and_malformed_texts)
{
    const QString texts[] = {
        "null",
        "",
        "   ",
        "{",
        "[1,2",
        "{\"a\":}",
        "{\"a\" 1}",
        "[1,]",
        "{\"a\":1,}",
        "// c\n1",
        "[1] x",
        "1 2",
        "'a'",
        "{a:1}",
        "NaN",
        "\"open",
        "01",
        "1e400",
        "-922335786032400001E307",
        "17976931348623159" + QString(292, u'0') + "e-0",
        "{\"name\":-23372.1068857076744073702025E0315}",
        "-",
        "1.",
        QString("1") + QChar(0) + "2",
        QString(300, u'[') + QString(300, u']'),
    };
    for (const QString &text : texts) {
        SCOPED_TRACE(text.left(40).toStdString());
        EXPECT_FALSE(Parse(text));
    }
}

// A document that is null alone reads as none, as every null does.
TEST(TspJsonObject, reads_every_valid_case_of_the_conformance_suite_and_refuses_every_invalid_one)
{
    const std::vector<quilltest::TJsonSuiteCase> cases = quilltest::JsonSuiteCases();
    ASSERT_EQ(cases.size(), 318u);
    for (const quilltest::TJsonSuiteCase &c : cases) {
        SCOPED_TRACE(c.Name.toStdString());

        const bool read = bool(Parse(QString::fromUtf8(c.Text)));

        if (!c.Name.startsWith("i_")) {
            EXPECT_EQ(read, c.Name.startsWith("y_") && c.Text.trimmed() != "null");
        }
    }
}

TEST(TspJsonObject, each_escaped_lone_surrogate_reads_as_one_replacement_character)
{
    const struct
    {
        const char *Text;
        const char16_t *Expected;
    } cases[] = {
        {R"(["\ude25"])", u"\uFFFD"},
        {R"(["\uD800"])", u"\uFFFD"},
        {R"(["\ud800x\ud83d\ude00"])", u"\uFFFDx\U0001F600"},
        {R"(["\\ud800"])", u"\\ud800"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Text);

        const TspDataRef value = Parse(QString::fromUtf8(c.Text));

        ASSERT_TRUE(value);
        EXPECT_EQ(value->AsArray()->GetS(0), QString::fromUtf16(c.Expected));
    }
}

// A surrogate in the text itself must come with its other half, in texts and
// keys alike, wherever it stands.
TEST(TspJsonObject, refuses_a_lone_surrogate_in_the_text_and_reads_a_pair)
{
    const QChar high(char16_t(0xD83D));
    const QChar low(char16_t(0xDE00));
    const QString pair = QString(high) + low;
    for (int at = 0; at < 6; ++at) {
        SCOPED_TRACE(at);
        const QString before(at, u'x');
        const struct
        {
            QString Inner;
            bool Read;
        } cases[] = {
            {before + pair, true},
            {before + pair + pair + "y", true},
            {before + high, false},
            {before + low, false},
            {before + high + "y", false},
            {before + low + high, false},
            {before + high + high + low, false},
        };
        for (const auto &c : cases) {
            const TspDataRef text = Parse("[\"" + c.Inner + "\"]");
            EXPECT_EQ(bool(text), c.Read);
            if (text) {
                EXPECT_EQ(text->AsArray()->GetS(0), c.Inner);
            }
            const TspDataRef key = Parse("{\"" + c.Inner + "\":1}");
            EXPECT_EQ(bool(key), c.Read);
            if (key) {
                EXPECT_EQ(key->AsObject()->GetI(c.Inner), 1);
            }
        }
    }
}

// Plain runs of a text are scanned several characters at a time, so each
// kind of character that ends a run is tried at every position of a word.
TEST(TspJsonObject, reads_each_special_character_at_every_position_of_a_text)
{
    const struct
    {
        QString Written;
        QString Read;
    } specials[] = {
        {"\\\"", "\""},
        {"\\\\", "\\"},
        {"\\n", "\n"},
        {"\\u4e2d", QStringLiteral("\u4e2d")},
        {"\\ud83d\\ude00", QString::fromUtf16(u"\U0001F600")},
        {QString::fromUtf16(u"\U0001F600"), QString::fromUtf16(u"\U0001F600")},
        {QStringLiteral("\u4e2d"), QStringLiteral("\u4e2d")},
    };
    for (const auto &special : specials) {
        for (int at = 0; at < 9; ++at) {
            const QString head(at, u'a');
            const QString tail(9 - at, u'b');
            SCOPED_TRACE((special.Read + " at " + QString::number(at)).toStdString());

            const TspDataRef value = Parse("[\"" + head + special.Written + tail + "\"]");

            ASSERT_TRUE(value);
            EXPECT_EQ(value->AsArray()->GetS(0), head + special.Read + tail);
        }
    }
}

TEST(TspJsonObject, accepts_nesting_up_to_the_limit)
{
    const int depth = TspJsonObject::MaxDepth;

    TspDataRef value = Parse(QString(depth, u'[') + QString(depth, u']'));

    ASSERT_TRUE(value);
    EXPECT_EQ(value->AsJSON(), QString(depth, u'[') + QString(depth, u']'));
    EXPECT_FALSE(Parse(QString(depth + 1, u'[') + QString(depth + 1, u']')));
}

TEST(TspJsonObject, deep_malformed_input_does_not_exhaust_the_stack)
{
    EXPECT_FALSE(Parse(QString(1000000, u'[')));
    EXPECT_FALSE(Parse(QString(500000, u'{').replace(QString("{"), QString("{\"a\":"))));
}

TEST(TspJsonObject, null_members_are_left_out_and_null_entries_stay_empty)
{
    TspRef<IDataObject> object = Parse("{\"a\":null,\"b\":[1,null,3]}")->AsObject();

    ASSERT_TRUE(object);
    EXPECT_FALSE(object->HasData("a"));
    TspRef<IDataArray> items = object->GetA("b");
    ASSERT_TRUE(items);
    EXPECT_EQ(items->Length(), 3);
    EXPECT_FALSE(items->GetItem(1));
    EXPECT_EQ(object->AsJSON(), "{\"b\":[1,null,3]}");
}

TEST(TspJsonObject, numbers_become_integers_or_floats)
{
    const struct
    {
        QString Text;
        TspDataType Type;
        QString Json;
    } cases[] = {
        {"5", dtInteger, "5"},
        {"-9223372036854775808", dtInteger, "-9223372036854775808"},
        {"18446744073709551615", dtFloat, "1.84467440737096E19"},
        {"1.5", dtFloat, "1.5"},
        {"1e2", dtFloat, "100"},
        {"0.1", dtFloat, "0.1"},
        {"1E20", dtFloat, "1E20"},
        {"0E201", dtFloat, "0"},
        {"1e-400", dtFloat, "0"},
        {"0." + QString(400, u'0') + "1e-5", dtFloat, "0"},
        {"-9223372036854775809", dtFloat, "-9.22337203685478E18"},
        {"123456789012345678e-17", dtFloat, "1.23456789012346"},
        {"1.7976931348623157e308", dtFloat, "1.79769313486231E308"},
        {"-1.7976931348623157e308", dtFloat, "-1.79769313486231E308"},
        {"0." + QString(400, u'0') + "1", dtFloat, "0"},
        {"0." + QString(400, u'0') + "1E5", dtFloat, "0"},
        {"true", dtBoolean, "true"},
        {"\"\\u4e2d\\n\"", dtString, "\"\\u4e2d\\n\""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Text.toStdString());
        TspDataRef value = Parse(c.Text);

        ASSERT_TRUE(value);
        EXPECT_EQ(value->GetDataType(), c.Type);
        EXPECT_EQ(value->AsJSON(), c.Json);
        const TspDataRef written = Parse(c.Json);
        ASSERT_TRUE(written);
        EXPECT_EQ(written->AsJSON(), c.Json);
    }
}

TEST(TspJsonObject, member_order_is_the_object_order_and_the_last_duplicate_wins)
{
    TspDataRef value = Parse(QStringLiteral(" {\"a\":1, \"b\":\"\u4e2d\u6587\", \"a\":2, \"AA\":0, \"@E\":{}} "));

    ASSERT_TRUE(value);
    EXPECT_EQ(value->AsString(), QStringLiteral("{\"@E\":{},\"AA\":0,\"b\":\"\u4e2d\u6587\",\"a\":2}"));
}

TEST(TspJsonObject, written_text_reads_back_equal)
{
    const QString text = QStringLiteral(
        "{\"list\":[1,2.5,\"x\",true,false,null,{\"k\":[]}],\"name\":\"\u540d\\\"q\",\"n\":-7}");

    TspDataRef first = Parse(text);
    ASSERT_TRUE(first);
    TspDataRef again = Parse(first->AsJSON());

    ASSERT_TRUE(again);
    EXPECT_TRUE(first->IsEqual(again.get()));
    EXPECT_EQ(again->AsString(), first->AsString());
}

// A large text's values share their memory: whatever outlives the document
// must stay intact while later documents are read, and may be freed on
// another thread.
TEST(TspJsonObject, values_of_a_large_text_outlive_their_document)
{
    QString text = "[";
    for (int i = 0; i < 5000; ++i)
        text += QString("%1{\"id\":%2,\"name\":\"n%2\",\"tags\":[1.5,true,\"%2\"]}").arg(i ? "," : "").arg(i);
    text += "]";
    TspRef<IDataArray> items = Parse(text)->AsArray();
    ASSERT_TRUE(items);
    TspRef<IDataObject> kept = items->GetO(4999);
    TspDataRef elsewhere = items->GetO(10);
    const QString keptText = kept->AsString();

    items.reset();
    for (int round = 0; round < 3; ++round)
        EXPECT_TRUE(Parse(text));
    kept->SetI("more", 1);
    std::thread([&elsewhere] { elsewhere.reset(); }).join();

    EXPECT_EQ(kept->GetS("name"), "n4999");
    EXPECT_EQ(kept->GetA("tags")->AsString(), "[1.5,true,\"4999\"]");
    kept->SetData("more", nullptr);
    EXPECT_EQ(kept->AsString(), keptText);
    std::thread([kept = std::move(kept)]() mutable { kept.reset(); }).join();
    EXPECT_TRUE(Parse(text));
}

TEST(TspJsonSupport, factory_makes_containers_around_values)
{
    TspRef<IDataObject> inner = TspJsonSupport::CreateObject();
    inner->SetI("x", 1);

    TspRef<IDataObject> outer = TspJsonSupport::CreateObject("in", inner);
    TspRef<IDataArray> single = TspJsonSupport::CreateArray(inner);
    TspRef<IDataArray> empty = TspJsonSupport::CreateArray(TspRef<IDataObject>());

    EXPECT_EQ(outer->GetO("in").get(), inner.get());
    EXPECT_TRUE(TspJsonSupport::CreateObject("in", nullptr)->IsEmpty());
    EXPECT_EQ(single->GetO(0).get(), inner.get());
    EXPECT_EQ(empty->Length(), 1);
    EXPECT_FALSE(empty->GetItem(0));
}

TEST(TspJsonSupport, array_items_follow_the_argument_kinds)
{
    int local = 0;

    TspRef<IDataArray> items = TspJsonSupport::CreateArray(1, QString("s"), true, 'c', u'\u4e2d', 2.5, "text",
                                                           static_cast<void *>(nullptr), &local, QVariant());

    ASSERT_EQ(items->Length(), 10);
    EXPECT_EQ(items->GetItem(0)->GetDataType(), dtInteger);
    EXPECT_EQ(items->GetItem(1)->GetDataType(), dtString);
    EXPECT_EQ(items->GetItem(2)->GetDataType(), dtBoolean);
    EXPECT_EQ(items->GetS(3), "c");
    EXPECT_EQ(items->GetS(4), QStringLiteral("\u4e2d"));
    EXPECT_EQ(items->GetItem(5)->GetDataType(), dtFloat);
    EXPECT_EQ(items->GetS(6), "text");
    EXPECT_FALSE(items->GetItem(7));
    EXPECT_EQ(items->GetI(8), std::int64_t(reinterpret_cast<std::intptr_t>(&local)));
    EXPECT_FALSE(items->GetItem(9));
}

TEST(TspJsonSupport, variants_map_to_value_kinds)
{
    EXPECT_FALSE(TspJsonSupport::CreateObject(QVariant()));
    EXPECT_FALSE(TspJsonSupport::CreateObject(QVariant::fromValue(nullptr)));
    EXPECT_EQ(TspJsonSupport::CreateObject(QVariant(uint(4000000000u)))->AsInt(), 4000000000);
    EXPECT_EQ(TspJsonSupport::CreateObject(QVariant(1.5f))->GetDataType(), dtFloat);
    EXPECT_EQ(TspJsonSupport::CreateObject(QVariant(QString("x")))->GetDataType(), dtString);
    EXPECT_EQ(TspJsonSupport::CreateObject(QVariant(false))->GetDataType(), dtBoolean);
    const QDateTime when = QDateTime::fromMSecsSinceEpoch(86400000, Qt::UTC);
    TspDataRef date = TspJsonSupport::CreateObject(QVariant(when));
    EXPECT_EQ(date->GetDataType(), dtDateTime);
    EXPECT_EQ(date->AsInt(), 86400000);
    EXPECT_THROW(TspJsonSupport::CreateObject(QVariant(QPoint(1, 2))), EPlainError);
}

TEST(TspJsonSupport, streams_by_address_bytes_or_wrapped_stream)
{
    const char bytes[] = {'\x0a', '\xff'};

    TspRef<IDataStream> address = TspJsonSupport::CreateStream("http://h/", "png");
    TspRef<IDataStream> copy = TspJsonSupport::CreateStream(bytes, 2, "png", "hex");

    EXPECT_EQ(address->GetURL(), "http://h/");
    EXPECT_EQ(copy->AsJSON(), "{\"content-type\":\"png\",\"encoding\":\"hex\",\"data\":\"0AFF\"}");
    EXPECT_EQ(TspJsonSupport::CreateStream(copy->GetStream(nullptr, nullptr), "png", "hex")->AsJSON(),
              copy->AsJSON());
}
