// The query parameter bar over parameters bound to the local server's
// global data interfaces (and unbound ones of every field type): the
// controls it makes, the must-fill check, the values it collects and the
// pick dialogs its "..." opens (the list one with page info).

#include "OrviParamManagerToolBarHelper.h"

#include "DataListSelectView.h"
#include "GxCustomDataGrid.h"
#include "GxTreeNode.h"
#include "OrviDataGrid.h"
#include "OrviDataSrcDefineCreator.h"
#include "OrviDateTimeEdit.h"
#include "OrviFieldParam.h"
#include "OrviParamValueList.h"
#include "OrviQueryFuncDataSrc.h"
#include "OrviRunSpecManager.h"
#include "OrviSheetInfo.h"
#include "OrviVertExBizTable.h"
#include "TreeDataListSelectView.h"
#include "../../../model/services/tests/ServicesFixture.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

namespace OrviParamManagerToolBarHelper_test {

class TParamBarTest : public servicestest::TServicesFixture
{
protected:
    void SetUp() override
    {
        TServicesFixture::SetUp();
        RegisterSheetInfoKinds();
        Manager.InitBizPageService(FBizPageService);
        ToolBar = Window.addToolBar(QStringLiteral("params"));
        Bar.InitBizPageService(FBizPageService);
        Bar.Init(*ToolBar, Manager, [this] { ++Queries; });
    }
    // The parameters of the JSON list; AInterfaces binds them in order to
    // global interfaces (an empty name binds none).
    void Show(const char *AParamsJson, const QStringList &AInterfaces = {})
    {
        Params.ReadFromJson(plat::TJsonNode::ParseUtf8(AParamsJson));
        for (int index = 0; index < AInterfaces.size(); ++index)
            if (!AInterfaces.at(index).isEmpty())
                Bind(*Params.Items(index), AInterfaces.at(index));
        Bar.UpdateToolBar(Params);
    }
    void Bind(TOrviFieldParam &AParam, const QString &AInterface)
    {
        const TOrviDataSpecType kind = Manager.GetSpecType(QStringLiteral("0"), AInterface);
        std::unique_ptr<TOrviQueryFuncDataSrc> source = TOrviDataSrcDefineCreator::CreateQueryFuncDataSrc(kind, true);
        source->SetTemplateID(QStringLiteral("0"));
        source->DataSpecName = AInterface;
        AParam.DataSpecMap().SetDataSrc(std::move(source));
    }
    // The toolbar's items as texts: labels, "[spacer]", the control kinds.
    QStringList Items() const
    {
        QStringList items;
        for (QAction *action : ToolBar->actions()) {
            QWidget *widget = ToolBar->widgetForAction(action);
            if (const auto *label = qobject_cast<QLabel *>(widget))
                items << label->text();
            else if (const auto *button = qobject_cast<QToolButton *>(widget))
                items << button->text();
            else if (widget)
                items << QString::fromLatin1(widget->metaObject()->className());
        }
        return items;
    }
    template <class T>
    T &Ctrl(int AIndex) const
    {
        return *dynamic_cast<T *>(Bar.ParamCtrlList().at(std::size_t(AIndex)));
    }
    // The collected values as "name=value".
    QStringList Values()
    {
        QStringList values;
        for (int index = 0; index < Collected.GetCount(); ++index)
            values << Collected.GetName(index) + u'=' + Collected.GetStrValue(Collected.GetName(index));
        return values;
    }

    TOrviRunSpecManager Manager;
    QMainWindow Window;
    QToolBar *ToolBar = nullptr;
    TOrviFieldParamManager Params;
    TOrviParamManagerToolBarHelper Bar;
    TOrviParamValueList Collected;
    int Queries = 0;
};

} // namespace OrviParamManagerToolBarHelper_test

using namespace OrviParamManagerToolBarHelper_test;

TEST_F(TParamBarTest, each_field_type_gets_its_control_and_images_and_files_none)
{
    Show(R"([{"name":"a","caption":"名称","type":0},{"name":"b","caption":"","type":3},
             {"name":"c","caption":"日期","type":4},{"name":"d","caption":"时间","type":7},
             {"name":"e","caption":"时刻","type":8},{"name":"f","caption":"图片","type":10},
             {"name":"g","caption":"附件","type":11},{"name":"h","caption":"数量","type":1}])");

    EXPECT_EQ(Items(), (QStringList{" 名称 ", "QLineEdit", "QWidget", "QCheckBox", "QWidget", " 日期 ", "QDateEdit",
                                    "QWidget", " 时间 ", "QTimeEdit", "QWidget", " 时刻 ", "TOrviDateTimeEdit",
                                    "QWidget", " 数量 ", "QLineEdit", "QWidget", "查询"}));
    EXPECT_EQ(Bar.ParamCtrlList().size(), 6u);
    EXPECT_EQ(Ctrl<QCheckBox>(1).text(), "b");
    EXPECT_EQ(Ctrl<QDateEdit>(2).displayFormat(), "yyyy-MM-dd");
    EXPECT_EQ(Ctrl<QTimeEdit>(3).displayFormat(), "HH:mm:ss");
    EXPECT_EQ(Ctrl<QDateEdit>(2).text().trimmed(), "");
    EXPECT_EQ(Ctrl<TOrviDateTimeEdit>(4).Text(), "");
}

TEST_F(TParamBarTest, data_interface_kinds_choose_the_control_and_an_auto_number_only_its_label)
{
    Show(R"([{"name":"code","caption":"编号","type":0},{"name":"pay","caption":"付款","type":0,"defValue":"现金"},
             {"name":"goods","caption":"商品","type":0},{"name":"area","caption":"地区","type":0},
             {"name":"user","caption":"用户","type":0}])",
         {"func_code1", "func_singlelist1", "func_list1", "func_tree1", "func_sysvar1"});

    EXPECT_EQ(Items(), (QStringList{" 编号 ", " 付款 ", "QComboBox", "QWidget",
                                    " 商品 ", "TOrviButtonEdit", "QWidget", " 地区 ", "TOrviButtonEdit", "QWidget",
                                    " 用户 ", "查询"}));
    EXPECT_EQ(Ctrl<QComboBox>(0).currentText(), "现金");
    EXPECT_EQ(Ctrl<TOrviButtonEdit>(1).width(), 120);
    EXPECT_TRUE(Bar.BuildQueryInfo(Collected));
    EXPECT_EQ(Values(), (QStringList{"pay=现金"}));
}

TEST_F(TParamBarTest, a_drop_list_runs_its_interface_each_time_it_drops_down)
{
    Show(R"([{"name":"pay","caption":"付款","type":0,"defValue":"现金"},
             {"name":"cur","caption":"币种","type":0,"mustFill":true}])",
         {"func_singlelist1", "func_singlelist2"});
    auto &optional = Ctrl<QComboBox>(0);
    auto &mustFill = Ctrl<QComboBox>(1);

    optional.showPopup();
    optional.hidePopup();
    mustFill.showPopup();
    mustFill.hidePopup();

    ASSERT_GT(optional.count(), 1);
    EXPECT_EQ(optional.itemText(0), "");
    EXPECT_EQ(optional.currentText(), "现金");
    EXPECT_NE(mustFill.itemText(0), "");
    EXPECT_EQ(Paths().filter(QStringLiteral("/query/")).size(), 2);
}

TEST_F(TParamBarTest, an_empty_must_fill_combo_stops_with_a_hint_and_the_focus_on_it)
{
    Show(R"([{"name":"n","caption":"名称","type":0,"defValue":"x"},
             {"name":"cust","caption":"客户","type":0,"mustFill":true}])",
         {"", "func_singlelist1"});
    Window.show();
    Window.activateWindow();
    ASSERT_TRUE(quilltest::WaitFor([&] { return Window.isActiveWindow(); }));
    Collected.SetValue(QStringLiteral("old"), QStringLiteral("1"));

    EXPECT_FALSE(Bar.BuildQueryInfo(Collected));

    ASSERT_EQ(FShown.size(), 1);
    EXPECT_TRUE(FShown[0].startsWith(u"提示|查询参数[客户]为空，请检查"_qs)) << FShown[0].toStdString();
    EXPECT_TRUE(Ctrl<QComboBox>(1).hasFocus());
    EXPECT_EQ(Values(), QStringList{"old=1"});
}

TEST_F(TParamBarTest, blank_optional_texts_store_nothing_and_must_fill_texts_are_kept_as_typed)
{
    Show(R"([{"name":"a","type":0},{"name":"b","type":0,"mustFill":true},{"name":"c","type":3,"defValue":"1"},
             {"name":"d","type":3,"defValue":"no"},{"name":"e","type":3,"defValue":"True"}])");
    Ctrl<QLineEdit>(0).setText(QStringLiteral("  "));
    Ctrl<QLineEdit>(1).setText(QStringLiteral(" a "));

    EXPECT_TRUE(Bar.BuildQueryInfo(Collected));

    EXPECT_EQ(Values(), (QStringList{"b= a ", "c=True", "d=False", "e=True"}));
    EXPECT_TRUE(Ctrl<QCheckBox>(2).isChecked());
}

TEST_F(TParamBarTest, dates_and_times_store_in_their_formats_and_blank_ones_only_when_must_fill)
{
    Show(R"([{"name":"d","type":4},{"name":"t","type":7},{"name":"blank","type":4},
             {"name":"m","type":8,"mustFill":true}])");
    Ctrl<QDateEdit>(0).setDate(QDate(2024, 3, 5));
    Ctrl<QTimeEdit>(1).setTime(QTime(8, 5, 9));
    Ctrl<TOrviDateTimeEdit>(3).SetText(QStringLiteral("2024-03-05 08:05:09"));

    EXPECT_TRUE(Bar.BuildQueryInfo(Collected));

    EXPECT_EQ(Values(), (QStringList{"d=2024-03-05", "t=08:05:09", "m=2024-03-05 08:05:09"}));
}

TEST_F(TParamBarTest, the_query_button_runs_the_procedure_and_without_one_there_is_none)
{
    Show(R"([{"name":"a","type":0}])");
    QToolButton *query = Window.findChild<QToolButton *>(QStringLiteral("btnQuery"));
    ASSERT_NE(query, nullptr);
    EXPECT_EQ(query->width(), 61);

    query->click();
    TOrviParamManagerToolBarHelper plain;
    plain.Init(*ToolBar, Manager, {});
    plain.UpdateToolBar(Params);

    EXPECT_EQ(Queries, 1);
    EXPECT_FALSE(Items().contains(QStringLiteral("查询")));
    EXPECT_EQ(Items().size(), 3);
}

TEST_F(TParamBarTest, a_tree_parameters_button_puts_the_chosen_node_into_the_edit)
{
    Show(R"([{"name":"area","caption":"地区","type":0,"defValue":"广州"}])", {"func_tree1"});
    QStringList ticked;
    SetShowModalForm([&ticked](QDialog &AForm) {
        auto &view = dynamic_cast<TTreeDataListSelectView &>(AForm);
        for (TGxTreeNode *node : view.CheckedNodes())
            ticked << view.GetNodeText(*node);
        view.edtFind->setText(QStringLiteral("上海"));
        view.btnFind->click();
        view.treeGridValue->CurNode()->Expand();
        view.SetDefValue(QStringLiteral("浦东"));
        view.btnOK->click();
        return view.GetModalResult();
    });
    auto &edit = Ctrl<TOrviButtonEdit>(0);

    edit.Button()->click();

    EXPECT_EQ(ticked, QStringList{"广州"});
    EXPECT_EQ(edit.Text(), "浦东");
}

TEST_F(TParamBarTest, a_failed_pick_is_shown_and_the_edit_keeps_its_text)
{
    Show(R"([{"name":"area","caption":"地区","type":0,"defValue":"华东"}])", {"func_tree1"});
    Hook(QStringLiteral("answer=500"));
    auto &edit = Ctrl<TOrviButtonEdit>(0);

    edit.Button()->click();

    EXPECT_EQ(FShown.size(), 1);
    EXPECT_EQ(edit.Text(), "华东");
}

TEST_F(TParamBarTest, a_list_select_parameters_button_puts_the_chosen_rows_return_value_into_the_edit)
{
    Show(R"([{"name":"goods","caption":"商品","type":0,"defValue":"x"}])", {"func_list1"});
    Hook(QStringLiteral("listRows=3"));
    SetShowModalForm([](QDialog &AForm) {
        auto &view = dynamic_cast<TDataListSelectBaseView &>(AForm);
        TGxCustomDataGrid &grid = *view.gridListValue;
        TOrviVertExBizTable &list = *view.GetDataListSet();
        for (int row = 0; row < grid.RowCount(); ++row)
            if (list.GetCellBizObject(&grid, 1, row) == list.GetBizObject(1))
                grid.ChangeCurrent(QPoint(1, row), true, true);
        view.btnOK->click();
        return view.GetModalResult();
    });
    auto &edit = Ctrl<TOrviButtonEdit>(0);

    edit.Button()->click();

    EXPECT_EQ(edit.Text(), "code2");
    QStringList bodies;
    for (const plat::JsonPtr &request : FServer.Requests())
        if (QUrl::fromPercentEncoding(request->GetString(QStringLiteral("path")).toUtf8()).endsWith(u"/func_list1"))
            bodies << request->Get(QStringLiteral("parts"))->At(0)->GetString(QStringLiteral("text"));
    ASSERT_EQ(bodies.size(), 1);
    EXPECT_TRUE(bodies[0].contains(QStringLiteral("pageInfo"))) << bodies[0].toStdString();
}
