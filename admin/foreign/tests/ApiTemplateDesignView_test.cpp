// The proxy template designer opened from the local platform server's page
// /admin/apitemplate/<name>: a template not saved there yet is a new one
// over ERP's remote template 客户 (master 客户: 编号, 名称, 信用额度, 状态;
// detail 联系人: 姓名, 电话; two data specs; access type "GET").
#include "ApiTemplateDesignView.h"

#include "../../services/tests/ServiceViewTestKit.h"
#include "ApiSourceTemplateLoader.h"
#include "BizFormulaManageView.h"
#include "GxTree.h"
#include "GxTreeNode.h"
#include "OrviAPIBizFormulaViewController.h"
#include "OrviAPITemplate.h"
#include "OrviBizFormula.h"
#include "OrviException.h"
#include "OrviVornGridNaviTreeView.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeWidget>

#include <gtest/gtest.h>

namespace {

// Opens the designer on pages of the local server and answers its dialogs without a user: the
// loader is left by its exit button, the formula manager is read and cancelled, and other dialogs
// go to Answer(). The static helpers build a stored template and turn the trees and the posted
// form into comparable text.
class TApiTemplateDesignViewTest : public admintest::TServiceViewTest
{
protected:
    void SetUp() override
    {
        TServiceViewTest::SetUp();
        SetShowModalForm([this](QDialog &AForm) {
            if (auto *loader = dynamic_cast<TApiSourceTemplateLoader *>(&AForm)) {
                // Clicking exit makes the loader set its own result. When a remote template fails
                // to load, opening the designer thus ends as if the user had given up.
                loader->btnExit->click();
                return loader->GetModalResult();
            }
            if (auto *manager = dynamic_cast<TBizFormulaManageView *>(&AForm)) {
                TGxTree &tree = manager->EventTree().Tree();
                // Notes the captions of the root events before cancelling; the tree has to be read
                // here, while the dialog exists.
                for (int index = 0; index < tree.RootItemCount(); ++index)
                    FEvents << tree.RootItems(index)->Caption();
                return mrCancel;
            }
            return Answer(AForm);
        });
    }
    // The designer page of ATemplate; AExtra, when given, is the stored
    // template's document.
    std::unique_ptr<TApiTemplateDesignView> OpenDesigner(const QString &ATemplate = QStringLiteral("客户代理"),
                                                          const QString &AExtra = {})
    {
        // The name is percent-encoded as one path segment; the encoded bytes are plain ASCII, so
        // fromLatin1 loses nothing.
        QString path = QStringLiteral("/admin/apitemplate/") + QString::fromLatin1(QUrl::toPercentEncoding(ATemplate));
        if (!AExtra.isEmpty())
            path += u'?' + Param(QStringLiteral("extra"), AExtra);
        std::unique_ptr<TApiTemplateDesignView> view = Open<TApiTemplateDesignView>(path);
        // Reading the hints also empties them, so a test that calls Hints() later sees just what
        // its own steps raised.
        Hints();
        return view;
    }
    // A stored proxy template 客户代理 over ERP's 客户: its master (captioned
    // as the template is named) keeps AMasterFields (remote names), and a
    // detail table stands for ADetailRemote.
    static QString Stored(const QStringList &AMasterFields, const QString &ADetailRemote = QStringLiteral("联系人"),
                          const QString &AMore = {})
    {
        // Builds fields with differing local and remote names. For 名称 at index 1 the result is
        // name "f2", caption "本地名称" and remoteName "名称"; the one argument for %2 fills both
        // places.
        QStringList fields;
        for (int index = 0; index < AMasterFields.size(); ++index)
            fields << QStringLiteral(R"({"name":"f%1","caption":"本地%2","remoteName":"%2","type":0})")
                          .arg(index + 1)
                          .arg(AMasterFields[index]);
        // The three arguments are inserted in one pass, so percent signs within them are not taken
        // for placeholders. AMore lands directly after the catalogId value and has to bring its
        // own leading comma. The document has no "functions" part, which matters for the data spec
        // comparison.
        return QStringLiteral(R"({"formId":"7301","orviVersion":1,"templateName":"客户代理","caption":"客户代理",)"
                              R"("templateCode":"KH","type":"apiForm","dataSourceName":"ERP","remoteTemplate":"客户",)"
                              R"("catalogCaption":"系统管理","catalogId":"12"%3,"tableMapList":[)"
                              R"({"name":"t0","tableCaption":"客户代理","remoteName":"客户","fieldMapList":[%1]},)"
                              R"({"name":"t1","tableCaption":"联系","remoteName":"%2","fillDirection":1,)"
                              R"("fieldMapList":[{"name":"f1","caption":"人","remoteName":"姓名","type":0}]}]})")
            .arg(fields.join(u','), ADetailRemote, AMore);
    }
    // Searches the remote name column at every depth and takes the first match. It yields null
    // when there is none, and the tests dereference the result at once, so they ask for names that
    // are in the tree.
    static QTreeWidgetItem *Row(const TApiTemplateDesignView &AView, const QString &ARemoteCaption)
    {
        const QList<QTreeWidgetItem *> rows =
            AView.tvItems->findItems(ARemoteCaption, Qt::MatchExactly | Qt::MatchRecursive);
        return rows.isEmpty() ? nullptr : rows.front();
    }
    // The tree's rows as "remote|local", children indented.
    static QStringList Rows(const TApiTemplateDesignView &AView)
    {
        QStringList rows;
        // The iterator walks depth first, so child rows follow directly after their parent.
        for (QTreeWidgetItemIterator it(AView.tvItems); *it; ++it)
            rows << ((*it)->parent() ? QStringLiteral("  ") : QString()) + (*it)->text(0) + u'|' + (*it)->text(1);
        return rows;
    }
    // The saved tables as "caption/remoteName: field/remoteName ...".
    QStringList SavedTables() const
    {
        // Returns "(not saved)" when no form or no table list was posted, so that a comparison
        // fails with a readable text instead of a null access.
        QStringList tables;
        const plat::JsonPtr posted = PostedFormJson();
        if (!posted || !posted->Get(QStringLiteral("tableMapList")))
            return {QStringLiteral("(not saved)")};
        for (const plat::JsonPtr &table : posted->Get(QStringLiteral("tableMapList"))->Elements()) {
            QStringList fields;
            for (const plat::JsonPtr &field : table->Get(QStringLiteral("fieldMapList"))->Elements())
                fields << field->GetString(QStringLiteral("caption")) + u'/' + field->GetString(QStringLiteral("remoteName"));
            tables << table->GetString(QStringLiteral("tableCaption")) + u'/' + table->GetString(QStringLiteral("remoteName")) +
                          QStringLiteral(": ") + fields.join(u' ');
        }
        return tables;
    }

    QStringList FEvents;
};

TEST_F(TApiTemplateDesignViewTest, a_new_template_takes_the_remote_tables_under_their_captions)
{
    std::unique_ptr<TApiTemplateDesignView> view = OpenDesigner();
    ASSERT_EQ(OpenErrorText(), QStringLiteral("(opened)"));

    EXPECT_EQ(view->windowTitle(), QStringLiteral("设计模板-代理模板"));
    // For a new template the local column starts as a copy of the remote one, in the detail table
    // as well.
    EXPECT_EQ(Rows(*view), (QStringList{"编号|编号", "名称|名称", "信用额度|信用额度", "状态|状态", "联系人|联系人",
                                        "  姓名|姓名", "  电话|电话"}));
    EXPECT_EQ(Row(*view, QStringLiteral("编号"))->checkState(TApiTemplateDesignView::icPrimaryKey), Qt::Checked);
    EXPECT_EQ(view->btnDataSpecs->text(), QStringLiteral("数据接口(2)"));
    // The remote template allows GET, so the new template is persistent; 线索 further down shows the
    // opposite case.
    EXPECT_FALSE(view->ApiTemplate().IsNonpersistent);
    // The hints are read just when the assertion fails, and then tell which check stopped the
    // save.
    ASSERT_TRUE(view->Save()) << Hints().join(u'\n').toStdString();
    EXPECT_EQ(SavedTables(), (QStringList{"客户/客户: 编号/编号 名称/名称 信用额度/信用额度 状态/状态",
                                          "联系人/联系人: 姓名/姓名 电话/电话"}));
    const plat::JsonPtr saved = PostedFormJson();
    EXPECT_EQ(saved->GetString(QStringLiteral("type")), QStringLiteral("apiForm"));
    EXPECT_EQ(saved->GetString(QStringLiteral("formListViewClassId")), QStringLiteral("formListGridView"));
    // The two data specs counted on the button are saved as the items of "functions".
    EXPECT_EQ(saved->Get(QStringLiteral("functions"))->Get(QStringLiteral("itemList"))->Elements().size(), 2u);
}

TEST_F(TApiTemplateDesignViewTest, a_renamed_local_item_keeps_its_remote_name_after_reopening)
{
    std::unique_ptr<TApiTemplateDesignView> view = OpenDesigner();
    // Writes to the local column alone, as an edit in the tree does; the remote name in the other
    // column is what ties the row to its remote item.
    Row(*view, QStringLiteral("名称"))->setText(TApiTemplateDesignView::icLocalName, QStringLiteral("客户名称"));
    Row(*view, QStringLiteral("联系人"))->setText(TApiTemplateDesignView::icLocalName, QStringLiteral("联系方式"));
    EXPECT_TRUE(view->GetIsChanged());
    ASSERT_TRUE(view->Save()) << Hints().join(u'\n').toStdString();
    // The name is taken from the posted form, so the reopening asks for what was really saved.
    const QString saved = PostedFormJson()->GetString(QStringLiteral("templateName"));

    std::unique_ptr<TApiTemplateDesignView> reopened = OpenDesigner(saved);

    ASSERT_EQ(OpenErrorText(), QStringLiteral("(opened)"));
    // Still the form of the first save, as nothing is posted between reopening and this line.
    EXPECT_EQ(SavedTables(), (QStringList{"客户/客户: 编号/编号 客户名称/名称 信用额度/信用额度 状态/状态",
                                          "联系方式/联系人: 姓名/姓名 电话/电话"}));
    EXPECT_EQ(Row(*reopened, QStringLiteral("名称"))->text(TApiTemplateDesignView::icLocalName), QStringLiteral("客户名称"));
    EXPECT_EQ(Row(*reopened, QStringLiteral("联系人"))->text(TApiTemplateDesignView::icLocalName), QStringLiteral("联系方式"));
    // The view itself is not shown, so isVisible() would be false in any case. isVisibleTo() tells
    // whether the panel would appear together with its view.
    EXPECT_FALSE(reopened->pnlLost->isVisibleTo(reopened.get()));
    // Matching stored names to remote ones while opening must not count as an edit.
    EXPECT_FALSE(reopened->GetIsChanged());
}

TEST_F(TApiTemplateDesignViewTest, lost_remote_items_are_listed_and_leave_with_the_next_save_but_a_lost_table_stays)
{
    // Two stored things have no remote counterpart: the master field 旧字段 and the detail table's
    // remote name 已删除表. The four other master fields match.
    std::unique_ptr<TApiTemplateDesignView> view =
        OpenDesigner(QStringLiteral("客户代理"), Stored({"编号", "名称", "信用额度", "状态", "旧字段"}, "已删除表"));
    ASSERT_EQ(OpenErrorText(), QStringLiteral("(opened)"));

    QStringList lost;
    for (QTreeWidgetItemIterator it(view->tvLost); *it; ++it)
        lost << ((*it)->parent() ? QStringLiteral("  ") : QString()) + (*it)->text(0);
    // Lost items appear under their local names, and a lost table brings its fields along as
    // children.
    EXPECT_EQ(lost, (QStringList{"本地旧字段", "联系", "  人"}));
    EXPECT_TRUE(view->pnlLost->isVisibleTo(view.get()));
    // Two top-level rows at 22 plus 24 give 68; the child row 人 is not counted.
    EXPECT_EQ(view->pnlLost->height(), 2 * 22 + 24);
    EXPECT_EQ(Row(*view, QStringLiteral("名称"))->text(TApiTemplateDesignView::icLocalName), QStringLiteral("本地名称"));
    // The stored field 人 has the remote name 姓名 too, but belongs to the lost table, so it must not
    // name the field of 联系人. Matching goes by table first, then by field.
    EXPECT_EQ(Row(*view, QStringLiteral("姓名"))->text(TApiTemplateDesignView::icLocalName), QString());

    // The remote table 联系人 had no stored counterpart, so the table and both its fields need local
    // names before the save.
    Row(*view, QStringLiteral("联系人"))->setText(TApiTemplateDesignView::icLocalName, QStringLiteral("联系人"));
    for (const char *name : {"姓名", "电话"})
        Row(*view, QString::fromUtf8(name))->setText(TApiTemplateDesignView::icLocalName, QString::fromUtf8(name));
    ASSERT_TRUE(view->Save()) << Hints().join(u'\n').toStdString();

    // 旧字段 is gone from the master. The lost table is kept with its field and stands before the
    // newly named 联系人.
    EXPECT_EQ(SavedTables(), (QStringList{"客户代理/客户: 本地编号/编号 本地名称/名称 本地信用额度/信用额度 本地状态/状态",
                                          "联系/已删除表: 人/姓名", "联系人/联系人: 姓名/姓名 电话/电话"}));
}

TEST_F(TApiTemplateDesignViewTest, the_lost_items_panel_grows_by_22_to_at_most_240)
{
    // With 9 lost fields the height is 9 * 22 + 24 = 222. With 10 it would be 244 and is held at
    // 240.
    for (const auto &[count, height] : {std::pair{9, 222}, {10, 240}}) {
        SCOPED_TRACE(count);
        // The four existing remote fields come first and all match, so exactly the added ones are
        // lost and their number equals count.
        QStringList fields{"编号", "名称", "信用额度", "状态"};
        for (int index = 0; index < count; ++index)
            fields << QStringLiteral("旧%1").arg(index);

        std::unique_ptr<TApiTemplateDesignView> view = OpenDesigner(QStringLiteral("客户代理"), Stored(fields));

        EXPECT_EQ(view->tvLost->topLevelItemCount(), count);
        EXPECT_EQ(view->pnlLost->height(), height);
    }
}

TEST_F(TApiTemplateDesignViewTest, the_check_boxes_of_a_row_fit_inside_it)
{
    std::unique_ptr<TApiTemplateDesignView> view = OpenDesigner();
    ASSERT_EQ(OpenErrorText(), QStringLiteral("(opened)"));
    // Row rectangles come from the laid-out tree, hence the size and the show() before measuring.
    view->resize(800, 600);
    view->show();

    // The check box height is asked from the style in use, because it differs between styles.
    const int box = view->tvItems->style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, view->tvItems);
    for (QTreeWidgetItemIterator it(view->tvItems); *it; ++it) {
        SCOPED_TRACE((*it)->text(0).toStdString());
        const QRect row = view->tvItems->visualItemRect(*it);
        // Leaves at least 3 pixels above and below the box. With rows of 22 the box may thus be up
        // to 16 high.
        EXPECT_GE(row.height(), box + 6) << "a check box touching its neighbours";
        EXPECT_EQ(row.height(), 22);
    }
}

TEST_F(TApiTemplateDesignViewTest, local_names_are_required_and_unique_among_the_top_level_items)
{
    std::unique_ptr<TApiTemplateDesignView> view = OpenDesigner();
    // Empties a detail field, which shows that the requirement also covers rows below the top
    // level.
    Row(*view, QStringLiteral("姓名"))->setText(TApiTemplateDesignView::icLocalName, QString());

    EXPECT_FALSE(view->CheckForm());
    EXPECT_EQ(Hints(), QStringList{QStringLiteral("提示|新数据项名称不能为空!")});
    // The failed check moves the current item to the offending row.
    EXPECT_EQ(view->tvItems->currentItem(), Row(*view, QStringLiteral("姓名")));

    // The same name at another level is accepted: 编号 now stands at the top and under 联系人.
    Row(*view, QStringLiteral("姓名"))->setText(TApiTemplateDesignView::icLocalName, QStringLiteral("编号"));
    EXPECT_TRUE(view->CheckForm()) << Hints().join(u'\n').toStdString();

    // Names are compared without regard to case, so "A" and "a" collide. The hint quotes the later
    // of the two rows.
    Row(*view, QStringLiteral("编号"))->setText(TApiTemplateDesignView::icLocalName, QStringLiteral("A"));
    Row(*view, QStringLiteral("状态"))->setText(TApiTemplateDesignView::icLocalName, QStringLiteral("a"));
    EXPECT_FALSE(view->CheckForm());
    EXPECT_EQ(Hints(), QStringList{QStringLiteral("提示|同级下面，数据项名称[a]出现重复，请检查！")});
}

TEST_F(TApiTemplateDesignViewTest, a_remote_template_without_get_access_makes_a_new_template_non_persistent)
{
    // With formId 0 the template is new, and its source and remote template come from
    // initValueList instead of the stored keys.
    std::unique_ptr<TApiTemplateDesignView> view = OpenDesigner(
        QStringLiteral("线索代理"),
        QStringLiteral(R"({"formId":"0","templateCode":"XS","initValueList":{"dataSourceName":"CRM云",)"
                       R"("remoteTemplate":"线索"}})"));
    ASSERT_EQ(OpenErrorText(), QStringLiteral("(opened)"));

    EXPECT_TRUE(view->ApiTemplate().IsNonpersistent);
    EXPECT_EQ(view->edtRemoteTemplate->text(), QStringLiteral("线索"));
    EXPECT_EQ(view->btnDataSpecs->text(), QStringLiteral("数据接口(0)"));
    // With no remote specs and no custom ones possible, the call ends in a hint instead of a
    // dialog.
    view->ShowDataSpecs();
    EXPECT_EQ(Hints(), QStringList{QStringLiteral("提示|当前外部模板未有数据接口, 且不支持自定义数据接口!")});
}

TEST_F(TApiTemplateDesignViewTest, opening_fails_without_names_or_when_the_user_leaves_the_loader)
{
    // The stored document names a source but no remote template, and one missing name is enough to
    // stop the opening. The returned view is dropped; the outcome is read from OpenErrorText().
    OpenDesigner(QStringLiteral("客户代理"), QStringLiteral(R"({"formId":"7301","dataSourceName":"ERP"})"));
    EXPECT_TRUE(OpenErrorText().contains(QStringLiteral("打开的模板中，数据源为空，或者绑定的数据源模板为空, 请检查！")))
        << OpenErrorText().toStdString();

    // The armed failure brings up the loader, the fixture's handler clicks exit, and the opening
    // then stops with its own message naming 客户.
    FServer.Get(QStringLiteral("/_test/apisources?failNext=1"));
    OpenDesigner();
    EXPECT_TRUE(OpenErrorText().contains(QStringLiteral("用户取消加载绑定模板[客户]"))) << OpenErrorText().toStdString();
}

TEST_F(TApiTemplateDesignViewTest, a_data_spec_list_differing_from_the_remote_one_marks_the_template_changed)
{
    // The stored document carries no data specs while the remote template has two. All its fields
    // match, so the difference in specs is what marks the template, without an edit.
    std::unique_ptr<TApiTemplateDesignView> view =
        OpenDesigner(QStringLiteral("客户代理"), Stored({"编号", "名称", "信用额度", "状态"}));

    EXPECT_TRUE(view->GetIsChanged());
}

TEST_F(TApiTemplateDesignViewTest, the_business_formula_offers_the_save_and_commit_events)
{
    std::unique_ptr<TApiTemplateDesignView> view = OpenDesigner();
    // Clears the mark a new template may carry, so that the check below is about the button alone.
    view->SetIsChanged(false);

    // The click returns after the dialog has been handled, so FEvents is filled by then.
    view->btnBizFormula->click();

    EXPECT_EQ(FEvents, (QStringList{"保存表单后事件(0)", "提交完成后事件(0)"}));
    // The mark is set although the handler answered mrCancel, and the template's formula now holds
    // an entry for both events.
    EXPECT_TRUE(view->GetIsChanged());
    EXPECT_EQ(view->ApiTemplate().BizFormula().Count(), 2);
}

TEST(TOrviAPIBizFormulaViewController, binds_the_save_and_committed_handlers_and_hides_deleting_own_records)
{
    // Declared before the controller, which works on this template's formula, and so destroyed
    // after it.
    TOrviAPITemplate templ;
    TOrviAPIBizFormulaViewController controller(templ.BizFormula());
    TOrviVornGridNaviTreeView tree;

    controller.UpdateEventTree(tree);

    ASSERT_EQ(tree.Tree().RootItemCount(), 2);
    const TGxTreeNode *save = tree.Tree().RootItems(0);
    const TGxTreeNode *committed = tree.Tree().RootItems(1);
    // The node ids are tied to the handlers: 1 belongs to onSave and 2 to onCommitted.
    EXPECT_EQ(save->GetID(), 1);
    EXPECT_EQ(TOrviBizEventViewController::NodeHandler(save)->EventName(), QStringLiteral("onSave"));
    EXPECT_EQ(committed->GetID(), 2);
    EXPECT_EQ(TOrviBizEventViewController::NodeHandler(committed)->EventName(), QStringLiteral("onCommitted"));
    // Deletion is the one action in the limit set for the form's own records.
    EXPECT_EQ(controller.GetSelfFormDeltaDataLimitActions(), TOrviSelfDataSrcActions{sdaDelete});
    EXPECT_TRUE(controller.IsSelfFormDeltaData());
}

} // namespace
