/*
 * Tests the editing views of the locate procedure and of the form state, address, program, Excel
 * export and attachment procedures, by driving their controls by object name and then reading the
 * procedure behind the view. A test opens a view from JSON or a stored procedure and acts on it.
 * It then checks the procedure either at once, for controls that write immediately, or after
 * SaveView, for those that write on saving. Template, Procedure and View come from the shared
 * fixture, and the dialogs and the expression editor are answered from values the test sets
 * beforehand.
 */
#include "LocateFieldCtrlProcedureView.h"
#include "ToolProcedureViews.h"

#include "OrviExportProcedures.h"
#include "OrviFileProcedure.h"
#include "OrviFormNavigateProcedures.h"
#include "OrviFormStateProcedures.h"
#include "OrviLocateFieldCtrlProcedure.h"
#include "OrviRunFileProcedure.h"
#include "logicdesign/LogicDesignTestBed.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>

namespace locateandtoolviewstest {

using namespace logicdesigntest;

// Locate() is a reference into the current Procedure, so the tests call it afresh after every open
// instead of keeping the result.
class TLocateViewTest : public TLogicDesignFixture
{
protected:
    // Reads the fixture from the source tree at run time, so these tests need the sources present
    // and not just the built binary.
    static std::unique_ptr<TOrviUserTemplate> RegionSales()
    {
        auto result = std::make_unique<TOrviUserTemplate>();
        result->ReadFromJson(plat::TJsonNode::ParseUtf8(quilltest::ReadFileBytes(
            quilltest::SourceDir() + QStringLiteral("/testing/fixtures/templates/region_sales.template.json"))));
        return result;
    }
    void OpenLocate() { OpenAs<TLocateFieldCtrlProcedureView>(QStringLiteral(R"({"name": "location"})")); }
    // The record label, empty while the panel is hidden.
    QString RecordLabel() const
    {
        // isVisibleTo asks whether the panel would show if the view itself were shown, so the
        // answer holds even when the view is not on screen. An empty result stands for a hidden
        // panel, whatever text the label still carries.
        return Control<QWidget>("pnlDetailOption").isVisibleTo(&Shown()) ? Control<QLabel>("lblLocationRow").text()
                                                                          : QString();
    }
    // The cast to a reference throws std::bad_cast when the view was opened on another kind, so a
    // wrong setup fails the test at once.
    TOrviLocateFieldCtrlProcedure &Locate() const { return dynamic_cast<TOrviLocateFieldCtrlProcedure &>(*Procedure); }
};

TEST_F(TLocateViewTest, the_record_panel_follows_the_table_and_its_fill_direction)
{
    OpenLocate();
    EXPECT_EQ(RecordLabel(), QString());
    EXPECT_TRUE(Control<QWidget>("pnlName").isHidden());

    // The form itself has no detail record and hides the panel. The first detail table asks for a
    // row and the second for a column. All three are chosen in one open view, so each row also
    // tests the change from the one before.
    const std::pair<const char16_t *, const char16_t *> cases[] = {
        {u"本表单", u""}, {u"订单明细", u"定位明细行"}, {u"收款计划", u"定位明细列"}};
    for (const auto &[table, label] : cases) {
        SCOPED_TRACE(QString::fromUtf16(table).toStdString());

        Choose("cbbTable", QString::fromUtf16(table));

        EXPECT_EQ(RecordLabel(), QString::fromUtf16(label));
    }
}

TEST_F(TLocateViewTest, on_a_cross_table_the_field_decides_the_record_panel)
{
    // The template is exchanged before the view opens, because the cross table chosen below
    // belongs to this template and the table list is offered by the view.
    UseTemplate(RegionSales());
    OpenLocate();
    Choose("cbbTable", QStringLiteral("销售矩阵"));
    EXPECT_EQ(RecordLabel(), QString());

    // The table alone leaves the panel hidden; only the field decides. 月份 asks for a column and 地区
    // for a row. 销量 comes last so that it has to hide a panel that is already showing.
    const std::pair<const char16_t *, const char16_t *> cases[] = {
        {u"月份", u"定位明细列"}, {u"地区", u"定位明细行"}, {u"销量", u""}};
    for (const auto &[field, label] : cases) {
        SCOPED_TRACE(QString::fromUtf16(field).toStdString());

        Choose("cbbField", QString::fromUtf16(field));

        EXPECT_EQ(RecordLabel(), QString::fromUtf16(label));
    }
}

TEST_F(TLocateViewTest, the_location_type_is_written_at_once_and_names_its_expression)
{
    OpenLocate();
    Choose("cbbTable", QStringLiteral("订单明细"));
    EXPECT_EQ(Control<QLabel>("lblMultiRecordExpxression").text(), "行号表达式");

    // There is no SaveView in this test: the type must reach the procedure with the click itself.
    // Going back to the number afterwards proves both directions.
    Click("rbMatch");

    EXPECT_EQ(Locate().MultiRecordLocationType, mrlMatch);
    EXPECT_EQ(Control<QLabel>("lblMultiRecordExpxression").text(), "匹配条件");

    Click("rbRecordNO");

    EXPECT_EQ(Locate().MultiRecordLocationType, mrlNO);
    EXPECT_EQ(Control<QLabel>("lblMultiRecordExpxression").text(), "行号表达式");
}

TEST_F(TLocateViewTest, only_an_integer_offset_is_saved)
{
    // Zero is a real offset and must stay apart from no offset, hence the optional. 1.5 is dropped
    // as a whole and not cut to 1.
    const std::pair<const char *, std::optional<int>> cases[] = {
        {"1.5", std::nullopt}, {"0", 0}, {"", std::nullopt}, {"12", 12}};
    for (const auto &[text, offset] : cases) {
        SCOPED_TRACE(text);
        // A new view for each row keeps the offset of the last row out of this one: the empty text
        // would otherwise follow a saved 0. It also resets the check box, which the click below
        // would switch off the second time.
        OpenLocate();

        Type("edtLimitCount", QString::fromLatin1(text));
        // Saved along with the offset, this flag shows that a refused offset neither fails the
        // save nor stops the other values.
        Click("chkNotSetFocus");

        EXPECT_TRUE(SaveView());
        EXPECT_EQ(Locate().TopRowOffset, offset);
        EXPECT_TRUE(Locate().NotSetFocus);
    }
    // The letter is refused during typing, so only the digit is left in the box before any save.
    Type("edtLimitCount", QStringLiteral("a3"));
    EXPECT_EQ(Control<QLineEdit>("edtLimitCount").text(), "3");
}

class TToolViewTest : public TLogicDesignFixture
{
protected:
    // The form-state view as the state events host it: no stored kind names the procedure.
    void OpenFormState(const QString &AJson)
    {
        // The old view was created on the old procedure, so it is dropped before the assignment
        // below destroys that procedure.
        View.reset();
        Procedure = std::make_unique<TOrviSetFormOptionProcedure>();
        // The template is set before the JSON is read, so that the stored field name can be
        // matched to a field of the template.
        Procedure->InitBizTemplate(Template.get());
        Procedure->ReadFromJson(Json(AJson));
        Embed(TOrviProcedureViewRegister::CreateProcedureView(*Procedure, &Page), QStringLiteral("SingeBlock"));
    }
    TOrviSetFormOptionProcedure &FormState() const { return dynamic_cast<TOrviSetFormOptionProcedure &>(*Procedure); }
    QStringList Items(const char *ABox) const
    {
        QStringList items;
        for (int i = 0; i < Control<QComboBox>(ABox).count(); ++i)
            items << Control<QComboBox>(ABox).itemText(i);
        return items;
    }
};

TEST_F(TToolViewTest, the_form_state_list_keeps_one_option_and_writes_it_at_once)
{
    OpenFormState(QStringLiteral(R"({"name": "setFormOption", "caption": "改状态"})"));
    EXPECT_EQ(Items("cbbFormOption"), (QStringList{"", "锁定", "状态"}));
    EXPECT_EQ(Shown().windowTitle(), "改变表单状态");

    Choose("cbbFormOption", QStringLiteral("状态"));
    // Compares pointers: the procedure refers to the template's own field object and not to a
    // copy.
    EXPECT_EQ(FormState().StateField(), Template->FindBasePropDefineByCaption(QStringLiteral("状态")));
    Choose("cbbFormOption", QStringLiteral("锁定"));

    EXPECT_TRUE(SaveView());
    // Lock and state field exclude each other. Choosing 锁定 after 状态 clears the field, and the
    // saved JSON then has no stateField key at all.
    EXPECT_EQ(FormState().StateField(), nullptr);
    EXPECT_TRUE(FormState().IsLockOption());
    EXPECT_FALSE(SavedJson().contains("stateField")) << SavedJson().toStdString();
    EXPECT_EQ(Procedure->Caption, "改状态");

    // Index 0 is the empty item. It takes back both options, again without a save.
    Control<QComboBox>("cbbFormOption").setCurrentIndex(0);

    EXPECT_EQ(FormState().StateField(), nullptr);
    EXPECT_FALSE(FormState().IsLockOption());
}

TEST_F(TToolViewTest, a_form_state_of_a_removed_field_opens_on_the_empty_item)
{
    // 审核状态 is not among the template's fields, so the list falls back to the empty item. That
    // fallback must not count as an edit, or merely opening the view would ask for a save.
    const std::pair<const char *, const char16_t *> cases[] = {
        {R"({"name": "setFormOption", "stateField": "状态", "isLockField": false})", u"状态"},
        {R"({"name": "setFormOption", "stateField": "审核状态", "isLockField": false})", u""},
        {R"({"name": "setFormOption", "isLockField": true})", u"锁定"}};
    for (const auto &[json, item] : cases) {
        SCOPED_TRACE(json);

        OpenFormState(QString::fromUtf8(json));

        EXPECT_EQ(Control<QComboBox>("cbbFormOption").currentText(), QString::fromUtf16(item));
        EXPECT_FALSE(View->Changed());
    }
}

TEST_F(TToolViewTest, clearing_the_address_asks_first)
{
    OpenAs<TOpenUrlProcedureView>(
        QStringLiteral(R"({"name": "openUrl", "caption": "官网", "url": " \"http://127.0.0.1/\" ", "version": 1})"));
    // The box shows the stored text with its outer blanks; they go only on saving.
    EXPECT_EQ(Control<QPlainTextEdit>("mmoUrl").toPlainText(), " \"http://127.0.0.1/\" ");

    Click("btnClearUrl");
    // No answer is queued for this first question, so it does not count as a yes and the address
    // stays.
    EXPECT_EQ(Spy.Shown, QStringList{"询问|是否清空网页地址表达式?"});
    EXPECT_FALSE(View->Changed());
    EXPECT_TRUE(SaveView());
    EXPECT_EQ(dynamic_cast<TOrviOpenUrlProcedure &>(*Procedure).Url, "\"http://127.0.0.1/\"");

    Spy.Answers = {mrYes};
    Click("btnClearUrl");
    EXPECT_TRUE(View->Changed());
    EXPECT_TRUE(SaveView());
    EXPECT_EQ(dynamic_cast<TOrviOpenUrlProcedure &>(*Procedure).Url, "");
    EXPECT_EQ(Procedure->Caption, "官网");
}

TEST_F(TToolViewTest, the_program_view_saves_program_trimmed_parameters_and_the_wait_flag)
{
    OpenAs<TRunFileProcedureView>(QStringLiteral(R"({"name": "runFile", "caption": "计算器"})"));

    // The text the expression editor will hand back when the button opens it; its outer blanks are
    // gone in the saved name.
    ExpressAnswer = QStringLiteral(" \"gnome-calculator\" ");
    Click("btnFileName");
    Control<QLineEdit>("edtBtnParam").setText(QStringLiteral("  \"-m\"  "));
    // The JSON says nothing about waiting, and the box is then ticked. The click therefore turns
    // waiting off.
    EXPECT_TRUE(Control<QCheckBox>("chkWait").isChecked());
    Click("chkWait");

    EXPECT_TRUE(SaveView());
    const auto &saved = dynamic_cast<TOrviRunFileProcedure &>(*Procedure);
    EXPECT_EQ(saved.TemplateName(), "\"gnome-calculator\"");
    EXPECT_EQ(saved.Commandline(), "\"-m\"");
    EXPECT_FALSE(saved.IsShowModal());
    EXPECT_EQ(saved.Caption, "计算器");

    // Opening the saved JSON again shows that the unticked flag is really stored, as a missing one
    // would come back ticked.
    OpenAs<TRunFileProcedureView>(SavedJson());
    EXPECT_EQ(Control<QLineEdit>("btnEdtFileName").text(), "\"gnome-calculator\"");
    EXPECT_EQ(Control<QLineEdit>("edtBtnParam").text(), "\"-m\"");
    EXPECT_FALSE(Control<QCheckBox>("chkWait").isChecked());
}

TEST_F(TToolViewTest, an_export_without_image_files_keeps_its_folder_hidden)
{
    // Storing a real procedure to JSON spares the test the knowledge of the key names.
    TOrviExportExcelProcedure stored;
    stored.FIsExportImageFile = true;
    stored.FExportImagePath = QStringLiteral("\"图片\"");
    OpenAs<TExportExcelProcedureView>(stored.SaveToJson()->AsJson());
    EXPECT_TRUE(Control<QLineEdit>("btnEdtImagePath").isVisibleTo(&Shown()));

    Click("chkExportImageFile");

    EXPECT_FALSE(Control<QLineEdit>("btnEdtImagePath").isVisibleTo(&Shown()));
    EXPECT_FALSE(Control<QLabel>("lblNote").isVisibleTo(&Shown()));
    EXPECT_TRUE(SaveView());
    const auto &saved = dynamic_cast<TOrviExportExcelProcedure &>(*Procedure);
    EXPECT_FALSE(saved.FIsExportImageFile);
    // Unticking hides the folder but does not clear it, so the path survives the save.
    EXPECT_EQ(saved.FExportImagePath, "\"图片\"");
}

TEST_F(TToolViewTest, the_attachment_view_saves_the_trimmed_name)
{
    OpenAs<TAddFormToAttachmentProcedureView>(QStringLiteral(R"({"name": "addFormAttachment", "caption": "存档"})"));

    // Only the blanks around the expression are cut; the quotes and the operator inside it stay as
    // typed.
    Control<QLineEdit>("edtBtnFileName").setText(QStringLiteral("  客户+\".xls\"  "));

    EXPECT_TRUE(SaveView());
    EXPECT_EQ(dynamic_cast<TOrviAddFormToAttachmentProcedure &>(*Procedure).FileName, "客户+\".xls\"");
    EXPECT_EQ(Procedure->Caption, "存档");
}

} // namespace locateandtoolviewstest
