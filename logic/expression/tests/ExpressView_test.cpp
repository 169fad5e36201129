/*
 * Drives the expression editor through its buttons, trees and key events, then checks the
 * expression text, the tree nodes and the dialogs it raised. TExpressViewTest works on one editor
 * without a server, while TServerExpressViewTest creates editors whose catalogues come from the
 * local platform server. Both replace the modal dialog function with SetShowModalForm, so no
 * dialog waits for a user, and both record the dialogs in FShown. The replacement captures the
 * fixture, so TearDown has to remove it before the fixture goes.
 */
#include "ExpressView.h"

#include "ExpressionTestBed.h"
#include "OrviClientEventHandler.h"
#include "OrviCustomScript.h"
#include "OrviCustomScriptCatalog.h"
#include "OrviExpressViewBuilder.h"
#include "OrviExpressionQuick.h"
#include "OrviFieldParam.h"
#include "OrviMessageLayer.h"
#include "OrviModalForm.h"
#include "OrviUserTemplate.h"
#include "QuillTest.h"
#include "StringBoxView.h"
#include "TestFiles.h"

#include <QtNetwork/QTcpServer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeWidget>

#include <deque>

using namespace expressiontest;

namespace {

QStringList Captions(const QTreeWidget &ATree)
{
    QStringList texts;
    for (int i = 0; i < ATree.topLevelItemCount(); ++i)
        texts << ATree.topLevelItem(i)->text(0);
    return texts;
}

QStringList ChildrenOf(const QTreeWidgetItem &ANode)
{
    QStringList texts;
    for (int i = 0; i < ANode.childCount(); ++i)
        texts << ANode.child(i)->text(0);
    return texts;
}

QTreeWidgetItem *Child(QTreeWidgetItem *ANode, const QString &ACaption)
{
    // The null test in the loop condition lets lookups be nested: a parent that was not found
    // simply gives null again.
    for (int i = 0; ANode && i < ANode->childCount(); ++i)
        if (ANode->child(i)->text(0) == ACaption)
            return ANode->child(i);
    return nullptr;
}

QTreeWidgetItem *TopNode(const QTreeWidget &ATree, const QString &ACaption)
{
    for (int i = 0; i < ATree.topLevelItemCount(); ++i)
        if (ATree.topLevelItem(i)->text(0) == ACaption)
            return ATree.topLevelItem(i);
    return nullptr;
}

// Sends one key press per character with key code 0, so the widget can only go by the event's
// text. This makes it possible to type characters that have no key of their own, such as
// full-width punctuation.
void TypeText(QWidget *AWidget, const QString &AText)
{
    for (QChar c : AText) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(AWidget, &press);
    }
}

// Items of a list of expressions that the editor steps through.
class TListQuick : public TOrviExpressionQuick
{
public:
    QString GetExpression() const override { return Items[Index]; }
    void SetExpression(const QString &AValue) override { Items[Index] = AValue; }
    // The title counts from one: index 0 reads "第1条".
    QString GetExpressionTitle() const override { return QStringLiteral("第%1条").arg(Index + 1); }
    bool Next() override { return Move(1); }
    bool Previous() override { return Move(-1); }

    QStringList Items{"a", "b"};
    int Index = 0;

private:
    bool Move(int AStep)
    {
        // A refused step leaves Index where it is. With two items, a step of 1 from index 1 would
        // give 2, which equals the size, so Next returns false.
        if (Index + AStep < 0 || Index + AStep >= Items.size())
            return false;
        Index += AStep;
        return true;
    }
};

// An editor on its own, its dialogs answered from a queue and recorded.
class TExpressViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetShowModalForm([this](QDialog &AForm) { return Answer(AForm); });
        const QString fileName =
            quilltest::SourceDir() + QStringLiteral("/testing/fixtures/templates/sales_order.template.json");
        // The template is only read here; tests that need it in the editor call LoadTemplate.
        FTemplate.ReadFromJson(plat::TJsonNode::ParseUtf8(quilltest::ReadFileBytes(fileName)));
        FView.show();
        QApplication::processEvents();
    }
    void TearDown() override { SetShowModalForm({}); }

    // Stands in for showing a dialog. It records the title, and for a message form the text after
    // a bar, as in "提示|语法正确!", before any answer runs. Answers are used in the order they were
    // queued; with none left the dialog returns 2, which differs from the 1 that the editor's OK
    // button gives.
    int Answer(QDialog &AForm)
    {
        QStringList texts{AForm.windowTitle()};
        if (auto *message = dynamic_cast<TMessageForm *>(&AForm))
            texts << message->Message()->text();
        FShown << texts.join(u'|');
        if (FAnswers.empty())
            return 2;
        const std::function<int(QDialog &)> answer = FAnswers.front();
        // Taken off the queue before it runs, so a dialog opened from within an answer would get
        // the next one.
        FAnswers.pop_front();
        return answer(AForm);
    }
    void Click(const QString &ACaption)
    {
        QAbstractButton *button = FView.Button(ACaption);
        // A fatal assertion leaves only this helper: the test is marked as failed, but its body
        // carries on after the call.
        ASSERT_NE(button, nullptr) << ACaption.toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    }
    QString Memo() const { return FView.mmoExpression->toPlainText(); }
    void SelectAll() { FView.mmoExpression->selectAll(); }
    void LoadTemplate()
    {
        FView.SetSelfTemplate(&FTemplate);
        FView.UpdateSelectData(FTemplate, true);
    }
    // Looks below the form's own node for the table and below that for the field. Null if either
    // step finds nothing.
    QTreeWidgetItem *DetailField(const QString &ATable, const QString &AField) const
    {
        return Child(Child(TopNode(*FView.tvTableList, "本表单"), ATable), AField);
    }
    // Making the catalogue current is what fills tvOption with its entries. The function tree
    // needs its root by then, so tests call InitView first.
    void ShowCatalog(const QString &ACatalog)
    {
        QTreeWidgetItem *root = FView.tvFunc->topLevelItem(0);
        FView.tvFunc->setCurrentItem(Child(root, ACatalog));
    }
    QTreeWidgetItem *Option(const QString &ACaption) const { return TopNode(*FView.tvOption, ACaption); }
    // Blank height between the bottom of the number pad and the top of the expression panel. With
    // the pad at y 300 and 58 high, and the panel's top mapped to 360, the gap is 360 - 358 = 2.
    int PadGap() const
    {
        const int expressionTop = FView.pnlExpression->mapTo(&FView, QPoint(0, 0)).y();
        return expressionTop - (FView.pnlNumber->geometry().y() + FView.pnlNumber->height());
    }

    TOrviUserTemplate FTemplate;
    TExpressView FView;
    std::deque<std::function<int(QDialog &)>> FAnswers;
    QStringList FShown;
};

// An editor of a server type, its catalogues from the local platform server.
class TServerExpressViewTest : public TExpressionTestBed
{
protected:
    void SetUp() override
    {
        TExpressionTestBed::SetUp();
        SetShowModalForm([this](QDialog &AForm) {
            FShown << AForm.windowTitle();
            // Any dialog of these tests gets the same answer; only its title is kept.
            return 2;
        });
    }
    void TearDown() override
    {
        SetShowModalForm({});
        TExpressionTestBed::TearDown();
    }

    QStringList FShown;
};

} // namespace

TEST_F(TExpressViewTest, the_pad_enters_digits_and_points_bare_and_operators_between_blanks)
{
    for (const char *caption : {"3", ".", "5"})
        Click(caption);
    EXPECT_EQ(Memo(), "3.5");
    Click("+");
    EXPECT_EQ(Memo(), "3.5 + ");

    FView.mmoExpression->clear();
    Click("—");
    Click("×");
    Click("形如");

    // Each operator brings a blank on either side, so two in a row are parted by two blanks. The
    // captions "—" and "×" enter "-" and "*", while "形如" enters itself.
    EXPECT_EQ(Memo(), " -  *  形如 ");
}

TEST_F(TExpressViewTest, checking_the_expression_tells_whether_it_compiles)
{
    auto *link = FView.findChild<QLabel *>(QStringLiteral("lblCheckExpression"));
    ASSERT_NE(link, nullptr);
    // The failing cases both end in an exponent without digits. The second case names a detail
    // field although no template has been loaded, and still has to compile.
    const struct
    {
        const char *Text;
        bool Compiles;
    } cases[] = {{"1+2*3", true}, {"订单明细.数量>0 并且 \"a\"=\"a\"", true}, {"1e+", false}, {"2*3.5e", false}};

    for (const auto &item : cases) {
        SCOPED_TRACE(item.Text);
        FShown.clear();
        FView.mmoExpression->setPlainText(QString::fromUtf8(item.Text));

        // Emitting the link's signal takes the place of a click on the label, whose link position
        // would depend on the layout.
        Q_EMIT link->linkActivated(QStringLiteral("#"));

        ASSERT_EQ(FShown.size(), 1);
        EXPECT_EQ(FShown.front() == QStringLiteral("提示|语法正确!"), item.Compiles) << FShown.front().toStdString();
        EXPECT_EQ(Memo(), QString::fromUtf8(item.Text));
    }
}

TEST_F(TExpressViewTest, brackets_wrap_the_selection_or_take_the_caret_inside)
{
    FView.SetExpressStr("x");
    SelectAll();
    Click("( )");
    EXPECT_EQ(Memo(), "(x) ");

    FView.mmoExpression->clear();
    Click("( )");

    EXPECT_EQ(Memo(), "( )");
    // Position 2 lies after the bracket and the blank, just before ")", so what is typed next
    // lands inside.
    EXPECT_EQ(FView.mmoExpression->textCursor().position(), 2);
}

TEST_F(TExpressViewTest, a_function_double_clicked_wraps_the_selected_field)
{
    FView.InitView(false);
    ShowCatalog("数学函数");
    FView.SetExpressStr("本表单.数量");
    SelectAll();

    Q_EMIT FView.tvOption->itemDoubleClicked(Option("ROUND(<数值>,<小数位数>)"), 0);

    // The selection takes the place of the whole parameter list: "<数值>,<小数位数>" gives way to the
    // field, and no placeholder for the second parameter is left behind.
    EXPECT_EQ(FView.ExpressStr(), "ROUND(本表单.数量)");
}

TEST_F(TExpressViewTest, catalogues_fill_the_function_tree_and_show_their_entries)
{
    FView.InitView(false);

    QTreeWidgetItem *root = FView.tvFunc->topLevelItem(0);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->text(0), "函数列表");
    // InitView without a type shows the client list, whose catalogues number 14.
    EXPECT_EQ(root->childCount(), 14);
    EXPECT_EQ(FView.tvFunc->currentItem(), root->child(0));
    ShowCatalog("常量");
    EXPECT_EQ(Captions(*FView.tvOption), (QStringList{"常量.是", "常量.否", "常量.空", "常量.换行符"}));
    // The root is no function, so making it current has to leave the description empty.
    FView.tvFunc->setCurrentItem(root);
    EXPECT_EQ(FView.mmoDesc->toPlainText(), "");
}

TEST_F(TExpressViewTest, text_asks_for_a_text_and_inserts_it_quoted)
{
    // Plays the user: fills in the box, presses its real OK button and returns the result the box
    // set itself, so the box's own confirming code runs too.
    FAnswers.push_back([](QDialog &AForm) {
        auto &box = dynamic_cast<TStringBoxView &>(AForm);
        box.edtValue->setText("ab");
        QTest::mouseClick(box.btnOK, Qt::LeftButton);
        return box.GetModalResult();
    });
    Click("文本");
    EXPECT_EQ(Memo(), " \"ab\" ");
    EXPECT_EQ(FShown.value(0), "文本");

    // The queue is empty now, so the dialog returns 2 and the text must stay as it was.
    Click("文本");

    EXPECT_EQ(Memo(), " \"ab\" ");
}

TEST_F(TExpressViewTest, full_width_punctuation_is_typed_half_width)
{
    TypeText(FView.mmoExpression, "，（）a");

    EXPECT_EQ(Memo(), ",()a");
}

TEST_F(TExpressViewTest, the_expression_is_trimmed_both_ways)
{
    // Trimming is checked on both paths: ExpressStr trims what the memo holds when it is read, and
    // SetExpressStr trims before the memo is filled. Blanks inside the expression stay.
    FView.mmoExpression->setPlainText("  \r\n a + b \n\t ");
    EXPECT_EQ(FView.ExpressStr(), "a + b");
    FView.mmoExpression->setPlainText("    ");
    EXPECT_EQ(FView.ExpressStr(), "");

    FView.SetExpressStr("\n x \n");

    EXPECT_EQ(Memo(), "x");
}

TEST_F(TExpressViewTest, clear_empties_and_backspace_removes_one_character)
{
    FView.SetExpressStr("abc");
    FView.mmoExpression->moveCursor(QTextCursor::End);
    Click("退格");
    // Waits for the deletion with the event loop running, for at most 200 × 50 ms = 10 seconds,
    // and goes on as soon as the text has changed. The check after the loop reports a timeout.
    for (int i = 0; i < 200 && Memo() != "ab"; ++i)
        QTest::qWait(50);
    EXPECT_EQ(Memo(), "ab");

    Click("清除");

    EXPECT_EQ(Memo(), "");
}

TEST_F(TExpressViewTest, a_template_lists_its_own_fields_and_its_detail_tables)
{
    LoadTemplate();

    QTreeWidgetItem *self = TopNode(*FView.tvTableList, "本表单");
    ASSERT_NE(self, nullptr);
    // The node's UserRole data tells the kinds apart: "Temp" for the form, "T" for a detail table
    // and "F" for a field.
    EXPECT_EQ(self->data(0, Qt::UserRole).toString(), "Temp");
    const QStringList children = ChildrenOf(*self);
    EXPECT_EQ(children.mid(0, 6), (QStringList{"订单编号", "客户", "联系人", "下单日期", "金额合计", "状态"}));
    // Counted from the end, because the detail tables follow the form's own fields.
    EXPECT_EQ(children.mid(children.size() - 2), (QStringList{"订单明细", "收款计划"}));
    QTreeWidgetItem *details = Child(self, "订单明细");
    EXPECT_EQ(details->data(0, Qt::UserRole).toString(), "T");
    EXPECT_EQ(ChildrenOf(*details), (QStringList{"商品", "数量", "单价", "金额"}));
    EXPECT_EQ(ChildrenOf(*Child(self, "收款计划")), (QStringList{"期数", "收款金额"}));
    QTreeWidgetItem *quantity = DetailField("订单明细", "数量");
    EXPECT_EQ(quantity->data(0, Qt::UserRole).toString(), "F");
    EXPECT_EQ(quantity->data(0, TExpressView::NodeImageRole).toInt(), 19);
}

TEST_F(TExpressViewTest, adding_a_template_twice_keeps_one_node_of_each)
{
    LoadTemplate();
    // LoadTemplate has already added the template once, so this is the repeated call. Neither the
    // form node nor a table below it may appear twice.
    FView.UpdateSelectData(FTemplate, true);

    EXPECT_EQ(Captions(*FView.tvTableList), QStringList{"本表单"});
    EXPECT_EQ(ChildrenOf(*TopNode(*FView.tvTableList, "本表单")).count("订单明细"), 1);
}

TEST_F(TExpressViewTest, double_clicking_a_field_inserts_its_path_or_its_caption)
{
    LoadTemplate();

    Q_EMIT FView.tvTableList->itemDoubleClicked(DetailField("订单明细", "数量"), 0);
    EXPECT_EQ(FView.ExpressStr(), "本表单.订单明细.数量");
    FView.mmoExpression->clear();
    // With this set, a double click inserts the bare caption "数量" instead of the path through form
    // and table.
    FView.SetExtratFieldProp(true);
    Q_EMIT FView.tvTableList->itemDoubleClicked(DetailField("订单明细", "数量"), 0);

    EXPECT_EQ(FView.ExpressStr(), "数量");
}

TEST_F(TExpressViewTest, the_expression_of_a_field_finds_that_field)
{
    LoadTemplate();
    FView.SetExpressStr("本表单.收款计划.期数");
    TOrviField *field = nullptr;

    ASSERT_TRUE(FView.GetFieldInExpression(field));
    EXPECT_EQ(field->Caption(), "期数");
    // "期数" belongs to the table "收款计划", not to the form itself. The path without the table must
    // therefore fail, although a field of that caption exists.
    FView.SetExpressStr("本表单.期数");
    EXPECT_FALSE(FView.GetFieldInExpression(field));
}

TEST_F(TExpressViewTest, event_parameters_show_a_tree_that_inserts_them)
{
    TOrviEventParamDefineList params;
    TOrviOnVoipIncomingCallEvent().BuildParamDefineList(params);
    EXPECT_FALSE(FView.tvCustomParam->isVisibleTo(&FView));

    FView.UpdateEventParamData(&params);
    EXPECT_TRUE(FView.tvCustomParam->isVisibleTo(&FView));
    EXPECT_EQ(FView.tvCustomParam->headerItem()->text(0), "事件参数");
    Q_EMIT FView.tvCustomParam->itemDoubleClicked(TopNode(*FView.tvCustomParam, "来电号码"), 0);
    EXPECT_EQ(FView.ExpressStr(), "事件参数.来电号码");

    // A null list hides the tree again.
    FView.UpdateEventParamData(nullptr);
    EXPECT_FALSE(FView.tvCustomParam->isVisibleTo(&FView));
}

TEST_F(TExpressViewTest, custom_parameters_are_listed_by_name)
{
    TOrviFieldParam param;
    param.SetName("p1");
    const std::vector<TOrviFieldParam *> params{&param};

    FView.UpdateCustomParamData(&params);
    // The tree that shows event parameters serves custom ones as well; here the inserted path
    // starts with "自定义参数".
    Q_EMIT FView.tvCustomParam->itemDoubleClicked(FView.tvCustomParam->topLevelItem(0), 0);

    EXPECT_EQ(FView.ExpressStr(), "自定义参数.p1");
}

TEST_F(TExpressViewTest, each_type_has_its_expression_height_with_the_pad_just_above)
{
    // The order makes the panel shrink as well as grow, from 100 to 280 and back to 140, so the
    // pad has to follow in both directions.
    const std::pair<TOrviExpressionType, int> cases[] = {
        {etClientValue, 140}, {etServerSelect, 100}, {etServerVerifiCode, 280}, {etServerWhere, 140}};
    for (const auto &[type, height] : cases) {
        SCOPED_TRACE(int(type));
        FView.SetExpressionType(type);
        // Pending layout events have to run before heights and positions are measured.
        QApplication::processEvents();

        EXPECT_EQ(FView.pnlExpression->height(), height);
        EXPECT_EQ(PadGap(), 2);
        for (const char *caption : {"形如", "介于", "不满足"})
            EXPECT_EQ(FView.Button(caption)->isVisibleTo(&FView), type == etServerWhere);
        EXPECT_TRUE(FView.Button("并且")->isVisibleTo(&FView));
    }
}

TEST_F(TExpressViewTest, a_verification_code_dialog_has_no_table_area_until_the_type_is_set)
{
    // The fixture has shown the view already; it is hidden so that ShowDlg opens it afresh.
    FView.hide();
    FView.SetExpressionType(etServerVerifiCode);
    // Starts as true, so the test also fails if the queued answer never runs.
    bool tableShown = true;
    FAnswers.push_back([this, &tableShown](QDialog &) {
        // Read inside the answer, because that is the moment at which the dialog would be on
        // screen.
        tableShown = FView.pnlTable->isVisibleTo(&FView);
        return 1;
    });

    EXPECT_TRUE(FView.ShowDlg());
    EXPECT_FALSE(tableShown);
    // Setting the same type a second time, after the dialog has run, has to bring the table area
    // and its search panel back.
    FView.SetExpressionType(etServerVerifiCode);

    EXPECT_TRUE(FView.pnlTable->isVisibleTo(&FView));
    EXPECT_TRUE(FView.pnlSearch->isVisibleTo(&FView));
}

TEST_F(TExpressViewTest, quick_edit_stores_each_item_and_stops_at_the_last)
{
    TListQuick quick;
    FView.QuickEdit(&quick);
    EXPECT_EQ(FView.GetCaption(), "第1条");
    EXPECT_EQ(Memo(), "a");
    EXPECT_TRUE(FView.btnNext->isVisibleTo(&FView));

    FView.SetExpressStr("a2");
    QTest::mouseClick(FView.btnNext, Qt::LeftButton);
    EXPECT_EQ(Memo(), "b");
    EXPECT_EQ(FView.GetCaption(), "第2条");
    FView.SetExpressStr("b2");
    // The text is stored before the step is tried: "b2" reaches the list although Next refuses to
    // move, and the editor stays on that item with a message.
    QTest::mouseClick(FView.btnNext, Qt::LeftButton);

    EXPECT_EQ(quick.Items, (QStringList{"a2", "b2"}));
    EXPECT_EQ(Memo(), "b2");
    EXPECT_EQ(FShown, QStringList{"提示|已经是最后一条了"});
}

TEST_F(TExpressViewTest, quick_edit_confirms_by_storing_and_closing_with_ok)
{
    TListQuick quick;
    FView.QuickEdit(&quick);
    // Already on the first item, so this only raises the message and the editing goes on.
    QTest::mouseClick(FView.btnPrior, Qt::LeftButton);
    EXPECT_EQ(FShown, QStringList{"提示|已经是第一条了"});
    FView.SetExpressStr("z");

    QTest::mouseClick(FView.btnOK, Qt::LeftButton);

    // OK stores the current text in the list as well as closing the dialog with result 1.
    EXPECT_EQ(quick.Items.value(0), "z");
    EXPECT_EQ(FView.GetModalResult(), 1);
}

TEST_F(TExpressViewTest, quick_assignment_sets_a_field_and_moves_on)
{
    LoadTemplate();
    TListQuick quick;
    FView.QuickEdit(&quick);
    // With the box checked, one double click does three things: it puts the field's path into the
    // expression, stores it in item 0 and steps to item 1.
    FView.chkQuick->setChecked(true);

    Q_EMIT FView.tvTableList->itemDoubleClicked(DetailField("订单明细", "数量"), 0);

    EXPECT_EQ(quick.Items.value(0), "本表单.订单明细.数量");
    EXPECT_EQ(quick.Index, 1);
}

TEST_F(TExpressViewTest, the_table_search_lists_matching_cells_and_finds_a_table_field)
{
    LoadTemplate();

    // The search matches parts of a caption, and its results follow the order of the tree.
    EXPECT_EQ(FView.TableSearchList("数"), (QStringList{"数量", "期数"}));
    EXPECT_EQ(FView.TableSearchList("").value(0), "本表单");
    // An empty search text lists nodes too, a table by its path below the form.
    EXPECT_TRUE(FView.TableSearchList("").contains("本表单.订单明细"));
    FView.tvTableList->setCurrentItem(DetailField("收款计划", "期数"));
    FView.SearchTable("订单明细.数量");
    EXPECT_EQ(FView.tvTableList->currentItem(), DetailField("订单明细", "数量"));
    // The search goes on from the current node. Starting at "数量" it finds "金额" in the same table,
    // then "收款金额" in the next one, and the third search passes the end and wraps round to "金额合计"
    // among the form's own fields.
    FView.SearchField("金额");
    EXPECT_EQ(FView.tvTableList->currentItem(), DetailField("订单明细", "金额"));
    FView.SearchField("金额");
    EXPECT_EQ(FView.tvTableList->currentItem(), DetailField("收款计划", "收款金额"));
    FView.SearchField("金额");

    EXPECT_EQ(FView.tvTableList->currentItem(), Child(TopNode(*FView.tvTableList, "本表单"), "金额合计"));
}

TEST_F(TExpressViewTest, the_table_position_is_remembered_by_path)
{
    LoadTemplate();
    FView.tvTableList->setCurrentItem(DetailField("订单明细", "单价"));
    // Has to come before the clearing, which takes the current node away. After the tree is filled
    // again the path is looked up in the new nodes, so RestoreDataSrcState has to come last.
    FView.RememberDataSrcState();
    FView.ClearSelectData(true);
    FView.UpdateSelectData(FTemplate, true);

    FView.RestoreDataSrcState();

    EXPECT_EQ(FView.tvTableList->currentItem(), DetailField("订单明细", "单价"));
}

TEST_F(TExpressViewTest, custom_functions_join_the_catalogues_once)
{
    TOrviCustomScript script("function f(a) { return a; }");
    FView.InitView(false);

    FView.SetOnAdjustExpressionList([&script](TOrviExpressionManager &AManager) { LoadCustomScriptFuncs(script, AManager); });
    // Setting the handler also runs it on the manager, so setting it twice loads the functions
    // twice. The catalogue must still appear only once in the tree.
    FView.SetOnAdjustExpressionList([&script](TOrviExpressionManager &AManager) { LoadCustomScriptFuncs(script, AManager); });

    QTreeWidgetItem *root = FView.tvFunc->topLevelItem(0);
    EXPECT_EQ(ChildrenOf(*root).count("自定义函数"), 1);
    ShowCatalog("自定义函数");
    EXPECT_EQ(Captions(*FView.tvOption), QStringList{"f(<a>)"});
}

TEST_F(TServerExpressViewTest, the_field_functions_of_a_string_field_are_the_server_entries_for_strings)
{
    TOrviUserTemplate tpl;
    tpl.ReadFromJson(plat::TJsonNode::ParseUtf8(quilltest::ReadFileBytes(
        quilltest::SourceDir() + QStringLiteral("/testing/fixtures/templates/sales_order.template.json"))));
    TExpressView view;
    // The page service has to be set before InitView, which loads the "where" list through it.
    view.InitBizPageService(FBizPageService);
    view.InitView(false, etServerWhere);
    view.SetSelfTemplate(&tpl);
    view.UpdateSelectData(tpl, true);

    view.tvTableList->setCurrentItem(Child(TopNode(*view.tvTableList, "本表单"), "客户"));
    EXPECT_EQ(Captions(*view.tvFieldShortCutFunc), (QStringList{"LEN", "UPPER", "ISNULL"}));
    Q_EMIT view.tvFieldShortCutFunc->itemDoubleClicked(view.tvFieldShortCutFunc->topLevelItem(0), 0);
    // A field function is inserted around the current field, not as a bare name.
    EXPECT_EQ(view.ExpressStr(), "LEN(本表单.客户)");
    view.SetIsShowFieldNewOld(true);
    view.tvTableList->setCurrentItem(Child(TopNode(*view.tvTableList, "本表单"), "下单日期"));

    // For a date field the server entries differ, and the two entries for the new and old value
    // stand before them, so index 1 below is "旧值".
    EXPECT_EQ(Captions(*view.tvFieldShortCutFunc), (QStringList{"新值", "旧值", "YEAR", "ISNULL"}));
    Q_EMIT view.tvFieldShortCutFunc->itemDoubleClicked(view.tvFieldShortCutFunc->topLevelItem(1), 0);
    // Two blanks part the insertions, one from each; ExpressStr only trims the ends.
    EXPECT_EQ(view.ExpressStr(), "LEN(本表单.客户)  本表单.下单日期.旧值");
    // Choosing other fields works on the list already loaded: one request covers the whole test.
    EXPECT_EQ(Requests(), QStringList{"GET /app/where/函数列表"});
}

TEST_F(TServerExpressViewTest, a_builder_that_cannot_reach_the_server_leaves_no_dialog)
{
    // Finds a port that nothing listens on: the system assigns a free one, and the listener closes
    // at the end of the inner block, before the address is used.
    quint16 closedPort = 0;
    {
        QTcpServer listener;
        ASSERT_TRUE(listener.listen(QHostAddress::LocalHost));
        closedPort = listener.serverPort();
    }
    TOrviResourceRule rules;
    rules.ReadFromJson(plat::TJsonNode::Parse(
        QStringLiteral(R"([{"name": "form", "url": "http://127.0.0.1:%1/app/{templateName}/{formId}"}])").arg(closedPort)));
    // Only the rules are replaced in this copy, so the form address leads to the closed port while
    // the fixture's own record still reaches the server.
    TOrviBizPageService record = FBizPageService;
    record.ResourceRule = &rules;
    QWidget owner;
    TExpressView *view = nullptr;

    EXPECT_FALSE(TOrviExpressViewBuilder::BuildExpressView(&owner, record, false, etServerWhere, view));
    EXPECT_EQ(view, nullptr);
    EXPECT_EQ(FShown.size(), 1);
    // The failed view must not stay behind as a child of its owner, where it would live as long as
    // the owner does.
    EXPECT_TRUE(owner.findChildren<TExpressView *>().isEmpty());

    EXPECT_TRUE(TExpressView::BuildExpressView(&owner, FBizPageService, false, view));
    ASSERT_NE(view, nullptr);
    TExpressView *first = view;
    // The record still points to the closed port, but view is already set, so the builder keeps
    // that editor and reports success.
    EXPECT_TRUE(TOrviExpressViewBuilder::BuildExpressView(&owner, record, false, etServerWhere, view));
    EXPECT_EQ(view, first);
}

TEST_F(TServerExpressViewTest, a_self_form_dialog_lists_only_the_master_table_unless_asked)
{
    TOrviUserTemplate tpl;
    tpl.ReadFromJson(plat::TJsonNode::ParseUtf8(quilltest::ReadFileBytes(
        quilltest::SourceDir() + QStringLiteral("/testing/fixtures/templates/sales_order.template.json"))));

    const auto view = TOrviExpressViewBuilder::CreateSelfFormExpressView(nullptr, FBizPageService, tpl, etServerSelect);
    const auto full =
        TOrviExpressViewBuilder::CreateParamBindExpressView(nullptr, FBizPageService, tpl, false, etServerSelect);

    // Both dialogs get the same template and type; only the way they are created decides whether
    // the detail tables are listed.
    EXPECT_FALSE(ChildrenOf(*TopNode(*view->tvTableList, "本表单")).contains("订单明细"));
    EXPECT_TRUE(ChildrenOf(*TopNode(*full->tvTableList, "本表单")).contains("订单明细"));
    EXPECT_EQ(view->ExpressionType(), etServerSelect);
    // Each dialog keeps catalogues of its own.
    EXPECT_EQ(Requests(), (QStringList{"GET /app/select/函数列表", "GET /app/select/函数列表"}));
}

TEST_F(TExpressViewTest, field_functions_can_be_hidden)
{
    FView.SetIsBindFieldFuncs(false);

    EXPECT_FALSE(FView.tvFieldShortCutFunc->isVisibleTo(&FView));
    FView.SetIsBindFieldFuncs(true);
    EXPECT_TRUE(FView.tvFieldShortCutFunc->isVisibleTo(&FView));
}

TEST_F(TExpressViewTest, deleting_by_tag_removes_the_first_node_holding_it)
{
    LoadTemplate();
    // Detail table nodes carry the pointer of their table as a tag, so deleting works by identity
    // and not by caption.
    const IOrviBizClass *details = FTemplate.FindDetailTableByCaption("订单明细");
    ASSERT_NE(details, nullptr);

    FView.DeleTableListNode(details);

    EXPECT_EQ(Child(TopNode(*FView.tvTableList, "本表单"), "订单明细"), nullptr);
    // The other detail table shows that only the matching node went.
    EXPECT_NE(Child(TopNode(*FView.tvTableList, "本表单"), "收款计划"), nullptr);
}
