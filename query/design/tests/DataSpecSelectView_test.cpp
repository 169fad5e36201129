#include "DataSpecSelectView.h"

#include "AutoCodeDesignView.h"
#include "OrviDataSpecCatalogManager.h"
#include "OrviDataSpecDefineManager.h"
#include "OrviMessageLayer.h"
#include "OrviQueryFuncDataSrc.h"
#include "OrviTemplateFuncTest.h"
#include "OrviTemplateFunctions.h"
#include "OrviUserTemplate.h"
#include "../../../model/services/tests/ServicesFixture.h"

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTableWidget>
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
        TDataSpecSelectView::SetDesignView(lrtAutoCode, FKeptAutoCode);
        TServicesFixture::TearDown();
    }

    QStringList Column(int AColumn) const
    {
        QStringList texts;
        for (int row = 0; row < View.gridDataSpec->rowCount(); ++row)
            texts << View.gridDataSpec->item(row, AColumn)->text();
        return texts;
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
                                 View.gridDataSpec->item(View.gridDataSpec->currentRow(), 1)->text();
                return 2;
            }
            return RecordModal(AForm);
        });
    }

    TOrviUserTemplate Owner;
    TOrviDataSpecDefineManager DefineManager;
    TOrviDataSpecCatalogManager CatalogManager;
    TDataSpecSelectView View;
    QStringList Selected;
    QStringList Designers;
    // What the start-up registration may have installed.
    TDataSpecSelectView::TDesignRunner FKeptAutoCode;
};

} // namespace

TEST_F(DataSpecSelectViewTest, the_global_list_is_queried_per_kind_and_a_filter_hides_the_other_tabs)
{
    View.FilterSpecTypes({lrtListSelect, lrtTreeSelect});
    View.LoadCatalogTree();
    EXPECT_TRUE(View.SelfNode()->isHidden()) << "no owner template";

    View.ChooseNode(View.GlobalNode());

    EXPECT_EQ(VisibleTabs(), (QStringList{"列表选择", "树形列表"}));
    EXPECT_EQ(Column(0), (QStringList{"商品列表", "员工列表"}));
    for (int column = 0; column < View.gridDataSpec->columnCount(); ++column) {
        EXPECT_EQ(View.gridDataSpec->isColumnHidden(column),
                  View.gridDataSpec->horizontalHeaderItem(column)->text() == u"orviId");
    }
    EXPECT_TRUE(RawPaths().contains(QStringLiteral("POST /app/query/t/0/%E5%88%97%E8%A1%A8%E9%80%89%E6%8B%A9")))
        << RawPaths().join(u'\n').toStdString();
    View.gridDataSpec->setCurrentCell(1, 0);
    View.btnOk->click();
    EXPECT_EQ(Selected, QStringList{QStringLiteral("0|func_list2|员工列表")});
}

TEST_F(DataSpecSelectViewTest, the_own_template_lists_its_interfaces_by_privilege_and_kind)
{
    View.UpdateOwnerTemplate(&Owner);
    View.LoadCatalogTree();

    EXPECT_FALSE(View.SelfNode()->isHidden());
    EXPECT_EQ(View.SelfNode()->text(0), QStringLiteral("本模板(2)"));
    EXPECT_EQ(View.PrivateNode()->text(0), QStringLiteral("私有(1)"));
    View.ChooseNode(View.PrivateNode());
    EXPECT_EQ(Column(0), QStringList{QStringLiteral("客户")});
    EXPECT_EQ(Column(2), QStringList{QStringLiteral("私有")});
    EXPECT_FALSE(VisibleTabs().contains(QStringLiteral("系统变量")));
    View.SelectKind(lrtAutoCode);
    View.ChooseNode(View.PublicNode());
    EXPECT_EQ(Column(1), QStringList{QStringLiteral("func_code1")});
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
    EXPECT_EQ(Column(0), QStringList{QStringLiteral("发票号")});
    EXPECT_EQ(Column(2), QStringList{QStringLiteral("私有")});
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
    View.gridDataSpec->setCurrentCell(0, 0);
    QStringList modified;
    View.SetModifyEvent([&modified](const IOrviTemplateFuncInfo &AInfo, const QString &) {
        modified << AInfo.GetTemplateID() + u'|' + AInfo.GetDataSpecCaption();
    });
    AnswerModals(QStringLiteral("合同号"));

    View.btnEdit->click();
    EXPECT_EQ(Column(0), QStringList{QStringLiteral("合同号")});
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
    View.gridDataSpec->setCurrentCell(0, 0);
    View.mniCopyAndInsert->trigger();
    EXPECT_EQ(Column(0), (QStringList{"合同号", "副本-合同号"}));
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
    ASSERT_EQ(Column(0), (QStringList{"订单号", "甲", "乙", "丙"}));
    SetShowModalForm([this](QDialog &AForm) {
        RecordModal(AForm);
        return int(mrYes);
    });

    View.gridDataSpec->setCurrentCell(3, 0);
    View.btnDel->click();
    EXPECT_EQ(Column(0), (QStringList{"订单号", "甲", "乙"}));
    EXPECT_EQ(View.gridDataSpec->currentRow(), 2);

    View.gridDataSpec->clearSelection();
    View.gridDataSpec->selectRow(0);
    View.gridDataSpec->setRangeSelected(QTableWidgetSelectionRange(1, 0, 1, 2), true);
    View.btnDel->click();
    EXPECT_EQ(Column(0), QStringList{QStringLiteral("乙")});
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
    View.gridDataSpec->setCurrentCell(0, 0);

    View.btnDebug->click();
    View.ChooseNode(View.PrivateNode());
    View.gridDataSpec->setCurrentCell(0, 0);
    View.btnDebug->click();

    TOrviTemplateFuncTest::SetTestView(lrtListSelect, kept);
    EXPECT_EQ(tested, QStringList{QStringLiteral("func_list1")});
    ASSERT_EQ(FShown.size(), 1);
    EXPECT_TRUE(FShown[0].contains(QStringLiteral("调试本模板的数据接口涉及到保存模板数据，请在主界面的[数据接口]设计并调试")))
        << FShown[0].toStdString();
}
