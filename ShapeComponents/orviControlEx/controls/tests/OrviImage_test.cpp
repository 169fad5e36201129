/*
 * Checks TOrviImage in two settings: ImageFixture works on shapes in a TTestDocument and looks at
 * sizes, JSON, undo, resources, binding and properties, while ImagePixels paints a scene and
 * compares single pixels. Test pictures are generated PNG bytes, wrapped in a memory stream and
 * turned by the context's LoadFormStream into the object that SetSkinStream takes. JSON cases go
 * in through Load and come out through GetAsJson. Resource entries are keyed by the MD5 of their
 * bytes, so a shape can refer to a picture before its data has been delivered.
 */
#include "OrviImage.h"

#include "ControlSceneKit.h"
#include "MyStreamAdapter.h"
#include "OrviBitmap.h"
#include "OrviDragMoveCustomJitTool.h"
#include "OrviVCLQuote.h"

#include <QtCore/QBuffer>

#include <gtest/gtest.h>

using controltest::Pixel;
using controltest::TTestDocument;
using controltest::TTestPanel;
using plat::JsonPtr;
using plat::TJsonNode;

namespace {

QString Hex(const QByteArray &ABytes)
{
    // Upper case matters, because the saved-scene test compares the "data" member with this text
    // character by character.
    return QString::fromLatin1(ABytes.toHex().toUpper());
}

// {"id", "data"} of a picture as a document's resource list holds it.
JsonPtr ResourceJson(const QByteArray &ABytes)
{
    JsonPtr json = TJsonNode::Object();
    // The id is computed from the same bytes as the data, so JSON that names a picture by
    // MD5OfBuffer of its bytes refers to this entry.
    json->SetString(QStringLiteral("id"), OrviResUtils::MD5OfBuffer(ABytes));
    json->SetString(QStringLiteral("data"), Hex(ABytes));
    return json;
}

// A picture's bytes that count how often they are read.
class TCountingStream : public TMyStreamAdapter
{
public:
    explicit TCountingStream(const QByteArray &ABytes) : TMyStreamAdapter(new QBuffer, soOwned)
    {
        // The cast holds because the constructor itself has just created the stream as a QBuffer.
        auto *buffer = static_cast<QBuffer *>(Stream());
        // The data has to be set before open: QBuffer ignores setData while it is open, and the
        // stream would stay empty.
        buffer->setData(ABytes);
        buffer->open(QIODevice::ReadWrite);
    }
    HRESULT Read(void *pv, std::uint32_t cb, std::uint32_t *pcbRead) override
    {
        // Counted before the call is passed on, so a read that fails or returns no bytes counts
        // too.
        ++Reads;
        return TMyStreamAdapter::Read(pv, cb, pcbRead);
    }

    // Compare two values of this counter rather than relying on one: loading the stream may
    // already have read from it before any painting.
    int Reads = 0;
};

class ImageFixture : public GdiPlus
{
protected:
    // This override replaces the base fixture's SetUp, so the base version is called by hand
    // first. The program resources are needed by the cases without a skin, which fall back on a
    // built-in picture.
    void SetUp() override
    {
        GdiPlus::SetUp();
        RegisterProgramResources();
    }

    // The default colour is opaque red, in alpha, red, green, blue order. The result is a
    // reference that tests can keep and later compare with Image() to see whether the very same
    // picture came back.
    TspRef<OrviResIntfs::IStreamSupport> Picture(int AWidth, int AHeight, QRgb AColour = 0xFFFF0000)
    {
        return FDoc.Context.LoadFormStream(OrviResUtils::MemoryStream(restest::PngBytes(AWidth, AHeight, AColour)));
    }
    TOrviImage *NewImage()
    {
        // Create returns a temporary reference, yet callers go on using the raw pointer, so the
        // shape has to be kept alive by its parent, FDoc.Root. The static_cast relies on the class
        // record passed here being TOrviImage's own.
        return static_cast<TOrviImage *>(TGxShape::Create(TOrviImage::ClassRecord(), FDoc.Root.get())->GetObject());
    }
    TOrviImage *Load(const QString &AMembers)
    {
        // AMembers is put behind a comma inside the braces, so it must hold at least one member
        // and no braces of its own: "w":"50" becomes {"className":"OrviImage","w":"50"}.
        return static_cast<TOrviImage *>(
            FDoc.Load(QStringLiteral(R"({"className":"OrviImage",%1})").arg(AMembers), FDoc.Root.get()));
    }

    TTestDocument FDoc;
};

} // namespace

TEST_F(ImageFixture, without_a_picture_it_takes_the_built_in_pictures_size_plus_frame_and_padding)
{
    TOrviImage *image = NewImage();
    // These are the measures of the built-in picture, which the sums below build on.
    EXPECT_EQ(image->GetWidth(), 198);
    EXPECT_EQ(image->GetHeight(), 194);
    image->SetPadding({1, 2, 3, 4});
    image->SetFrameRect({5, 5, 5, 5});

    image->SetImageStyle(isAuto);

    // The four numbers run left, top, right, bottom. The width gains padding 1 + 3 and frame 5 +
    // 5, which is 14; the height gains 2 + 4 and 5 + 5, which is 16.
    EXPECT_EQ(image->GetWidth(), 198 + 14);
    EXPECT_EQ(image->GetHeight(), 194 + 16);
    // The built-in picture only lends its size: Image() stays empty, so callers can still tell
    // that no skin was set.
    EXPECT_FALSE(image->Image());
}

TEST_F(ImageFixture, auto_style_follows_the_picture_and_the_handles_resize_nothing)
{
    TOrviImage *image = NewImage();
    image->SetSkinStream(Picture(20, 10));
    image->SetImageStyle(isAuto);
    ASSERT_EQ(image->GetWidth(), 20);
    ASSERT_EQ(image->GetHeight(), 10);

    // Both ways of resizing are tried, a dragged handle and a direct SetSize. In auto style
    // neither may move the size away from the picture's 20 x 10.
    image->DragAnchor(cbaExtRight, 15, 15);
    image->SetSize(60, 60);

    EXPECT_EQ(image->GetWidth(), 20);
    EXPECT_EQ(image->GetHeight(), 10);
    EXPECT_FALSE(image->CanResizeWidth());
    EXPECT_FALSE(image->CanResizeHeight());
    // The style is still isAuto, so a new skin changes the size at once, without setting the style
    // again.
    image->SetSkinStream(Picture(30, 40));
    EXPECT_EQ(image->GetWidth(), 30);
    EXPECT_EQ(image->GetHeight(), 40);
}

TEST_F(ImageFixture, a_colour_style_ignores_the_image_member)
{
    const QByteArray png = restest::PngBytes(4, 4);
    // The image member is complete here, with id and data, so it is the colour style and not a
    // lack of content that keeps Image() empty.
    TOrviImage *image =
        Load(QStringLiteral(R"("style":"isColor","color":"#FF00FF00","image":%1)")
                 .arg(ResourceJson(png)->AsJson(plat::TJsonForm::Compact)));

    EXPECT_FALSE(image->Image());
    EXPECT_EQ(image->ImageStyle(), isColor);
    EXPECT_EQ(image->Color(), 0xFF00FF00u);
    // The picture is not carried along unseen either: writing the shape again yields no image
    // member.
    EXPECT_FALSE(TJsonNode::Parse(image->GetAsJson())->Contains(QStringLiteral("image")));
}

TEST_F(ImageFixture, a_saved_scene_writes_the_image_by_its_id_and_a_copy_with_its_data)
{
    TOrviImage *image = NewImage();
    image->SetSkinStream(Picture(4, 4));

    // The ssSaveing flag alone makes the difference between the two texts. With it GetAsJson
    // writes just the id, so Count() is 1; without it the picture's bytes are written too. The
    // flag has to be taken out again before the second call.
    FDoc.Context.Include(ssSaveing);
    const JsonPtr saved = TJsonNode::Parse(image->GetAsJson())->Get(QStringLiteral("image"));
    FDoc.Context.Exclude(ssSaveing);
    const JsonPtr copied = TJsonNode::Parse(image->GetAsJson())->Get(QStringLiteral("image"));

    ASSERT_TRUE(saved && copied);
    EXPECT_EQ(saved->Count(), 1);
    EXPECT_TRUE(saved->Contains(QStringLiteral("id")));
    EXPECT_EQ(copied->GetString(QStringLiteral("id")), saved->GetString(QStringLiteral("id")));
    EXPECT_EQ(copied->GetString(QStringLiteral("data")), Hex(restest::PngBytes(4, 4, 0xFFFF0000)));
}

TEST_F(ImageFixture, the_background_settings_are_written_only_off_their_defaults)
{
    // None of the background members is given, so this shape has their defaults, and "plain" shows
    // what is written in that state.
    TOrviImage *image = Load(QStringLiteral(R"("w":"50","h":"40")"));
    const JsonPtr plain = TJsonNode::Parse(image->GetAsJson());
    image->SetCornerRadius(0);
    image->SetCorners(OrviCornerBit(ovCornerTopLeft));
    image->SetColor(0x80102030);
    const JsonPtr changed = TJsonNode::Parse(image->GetAsJson());
    // mid(1) and chopped(1) cut off the outer braces, because Load adds its own pair around the
    // members.
    TOrviImage *again = Load(image->GetAsJson().mid(1).chopped(1));

    EXPECT_EQ(image->CornerRadius(), 0);
    EXPECT_EQ(plain->GetString(QStringLiteral("style")), QStringLiteral("isStretch"));
    for (const char *key : {"cornerRadius", "corners", "color", "image"})
        EXPECT_FALSE(plain->Contains(QLatin1StringView(key))) << key;
    // A radius of 0 must be written although it looks like an empty value: the default is 2, as
    // the last line of this test shows, so leaving it out would turn square corners into rounded
    // ones on reading.
    EXPECT_TRUE(changed->Contains(QStringLiteral("cornerRadius")));
    EXPECT_EQ(changed->GetDouble(QStringLiteral("cornerRadius")), 0);
    EXPECT_EQ(changed->Get(QStringLiteral("corners"))->AsJson(plat::TJsonForm::Compact),
              QStringLiteral(R"(["cornerTopLeft"])"));
    EXPECT_EQ(changed->GetString(QStringLiteral("color")), QStringLiteral("#80102030"));
    EXPECT_EQ(again->CornerRadius(), 0);
    EXPECT_EQ(again->Corners(), OrviCornerBit(ovCornerTopLeft));
    EXPECT_EQ(Load(QStringLiteral(R"("w":"50")"))->CornerRadius(), 2);
}

TEST_F(ImageFixture, undo_and_redo_of_a_picture_change_restore_each_picture)
{
    TOrviImage *image = NewImage();
    // The references are kept so that the checks below compare identity: undo has to bring back
    // the same picture object, not an equal one.
    const auto red = Picture(4, 4, 0xFFFF0000), blue = Picture(4, 4, 0xFF0000FF);
    image->SetSkinStream(red);
    image->SetSkinStream(blue);
    IOrviHistorySupport &history = *FDoc.Context.History();
    // Each SetSkinStream adds one step, the first one included, which went from no picture to red.
    ASSERT_EQ(history.GetCount(), 2);
    EXPECT_EQ(history.GetStep(1)->OperationType(), QStringLiteral("SkinChanged"));

    // The walk goes from blue to red to no picture and back through red to blue. Undo and Redo
    // only move the position in the history, so the count is still 2 afterwards.
    EXPECT_TRUE(history.Undo());
    EXPECT_EQ(image->Image(), red);
    EXPECT_TRUE(history.Undo());
    EXPECT_FALSE(image->Image());
    EXPECT_TRUE(history.Redo());
    EXPECT_EQ(image->Image(), red);
    EXPECT_TRUE(history.Redo());

    EXPECT_EQ(image->Image(), blue);
    EXPECT_EQ(history.GetCount(), 2);
    // After the rename Undo finds nothing to take back and returns false, and the blue picture
    // stays although two skin steps had been recorded.
    image->SetName(QStringLiteral("renamed"));
    EXPECT_FALSE(history.Undo());
    EXPECT_EQ(image->Image(), blue);
}

TEST_F(ImageFixture, content_that_is_no_picture_is_dropped_now_or_when_it_arrives)
{
    TOrviImage *image = NewImage();
    // Here the content is at hand when the skin is set, so it is turned down at once. The cases
    // below meet the same kind of content only after the shape has been read.
    image->SetSkinStream(FDoc.Context.LoadFormStream(OrviResUtils::MemoryStream("not a picture")));
    EXPECT_FALSE(image->Image());

    const QByteArray png = restest::PngBytes(6, 3);
    const JsonPtr list = TJsonNode::Array();
    list->Append(ResourceJson(png));
    list->Append(ResourceJson("garbage"));
    // The order counts: Initial makes the list known, the two shapes are then read with ids only,
    // and LoadRes further down delivers the bytes.
    FDoc.Context.Initial(list);
    TOrviImage *late = Load(QStringLiteral(R"("w":"50","h":"40","style":"isAuto","image":{"id":"%1"})")
                                .arg(OrviResUtils::MD5OfBuffer(png)));
    TOrviImage *broken = Load(QStringLiteral(R"("w":"50","h":"40","image":{"id":"%1"})")
                                  .arg(OrviResUtils::MD5OfBuffer("garbage")));
    // Before delivery the shape already holds a picture reference, while the content behind it is
    // still null. Image() alone therefore does not tell whether there is anything to show.
    ASSERT_TRUE(late->Image());
    EXPECT_FALSE(late->GetObjectValue());
    FDoc.Context.LoadRes(list);
    ASSERT_TRUE(restest::LoadPassesEnded());
    // The content reaches the shape with a delay, so the test waits for it instead of checking
    // right after LoadRes.
    ASSERT_TRUE(quilltest::WaitFor([&] { return bool(late->GetObjectValue()); }));

    // The auto style gives up the 50 x 40 read from JSON and takes the picture's 6 x 3 once the
    // content is there.
    EXPECT_EQ(late->GetWidth(), 6);
    EXPECT_EQ(late->GetHeight(), 3);
    // The broken shape starts with a reference like the other one and drops it when its bytes turn
    // out to be no picture, which also takes a moment.
    EXPECT_TRUE(quilltest::WaitFor([&] { return !broken->Image(); }));
}

TEST_F(ImageFixture, it_is_bound_to_image_fields_by_content_and_by_path)
{
    TOrviImage *image = NewImage();
    const QString file = restest::WriteFile(QStringLiteral("bound.png"), restest::PngBytes(3, 3));

    image->SetValue(TOrviVariant(file));
    ASSERT_TRUE(image->Image());
    // This content is held across the next change, to show that setting a new picture leaves bytes
    // that were handed out earlier as they were: still the 3 x 3 picture.
    const auto content = TspRef<IStream>(dynamic_cast<IStream *>(image->GetObjectValue().get()));
    image->SetObjectValue(OrviResUtils::MemoryStream(restest::PngBytes(5, 5, 0xFF00FF00)));

    EXPECT_EQ(image->GetValueKind(), 8);
    EXPECT_EQ(restest::Content(content), restest::PngBytes(3, 3));
    EXPECT_EQ(restest::Content(TspRef<IStream>(dynamic_cast<IStream *>(image->GetObjectValue().get()))),
              restest::PngBytes(5, 5, 0xFF00FF00));
    // A path that leads to no file clears the picture; the green one set before does not stay.
    image->SetValue(TOrviVariant(file + QStringLiteral(".missing")));
    EXPECT_FALSE(image->Image());
}

TEST_F(ImageFixture, a_dropped_file_becomes_the_skin)
{
    TOrviImage *image = NewImage();
    GxNewShapeIntfs::TJitToolRef tool;
    // The press tool is what receives dropped files, so the drop is sent through it and not to the
    // image itself.
    image->CreatePressTool(tool);

    tool->DropFile(restest::WriteFile(QStringLiteral("dropped.png"), restest::PngBytes(2, 2)));

    EXPECT_TRUE(image->Image());
}

TEST_F(ImageFixture, properties_read_and_write_the_background)
{
    TOrviImage *image = NewImage();
    const QString file = restest::WriteFile(QStringLiteral("prop.png"), restest::PngBytes(2, 2));

    // The picture property reads as an empty string without a picture and as "$" with one. The
    // path written to it is not given back.
    EXPECT_EQ(image->GetPropertyValue(QStringLiteral("背景图片")), TOrviVariant(QString()));
    image->SetPropertyValue(QStringLiteral("背景图片"), TOrviVariant(file));
    // The colour needs 64 bits: 0xFF112233 is 4279312947, more than a signed 32-bit integer can
    // hold.
    image->SetPropertyValue(QStringLiteral("背景颜色"), TOrviVariant(std::int64_t(0xFF112233)));
    image->SetPropertyValue(QStringLiteral("背景填充方式"), TOrviVariant(4));
    // 9 is no valid fill style and is ignored, so the property still reads isCenter, set by the 4
    // before it.
    image->SetPropertyValue(QStringLiteral("背景填充方式"), TOrviVariant(9));
    // Corners travel as the text of a JSON array, with the same corner names as in the shape's own
    // JSON.
    image->SetPropertyValue(QStringLiteral("圆角"), TOrviVariant(QStringLiteral(R"(["cornerBottomRight"])")));
    image->SetPropertyValue(QStringLiteral("圆角半径"), TOrviVariant(5.5));

    EXPECT_EQ(image->GetPropertyValue(QStringLiteral("背景图片")), TOrviVariant(QStringLiteral("$")));
    EXPECT_EQ(image->GetPropertyValue(QStringLiteral("背景颜色")), TOrviVariant(std::int64_t(0xFF112233)));
    EXPECT_EQ(image->GetPropertyValue(QStringLiteral("背景填充方式")), TOrviVariant(int(isCenter)));
    EXPECT_EQ(image->GetPropertyValue(QStringLiteral("圆角")),
              TOrviVariant(QStringLiteral(R"(["cornerBottomRight"])")));
    EXPECT_EQ(image->GetPropertyValue(QStringLiteral("圆角半径")), TOrviVariant(5.5));
    EXPECT_EQ(image->GetPropertyValue(QStringLiteral("类型")), TOrviVariant(QStringLiteral("OrviImage")));
}

TEST_F(ImageFixture, its_class_registers_the_background_after_the_binding)
{
    const TOrviClassInfo *info =
        TOrviPtyEditorsRegister::EditorsManager()->FindShapeClassInfo(&TOrviImage::ClassRecord());
    ASSERT_NE(info, nullptr);
    const QStringList names = controltest::PropertyNames(info);
    QStringList background;
    // The group is found by its place in the list of names, which works because PropertyNames
    // lists the properties in the order of info->Property.
    TOrviClassPty *group = info->Property(int(names.indexOf(QStringLiteral("背景"))));
    for (int i = 0; i < group->SubPropertyCount(); ++i)
        background << group->SubProperty(i)->PropertyName();

    EXPECT_EQ(info->Describe(), QStringLiteral("图片"));
    // Both lists are compared as a whole, so a changed order fails the test just like a missing or
    // added name.
    EXPECT_EQ(names, QStringList({"类型", "名称", "描述", "权限", "数据项", "锚定", "宽度", "高度", "层", "外边距",
                                  "内边距", "禁用", "隐藏", "背景"}));
    EXPECT_EQ(background, QStringList({"背景填充方式", "背景图片", "背景颜色", "圆角半径", "圆角"}));
    EXPECT_EQ(group->SubProperty(0)->Describe(), QStringLiteral("填充方式"));
}

// ---- painting

namespace {

// Paints image controls in a scene and leaves the judgement to single sample points.
class ImagePixels : public controltest::ControlScene
{
protected:
    TOrviImage *AddImage(QRgb AColour)
    {
        // The control covers 10 to 49 in both directions, so (30, 30) lies in its middle. The
        // picture has one colour throughout, which keeps the sample independent of how 8 x 8
        // pixels are scaled up.
        auto *image = Add<TOrviImage>(40, 40, 10, 10);
        image->SetSkinStream(Resource(restest::PngBytes(8, 8, AColour)));
        return image;
    }
};

} // namespace

TEST_F(ImagePixels, painting_twice_decodes_the_picture_once)
{
    auto *image = Add<TOrviImage>(40, 40, 10, 10);
    const auto content = spNew<TCountingStream>(restest::PngBytes(8, 8, 0xFF0000FF));
    image->SetSkinStream(FScene->Context()->LoadFormStream(content));

    const QImage first = Paint();
    // Taken after the first painting, so reads made while loading and decoding are included. Only
    // an increase during the second painting would fail the test.
    const int reads = content->Reads;
    const QImage second = Paint();

    EXPECT_EQ(content->Reads, reads);
    EXPECT_EQ(Pixel(first, 30, 30), qRgb(0, 0, 255));
    EXPECT_EQ(Pixel(second, 30, 30), qRgb(0, 0, 255));
}

TEST_F(ImagePixels, without_a_picture_it_shows_the_built_in_one)
{
    auto *image = static_cast<TOrviImage *>(TGxShape::Create(TOrviImage::ClassRecord(), Root())->GetObject());
    // At the origin a point in the painted scene has the same coordinates as in the bitmap, so
    // both can be looked up with one p.
    image->MoveTo(0, 0);
    const std::unique_ptr<TOrviBitmap> builtIn = BitmapFromStream(LoadResourceStream(QStringLiteral("DefImage")).get());
    ASSERT_TRUE(builtIn);

    const QImage image0 = Paint();

    for (const QPoint p : {QPoint(99, 97), QPoint(40, 60), QPoint(150, 120)}) {
        // Pixels lie row after row, so with the built-in width of 198 the point (99, 97) is at 97
        // * 198 + 99 = 19305. The alpha byte is set to full before comparing, because the painted
        // image is opaque.
        const QRgb expected = builtIn->StartLine()[p.y() * builtIn->Width() + p.x()];
        EXPECT_EQ(Pixel(image0, p.x(), p.y()), expected | 0xFF000000) << p.x() << "," << p.y();
    }
}

TEST_F(ImagePixels, a_disabled_image_paints_nothing_at_run_time_and_an_outline_in_design)
{
    TOrviImage *image = AddImage(0xFFFF0000);
    image->SetEnabled(false);

    // The scene is painted in design status first, then again after the switch to run status, with
    // the same disabled control.
    const QImage design = Paint();
    FScene->SetStatus(ssRun);
    const QImage run = Paint();

    EXPECT_EQ(Pixel(run, 30, 30), qRgb(255, 255, 255));
    EXPECT_EQ(Pixel(run, 20, 10), qRgb(255, 255, 255));
    // In design the middle stays white, so the picture is left out there too; the black pixel at y
    // = 10 belongs to the outline on the box's top edge.
    EXPECT_EQ(Pixel(design, 30, 30), qRgb(255, 255, 255));
    EXPECT_EQ(Pixel(design, 30, 10), qRgb(0, 0, 0));
}

TEST_F(ImagePixels, a_colour_image_fills_its_content_box)
{
    TOrviImage *image = AddImage(0xFFFF0000);
    // The red skin is set before the style changes, so a green middle shows that the colour
    // replaces a picture the control already had.
    image->SetColor(0xFF00FF00);
    image->SetImageStyle(isColor);

    const QImage painted = Paint();

    EXPECT_EQ(Pixel(painted, 30, 30), qRgb(0, 255, 0));
    // The box ends at x = 10 + 40 = 50, so 55 is just outside and must keep the white of the
    // scene.
    EXPECT_EQ(Pixel(painted, 55, 30), qRgb(255, 255, 255));
}
