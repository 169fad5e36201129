/*
 * Works the field pages of the table map editor through their widgets and checks what arrives in
 * the field map behind the grid row. A test shows a table, makes a row current, edits controls
 * found by object name, then reads the result through CopyField, which is the editor's working
 * copy and not the template's own field. The pages have one set of widgets for whichever row is
 * current, so the row must be chosen before a control is touched. Rules or sizes that belong to
 * the template or the sheet are set before Show.
 */
#include "TableMapFieldPagesKit.h"

#include "BarcodeDlg.h"
#include "OrviExCellTypeInfo.h"
#include "OrviInputConfig.h"
#include "OrviInputValidate.h"
#include "OrviRegExExamples.h"
#include "Screen.h"

#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

using namespace tablemapfieldpagestest;

namespace tablemappagestest {

class TTableMapPagesTest : public TTableMapFieldPagesTest
{
protected:
    // The field of the row becomes current with the type chosen in the grid.
    TOrviFieldMap &WithType(int ARow, const QString &ATypeCaption)
    {
        // The row is made current first, so that the pages brought up by the new type are those of
        // this row.
        MakeCurrent(ARow);
        Type("Type", ARow, ATypeCaption);
        // The caller may keep this reference across a later type change, as the image test does:
        // changing the type alters the field map in place.
        return CopyField(ARow);
    }
    template <class TConfig>
    TConfig *ConfigOf(int ARow) const
    {
        // The cast gives null both for a field without a configuration and for one of another
        // class, so one ASSERT_TRUE on the result checks presence and kind together.
        return dynamic_cast<TConfig *>(CopyField(ARow).ControlConfig().InputConfig());
    }
    void ChooseIn(const char *ACombo, int AIndex) const
    {
        QComboBox &combo = Control<QComboBox>(ACombo);
        // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user.
        // Emitting it by hand lets a handler on that signal run as well.
        combo.setCurrentIndex(AIndex);
        Q_EMIT combo.activated(AIndex);
    }
};

} // namespace tablemappagestest

using namespace tablemappagestest;

TEST_F(TTableMapPagesTest, the_control_page_stores_the_mobile_switches)
{
    Show(QStringLiteral("销售订单"));
    MakeCurrent(3);

    for (const char *box : {"chkNextByReturn", "chkHideSelectionBox", "chkNotShowVK", "chkOndemandShow", "chkSmartHide"})
        ClickBox(box);

    const TOrviFieldControlConfig &config = CopyField(3).ControlConfig();
    // NextByReturn is an enumeration, unlike the four switches below it, so ticking its box stores
    // a named value.
    EXPECT_EQ(config.NextByReturn, cmdImmovable);
    EXPECT_TRUE(config.HideSelectionBox);
    EXPECT_TRUE(config.IsNotShowVK);
    EXPECT_TRUE(config.OndemandShow);
    EXPECT_TRUE(config.SmartHide);
    // Five boxes were clicked once each, so a click reports exactly one change.
    EXPECT_EQ(Changes, 5);
    // Row 4 was not edited. Its clear box shows that the page is refilled from the new current
    // field and does not keep the state of row 3.
    MakeCurrent(4);
    EXPECT_FALSE(Control<QCheckBox>("chkSmartHide").isChecked());
}

TEST_F(TTableMapPagesTest, an_image_field_gets_its_configuration_and_loses_it_as_text)
{
    Show(QStringLiteral("销售订单"));

    // The reference is used again after the change back to text, when the image pointer must no
    // longer be read because its configuration is gone.
    TOrviFieldMap &field = WithType(3, QStringLiteral("图片"));
    const auto *image = ConfigOf<TOrviImageInputConfig>(3);
    ASSERT_TRUE(image);
    EXPECT_TRUE(image->IsUseOriginal);
    // The limit is a separate object that may be absent, hence the assertion before it is
    // dereferenced. A new image field has one with a width of 600 even though it uses the original
    // size.
    ASSERT_TRUE(image->UploadLimit);
    EXPECT_EQ(image->UploadLimit->LimitWidth, 600);
    EXPECT_TRUE(TabShown("tsInputConfig"));
    EXPECT_EQ(CurrentPage(), &Control<QWidget>("tsInputConfig"));
    EXPECT_EQ(Control<QLabel>("lblInputCaption").text(), QStringLiteral("图片属性"));

    WithType(3, QStringLiteral("文本"));

    // Going back to text removes the configuration and hides its tab. That tab was the current
    // one, so the editor has to land on another page, here the control page.
    EXPECT_EQ(field.ControlConfig().InputConfig(), nullptr);
    EXPECT_FALSE(TabShown("tsInputConfig"));
    EXPECT_EQ(CurrentPage(), &Control<QWidget>("tsFieldCtrl"));
}

TEST_F(TTableMapPagesTest, the_image_size_limit_keeps_its_values_when_unchecked)
{
    Show(QStringLiteral("销售订单"));
    WithType(3, QStringLiteral("图片"));
    ClickBox("chkLimitImageSize");
    EXPECT_TRUE(Control<QWidget>("pnlImageLimit").isVisibleTo(View));
    // Text that is no number is replaced by 72, not by the earlier width of 600, and the edit box
    // is rewritten to match. The height of 300 is readable and stored as typed.
    TypeInto("edtLimitWidth", QStringLiteral("abc"));
    TypeInto("edtLimitHeight", QStringLiteral("300"));
    ChooseIn("cbbRestrictType", 1);

    // The second click turns the limit off again: IsUseOriginal is true and the panel is hidden,
    // but the limit object keeps 72, 300 and lrtError.
    ClickBox("chkLimitImageSize");

    const auto &image = *ConfigOf<TOrviImageInputConfig>(3);
    EXPECT_TRUE(image.IsUseOriginal);
    EXPECT_FALSE(Control<QWidget>("pnlImageLimit").isVisibleTo(View));
    EXPECT_EQ(image.UploadLimit->LimitWidth, 72);
    EXPECT_EQ(image.UploadLimit->LimitHeight, 300);
    EXPECT_EQ(image.UploadLimit->RestrictType, lrtError);
    EXPECT_EQ(Control<QLineEdit>("edtLimitWidth").text(), QStringLiteral("72"));
}

TEST_F(TTableMapPagesTest, a_memo_without_maximum_height_stores_none)
{
    Show(QStringLiteral("销售订单"));
    WithType(3, QStringLiteral("备注"));
    ClickBox("chkAutoExpandHeight");
    TypeInto("edtMaxHeight", QStringLiteral("120"));
    EXPECT_EQ(ConfigOf<TOrviMemoInputConfig>(3)->MaxHeight, 120);

    // Clearing the box replaces the stored 120 by -1, the value for no maximum. Automatic
    // expansion stays on, so the panel with the height remains visible.
    TypeInto("edtMaxHeight", QString());

    const auto &memo = *ConfigOf<TOrviMemoInputConfig>(3);
    EXPECT_TRUE(memo.AutoExplandHeight);
    EXPECT_EQ(memo.MaxHeight, -1);
    EXPECT_TRUE(Control<QWidget>("pnlMaxHeight").isVisibleTo(View));
}

TEST_F(TTableMapPagesTest, a_file_folder_is_a_path_or_a_tree_interface_never_both)
{
    TOrviTreeSelectDataSpecDefine &folders = OwnSpec<TOrviTreeSelectDataSpecDefine>(QStringLiteral("网盘目录"));
    Show(QStringLiteral("销售订单"));
    WithType(3, QStringLiteral("文件"));
    Control<QRadioButton>("rbDynamicFolder").click();
    // The answer of the picker has to be in place before the button is clicked, because the whole
    // pick runs inside that click.
    SelectView->Pick = &folders;
    SelectView->PickCaption = QStringLiteral("本模板.网盘目录");
    SelectLog.clear();

    Control<QToolButton>("btnFileFolderDataSrc").click();

    auto &file = *ConfigOf<TOrviFileInputConfig>(3);
    ASSERT_TRUE(file.FolderDataSrc());
    EXPECT_EQ(file.FolderDataSrc()->DataSpecName, folders.GetName());
    EXPECT_EQ(Control<QLineEdit>("edtBtnFileFolderDataSrc").text(), QStringLiteral("本模板.网盘目录"));
    // The picker is first narrowed to tree lists and then run for the template. It gets "none" as
    // the current source because the field has no folder source yet.
    EXPECT_EQ(SelectLog, (QStringList{"filter:树形列表", "execute:none owner:销售订单"}));
    EXPECT_FALSE(Control<QWidget>("pnlFolderPath").isVisibleTo(View));

    // Choosing the path drops the picked source together with its caption, so the two kinds of
    // folder cannot both be stored.
    Control<QRadioButton>("rbFolderPath").click();

    EXPECT_EQ(file.FolderDataSrc(), nullptr);
    EXPECT_EQ(Control<QLineEdit>("edtBtnFileFolderDataSrc").text(), QString());
    EXPECT_TRUE(Control<QWidget>("pnlFolderPath").isVisibleTo(View));
}

TEST_F(TTableMapPagesTest, a_barcode_test_opens_at_the_height_of_the_fields_cell)
{
    plat::PinPixelsPerInch(96);
    TOrviFieldMap &contact = *Template->GetMasterTableMap()->FindFieldMapByCaption(QStringLiteral("联系人"));
    // The height belongs to the sheet row that holds the field's cell, which is contact.Row and
    // not the row number in the design grid.
    Sheet(0).SetRowHeights(contact.Row, 57);
    Show(QStringLiteral("销售订单"));
    MakeCurrent(3);
    Type("ExCellType", 3, QStringLiteral("条形码"));
    QString height;
    // This handler takes the place of the fixture's recording one. It fills in the barcode dialog,
    // presses OK and returns the dialog's own result; a dialog of another class is cancelled.
    SetShowModalForm([&](QDialog &AForm) {
        if (!dynamic_cast<TBarcodeDlg *>(&AForm))
            return int(mrCancel);
        height = AForm.findChild<QLineEdit *>(QStringLiteral("edtHeight"))->text();
        AForm.findChild<QLineEdit *>(QStringLiteral("edtDPI"))->setText(QStringLiteral("96"));
        AForm.findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
        return static_cast<TApiView &>(AForm).GetModalResult();
    });

    Control<QPushButton>("btnBarcodeTest").click();

    plat::PinPixelsPerInch(0);
    // The row height of 57 at 96 pixels per inch gives 57 / 96 * 25.4 = 15.08, which the dialog
    // shows as 15.
    EXPECT_EQ(height, QStringLiteral("15"));
    EXPECT_EQ(dynamic_cast<TOrviBarcodeTypeInfo &>(*CopyField(3).ExCellTypeInfo()).DPI, 96);
    EXPECT_EQ(Control<QLineEdit>("edtBarcodeDPI").text(), QStringLiteral("96"));
    EXPECT_TRUE(TabShown("tsExCellType"));
    EXPECT_EQ(Control<QLabel>("lblExcellType").text(), QStringLiteral("条形码类型"));
}

TEST_F(TTableMapPagesTest, barcode_settings_fall_back_when_unreadable)
{
    Show(QStringLiteral("销售订单"));
    MakeCurrent(3);
    Type("ExCellType", 3, QStringLiteral("条形码"));
    // The reference is taken before the edits, so the checks below also need the page to write
    // into this same object.
    const auto &barcode = dynamic_cast<TOrviBarcodeTypeInfo &>(*CopyField(3).ExCellTypeInfo());

    // A number with two points is refused as a whole and gives 0.5; its readable start of 0.4 is
    // not used. The empty resolution below becomes 72, which is also written back into its box.
    TypeInto("edtModuleWidth", QStringLiteral("0.4.1"));
    TypeInto("edtBarcodeDPI", QString());
    ChooseIn("cbbBarcodeType", 2);
    ClickBox("chkShowBarcodeText");

    EXPECT_FLOAT_EQ(barcode.ModualWidth, 0.5F);
    EXPECT_EQ(barcode.DPI, 72);
    EXPECT_EQ(Control<QLineEdit>("edtBarcodeDPI").text(), QStringLiteral("72"));
    EXPECT_EQ(barcode.BarcodeType, QStringLiteral("CODE128B"));
    EXPECT_EQ(barcode.ShowText, bssNone);
    ClickBox("chkShowBarcodeText");
    EXPECT_EQ(barcode.ShowText, bssBoth);
}

TEST_F(TTableMapPagesTest, qr_settings_are_stored_and_previewed)
{
    Show(QStringLiteral("销售订单"));
    MakeCurrent(3);
    Type("ExCellType", 3, QStringLiteral("二维码"));

    // The index is not the stored value here: entry 2 means model version 7, while entry 3 of the
    // quiet zone list happens to store 3.
    ChooseIn("cbbModelVersion", 2);
    ChooseIn("cbbQuietZone", 3);
    ChooseIn("cbbErrorLevel", 3);

    const auto &qrCode = dynamic_cast<TOrviQRCodeTypeInfo &>(*CopyField(3).ExCellTypeInfo());
    EXPECT_EQ(qrCode.ModelVersion, 7);
    EXPECT_EQ(qrCode.QuietZone, 3);
    EXPECT_EQ(qrCode.ErrorLevel, ecH);
    EXPECT_FALSE(Control<QLabel>("imgQRPreview").pixmap().isNull());
    EXPECT_EQ(Control<QLabel>("lblExcellType").text(), QStringLiteral("二维码类型"));
}

TEST_F(TTableMapPagesTest, the_validation_page_edits_the_fields_rules)
{
    Show(QStringLiteral("销售订单"));
    MakeCurrent(5);
    // Picking an example fills in both the pattern and its hint.
    ChooseIn("cbbRegExExamples", 10);

    // A lone minimum gives a rule with the operator lvoEqual, so the 10 in Value1 is the value to
    // equal, not a lower bound.
    TypeInto("edtMin", QStringLiteral("10"));

    TOrviFieldInputValidateSet &rules = CopyField(5).InputValidateSet();
    ASSERT_TRUE(rules.FindRegExValidsateItem());
    EXPECT_EQ(rules.FindRegExValidsateItem()->Pattern, QStringLiteral("^[0-9]*$"));
    EXPECT_EQ(rules.FindRegExValidsateItem()->Hint, QStringLiteral("请输入有效的数字"));
    ASSERT_TRUE(rules.FindFieldTypeValidateItem());
    EXPECT_EQ(rules.FindFieldTypeValidateItem()->ValidateOperator, lvoEqual);
    EXPECT_EQ(rules.FindFieldTypeValidateItem()->Value1, QStringLiteral("10"));
    EXPECT_EQ(Control<QLabel>("lblTypeCaption").text(), QStringLiteral("小数"));
    TypeInto("edtPattern", QStringLiteral("^[0-9]+$"));
    // The list follows a pattern typed by hand: the new text is that of entry 12, so the selection
    // moves there from entry 10.
    EXPECT_EQ(Control<QComboBox>("cbbRegExExamples").currentIndex(), 12);
    MakeCurrent(4);
    EXPECT_FALSE(Control<QWidget>("pnlMax").isVisibleTo(View));
}

TEST_F(TTableMapPagesTest, a_failing_range_stops_the_check_on_its_field_and_page)
{
    TOrviFieldTypeValidateItem &range = *Template->GetMasterTableMap()
                                             ->FindFieldMapByCaption(QStringLiteral("金额合计"))
                                             ->InputValidateSet()
                                             .GetFieldTypeValidateItem();
    range.ValidateOperator = lvoIn;
    // As text "10" sorts before "5" and the range would pass. The failure expected below therefore
    // needs the bounds to be compared as numbers.
    range.Value1 = QStringLiteral("10");
    range.Value2 = QStringLiteral("5");
    Show(QStringLiteral("销售订单"));
    Shown.clear();

    EXPECT_FALSE(View->CheckValidate());

    EXPECT_EQ(Shown, QStringList{QStringLiteral("提示|最大值必须大于或等于最小值!")});
    // The check leaves the user at the fault: row 5 is current, the validation page is open and
    // the maximum of 5 is in view.
    EXPECT_EQ(Grid().CurRow(), 5);
    EXPECT_EQ(CurrentPage(), &Control<QWidget>("tsFieldValidate"));
    EXPECT_EQ(Control<QLineEdit>("edtMax").text(), QStringLiteral("5"));
}
