/*
 * Tests the definition views for a shortcut and for a clipboard listener, which both edit an
 * object owned by the fixture. A test fills that object from JSON, opens the view on it, presses
 * keys or buttons, saves, and then reads the same object to see what was stored.
 */
#include "ShortCutDefineView.h"

#include "ClipboardDefineView.h"
#include "OrviFormCtrlDefine.h"
#include "logicdesign/LogicDesignTestBed.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QKeySequenceEdit>
#include <QtWidgets/QLineEdit>

namespace shortcutviewtest {

using namespace logicdesigntest;

class TShortCutDefineViewTest : public TLogicDesignFixture
{
protected:
    void OpenShortCut(const QString &AJson)
    {
        // The define is filled before the view opens on it, so a repeated call within a loop
        // starts over from the new JSON.
        FShortCut.ReadFromJson(Json(AJson), nullptr);
        OpenDefine(FShortCut);
    }
    QKeySequenceEdit &HotKey() const { return Control<QKeySequenceEdit>("hkShortCut"); }

    TOrviShortCutDefine FShortCut;
};

TEST_F(TShortCutDefineViewTest, a_stored_combination_comes_back_unchanged)
{
    // Shift+Ctrl+F5 has its modifiers in another order than Qt's own text, Ctrl+Shift+F5, so the
    // view cannot simply store what QKeySequence writes.
    const char *const texts[] = {"Ctrl+S", "Shift+Ctrl+F5", "Alt+Del", "F12", ""};
    for (const char *text : texts) {
        SCOPED_TRACE(text);
        OpenShortCut(QStringLiteral(R"({"name":"sc","caption":" 保存 ","shortCut":"%1"})").arg(QLatin1String(text)));

        ASSERT_TRUE(SaveView());

        EXPECT_EQ(FShortCut.ShortCut, QLatin1String(text));
        EXPECT_EQ(DefineView->windowTitle(), "快捷键定义");
    }
}

TEST_F(TShortCutDefineViewTest, the_hot_key_box_holds_the_last_chord_pressed)
{
    OpenShortCut(QStringLiteral(R"({"name":"sc","caption":"c","shortCut":"F2"})"));

    PressKey(HotKey(), Qt::Key_S, Qt::ControlModifier);
    // QKeySequenceEdit by itself collects several chords into one sequence. Here Shift+Alt+P must
    // replace Ctrl+S, which leaves a count of 1.
    PressKey(HotKey(), Qt::Key_P, Qt::ShiftModifier | Qt::AltModifier);
    ASSERT_TRUE(SaveView());

    EXPECT_EQ(HotKey().keySequence().count(), 1);
    EXPECT_EQ(FShortCut.ShortCut, "Shift+Alt+P");
    EXPECT_EQ(FShortCut.Caption(), "c");
}

TEST_F(TShortCutDefineViewTest, the_plain_keys_the_box_cannot_take_have_buttons)
{
    // Both buttons overwrite the stored Ctrl+S. Backspace is stored as BkSp, not as Qt's own
    // Backspace.
    const std::pair<const char *, const char *> buttons[] = {{"btnBackspace", "BkSp"}, {"btnDelete", "Del"}};
    for (const auto &[button, text] : buttons) {
        SCOPED_TRACE(button);
        OpenShortCut(QStringLiteral(R"({"name":"sc","caption":"c","shortCut":"Ctrl+S"})"));

        Click(button);
        // One click must give one notification, with no second one for the box being updated.
        EXPECT_EQ(Notified, 1);
        ASSERT_TRUE(SaveView());

        EXPECT_EQ(FShortCut.ShortCut, QLatin1String(text));
    }
}

TEST_F(TShortCutDefineViewTest, enter_in_the_caption_goes_to_the_hot_key)
{
    OpenShortCut(QStringLiteral(R"({"name":"sc","caption":"c"})"));

    PressKey(Control<QWidget>("edtCaption"), Qt::Key_Return);

    EXPECT_EQ(Page.focusWidget(), &HotKey());
}

class TClipboardDefineViewTest : public TLogicDesignFixture
{
protected:
    TOrviClipboardDefine FDefine;
};

TEST_F(TClipboardDefineViewTest, the_listener_is_loaded_and_saved_trimmed_without_checks)
{
    FDefine.ReadFromJson(Json(R"({"name":"clip1","caption":"扫码","dataName":"Scan","activeWhenFormIsActive":true})"),
                         nullptr);
    OpenDefine(FDefine);
    EXPECT_EQ(DefineView->windowTitle(), "剪贴板数据监控定义");
    EXPECT_EQ(Control<QLineEdit>("edtDataName").text(), "Scan");
    EXPECT_TRUE(Control<QCheckBox>("chkActivate").isChecked());
    EXPECT_FALSE(DefineView->Changed());

    // A caption of one blank is trimmed away and still saved: no check asks for it, so no message
    // is shown.
    Type("edtCaption", QStringLiteral(" "));
    Type("edtDataName", QStringLiteral(" Barcode "));
    Click("chkActivate");
    // Return walks through the fields in order, from caption to data name to description.
    PressKey(Control<QWidget>("edtCaption"), Qt::Key_Return);
    EXPECT_EQ(Page.focusWidget(), &Control<QWidget>("edtDataName"));
    PressKey(Control<QWidget>("edtDataName"), Qt::Key_Return);
    EXPECT_EQ(Page.focusWidget(), &Control<QWidget>("mmoDesc"));
    ASSERT_TRUE(SaveView());

    EXPECT_EQ(FDefine.SaveToJson()->AsJson(),
              R"({"name":"clip1","caption":"","desc":"","dataName":"Barcode","activeWhenFormIsActive":false})");
    EXPECT_TRUE(Spy.Shown.isEmpty());
}

} // namespace shortcutviewtest
