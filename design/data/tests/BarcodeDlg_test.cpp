/*
 * Runs the barcode dialog in its two modes, Test with full settings and Execute with a fixed type,
 * without a modal loop. The hook set in SetUp passes the dialog to Act, which types, clicks and
 * reads sizes while the dialog exists, and records other forms in Messages. Act must be set before
 * the dialog is started and must leave a modal result. Pictures come from the test server, which
 * tests steer through its /_test/barcode address.
 */
#include "BarcodeDlg.h"

#include "../../../model/services/tests/ServicesFixture.h"
#include "OrviAttachmentBuffer.h"
#include "OrviExCellTypeInfo.h"
#include "OrviMessageLayer.h"
#include "Screen.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <functional>

namespace {

class TBarcodeDlgTest : public servicestest::TServicesFixture
{
protected:
    void SetUp() override
    {
        TServicesFixture::SetUp();
        // Pins the resolution so that the pixel sizes expected below are the same on every screen.
        plat::PinPixelsPerInch(96);
        // The file buffer is shared by the whole process. Clearing it before and after keeps one
        // test's files from answering another test's request.
        TOrviAttachmentBuffer::GetFileBuffer().Clear();
        // Messages are recorded and answered; the dialog itself is acted on.
        SetShowModalForm([this](QDialog &AForm) {
            // The barcode dialog is tested for first. Its return value is whatever Act left as
            // modal result, through a button or SetModalResult, so it decides what Test and
            // Execute answer.
            if (auto *dialog = dynamic_cast<TBarcodeDlg *>(&AForm)) {
                Act(*dialog);
                return dialog->GetModalResult();
            }
            const auto *message = dynamic_cast<TMessageForm *>(&AForm);
            // Each other form is noted as "title|text" and answered with OK. A form that is not a
            // message form leaves the text empty.
            Messages << AForm.windowTitle() + u'|' + (message ? message->Message()->text() : QString());
            return mrOk;
        });
    }
    void TearDown() override
    {
        TOrviAttachmentBuffer::GetFileBuffer().Clear();
        plat::PinPixelsPerInch(0);
        TServicesFixture::TearDown();
    }

    // The name must belong to a child of this type: findChild gives null otherwise, and the result
    // is dereferenced.
    template <class TControl>
    static TControl &Control(TBarcodeDlg &ADialog, const char *AName)
    {
        return *ADialog.findChild<TControl *>(QString::fromLatin1(AName));
    }
    static void Click(TBarcodeDlg &ADialog, const char *AButton) { Control<QPushButton>(ADialog, AButton).click(); }
    static void Type(TBarcodeDlg &ADialog, const char *AEdit, const QString &AText)
    {
        Control<QLineEdit>(ADialog, AEdit).setText(AText);
    }
    static TOrviBarCodeBuildInfo Code128(int AHeight)
    {
        TOrviBarCodeBuildInfo info;
        info.BarCodeType = QStringLiteral("CODE128B");
        info.Height = AHeight;
        info.DPI = 96;
        info.ModualWidth = 0.5F;
        info.ShowText = bssCode;
        return info;
    }
    // Lists the barcode requests, cut to what follows "/app/barcode/file/". Raw paths keep their
    // percent encoding, which lets a test check how the data was encoded. The steering calls to
    // "/_test/barcode?" have no slash after the word and are not counted.
    QStringList BarcodePaths() const
    {
        QStringList paths;
        for (const QString &path : RawPaths())
            if (path.contains(QStringLiteral("/barcode/")))
                paths << path.section(QStringLiteral("/app/barcode/file/"), 1);
        return paths;
    }
    // A fresh dialog that is never run gives the height before any adjustment, so the tests need
    // no fixed figure for it.
    static int StandardHeight() { return TBarcodeDlg().GetHeight(); }

    // Without an Act of its own a test cancels the dialog.
    std::function<void(TBarcodeDlg &)> Act = [](TBarcodeDlg &ADialog) { ADialog.SetModalResult(mrCancel); };
    QStringList Messages;
};

} // namespace

// At 96 pixels per inch 40 mm is about 151 pixels, more than the standard panel of 137 can hold,
// so the panel becomes 161 and the dialog grows by the same 24. A height of 20 mm, about 76
// pixels, already fits, and 60 mm, about 227, is too much to grow for: both keep the standard
// size.
TEST_F(TBarcodeDlgTest, a_test_height_the_preview_can_show_grows_it_and_the_dialog)
{
    const struct
    {
        int HeightMM;
        int PanelHeight;
        int Growth;
    } cases[] = {{40, 161, 24}, {60, 137, 0}, {20, 137, 0}};
    for (const auto &test : cases) {
        SCOPED_TRACE(test.HeightMM);
        int panel = 0;
        int height = 0;
        // Sizes are read inside Act, since the dialog is out of reach once Test returns.
        Act = [&](TBarcodeDlg &ADialog) {
            panel = Control<QWidget>(ADialog, "pnlPreview").height();
            height = ADialog.GetHeight();
            ADialog.SetModalResult(mrCancel);
        };
        TOrviBarCodeBuildInfo info = Code128(test.HeightMM);

        EXPECT_FALSE(TBarcodeDlg::Test(FBizPageService, info));

        EXPECT_EQ(panel, test.PanelHeight);
        EXPECT_EQ(height, StandardHeight() + test.Growth);
    }
}

TEST_F(TBarcodeDlgTest, empty_data_warns_and_asks_the_server_nothing)
{
    Act = [](TBarcodeDlg &ADialog) {
        Click(ADialog, "btnBuild");
        ADialog.SetModalResult(mrCancel);
    };
    TOrviBarCodeBuildInfo info = Code128(15);

    TBarcodeDlg::Test(FBizPageService, info);

    EXPECT_EQ(Messages, QStringList{QStringLiteral("警告|数据为空，请输入数据")});
    EXPECT_EQ(BarcodePaths(), QStringList());
}

// The data is trimmed before it is sent and returned. Each Chinese character becomes three
// percent-encoded bytes, 订 being %E8%AE%A2, and the width 0.5 is written with six decimals. OK
// hands the data back in info with the other settings unchanged.
TEST_F(TBarcodeDlgTest, the_picture_is_asked_with_the_settings_and_the_data_in_utf8)
{
    QString shown;
    Act = [&](TBarcodeDlg &ADialog) {
        Type(ADialog, "edtData", QStringLiteral(" 订单-001 "));
        Click(ADialog, "btnBuild");
        shown = Control<QLabel>(ADialog, "imgBarcode").pixmap().isNull() ? QString() : QStringLiteral("picture");
        Click(ADialog, "btnOK");
    };
    TOrviBarCodeBuildInfo info = Code128(15);

    EXPECT_TRUE(TBarcodeDlg::Test(FBizPageService, info));

    EXPECT_EQ(BarcodePaths(), QStringList{QStringLiteral("barcode/CODE128B?msg=%E8%AE%A2%E5%8D%95-001&height=15&dpi=96"
                                                         "&moduleWidth=0.500000")});
    EXPECT_EQ(shown, QStringLiteral("picture"));
    EXPECT_EQ(Messages, QStringList());
    EXPECT_EQ(info.Msg, QStringLiteral("订单-001"));
    EXPECT_EQ(info.BarCodeType, QStringLiteral("CODE128B"));
    EXPECT_EQ(info.Height, 15);
    EXPECT_EQ(info.DPI, 96);
    EXPECT_FLOAT_EQ(info.ModualWidth, 0.5F);
    EXPECT_EQ(info.ShowText, bssCode);
}

// A picture of 300 pixels fits in the panel of 433. One of 500 does not: the panel becomes 510,
// the picture plus 10, and the dialog widens from 464 to 540.
TEST_F(TBarcodeDlgTest, a_wide_picture_widens_the_dialog)
{
    const struct
    {
        int PictureWidth;
        int DialogWidth;
        int PanelWidth;
    } cases[] = {{300, 464, 433}, {500, 540, 510}};
    for (const auto &test : cases) {
        SCOPED_TRACE(test.PictureWidth);
        // Sets the width of the pictures the server will send, so it has to come before the build.
        FServer.Get(QStringLiteral("/_test/barcode?width=%1").arg(test.PictureWidth));
        int width = 0;
        int panel = 0;
        Act = [&](TBarcodeDlg &ADialog) {
            // The data differs per case, W300 and W500, so the second request has an address of
            // its own and cannot be met by the first picture.
            Type(ADialog, "edtData", QStringLiteral("W%1").arg(test.PictureWidth));
            Click(ADialog, "btnBuild");
            width = ADialog.GetWidth();
            panel = Control<QWidget>(ADialog, "pnlPreview").width();
            ADialog.SetModalResult(mrCancel);
        };
        TOrviBarCodeBuildInfo info = Code128(15);

        TBarcodeDlg::Test(FBizPageService, info);

        EXPECT_EQ(width, test.DialogWidth);
        EXPECT_EQ(panel, test.PanelWidth);
    }
}

// The first build must succeed to put a picture in place. The server is then told to fail, and the
// second build must warn and leave that picture unchanged.
TEST_F(TBarcodeDlgTest, a_failing_server_shows_its_message_and_the_preview_stays)
{
    bool keptPreview = false;
    Act = [&](TBarcodeDlg &ADialog) {
        Type(ADialog, "edtData", QStringLiteral("A-1"));
        Click(ADialog, "btnBuild");
        const QImage first = Control<QLabel>(ADialog, "imgBarcode").pixmap().toImage();
        FServer.Get(QStringLiteral("/_test/barcode?fail=1"));
        Type(ADialog, "edtData", QStringLiteral("A-2"));
        Click(ADialog, "btnBuild");
        // Two null images compare as equal, so the first must be shown to be a real picture, or a
        // preview that was empty throughout would pass.
        keptPreview = !first.isNull() && Control<QLabel>(ADialog, "imgBarcode").pixmap().toImage() == first;
        ADialog.SetModalResult(mrCancel);
    };
    TOrviBarCodeBuildInfo info = Code128(15);

    TBarcodeDlg::Test(FBizPageService, info);

    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].startsWith(QStringLiteral("警告|"))) << Messages[0].toStdString();
    EXPECT_TRUE(Messages[0].contains(QStringLiteral("条形码生成失败"))) << Messages[0].toStdString();
    EXPECT_TRUE(keptPreview);
}

TEST_F(TBarcodeDlgTest, test_mode_refuses_an_empty_module_width_and_stays_open)
{
    // Starts at -1, which no step in Act assigns, so the 0 found later proves that OK was clicked
    // and left the dialog without a result, that is, still open.
    int resultAfterOk = -1;
    Act = [&](TBarcodeDlg &ADialog) {
        Type(ADialog, "edtModuleWidth", QString());
        Click(ADialog, "btnOK");
        resultAfterOk = ADialog.GetModalResult();
        ADialog.SetModalResult(mrCancel);
    };
    TOrviBarCodeBuildInfo info = Code128(15);

    EXPECT_FALSE(TBarcodeDlg::Test(FBizPageService, info));

    EXPECT_EQ(resultAfterOk, 0);
    EXPECT_EQ(Messages, QStringList{QStringLiteral("警告|模板宽度为空值!")});
}

// The combo shows the caption "CODE 128B" for the type CODE128B and is disabled, so only the data
// can be changed. "  B-2  " comes back without its outer spaces.
TEST_F(TBarcodeDlgTest, data_mode_fixes_the_type_and_answers_the_trimmed_data)
{
    TOrviBarcodeTypeInfo type;
    type.BarcodeType = QStringLiteral("CODE128B");
    type.ShowText = bssCode;
    QString combo;
    bool comboEnabled = true;
    bool showText = false;
    int height = 0;
    Act = [&](TBarcodeDlg &ADialog) {
        combo = Control<QComboBox>(ADialog, "cbbBarcodeType").currentText();
        comboEnabled = Control<QComboBox>(ADialog, "cbbBarcodeType").isEnabled();
        showText = Control<QCheckBox>(ADialog, "chkShowText").isChecked();
        // Read in Act like the rest, as the dialog is gone after Execute. The expected 128 is the
        // dialog's full height in this mode.
        height = ADialog.GetHeight();
        Type(ADialog, "edtData", QStringLiteral("  B-2  "));
        Click(ADialog, "btnOK");
    };
    QString barcode = QStringLiteral("B-1");

    EXPECT_TRUE(TBarcodeDlg::Execute(FBizPageService, type, barcode));

    EXPECT_EQ(barcode, QStringLiteral("B-2"));
    EXPECT_EQ(combo, QStringLiteral("CODE 128B"));
    EXPECT_FALSE(comboEnabled);
    EXPECT_TRUE(showText);
    EXPECT_EQ(height, 128);
    EXPECT_EQ(Messages, QStringList());
}

// Uses the default Act, which cancels: Execute answers false and the caller's string is left as it
// was.
TEST_F(TBarcodeDlgTest, data_mode_cancelled_keeps_the_data)
{
    TOrviBarcodeTypeInfo type;
    QString barcode = QStringLiteral("B-1");

    EXPECT_FALSE(TBarcodeDlg::Execute(FBizPageService, type, barcode));

    EXPECT_EQ(barcode, QStringLiteral("B-1"));
}
