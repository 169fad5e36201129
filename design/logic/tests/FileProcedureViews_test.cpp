/*
 * Opens the configuration views of the attachment, upload, camera-scan, location and batch-import
 * procedures, works their widgets by object name and checks what reaches the procedure. A view is
 * opened either from procedure JSON through OpenAs or, for the two device procedures, from a
 * hand-built object through the view register. Opening comes first because the helpers read the
 * View and Procedure it leaves in the fixture. SaveView then writes the widgets back, and the
 * tests read the result from the procedure object or from its saved JSON. The last two fixtures
 * use another base, where pickers opened from a view are answered by the test.
 */
#include "FileProcedureViews.h"
#include "GetLocationProcedureView.h"

#include "DataSpecSelectView.h"
#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "OrviBizClass.h"
#include "OrviChoiceDialogs.h"
#include "OrviDataSpecHelper.h"
#include "OrviDeviceProcedures.h"
#include "OrviFieldMap.h"
#include "OrviFileProcedure.h"
#include "OrviQueryFuncDataSrc.h"
#include "OrviUploadFileProcedure.h"

#include "FormViewsTestBed.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>

namespace fileprocedureviewstest {

using namespace logicdesigntest;

// Adds readers that turn a view's row fields, button menus and saved source into values a test can
// compare in one expectation.
class TFileViewsTest : public TLogicDesignFixture
{
protected:
    // "<name>|<caption>|<type>" of each field of the view's rows' table.
    QStringList DataSrcFields() const
    {
        // The reference cast throws std::bad_cast if the opened view is no data source view, so a
        // wrong view type fails the test at once. A null table is caught by the loop condition and
        // gives an empty list.
        IOrviBizClass *table = dynamic_cast<TOrviDataSrcConfigView &>(*View).GetDataSrcClass();
        QStringList fields;
        for (int i = 0; table && i < table->GetBasePropDefineCount(); ++i) {
            const TOrviField *field = table->GetBasePropDefine(i);
            // The two-string arg fills %1 and %2 in one pass, then the type number takes %3, the
            // lowest marker left. A text field m_file_name becomes "m_file_name|文件名|" followed by
            // the value of lftString.
            fields << QStringLiteral("%1|%2|%3").arg(field->Name(), field->Caption()).arg(field->FieldType());
        }
        return fields;
    }
    QStringList MenuTexts(const char *AButton) const
    {
        QStringList texts;
        // A separator is written as "-" so that its place in the menu takes part in the
        // comparison.
        for (const QAction *action : Control<QToolButton>(AButton).menu()->actions())
            texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
        return texts;
    }
    // The saved procedure's source object.
    plat::JsonPtr SavedSource() const { return Json(SavedJson())->Get(QStringLiteral("srcObject")); }
};

TEST_F(TFileViewsTest, the_attachment_view_offers_every_filter_and_saves_them_trimmed)
{
    OpenAs<TFileProcedureView>(QStringLiteral(R"({"name": "addAttachment", "caption": "附件", "fileName": "f"})"));

    // The title comes from the kind of procedure, not from the stored caption "附件", which has to
    // survive the save although the name panel is hidden.
    EXPECT_EQ(View->windowTitle(), "添加附件");
    EXPECT_EQ(Control<QLabel>("lblDesc").text(), "  添加指定文件到附件");
    EXPECT_FALSE(Control<QWidget>("pnlFilter").isHidden());
    EXPECT_TRUE(Control<QWidget>("pnlName").isHidden());
    EXPECT_EQ(MenuTexts("btnFileHelper"), (QStringList{"图片", "文本", "Excel", "Word", "-", "不过滤"}));
    // Index 1 is the text filter in the order checked above. Triggering the action runs it without
    // popping up the menu, which would wait for input.
    Control<QToolButton>("btnFileHelper").menu()->actions().at(1)->trigger();
    // The outer blanks must go on saving while the double quotes stay, because they belong to the
    // value.
    Control<QLineEdit>("edtBtnFileName").setText(QStringLiteral("  \"a.txt\"  "));

    EXPECT_TRUE(SaveView());
    const auto &saved = dynamic_cast<TOrviFileProcedure &>(*Procedure);
    EXPECT_EQ(saved.Filter, "(*.txt)|*.txt");
    EXPECT_EQ(saved.FileName, "\"a.txt\"");
    EXPECT_EQ(saved.Caption, "附件");
}

TEST_F(TFileViewsTest, trying_the_filter_opens_the_file_choice_with_it_trimmed)
{
    QStringList filters;
    // The file choice is answered by this handler, which notes the filter and returns false. It
    // captures filters by reference, so that list is declared first and outlives the scope object.
    TOrviChoiceDialogsScope choices({{}, [&filters](TOrviFileChoice &AChoice) {
                                         filters << AChoice.Filter;
                                         return false;
                                     },
                                     {}});
    OpenAs<TFileProcedureView>(QStringLiteral(R"({"name": "addAttachment", "filter": " (*.txt)|*.txt "})"));

    Click("btnTest");

    // The stored filter has a blank at either end and reaches the choice without them. Trying a
    // filter edits nothing, hence no notification.
    EXPECT_EQ(filters, QStringList{"(*.txt)|*.txt"});
    EXPECT_EQ(Notified, 0);
}

// The source holds a folder tree and no folderPath, so the upload view opens in its dynamic mode.
// The tests that switch to path mode or save start from that state.
constexpr char16_t UploadToFolderTree[] = uR"({"name": "uploadFile", "caption": "上传", "srcObject": {
    "type": "uploadFile", "fileSystemName": "", "filter": "(*.txt)|*.txt",
    "folderDataSrc": {"type": "templateFunction", "templateId": "0", "functionName": "folders",
                      "functionCaption": "目录", "functionType": 4}}})";

TEST_F(TFileViewsTest, an_upload_without_a_file_system_shows_and_saves_the_file_box)
{
    OpenAs<TUploadFileProcedureView>(QString::fromUtf16(UploadToFolderTree));

    // The fallback is shown with its double quotes and is also written to the source on saving, so
    // it is more than a display text.
    EXPECT_EQ(Control<QLineEdit>("edtBtnFileSysName").text(), "\"fileBox\"");
    EXPECT_TRUE(Control<QRadioButton>("rbDynamic").isChecked());
    EXPECT_FALSE(Control<QWidget>("pnlDataSrc").isHidden());
    // The panel is asked because the edit itself is not marked hidden when just its parent is
    // hidden; isHidden() on the edit would still be false.
    EXPECT_TRUE(Control<QLineEdit>("edtBtnFolderPath").parentWidget()->isHidden());
    EXPECT_EQ(Control<QLineEdit>("edtFileFilter").text(), "(*.txt)|*.txt");

    EXPECT_TRUE(SaveView());
    EXPECT_EQ(SavedSource()->GetString(QStringLiteral("fileSystemName")), "\"fileBox\"");
    EXPECT_EQ(SavedSource()->Get(QStringLiteral("folderDataSrc"))->GetString(QStringLiteral("functionName")),
              "folders");
}

TEST_F(TFileViewsTest, saving_an_upload_in_path_mode_drops_its_folder_tree)
{
    OpenAs<TUploadFileProcedureView>(QString::fromUtf16(UploadToFolderTree));

    // The mode is switched first, since the path row belongs to path mode. The expression answer
    // must be in place before the button that asks for it is clicked; its outer blanks are gone in
    // the saved folderPath.
    Click("rbFolderPath");
    ExpressAnswer = QStringLiteral(" \"合同\" ");
    Click("btnFolderPath");

    // isVisibleTo() tells whether the panel would show if the view did, so the result does not
    // depend on the view being on screen.
    EXPECT_TRUE(Control<QLineEdit>("edtBtnFolderPath").parentWidget()->isVisibleTo(View.get()));
    EXPECT_TRUE(Control<QWidget>("pnlDataSrc").isHidden());
    EXPECT_TRUE(SaveView());
    // The tree was in the JSON the view opened with, so its absence shows that saving in path mode
    // removes it instead of keeping both sources side by side.
    EXPECT_FALSE(SavedSource()->Get(QStringLiteral("folderDataSrc")));
    EXPECT_EQ(SavedSource()->GetString(QStringLiteral("folderPath")), "\"合同\"");
    EXPECT_EQ(Procedure->Caption, "上传");
}

TEST_F(TFileViewsTest, an_upload_needs_its_folder_in_either_mode)
{
    // Each case pairs a mode button with the message expected as "title|text". Both start without
    // a folder tree and with a folderPath of two blanks, so a path of blanks has to count as
    // missing.
    const struct
    {
        const char *Mode;
        const char *Message;
    } cases[] = {{"rbDynamic", "提示|请选择目录树数据源"}, {"rbFolderPath", "提示|请输入文件路经"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Mode);
        // The spy lives as long as the fixture. Without clearing, the second round would hold the
        // messages of both modes and the exact comparison would fail.
        Spy.Shown.clear();
        OpenAs<TUploadFileProcedureView>(
            QStringLiteral(R"({"name": "uploadFile", "srcObject": {"type": "uploadFile", "folderPath": "  "}})"));

        Click(c.Mode);

        EXPECT_GT(Notified, 0);
        EXPECT_FALSE(SaveView());
        EXPECT_EQ(Spy.Shown, QStringList{QString::fromUtf8(c.Message)});
    }
}

TEST_F(TFileViewsTest, the_upload_boxes_change_only_through_their_buttons)
{
    OpenAs<TUploadFileProcedureView>(QString::fromUtf16(UploadToFolderTree));

    for (const char *box : {"edtBtnFolderPath", "edtBtnDataSrc", "edtBtnFileSysName"}) {
        SCOPED_TRACE(box);
        // The text is remembered per box because each starts with different content; typing must
        // leave whatever was there.
        const QString before = Control<QLineEdit>(box).text();

        Type(box, QStringLiteral("x"));

        EXPECT_EQ(Control<QLineEdit>(box).text(), before);
    }
    // A refused key press must not mark the procedure as edited either.
    EXPECT_EQ(Notified, 0);
}

TEST_F(TFileViewsTest, the_upload_rows_are_the_uploaded_files)
{
    OpenAs<TUploadFileProcedureView>(QString::fromUtf16(UploadToFolderTree));

    // The comparison covers order as well as content. Four fields are strings and the size alone
    // is lftBigInt.
    EXPECT_EQ(DataSrcFields(),
              (QStringList{QStringLiteral("m_filesys_name|文件系统|%1").arg(lftString),
                           QStringLiteral("m_file_name|文件名|%1").arg(lftString),
                           QStringLiteral("m_file_type|类型|%1").arg(lftString),
                           QStringLiteral("m_file_id|文件ID|%1").arg(lftString),
                           QStringLiteral("m_file_size|大小|%1").arg(lftBigInt)}));
    dynamic_cast<TOrviDataSrcConfigView &>(*View).UpdateToSimpleStyle();
    EXPECT_TRUE(Control<QWidget>("pnlName").isHidden());
}

TEST_F(TFileViewsTest, the_camera_scan_describes_itself_and_keeps_its_caption)
{
    // The kind is offered only as a data source, so no procedure JSON names it.
    Procedure = std::make_unique<TOrviCameraScanProcedure>();
    // The caption is set before embedding, so the view already finds it when it is built.
    Procedure->Caption = QStringLiteral("扫码");
    Embed(TOrviProcedureViewRegister::CreateProcedureView(*Procedure, &Page), QStringLiteral("SingeBlock"));
    // The pointer cast gives null for a wrong class, and the assertion then ends the test before
    // the checks that rely on this view's controls.
    ASSERT_TRUE(dynamic_cast<TCameraScanProcedureView *>(View.get()));

    EXPECT_EQ(Control<QPlainTextEdit>("mmoDesc").toPlainText(), "摄像头扫码,支持一维码，二维码");
    EXPECT_TRUE(Control<QPlainTextEdit>("mmoDesc").isReadOnly());
    EXPECT_EQ(DataSrcFields(), QStringList{QStringLiteral("扫描内容|扫描内容|%1").arg(lftString)});
    // The name typed here has to be ignored: saving succeeds, yet the caption is still "扫码".
    Control<QLineEdit>("edtName").setText(QStringLiteral("别的"));
    EXPECT_TRUE(SaveView());
    EXPECT_EQ(Procedure->Caption, "扫码");
}

TEST_F(TFileViewsTest, the_location_keeps_its_first_table_and_saves_the_address_choice)
{
    // The object is set up through its concrete type first. Moving it then hands ownership to
    // Procedure and leaves location null, so later access goes through Procedure.
    auto location = std::make_unique<TOrviGetLocationProcedure>();
    location->Caption = QStringLiteral("位置");
    location->SetIsGetAddress(true);
    Procedure = std::move(location);
    Embed(TOrviProcedureViewRegister::CreateProcedureView(*Procedure, &Page), QStringLiteral("SingeBlock"));
    ASSERT_TRUE(dynamic_cast<TGetLocationProcedureView *>(View.get()));
    // One arg call replaces both %1 markers, giving name and caption the same text: "经度|经度|"
    // followed by the type number.
    const QString text = QStringLiteral("%1|%1|%2");

    EXPECT_EQ(View->windowTitle(), "获取位置信息");
    EXPECT_EQ(Control<QLineEdit>("edtName").text(), "位置");
    // Filling the controls from the procedure while opening must not count as an edit.
    EXPECT_EQ(Notified, 0);
    const QStringList fields{text.arg(QStringLiteral("经度")).arg(lftString),
                             text.arg(QStringLiteral("纬度")).arg(lftString),
                             text.arg(QStringLiteral("地址名称")).arg(lftString)};
    EXPECT_EQ(DataSrcFields(), fields);
    // Unticking the address changes the saved option but not the rows' table, which still lists
    // 地址名称 afterwards. The same fields list is therefore compared before and after.
    Control<QCheckBox>("chkGetAddress").setChecked(false);
    Control<QLineEdit>("edtName").setText(QStringLiteral("定位"));

    EXPECT_EQ(DataSrcFields(), fields);
    EXPECT_TRUE(SaveView());
    const auto &saved = dynamic_cast<TOrviGetLocationProcedure &>(*Procedure);
    EXPECT_FALSE(saved.IsGetAddress());
    EXPECT_EQ(saved.Caption, "定位");
}

} // namespace fileprocedureviewstest

namespace fileprocedureviewstest {

// Works on the grid of file name patterns and templates: row 0 is the header, column 1 holds the
// pattern and column 3 the template name.
class TBatchImportViewTest : public TFileViewsTest
{
protected:
    void OpenImport(const QString &AJson)
    {
        OpenAs<TBatchImportFormFromExcelProcedureView>(AJson);
    }
    TGxCustomDataGrid &Grid() const { return Control<TGxCustomDataGrid>("gridTemplateMath"); }
};

TEST_F(TBatchImportViewTest, only_rows_with_a_pattern_and_a_template_are_saved)
{
    OpenImport(QStringLiteral(R"({"name": "importMultiFormFromExcel", "caption": "导入", "fileName": "f",
        "params": "p", "templateMatchConfig": [{"pattern": "^订单", "templateName": "销售订单"}]})"));
    // One stored match plus the header row makes two rows. This is asserted because the cell reads
    // that follow need row 1.
    ASSERT_EQ(Grid().RowCount(), 2);
    EXPECT_EQ(Grid().GetCells(1, 1).GetText(), "^订单");
    EXPECT_EQ(Grid().GetCells(3, 1).GetText(), "销售订单");
    EXPECT_EQ(MenuTexts("btnFileHelper"), QStringList{"Excel"});

    // The two clicks add rows 2 and 3. Row 2 then gets a pattern without a template and row 3 a
    // template without a pattern, so neither may be saved; row 1 is complete and has its new
    // pattern trimmed to "^销售".
    Click("btnAdd");
    Click("btnAdd");
    TypeCell("gridTemplateMath", 1, 2, QStringLiteral("^客户"));
    TypeCell("gridTemplateMath", 3, 3, QStringLiteral("客户档案"));
    TypeCell("gridTemplateMath", 1, 1, QStringLiteral(" ^销售 "));

    EXPECT_TRUE(SaveView());
    const plat::JsonPtr saved = Json(SavedJson());
    EXPECT_EQ(saved->Get(QStringLiteral("templateMatchConfig"))->AsJson(),
              QStringLiteral(R"([{"pattern":"^销售","templateName":"销售订单"}])"));
    // Nothing in the test touches params or the caption, and rewriting the match list must leave
    // them as they were.
    EXPECT_EQ(saved->GetString(QStringLiteral("params")), "p");
    EXPECT_EQ(saved->GetString(QStringLiteral("caption")), "导入");
}

TEST_F(TBatchImportViewTest, without_rows_no_match_list_is_stored)
{
    OpenImport(QStringLiteral(R"({"name": "importMultiFormFromExcel",
        "templateMatchConfig": [{"pattern": "^订单", "templateName": "销售订单"}]})"));

    // The range runs from column 1 to column 3 of row 1, which is the one data row, so deleting
    // leaves just the header.
    Grid().SelectRange(1, 1, 3, 1);
    Click("btnDelete");

    EXPECT_EQ(Grid().RowCount(), 1);
    EXPECT_GT(Notified, 0);
    EXPECT_TRUE(SaveView());
    // An emptied list leaves no key in the JSON, rather than an empty array.
    EXPECT_FALSE(Json(SavedJson())->Get(QStringLiteral("templateMatchConfig")));
}

} // namespace fileprocedureviewstest

namespace fileprocedureviewstest {

// Uses the form views fixture for its Pick answer and its Picked count, which the template cell's
// button needs.
class TBatchImportPickTest : public formviewstest::TFormViewsFixture
{
};

TEST_F(TBatchImportPickTest, the_template_cell_button_fills_the_picked_template_name)
{
    OpenAs<TBatchImportFormFromExcelProcedureView>(QStringLiteral(R"({"name": "importMultiFormFromExcel"})"));
    auto &grid = Control<TGxCustomDataGrid>("gridTemplateMath");
    Click("btnAdd");
    Pick(QStringLiteral("客户档案"));

    // The grid's button event is called directly for column 3, row 1, so no mouse position has to
    // be worked out. The answer was set beforehand because the pick happens inside this call.
    grid.OnCellButtonClick(&grid, 3, 1);

    EXPECT_EQ(Picked, 1);
    EXPECT_EQ(grid.GetCells(3, 1).GetText(), "客户档案");
    EXPECT_GT(Notified, 0);
    // A pick that yields no name must leave the cell alone instead of blanking the earlier choice.
    Pick(QString());
    grid.OnCellButtonClick(&grid, 3, 1);
    EXPECT_EQ(grid.GetCells(3, 1).GetText(), "客户档案");
}

} // namespace fileprocedureviewstest

namespace fileprocedureviewstest {

// The directory-tree picker is the program's data-interface view over the
// local platform server's catalogue; it confirms the interface it opens on.
class TUploadFolderPickTest : public formviewstest::TFormViewsFixture
{
protected:
    void SetUp() override
    {
        // The base runs first, so that the view handler copied below is the one in force after its
        // set-up.
        TFormViewsFixture::SetUp();
        TDataSpecSelectView::Register();
        SpecHelper.InitPageService(FBizPageService);
        Host.InitParam(Caller.Caller(cfAll), &SpecHelper, Formula.get(), &Template->PrivilegeManager(),
                       Template.get());
        // The earlier handler is copied because Spy.OnView is replaced next; calling Spy.OnView
        // from inside the new handler would call itself without end. Views other than the
        // data-interface picker are still passed to it.
        const auto answer = Spy.OnView;
        Spy.OnView = [this, answer](TApiView &AView) {
            auto *picker = dynamic_cast<TDataSpecSelectView *>(&AView);
            if (!picker)
                return answer(AView);
            ++PickerShown;
            // Confirming without touching the selection returns the interface the picker opened
            // on.
            picker->btnOk->click();
        };
    }
    void TearDown() override
    {
        // The maker is static and outlives this fixture, so it is reset here to keep it from
        // reaching later tests.
        TOrviDataSpecHelper::SetSelectViewMaker({});
        TFormViewsFixture::TearDown();
    }

    // SetUp passes its address to Host, so it is a member that lasts through the test and not a
    // local.
    TOrviDataSpecHelper SpecHelper;
    int PickerShown = 0;
};

TEST_F(TUploadFolderPickTest, choosing_the_same_folder_tree_keeps_the_choice)
{
    OpenAs<TUploadFileProcedureView>(QStringLiteral(R"({"name": "uploadFile", "srcObject": {"type": "uploadFile",
        "folderDataSrc": {"type": "templateFunction", "templateId": "0", "functionName": "func_tree1",
                          "functionCaption": "地区", "functionType": 4,
                          "paramBindList": [{"param": "root", "value": "\"华东\""}]}}})"));
    // The address is kept to compare identity later. After the pick it is compared but not
    // followed, so the check would hold up even if the object had been replaced.
    const TOrviQueryFuncDataSrc *before =
        dynamic_cast<TOrviUploadFileProcedure &>(*Procedure).DataSrcDefine().FolderPathDataSrc();
    ASSERT_TRUE(before);

    Click("btnDataSrc");

    EXPECT_EQ(PickerShown, 1);
    // Confirming the picker counts as a change even though the same tree was chosen.
    EXPECT_TRUE(View->Changed());
    EXPECT_FALSE(Control<QLineEdit>("edtBtnDataSrc").text().isEmpty());
    EXPECT_TRUE(SaveView());
    const TOrviQueryFuncDataSrc *after =
        dynamic_cast<TOrviUploadFileProcedure &>(*Procedure).DataSrcDefine().FolderPathDataSrc();
    // The same object must still be in place, which is how the binding of root to "华东" survives
    // choosing the tree again.
    EXPECT_EQ(after, before);
    EXPECT_EQ(after->ParamBindManager().Count(), 1);
}

} // namespace fileprocedureviewstest
