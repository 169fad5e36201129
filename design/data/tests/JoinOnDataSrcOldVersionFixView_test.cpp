/*
 * Checks that join definitions in the old formats convert to version 3, and what the repair view
 * does when a table or a field pair no longer loads. Tests reach the view in three ways: through
 * Build, which returns null when the conversion succeeds and a view otherwise; through a bare view
 * whose conversion is called directly; and through a shown view driven by its grids and buttons.
 * They share the loader, the own template and the message list FTexts of the base fixture. A
 * picker opens in the middle of a click, so its handler has to be set up before that click.
 */
#include "JoinOnDataSrcOldVersionFixView.h"

#include "BizClassSelectView.h"
#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "GxGridStyle.h"
#include "GxTree.h"
#include "JoinOnFixture.h"
#include "OrviException.h"
#include "OrviOldJoinOnDataSrcDefine.h"
#include "OrviTemplateBuffer.h"

using namespace joinontest;
using TOldFixView = TJoinOnDataSrcOldVersionFixView;

namespace {

// The old-format views and conversions; the tests show the view offscreen,
// so that it loads its tables as it does when the wizard shows it.
class TOldFixViewTest : public TJoinOnFixture<TOldFixView>
{
protected:
    // The view goes first, because it was handed the raw loader pointer and the base TearDown
    // destroys the loader.
    void TearDown() override
    {
        FView.reset();
        TJoinOnFixture::TearDown();
    }

    // Opening a second view destroys the first, so a reference from an earlier call must not be
    // used afterwards. The definition needs its old part, as Old() is dereferenced here.
    TOldFixView &OpenView(const TOrviJoinOnDataSrcDefine &ADefine)
    {
        FView = std::make_unique<TOldFixView>();
        FView->InitBizLoader(FLoader.get());
        FView->Init(FTemplate.get(), *ADefine.Old());
        FView->show();
        return *FView;
    }
    // The message the conversion raises, empty when it succeeds.
    QString ConversionError(TOrviJoinOnDataSrcDefine &ADefine, bool AFullTablePath)
    {
        // This view is never shown, so the conversion has to manage without the table loading that
        // showing brings.
        TOldFixView view;
        view.InitBizLoader(FLoader.get());
        view.Init(FTemplate.get(), *ADefine.Old());
        // Build receives the template as an argument; a direct conversion needs it set on the
        // definition by hand.
        ADefine.LocalTemplate = FTemplate.get();
        try {
            view.ConvertToNewVersion(AFullTablePath, *ADefine.Old(), ADefine);
        } catch (const EOrviException &E) {
            return E.Message();
        }
        return QString();
    }
    // Follows the convention of ConversionError: an empty string means the output was written. The
    // same output object may be passed again after a refusal, as one test does.
    QString OutputError(const TOldFixView &AView, TOrviOldJoinOnDataSrcDefineV1_2 &AOutput)
    {
        try {
            AView.OutputFixedJoinOnSrcDefine(AOutput);
        } catch (const EOrviException &E) {
            return E.Message();
        }
        return QString();
    }
    // Rows count from 1, so grid row n is entry n - 1 of TableRows.
    static void SelectTableRow(TOldFixView &AView, int ARow)
    {
        AView.TableList().ChangeCurrent(QPoint(1, ARow), false, true);
    }
    // Gives each table as "name|state". A child table's name starts with two ideographic spaces,
    // which indent it below its root, so expected values have to contain them.
    static QStringList TableRows(TOldFixView &AView)
    {
        QStringList rows;
        for (int row = 1; row < AView.TableList().RowCount(); ++row)
            rows << AView.TableList().GetCells(1, row).GetAsString() + u'|' +
                        AView.TableList().GetCells(2, row).GetAsString();
        return rows;
    }
    // The five cells are left table, left field, right table, right field and load state.
    static QStringList PairRow(TOldFixView &AView, int ARow)
    {
        QStringList cells;
        for (int col = 1; col <= 5; ++col)
            cells << AView.JoinOnList().GetCells(col, ARow).GetAsString();
        return cells;
    }

    std::unique_ptr<TOldFixView> FView;
};

// Picks the tables of these captions in turn from the table picker once
// it shows, opening the templates' tables first; a refused pick leaves the
// picker open for the next.
void PickTablesWhenShown(const QStringList &ACaptions)
{
    // The captions are captured by value, because the handler runs after this function has
    // returned.
    WhenShown<TOrviSimpleTableSelectView>([ACaptions](TOrviSimpleTableSelectView &AView) {
        for (const QString &caption : ACaptions) {
            if (TGxTreeNode *templ = AView.FindNode(QStringLiteral("客户档案"), TTableSelectBaseView::nkCaption)) {
                // The delay-load handler has to run before the caption is looked up, since a
                // detail such as 联系人 sits below the template's node.
                AView.tvTableTreeNodeDelayLoad(templ);
                templ->Expand();
            }
            TGxTreeNode *node = AView.FindNode(caption, TTableSelectBaseView::nkCaption);
            if (!node) {
                ADD_FAILURE() << "no table " << caption.toStdString();
                break;
            }
            // MajorIndex counts from the first tree row, so TreeRow is added to get the row in the
            // grid.
            AView.tvTable->ChangeCurrent(QPoint(1, AView.tvTable->TreeRow() + node->MajorIndex()), false, true);
            AView.tvTableDblClick();
        }
        // Reached on every path, so the picker also closes after a refused last pick or an unknown
        // caption.
        AView.hide();
    });
}

} // namespace

TEST_F(TOldFixViewTest, a_loading_version_2_definition_converts_silently_with_the_own_template_first)
{
    auto define = Fixture(QStringLiteral("v2"));
    QWidget owner;

    TOldFixView *view = TOldFixView::Build(owner, FTemplate.get(), *define, *FLoader, true);

    EXPECT_EQ(view, nullptr);
    define->ChangedVersionToNew();
    // Both pairs hang on the first table, which is their left side, and the last table carries no
    // join of its own. Parsed documents are compared, so spacing and key order do not matter.
    EXPECT_EQ(JsonOf(*define), JsonOf(R"({"version": 3, "tableList": [
        {"table": "销售订单", "join": "inner", "onList": [
            {"leftTable": "销售订单", "leftField": "f2", "leftFieldCaption": "客户",
             "rightTable": "客户档案", "rightField": "f2", "rightFieldCaption": "客户名称"},
            {"leftTable": "销售订单", "leftField": "f3", "leftFieldCaption": "联系人",
             "rightTable": "客户档案", "rightField": "f1", "rightFieldCaption": "客户编号"}]},
        {"table": "客户档案"}]})"));
    // The old part is still there after the version change. Its first pair is expected with the
    // own template's table on the left, in line with the first entry of onList above.
    const TOrviTableJoinOn &exchanged = *define->Old()->JoinOnManager().First();
    EXPECT_EQ(exchanged.LeftTablePath + u'.' + exchanged.LeftTableField, QStringLiteral("销售订单.f2"));
    EXPECT_EQ(exchanged.RightTablePath + u'.' + exchanged.RightTableField, QStringLiteral("客户档案.f2"));
}

TEST_F(TOldFixViewTest, a_conversion_that_would_lose_or_move_data_stops)
{
    struct TCase
    {
        const char *Fixture;
        bool FullTablePath;
        QString Error;
    };
    const QString sameTable = QStringLiteral("在表字段关联列表的第[%1]行中，过滤项中出现了表1与表2为相同的数据表，暂此种用法， "
                                             "请手动删除此项，把逻辑写在过滤条件中");
    // The number filled into sameTable is the row of the pair list at which the conversion stops.
    // A pair of a master and its detail gets the same message as a pair of one table with itself.
    const TCase cases[] = {
        {"v2_same_table", true, sameTable.arg(2)},
        {"v2_same_table", false, sameTable.arg(2)},
        {"v2_master_detail", true, sameTable.arg(1)},
        {"v2_deleted_detail", true, "无法加载[销售订单.已删除表]的业务对象."},
        {"v2_deleted_template", true, "无法加载[供应商档案]的业务对象."},
        {"v2_unknown_pair_path", true, "无法加载[客户档案.联系人]的业务对象."},
    };
    for (const TCase &test : cases) {
        SCOPED_TRACE(test.Fixture);
        auto define = Fixture(QString::fromLatin1(test.Fixture));
        EXPECT_EQ(ConversionError(*define, test.FullTablePath), test.Error);

        // A fresh copy is read because the first one has already been through a conversion
        // attempt. Build does not pass the error on but returns the view, which its owner deletes
        // at the end of the round.
        auto built = Fixture(QString::fromLatin1(test.Fixture));
        QWidget owner;
        EXPECT_NE(TOldFixView::Build(owner, FTemplate.get(), *built, *FLoader, test.FullTablePath), nullptr);
    }
}

TEST_F(TOldFixViewTest, a_version_1_path_naming_a_detail_table_by_its_property_becomes_the_holder_s_path)
{
    auto define = Fixture(QStringLiteral("v1"));

    EXPECT_EQ(ConversionError(*define, true), QString());

    EXPECT_EQ(define->Old()->JoinOnManager().First()->LeftTablePath, QStringLiteral("销售订单"));
    ASSERT_EQ(define->Count(), 2);
    // The caption shows that the new path was resolved to a field and not just rewritten as text.
    // The pair sits on the second table here, not on the first.
    EXPECT_EQ(define->Items(1)->OnList().First()->LeftTable().FieldCaption, QStringLiteral("客户"));
}

TEST_F(TOldFixViewTest, tables_of_equal_weight_keep_their_order)
{
    // The loader is made again without the own template, and Build gets null for it too, so no
    // table can come first for being the own one. The expected order is therefore the reverse of
    // the version 2 test above.
    FLoader = std::make_unique<TOrviTemplateTableLoader>();
    FLoader->Init(FBizPageService);
    auto define = Fixture(QStringLiteral("v2_equal_weights"));
    QWidget owner;

    ASSERT_EQ(TOldFixView::Build(owner, nullptr, *define, *FLoader, true), nullptr);

    ASSERT_EQ(define->Count(), 2);
    EXPECT_EQ(define->Items(0)->TablePath, QStringLiteral("客户档案"));
    EXPECT_EQ(define->Items(1)->TablePath, QStringLiteral("销售订单"));
}

TEST_F(TOldFixViewTest, a_failed_conversion_shows_the_view_inside_its_owner)
{
    auto define = Fixture(QStringLiteral("v2_deleted_template"));
    QWidget owner;

    TOldFixView *view = TOldFixView::Build(owner, FTemplate.get(), *define, *FLoader, true);
    // Showing the owner shows its child view as well, and that is when the view loads its tables;
    // the states checked below depend on it.
    owner.show();

    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->parentWidget(), &owner);
    EXPECT_EQ(TableRows(*view), (QStringList{"本模板|已加载", "供应商档案|不存在"}));
    // The state cell has a font colour for each kind of trouble: this one for a missing table,
    // 0x800000 for a deleted one.
    EXPECT_EQ(view->TableList().GetCells(2, 2).GetStyle().FontColor(), TColor(0x0000FF));
    // The loaded side shows the field's caption, while the missing side can show only the raw name
    // f2, as there is no table to take a caption from.
    EXPECT_EQ(PairRow(*view, 1), (QStringList{"本模板", "客户", "[不存在]供应商档案", "[不存在]f2", "加载失败"}));
}

TEST_F(TOldFixViewTest, a_loaded_table_is_neither_deleted_nor_replaced)
{
    auto define = Fixture(QStringLiteral("v2_deleted_template"));
    TOldFixView &view = OpenView(*define);
    SelectTableRow(view, 1);

    Click(view, "btnDelDataSrc");
    Click(view, "btnReplace");

    // The messages name the table by its path 销售订单, although the grid shows the same row as 本模板.
    EXPECT_EQ(FTexts, (QStringList{"提示|[销售订单] 表的业务对象已经加载，您不能删除它。",
                                   "提示|[销售订单] 表的业务对象已经加载，您不需要更换它。"}));
    EXPECT_EQ(TableRows(view).first(), QStringLiteral("本模板|已加载"));
}

TEST_F(TOldFixViewTest, deleting_a_missing_table_marks_its_rows_and_the_pairs_that_used_them)
{
    auto define = Fixture(QStringLiteral("v2_deleted_tree"));
    TOldFixView &view = OpenView(*define);
    ASSERT_EQ(TableRows(view), (QStringList{"本模板|已加载", "供应商档案|不存在", "\u3000\u3000联系人|不存在"}));
    SelectTableRow(view, 2);

    Click(view, "btnDelDataSrc");

    EXPECT_EQ(FTexts, QStringList{"询问|您确实要删除 [供应商档案] 表吗？"});
    // Deleting only marks: the rows stay in place, so row numbers remain valid, and the child is
    // marked together with its root.
    EXPECT_EQ(TableRows(view), (QStringList{"本模板|已加载", "供应商档案|已删除", "\u3000\u3000联系人|已删除"}));
    EXPECT_EQ(view.TableList().GetCells(2, 3).GetStyle().FontColor(), TColor(0x800000));
    EXPECT_EQ(PairRow(view, 1),
              (QStringList{"本模板", "客户", "[已删除]供应商档案.联系人", "[已删除]f3", "加载失败"}));
    TOrviOldJoinOnDataSrcDefineV1_2 output;
    // Marking the tables is not enough for an output, because the pair still refers to one of
    // them.
    EXPECT_EQ(OutputError(view, output), QStringLiteral("关联数据缺少 \"供应商档案.联系人\" 业务对象。"));
}

TEST_F(TOldFixViewTest, the_output_leaves_deleted_tables_and_pairs_out_and_refuses_what_does_not_load)
{
    auto define = Fixture(QStringLiteral("v2_deleted_template"));
    TOldFixView &view = OpenView(*define);
    // One output goes through three tries: refused for the table that does not load, refused for
    // the pair that uses the deleted table, and written once that pair is deleted too.
    TOrviOldJoinOnDataSrcDefineV1_2 output;
    const QString notLoaded = OutputError(view, output);
    SelectTableRow(view, 2);
    Click(view, "btnDelDataSrc");
    const QString pairNotLoaded = OutputError(view, output);
    view.JoinOnList().ChangeCurrent(QPoint(1, 1), false, true);

    Click(view, "btnDeleteJoinOnList");

    EXPECT_EQ(notLoaded, QStringLiteral("\"供应商档案\" 没有加载完毕。"));
    EXPECT_EQ(pairNotLoaded, QStringLiteral("关联数据缺少 \"供应商档案\" 业务对象。"));
    EXPECT_EQ(FTexts.last(), QStringLiteral("询问|您确定要关联项吗？"));
    // The load state in the fifth column is left out of the comparison. A deleted pair shows the
    // path 销售订单 where a live one shows 本模板.
    EXPECT_EQ(PairRow(view, 1).mid(0, 4),
              (QStringList{"[已删除]销售订单", "[已删除]客户", "[已删除]供应商档案", "[已删除]f2"}));
    EXPECT_EQ(OutputError(view, output), QString());
    EXPECT_EQ(QJsonDocument::fromJson(output.SaveToJson()->AsJsonUtf8()),
              JsonOf(R"({"version": 2, "tableList": ["销售订单"], "joinOnList": []})"));
}

TEST_F(TOldFixViewTest, a_detail_table_is_replaced_only_by_one_of_its_own_template)
{
    auto define = Fixture(QStringLiteral("v2_deleted_detail"));
    TOldFixView &view = OpenView(*define);
    ASSERT_EQ(TableRows(view), (QStringList{"本模板|已加载", "\u3000\u3000已删除表|不存在", "客户档案|已加载"}));
    IOrviBizTemplate *customers = nullptr;
    IOrviBizClass *customersClass = nullptr;
    ASSERT_TRUE(FLoader->SafeLoadBizClass(QStringLiteral("客户档案"), customers, customersClass));
    const auto pickWhenShown = [customers](const QString &ACaption) {
        WhenShown<TBizClassSelectView>([customers, ACaption](TBizClassSelectView &APicker) {
            // Adds the other template to the picker by hand, so that 联系人, which is not a table of
            // 销售订单, is there to be picked.
            APicker.AddBizClass(customers, QString());
            TVornTreeView &tree = APicker.SelectTable();
            for (int i = 0; i < tree.Tree().Count(); ++i)
                if (TGxTreeNode *node = tree.Tree().Items(i); node->Caption() == ACaption) {
                    tree.ChangeCurrent(QPoint(tree.TreeColumn(), tree.TreeRow() + node->MajorIndex()), false, true);
                    APicker.tvSelectTableDblClick();
                }
            APicker.hide();
        });
    };
    // Selected once for all three clicks, so the refused replacements must leave row 2 current.
    SelectTableRow(view, 2);

    // The picks go from wrong to right: a table of another template, then the own template's
    // master table, then one of its detail tables. Each wrong pick has its own warning.
    pickWhenShown(QStringLiteral("联系人"));
    Click(view, "btnReplace");
    const QStringList refused = TableRows(view);
    pickWhenShown(QStringLiteral("本模板"));
    Click(view, "btnReplace");
    pickWhenShown(QStringLiteral("订单明细"));
    Click(view, "btnReplace");

    EXPECT_EQ(refused[1], QStringLiteral("\u3000\u3000已删除表|不存在"));
    EXPECT_EQ(FTexts, (QStringList{"警告|模板不是相同路径。", "警告|请从 \"销售订单\" 中选择一个明细表。"}));
    EXPECT_EQ(TableRows(view), (QStringList{"本模板|已加载", "\u3000\u3000订单明细|已加载", "客户档案|已加载"}));
    // The pair follows the replacement without being edited: its left side now names 订单明细 and
    // loads.
    EXPECT_EQ(PairRow(view, 1), (QStringList{"本模板.订单明细", "商品", "客户档案", "客户编号", "已加载"}));
}

TEST_F(TOldFixViewTest, a_root_with_children_takes_only_a_master_table)
{
    FServer.Get(QStringLiteral("/_test/folders?customers=1"));
    auto define = Fixture(QStringLiteral("v2_deleted_tree"));
    TOldFixView &view = OpenView(*define);
    SelectTableRow(view, 2);
    // The first pick is a detail table and is refused; the second is made in the same picker and
    // accepted.
    PickTablesWhenShown({QStringLiteral("联系人"), QStringLiteral("客户档案")});

    Click(view, "btnReplace");

    EXPECT_EQ(FTexts, QStringList{"警告|您只能选择一个主表，不能选择明细表。"});
    // Replacing the root leaves its child row missing, so the child needs a replacement of its
    // own.
    EXPECT_EQ(TableRows(view), (QStringList{"本模板|已加载", "客户档案|已加载", "\u3000\u3000联系人|不存在"}));
}

TEST_F(TOldFixViewTest, a_pair_side_picks_among_the_loaded_tables_once_every_table_loads)
{
    auto missing = Fixture(QStringLiteral("v2_deleted_template"));
    // Column 3 is the right table of the pair and column 1, used further down, the left one.
    OpenView(*missing).JoinOnTableButtonClick(3, 1);
    // Copied now, so that messages from the second view cannot mix in.
    const QStringList refused = FTexts;
    auto define = Fixture(QStringLiteral("v2"));
    TOldFixView &view = OpenView(*define);
    QStringList offered;
    WhenShown<TBizClassSelectView>([&offered](TBizClassSelectView &APicker) {
        TVornTreeView &tree = APicker.SelectTable();
        for (int i = 0; i < tree.Tree().Count(); ++i)
            offered << tree.Tree().Items(i)->Caption();
        TGxTreeNode *own = tree.Tree().Items(0);
        tree.ChangeCurrent(QPoint(tree.TreeColumn(), tree.TreeRow() + own->MajorIndex()), false, true);
        APicker.tvSelectTableDblClick();
    });

    view.JoinOnTableButtonClick(1, 1);

    EXPECT_EQ(refused, QStringList{"警告|请先修正表数据."});
    EXPECT_EQ(offered, (QStringList{"本模板", "客户档案"}));
    // Both sides now name the same table. The view takes this and loads the pair, while a
    // conversion refuses such a pair.
    EXPECT_EQ(PairRow(view, 1), (QStringList{"本模板", "客户", "本模板", "客户", "已加载"}));
}
