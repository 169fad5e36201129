#include "OrviQRBox.h"

#include "BarcodeScanner.h"
#include "ControlSceneKit.h"
#include "QRCodeEncoder.h"

#include <gtest/gtest.h>

using controltest::Pixel;
using controltest::TTestDocument;
using plat::JsonPtr;
using plat::TJsonNode;

namespace {

class QRBoxDocument : public ::testing::Test
{
protected:
    TOrviQRBox *NewBox()
    {
        return static_cast<TOrviQRBox *>(TGxShape::Create(TOrviQRBox::ClassRecord(), FDoc.Root.get())->GetObject());
    }
    TOrviQRBox *Load(const QString &AMembers)
    {
        return dynamic_cast<TOrviQRBox *>(
            FDoc.Load(QStringLiteral(R"({"className":"QR","objectName":"q",%1})").arg(AMembers), FDoc.Root.get()));
    }

    TTestDocument FDoc;
};

} // namespace

TEST_F(QRBoxDocument, a_new_box_is_a_version_3_code_of_its_name_two_pixels_a_module)
{
    TOrviQRBox *box = NewBox();

    EXPECT_EQ(box->GetWidth(), 58);
    EXPECT_EQ(box->GetHeight(), 58);
    EXPECT_EQ(box->GetContentWidth(), 58);
    EXPECT_EQ(box->QRCode().Columns(), 29);
    EXPECT_EQ(box->QRCode().QuietZone(), 0);
    EXPECT_EQ(box->ModelVersion(), 3);
    EXPECT_EQ(box->ErrorLevel(), ecM);
    EXPECT_EQ(box->Color(), 0xFF000000u);
    EXPECT_FALSE(box->Text().isEmpty());
    EXPECT_EQ(box->Text(), box->GetName());
}

TEST_F(QRBoxDocument, a_new_box_at_scale_2_is_half_as_large)
{
    FDoc.Context.SetViewScale(2);

    TOrviQRBox *box = NewBox();

    EXPECT_EQ(box->GetWidth(), 29);
    EXPECT_EQ(box->GetHeight(), 29);
}

TEST_F(QRBoxDocument, the_default_colour_and_level_are_written_with_their_names)
{
    TOrviQRBox *box = NewBox();
    box->SetText(QStringLiteral("hello"));

    const JsonPtr json = TJsonNode::Parse(box->GetAsJson());
    box->SetColor(0);
    box->SetText({});
    const JsonPtr bare = TJsonNode::Parse(box->GetAsJson());

    EXPECT_EQ(json->GetString(QStringLiteral("color")), QStringLiteral("#FF000000"));
    EXPECT_EQ(json->GetString(QStringLiteral("text")), QStringLiteral("hello"));
    EXPECT_EQ(json->GetInteger(QStringLiteral("modelVersion")), 3);
    EXPECT_EQ(json->GetString(QStringLiteral("errorLevel")), QStringLiteral("ecMiddle"));
    EXPECT_FALSE(bare->Contains(QStringLiteral("color")));
    EXPECT_FALSE(bare->Contains(QStringLiteral("text")));
    EXPECT_TRUE(bare->Contains(QStringLiteral("modelVersion")));
}

TEST_F(QRBoxDocument, reads_the_error_level_by_name_and_middle_otherwise)
{
    struct TCase
    {
        const char *Members;
        TQRErrorLevel Level;
    };
    for (const TCase &c : {TCase{R"("errorLevel":"ecHigh")", ecH}, TCase{R"("errorLevel":"ecLow")", ecL},
                           TCase{R"("errorLevel":"ecQuality")", ecQ}, TCase{R"("errorLevel":"ecM")", ecM},
                           TCase{R"("text":"x")", ecM}}) {
        SCOPED_TRACE(c.Members);

        TOrviQRBox *box = Load(QString::fromUtf8(c.Members));

        ASSERT_TRUE(box);
        EXPECT_EQ(box->ErrorLevel(), c.Level);
    }
}

TEST_F(QRBoxDocument, a_box_read_without_colour_has_none_and_keeps_its_stored_size)
{
    TOrviQRBox *box = Load(QStringLiteral(R"("w":100,"h":60,"text":"abc","modelVersion":0)"));

    ASSERT_TRUE(box);
    EXPECT_EQ(box->Color(), 0u);
    EXPECT_EQ(box->Text(), QStringLiteral("abc"));
    EXPECT_EQ(box->ModelVersion(), 0);
    EXPECT_EQ(box->QRCode().Columns(), 21);
    EXPECT_EQ(box->GetWidth(), 100);
    EXPECT_EQ(box->GetHeight(), 60);
}

TEST_F(QRBoxDocument, its_property_list_is_the_print_list_then_its_own)
{
    const TOrviClassInfo *info = TOrviPtyEditorsRegister::EditorsManager()->FindClassInfo(QStringLiteral("QR"));

    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->Describe(), QStringLiteral("二维码"));
    EXPECT_EQ(controltest::PropertyNames(info),
              (QStringList{QStringLiteral("类型"), QStringLiteral("名称"), QStringLiteral("描述"),
                           QStringLiteral("数据项"), QStringLiteral("左距"), QStringLiteral("顶距"),
                           QStringLiteral("宽度"), QStringLiteral("高度"), QStringLiteral("层"),
                           QStringLiteral("内容"), QStringLiteral("颜色"), QStringLiteral("规模"),
                           QStringLiteral("容错率")}));
    EXPECT_EQ(info->FindPropertyObj(QStringLiteral("容错率"))->DefaultCount(), 4);
}

TEST_F(QRBoxDocument, properties_set_the_code_and_a_level_outside_the_four_is_ignored)
{
    TOrviQRBox *box = NewBox();
    const float width = box->GetWidth();

    box->SetPropertyValue(QStringLiteral("内容"), TOrviVariant(QStringLiteral("https://example.com/a")));
    box->SetPropertyValue(QStringLiteral("规模"), TOrviVariant(5));
    box->SetPropertyValue(QStringLiteral("容错率"), TOrviVariant(3));
    box->SetPropertyValue(QStringLiteral("容错率"), TOrviVariant(7));
    box->SetPropertyValue(QStringLiteral("容错率"), TOrviVariant());
    box->SetPropertyValue(QStringLiteral("规模"), TOrviVariant(QStringLiteral("big")));
    box->SetPropertyValue(QStringLiteral("颜色"), TOrviVariant(std::int64_t(0xFF112233)));

    EXPECT_EQ(box->Text(), QStringLiteral("https://example.com/a"));
    EXPECT_EQ(box->GetPropertyValue(QStringLiteral("规模")), TOrviVariant(5));
    EXPECT_EQ(box->GetPropertyValue(QStringLiteral("容错率")), TOrviVariant(3));
    EXPECT_EQ(box->GetPropertyValue(QStringLiteral("颜色")), TOrviVariant(std::int64_t(0xFF112233)));
    EXPECT_EQ(box->QRCode().Columns(), 37);
    EXPECT_EQ(box->GetWidth(), width);
    box->SetPropertyValue(QStringLiteral("颜色"), TOrviVariant());
    EXPECT_EQ(box->Color(), 0u);
}

TEST_F(QRBoxDocument, a_clone_keeps_the_code_and_colour)
{
    TOrviQRBox *box = NewBox();
    box->SetText(QStringLiteral("clone me"));
    box->SetErrorLevel(ecQ);
    box->SetModelVersion(4);
    box->SetColor(0xFF0000FF);

    auto *clone = dynamic_cast<TOrviQRBox *>(box->CloneControl(FDoc.Root.get()).get());

    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->Text(), QStringLiteral("clone me"));
    EXPECT_EQ(clone->ErrorLevel(), ecQ);
    EXPECT_EQ(clone->ModelVersion(), 4);
    EXPECT_EQ(clone->Color(), 0xFF0000FFu);
}

// ---- painted by a real scene

namespace {

class QRBoxPixels : public controltest::ControlScene
{
protected:
    // A version 3 box (29 modules) whose content box is W x H at (0, 0).
    TOrviQRBox *NewBox(float W, float H)
    {
        TOrviQRBox *box = Add<TOrviQRBox>(W, H, 0, 0);
        box->SetText(QStringLiteral("quillgrid"));
        return box;
    }

    // Whether every painted pixel lies in the square of that side at the top
    // left, and the square holds some.
    static bool PaintsOnlyInside(const QImage &AImage, int ASide)
    {
        bool inside = false;
        for (int y = 0; y < AImage.height(); ++y)
            for (int x = 0; x < AImage.width(); ++x) {
                if (Pixel(AImage, x, y) == qRgb(255, 255, 255))
                    continue;
                if (x >= ASide || y >= ASide)
                    return false;
                inside = true;
            }
        return inside;
    }
};

} // namespace

TEST_F(QRBoxPixels, the_code_is_scaled_by_the_smaller_factor_into_the_top_left)
{
    TOrviQRBox *box = NewBox(100, 60);
    FScene->SetStatus(ssRun);
    ASSERT_EQ(box->QRCode().Columns(), 29);

    const QImage painted = Paint();

    EXPECT_TRUE(PaintsOnlyInside(painted, 60));
    EXPECT_EQ(Pixel(painted, 70, 10), qRgb(255, 255, 255));
    // The finder pattern's dark ring: modules 0 to 6 of row 0.
    const float module = 60.0f / 29;
    EXPECT_EQ(Pixel(painted, int(6.5f * module), 1), qRgb(0, 0, 0));
    EXPECT_EQ(Pixel(painted, int(7.5f * module), 1), qRgb(255, 255, 255));
}

TEST_F(QRBoxPixels, a_box_smaller_than_its_matrix_paints_modules_of_one_pixel)
{
    TOrviQRBox *box = NewBox(10, 10);
    FScene->SetStatus(ssRun);

    const QImage painted = Paint();

    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            EXPECT_EQ(Pixel(painted, x, y) == qRgb(0, 0, 0), box->QRCode().GetModule(y, x)) << x << "," << y;
}

TEST_F(QRBoxPixels, colour_zero_paints_nothing)
{
    NewBox(100, 100)->SetColor(0);
    FScene->SetStatus(ssRun);

    const QImage painted = Paint();

    EXPECT_FALSE(PaintsOnlyInside(painted, 400));
}

TEST_F(QRBoxPixels, a_rendering_at_four_times_decodes_to_its_text)
{
    const TspRef<GxNewShapeIntfs::IShape> shape = TGxShape::Create(TOrviQRBox::ClassRecord(), Root());
    auto *box = static_cast<TOrviQRBox *>(shape->GetObject());
    box->SetText(QStringLiteral("Quillgrid print 123"));
    FScene->SetStatus(ssRun);
    FScene->SetViewScale(4);
    ASSERT_EQ(box->GetWidth(), 58);

    const QImage code = Paint().copy(0, 0, 232, 232);
    QImage framed(232 + 64, 232 + 64, QImage::Format_RGB32);
    framed.fill(Qt::white);
    QPainter(&framed).drawImage(32, 32, code);

    EXPECT_EQ(quilltest::ScanCodes(framed), QStringList{QStringLiteral("QR-Code:Quillgrid print 123")});
}
