#include "DataSpecSelectView.h"

#include "AutoCodeDesignView.h"
#include "DataSpecDesignRegistration.h"
#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "GxDataGridColumn.h"
#include "OrviFilterView.h"
#include "OrviFormListFilerRowHelper.h"
#include "OrviBizContentProcess.h"
#include "OrviBizViewDlg.h"
#include "OrviSession.h"
#include "OrviUserFormListHabit.h"
#include "QueryDlg.h"
#include "OrviDataSpecCatalogManager.h"
#include "OrviDataSpecDefineManager.h"
#include "OrviDropListDataSpecDefine.h"
#include "OrviJoinOnDataSrcDefine.h"
#include "OrviListDataSpecDefine.h"
#include "OrviTreeSelectDataSpecDefine.h"
#include "OrviMessageLayer.h"
#include "OrviQueryFuncDataSrc.h"
#include "OrviTemplateFuncTest.h"
#include "OrviTemplateFunctions.h"
#include "OrviUserTemplate.h"
#include "../../../model/services/tests/ServicesFixture.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QUrl>
#include <QtGui/QImage>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTreeWidget>

#include <gtest/gtest.h>

namespace {

// The catalogue over the local server's global interfaces and an owner
// template with a private list select and a public auto number.
class DataSpecSelectViewTest : public servicestest::TServicesFixture
{
protected:
    void SetUp() override
    {
        TServicesFixture::SetUp();
        FKeptAutoCode = TDataSpecSelectView::SetDesignView(
            lrtAutoCode, &TOrviDataSpecDesignBaseView::OwnerExecute<TAutoCodeDesignView>);
        Owner.ReadFromJson(plat::TJsonNode::Parse(QStringLiteral(
            R"({"templateName":"订单","formId":"5001","tableMapList":[{"name":"t0","tableCaption":"订单"}],"functions":{"nameSeed":3,)"
            R"("itemList":[{"type":3,"name":"func_list2","caption":"客户","accessPrivilege":1},)"
            R"({"type":1,"name":"func_code1","caption":"订单号","accessPrivilege":0}]}})")));
        View.InitSpecManagers(FBizPageService, DefineManager, CatalogManager);
        View.SetSelectEvent([this](const IOrviTemplateFuncInfo &AInfo, const QString &ACaption) {
            Selected << AInfo.GetTemplateID() + u'|' + AInfo.GetDataSpecName() + u'|' + ACaption;
        });
        DefineManager.InitBizPageService(FBizPageService);
    }
    void TearDown() override
    {
        if (FDesignPagesRegistered) {
            TOrviContentTypeMapViewRegister::Free();
            TOrviBizContentProcessRegister::Free();
        }
        TDataSpecSelectView::SetDesignView(lrtAutoCode, FKeptAutoCode);
        TServicesFixture::TearDown();
    }

    // The registries of page views, made for this test, with the data
    // designers' pages; the catalogue's global interfaces are loaded.
    void RegisterDesignPages()
    {
        TOrviBizContentProcessRegister::Create();
        TOrviContentTypeMapViewRegister::Create();
        RegisterDataSpecDesignViews();
        FDesignPagesRegistered = true;
        CatalogManager.InitPageService(FBizPageService);
    }
    // A global auto number's designer page, in its form dialog, gets
    // ACaption and OK; its caption before is recorded. Other modals are recorded.
    void AnswerGlobalDesigner(const QString &ACaption)
    {
        SetShowModalForm([this, ACaption](QDialog &AForm) {
            auto *dialog = dynamic_cast<TOrviBizViewDlg *>(&AForm);
            auto *designer = dialog ? dynamic_cast<TAutoCodeDesignView *>(dialog->LastView()) : nullptr;
            if (!designer)
                return RecordModal(AForm);
            Designers << designer->edtCaption->text();
            designer->edtCaption->setText(ACaption);
            Q_EMIT designer->edtCaption->textEdited(ACaption);
            designer->btnOK->click();
            return dialog->GetModalResult();
        });
    }
    // The first row of the list: below the filter row of a server list.
    int FirstListRow() const
    {
        TGxCell *cell = nullptr;
        return View.gridDataSpec->SeekCell(0, 1, cell) && cell->GetText() == u"查询" ? 2 : 1;
    }
    // The texts of a grid column (1: the first after the row numbers) in the list's rows.
    QStringList Column(int AColumn) const
    {
        QStringList texts;
        for (int row = FirstListRow(); row < View.gridDataSpec->RowCount(); ++row)
            texts << View.gridDataSpec->GetCells(AColumn, row).GetText();
        return texts;
    }
    // The list's row AIndex (0: the first) becomes current.
    void Current(int AIndex) { View.gridDataSpec->ChangeCurrent(QPoint(1, FirstListRow() + AIndex), false, true); }
    int CurrentIndex() const { return View.gridDataSpec->CurRow() - FirstListRow(); }
    // Types into the filter row's cell of the column; the list runs again
    // once the loop turns.
    void TypeFilter(int AColumn, const QString &AText)
    {
        View.gridDataSpec->GetCells(AColumn, TOrviFormListFilerRowHelper::QueryRow).SetText(AText);
        QCoreApplication::processEvents();
    }
    // The "filter" of each global list-select list query posted since the
    // last reset, as JSON ("null" without one).
    QStringList PostedFilters() const
    {
        QStringList filters;
        for (const plat::JsonPtr &request : FServer.Requests())
            if (request->GetString(QStringLiteral("path")) == GlobalListPath)
                for (const plat::JsonPtr &part : request->Get(QStringLiteral("parts"))->Elements())
                    if (part->GetString(QStringLiteral("name")) == u"queryParams") {
                        const plat::JsonPtr filter =
                            plat::TJsonNode::Parse(part->GetString(QStringLiteral("text")))->Get(QStringLiteral("filter"));
                        filters << (filter ? filter->AsJson() : QStringLiteral("null"));
                    }
        return filters;
    }
    // The pixels inside the filter cell of the column (its grid lines left
    // out, where a neighbour's mark may touch) that are pure red.
    int RedPixels(int AColumn) const
    {
        TVornDataGrid &grid = *View.gridDataSpec;
        grid.resize(600, 300);
        const QImage picture = grid.grab().toImage();
        const QRect cell =
            grid.GetCells(AColumn, TOrviFormListFilerRowHelper::QueryRow).GetViewRect().adjusted(1, 1, -1, -1);
        int count = 0;
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x)
                count += picture.pixel(x, y) == qRgb(255, 0, 0) ? 1 : 0;
        return count;
    }
    QStringList VisibleTabs() const
    {
        QStringList tabs;
        for (int tab = 0; tab < View.tabControlDataSpec->count(); ++tab)
            if (View.tabControlDataSpec->isTabVisible(tab))
                tabs << View.tabControlDataSpec->tabText(tab);
        return tabs;
    }
    // Auto number designers get the caption typed and are confirmed; the
    // catalogue itself is recorded with its current row and closed.
    void AnswerModals(const QString &ACaption)
    {
        SetShowModalForm([this, ACaption](QDialog &AForm) {
            if (auto *designer = dynamic_cast<TAutoCodeDesignView *>(&AForm)) {
                Designers << designer->metaObject()->className();
                designer->edtCaption->setText(ACaption);
                Q_EMIT designer->edtCaption->textEdited(ACaption);
                designer->btnOK->click();
                return designer->GetModalResult();
            }
            if (&AForm == &View) {
                Designers << View.tvTemplate->currentItem()->text(0) + u'|' +
                                 View.gridDataSpec->GetCells(2, View.gridDataSpec->CurRow()).GetText();
                return 2;
            }
            return RecordModal(AForm);
        });
    }

    static inline const QString GlobalListPath = QStringLiteral("/app/query/t/0/%E5%88%97%E8%A1%A8%E9%80%89%E6%8B%A9");

    TOrviUserTemplate Owner;
    TOrviDataSpecDefineManager DefineManager;
    TOrviDataSpecCatalogManager CatalogManager;
    TDataSpecSelectView View;
    QStringList Selected;
    QStringList Designers;
    // What the start-up registration may have installed.
    TDataSpecSelectView::TDesignRunner FKeptAutoCode;
    bool FDesignPagesRegistered = false;
};

} // namespace

TEST_F(DataSpecSelectViewTest, the_global_list_is_queried_per_kind_and_a_filter_hides_the_other_tabs)
{
    View.FilterSpecTypes({lrtListSelect, lrtTreeSelect});
    View.LoadCatalogTree();
    EXPECT_TRUE(View.SelfNode()->isHidden()) << "no owner template";

    View.ChooseNode(View.GlobalNode());

    EXPECT_EQ(VisibleTabs(), (QStringList{"列表选择", "树形列表"}));
    EXPECT_EQ(Column(1), (QStringList{"商品列表", "员工列表"}));
    QStringList titles;
    for (int col = View.gridDataSpec->FixedColCount(); col < View.gridDataSpec->ColCount(); ++col)
        titles << View.gridDataSpec->Columns(col).Title();
    EXPECT_EQ(titles, (QStringList{"名称", "内部名称"})) << "the answer's fields, no record id";
    EXPECT_TRUE(RawPaths().contains(QStringLiteral("POST /app/query/t/0/%E5%88%97%E8%A1%A8%E9%80%89%E6%8B%A9")))
        << RawPaths().join(u'\n').toStdString();
    Current(1);
    View.btnOk->click();
    EXPECT_EQ(Selected, QStringList{QStringLiteral("0|func_list2|员工列表")});
}

TEST_F(DataSpecSelectViewTest, its_buttons_close_it_with_their_modal_results)
{
    const struct
    {
        const char *Caption;
        bool IsDesignStyle;
        QPushButton *Button;
        int Result;
    } cases[] = {{"退出", true, View.btnCancel, mrCancel},
                 {"取消", false, View.btnCancel, mrCancel},
                 {"置空", false, View.btnClear, mrOk}};
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.Caption);
        View.SetDesignStyle(testCase.IsDesignStyle);
        View.SetModalResult(mrNone);

        testCase.Button->click();

        EXPECT_EQ(testCase.Button->text(), QString::fromUtf8(testCase.Caption));
        EXPECT_EQ(View.GetModalResult(), testCase.Result);
    }
}

TEST_F(DataSpecSelectViewTest, the_own_template_lists_its_interfaces_by_privilege_and_kind)
{
    View.UpdateOwnerTemplate(&Owner);
    View.LoadCatalogTree();

    EXPECT_FALSE(View.SelfNode()->isHidden());
    EXPECT_EQ(View.SelfNode()->text(0), QStringLiteral("本模板(2)"));
    EXPECT_EQ(View.PrivateNode()->text(0), QStringLiteral("私有(1)"));
    View.ChooseNode(View.PrivateNode());
    EXPECT_EQ(Column(1), QStringList{QStringLiteral("客户")});
    EXPECT_EQ(Column(3), QStringList{QStringLiteral("私有")});
    EXPECT_FALSE(VisibleTabs().contains(QStringLiteral("系统变量")));
    View.SelectKind(lrtAutoCode);
    View.ChooseNode(View.PublicNode());
    EXPECT_EQ(Column(2), QStringList{QStringLiteral("func_code1")});
}

TEST_F(DataSpecSelectViewTest, a_reference_in_capitals_opens_on_the_own_node_with_its_row_current)
{
    View.UpdateOwnerTemplate(&Owner);
    AnswerModals(QString());

    EXPECT_FALSE(View.ShowDataSpecView(QStringLiteral("SELF"), QStringLiteral("FUNC_LIST2"), lrtListSelect));

    EXPECT_EQ(Designers, QStringList{QStringLiteral("本模板(2)|func_list2")});
    EXPECT_EQ(View.windowTitle(), QStringLiteral("选择数据接口"));
}

TEST_F(DataSpecSelectViewTest, a_new_private_auto_number_is_designed_in_its_dialog_and_reaches_the_list)
{
    View.UpdateOwnerTemplate(&Owner);
    View.SetDesignStyle(true);
    View.LoadCatalogTree();
    View.SelectKind(lrtAutoCode);
    View.ChooseNode(View.PrivateNode());
    AnswerModals(QStringLiteral("发票号"));

    View.mniAdd->trigger();

    EXPECT_EQ(Designers, QStringList{QStringLiteral("TAutoCodeDesignView")});
    EXPECT_EQ(Column(1), QStringList{QStringLiteral("发票号")});
    EXPECT_EQ(Column(3), QStringList{QStringLiteral("私有")});
    EXPECT_EQ(View.PrivateNode()->text(0), QStringLiteral("私有(2)"));
    ASSERT_EQ(Owner.Functions().Count(), 3);
    EXPECT_EQ(Owner.Functions().Last()->AccessPrivilege, apPrivate);
    EXPECT_EQ(Owner.Functions().Last()->OwnerName, QStringLiteral("订单"));
    EXPECT_EQ(Owner.Functions().Last()->OwnerId, QStringLiteral("5001"));
}

TEST_F(DataSpecSelectViewTest, editing_rewrites_the_row_and_copying_makes_a_copy_caption)
{
    View.UpdateOwnerTemplate(&Owner);
    View.SetDesignStyle(true);
    View.LoadCatalogTree();
    View.SelectKind(lrtAutoCode);
    View.ChooseNode(View.PublicNode());
    Current(0);
    QStringList modified;
    View.SetModifyEvent([&modified](const IOrviTemplateFuncInfo &AInfo, const QString &) {
        modified << AInfo.GetTemplateID() + u'|' + AInfo.GetDataSpecCaption();
    });
    AnswerModals(QStringLiteral("合同号"));

    View.btnEdit->click();
    EXPECT_EQ(Column(1), QStringList{QStringLiteral("合同号")});
    EXPECT_EQ(modified, QStringList{QStringLiteral("self|合同号")});

    SetShowModalForm([](QDialog &AForm) {
        auto *designer = dynamic_cast<TAutoCodeDesignView *>(&AForm);
        EXPECT_TRUE(designer);
        if (!designer)
            return 2;
        EXPECT_EQ(designer->edtCaption->text(), QStringLiteral("副本-合同号"));
        designer->btnOK->click();
        return designer->GetModalResult();
    });
    Current(0);
    View.mniCopyAndInsert->trigger();
    EXPECT_EQ(Column(1), (QStringList{"合同号", "副本-合同号"}));
}

TEST_F(DataSpecSelectViewTest, deleting_two_rows_frees_both_and_the_last_row_leaves_the_one_before_current)
{
    for (const QString &caption : {QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙")}) {
        auto define = TOrviDataSpecReader::ReadDataSpec(
            plat::TJsonNode::Parse(QStringLiteral(R"({"type":1,"caption":"%1"})").arg(caption)), nullptr);
        Owner.Functions().Add(std::move(define));
    }
    View.UpdateOwnerTemplate(&Owner);
    View.SetDesignStyle(true);
    View.LoadCatalogTree();
    View.SelectKind(lrtAutoCode);
    View.ChooseNode(View.PublicNode());
    ASSERT_EQ(Column(1), (QStringList{"订单号", "甲", "乙", "丙"}));
    SetShowModalForm([this](QDialog &AForm) {
        RecordModal(AForm);
        return int(mrYes);
    });

    Current(3);
    View.btnDel->click();
    EXPECT_EQ(Column(1), (QStringList{"订单号", "甲", "乙"}));
    EXPECT_EQ(CurrentIndex(), 2);

    View.gridDataSpec->Selection().SelectRow(FirstListRow(), FirstListRow() + 1);
    View.btnDel->click();
    EXPECT_EQ(Column(1), QStringList{QStringLiteral("乙")});
    EXPECT_EQ(Owner.Functions().Count(), 2);
    ASSERT_EQ(FShown.size(), 2);
    EXPECT_TRUE(FShown[0].contains(QStringLiteral("删除本模板的数据接口, 将会影响其他地方对应的数据接口引用, 确定删除吗?")))
        << FShown[0].toStdString();
}

TEST_F(DataSpecSelectViewTest, debug_tests_a_server_interface_through_the_manager_and_refuses_an_own_one_when_selecting)
{
    QStringList tested;
    const auto kept = TOrviTemplateFuncTest::SetTestView(lrtListSelect, [&tested](QWidget *, const TOrviBizPageService &,
                                                                TOrviDataSpecDefine &ADefine) {
        tested << ADefine.GetDataSpecName();
    });
    View.UpdateOwnerTemplate(&Owner);
    View.LoadCatalogTree();
    View.ChooseNode(View.GlobalNode());
    Current(0);

    View.btnDebug->click();
    View.ChooseNode(View.PrivateNode());
    Current(0);
    View.btnDebug->click();

    TOrviTemplateFuncTest::SetTestView(lrtListSelect, kept);
    EXPECT_EQ(tested, QStringList{QStringLiteral("func_list1")});
    ASSERT_EQ(FShown.size(), 1);
    EXPECT_TRUE(FShown[0].contains(QStringLiteral("调试本模板的数据接口涉及到保存模板数据，请在主界面的[数据接口]设计并调试")))
        << FShown[0].toStdString();
}

TEST_F(DataSpecSelectViewTest, the_other_templates_owning_interfaces_get_nodes_listing_their_interfaces)
{
    View.UpdateOwnerTemplate(&Owner);
    ASSERT_TRUE(View.LoadCatalogTree());
    QStringList captions;
    for (const QTreeWidgetItem *node : View.OtherNodes())
        captions << node->text(0);
    EXPECT_TRUE(captions.contains(QStringLiteral("销售订单"))) << captions.join(u',').toStdString();
    EXPECT_FALSE(captions.contains(QStringLiteral("全局")));
    QTreeWidgetItem *sales = View.OtherNodes().at(captions.indexOf(QStringLiteral("销售订单")));

    View.SelectKind(lrtListSelect);
    View.ChooseNode(sales);
    Current(0);
    View.btnOk->click();

    EXPECT_EQ(Column(1), QStringList{QStringLiteral("客户列表")});
    EXPECT_TRUE(RawPaths().contains(QStringLiteral("POST /app/query/t/1001/%E5%88%97%E8%A1%A8%E9%80%89%E6%8B%A9")));
    EXPECT_EQ(Selected, QStringList{QStringLiteral("1001|func_list2|客户列表")});
    TOrviDataSpecItem *item = nullptr;
    ASSERT_TRUE(CatalogManager.FindCatalogItem(QStringLiteral("1001"), QStringLiteral("func_list2"), item))
        << "a chosen interface reaches the catalogue";
    EXPECT_EQ(item->OwnerName, QStringLiteral("销售订单"));
    View.SetDesignStyle(true);
    EXPECT_TRUE(sales->isHidden());
}

TEST_F(DataSpecSelectViewTest, the_owner_template_has_no_node_of_its_own_among_the_others)
{
    TOrviUserTemplate sales;
    sales.ReadFromJson(plat::TJsonNode::Parse(QStringLiteral(R"({"templateName":"销售订单","formId":"1001"})")));
    View.UpdateOwnerTemplate(&sales);

    ASSERT_TRUE(View.LoadCatalogTree());

    for (const QTreeWidgetItem *node : View.OtherNodes())
        EXPECT_NE(node->text(0), QStringLiteral("销售订单"));
    EXPECT_FALSE(View.OtherNodes().isEmpty());
}

TEST_F(DataSpecSelectViewTest, a_failing_template_tree_is_shown_and_the_view_closes_as_cancelled)
{
    Hook(QStringLiteral("failTree=1"));

    EXPECT_FALSE(View.ShowDataSpecView(QString(), QString(), lrtListSelect));

    ASSERT_EQ(FShown.size(), 1);
    EXPECT_TRUE(FShown[0].contains(QStringLiteral("更新数据接口目录时出错!"))) << FShown[0].toStdString();
    EXPECT_FALSE(FShown[0].startsWith(QStringLiteral("选择数据接口"))) << "the catalogue itself is not shown";
}

TEST_F(DataSpecSelectViewTest, editing_another_templates_interface_asks_once_when_told_and_opens_that_template)
{
    const TspRef<IOrviSessionInfo> session = FBizPageService.CreateSessionInfo();
    TOrviUserFormListHabit::SetQueryEditDataSpecInTemplate(*session, false);
    ASSERT_TRUE(View.LoadCatalogTree());
    for (QTreeWidgetItem *node : View.OtherNodes())
        if (node->text(0) == u"销售订单")
            View.ChooseNode(node);
    QStringList questions;
    const auto answer = [&questions](bool AConfirm, bool ANoMore) {
        return [&questions, AConfirm, ANoMore](QDialog &AForm) {
            auto *question = dynamic_cast<TQueryDlg *>(&AForm);
            EXPECT_TRUE(question);
            if (!question)
                return 2;
            questions << question->lblMsg->text();
            question->chkNoPrompt->setChecked(ANoMore);
            return AConfirm ? 1 : 2;
        };
    };

    SetShowModalForm(answer(false, true));
    View.btnEdit->click();
    SetShowModalForm(answer(true, true));
    View.btnAdd->click();
    Current(0);
    View.btnEdit->click();

    EXPECT_EQ(questions, (QStringList{"编辑其他模板的数据接口，需要到对应的模板定义中进行添加?",
                                      "编辑其他模板的数据接口，需要到对应的模板定义中进行添加?"}));
    const QStringList opened = OpenedPages(2);
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(QUrl::fromPercentEncoding(opened[0].toUtf8()), FServer.Url(QStringLiteral("/app/销售订单/1001")));
    TOrviUserFormListHabit::SetQueryEditDataSpecInTemplate(*session, false);
}

TEST_F(DataSpecSelectViewTest, a_global_interface_made_in_its_form_dialog_is_listed_and_chosen)
{
    RegisterDesignPages();
    ASSERT_TRUE(View.LoadCatalogTree());
    View.SelectKind(lrtAutoCode);
    View.ChooseNode(View.GlobalNode());
    AnswerGlobalDesigner(QStringLiteral("发票号"));

    View.btnAdd->click();

    EXPECT_TRUE(FShown.isEmpty()) << FShown.join(u'\n').toStdString();
    EXPECT_TRUE(Paths().contains(QStringLiteral("POST /app/t/global/自动编号/new"))) << Paths().join(u'\n').toStdString();
    EXPECT_EQ(Designers, QStringList{QString()}) << "a new interface's designer starts empty";
    EXPECT_EQ(Column(1), (QStringList{"合同编号", "发票号"}));
    ASSERT_EQ(Selected.size(), 1);
    EXPECT_TRUE(Selected[0].startsWith(QStringLiteral("0|func_"))) << Selected[0].toStdString();
    TOrviDataSpecItem *item = nullptr;
    ASSERT_TRUE(CatalogManager.FindCatalogItem(QStringLiteral("0"), Selected[0].section(u'|', 1, 1), item));
    EXPECT_EQ(item->OwnerName, QString()) << "a global interface has no owner name";
}

TEST_F(DataSpecSelectViewTest, a_global_interface_edited_in_its_form_dialog_takes_its_new_caption)
{
    RegisterDesignPages();
    QStringList modified;
    View.SetModifyEvent([&modified](const IOrviTemplateFuncInfo &AInfo, const QString &) {
        modified << AInfo.GetTemplateID() + u'|' + AInfo.GetDataSpecName() + u'|' + AInfo.GetDataSpecCaption();
    });
    ASSERT_TRUE(View.LoadCatalogTree());
    View.SelectKind(lrtAutoCode);
    View.ChooseNode(View.GlobalNode());
    Current(0);
    AnswerGlobalDesigner(QStringLiteral("合同号码"));

    View.btnEdit->click();

    EXPECT_TRUE(FShown.isEmpty()) << FShown.join(u'\n').toStdString();
    EXPECT_TRUE(Paths().contains(QStringLiteral("POST /app/t/global/自动编号/func_code1")))
        << Paths().join(u'\n').toStdString();
    EXPECT_EQ(Designers, QStringList{QStringLiteral("合同编号")});
    EXPECT_EQ(Column(1), QStringList{QStringLiteral("合同号码")});
    EXPECT_EQ(CurrentIndex(), 0);
    EXPECT_EQ(modified, QStringList{QStringLiteral("0|func_code1|合同号码")});
    QString caption;
    CatalogManager.GetDataSpecCaption(QStringLiteral("0"), QStringLiteral("func_code1"), caption);
    EXPECT_EQ(caption, QStringLiteral("合同号码"));
    EXPECT_TRUE(Selected.isEmpty()) << "an edit chooses nothing";
}

TEST_F(DataSpecSelectViewTest, a_new_interface_of_a_form_template_takes_its_values_from_the_own_tables)
{
    Owner.SetTemplateType(QStringLiteral("form"));
    View.UpdateOwnerTemplate(&Owner);
    View.SetDesignStyle(true);
    ASSERT_TRUE(View.LoadCatalogTree());
    QStringList settings;
    const auto record = [&settings](const TOrviBizPageService &, TOrviUserTemplate *, TOrviDataSpecDefine &ADefine) {
        if (auto *dropList = dynamic_cast<TOrviDropListDataSpecDefine *>(&ADefine))
            settings << QStringLiteral("%1 %2").arg(dropList->IsDataFromTable).arg(dropList->TableValueDefine().TablePath);
        if (auto *tree = dynamic_cast<TOrviTreeSelectDataSpecDefine *>(&ADefine))
            settings << QStringLiteral("%1 %2 %3x%4")
                            .arg(tree->IsDataFromTable)
                            .arg(tree->GetTreeTableValueDefine().TablePath)
                            .arg(tree->ViewSize.x())
                            .arg(tree->ViewSize.y());
        if (auto *list = dynamic_cast<TOrviListSelectDefine *>(&ADefine)) {
            const TOrviJoinOnDataSrcDefine &source = list->DataSrcConfigEx();
            settings << QStringLiteral("%1 %2 %3 %4x%5")
                            .arg(source.Count())
                            .arg(source.Count() ? source.Items(0)->TablePath : QString())
                            .arg(source.Count() && source.Items(0)->BizTempalte != nullptr)
                            .arg(list->ViewSize.x())
                            .arg(list->ViewSize.y());
        }
        return false;
    };
    const TOrviDataSpecType kinds[] = {lrtDropList, lrtListSelect, lrtTreeSelect};
    std::vector<TDataSpecSelectView::TDesignRunner> kept;
    for (TOrviDataSpecType kind : kinds)
        kept.push_back(TDataSpecSelectView::SetDesignView(kind, record));

    for (TOrviDataSpecType kind : kinds) {
        View.SelectKind(kind);
        View.ChooseNode(View.PrivateNode());
        View.mniAdd->trigger();
    }

    for (std::size_t index = 0; index < kept.size(); ++index)
        TDataSpecSelectView::SetDesignView(kinds[index], kept[index]);
    EXPECT_EQ(settings, (QStringList{"1 本模板", "1 本模板 1 860x564", "1 本模板 360x495"}));
    EXPECT_EQ(Owner.Functions().Count(), 2) << "a cancelled designer adds nothing";
}

TEST_F(DataSpecSelectViewTest, opened_without_a_name_it_starts_on_the_global_node_and_then_where_it_was_left)
{
    View.UpdateOwnerTemplate(&Owner);
    QStringList shown;
    SetShowModalForm([this, &shown](QDialog &AForm) {
        if (&AForm != &View)
            return RecordModal(AForm);
        shown << View.tvTemplate->currentItem()->text(0);
        View.ChooseNode(View.PrivateNode());
        return 2;
    });

    EXPECT_FALSE(View.Execute(nullptr));
    EXPECT_FALSE(View.Execute(nullptr));

    EXPECT_EQ(shown, (QStringList{"全局", "私有(1)"}));
    EXPECT_TRUE(FShown.isEmpty()) << FShown.join(u'\n').toStdString();
}

TEST_F(DataSpecSelectViewTest, typing_in_the_filter_row_narrows_the_server_list_and_marks_its_column_red)
{
    ASSERT_TRUE(View.LoadCatalogTree());
    View.ChooseNode(View.GlobalNode());
    ASSERT_EQ(Column(1), (QStringList{"商品列表", "员工列表"}));
    EXPECT_EQ(View.gridDataSpec->GetCells(0, 1).GetText(), QStringLiteral("查询"));
    EXPECT_EQ(RedPixels(1), 0);
    FServer.Reset();

    TypeFilter(1, QStringLiteral("员工"));

    EXPECT_EQ(Column(1), QStringList{QStringLiteral("员工列表")});
    EXPECT_EQ(RawPaths(), QStringList{u"POST "_qs + GlobalListPath}) << "one query for the typed text";
    EXPECT_EQ(PostedFilters(), QStringList{QStringLiteral(
                                   R"([{"filterField":"caption","expressionList":[{"operator":10,"isAnd":true,"value":"员工"}]}])")});
    EXPECT_EQ(View.gridDataSpec->GetCells(1, 1).GetText(), QStringLiteral("员工")) << "the condition stays shown";
    EXPECT_GT(RedPixels(1), 0);
    EXPECT_EQ(RedPixels(2), 0) << "a column without condition has no mark";
    TypeFilter(1, QString());
    EXPECT_EQ(Column(1), (QStringList{"商品列表", "员工列表"}));
    EXPECT_EQ(RedPixels(1), 0);
}

TEST_F(DataSpecSelectViewTest, selecting_on_the_filter_row_does_nothing_and_its_button_opens_the_filter_view)
{
    ASSERT_TRUE(View.LoadCatalogTree());
    View.ChooseNode(View.GlobalNode());

    View.gridDataSpec->ChangeCurrent(QPoint(1, TOrviFormListFilerRowHelper::QueryRow), false, true);
    View.btnOk->click();
    EXPECT_TRUE(Selected.isEmpty());
    View.gridDataSpec->GetCells(2, TOrviFormListFilerRowHelper::QueryRow).ButtonClick();
    Current(0);
    View.btnOk->click();

    ASSERT_NE(View.FilerRowHelper()->FilterView(), nullptr);
    EXPECT_EQ(View.FilerRowHelper()->FilterView()->FilterItem(), View.FilerRowHelper()->FindFilterItem(2));
    EXPECT_NE(View.FilerRowHelper()->FindFilterItem(2), nullptr);
    View.FilerRowHelper()->FilterView()->hide();
    EXPECT_EQ(Selected, QStringList{QStringLiteral("0|func_list1|商品列表")});
}

TEST_F(DataSpecSelectViewTest, reopening_or_another_node_clears_the_filter_rows_conditions)
{
    View.UpdateOwnerTemplate(&Owner);
    ASSERT_TRUE(View.LoadCatalogTree());
    View.ChooseNode(View.GlobalNode());
    TypeFilter(1, QStringLiteral("员工"));
    ASSERT_EQ(Column(1), QStringList{QStringLiteral("员工列表")});
    QStringList shown;
    SetShowModalForm([this, &shown](QDialog &AForm) {
        if (&AForm != &View)
            return RecordModal(AForm);
        shown << Column(1).join(u',') + u'|' + View.gridDataSpec->GetCells(1, 1).GetText();
        return 2;
    });

    EXPECT_FALSE(View.Execute(nullptr));
    TypeFilter(2, QStringLiteral("func_list2"));
    ASSERT_EQ(Column(1), QStringList{QStringLiteral("员工列表")});
    View.ChooseNode(View.PrivateNode());

    EXPECT_EQ(shown, QStringList{QStringLiteral("商品列表,员工列表|")});
    EXPECT_EQ(Column(1), QStringList{QStringLiteral("客户")}) << "an own list has no filter row";
    FServer.Reset();
    View.ChooseNode(View.GlobalNode());
    EXPECT_EQ(Column(1), (QStringList{"商品列表", "员工列表"}));
    EXPECT_EQ(View.gridDataSpec->GetCells(2, 1).GetText(), QString());
    ASSERT_EQ(PostedFilters().size(), 1);
    EXPECT_FALSE(PostedFilters()[0].contains(u"filterField")) << PostedFilters()[0].toStdString();
}
