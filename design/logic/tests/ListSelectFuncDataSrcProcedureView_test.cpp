/*
 * Tests the view that configures a list-select data source, first with an interface of the
 * template itself, then with global ones fetched from the local server, and last with the loader
 * and the picker that replace one by another. JSON constants are opened in the view, controls are
 * clicked, and the outcome is read from the live source, the saved JSON or the paths the server
 * received. The fixtures build on each other: every SetUp runs its base first, because the page
 * service must be running before the helper and the host use it. Changed() is the common thread,
 * staying false after an intact load and turning true after a refresh, a failed load or a new
 * choice.
 */
#include "ListSelectFuncDataSrcProcedureView.h"

#include "DataSpecSelectView.h"
#include "OrviBizClass.h"
#include "OrviDataSpecHelper.h"
#include "OrviDataSrcProcedure.h"
#include "OrviPropDefine.h"
#include "OrviQueryFuncDataSrc.h"
#include "TemplateFuncDefineLoader.h"
#include "FormViewsTestBed.h"
#include "GxCustomDataGrid.h"
#include "OrviFormListFilerRowHelper.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

namespace listselectviewtest {

using namespace logicdesigntest;

// The template's own list-select interface 客户列表 (func_list2).
constexpr char16_t OwnCustomers[] = uR"({"name": "dataSrc_Func_ListSelect", "caption": "选客户", "srcObject": {
    "type": "templateFunction", "templateId": "self", "functionName": "func_list2", "functionCaption": "客户列表",
    "functionType": 3, "isShowDialog": %1, "isMultiSelect": true, "isNotShowDlgWhenEmpty": true,
    "pageInfo": {"pageIndex": "1", "pageSize": "20"}}})";

// On the page service of the local platform server, which the data-interface helper asks.
class TListSelectViewTest : public formviewstest::TFormViewsFixture
{
protected:
    void SetUp() override
    {
        TFormViewsFixture::SetUp();
        // The base SetUp has started this service; the helper is connected to it before the host
        // receives the helper's address.
        SpecHelper.InitPageService(FBizPageService);
        Host.InitParam(Caller.Caller(cfAll), &SpecHelper, Formula.get(), &Template->PrivilegeManager(),
                       Template.get());
    }
    TListSelectFuncDataSrcProcedureView &OpenOwn(bool IsShowDialog = true)
    {
        // The word replaces %1 outside any quotes, so it becomes a JSON boolean and not a string.
        return OpenAs<TListSelectFuncDataSrcProcedureView>(
            QString::fromUtf16(OwnCustomers).arg(IsShowDialog ? QStringLiteral("true") : QStringLiteral("false")));
    }
    TOrviListSelectDataSrc &Source() const
    {
        return dynamic_cast<TOrviListSelectFuncDataSrcProcedure &>(*Procedure).DataSrcDefine();
    }
    // The x of each visible option box, in the order of the boxes.
    QList<int> OptionPositions() const
    {
        // Hidden boxes are skipped, so the length of the list tells how many are visible and its
        // values how they are laid out.
        QList<int> positions;
        for (const char *box : {"chkShowDialog", "chkNotShowDlgWhenEmpty", "chkMultiSelect", "chkCompose"})
            if (!Control<QCheckBox>(box).isHidden())
                positions << Control<QCheckBox>(box).x();
        return positions;
    }

    // The host is given a pointer to it. TearDown resets the view before this member is destroyed.
    TOrviDataSpecHelper SpecHelper;
};

TEST_F(TListSelectViewTest, an_own_interface_loads_without_a_change_and_shows_its_caption)
{
    auto &view = OpenOwn();

    EXPECT_FALSE(View->Changed());
    EXPECT_FALSE(Control<QLineEdit>("edtBtnDataSpecSrc").text().isEmpty());
    // A failed load writes its message into this same box, so a box that is not empty proves
    // nothing by itself.
    EXPECT_FALSE(Control<QLineEdit>("edtBtnDataSpecSrc").text().startsWith(QStringLiteral("[Error load]")));
    EXPECT_EQ(view.GetDataSrcDisplayCaption(), Control<QLineEdit>("edtBtnDataSpecSrc").text());
    EXPECT_TRUE(Control<QCheckBox>("chkPaging").isChecked());
    EXPECT_EQ(Control<QLineEdit>("edtBtnPageSize").text(), "20");
}

TEST_F(TListSelectViewTest, the_option_boxes_follow_the_dialog_and_keep_their_values)
{
    OpenOwn(false);
    // With the dialog off two boxes remain, at 0 and 96; once it is on, all four take 0, 96, 265
    // and 354.
    EXPECT_EQ(OptionPositions(), (QList<int>{0, 96}));
    EXPECT_TRUE(Control<QCheckBox>("chkMultiSelect").isHidden());

    Click("chkShowDialog");

    EXPECT_EQ(OptionPositions(), (QList<int>{0, 96, 265, 354}));
    // Both values were loaded as true while the dialog was off and must reappear unchanged.
    EXPECT_TRUE(Control<QCheckBox>("chkMultiSelect").isChecked());
    EXPECT_TRUE(Control<QCheckBox>("chkNotShowDlgWhenEmpty").isChecked());
    EXPECT_TRUE(Source().IsShowDlg());
    Click("chkShowDialog");
    EXPECT_TRUE(SaveView());
    // Turning the dialog off again hides the box but must not reset its value on saving.
    EXPECT_TRUE(Source().IsMultiSelect);
    EXPECT_TRUE(Source().IsNotShowDlgWhenEmpty);
    EXPECT_FALSE(Source().IsShowDlg());
}

TEST_F(TListSelectViewTest, clearing_paging_and_saving_removes_the_page_info)
{
    OpenOwn();

    Click("chkPaging");

    EXPECT_TRUE(Control<QWidget>("pnlPaging").isHidden());
    EXPECT_TRUE(SaveView());
    // The whole pageInfo object is gone, not just emptied.
    EXPECT_FALSE(Json(SavedJson())->Get(QStringLiteral("srcObject"))->Get(QStringLiteral("pageInfo")));
    EXPECT_EQ(Procedure->Caption, "选客户");
}

TEST_F(TListSelectViewTest, the_rows_class_is_the_converted_interface_with_the_run_time_fields)
{
    auto &view = OpenOwn();

    IOrviBizClass *table = view.GetDataSrcClass();

    ASSERT_TRUE(table);
    QStringList captions;
    for (int i = 0; i < table->GetBasePropDefineCount(); ++i)
        captions << table->GetBasePropDefine(i)->Caption();
    EXPECT_TRUE(captions.contains(QStringLiteral("名称")));
    EXPECT_TRUE(captions.contains(QStringLiteral("联系人")));
    // More than the two fields named above, since fields added for run time belong to the class
    // too.
    EXPECT_GT(captions.size(), 2);
}

TEST_F(TListSelectViewTest, refreshing_an_own_interface_reloads_it_and_marks_the_view_changed)
{
    OpenOwn();
    const QString caption = Control<QLineEdit>("edtBtnDataSpecSrc").text();

    Click("btnRefresh");

    // A refresh counts as a change even when the reloaded interface is the same as before.
    EXPECT_TRUE(View->Changed());
    EXPECT_EQ(Control<QLineEdit>("edtBtnDataSpecSrc").text(), caption);
    QMenu *menu = dynamic_cast<TListSelectFuncDataSrcProcedureView &>(*View).PopupMenu();
    // The menu is not popped up here, so the signal is emitted by hand to run what is connected to
    // it before the item is checked.
    Q_EMIT menu->aboutToShow();
    EXPECT_TRUE(menu->actions().at(0)->isVisible());
    EXPECT_EQ(menu->actions().at(0)->text(), "刷新");
    // An own interface is reloaded without asking the server for its definition, so no request
    // path may name it.
    for (const QString &path : FServer.Paths())
        EXPECT_FALSE(path.endsWith(QStringLiteral("/template")) && path.contains(QStringLiteral("func_list2")))
            << path.toStdString();
}

TEST_F(TListSelectViewTest, the_grid_menu_item_refreshes_like_the_button)
{
    OpenOwn();
    QMenu *menu = dynamic_cast<TListSelectFuncDataSrcProcedureView &>(*View).PopupMenu();
    ASSERT_FALSE(View->Changed());

    menu->actions().at(0)->trigger();

    EXPECT_TRUE(View->Changed());
    EXPECT_FALSE(Control<QLineEdit>("edtBtnDataSpecSrc").text().startsWith(QStringLiteral("[Error load]")));
}

TEST_F(TListSelectViewTest, embedded_the_box_and_refresh_move_onto_the_title_row_and_back)
{
    auto &view = OpenOwn();
    QWidget title;
    view.UpdateToSimpleStyle();

    view.UpdateDataSrcCtrlToForeigner(&title, QPoint(50, 4), false);

    // Searching below title shows that the controls were really moved there, since findChild looks
    // only at descendants.
    QWidget *box = title.findChild<QWidget *>(QStringLiteral("pnlDataSpecBox"));
    auto *refresh = title.findChild<QToolButton *>(QStringLiteral("btnRefresh"));
    ASSERT_TRUE(box && refresh);
    EXPECT_EQ(box->pos(), QPoint(50, 4));
    // The button stands 2 pixels to the right of the box and one pixel higher, at y 3 against the
    // box's 4.
    EXPECT_EQ(refresh->pos(), QPoint(50 + box->width() + 2, 3));
    // The true moves both controls home. A QWidget deletes its children, so any left on the local
    // title would be destroyed with it.
    view.UpdateDataSrcCtrlToForeigner(&title, QPoint(50, 4), true);
    EXPECT_FALSE(title.findChild<QWidget *>(QStringLiteral("pnlDataSpecBox")));
    EXPECT_EQ(box->parentWidget(), view.findChild<QWidget *>(QStringLiteral("pnlTemplateFunc")));
}

} // namespace listselectviewtest

namespace listselectviewtest {

// The template id 0 marks a global interface, in contrast to "self" above. Only the function name
// is filled in; the caption stays the same whichever name is used.
constexpr char16_t GlobalInterface[] = uR"({"name": "dataSrc_Func_ListSelect", "srcObject": {
    "type": "templateFunction", "templateId": "0", "functionName": "%1", "functionCaption": "商品列表",
    "functionType": 3}})";

class TListSelectServerTest : public TListSelectViewTest
{
protected:
    void OpenGlobal(const QString &AInterface)
    {
        OpenAs<TListSelectFuncDataSrcProcedureView>(QString::fromUtf16(GlobalInterface).arg(AInterface));
    }
    int DefinitionRequests(const QString &AInterface) const
    {
        int count = 0;
        // Matches the end of the path, so just definitions of this one interface under template 0
        // are counted, from the server's whole list of requests.
        for (const QString &path : FServer.Paths())
            count += path.endsWith(QStringLiteral("/t/0/%1/template").arg(AInterface));
        return count;
    }
};

TEST_F(TListSelectServerTest, an_interface_that_cannot_load_shows_the_error_text_and_no_parameters)
{
    OpenGlobal(QStringLiteral("func_gone"));

    EXPECT_TRUE(View->Changed());
    EXPECT_TRUE(Control<QLineEdit>("edtBtnDataSpecSrc").text().startsWith(QStringLiteral("[Error load]")));
    // One row means that only the heading is left and no parameter is listed.
    EXPECT_EQ(Control<TGxCustomDataGrid>("gridParamBind").RowCount(), 1);
    EXPECT_FALSE(dynamic_cast<TListSelectFuncDataSrcProcedureView &>(*View).GetDataSrcClass());
}

TEST_F(TListSelectServerTest, refreshing_another_templates_interface_drops_its_buffer_and_loads_it_again)
{
    OpenGlobal(QStringLiteral("func_list1"));
    // Prints the box on failure, because that is where the reason of a failed load appears.
    ASSERT_FALSE(View->Changed()) << Control<QLineEdit>("edtBtnDataSpecSrc").text().toStdString();
    const int loads = DefinitionRequests(QStringLiteral("func_list1"));
    EXPECT_GE(loads, 1);

    Click("btnRefresh");

    // Exactly one more request: the refresh neither reuses the buffered definition nor loads it
    // twice.
    EXPECT_EQ(DefinitionRequests(QStringLiteral("func_list1")), loads + 1);
    EXPECT_TRUE(View->Changed());
    EXPECT_FALSE(Control<QLineEdit>("edtBtnDataSpecSrc").text().startsWith(QStringLiteral("[Error load]")));
}

} // namespace listselectviewtest

namespace listselectviewtest {

// The loader's replacement picks the global 商品列表 in the program's
// data-interface view.
class TListSelectRepairTest : public TListSelectServerTest
{
protected:
    void SetUp() override
    {
        TListSelectServerTest::SetUp();
        TDataSpecSelectView::Register();
        // Taken after the base SetUp and copied by value. The new handler passes on views it does
        // not know, and reading Spy.OnView at that point would call itself.
        const auto answer = Spy.OnView;
        Spy.OnView = [answer](TApiView &AView) {
            if (auto *picker = dynamic_cast<TDataSpecSelectView *>(&AView)) {
                picker->ChooseNode(picker->GlobalNode());
                // The first interface, below the filter row.
                picker->gridDataSpec->ChangeCurrent(QPoint(1, TOrviFormListFilerRowHelper::QueryRow + 1), false, true);
                picker->btnOk->click();
            } else if (dynamic_cast<TTemplateFuncDefineLoader *>(&AView)) {
                // Replacing opens the picker, which comes back to this handler and is answered by
                // the branch above.
                AView.findChild<QPushButton *>(QStringLiteral("btnReplace"))->click();
            } else {
                answer(AView);
            }
        };
    }
    void TearDown() override
    {
        // The maker is static and would outlast this fixture, so it is cleared for the tests that
        // follow.
        TOrviDataSpecHelper::SetSelectViewMaker({});
        TListSelectServerTest::TearDown();
    }
};

TEST_F(TListSelectRepairTest, an_interface_repaired_in_the_loader_marks_the_view_changed)
{
    OpenGlobal(QStringLiteral("func_gone"));

    EXPECT_TRUE(View->Changed());
    // The missing func_gone led to the loader, the loader to the picker, and its first interface
    // became the new reference.
    EXPECT_EQ(Source().DataSpecName, "func_list1");
    EXPECT_FALSE(Control<QLineEdit>("edtBtnDataSpecSrc").text().startsWith(QStringLiteral("[Error load]")));
    EXPECT_TRUE(dynamic_cast<TListSelectFuncDataSrcProcedureView &>(*View).GetDataSrcClass());
}

} // namespace listselectviewtest

namespace listselectviewtest {

TEST_F(TListSelectRepairTest, picking_another_interface_takes_its_reference_and_reloads)
{
    OpenGlobal(QStringLiteral("func_list1"));
    ASSERT_FALSE(View->Changed());
    // Takes the place of the handler from SetUp. Set only after the first load succeeded, it
    // expects the picker alone; any other view would make the cast throw.
    Spy.OnView = [](TApiView &AView) {
        auto &picker = dynamic_cast<TDataSpecSelectView &>(AView);
        picker.ChooseNode(picker.GlobalNode());
        // One row further than in SetUp, hence the second interface, func_list2.
        picker.gridDataSpec->ChangeCurrent(QPoint(1, TOrviFormListFilerRowHelper::QueryRow + 2), false, true);
        picker.btnOk->click();
    };

    Click("btnDataSpecSrc");

    EXPECT_EQ(Source().DataSpecName, "func_list2");
    EXPECT_TRUE(View->Changed());
    // The caption must come from the interface just picked, as the opened JSON still said 商品列表.
    EXPECT_TRUE(Control<QLineEdit>("edtBtnDataSpecSrc").text().endsWith(QStringLiteral("员工列表")));
    EXPECT_GE(DefinitionRequests(QStringLiteral("func_list2")), 1);
}

} // namespace listselectviewtest
