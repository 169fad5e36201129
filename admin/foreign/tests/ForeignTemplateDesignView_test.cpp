// The external database template designer opened from the local platform
// server's designer page, with the registered sources of its source
// template 外部表单 (ERPDB: 订单表, 客户表, 订单/明细, 坏表; CRM: 联系人表).
#include "ForeignTemplateDesignView.h"

#include "../../role/tests/RolePickTestKit.h"
#include "GxCell.h"
#include "OrviFieldMap.h"
#include "OrviProtocol.h"
#include "OrviUserTemplate.h"
#include "UserTemplateInfoView.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

namespace {

// Opens the designer for new and stored templates and replays what a user does in the table list
// and the grid. Grid rows and table fields are turned into text for comparison, while FPicks
// answers the source picker and FShown collects the messages.
class TForeignTemplateDesignViewTest : public admintest::TRolePickTest
{
protected:
    // The designer page of template ATemplate with the keys of AExtra, on
    // the source template 外部表单 (less the tables of AWithout).
    std::unique_ptr<TForeignTemplateDesignView> OpenDesigner(const QString &AExtra, const QString &AQuery = {},
                                                              const QString &ATemplate = QStringLiteral("订单表单"))
    {
        const QString path = QStringLiteral("/design/") + QString::fromLatin1(QUrl::toPercentEncoding(ATemplate)) +
                             u'?' + Param(QStringLiteral("type"), TForeignTemplateDesignView::ContentType()) + u'&' +
                             Param(QStringLiteral("src"), QStringLiteral("外部表单")) + u'&' +
                             Param(QStringLiteral("extra"), AExtra) + (AQuery.isEmpty() ? QString() : u'&' + AQuery);
        std::unique_ptr<TForeignTemplateDesignView> view = Open<TForeignTemplateDesignView>(path);
        // The helper expects the opening to succeed, so a test about a failing one has to build
        // its path itself.
        EXPECT_EQ(OpenErrorText(), QStringLiteral("(opened)"));
        return view;
    }
    // A new template of source ERPDB that passes the information check.
    std::unique_ptr<TForeignTemplateDesignView> OpenNew(const QString &ASource = QStringLiteral("ERPDB"))
    {
        // The template is new by formId 0 together with "new=1"; source and catalog are handed
        // over as initial values.
        return OpenDesigner(QStringLiteral(R"({"formId":"0","templateCode":"DD","initValueList":)"
                                           R"({"catalogCaption":"销售","catalogId":"12","dataSourceName":"%1"}})")
                                .arg(ASource),
                            QStringLiteral("new=1"));
    }
    static QStringList Items(const QComboBox &ABox)
    {
        QStringList items;
        for (int index = 0; index < ABox.count(); ++index)
            items << ABox.itemText(index);
        return items;
    }
    // The grid's rows as "column|type|display name".
    static QStringList Rows(const TForeignTemplateDesignView &AView)
    {
        QStringList rows;
        // Row 0 and column 0 are skipped. The columns 1 to 3 hold the column name, the type and
        // the display name.
        for (int row = 1; row < AView.gridField->RowCount(); ++row) {
            QStringList cells;
            for (int col = 1; col <= 3; ++col)
                cells << AView.gridField->GetCells(col, row).GetText();
            rows << cells.join(u'|');
        }
        return rows;
    }
    // The table picked from the drop-down as a user does.
    static void ChooseTable(TForeignTemplateDesignView &AView, const QString &ATable)
    {
        const int index = AView.cbbTable->findText(ATable);
        // A fatal assertion leaves just this helper, not the test that called it; it keeps index
        // -1 from being used below.
        ASSERT_GE(index, 0) << ATable.toStdString();
        AView.cbbTable->setCurrentIndex(index);
        // Setting the index from code does not emit activated(), which Qt reserves for a choice by
        // the user, so the signal is sent by hand.
        Q_EMIT AView.cbbTable->activated(index);
    }
    static void Name(TForeignTemplateDesignView &AView, int ARow, const QString &ADisplayName)
    {
        // Column 3 is the display name. A row with a name becomes a field of the template, a row
        // without one does not.
        AView.gridField->GetCells(3, ARow).SetEditText(ADisplayName);
    }
    static QStringList Fields(const TOrviTableMap &ATable)
    {
        QStringList fields;
        // Gives name, caption, column and row, so that gaps in the numbering become visible.
        for (const auto &field : ATable)
            fields << QStringLiteral("%1|%2|%3|%4").arg(field->Name(), field->Caption()).arg(field->Col).arg(field->Row);
        return fields;
    }
    bool Saved(TForeignTemplateDesignView &AView)
    {
        // Clears the earlier requests first, so PostedFormJson() afterwards belongs to this save.
        FServer.Reset();
        return AView.Save();
    }
};

} // namespace

TEST_F(TForeignTemplateDesignViewTest, the_table_list_starts_empty_and_a_table_shows_its_columns)
{
    std::unique_ptr<TForeignTemplateDesignView> view = OpenNew();

    EXPECT_EQ(view->edtDataSource->text(), QStringLiteral("ERPDB"));
    // The first entry is blank and stands for no table, so nothing is chosen until the user does
    // it.
    EXPECT_EQ(Items(*view->cbbTable), (QStringList{"", "订单表", "客户表", "订单/明细", "坏表"}));
    EXPECT_TRUE(Rows(*view).isEmpty());
    EXPECT_EQ(view->GetCaption(), QStringLiteral("外部表单模板定义"));
    // The last action of the tool bar has to be hidden; an action carries this flag even while the
    // window itself is not shown.
    const auto &bar = *static_cast<QToolBar *>(view->GetMainToolBarCtrl());
    EXPECT_FALSE(bar.actions().constLast()->isVisible()); // 调试

    // This table name contains a slash, which puts the encoding of the request path to the test.
    ChooseTable(*view, QStringLiteral("订单/明细"));

    EXPECT_EQ(Rows(*view), (QStringList{"orderNo|文本|", "product|文本|", "quantity|整数|"}));
    EXPECT_TRUE(view->GetIsChanged());
    QStringList raw;
    for (const plat::JsonPtr &request : FServer.Requests())
        raw << request->GetString(QStringLiteral("path"));
    // The slash of the name has to travel as %2F, or the server would see one path segment more
    // than source and table.
    EXPECT_TRUE(raw.contains(QStringLiteral("/app/ERPDB/%E8%AE%A2%E5%8D%95%2F%E6%98%8E%E7%BB%86"))) << raw.join(u'\n').toStdString();
}

TEST_F(TForeignTemplateDesignViewTest, named_rows_become_fields_numbered_without_gaps_and_no_key_is_orviId)
{
    std::unique_ptr<TForeignTemplateDesignView> view = OpenNew();
    ChooseTable(*view, QStringLiteral("订单表"));
    // Row 2 is left unnamed on purpose, and the blanks around 金额 are to be trimmed.
    Name(*view, 1, QStringLiteral("单号"));
    Name(*view, 3, QStringLiteral(" 金额 "));
    Name(*view, 4, QStringLiteral("日期"));
    // Rebuilds the key list from the names now in the grid. The first entry, a blank, means that
    // no key is chosen.
    view->FillKeyList();
    EXPECT_EQ(Items(*view->cbbKey), (QStringList{" ", "单号", "金额", "日期"}));

    ASSERT_TRUE(Saved(*view)) << FShown.join(u'\n').toStdString();

    const TOrviUserTemplate &templ = *view->TemplateForm();
    const TOrviTableMap &master = *templ.GetMasterTableMap();
    // The fields take columns 1, 2 and 3: the skipped row 2 leaves no gap.
    EXPECT_EQ(Fields(master), (QStringList{"orderNo|单号|1|1", "amount|金额|2|1", "orderDate|日期|3|1"}));
    EXPECT_EQ(master.Items(1)->FieldType(), lftDouble);
    // The blank key entry was left selected, so the table falls back to orviId as its id field.
    EXPECT_EQ(master.ObjIdFieldName, QStringLiteral("orviId"));
    EXPECT_EQ(master.DBName, QStringLiteral("订单表"));
    EXPECT_EQ(master.Name(), QStringLiteral("订单表"));
    // Three fields in row 1 give a range from (1, 1) to (4, 2), one column and one row beyond the
    // last field. Building a QRect compares the four edges at once.
    EXPECT_EQ(QRect(QPoint(master.GridRange.Left, master.GridRange.Top),
                    QPoint(master.GridRange.Right, master.GridRange.Bottom)),
              QRect(QPoint(1, 1), QPoint(4, 2)));
    const plat::JsonPtr posted = PostedFormJson();
    ASSERT_TRUE(posted);
    EXPECT_EQ(posted->GetString("type"), QStringLiteral("foreignForm"));
    EXPECT_TRUE(posted->GetBoolean("isNonpersistent"));
    EXPECT_EQ(posted->GetString("formListViewClassId"), QStringLiteral("formListGridView"));
    EXPECT_EQ(posted->GetString("dataSourceName"), QStringLiteral("ERPDB"));
}

TEST_F(TForeignTemplateDesignViewTest, reopening_lists_the_registered_columns_first_and_keeps_a_renamed_keys_name)
{
    std::unique_ptr<TForeignTemplateDesignView> view = OpenNew();
    ChooseTable(*view, QStringLiteral("订单表"));
    // Both names are set before the move, while the row numbers still follow the table: 4 is
    // orderDate and 2 is customer.
    Name(*view, 4, QStringLiteral("日期"));
    Name(*view, 2, QStringLiteral("客户"));
    view->gridField->MoveRow(4, 1);
    // After the move orderDate is in row 1, so this changes its type.
    view->gridField->GetCells(2, 1).SetEditText(QStringLiteral("日期和时间"));
    view->FillKeyList();
    view->cbbKey->setCurrentText(QStringLiteral("客户"));
    ASSERT_TRUE(Saved(*view)) << FShown.join(u'\n').toStdString();
    // The key is chosen by its display name but kept as the column name, which is what lets it
    // survive a renaming.
    EXPECT_EQ(view->TemplateForm()->GetMasterTableMap()->ObjIdFieldName, QStringLiteral("customer"));

    // An empty document adds nothing, so the page shows what the save above left on the server.
    std::unique_ptr<TForeignTemplateDesignView> reopened = OpenDesigner(QStringLiteral("{}"));

    // The two registered columns come first, in their saved order and with the changed type. The
    // unnamed ones follow in the order of the table.
    EXPECT_EQ(Rows(*reopened), (QStringList{"orderDate|日期和时间|日期", "customer|文本|客户", "orderNo|文本|",
                                            "amount|小数|", "memo|备注|"}));
    EXPECT_EQ(reopened->cbbTable->currentText(), QStringLiteral("订单表"));
    EXPECT_EQ(reopened->cbbKey->currentText(), QStringLiteral("客户"));
    EXPECT_FALSE(reopened->GetIsChanged());

    // The key was listed as 客户, and now its row gets another name. The save must still find the
    // column customer.
    Name(*reopened, 2, QStringLiteral("购买方"));
    ASSERT_TRUE(Saved(*reopened)) << FShown.join(u'\n').toStdString();

    EXPECT_EQ(reopened->TemplateForm()->GetMasterTableMap()->ObjIdFieldName, QStringLiteral("customer"));
}

TEST_F(TForeignTemplateDesignViewTest, a_table_the_source_no_longer_has_is_reported_with_an_empty_grid)
{
    // The master table is the one captioned as the template.
    std::unique_ptr<TForeignTemplateDesignView> view = OpenDesigner(QStringLiteral(
        R"({"formId":"7200","orviVersion":1,"dataSourceName":"ERPDB","tableMapList":[{"name":"旧订单表",)"
        R"("tableName":"旧订单表","tableCaption":"订单表单","fieldMapList":[{"name":"orderNo","caption":"单号","type":0}]}]})"));

    EXPECT_TRUE(WasShown(QStringLiteral("提示|数据表旧订单表无法在数据源【ERPDB】中找到"))) << FShown.join(u'\n').toStdString()
                                                                                      << OpenErrorText().toStdString();
    EXPECT_TRUE(Rows(*view).isEmpty());
    // The field stored in the template goes as well, so that no field is left over for a table
    // that cannot be found.
    EXPECT_TRUE(view->TemplateForm()->GetMasterTableMap()->IsEmpty());
}

TEST_F(TForeignTemplateDesignViewTest, the_checks_ask_for_a_source_then_for_a_table)
{
    std::unique_ptr<TForeignTemplateDesignView> empty = OpenDesigner(QStringLiteral(R"({"formId":"0"})"),
                                                                     QStringLiteral("new=1"));
    // Without a source the list has no entries, not even the blank one.
    EXPECT_EQ(Items(*empty->cbbTable), QStringList{});
    // Drops the messages shown while opening, so the comparison covers the check alone.
    FShown.clear();
    EXPECT_FALSE(empty->CheckForm());
    EXPECT_EQ(FShown, QStringList{"提示|请选择一个数据源"});

    std::unique_ptr<TForeignTemplateDesignView> view = OpenNew();
    FShown.clear();
    EXPECT_FALSE(view->CheckForm());
    EXPECT_EQ(FShown, QStringList{"提示|请选择一个数据表"});
}

TEST_F(TForeignTemplateDesignViewTest, choosing_another_source_clears_table_and_fields)
{
    std::unique_ptr<TForeignTemplateDesignView> view = OpenNew();
    ChooseTable(*view, QStringLiteral("客户表"));
    // Choosing the table has already set the mark. Clearing it lets the final check show that the
    // change of source sets it again.
    view->SetIsChanged(false);
    // Index 1 picks the second registered source, CRM.
    FPicks = {1};

    view->SelectDataSource();

    EXPECT_EQ(view->edtDataSource->text(), QStringLiteral("CRM"));
    EXPECT_EQ(view->TemplateForm()->DataSourceName, QStringLiteral("CRM"));
    EXPECT_EQ(Items(*view->cbbTable), (QStringList{"", "联系人表"}));
    EXPECT_EQ(view->cbbTable->currentText(), QString());
    EXPECT_TRUE(Rows(*view).isEmpty());
    EXPECT_TRUE(view->GetIsChanged());
    EXPECT_EQ(FPickModes, QList<bool>{false});
}

TEST_F(TForeignTemplateDesignViewTest, a_source_template_or_result_or_form_lacking_its_part_is_refused)
{
    // The opening goes through without the table 外部数据源; the warning comes when a source is to be
    // chosen.
    std::unique_ptr<TForeignTemplateDesignView> bare =
        OpenDesigner(QStringLiteral(R"({"formId":"0"})"), QStringLiteral("new=1&") + Param(QStringLiteral("srcWithout"), QStringLiteral("外部数据源")));
    FShown.clear();
    bare->SelectDataSource();
    EXPECT_EQ(FShown, QStringList{"警告|模板[外部表单]中,没有找到表定义[外部数据源]"});

    std::unique_ptr<TForeignTemplateDesignView> view = OpenNew();
    // Set after the opening, so that the missing column affects the selection and not the
    // designer's start.
    FServer.Get(QStringLiteral("/_test/foreignsources?sourceWithout=name"));
    try {
        view->SelectDataSource();
        // Reached when no exception came. The failure is not fatal, so the second half of the test
        // still runs.
        ADD_FAILURE() << "no error";
    } catch (const EOrviException &E) {
        EXPECT_TRUE(E.Message().contains(QStringLiteral("未发现字段,请检查!"))) << E.Message().toStdString();
    }

    try {
        // The first call runs before 坏表 is set. Setting the text from code does not emit
        // activated(), so SelectTable() is called directly once more for the table whose
        // definition cannot be found.
        view->SelectTable();
        view->cbbTable->setCurrentText(QStringLiteral("坏表"));
        view->SelectTable();
        ADD_FAILURE() << "no error";
    } catch (const EOrviException &E) {
        EXPECT_EQ(E.Message(), QStringLiteral("表定义对象[表结构]未找到,请联系开发人员检查!"));
    }
}

TEST_F(TForeignTemplateDesignViewTest, the_template_properties_items_open_the_information_dialog_at_the_pages_it_offers)
{
    std::unique_ptr<TForeignTemplateDesignView> view = OpenNew();
    QList<int> pages;
    // Replaces the fixture's handler for this test: it notes the page the dialog opened at and
    // cancels, so the template stays as it was.
    SetShowModalForm([&](QDialog &AForm) {
        if (auto *info = dynamic_cast<TUserTemplateInfoView *>(&AForm))
            pages << info->CurrentPageType();
        // The conversion gives the lambda a plain int as its result type.
        return int(mrCancel);
    });
    const QList<QAction *> items = view->findChild<QToolButton *>(QStringLiteral("btnTemplateInfo"))->menu()->actions();
    ASSERT_EQ(items.size(), 6);

    // Each trigger returns after its dialog was handled, so the pages are noted in the order of
    // the menu.
    for (QAction *item : items)
        item->trigger();

    // The dialog offers a template of a kind other than "form" only its base,
    // side bar and team-work pages: the others open at the base page.
    EXPECT_EQ(pages, (QList<int>{ltpBase, ltpBase, ltpBase, ltpBase, ltpBase, ltpSideBar}));
}

TEST_F(TForeignTemplateDesignViewTest, a_table_list_without_its_name_field_fails_the_opening_with_the_sources_context)
{
    // Renames the column 表名 of the table list. It has to be set before the page opens, because the
    // list is already loaded during the opening.
    FServer.Get(QStringLiteral("/_test/foreignsources?") + Param(QStringLiteral("listCaption"), QStringLiteral("名字")));
    const QString path = QStringLiteral("/design/") + QString::fromLatin1(QUrl::toPercentEncoding(QStringLiteral("订单表单"))) +
                         u'?' + Param(QStringLiteral("type"), TForeignTemplateDesignView::ContentType()) + u'&' +
                         Param(QStringLiteral("src"), QStringLiteral("外部表单")) + u'&' +
                         Param(QStringLiteral("extra"), QStringLiteral(R"({"dataSourceName":"ERPDB"})"));

    std::unique_ptr<TForeignTemplateDesignView> view = Open<TForeignTemplateDesignView>(path);

    // Fetched once and searched twice: the text has to hold both the outer context, naming the
    // source, and the inner reason, naming the missing field.
    const QString error = OpenErrorText();
    EXPECT_TRUE(error.contains(QStringLiteral("加载数据源[ERPDB]的数据表列表时出错!"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("模板[ERPDB]的表[数据表]中没有字段[表名]"))) << error.toStdString();
}
