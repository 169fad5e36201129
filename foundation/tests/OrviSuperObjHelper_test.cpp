#include "OrviSuperObjHelper.h"

#include "CodePage.h"
#include "OrviException.h"
#include "QuillTest.h"
#include "RaisedMessage.h"
#include "spOnlyReadStream.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>

#include <gtest/gtest.h>

using plat::JsonPtr;
using plat::TJsonNode;

namespace {

JsonPtr Json(const char *AText)
{
    JsonPtr result = TJsonNode::Parse(QString::fromUtf8(AText));
    EXPECT_TRUE(result) << AText;
    return result;
}

QString WriteFile(const QString &AName, const QByteArray &ABytes)
{
    const QString path = quilltest::MakeTempDir(QStringLiteral("load")) + AName;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(ABytes);
    return path;
}

QByteArray ReadBytes(const QString &APath)
{
    QFile file(APath);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

} // namespace

TEST(TOrviSuperObjHelper, file_with_mark_and_only_blanks_is_an_empty_file)
{
    const QString path = WriteFile(QStringLiteral("blank.json"), QByteArray("\xEF\xBB\xBF  \r\n\t "));

    const QString message = RaisedMessage<EOrviTopException>([&] { TOrviSuperObjHelper::LoadFromFile(path); });

    EXPECT_EQ(message, path + QStringLiteral("为空文件"));
}

TEST(TOrviSuperObjHelper, file_encoding_comes_from_its_mark_else_the_given_one_else_ansi)
{
    const QString text = QStringLiteral("{\"销\":\"售\"}");
    const QByteArray utf16Le = QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    struct TCase
    {
        const char *Name;
        QByteArray Bytes;
        std::optional<QStringConverter::Encoding> Encoding;
    } cases[] = {
        {"ansi without mark", plat::ToAnsi(text), std::nullopt},
        {"utf-8 mark", QByteArray("\xEF\xBB\xBF") + text.toUtf8(), std::nullopt},
        {"utf-8 mark wins over a given encoding", QByteArray("\xEF\xBB\xBF") + text.toUtf8(), QStringConverter::Latin1},
        {"utf-16 mark", utf16Le, std::nullopt},
        {"given utf-8", text.toUtf8(), QStringConverter::Utf8},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const QString path = WriteFile(QStringLiteral("doc.json"), c.Bytes);

        const JsonPtr loaded = TOrviSuperObjHelper::LoadFromFile(path, c.Encoding);

        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->GetString(QStringLiteral("销")), QStringLiteral("售"));
    }
}

TEST(TOrviSuperObjHelper, file_that_does_not_parse_gives_no_value_and_a_missing_file_raises)
{
    const QString broken = WriteFile(QStringLiteral("broken.json"), "{\"a\":");

    EXPECT_FALSE(TOrviSuperObjHelper::LoadFromFile(broken));
    EXPECT_THROW(TOrviSuperObjHelper::LoadFromFile(broken + QStringLiteral(".missing")), EFOpenError);
}

TEST(TOrviSuperObjHelper, stream_reads_from_its_position_and_refuses_blank_content)
{
    QByteArray bytes("xx{\"a\":1}");
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    buffer.seek(2);
    QByteArray blanks(" \r\n ");
    QBuffer blank(&blanks);
    blank.open(QIODevice::ReadOnly);
    QByteArray none;
    QBuffer empty(&none);
    empty.open(QIODevice::ReadOnly);

    const JsonPtr loaded = TOrviSuperObjHelper::LoadFromStream(&buffer);

    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->GetInteger(QStringLiteral("a")), 1);
    EXPECT_FALSE(TOrviSuperObjHelper::LoadFromStream(nullptr));
    EXPECT_FALSE(TOrviSuperObjHelper::LoadFromStream(&empty));
    EXPECT_EQ(RaisedMessage<EOrviTopException>([&] { TOrviSuperObjHelper::LoadFromStream(&blank); }),
              QStringLiteral("%JSON内容为空"));
}

TEST(TOrviSuperObjHelper, save_makes_the_folder_and_writes_compact_text_without_mark)
{
    const QString path = quilltest::MakeTempDir(QStringLiteral("save")) + QStringLiteral("a/b/doc.json");
    const JsonPtr doc = Json(R"({"名":[1, 2.5, true]})");

    TOrviSuperObjHelper::SaveToFile(doc, path);
    TOrviSuperObjHelper::SaveToFile(Json(R"({"x":"y"})"), path + QStringLiteral(".16"), QStringConverter::Utf16LE);

    EXPECT_EQ(ReadBytes(path), QStringLiteral(R"({"名":[1,2.5,true]})").toUtf8());
    EXPECT_EQ(ReadBytes(path + QStringLiteral(".16")).size(), 2 * 9);
    // Without a mark the text reads as UTF-8 only when the caller says so.
    EXPECT_EQ(TOrviSuperObjHelper::LoadFromFile(path, QStringConverter::Utf8)->AsJson(), doc->AsJson());
}

TEST(TOrviSuperObjHelper, safe_save_reports_a_failure_instead_of_raising)
{
    const QString blocker = WriteFile(QStringLiteral("file"), "x");

    EXPECT_THROW(TOrviSuperObjHelper::SaveToFile(Json("{}"), blocker + QStringLiteral("/doc.json")), Exception);
    EXPECT_FALSE(TOrviSuperObjHelper::SafeSaveToFile(Json("{}"), blocker + QStringLiteral("/doc.json")));
}

TEST(TOrviSuperObjHelper, rect_shorthand_reads_by_element_count)
{
    struct TCase
    {
        const char *Json;
        plat::TRect Expected;
    } cases[] = {
        {R"({"r":[5]})", {5, 5, 5, 5}},
        {R"({"r":[1,2]})", {1, 2, 1, 2}},
        {R"({"r":[1,2,3]})", {1, 3, 2, 3}},
        {R"({"r":[1,2,3,4]})", {1, 2, 3, 4}},
        {R"({"r":[1,2,3,4,5]})", {1, 2, 3, 4}},
        {R"({"r":[]})", {0, 0, 0, 0}},
        {R"({"r":{"left":1,"right":3,"bottom":4}})", {1, 0, 3, 4}},
        {R"({"r":"text"})", {9, 9, 9, 9}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Json);
        plat::TRect rect{9, 9, 9, 9};

        EXPECT_TRUE(TOrviSuperObjHelper::ReadFromJsonPropAsRect(Json(c.Json), QStringLiteral("r"), rect, TOrviRaise::No));

        EXPECT_EQ(rect, c.Expected);
    }
}

TEST(TOrviSuperObjHelper, missing_member_raises_only_when_asked)
{
    plat::TRect rect{7, 7, 7, 7};
    QString text = QStringLiteral("kept");

    EXPECT_FALSE(TOrviSuperObjHelper::ReadFromJsonPropAsRect(Json("{}"), QStringLiteral("r"), rect, TOrviRaise::No));
    EXPECT_FALSE(TOrviSuperObjHelper::ReadFromJsonPropAsStr(nullptr, QStringLiteral("s"), text, TOrviRaise::No));
    EXPECT_EQ(rect, (plat::TRect{7, 7, 7, 7}));
    EXPECT_EQ(text, QStringLiteral("kept"));
    const JsonPtr empty = Json("{}");
    EXPECT_EQ(RaisedMessage<EOrviException>([&] {
                  TOrviSuperObjHelper::ReadFromJsonPropAsRect(empty, QStringLiteral("r"), rect, TOrviRaise::Yes);
              }),
              QStringLiteral("读取属性[r]不存在,请检查!"));
    EXPECT_EQ(RaisedMessage<EOrviException>([&] {
                  TOrviSuperObjHelper::ReadFromJsonPropAsStr(empty, QStringLiteral("s"), text, TOrviRaise::Yes);
              }),
              QStringLiteral("读取属性[s]不存在,请检查!"));
}

TEST(TOrviSuperObjHelper, written_rects_read_back)
{
    const plat::TRect rect{1, 2, 3, 4};
    const JsonPtr obj = TJsonNode::Object();

    TOrviSuperObjHelper::WriteRectArg(obj, QStringLiteral("a"), rect);
    TOrviSuperObjHelper::WriteRectObj(obj, QStringLiteral("o"), rect);

    EXPECT_EQ(obj->AsJson(), QStringLiteral(R"({"a":[1,2,3,4],"o":{"left":1,"right":3,"top":2,"bottom":4}})"));
    for (const QString &key : {QStringLiteral("a"), QStringLiteral("o")}) {
        plat::TRect back;
        TOrviSuperObjHelper::ReadFromJsonPropAsRect(obj, key, back, TOrviRaise::Yes);
        EXPECT_EQ(back, rect);
    }
}

TEST(TOrviSuperObjHelper, geometry_prefers_the_short_key_then_the_long_one_then_the_default)
{
    struct TCase
    {
        const char *Json;
        int Width, Height, Left, Top;
    } cases[] = {
        {R"({"w":1,"width":2,"h":3,"height":4,"x":5,"left":6,"y":7,"top":8})", 1, 3, 5, 7},
        {R"({"width":2,"height":4,"left":6,"top":8})", 2, 4, 6, 8},
        {R"({"w":null,"width":2})", 2, -1, -1, -1},
        {R"({})", -1, -1, -1, -1},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Json);
        const JsonPtr obj = Json(c.Json);

        EXPECT_EQ(TOrviSuperObjHelper::GetWidth(obj, -1), c.Width);
        EXPECT_EQ(TOrviSuperObjHelper::GetHeight(obj, -1), c.Height);
        EXPECT_EQ(TOrviSuperObjHelper::GetLeft(obj, -1), c.Left);
        EXPECT_EQ(TOrviSuperObjHelper::GetTop(obj, -1), c.Top);
    }
    EXPECT_EQ(TOrviSuperObjHelper::GetWidth(nullptr, 800), 800);
    EXPECT_EQ(TOrviSuperObjHelper::GetWidthJo(Json(R"({"width":{"min":"1px"}})"))->GetString(QStringLiteral("min")),
              QStringLiteral("1px"));
    EXPECT_FALSE(TOrviSuperObjHelper::GetTopJo(Json("{}")));
}

TEST(TOrviSuperObjHelper, optional_members_give_the_default_when_absent_or_null)
{
    const JsonPtr obj = Json(R"({"b":false,"i":12,"big":12345678901,"d":2.5,"s":12,"n":null})");

    EXPECT_FALSE(TOrviSuperObjHelper::OptBooleanProp(obj, QStringLiteral("b"), true));
    EXPECT_TRUE(TOrviSuperObjHelper::OptBooleanProp(obj, QStringLiteral("n"), true));
    EXPECT_EQ(TOrviSuperObjHelper::OptIntProp(obj, QStringLiteral("i"), 5), 12);
    EXPECT_EQ(TOrviSuperObjHelper::OptIntProp(obj, QStringLiteral("big"), std::int64_t(0)), 12345678901);
    EXPECT_EQ(TOrviSuperObjHelper::OptIntProp(obj, QStringLiteral("none"), 5), 5);
    EXPECT_EQ(TOrviSuperObjHelper::OptDoubleProp(obj, QStringLiteral("d"), 0), 2.5);
    EXPECT_EQ(TOrviSuperObjHelper::OptStringProp(obj, QStringLiteral("s"), QString()), QStringLiteral("12"));
    EXPECT_EQ(TOrviSuperObjHelper::OptStringProp(nullptr, QStringLiteral("s"), QStringLiteral("d")), QStringLiteral("d"));
}

TEST(TOrviSuperObjHelper, present_reads_see_null_members_and_leave_absent_ones)
{
    const JsonPtr obj = Json(R"({"b":true,"i":"7","n":null})");
    bool flag = false;
    int number = 3;
    QString text;

    EXPECT_TRUE(TOrviSuperObjHelper::ReadFromJsonPropAsBool(obj, QStringLiteral("b"), flag));
    EXPECT_TRUE(TOrviSuperObjHelper::ReadFromJsonPropAsInt(obj, QStringLiteral("i"), number));
    EXPECT_FALSE(TOrviSuperObjHelper::ReadFromJsonPropAsInt(obj, QStringLiteral("x"), number));
    EXPECT_TRUE(TOrviSuperObjHelper::ReadFromJsonPropAsStr(obj, QStringLiteral("n"), text, TOrviRaise::No));

    EXPECT_TRUE(flag);
    EXPECT_EQ(number, 7);
    EXPECT_EQ(text, QString());
}

TEST(TOrviSuperObjHelper, conditional_writers_write_only_the_named_case)
{
    const JsonPtr obj = TJsonNode::Object();

    TOrviSuperObjHelper::WriteBoolIfTrue(obj, QStringLiteral("t1"), true);
    TOrviSuperObjHelper::WriteBoolIfTrue(obj, QStringLiteral("t0"), false);
    TOrviSuperObjHelper::WriteBoolIfFalse(obj, QStringLiteral("f1"), true);
    TOrviSuperObjHelper::WriteBoolIfFalse(obj, QStringLiteral("f0"), false);
    TOrviSuperObjHelper::WriteIntIfNonZero(obj, QStringLiteral("i0"), 0);
    TOrviSuperObjHelper::WriteIntIfNonZero(obj, QStringLiteral("i1"), -1);
    TOrviSuperObjHelper::WriteIntIfNonZero(nullptr, QStringLiteral("i1"), -1);

    EXPECT_EQ(obj->AsJson(), QStringLiteral(R"({"t1":true,"f0":false,"i1":-1})"));
}

TEST(TOrviSuperObjHelper, string_arrays_round_trip_through_text_forms)
{
    QStringList list{QStringLiteral("stale")};

    const JsonPtr fromText = TOrviSuperObjHelper::GetArrayJo(QStringLiteral(" a , b,c "));
    TOrviSuperObjHelper::GetStrsInJsonAry(list, Json(R"(["x", 12, {"k":"值"}, null])"));

    EXPECT_EQ(fromText->AsJson(), QStringLiteral(R"(["a","b","c"])"));
    EXPECT_EQ(list, (QStringList{QStringLiteral("x"), QStringLiteral("12"), QStringLiteral(R"({"k":"值"})"), QString()}));
    TOrviSuperObjHelper::GetStrsInJsonAry(list, nullptr);
    EXPECT_TRUE(list.isEmpty());
}

TEST(TOrviSuperObjHelper, property_names_come_in_order_and_only_from_objects)
{
    EXPECT_EQ(TOrviSuperObjHelper::GetJsonPropNameAry(Json(R"({"b":1,"a":2})"))->AsJson(), QStringLiteral(R"(["b","a"])"));
    EXPECT_FALSE(TOrviSuperObjHelper::GetJsonPropNameAry(nullptr));
    EXPECT_EQ(RaisedMessage<EOrviTopException>([] { TOrviSuperObjHelper::GetJsonPropNameAry(Json("[1]")); }),
              QStringLiteral("json对象不是Object类型"));
}

TEST(TOrviSuperObjHelper, array_slots_are_null_or_empty_by_kind)
{
    const JsonPtr array = Json(R"([null, "", "x", 0, []])");
    struct TCase
    {
        int Index;
        bool Null, Empty;
    } cases[] = {{0, true, true}, {1, false, true}, {2, false, false}, {3, false, false}, {4, false, false},
                 {5, true, true}, {-1, true, true}};
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Index);
        EXPECT_EQ(TOrviSuperObjHelper::IsNullInAry(array, c.Index), c.Null);
        EXPECT_EQ(TOrviSuperObjHelper::IsEmptyInAry(array, c.Index), c.Empty);
    }
    EXPECT_TRUE(TOrviSuperObjHelper::IsNullInAry(nullptr, 0));
    EXPECT_TRUE(TOrviSuperObjHelper::IsObject(Json("{}")));
    EXPECT_FALSE(TOrviSuperObjHelper::IsObject(Json("[]")));
}
