/*
 * Tests the view for procedures without parameters, which only tells the user what a procedure
 * does: a window title, a label and a description. The texts come from the view's own entry for
 * the kind or from the procedure's GetDescription, and a kind with neither shows its id. Most
 * tests open the view from JSON, while others embed a view on a local procedure, and the last test
 * checks that saving leaves the procedure as it was.
 */
#include "NoParamProcedureView.h"

#include "OrviProcedureViewRegister.h"
#include "OrviVoipProcedures.h"
#include "logicdesign/LogicDesignTestBed.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>

namespace noparamviewtest {

using namespace logicdesigntest;

// A kind that describes itself.
class TDescribedProcedure : public TOrviProcedureKind<TDescribedProcedure, TOrviNoParamProcedure>
{
public:
    QString ClassName() const override { return QStringLiteral("TDescribedProcedure"); }
    QString GetName() const override { return QStringLiteral("described"); }
    // The \r\n in the description is there on purpose: the test below expects it back from the
    // memo as a plain \n.
    bool GetDescription(QString &ATitle, QString &ADescription) const override
    {
        ATitle = QStringLiteral("摄像头扫码");
        ADescription = QStringLiteral("一维码\r\n二维码");
        return true;
    }
    // An empty reference is enough, since these tests show the procedure and do not run it.
    TspRef<IOrviProcedureExecutor> CreateExecuter() override { return {}; }
};

class TNoParamProcedureViewTest : public TLogicDesignFixture
{
protected:
    // The three texts the view shows, read from the current View. They are returned by value, so
    // they outlast a change of view.
    QString Caption() const { return View->windowTitle(); }
    QString Label() const { return Control<QLabel>("lblProcedureName").text(); }
    QString Memo() const { return Control<QPlainTextEdit>("mmoDesc").toPlainText(); }
};

TEST_F(TNoParamProcedureViewTest, the_view_tells_what_the_kind_does)
{
    // The kind alone does not settle the text: nextForm, insertRow and insertCol each have two
    // entries, chosen by their flag, and nextForm without isPreForm counts as the next form. The
    // refresh row has a caption of its own, 重新加载, which the view does not show.
    const struct
    {
        const char *Json;
        QString Title;
        QString Description;
    } cases[] = {
        {R"({"name":"nextForm","isPreForm":true})", "上一张表单",
         "打开上一张表单。指打开总表中此表单的上一张。只对对话框视图类型的有效，分页视图类型无效。"},
        {R"({"name":"nextForm"})", "下一张表单",
         "打开下一张表单。指打开总表中此表单的下一张。只对对话框视图类型的有效，分页视图类型无效。"},
        {R"({"name":"insertRow","isUpInsert":false})", "向下插入行", "在表单中明细表所在行，向下插入一行。"},
        {R"({"name":"insertRow","isUpInsert":true})", "向上插入行", "在表单中明细表所在行，向上插入一行。"},
        {R"({"name":"insertCol","isLeftInsert":true})", "向左插入列", "在表单中明细表所在列，向左边插入一列。"},
        {R"({"name":"insertCol","isLeftInsert":false})", "向右插入列", "在表单中明细表所在列，向右边插入一列。"},
        {R"({"name":"exportToCSV"})", "导出Excel",
         "在表单中，把表单导出Excel或者把明细表导出Excel\n\n在总表中，则是总表数据导出Excel"},
        {R"({"name":"showCustomFilter"})", "高级查询",
         "如果总表过滤配置中设置了高级查询且显示方式为对话框, 则弹出高级查询对话框"},
        {R"({"name":"deleteSelectRow"})", "删除选中行", "表单中为删除所选明细表的数据行\n总表中为删除所选表单"},
        {R"({"name":"refresh","caption":"重新加载"})", "刷新", "刷新数据"},
        {R"({"name":"openDudedododSearchPage"})", "Dataforcus问答", "会新的标签页中打开Dataforcusk问答页"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Json);

        Open(QString::fromUtf8(c.Json));

        EXPECT_EQ(Caption(), c.Title);
        EXPECT_EQ(Label(), c.Title);
        EXPECT_EQ(Memo(), c.Description);
    }
}

TEST_F(TNoParamProcedureViewTest, batch_import_and_the_multi_check_toggle_read_alike)
{
    Open(QStringLiteral(R"({"name":"toggleFormListMultiCheck"})"));
    // Taken before the next view is embedded, because all three accessors read whichever view is
    // current.
    const QStringList toggle{Caption(), Label(), Memo()};
    const std::unique_ptr<TOrviClientProcedure> batchImport = ReadProcedure(QStringLiteral(R"({"name":"batchImport"})"));

    Embed(TOrviProcedureViewRegister::CreateProcedureView(*batchImport, &Page), QStringLiteral("SingeBlock"));
    const QStringList batch{Caption(), Label(), Memo()};
    // The view was created on batchImport, a local that dies at the end of this test, so the view
    // goes first and does not outlive it.
    View.reset();

    EXPECT_EQ(batch, toggle);
    EXPECT_EQ(toggle.at(0), "批量导入");
    // Two lines, so the shared description is known to be present; two empty memos would also have
    // been equal.
    EXPECT_EQ(batch.at(2).split(u'\n').size(), 2);
}

TEST_F(TNoParamProcedureViewTest, a_kind_without_an_entry_shows_its_id_alone)
{
    TOrviVoipUnRegistClientProcedure procedure;

    Embed(TOrviProcedureViewRegister::CreateProcedureView(procedure, &Page), QStringLiteral("SingeBlock"));

    // The general title stays, the label falls back to the id from the procedure, and the memo is
    // empty.
    EXPECT_EQ(Caption(), "无参Procedure视图");
    EXPECT_EQ(Label(), "unregistVoipClient");
    EXPECT_EQ(Memo(), "");
}

TEST_F(TNoParamProcedureViewTest, a_kind_that_describes_itself_is_shown_so)
{
    TDescribedProcedure procedure;
    // A register of the test's own, so the made-up kind is not added to the one the other tests
    // use.
    TOrviProcedureViewRegister views;
    views.Add<TDescribedProcedure, TNoParamProcedureView>();

    Embed(views.CreateView(procedure, &Page), QStringLiteral("CondtionBlock"));

    EXPECT_EQ(Caption(), "摄像头扫码");
    EXPECT_EQ(Label(), "摄像头扫码");
    // The text box keeps line ends as \n, so the stored \r\n reads back as one break and not two.
    EXPECT_EQ(Memo(), "一维码\n二维码");
}

TEST_F(TNoParamProcedureViewTest, saving_a_block_through_the_view_keeps_the_procedure)
{
    for (const char *json : {R"({"caption":"上一张","name":"nextForm","isPreForm":true})",
                             R"({"caption":"插入","name":"insertCol","isLeftInsert":false,"count":3})",
                             R"({"caption":"保存","name":"saveForm"})"}) {
        SCOPED_TRACE(json);
        Open(QString::fromUtf8(json));
        // Taken after opening and not from the literal above, so that a different key order in the
        // written JSON does not matter.
        const QString before = SavedJson();

        // The save must succeed with nothing edited, and it must neither mark a change nor notify.
        // The count in the second row shows that values the view does not display are kept as
        // well.
        ASSERT_TRUE(SaveView());

        EXPECT_FALSE(View->Changed());
        EXPECT_EQ(Notified, 0);
        EXPECT_EQ(SavedJson(), before);
        EXPECT_EQ(View->GetMinHeight(), 200);
    }
}

} // namespace noparamviewtest
