#include "OrviExCellTypeInfo.h"

#include "../../bizdata/tests/OrviModelTest.h"
#include "QuillTest.h"
#include "Screen.h"

#include <gtest/gtest.h>

using modeltest::Json;
using modeltest::MessageOf;

TEST(TOrviExCellTypeInfoBuilder, only_known_kinds_are_built_and_written)
{
    struct TCase
    {
        const char *Field;
        bool Built;
    };
    const TCase cases[] = {
        {R"({})", false},
        {R"({"exCellType":0})", false},
        {R"({"exCellType":7})", false},
        {R"({"exCellType":1})", true},
        {R"({"exCellType":4})", true},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Field);

        const auto info = TOrviExCellTypeInfoBuilder::Build(Json(c.Field));

        ASSERT_EQ(info != nullptr, c.Built);
        if (!info)
            continue;
        const plat::JsonPtr written = plat::TJsonNode::Object();
        info->Clone()->SaveJson(written);
        EXPECT_EQ(written->AsJson(), QString::fromUtf8(c.Field));
    }
}

TEST(TOrviBarcodeTypeInfo, settings_read_and_written)
{
    plat::PinPixelsPerInch(96);
    EXPECT_EQ(TOrviBarcodeTypeInfo().DPI, 96);
    struct TCase
    {
        const char *Props;
        const char *Type;
        int DPI;
        TOrviBarcodeShowStyle Style;
    };
    const TCase cases[] = {
        {R"({"dpi":600,"showStyle":"Both"})", "", 600, bssCode},
        {R"({"barCodeType":"CODE128"})", "CODE128B", 96, bssBoth},
        {R"({"barCodeType":"PDF417","showStyle":"type","modualWidth":0.25})", "PDF417", 96, bssType},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Props);
        TOrviBarcodeTypeInfo barcode;

        barcode.ReadProp(Json(c.Props));

        EXPECT_EQ(barcode.BarcodeType, QString::fromUtf8(c.Type));
        EXPECT_EQ(barcode.DPI, c.DPI);
        EXPECT_EQ(barcode.ShowText, c.Style);
    }
    TOrviBarcodeTypeInfo barcode;
    barcode.DPI = 600;
    EXPECT_EQ(barcode.GetPropJson()->AsJson(),
              QStringLiteral(R"({"barCodeType":"CODE39","dpi":300,"modualWidth":0.5,"showStyle":"code"})"));
    EXPECT_EQ(barcode.DPI, 300);
    plat::PinPixelsPerInch(0);
}

TEST(TOrviQRCodeTypeInfo, error_levels_round_trip)
{
    TOrviQRCodeTypeInfo qr;
    qr.ErrorLevel = ecM;
    qr.QuietZone = 4;

    const plat::JsonPtr props = qr.GetPropJson();
    TOrviQRCodeTypeInfo read;
    read.ReadProp(props);

    EXPECT_EQ(props->AsJson(), QStringLiteral(R"({"errorLevel":"mid","quietZone":4,"modelVersion":5})"));
    EXPECT_EQ(read.ErrorLevel, ecM);
    EXPECT_EQ(read.QuietZone, 4);
    read.ReadProp(Json(R"({"errorLevel":"HIGH"})"));
    EXPECT_EQ(read.ErrorLevel, ecH);
    EXPECT_EQ(read.QuietZone, 1);
    EXPECT_EQ(TOrviQRErrorLevelHelper::GetErrorLevel(QStringLiteral("x"), ecL), ecL);
}

TEST(TOrviBarCodeBuildInfo, cache_keys_and_encoded_server_paths)
{
    TOrviBarCodeBuildInfo info{QStringLiteral("CODE128B"), QStringLiteral("销售"), 40, 0, 96, 0.5F, bssCode};

    EXPECT_EQ(info.GetCacheKey(), QStringLiteral("CODE128B40销售960.50"));
    EXPECT_EQ(info.GetServerPath(),
              QStringLiteral("barcode/CODE128B?msg=%E9%94%80%E5%94%AE&height=40&dpi=96&moduleWidth=0.500000"));
    info.BarCodeType = QStringLiteral("A/B");
    info.Msg = QStringLiteral("a&b");
    EXPECT_EQ(info.GetServerPath(), QStringLiteral("barcode/A%2FB?msg=a%26b&height=40&dpi=96&moduleWidth=0.500000"));
}

TEST(TOrviBarCodeDefineHelper, type_values_and_captions)
{
    QStringList captions{QStringLiteral("old")};

    TOrviBarCodeDefineHelper::GetSupportBarCodeTypeList(captions);

    EXPECT_EQ(captions, QStringList({"CODE 39", "CODE 128A", "CODE 128B", "CODE 128C", "PDF417", "DataMatrix", "Codabar"}));
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(TOrviBarCodeDefineHelper::GetBarCodeTypeIndex(TOrviBarCodeDefineHelper::GetBarCodeTypeValue(i)), i);
    EXPECT_EQ(TOrviBarCodeDefineHelper::GetBarCodeTypeValue(9), QStringLiteral("CODE39"));
    EXPECT_EQ(MessageOf([] { TOrviBarCodeDefineHelper::GetBarCodeTypeIndex(QStringLiteral("code39")); }),
              QStringLiteral("在得到BarCode的索引时出现未知的值[code39]"));
}
