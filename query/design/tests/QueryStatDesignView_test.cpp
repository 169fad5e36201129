/*
 * Drives the designer page of a statistics against a demo server, from opening and editing to
 * saving and closing. Open fetches the page's answer and builds a fresh view from it; the tests
 * then write grid cells or call the view's methods, and compare the template form, the grids and
 * the recorded requests. Dialogs go to the modal spy: Shown lists the messages, Answers and OnView
 * decide the replies. The content registries have to exist before a view is opened and are freed
 * after it is gone.
 */
#include "QueryStatDesignView.h"

#include "ClientRegistration.h"
#include "FieldParamView.h"
#include "GxCell.h"
#include "GxCheckBoxCell.h"
#include "GxCustomDataGrid.h"
#include "GxGridRowColumn.h"
#include "GxGridStyle.h"
#include "GxGridSelection.h"
#include "IniFile.h"
#include "OrviPath.h"
#include "ProxyWindow.h"
#include "NetViewsModalSpy.h"
#include "OrviBizContentProcess.h"
#include "OrviFormActionExecutor.h"
#include "OrviJoinOnDataSrcDefine.h"
#include "OrviNetResponse.h"
#include "OrviPivotTableConfig.h"
#include "OrviProtocol.h"
#include "OrviQueryStatTemplate.h"
#include "PlatformServer.h"
#include "QuillTest.h"
#include "OrviPrivilegePolicy.h"
#include "OrviTemplatePrivilege.h"
#include "ExpressView.h"
#include "OrviPrivilegeExpressionView.h"
#include "UserTemplatePrivilegeView.h"
#include "pageapp/PageAppTestBed.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QScopeGuard>
#include <QtCore/QUrl>
#include <QtGui/QAction>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeWidget>

#include <gtest/gtest.h>

namespace {

// One arg call fills both places in a single pass, so pieces of the percent-encoded name that look
// like place markers, such as %94, are not read as markers.
const QString StatDesignPath = QStringLiteral("/design/%1?type=%2")
                                   .arg(QString::fromLatin1(QUrl::toPercentEncoding(QStringLiteral("销售统计"))),
                                        TOrviProtocol::ParamEncode(TQueryStatDesignView::ContentType()));

// The demo statistics 销售统计 (six columns over 销售订单) in its designer
// page, questions answered by the spy.
class TQueryStatDesignViewTest : public TPageAppTestBed
{
protected:
    TQueryStatDesignViewTest() : TPageAppTestBed(quilltest::TServerData::Demo) {}

    void SetUp() override
    {
        StartPageApp(QStringLiteral("/design/销售统计"));
        TOrviBizContentProcessRegister::Create();
        TOrviContentTypeMapViewRegister::Create();
        // The registries are made again for each test, the client's once.
        if (!IsClientLibraryRegistered())
            RegisterClientLibrary();
        else
            RegisterQueryStatDesignView();
        FServer.Reset();
    }
    void TearDown() override
    {
        // The view goes first, while the registries and the page application it was opened with
        // still exist. The hooks are static, so they are emptied to keep a test's editor from
        // reaching the next test.
        FView.reset();
        TQueryStatDesignHooks::FieldExpressionEditor = {};
        TQueryStatDesignHooks::FilterEditor = {};
        TOrviContentTypeMapViewRegister::Free();
        TOrviBizContentProcessRegister::Free();
        StopPageApp();
    }

    // AQuery is put behind the type parameter, so it has to start with an ampersand, as in
    // "&extra=" and encoded JSON. A second call destroys the former view, and with it each
    // reference taken from that view.
    TQueryStatDesignView &Open(const QString &AQuery = QString())
    {
        const QString path = StatDesignPath + AQuery;
        TOrviStringResponse answer;
        TOrviGetFormExecutor::Execute(*FService, FServer.Url(path), QString(), answer);
        EXPECT_EQ(answer.ContentType(), TQueryStatDesignView::ContentType());
        FView = std::make_unique<TQueryStatDesignView>();
        FView->resize(1000, 700);
        FView->InitPageService(FService);
        FView->SetUrl(FServer.Url(path));
        // InitView comes last, when the page service and the address are already set.
        FView->InitView(answer, QString());
        return *FView;
    }
    QString Cell(int ACol, int ARow) const { return FView->FieldGrid().GetCells(ACol, ARow).GetAsString(); }
    // Writes the text and then calls the grid's change handler by hand, as if a user had finished
    // an edit. Through the handler the new value reaches the field list and the style sheet; a
    // test that wants the text in the grid alone writes the cell directly.
    void Type(int ACol, int ARow, const QString &AText) const
    {
        FView->FieldGrid().GetCells(ACol, ARow).SetAsString(AText);
        FView->FieldGrid().OnCellValueChanged2(&FView->FieldGrid(), ACol, ARow);
    }
    void Tick(int ARow, bool IsChecked) const
    {
        TVornDataGrid &grid = FView->FieldGrid();
        grid.GetCheckBoxCells(TQueryStatDesignView::fcHide, ARow).SetChecked(IsChecked);
        grid.OnCellValueChanged2(&grid, TQueryStatDesignView::fcHide, ARow);
    }
    // The field captions in list order, and the style sheet's header titles.
    QStringList FieldCaptions() const
    {
        QStringList captions;
        for (const TOrviListField *field : FView->TemplateForm()->FieldList())
            captions << field->Caption();
        return captions;
    }
    QStringList StyleTitles() const
    {
        QStringList titles;
        TVornDataGrid &grid = FView->StyleGrid();
        // Row 0 holds the titles. Leaving out the fixed columns makes the result line up with the
        // field list: title 1 belongs to field 1, which is row 2 of the field grid.
        for (int col = grid.FixedColCount(); col < grid.ColCount(); ++col)
            titles << grid.GetCells(col, 0).GetAsString();
        return titles;
    }
    QList<plat::JsonPtr> Posts() const
    {
        QList<plat::JsonPtr> posts;
        // Opening the designer asks for a /design/ path too, so the method is compared as well;
        // what remains are the saves.
        for (const plat::JsonPtr &request : FServer.Requests())
            if (request->GetString("method") == u"POST" && request->GetString("path").startsWith("/design/"))
                posts << request;
        return posts;
    }

    netviewstest::TModalSpy FSpy;
    std::unique_ptr<TQueryStatDesignView> FView;
};

// Expected captions in field order. Entry 0 is shown in grid row 1, because row 0 is the header.
const QStringList DemoColumns = {"订单号", "客户", "商品", "数量", "单价", "金额"};

} // namespace

TEST_F(TQueryStatDesignViewTest, opens_the_demo_statistics_with_its_columns_sheet_and_pivot_view)
{
    TQueryStatDesignView &view = Open();

    EXPECT_EQ(view.GetCaption(), u"查询统计:销售统计");
    EXPECT_TRUE(view.DebugAction().isVisible());
    // Six fields and the header row make seven.
    ASSERT_EQ(view.FieldGrid().RowCount(), 7);
    QStringList captions;
    for (int row = 1; row < 7; ++row)
        captions << Cell(TQueryStatDesignView::fcCaption, row);
    EXPECT_EQ(captions, DemoColumns);
    // Row 4 is 数量, which is summed, row 3 is 商品, which is counted, and row 5 is 单价, which has no
    // aggregate.
    EXPECT_EQ(Cell(TQueryStatDesignView::fcAggFunc, 4), u"合计");
    EXPECT_EQ(Cell(TQueryStatDesignView::fcAggFunc, 3), u"计数");
    EXPECT_EQ(Cell(TQueryStatDesignView::fcAggFunc, 5), u"无");
    EXPECT_EQ(Cell(TQueryStatDesignView::fcFieldType, 1), u"文本");
    EXPECT_EQ(StyleTitles(), DemoColumns);
    // The header and one pivot view. Column 2 of this grid carries the tick of the default view.
    EXPECT_EQ(view.PivotGrid().RowCount(), 2);
    EXPECT_EQ(view.PivotGrid().GetCells(1, 1).GetAsString(), u"按客户");
    EXPECT_TRUE(view.PivotGrid().GetCheckBoxCells(2, 1).Checked());
    EXPECT_EQ(view.Pages().currentIndex(), 1);
    EXPECT_FALSE(view.GetIsChanged());
    EXPECT_TRUE(FSpy.Shown.isEmpty()) << FSpy.Shown.join(u'\n').toStdString();
}

TEST_F(TQueryStatDesignViewTest, a_template_whose_reading_stopped_early_is_reported_before_editing)
{
    // A number stands where the client formula should be an object, so reading the template breaks
    // off. The message has to come from Open itself, before anything can be edited.
    Open(QStringLiteral("&extra=") + TOrviProtocol::ParamEncode(QStringLiteral(R"({"clientFormula": 5})")));

    ASSERT_EQ(FSpy.Shown.size(), 1);
    EXPECT_TRUE(FSpy.Shown[0].contains(u"模板数据读取不完整: ")) << FSpy.Shown[0].toStdString();
    EXPECT_TRUE(FSpy.Shown[0].contains(u"客户端公式格式不正确")) << FSpy.Shown[0].toStdString();
}

TEST_F(TQueryStatDesignViewTest, a_column_name_is_stored_and_shown_as_an_identifier_and_titles_its_column)
{
    TQueryStatDesignView &view = Open();

    // Blanks in front, inside and behind are all dropped. The stored name has to be the same in
    // three places: grid row 2, field 1 and style title 1.
    Type(TQueryStatDesignView::fcCaption, 2, QStringLiteral(" 客 户名 "));

    EXPECT_EQ(Cell(TQueryStatDesignView::fcCaption, 2), u"客户名");
    EXPECT_EQ(view.TemplateForm()->FieldList().Items(1)->Caption(), u"客户名");
    EXPECT_EQ(StyleTitles()[1], u"客户名");
    EXPECT_TRUE(view.GetIsChanged());
}

TEST_F(TQueryStatDesignViewTest, ticking_hide_hides_the_style_column_and_the_saved_table_map_follows)
{
    TQueryStatDesignView &view = Open();
    // Grid row 3 is field 2, and its style column lies behind the fixed ones: with one fixed
    // column that is 1 + 2 = 3.
    const int col = view.StyleGrid().FixedColCount() + 2;

    Tick(3, true);

    EXPECT_FALSE(view.StyleGrid().GetColVisible(col));
    EXPECT_FALSE(view.TemplateForm()->FieldList().Items(2)->Visible);
    // The table map is taken from the style sheet when this is called, so it has to be built
    // before SaveToJson for the hidden column to reach the saved JSON.
    view.TemplateForm()->BuildTableMap(view.StyleGrid());
    const plat::JsonPtr saved = view.TemplateForm()->SaveToJson();
    EXPECT_FALSE(saved->Get("tableMapList")->At(0)->Get("fieldMapList")->At(2)->GetBoolean("visible"));

    Tick(3, false);

    EXPECT_TRUE(view.StyleGrid().GetColVisible(col));
    EXPECT_TRUE(view.TemplateForm()->FieldList().Items(2)->Visible);
}

TEST_F(TQueryStatDesignViewTest, moving_a_field_moves_its_row_field_and_style_column_together)
{
    TQueryStatDesignView &view = Open();

    // The second argument is true for up. Row 2 becomes row 1, and the current row goes along with
    // the field.
    view.MoveField(2, true);

    const QStringList moved = {"客户", "订单号", "商品", "数量", "单价", "金额"};
    EXPECT_EQ(FieldCaptions(), moved);
    EXPECT_EQ(StyleTitles(), moved);
    EXPECT_EQ(Cell(TQueryStatDesignView::fcCaption, 1), u"客户");
    EXPECT_EQ(view.FieldGrid().CurRow(), 1);

    // The first row cannot go up nor the last one down; both calls must leave the order as it is.
    view.MoveField(1, true);
    view.MoveField(6, false);

    EXPECT_EQ(FieldCaptions(), moved);
}

TEST_F(TQueryStatDesignViewTest, deleting_two_fields_removes_both_rows_and_columns)
{
    TQueryStatDesignView &view = Open();
    view.FieldGrid().ChangeCurrent(QPoint(1, 2), false, true);
    // The rectangle is left, top, width and height: it starts at row 2 and is two rows high, so 客户
    // and 商品 go and 7 - 2 = 5 rows stay.
    view.FieldGrid().SelectRange(QRect(1, 2, 1, 2));

    view.DeleteFields();

    const QStringList left = {"订单号", "数量", "单价", "金额"};
    EXPECT_EQ(FieldCaptions(), left);
    EXPECT_EQ(StyleTitles(), left);
    EXPECT_EQ(view.FieldGrid().RowCount(), 5);
}

TEST_F(TQueryStatDesignViewTest, the_checks_before_a_save_name_the_offending_row_and_post_nothing)
{
    // Row is the grid row that gets the bad caption, SelectedRow the one that must be current
    // after the refused save. They differ for a duplicate: row 3 takes the name that row 6 already
    // has, and row 6 is the one pointed out.
    struct TCase
    {
        int Row;
        const char16_t *Caption;
        const char16_t *Hint;
        int SelectedRow;
    };
    const TCase cases[] = {
        {2, u"", u"第2行列名不能为空!请检查!", 2},
        // The second of the two is selected.
        {3, u"金额", u"存在相同的数据项名[金额],请检查!", 6},
    };
    for (const TCase &testCase : cases) {
        SCOPED_TRACE(QString::fromUtf16(testCase.Hint).toStdString());
        // A fresh view for each case, so the bad caption of one case cannot trip the check of the
        // next. Messages and requests are cleared after opening, which leaves those of the save.
        TQueryStatDesignView &view = Open();
        FSpy.Shown.clear();
        FServer.Reset();
        // Written without the change handler, so the bad caption stands only in the grid, and Save
        // has to find it there.
        view.FieldGrid().GetCells(TQueryStatDesignView::fcCaption, testCase.Row).SetAsString(QString::fromUtf16(testCase.Caption));

        EXPECT_FALSE(view.Save());

        ASSERT_EQ(FSpy.Shown.size(), 1);
        EXPECT_TRUE(FSpy.Shown[0].contains(QString::fromUtf16(testCase.Hint))) << FSpy.Shown[0].toStdString();
        EXPECT_EQ(view.FieldGrid().CurRow(), testCase.SelectedRow);
        EXPECT_TRUE(Posts().isEmpty());
    }
}

TEST_F(TQueryStatDesignViewTest, saving_without_a_data_source_asks_for_one_on_the_data_source_page)
{
    // The empty table list takes away the source the demo statistics comes with. Messages from
    // opening are cleared, so the first entry read below belongs to the save.
    TQueryStatDesignView &view = Open(QStringLiteral("&extra=") +
                                      TOrviProtocol::ParamEncode(QStringLiteral(R"({"srcTableList": {"version": 3, "tableList": []}})")));
    FSpy.Shown.clear();
    ASSERT_EQ(view.TemplateForm()->DataSrcConfigEx().Count(), 0);

    EXPECT_FALSE(view.Save());

    ASSERT_FALSE(FSpy.Shown.isEmpty());
    EXPECT_TRUE(FSpy.Shown[0].contains(u"未添加数据源，请先添加")) << FSpy.Shown.join(u'\n').toStdString();
    // Open leaves page 1 in front, so index 0 shows that the refused save switched pages.
    EXPECT_EQ(view.Pages().currentIndex(), 0);
    EXPECT_TRUE(Posts().isEmpty());
}

TEST_F(TQueryStatDesignViewTest, a_save_posts_the_template_with_its_sheet_and_keeps_the_caption)
{
    TQueryStatDesignView &view = Open();
    // An edit before the save gives the changed mark something to lose, and the width of 120 has
    // to be in the field afterwards.
    Type(TQueryStatDesignView::fcWidth, 1, QStringLiteral("120"));
    FSpy.Shown.clear();
    FServer.Reset();

    ASSERT_TRUE(view.Save()) << FSpy.Shown.join(u'\n').toStdString();

    const QList<plat::JsonPtr> posts = Posts();
    ASSERT_EQ(posts.size(), 1);
    QStringList parts;
    for (const plat::JsonPtr &part : posts[0]->Get("parts")->Elements())
        parts << part->GetString("name") + u'|' + part->GetString("filename") + u'|' + part->GetString("type");
    EXPECT_TRUE(parts.contains(u"formJson||")) << parts.join(u' ').toStdString();
    EXPECT_TRUE(parts.contains(u"file|销售统计.vorn|application/x-orvi-style-vorn")) << parts.join(u' ').toStdString();
    EXPECT_EQ(view.GetCaption(), u"查询统计:销售统计");
    EXPECT_FALSE(view.GetIsChanged());
    EXPECT_EQ(view.TemplateForm()->FieldList().Items(0)->Width, 120);
}

TEST_F(TQueryStatDesignViewTest, closing_a_changed_designer_asks_and_cancel_keeps_the_page)
{
    TQueryStatDesignView &view = Open();
    Type(TQueryStatDesignView::fcWidth, 1, QStringLiteral("90"));
    // Cancel has to do more than refuse the close: the change mark must survive, or a later close
    // would lose the edit without asking.
    FSpy.Answers = {mrCancel};

    EXPECT_FALSE(view.CanClose());

    ASSERT_EQ(FSpy.Shown.size(), 1);
    EXPECT_TRUE(FSpy.Shown[0].contains(u"统计定义已被修改,是否保存?")) << FSpy.Shown[0].toStdString();
    EXPECT_TRUE(view.GetIsChanged());
}

TEST_F(TQueryStatDesignViewTest, the_first_pivot_view_added_becomes_the_default_and_deleting_asks_first)
{
    TQueryStatDesignView &view = Open();
    TOrviPivotTableConfigManager &views = view.TemplateForm()->PivotTableConfigManager();
    // Makes the only pivot view the current one, since the deletion works on the selection. The
    // queued yes answers its question.
    view.PivotGrid().ChangeCurrent(QPoint(1, 1), false, true);
    FSpy.Answers = {mrYes};

    view.DeletePivotConfigs();

    EXPECT_EQ(views.Count(), 0);
    EXPECT_EQ(view.PivotGrid().RowCount(), 1);
    ASSERT_EQ(FSpy.Shown.size(), 1);
    EXPECT_TRUE(FSpy.Shown[0].contains(u"是否要删除选中项?"));
    // Accepts each view that is shown from here on, so the added configuration is kept. The list
    // is empty by now, which is why the newcomer has to become the default.
    FSpy.OnView = [](TApiView &AView) { AView.SetModalResult(mrOk); };

    view.AddPivotConfig();

    ASSERT_EQ(views.Count(), 1);
    EXPECT_EQ(views.DefualtView(), &views.Items(0));
    EXPECT_TRUE(view.PivotGrid().GetCheckBoxCells(2, 1).Checked());
    EXPECT_TRUE(view.GetIsChanged());
}

TEST_F(TQueryStatDesignViewTest, renaming_a_parameter_renames_it_in_the_filter)
{
    // One parameter name is the beginning of the other, and a form field bears the same name as
    // well. Replacing plain text would turn 自定义参数.客户名 into 自定义参数.买方名 and rename 本表单.客户 too; only
    // the whole parameter 自定义参数.客户 may change.
    const QString filter = QStringLiteral(R"({"filter": "本表单.客户=自定义参数.客户 and 自定义参数.客户名<>''"})");
    TQueryStatDesignView &view = Open(QStringLiteral("&extra=") + TOrviProtocol::ParamEncode(filter));
    view.Pages().setCurrentIndex(2);
    ASSERT_NE(view.ParamView(), nullptr);
    TVornDataGrid &params = *view.ParamView()->gridParam;
    ASSERT_EQ(params.GetCells(1, 1).GetAsString(), u"客户");

    params.GetCells(1, 1).SetAsString(QStringLiteral("买方"));
    // The handler renames the parameter in the filter. The memo is compared with the template
    // afterwards, because the text is held in both places.
    params.OnCellValueChanged2(&params, 1, 1);

    EXPECT_EQ(view.TemplateForm()->Filter, u"本表单.客户=自定义参数.买方 and 自定义参数.客户名<>''");
    EXPECT_EQ(view.FilterMemo().toPlainText(), view.TemplateForm()->Filter);
    EXPECT_TRUE(view.GetIsChanged());
}

TEST_F(TQueryStatDesignViewTest, a_new_statistics_takes_its_catalogue_and_a_first_save_names_it)
{
    // A form id of 0 makes the template a new one, and initValueList supplies the catalogue it is
    // created in.
    const QString init = QStringLiteral(R"({"formId": "0", "initValueList": {"catalogCaption": "销售", "catalogId": "13"}})");
    TQueryStatDesignView &view = Open(QStringLiteral("&extra=") + TOrviProtocol::ParamEncode(init));

    EXPECT_EQ(view.GetCaption(), u"新建查询统计");
    EXPECT_FALSE(view.DebugAction().isVisible());
    EXPECT_EQ(view.TemplateForm()->CatalogID, u"13");
    EXPECT_TRUE(view.TemplateForm()->IsShowInCatalog);

    ASSERT_TRUE(view.Save()) << FSpy.Shown.join(u'\n').toStdString();

    // The first save turns the new template into a stored one: the caption takes the name, IsNew
    // ends and the debug action, hidden until now, appears.
    EXPECT_EQ(view.GetCaption(), u"查询统计:销售统计");
    EXPECT_TRUE(view.DebugAction().isVisible());
    EXPECT_FALSE(view.TemplateForm()->IsNew());
}

TEST_F(TQueryStatDesignViewTest, the_statistics_design_address_leads_to_its_designer)
{
    const plat::JsonPtr statistics = FServer.Get("/app/销售统计/template");
    // The address is put together from the template's own class name and form id and not from the
    // /design/ path used by Open. The content type of the answer must still lead to the designer.
    const QString design = QStringLiteral("/app/%1/%2").arg(statistics->GetString("classTemplateName"), statistics->GetString("formId"));
    TOrviStringResponse answer;

    TOrviGetFormExecutor::Execute(*FService, FServer.Url(design), QString(), answer);

    ASSERT_EQ(answer.ContentType(), TQueryStatDesignView::ContentType());
    const TOrviViewClass *viewClass = TOrviContentTypeMapViewRegister::FindViewClass(answer.ContentType());
    ASSERT_NE(viewClass, nullptr);
    // Created through the registered class, without a parent, so the unique_ptr is the sole owner.
    std::unique_ptr<TOrviBaseView> view(viewClass->Create(nullptr));
    auto *designer = dynamic_cast<TQueryStatDesignView *>(view.get());
    ASSERT_NE(designer, nullptr);
    designer->InitPageService(FService);
    designer->SetUrl(FServer.Url(design));
    designer->InitView(answer, QString());
    EXPECT_EQ(designer->GetCaption(), u"查询统计:销售统计");
    EXPECT_EQ(designer->FieldGrid().RowCount(), 7);
}

TEST_F(TQueryStatDesignViewTest, saving_a_changed_catalogue_tells_both_catalogues_then_the_template_and_form)
{
    TQueryStatDesignView &view = Open();
    // Writing the member directly tells the view nothing, so Changed is called by hand.
    view.TemplateForm()->CatalogID = QStringLiteral("14");
    view.Changed();

    ASSERT_TRUE(view.Save()) << FSpy.Shown.join(u'\n').toStdString();

    QStringList kinds;
    // The messages arrive URL-encoded and are decoded before parsing. Both the old catalogue 13
    // and the new 14 are told, in this order; the form's message has no catalogue, so its entry
    // ends with the bar.
    for (const TProxyMessage &message : Got(FBrowser, 1204, 4)) {
        const plat::JsonPtr json = plat::TJsonNode::Parse(TOrviProtocol::UrlDecode(message.Text()));
        kinds << json->GetString("type") + u'|' + json->GetString("catalogId");
    }
    EXPECT_EQ(kinds, (QStringList{"updateCatalog|13", "updateCatalog|14", "updateTemplate|14", "updateForm|"}));
}

TEST_F(TQueryStatDesignViewTest, a_new_statistics_gets_the_system_buttons_of_a_statistics_page)
{
    // The formula starts with an empty event list, so the buttons found after opening were put
    // there by the designer and did not come with the answer.
    const QString init = QStringLiteral(R"({"formId": "0", "clientFormula": {"version": 0, "eventList": []}})");

    TQueryStatDesignView &view = Open(QStringLiteral("&extra=") + TOrviProtocol::ParamEncode(init));

    const QString formula = view.TemplateForm()->ClientFormula()->AsJson();
    for (const char *button : {"s_pivotTable", "s_refresh", "s_exportExcel", "s_print", "s_preview"})
        EXPECT_TRUE(formula.contains(QString::fromLatin1(button))) << button << " " << formula.toStdString();
}

TEST_F(TQueryStatDesignViewTest, the_style_sheet_aligns_its_columns_and_rebuilds_itself_from_the_fields)
{
    TQueryStatDesignView &view = Open();
    TVornDataGrid &sheet = view.StyleGrid();
    // Selects two columns from column 2 on, so 2 and 3 are aligned and column 1 keeps the general
    // alignment.
    sheet.Selection().Select(QRect(2, 1, 2, 1), false);

    view.AlignStyleColumns(haRight);

    EXPECT_EQ(sheet.GetColumns(1).Style().HorzAlign(), haGeneral);
    EXPECT_EQ(sheet.GetColumns(2).Style().HorzAlign(), haRight);
    EXPECT_EQ(sheet.GetColumns(3).Style().HorzAlign(), haRight);
    // Here the way is reversed: the title is written into the sheet, and SyncHeaderTitles carries
    // it back to the field and the field grid. Sheet column 2 stands for field 1 and grid row 2.
    sheet.GetCells(2, 0).SetAsString(QStringLiteral("买方"));
    view.SyncHeaderTitles();
    EXPECT_EQ(view.TemplateForm()->FieldList().Items(1)->Caption(), u"买方");
    EXPECT_EQ(Cell(TQueryStatDesignView::fcCaption, 2), u"买方");

    // The sheet is built anew from the fields, one fixed column and six others. The title 买方
    // survives because the field holds it by now, while the right alignment is lost because it
    // existed only in the sheet.
    view.ResetStyleGrid();

    EXPECT_EQ(sheet.ColCount(), 7);
    EXPECT_EQ(sheet.RowCount(), 2);
    EXPECT_EQ(StyleTitles(), (QStringList{"订单号", "买方", "商品", "数量", "单价", "金额"}));
    EXPECT_EQ(sheet.GetColumns(2).Style().HorzAlign(), haGeneral);
}

TEST_F(TQueryStatDesignViewTest, help_offers_only_the_entries_with_an_address_in_the_settings)
{
    const QString settings = TOrviPath::GetPathObj().GetAllUsersServiceConf();
    // An empty path must end the test here, before a folder is made and a file is written and
    // removed under it.
    ASSERT_FALSE(settings.isEmpty());
    QDir().mkpath(QFileInfo(settings).path());
    plat::TIniFile(settings).WriteString(QStringLiteral("Help"), QStringLiteral("Video"), FServer.Url("/help/video"));
    // The guard also removes the file when a later ASSERT leaves the test early, so the entry does
    // not show up in other tests.
    const auto removeSettings = qScopeGuard([&settings] { QFile::remove(settings); });

    TQueryStatDesignView &view = Open();

    const auto *help = view.findChild<QAction *>(QStringLiteral("actHelp"));
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    QStringList offered;
    for (const QAction *entry : help->menu()->actions())
        if (entry->isVisible())
            offered << entry->text();
    // Only the video address was written, so the other entries of the menu have to stay hidden.
    EXPECT_EQ(offered, QStringList{"视频教程"});
}

TEST_F(TQueryStatDesignViewTest, debug_opens_the_statistics_list_once_the_designer_may_close)
{
    QStringList opened;
    const TOrviTemplateDesignerHooks::TFormOpener installed = TOrviTemplateDesignerHooks::FormOpener;
    // The opener is static and the one set below refers to the local list. The guard is declared
    // after that list and so runs before the list is destroyed, also when an ASSERT returns early.
    const auto restore = qScopeGuard([&installed] { TOrviTemplateDesignerHooks::FormOpener = installed; });
    TOrviTemplateDesignerHooks::FormOpener = [&opened](TOrviBizView &, const QString &AUrl) {
        opened << QUrl::fromPercentEncoding(AUrl.toUtf8());
    };
    TQueryStatDesignView &view = Open();
    // The unsaved width makes the designer ask before it gives way. Cancel must open nothing; No
    // drops the change and lets the list open.
    Type(TQueryStatDesignView::fcWidth, 1, QStringLiteral("90"));
    FSpy.Answers = {mrCancel};

    view.DebugAction().trigger();

    EXPECT_TRUE(opened.isEmpty());
    ASSERT_EQ(FSpy.Shown.size(), 1);
    FSpy.Answers = {mrNo};

    view.DebugAction().trigger();

    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened[0].endsWith(u"/app/销售统计/list")) << opened[0].toStdString();
}

TEST_F(TQueryStatDesignViewTest, pivot_views_move_up_and_down_and_keep_the_default)
{
    TQueryStatDesignView &view = Open();
    TOrviPivotTableConfigManager &views = view.TemplateForm()->PivotTableConfigManager();
    FSpy.OnView = [](TApiView &AView) { AView.SetModalResult(mrOk); };
    view.AddPivotConfig();
    ASSERT_EQ(views.Count(), 2);
    // Both views need different captions so that the checks can tell which one moved. The first,
    // 按客户, is still the default.
    views.Items(1).SetCaption(QStringLiteral("按商品"));

    // Takes a grid row, counted from 1, while Items counts from 0. Row 1 goes down, so 按客户 becomes
    // Items(1), and the default tick and the current row follow it to row 2.
    view.MovePivotConfig(1, false);

    EXPECT_EQ(views.Items(0).Caption(), u"按商品");
    EXPECT_EQ(views.Items(1).Caption(), u"按客户");
    EXPECT_EQ(views.DefualtView(), &views.Items(1));
    EXPECT_EQ(view.PivotGrid().GetCells(1, 1).GetAsString(), u"按商品");
    EXPECT_TRUE(view.PivotGrid().GetCheckBoxCells(2, 2).Checked());
    EXPECT_EQ(view.PivotGrid().CurRow(), 2);

    // Row 2 is the last and row 1 the first, so neither call has anywhere to move to.
    view.MovePivotConfig(2, false);
    view.MovePivotConfig(1, true);

    EXPECT_EQ(views.Items(0).Caption(), u"按商品");
}

TEST_F(TQueryStatDesignViewTest, a_column_name_takes_only_identifier_characters_as_typed)
{
    TQueryStatDesignView &view = Open();
    TVornDataGrid &grid = view.FieldGrid();
    grid.ChangeCurrent(QPoint(TQueryStatDesignView::fcCaption, 1), false, true);
    QChar letter = u'客';
    QChar blank = u' ';

    // The handler takes the character by reference and refuses it by making it null, so the two
    // variables show the verdict: the letter is untouched, the blank is gone.
    grid.OnEditKeyPress(&grid, letter);
    grid.OnEditKeyPress(&grid, blank);

    EXPECT_EQ(letter, u'客');
    EXPECT_EQ(blank, QChar());
}

TEST_F(TQueryStatDesignViewTest, privileges_edit_the_statistics_privilege_list_and_ok_marks_the_designer_changed)
{
    TQueryStatDesignView &view = Open();
    QStringList groups;
    FSpy.OnView = [&groups](TApiView &AView) {
        auto *editor = dynamic_cast<TUserTemplatePrivilegeView *>(&AView);
        ASSERT_TRUE(editor);
        for (int item = 0; item < editor->tvGroupBar->topLevelItemCount(); ++item)
            groups << editor->tvGroupBar->topLevelItem(item)->text(0);
        // Adds a policy to the list the dialog edits. After OK it must be found in the template's
        // own privilege list.
        editor->OperatePrivilegeList().Items(0)->PolicyManager().AddPolicy(QStringLiteral("c1"), QStringLiteral("销售员"));
        AView.SetModalResult(mrOk);
    };

    // The dialog runs inside trigger, so the groups are filled and the answer is given when the
    // call returns.
    view.findChild<QAction *>(QStringLiteral("actPrivilege"))->trigger();

    EXPECT_EQ(groups, (QStringList{"查询", "编辑"})) << FSpy.Shown.join(u'\n').toStdString();
    EXPECT_EQ(view.TemplateForm()->PrivilegeManager().Items(0)->PolicyManager().Count(), 1);
    EXPECT_TRUE(view.GetIsChanged());
}

TEST_F(TQueryStatDesignViewTest, privileges_need_the_role_table_of_the_source_template)
{
    TQueryStatDesignView &view = Open(QStringLiteral("&srcWithout=role"));
    // Records whether the privilege editor was shown at all; the message alone would not rule out
    // that it opened as well.
    bool opened = false;
    FSpy.OnView = [&opened](TApiView &AView) { opened = dynamic_cast<TUserTemplatePrivilegeView *>(&AView); };

    view.findChild<QAction *>(QStringLiteral("actPrivilege"))->trigger();

    EXPECT_FALSE(opened);
    EXPECT_EQ(FSpy.Shown, QStringList{"提示|源模板中未找到角色对象，请检查!"});
    EXPECT_FALSE(view.GetIsChanged());
}

TEST_F(TQueryStatDesignViewTest, a_read_filter_of_the_statistics_is_written_over_the_statistics_itself)
{
    TQueryStatDesignView &view = Open();
    QStringList tables;
    // One handler serves two nested dialogs. The click on btnEditFilter opens the expression view,
    // which enters this handler a second time before the click returns; that branch leaves early
    // and lets btnAdd finish the expression.
    FSpy.OnView = [&tables](TApiView &AView) {
        if (auto *expression = dynamic_cast<TOrviPrivilegeExpressionView *>(&AView)) {
            QTreeWidget &tree = *expression->ExpressView()->tvTableList;
            for (int item = 0; item < tree.topLevelItemCount(); ++item)
                tables << tree.topLevelItem(item)->text(0);
            expression->ExpressView()->SetExpressStr(QStringLiteral("本模板.客户 = 'a'"));
            expression->btnAdd->click();
            return;
        }
        auto &editor = dynamic_cast<TUserTemplatePrivilegeView &>(AView);
        editor.OperatePrivilegeList().Items(0)->PolicyManager().AddPolicy(QStringLiteral("c1"), QStringLiteral("销售员"));
        // The policy was added behind the editor's back. Selecting the current group again would
        // signal nothing, so the selection goes to the other group and back, which makes the
        // editor show the first group afresh before its filter is edited.
        editor.tvGroupBar->setCurrentItem(editor.tvGroupBar->topLevelItem(1));
        editor.tvGroupBar->setCurrentItem(editor.tvGroupBar->topLevelItem(0));
        editor.findChild<QToolButton *>(QStringLiteral("btnEditFilter"))->click();
        AView.SetModalResult(mrOk);
    };

    view.findChild<QAction *>(QStringLiteral("actPrivilege"))->trigger();

    // The statistics itself is the only table on offer; its source 销售订单 must not be listed.
    EXPECT_EQ(tables, QStringList{"本模板"});
    const TOrviPrivilegePolicy &policy = *view.TemplateForm()->PrivilegeManager().Items(0)->PolicyManager().Items(0);
    EXPECT_EQ(policy.DataFilter, QStringLiteral("本模板.客户 = 'a'"));
    EXPECT_TRUE(FSpy.Shown.isEmpty()) << FSpy.Shown.join(u'\n').toStdString();
}
