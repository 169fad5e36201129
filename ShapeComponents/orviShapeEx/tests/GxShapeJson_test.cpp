/*
 * Checks the conversion between shapes and JSON, from colours, fonts, points and object lists up
 * to whole shape trees. The plain TEST cases call the conversion functions on values and need no
 * scene, while the ShapeJson fixture sets up a context with a root shape and saves, loads or
 * creates boxes under it. A tree is loaded in two steps: the first sets the state and builds the
 * children, and LoadChildrenFromJson then hands the children their part of the same JSON. TPassBox
 * and TItem record what such a later step gives them, so that it can be compared with the source
 * text.
 */
#include "GxShapeJson.h"
#include "QuillTest.h"
#include "ShapeTestKit.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtGui/QFont>

#include <gtest/gtest.h>

using namespace shapetest;
using GxNewShapeBases::TShapeManager;
using plat::JsonPtr;
using plat::TJsonNode;
using namespace GxShapeJson;

namespace GxShapeJsonTest {

// A box that records what the second loading pass handed it.
class TPassBox : public TBox
{
public:
    // The record is a local static, so it is built on first use and its address stays the same for
    // the comparisons and hooks that take it by pointer.
    static const TGxShapeClass &ClassRecord()
    {
        static const TGxShapeClass record{"TPassBox", &TBox::ClassRecord(), &GxCreateShape<TPassBox>,
                                          &GxBareShape<TPassBox>};
        return record;
    }
    const TGxShapeClass &ShapeClass() const override { return ClassRecord(); }
    // Stores the text first and then calls the base method, which passes the JSON on to the
    // children. A null AJson is stored as "none", which differs from the empty SecondPass of a box
    // that was not reached.
    void LoadChildrenFromJson(const JsonPtr &AJson) override
    {
        SecondPass = AJson ? AJson->AsJson() : QStringLiteral("none");
        TBox::LoadChildrenFromJson(AJson);
    }

    QString SecondPass;
};

// An item of a JSON list that records its loading.
class TItem : public IJsonItemPersist
{
public:
    // Reads the id from the JSON it is given and does not copy Id, so After shows which array
    // element the later pass paired with this item.
    void AfterLoadJson(const JsonPtr &AJson) override { After = AJson->GetString(QStringLiteral("id")); }
    void SaveToJson(const JsonPtr &AJson) override { AJson->SetString(QStringLiteral("id"), Id); }
    void LoadFromJson(const JsonPtr &AJson) override { Id = AJson->GetString(QStringLiteral("id")); }

    QString Id;
    QString After;
};

class ShapeJson : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FRoot = TShapeManager::Create(&FContext);
        FViewPort.Root = FRoot.get();
    }

    // Returns a plain pointer, while the reference from Create ends with the statement. The shape
    // lives on because AParent holds it, so the pointer must not be used after the shape has left
    // its parent. T must be the class of the record, or the cast is invalid.
    template <class T = TBox>
    T *New(IShape *AParent)
    {
        return static_cast<T *>(TGxShape::Create(T::ClassRecord(), AParent)->GetObject());
    }

    // Names the classes that the tests create from JSON. TNone is not in the list, and the tests
    // that use it expect no shape.
    TClassHooks FHooks{&TBox::ClassRecord(), &TPassBox::ClassRecord()};
    TViewPort FViewPort;
    TListener FListener;
    // Takes the addresses of the view port and the listener, so both are declared above it and
    // constructed first.
    TGxBasicGraphicContext FContext{&FViewPort, &FListener};
    TspRef<TShapeManager> FRoot;
};

} // namespace GxShapeJsonTest

using namespace GxShapeJsonTest;

TEST(GxShapeJson, colour_texts)
{
    constexpr TOrviColor def = 0x12345678;
    // Alpha is laid out as AARRGGBB, while the platform colour has red in the lowest byte, so
    // "#80FF0000" gives 0x80FF0000 and 0x800000FF. Six digits get an alpha of FF in the first form
    // and 00 in the second. A pair that is not hexadecimal counts as 0, but a missing # or a wrong
    // length returns the default unchanged in both forms.
    const struct
    {
        const char *Text;
        TOrviColor Alpha;
        plat::TColor Platform;
    } cases[] = {
        {"#FF0000", 0xFFFF0000, 0x000000FF},
        {"#80FF0000", 0x80FF0000, 0x800000FF},
        {"#0000ff", 0xFF0000FF, 0x00FF0000},
        {"#FFZZ00", 0xFFFF0000, 0x000000FF},
        {"FF0000", def, def},
        {"#F00", def, def},
        {"", def, def},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(HtmlToAlphaColor(QString::fromLatin1(c.Text), def), c.Alpha);
        EXPECT_EQ(HtmlToColor(QString::fromLatin1(c.Text), def), c.Platform);
    }
    EXPECT_EQ(ColorToHtml(0x0000FF00), QStringLiteral("#00FF00"));
    // The lowest byte, 0x56, is red and is written first.
    EXPECT_EQ(ColorToHtml(0x00123456), QStringLiteral("#563412"));
    EXPECT_EQ(AlphaColorToHtml(0x80FF0A00), QStringLiteral("#80FF0A00"));
    // A system colour has to be resolved before its bytes are written, so it must give the same
    // text as its resolved RGB value.
    const plat::TColor window = plat::SystemColor(plat::COLOR_WINDOW);
    EXPECT_EQ(ColorToHtml(window), ColorToHtml(plat::ColorToRGB(window)));
}

TEST(GxShapeJson, fonts_write_styles_only_when_set_and_read_size_with_pixels_per_inch)
{
    TOrviFontRecord font;
    font.Name = QStringLiteral("宋体");
    font.Color = 0x000000FF;
    // The record holds a negative height and the JSON its absolute value, so -12 is written as 12.
    font.Height = -12;
    EXPECT_EQ(FontToJson(&font)->AsJson(),
              QStringLiteral(R"({"charset":1,"color":"#FF0000","name":"宋体","orientation":0,"pitch":"fpDefault","height":12})"));
    font.Style = ofsBold | ofsUnderline;
    EXPECT_EQ(FontToJson(&font)->Get(QStringLiteral("style"))->AsJson(), QStringLiteral(R"(["fsBold","fsUnderline"])"));
    EXPECT_EQ(FontToJson(nullptr)->AsJson(), QStringLiteral("{}"));

    // Size together with pixelsPerInch wins over height: 12 points at 96 pixels per inch are 12 *
    // 96 / 72 = 16 pixels, stored as -16, and the 30 is ignored. The alpha of the colour is
    // dropped and the unknown style "x" is skipped.
    TOrviFontRecord read;
    JsonToFont(TJsonNode::Parse(QStringLiteral(
                   R"({"name":"A","color":"#80FF0000","pitch":"fpFixed","style":["fsItalic","x"],"pixelsPerInch":96,"size":12,"height":30})")),
               &read);
    EXPECT_EQ(read.Height, -16);
    EXPECT_EQ(read.Size(), 12);
    EXPECT_EQ(read.Color, 0x000000FFu);
    EXPECT_EQ(read.Pitch, TOrviFontPitch::fpFixed);
    EXPECT_EQ(read.Style, TOrviFontStyles(ofsItalic));

    // Reads into the record that was filled above, so the old italic style must be replaced and
    // not merged with the new ones. Without pixelsPerInch the height of 12 is used and becomes -12
    // again.
    JsonToFont(FontToJson(&font), &read);
    EXPECT_EQ(read.Height, -12);
    EXPECT_EQ(read.Style, TOrviFontStyles(ofsBold | ofsUnderline));
    EXPECT_EQ(read.ToQFont().pixelSize(), 12);
    EXPECT_TRUE(read.ToQFont().underline());
}

TEST(GxShapeJson, points_and_polygons)
{
    // An empty polygon gives a null node and not an empty array.
    EXPECT_FALSE(PolygonToJson({}));
    const TOrviPolygon polygon{{1.5f, 2}, {-3, 4}};
    const JsonPtr json = PolygonToJson(polygon);

    EXPECT_EQ(json->AsJson(), QStringLiteral(R"([{"x":1.5,"y":2},{"x":-3,"y":4}])"));
    EXPECT_EQ(JsonToPolygon(json), polygon);
    // JSON of the wrong kind gives an empty polygon, and a missing point gives the caller's
    // default.
    EXPECT_TRUE(JsonToPolygon(TJsonNode::Object()).empty());
    EXPECT_EQ(JsonToPoint(nullptr, {7, 8}), (TOrviPoint{7, 8}));
}

TEST(GxShapeJson, object_lists_keep_array_order_and_run_the_after_load_pass)
{
    const JsonPtr json = TJsonNode::Parse(QStringLiteral(R"([{"id":"a"},{"id":"b"},{"id":"c"}])"));
    TJsonObjectList<TItem> list;
    std::vector<int> created;

    // The callback creates the object for an index; the loader fills it afterwards.
    JsonToObjectList<TItem>(json, &list, [&created](int AIndex, const JsonPtr &, std::shared_ptr<TItem> &AObject) {
        created.push_back(AIndex);
        AObject = std::make_shared<TItem>();
    });

    // The elements are visited from the last to the first, yet the list ends up in array order.
    // Code in the callback must not count on rising indexes.
    EXPECT_EQ(created, (std::vector<int>{2, 1, 0}));
    ASSERT_EQ(list.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(list[std::size_t(i)]->Id, QString(QChar(u'a' + i)));
        // After equals Id only if the later pass gives item i the array element i.
        EXPECT_EQ(list[std::size_t(i)]->After, QString(QChar(u'a' + i)));
    }
    EXPECT_EQ(ObjectListToJson(&list)->AsJson(), json->AsJson());
    TJsonObjectList<TItem> empty;
    EXPECT_FALSE(ObjectListToJson(&empty));
}

TEST(GxShapeJson, an_object_handed_back_twice_shortens_the_list_and_its_after_load_pass)
{
    const JsonPtr json = TJsonNode::Parse(QStringLiteral(R"([{"id":"a"},{"id":"b"},{"id":"c"}])"));
    TJsonObjectList<TItem> list;
    // One object is returned for three elements. They are loaded in the order c, b, a, so the id
    // of the first element is the one that remains, and the list holds the object once. The later
    // pass then has a single entry, which is paired with element 0.
    const auto shared = std::make_shared<TItem>();

    JsonToObjectList<TItem>(json, &list,
                            [&shared](int, const JsonPtr &, std::shared_ptr<TItem> &AObject) { AObject = shared; });

    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(shared->Id, QStringLiteral("a"));
    EXPECT_EQ(shared->After, QStringLiteral("a"));
}

TEST(GxShapeJson, text_files_are_utf8_without_byte_order_mark)
{
    const QString file = quilltest::MakeEmptyTempDir(QStringLiteral("shapejson")) + QStringLiteral("a.json");
    // A file that does not exist gives empty text and null JSON and raises no error.
    EXPECT_EQ(LoadTextFromFile(file), QString());
    EXPECT_FALSE(LoadJsonFromFile(file));

    SaveJsonToFile(TJsonNode::Parse(QStringLiteral(R"({"名":"值"})")), file);

    // Reads the raw bytes, because a byte order mark might be dropped unnoticed by a text reader.
    QFile raw(file);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    EXPECT_EQ(raw.readAll(), QStringLiteral(R"({"名":"值"})").toUtf8());
    EXPECT_EQ(LoadJsonFromFile(file)->GetString(QStringLiteral("名")), QStringLiteral("值"));

    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    TextToStream(QStringLiteral("ab"), &buffer);
    TextToStream(QStringLiteral("中"), &buffer);
    // The two writes follow each other and leave the buffer at its end, so StreamToText has to go
    // back to the start to return both.
    EXPECT_EQ(StreamToText(&buffer), QStringLiteral("ab中"));
    EXPECT_EQ(StreamToText(nullptr), QString());
}

TEST(GxShapeJson, values_and_defaults)
{
    EXPECT_FALSE(JsonArrayNotEmpty(TJsonNode::Array()));
    EXPECT_TRUE(JsonArrayNotEmpty(TJsonNode::Parse(QStringLiteral("[0]"))));
    // A JSON null takes the default, but a stored false is a value and wins over the default of
    // true.
    EXPECT_TRUE(JsonAsBooleanDef(TJsonNode::Null(), true));
    EXPECT_FALSE(JsonAsBooleanDef(TJsonNode::Boolean(false), true));
    // A node that is not a string is returned as its JSON text.
    EXPECT_EQ(JsonAsStringDef(TJsonNode::Parse(QStringLiteral("[1]")), {}), QStringLiteral("[1]"));
    EXPECT_EQ(JsonAsStringDef(nullptr, QStringLiteral("d")), QStringLiteral("d"));
    // The second text is parsed when the first is empty; with both empty the result is null.
    EXPECT_EQ(ParseJsonOrDefault({}, QStringLiteral("[2]"))->AsJson(), QStringLiteral("[2]"));
    EXPECT_FALSE(ParseJsonOrDefault({}, {}));
    EXPECT_EQ(GetShapeJsonText(nullptr), QString());
}

TEST_F(ShapeJson, zero_offset_and_identity_matrix_are_not_written)
{
    TBox *box = New(FRoot.get());
    box->TranslateTo(3, 4);

    const JsonPtr json = box->SaveToJson();

    // Compares the whole text, so a new key or a changed key order in SaveToJson shows up here.
    EXPECT_EQ(json->AsJson(),
              QStringLiteral(R"({"className":"TBox","objectName":"Box1","hidden":false,"z":0,"baseX":3,"baseY":4})"));
    box->Rotate(90);
    EXPECT_TRUE(box->SaveToJson()->Contains(QStringLiteral("matrix")));
}

TEST_F(ShapeJson, loading_resets_the_offset_and_keeps_an_existing_matrix)
{
    TBox *box = New(FRoot.get());
    // Content of 100 in a box of 10 leaves room to scroll, so ScrollBy can set an offset that the
    // load then has to clear.
    box->Resize(10, 10, 100, 100);
    box->Scrolls = true;
    box->ScrollBy(-5, -5);
    box->Rotate(90);
    const TOrviMatrixData matrix = box->Matrix()->Data();
    ASSERT_NE(box->Offset(), (TOrviPoint{}));

    // The JSON has neither an offset nor a matrix. The missing offset is read as zero, while the
    // missing matrix leaves the rotation in place.
    box->SetAsJson(QStringLiteral(R"({"className":"TBox","baseX":1,"baseY":2,"z":7,"hidden":true})"));

    EXPECT_EQ(box->Offset(), (TOrviPoint{}));
    EXPECT_EQ(box->Matrix()->Data(), matrix);
    EXPECT_EQ(box->GetBasePoint(), (TOrviPoint{1, 2}));
    EXPECT_EQ(box->GetZOrder(), 7);
    EXPECT_FALSE(box->GetVisible());

    box->SetAsJson(QStringLiteral(R"({"className":"TBox","matrix":[2,0,0,2,1,1]})"));
    EXPECT_EQ(box->Matrix()->Data(), OrviMatrixData(2, 0, 0, 2, 1, 1));
    // A matrix needs six numbers. With five the array is ignored and the matrix loaded before it
    // stays.
    box->SetAsJson(QStringLiteral(R"({"className":"TBox","matrix":[3,0,0,3,1]})"));
    EXPECT_EQ(box->Matrix()->Data(), OrviMatrixData(2, 0, 0, 2, 1, 1));
}

TEST_F(ShapeJson, another_class_loads_only_the_own_state)
{
    TBox *group = New(FRoot.get());
    New(group);

    // The class name differs from that of the group, so the key "c" creates no child and the
    // existing child is kept, while the name and z are still taken over.
    group->SetAsJson(QStringLiteral(R"({"className":"TPassBox","objectName":"x","z":3,"c":{"className":"TBox"}})"));

    EXPECT_EQ(group->GetCount(), 1);
    EXPECT_EQ(group->GetZOrder(), 3);
    EXPECT_EQ(group->InteriorName(), QStringLiteral("x"));
}

TEST_F(ShapeJson, the_own_class_rebuilds_the_children_named_by_their_keys)
{
    TBox *group = New(FRoot.get());
    // Holds a reference, because loading removes the old child from the group and the test still
    // asks it for its parent.
    const TShapeRef old = New(group);

    // A key becomes a child if its value is an object with a known className. "plain" has no class
    // name and "other" names an unknown class, so two of the four remain, in the order of their
    // keys.
    group->SetAsJson(QStringLiteral(
        R"({"className":"TBox","first":{"className":"TBox","baseX":5},"plain":{"x":1},"other":{"className":"TNone"},"second":{"className":"TPassBox"}})"));

    ASSERT_EQ(group->GetCount(), 2);
    EXPECT_FALSE(old->GetParent());
    const TShapeRef first = group->GetChild(0);
    EXPECT_EQ(first->GetName(), QStringLiteral("first"));
    EXPECT_EQ(first->GetObject()->InteriorName(), QStringLiteral("first"));
    EXPECT_EQ(first->GetBasePoint().X, 5);
    EXPECT_EQ(group->GetChild(1)->GetObject()->InteriorName(), QStringLiteral("second"));
}

TEST_F(ShapeJson, a_tree_round_trips_and_the_second_pass_reaches_every_child)
{
    TPassBox *group = New<TPassBox>(FRoot.get());
    New<TPassBox>(group)->SetZOrder(2);
    New<TBox>(group);
    const JsonPtr json = group->SaveToJson();
    // Shape names are unique within the tree, so the original has to go before the copy can give
    // its children the names stored as keys. The JSON was taken before, and group must not be used
    // after this line.
    ASSERT_TRUE(group->Delete());

    const TShapeRef copy = CreateShapeFromJsonObject(json, FRoot.get(), QStringLiteral("copy"));
    // Starts the second step with the JSON that built the copy.
    copy->GetObject()->LoadChildrenFromJson(json);

    ASSERT_EQ(copy->GetCount(), 2);
    EXPECT_EQ(copy->GetName(), QStringLiteral("copy"));
    auto *child = static_cast<TPassBox *>(copy->GetChild(0)->GetObject());
    EXPECT_EQ(child->GetZOrder(), 2);
    // The name of the child must be its key in the JSON, since the second step finds the child's
    // part by that name.
    ASSERT_TRUE(json->Get(child->GetName()));
    EXPECT_EQ(child->SecondPass, json->Get(child->GetName())->AsJson());
}

TEST_F(ShapeJson, a_single_child_not_named_in_the_object_gets_the_whole_object)
{
    TBox *group = New(FRoot.get());
    auto *child = New<TPassBox>(group);

    // No key matches the name of the child. As it is the sole child, it gets the object of its
    // parent instead.
    const JsonPtr json = TJsonNode::Parse(QStringLiteral(R"({"className":"TBox","somethingElse":1})"));
    group->LoadChildrenFromJson(json);

    EXPECT_EQ(child->SecondPass, json->AsJson());
}

TEST_F(ShapeJson, an_unregistered_class_name_creates_nothing)
{
    EXPECT_FALSE(CreateShapeFromJson(QStringLiteral(R"({"className":"TNone"})"), FRoot.get(), {}));
    // A known class is not enough: a null parent creates nothing either, and neither does empty
    // text.
    EXPECT_FALSE(CreateShapeFromJson(QStringLiteral(R"({"className":"TBox"})"), nullptr, {}));
    EXPECT_FALSE(CreateShapeFromJson({}, FRoot.get(), {}));
    EXPECT_EQ(FRoot->GetCount(), 0);
}
