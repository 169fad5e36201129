// The batch import of forms from a workbook, shown offscreen in a page
// process of the local platform server: workbooks of sales orders written
// by openpyxl (testing/xlsx/order_books.py), the fixture template 销售订单,
// the "folder" catalogue with 销售订单 and 客户档案.

#include "BatchImportFormFromExcelView.h"

#include "ExcelSheetView.h"
#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "GxGridStyle.h"
#include "NetViewsModalSpy.h"
#include "OrviBizCell.h"
#include "OrviBizField.h"
#include "OrviBizObject.h"
#include "OrviExcelXlsqHelper.h"
#include "OrviNameValueItem.h"
#include "OrviReporter.h"
#include "OrviUserFormBizObjectSet.h"
#include "OrviUserFormBizTableManager.h"
#include "RulesBizView.h"
#include "TestFiles.h"
#include "../../view/tests/UserFormPageFixture.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QProcess>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

namespace {

using TView = TBatchImportFormFromExcelView;

const QString SalesOrder = QStringLiteral("销售订单");
// The names all begin with 订单, so the pattern in FOrders gives the three sheets one template: one
// blank form and three tabs.
const QString ThreeOrders =
    QStringLiteral(R"({"sheets": [{"name": "订单-1"}, {"name": "订单-2", "seed": 7}, {"name": "订单-3"}]})");

// Drives the dialog against the test server: SetUp prepares rules and catalogue, Start takes a
// workbook through the dialog, and the small readers turn grids, tabs, log, told messages and
// server requests into values to compare. Grid rows count from 1 below a title row, so the first
// visible worksheet is row 1.
class TBatchImportFormFromExcelTest : public userformviewtest::TUserFormPageFixture<TUserFormView>
{
protected:
    void SetUp() override
    {
        TUserFormPageFixture::SetUp();
        FBizView.InitPageService(FService);
        FBizView.Rules.ReadFromJson(FServer.Get("/_test/resource-rule")->Get("resourceRule"));
        FServer.Get("/_test/folders?customers=1");
        FDialog = std::make_unique<TView>();
        // A modal dialog that is shown, not executed: show() returns at once and the test goes on
        // driving it, instead of sitting in the loop that exec() would run.
        FDialog->setModal(true);
        FOrders.AddItem(QStringLiteral("^订单"), SalesOrder);
    }
    void TearDown() override
    {
        // The dialog works on FBizView and its page service, so it goes before the base takes its
        // own part down.
        FDialog.reset();
        TUserFormPageFixture::TearDown();
    }

    // The workbook of ASpec (order_books.py), as AName in a folder of the test's.
    static QString Book(const QString &ASpec, const QString &AName = QStringLiteral("orders.xlsx"))
    {
        const QString file = quilltest::MakeTempDir(QStringLiteral("batchimport")) + AName;
        QProcess python;
        python.start(QStringLiteral("/usr/bin/python3"),
                     {quilltest::SourceDir() + QStringLiteral("/testing/xlsx/order_books.py"), file, ASpec});
        // EXPECT, because an ASSERT cannot stand in a function that returns a value. After a
        // failed script the path is still returned, and the LoadFile assertion that follows is
        // what stops the caller.
        EXPECT_TRUE(python.waitForFinished(120000));
        EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
        return file;
    }
    // Loaded and shown: the template step runs once the dialog is up, and
    // goes on to the forms when every row is valid.
    void Start(const QString &ASpec) { Start(ASpec, &FOrders); }
    // A failing ASSERT in here ends Start alone and the calling test goes on, so look at the first
    // failure reported before those that follow it.
    void Start(const QString &ASpec, const TOrviNameValueItemManager *AMatcher, const QString &AParams = QString())
    {
        FDialog->Setup(FBizView, AMatcher, AParams);
        ASSERT_TRUE(FDialog->LoadFile(Book(ASpec)));
        // Taken before show(), so that a title set while showing counts as a change. The wait ends
        // both for a dialog held in the template step by a bad row and for one that went on to the
        // forms; the tests check afterwards which of the two they got.
        const QString caption = FDialog->windowTitle();
        FDialog->show();
        ASSERT_TRUE(quilltest::WaitFor([&] { return FDialog->windowTitle() != caption; }));
    }

    QString Cell(int ACol, int ARow) const { return FDialog->TemplateGrid().GetCells(ACol, ARow).GetAsString(); }
    bool IsValid(int ARow) const { return FDialog->TemplateGrid().GetCells(TView::ValidCol, ARow).GetAsBoolean(); }
    TColor CaptionColor(int ARow) const
    {
        return FDialog->TemplateGrid().GetCells(TView::TemplateCaptionCol, ARow).GetStyle().BgColor();
    }
    // Both halves are needed: a single opened form also makes one page, and a run that opened no
    // form has no tabs, but its page count is 0.
    bool InTemplateStep() const { return FDialog->Pages().count() == 1 && FDialog->FormTabs().isEmpty(); }
    QStringList TabTexts() const
    {
        QStringList texts;
        for (int i = 0; i < FDialog->Pages().count(); ++i)
            texts << FDialog->Pages().tabText(i);
        return texts;
    }
    // The tags follow saving: 0 for a form not saved yet, 1 for a saved one, 2 for one whose save
    // failed. Typing into a saved form brings 1 back to 0.
    std::vector<int> Tags() const
    {
        std::vector<int> tags;
        for (const TOrviFormTab *tab : FDialog->FormTabs())
            tags.push_back(tab->Tag);
        return tags;
    }
    // The newest log line holding AText, or none.
    const TView::TLogLine *LogLine(const QString &AText) const
    {
        // The first hit is returned, so "newest" rests on LogLines listing the latest line first.
        // The pointer leads into the dialog's own list: use it before a step that may log again.
        for (const TView::TLogLine &line : FDialog->LogLines())
            if (line.Text.contains(AText))
                return &line;
        return nullptr;
    }
    // Finds the line by its address, not its text, so equal lines stay apart. Pass the very
    // element LogLine returned: a copy is not found and gives the row after the last. The title
    // row adds 1, so the element at index 2 is row 3.
    int LogRow(const TView::TLogLine &ALine) const
    {
        const auto &lines = FDialog->LogLines();
        return int(std::find_if(lines.begin(), lines.end(), [&](const auto &AOther) { return &AOther == &ALine; })
                   - lines.begin()) + 1;
    }
    QString AllLog() const
    {
        QStringList texts;
        for (const TView::TLogLine &line : FDialog->LogLines())
            texts << line.ObjectName + u'|' + line.Text;
        return texts.join(u'\n');
    }
    bool Told(const QString &AText) const
    {
        for (const auto &message : FReporter.Messages())
            if (message.Text == AText)
                return true;
        return false;
    }
    // Paths are decoded first, so that callers can write Chinese names, and compared from their
    // start, so a query may follow: /app/销售订单/new also counts /app/销售订单/new?客户=ACME. Each match
    // adds its bool as 1.
    int RequestCount(const QString &AMethod, const QString &APathStart) const
    {
        int count = 0;
        for (const plat::JsonPtr &request : FServer.Requests())
            count += request->GetString("method") == AMethod
                     && QUrl::fromPercentEncoding(request->GetString("path").toUtf8()).startsWith(APathStart);
        return count;
    }
    int BlankFormGets() const { return RequestCount(QStringLiteral("GET"), QStringLiteral("/app/销售订单/new")); }
    // 数量 of 订单明细's first record typed anew.
    static void EditAmount(TUserFormView &AView)
    {
        // Types into the cell itself, which is what makes the view notice an edit. The form has to
        // be filled by then, as record 0 of the set must exist.
        TOrviUserFormBizTableManager &manager = AView.BizTableManager();
        for (int i = 0; i < manager.Count(); ++i) {
            TOrviUserFormBizObjectSet &set = *manager.GetFormObjectSet(i);
            if (set.GetBizClassCaption() != u"订单明细")
                continue;
            TOrviBizObject &record = *set.GetBizObject(0);
            record.GetCellByField(record.FieldList().FindByCaption(QStringLiteral("数量")))->SetAsInteger(9);
        }
    }

    excelimporttest::TRulesBizView FBizView{SalesOrder};
    // The sheets "订单…" are sales orders.
    TOrviNameValueItemManager FOrders;
    netviewstest::TModalSpy FSpy;
    TOrviRecordingReporter FReporter;
    // Refers to FReporter and so is declared after it: members die in reverse order, and the scope
    // ends before the reporter it points to.
    TOrviReporterScope FReporterScope{FReporter};
    std::unique_ptr<TView> FDialog;
};

// Loading.

TEST_F(TBatchImportFormFromExcelTest, a_workbook_without_worksheets_or_a_damaged_one_is_told_and_shows_nothing)
{
    const QString folder = quilltest::MakeTempDir(QStringLiteral("batchimport"));
    quilltest::WriteFileBytes(folder + QStringLiteral("empty.xlsq"), QByteArray());
    quilltest::WriteFileBytes(folder + QStringLiteral("damaged.xlsx"), QByteArray("not a workbook"));
    FDialog->Setup(FBizView, nullptr, QString());

    EXPECT_FALSE(FDialog->LoadFile(folder + QStringLiteral("empty.xlsq")));
    EXPECT_FALSE(FDialog->LoadFile(folder + QStringLiteral("damaged.xlsx")));
    // The one-call way in has to give up after the failed load and return. FSpy below shows that
    // it did so without opening the dialog.
    TView::Execute(FBizView, nullptr, QString(), folder + QStringLiteral("empty.xlsq"));

    EXPECT_TRUE(Told(QStringLiteral("加载的Excel文件的工作薄为空!")));
    EXPECT_TRUE(Told(QStringLiteral("加载Excel文件出错:Excel文件无效或已损坏")));
    EXPECT_TRUE(FSpy.Shown.isEmpty()) << FSpy.Shown.join(u'\n').toStdString();
}

TEST_F(TBatchImportFormFromExcelTest, an_xlsq_workbook_is_decoded_and_read)
{
    TOrviExcelXlsqHelper xlsq;
    xlsq.SetBytes(quilltest::ReadFileBytes(Book(QStringLiteral(R"({"sheets": [{"name": "订单-1"}]})"))));
    const QString file = quilltest::MakeTempDir(QStringLiteral("batchimport")) + QStringLiteral("orders.xlsq");
    xlsq.SaveToXlsq(file);
    FDialog->Setup(FBizView, &FOrders, QString());

    ASSERT_TRUE(FDialog->LoadFile(file));
    // Called directly, with the dialog never shown, so there is nothing to wait for: the tab is
    // there when the call returns.
    FDialog->TemplateStep();

    EXPECT_EQ(TabTexts(), QStringList{QStringLiteral("订单-1")});
}

// The template step.

TEST_F(TBatchImportFormFromExcelTest, pattern_items_choose_catalogue_templates_for_the_visible_worksheets)
{
    TOrviNameValueItemManager matcher;
    matcher.AddItem(QStringLiteral("^订单"), SalesOrder);
    matcher.AddItem(QStringLiteral("^客"), QStringLiteral("不在目录"));

    Start(QStringLiteral(R"({"sheets": [{"name": "订单-1"}, {"name": "隐藏", "state": "hidden"},
                                        {"name": "客户档案"}]})"),
          &matcher);

    EXPECT_TRUE(FDialog->HasTemplateChecker());
    // The title row and two visible sheets. The hidden one takes no row, which is why 客户档案 is in
    // row 2 and not in row 3.
    ASSERT_EQ(FDialog->TemplateGrid().RowCount(), 3);
    EXPECT_EQ(Cell(TView::SheetNameCol, 1), QStringLiteral("订单-1"));
    EXPECT_EQ(Cell(TView::TemplateNameCol, 1), SalesOrder);
    EXPECT_EQ(Cell(TView::TemplateCaptionCol, 1), SalesOrder);
    EXPECT_TRUE(IsValid(1));
    EXPECT_EQ(CaptionColor(1), TView::ValidColor);
    // The pattern's template is not in the catalogue, and no name decides instead.
    EXPECT_EQ(Cell(TView::SheetNameCol, 2), QStringLiteral("客户档案"));
    EXPECT_EQ(Cell(TView::TemplateNameCol, 2), QString());
    EXPECT_EQ(Cell(TView::TemplateCaptionCol, 2), QStringLiteral("客户档案"));
    EXPECT_FALSE(IsValid(2));
    EXPECT_EQ(CaptionColor(2), TView::InvalidColor);
    EXPECT_TRUE(Told(QStringLiteral("请检查红色行的模板，不合法或者不存在！")));
    EXPECT_TRUE(InTemplateStep());
    // One bad row holds back the whole step: no blank form is fetched, not even for the valid
    // first row.
    EXPECT_EQ(BlankFormGets(), 0);
}

TEST_F(TBatchImportFormFromExcelTest, names_match_the_catalogue_when_no_pattern_is_given_and_a_bad_pattern_nothing)
{
    // A null pattern adds no item, and the sheet's own name is looked up: blanks around it are
    // dropped, but it must be the whole name, as 订单 does not find 销售订单. The single bracket is no
    // valid expression and matches nothing, which leaves its row without a template.
    struct TCase
    {
        QString Pattern;
        QString Sheet;
        QString Template;
    } cases[] = {{QString(), QStringLiteral(" 销售订单 "), SalesOrder},
                 {QString(), QStringLiteral("客户档案"), QStringLiteral("客户档案")},
                 {QString(), QStringLiteral("订单"), QString()},
                 {QStringLiteral("("), QStringLiteral("订单-1"), QString()},
                 {QStringLiteral(""), QStringLiteral("任意"), SalesOrder}};
    for (const TCase &item : cases) {
        SCOPED_TRACE(item.Sheet.toStdString());
        FDialog = std::make_unique<TView>();
        TOrviNameValueItemManager matcher;
        if (!item.Pattern.isNull())
            matcher.AddItem(item.Pattern, SalesOrder);
        FDialog->Setup(FBizView, &matcher, QString());
        ASSERT_TRUE(FDialog->LoadFile(
            Book(QStringLiteral(R"({"sheets": [{"name": "%1", "cut": 1}]})").arg(item.Sheet))));
        // No form is built: the test is about the grid.
        FServer.Get("/_test/bizforms?newType=text/plain");

        FDialog->TemplateStep();

        EXPECT_EQ(Cell(TView::TemplateNameCol, 1), item.Template);
        EXPECT_EQ(IsValid(1), !item.Template.isEmpty());
        // No form tab exists in either outcome, because the text/plain answer is turned down. The
        // difference lies in the page count, which is 1 while the template page stays and no
        // longer 1 once the step has gone on.
        EXPECT_EQ(InTemplateStep(), item.Template.isEmpty());
    }
}

TEST_F(TBatchImportFormFromExcelTest, only_hidden_worksheets_give_an_empty_grid_that_passes_and_opens_nothing)
{
    // Without a visible sheet there is no row that could be invalid, so the check passes and the
    // form step has nothing to open: the template page goes and 0 pages remain.
    Start(QStringLiteral(R"({"sheets": [{"name": "甲", "state": "hidden"}, {"name": "乙", "state": "hidden"}]})"));

    EXPECT_TRUE(FDialog->FormTabs().isEmpty());
    EXPECT_EQ(FDialog->Pages().count(), 0);
    EXPECT_FALSE(Told(QStringLiteral("请检查红色行的模板，不合法或者不存在！")));
    EXPECT_EQ(BlankFormGets(), 0);
}

TEST_F(TBatchImportFormFromExcelTest, an_edited_caption_is_looked_up_in_the_catalogue)
{
    // 杂项 does not fit ^订单, so the dialog stops in the template step, where the grid can still be
    // edited.
    Start(QStringLiteral(R"({"sheets": [{"name": "杂项"}]})"));
    ASSERT_TRUE(InTemplateStep());

    // The blanks are meant: the lookup has to trim the caption, and setting the cell alone must
    // bring name, validity and colour up to date.
    FDialog->TemplateGrid().GetCells(TView::TemplateCaptionCol, 1).SetAsString(QStringLiteral(" 客户档案 "));

    EXPECT_EQ(Cell(TView::TemplateNameCol, 1), QStringLiteral("客户档案"));
    EXPECT_TRUE(IsValid(1));
    EXPECT_EQ(CaptionColor(1), TView::ValidColor);

    // A failed lookup must clear the name found before, or the row would stay valid under an
    // unknown caption.
    FDialog->TemplateGrid().GetCells(TView::TemplateCaptionCol, 1).SetAsString(QStringLiteral("别的"));

    EXPECT_EQ(Cell(TView::TemplateNameCol, 1), QString());
    EXPECT_FALSE(IsValid(1));
    EXPECT_EQ(CaptionColor(1), TView::InvalidColor);
}

TEST_F(TBatchImportFormFromExcelTest, without_a_catalogue_the_caption_is_the_template_name_in_an_encoded_address)
{
    // Turns the catalogue answer into one the dialog cannot read. It has to come before Start,
    // during which the catalogue is asked for.
    FServer.Get("/_test/folders?answer=text");

    // ^订单 does not match 销售订单, where 订单 is not at the start, so it is the sheet's name that
    // becomes the template name.
    Start(QStringLiteral(R"({"sheets": [{"name": "销售订单"}]})"));

    EXPECT_FALSE(FDialog->HasTemplateChecker());
    const TView::TLogLine *warning = LogLine(QStringLiteral("读取模板目录出错:"));
    ASSERT_NE(warning, nullptr) << AllLog().toStdString();
    EXPECT_EQ(warning->Level, lmtWarning);
    EXPECT_EQ(TabTexts(), QStringList{SalesOrder});
    // The raw paths are compared, as decoding them the way RequestCount does would hide a missing
    // encoding. Each of these characters takes three UTF-8 bytes: 销 is %E9%94%80.
    QStringList blankForms;
    for (const plat::JsonPtr &request : FServer.Requests())
        if (request->GetString("path").endsWith(u"/new"))
            blankForms << request->GetString("path");
    EXPECT_EQ(blankForms, QStringList{QStringLiteral("/app/%E9%94%80%E5%94%AE%E8%AE%A2%E5%8D%95/new")});
}

// The form step.

TEST_F(TBatchImportFormFromExcelTest, worksheets_of_one_template_share_one_blank_form_and_get_a_tab_each)
{
    Start(ThreeOrders, &FOrders, QStringLiteral("客户=ACME"));

    EXPECT_EQ(FDialog->windowTitle(), QStringLiteral("从Excel中导入表单- 提交表单"));
    EXPECT_EQ(TabTexts(), (QStringList{QStringLiteral("订单-1"), QStringLiteral("订单-2"), QStringLiteral("订单-3")}));
    EXPECT_EQ(Tags(), (std::vector<int>{0, 0, 0}));
    // Three tabs from one GET: the blank form is fetched for the template and reused for the other
    // sheets.
    EXPECT_EQ(BlankFormGets(), 1);
    EXPECT_EQ(RequestCount(QStringLiteral("GET"), QStringLiteral("/app/销售订单/new?客户=ACME")), 1);
    EXPECT_FALSE(FDialog->LogGrid().isHidden());
    EXPECT_TRUE(FDialog->NextStepButton().isHidden());
    EXPECT_FALSE(FDialog->BatchSaveButton().isHidden());
    EXPECT_EQ(FDialog->Pages().currentIndex(), 0);
    TUserFormView &view = *FDialog->FormTabs().at(1)->View;
    EXPECT_EQ(view.FTagStr, SalesOrder);
    EXPECT_TRUE(view.IsSilentMode());
    EXPECT_TRUE(view.GetIsDlg());
    EXPECT_TRUE(FSpy.Shown.isEmpty()) << FSpy.Shown.join(u'\n').toStdString();
    EXPECT_TRUE(FDialog->LogLines().empty()) << AllLog().toStdString();
}

TEST_F(TBatchImportFormFromExcelTest, four_redirects_are_followed_and_a_fifth_is_logged)
{
    for (const int hops : {4, 5}) {
        SCOPED_TRACE(hops);
        FDialog = std::make_unique<TView>();
        FServer.Get(QStringLiteral("/_test/bizforms?newRedirects=%1").arg(hops));
        // Nothing the service buffered in the round with four hops may answer the round with five,
        // or the redirects would not be met at all.
        FService->GetPageViewBuffer().Clear();
        FDialog->Setup(FBizView, &FOrders, QString());
        ASSERT_TRUE(FDialog->LoadFile(Book(QStringLiteral(R"({"sheets": [{"name": "订单-1"}]})"))));

        FDialog->TemplateStep();

        // Built in both rounds, since it must be missing after four hops and present after five.
        // It names the address of the fifth hop, the one that is not followed.
        const QString failure = QStringLiteral("加载表单出错:目前只支持跳转4次, 目前跳转到Url[%1]")
                                    .arg(FServer.Url(QStringLiteral("/app/销售订单/new?hop=5")));
        EXPECT_EQ(LogLine(failure) != nullptr, hops == 5) << AllLog().toStdString();
        EXPECT_EQ(FDialog->FormTabs().size(), hops == 5 ? 0 : 1);
    }
}

TEST_F(TBatchImportFormFromExcelTest, a_blank_form_of_another_content_type_is_logged_and_gets_no_tab)
{
    FServer.Get("/_test/bizforms?newType=text/html");

    Start(QStringLiteral(R"({"sheets": [{"name": "订单-1"}]})"));

    const TView::TLogLine *line =
        LogLine(QStringLiteral("新建表单返回的ContentType:[text/html]不正确,请联系开发人员核查"));
    ASSERT_NE(line, nullptr) << AllLog().toStdString();
    EXPECT_EQ(line->ObjectName, QStringLiteral("订单-1"));
    EXPECT_EQ(line->TargetKind, TView::ltNone);
    EXPECT_TRUE(FDialog->FormTabs().isEmpty());
}

// The log.

TEST_F(TBatchImportFormFromExcelTest, a_missing_label_is_logged_with_its_cell_and_shown_in_the_source_window)
{
    Start(QStringLiteral(R"({"sheets": [{"name": "订单-1", "omit": ["A2"]}, {"name": "订单-2"}]})"));

    const TView::TLogLine *line = LogLine(QStringLiteral("无法正确解析数据：位置【A2】缺少【客户】无法解析后续数据"));
    ASSERT_NE(line, nullptr) << AllLog().toStdString();
    EXPECT_EQ(line->Level, lmtError);
    EXPECT_EQ(line->TargetKind, TView::ltSheetLoadInfo);
    ASSERT_NE(line->LoadInfo, nullptr);
    // Both count from 1, so column 1 and row 2 are the A2 of the message; the source grid below
    // takes the same pair.
    EXPECT_EQ(line->LoadInfo->Col, 1);
    EXPECT_EQ(line->LoadInfo->Row, 2);
    const int row = LogRow(*line);
    TVornDataGrid &log = FDialog->LogGrid();
    EXPECT_EQ(log.GetCells(TView::LogTextCol, row).GetAsString(), line->Text);
    EXPECT_EQ(log.GetCells(TView::LogObjectCol, row).GetStyle().FontColor(), TView::ErrorColor);
    EXPECT_EQ(log.GetCells(TView::LogTextCol, row).GetStyle().FontColor(), TView::ErrorColor);
    // Leaves the tab the line belongs to, as otherwise the index 0 expected after the double click
    // would already be there.
    FDialog->Pages().setCurrentIndex(1);

    FDialog->LogDblClick(row);

    EXPECT_EQ(FDialog->Pages().currentIndex(), 0);
    TExcelSheetView &source = FDialog->SrcSheetView();
    EXPECT_TRUE(source.isVisible());
    EXPECT_EQ(source.windowTitle(), QStringLiteral("工作表【订单-1】"));
    EXPECT_EQ(source.Grid().GetCells(1, 2).GetStyle().BgColor(), TExcelSheetView::MarkColor);
    EXPECT_EQ(source.Grid().CurCol(), 1);
    EXPECT_EQ(source.Grid().CurRow(), 2);
    EXPECT_TRUE(source.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(source.windowType(), Qt::Tool);
    EXPECT_DOUBLE_EQ(source.windowOpacity(), 150.0 / 255.0);
    EXPECT_EQ(source.size(), QSize(533, 400));

    FDialog->Pages().setCurrentIndex(1);

    EXPECT_FALSE(source.isVisible());
}

TEST_F(TBatchImportFormFromExcelTest, a_short_worksheet_is_a_warning_and_its_form_is_filled)
{
    Start(QStringLiteral(R"({"sheets": [{"name": "订单-1", "cut": 5}]})"));

    const TView::TLogLine *line = LogLine(QStringLiteral("部分数据不正确：数据不完整"));
    ASSERT_NE(line, nullptr) << AllLog().toStdString();
    EXPECT_EQ(line->Level, lmtWarning);
    // A sheet that ends too early has no single cell to point to, and -1 says so.
    EXPECT_EQ(line->LoadInfo->Col, -1);
    EXPECT_EQ(FDialog->LogGrid().GetCells(TView::LogTextCol, LogRow(*line)).GetStyle().FontColor(),
              TView::WarningColor);
    TOrviBizObjectSet *details = FDialog->FormTabs().at(0)->View->FindBizObjectSet(QStringLiteral("tableDefine1"));
    ASSERT_NE(details, nullptr);
    EXPECT_GE(details->GetObjectCount(), 1);
}

// Saving.

TEST_F(TBatchImportFormFromExcelTest, a_batch_save_marks_each_tab_and_logs_a_failure_without_a_box)
{
    Start(ThreeOrders);
    // Forgets the requests made while loading, so that the POSTs counted below are those of the
    // save alone.
    FServer.Reset();
    FServer.Get("/_test/bizforms?failSave=2");

    FDialog->BatchSave();

    // The second save was made to fail: its tab gets 2, and the loop still goes on to the third.
    EXPECT_EQ(Tags(), (std::vector<int>{1, 2, 1}));
    EXPECT_EQ(TabTexts(), (QStringList{QStringLiteral("[已存]销售订单"), QStringLiteral("订单-2"),
                                       QStringLiteral("[已存]销售订单")}));
    EXPECT_EQ(RequestCount(QStringLiteral("POST"), QStringLiteral("/app/销售订单/")), 3) << FServer.Paths().join(u'\n').toStdString();
    ASSERT_NE(LogLine(QStringLiteral("成功提交表单")), nullptr);
    EXPECT_NE(LogLine(QStringLiteral("表单保存失败")), nullptr) << AllLog().toStdString();
    EXPECT_FALSE(Told(QStringLiteral("表单已全部导入")));
    EXPECT_TRUE(FSpy.Shown.isEmpty()) << FSpy.Shown.join(u'\n').toStdString();

    FServer.Reset();
    // A second save takes up what is left: one POST for the tab with tag 2, none for the saved
    // ones, and now the closing message is told.
    FDialog->BatchSave();

    EXPECT_EQ(RequestCount(QStringLiteral("POST"), QStringLiteral("/app/销售订单/")), 1);
    EXPECT_EQ(Tags(), (std::vector<int>{1, 1, 1}));
    EXPECT_TRUE(Told(QStringLiteral("表单已全部导入")));

    // Editing a saved form undoes its state: the tag goes back to 0 and a star replaces the mark,
    // while the other two tabs keep theirs.
    EditAmount(*FDialog->FormTabs().at(0)->View);

    EXPECT_EQ(Tags(), (std::vector<int>{0, 1, 1}));
    EXPECT_EQ(FDialog->Pages().tabText(0), QStringLiteral("*销售订单"));
}

// Loops and closing.

TEST_F(TBatchImportFormFromExcelTest, the_loops_disable_the_buttons_refuse_closing_and_outlive_a_view_closing_itself)
{
    std::vector<bool> enabled;
    QPointer<TOrviFormTab> closed;
    // A named std::function, so that it can post itself again: it runs from the event loop inside
    // the loading of the forms and waits, turn by turn, for the first tab.
    std::function<void()> duringLoop = [&] {
        if (FDialog->FormTabs().isEmpty()) {
            QTimer::singleShot(0, duringLoop);
            return;
        }
        for (QPushButton *button : {&FDialog->NextStepButton(), &FDialog->BatchSaveButton(), &FDialog->ExitButton()})
            enabled.push_back(button->isEnabled());
        // click() does nothing on a disabled button, so the button is enabled by hand. The refusal
        // tested is then the dialog's own and not the button's.
        FDialog->ExitButton().setEnabled(true);
        FDialog->ExitButton().click();
        closed = FDialog->FormTabs().front();
        closed->View->CloseView(mrCancel);
    };
    // Queued before Start, because Start comes back only after the loop to be observed is over.
    QTimer::singleShot(0, duringLoop);

    Start(ThreeOrders);
    // An object released with deleteLater() dies when its DeferredDelete event is delivered. That
    // is done here, so that the QPointer can tell whether the tab is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_EQ(enabled, (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(FDialog->isVisible());
    // The message is streamed only if the expectation fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(FReporter.Questions().empty()) << FReporter.Questions().front().toStdString();
    const TView::TLogLine *line = LogLine(QStringLiteral("内部关闭表单"));
    ASSERT_NE(line, nullptr) << AllLog().toStdString();
    EXPECT_EQ(line->ObjectName, QStringLiteral("订单-1"));
    EXPECT_TRUE(closed.isNull());
    // Three sheets less the closed tab: the loop went on with the other two.
    EXPECT_EQ(FDialog->FormTabs().size(), 2);
    EXPECT_TRUE(FDialog->ExitButton().isEnabled());
}

TEST_F(TBatchImportFormFromExcelTest, the_last_tab_closing_itself_closes_the_dialog)
{
    Start(QStringLiteral(R"({"sheets": [{"name": "订单-1"}]})"));

    // With its one tab gone the dialog closes. The log can still be read, because FDialog keeps
    // the closed dialog alive.
    FDialog->FormTabs().front()->View->CloseView(mrCancel);

    EXPECT_FALSE(FDialog->isVisible());
    EXPECT_NE(LogLine(QStringLiteral("内部关闭表单")), nullptr);
}

TEST_F(TBatchImportFormFromExcelTest, closing_asks_in_the_template_step_and_while_forms_are_unsaved)
{
    TOrviNameValueItemManager matcher;
    matcher.AddItem(QStringLiteral("^无"), SalesOrder);
    Start(QStringLiteral(R"({"sheets": [{"name": "订单-1"}]})"), &matcher);
    ASSERT_TRUE(InTemplateStep());

    FDialog->ExitButton().click();

    // No answer was queued, and the dialog staying visible shows that such a question does not
    // count as a yes.
    EXPECT_EQ(FReporter.Questions(), std::vector<QString>{QStringLiteral("确定要退出吗？")});
    EXPECT_TRUE(FDialog->isVisible());

    // A valid caption lets NextStep open the form, and an unsaved form asks a question of its own.
    FDialog->TemplateGrid().GetCells(TView::TemplateCaptionCol, 1).SetAsString(SalesOrder);
    FDialog->NextStep();
    FDialog->ExitButton().click();

    EXPECT_EQ(FReporter.Questions().back(), QStringLiteral("还未表单未提交，确定要退出吗？"));
    EXPECT_TRUE(FDialog->isVisible());

    FDialog->BatchSave();
    const std::size_t asked = FReporter.Questions().size();
    FDialog->ExitButton().click();

    EXPECT_EQ(FReporter.Questions().size(), asked);
    EXPECT_FALSE(FDialog->isVisible());
}

} // namespace
