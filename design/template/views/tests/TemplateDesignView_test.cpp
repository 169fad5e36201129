/*
 * Drives the template designer view on the test bed's sales order and on newly made templates,
 * without a display server's picture of it. Most tests open a designer through the test bed, act
 * on the view or query it, and compare captions, layouts, components and the messages that were
 * shown. OpenErrorText reads "(opened)" after a successful opening, so tests whose opening may
 * fail check it before they touch the view. Questions asked along the way are answered from
 * FAnswers and looked up afterwards with WasShown.
 */
#include "TemplateDesignTestBed.h"

#include "GridDockSheetUnitView.h"
#include "OneGridPageLayout.h"
#include "OrviDesignCtrlSupports.h"
#include "OrviFieldMap.h"
#include "OrviFormGridManager.h"
#include "OrviFormLayoutConfig.h"
#include "OrviFormStyleFile.h"
#include "OrviSheetInfo.h"
#include "OrviTableMap.h"
#include "OrviUserTemplate.h"
#include "SpaceDesignLayout.h"

#include <QtCore/QBuffer>
#include <QtGui/QAction>

using namespace templatedesigntest;

namespace {

// Adds nothing to the test bed; the name of its own is what groups these tests as one suite.
class TTemplateDesignViewTest : public TTemplateDesignTestBed
{
};

// A style stream whose layout lists the grid sheets "main" and "sheet2",
// of which the workbook holds only "main".
QByteArray StyleWithoutSheet2()
{
    // Declared before the manager that takes its address, so it is destroyed after it.
    QWidget parent;
    TOrviFormGridManager manager(&parent);
    TOrviFormLayoutConfig config;
    config.Content().SetLayoutType(QStringLiteral("page"));
    // The manager gets this one sheet while the loop below lists two in the configuration. That
    // mismatch is the whole point of the stream.
    manager.AddDataSheet()->setObjectName(QStringLiteral("main"));
    for (const char *name : {"main", "sheet2"})
        config.GetContentSheetInfoList().AddSheetExInfo(TOrviDataGridSheetInfo::GetSheetType(), QString::fromLatin1(name),
                                                        QString::fromLatin1(name));
    TOrviFormStyleFile file;
    file.Write(manager, config);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    file.SaveToStream(buffer);
    // The bytes are returned by value, so they outlive the local buffer.
    return buffer.data();
}

} // namespace

TEST_F(TTemplateDesignViewTest, the_saved_sales_order_opens_on_its_sheet_with_the_captions_that_count)
{
    const auto view = OpenSalesOrder();

    // An ASSERT, not an EXPECT: after a failed opening the checks below would dereference a view
    // that may not be usable.
    ASSERT_EQ(OpenErrorText(), u"(opened)");
    EXPECT_EQ(view->GetCaption(), u"模板设计-销售订单");
    EXPECT_TRUE(dynamic_cast<TOneGridPageLayout *>(view->StyleLayout().ContentLayout()));
    EXPECT_EQ(view->ActiveGrid(), &MainGrid(*view));
    // The number in brackets is a count, so a wrong count shows up here as a wrong caption.
    EXPECT_EQ(view->btnStateField->text(), u"状态设置(1)");
    EXPECT_EQ(view->btnFuncs->text(), u"数据接口(2)");
    EXPECT_EQ(view->btnBizCode->text(), u"业务公式(1)");
    // Only the start is compared, which leaves the number of formulas open.
    EXPECT_TRUE(view->btnClientFormula->text().startsWith(u"填表公式("));
    EXPECT_TRUE(view->subItemDebug->isVisible());
    EXPECT_EQ(Table(*view, u"订单明细"_qs).GridName, u"main");
    EXPECT_EQ(Field(*view, u"销售订单"_qs, u"客户"_qs).GridName(), u"main");
    // Opening alone must neither mark the template as changed nor leave a step to undo.
    EXPECT_FALSE(view->GetIsChanged());
    EXPECT_FALSE(view->CommandHistory().CanUndo());
}

TEST_F(TTemplateDesignViewTest, the_count_of_states_takes_the_master_tables_state_fields_only)
{
    const auto view = OpenSalesOrder();
    TOrviTableMap &details = Table(*view, u"订单明细"_qs);
    // Add gives the index that Items needs to reach the new field. With one state field already in
    // the master table, a count over both tables would now read 2 instead of 1.
    details.Items(details.Add(details.CreateStateField()))->SetCaption(QStringLiteral("明细状态"));

    // The field was added behind the view's back, directly in the table map, so the captions are
    // recomputed by hand before the check.
    view->RefreshBtnCaptions();

    EXPECT_EQ(view->btnStateField->text(), u"状态设置(1)");
}

TEST_F(TTemplateDesignViewTest, a_template_without_style_file_gets_the_layout_its_designers_allow)
{
    struct TCase
    {
        const char *Name;
        const char *Extra;
        QString Type;
        // The message the opening is expected to fail with, as part of the full error text.
        const char *Error;
    };
    const TCase cases[] = {
        {"report", R"({"type":"report"})", TOrviReportDesignView::ContentType(), ""},
        {"only page", R"({"allowedLayoutDesignerList":["page"]})", TTemplateDesignView::ContentType(), ""},
        {"neither", R"({"allowedLayoutDesignerList":["panel"]})", TTemplateDesignView::ContentType(),
         "模板中未有找到授权的布局设计器:panel"},
    };
    for (const TCase &testCase : cases) {
        SCOPED_TRACE(testCase.Name);

        const auto view = OpenDesigner(NewTemplatePath(QStringLiteral("新模板"), QString::fromUtf8(testCase.Extra),
                                                       testCase.Type));

        // A case that names an error ends here, because the layout checks below need a designer
        // that opened.
        if (*testCase.Error) {
            EXPECT_TRUE(OpenErrorText().contains(QString::fromUtf8(testCase.Error))) << OpenErrorText().toStdString();
            continue;
        }
        // A failure here leaves the whole test, not just this case, so the cases after it do not
        // run.
        ASSERT_EQ(OpenErrorText(), u"(opened)");
        EXPECT_TRUE(dynamic_cast<TOneGridPageLayout *>(view->StyleLayout().ContentLayout()));
        EXPECT_EQ(view->StyleLayout().ContentSheetInfoList().Count(), 1);
        // The layout follows from the template's type or its allowed list, so the user is not
        // asked to choose.
        EXPECT_FALSE(WasShown(QStringLiteral("选择模板样式")));
    }
}

TEST_F(TTemplateDesignViewTest, a_template_allowed_only_the_space_layout_asks_for_its_kind_and_gets_the_designer)
{
    // Comes before OpenDesigner, by whose return the layout already holds the unit view counted
    // below.
    RegisterGridDockSheetUnitView();
    const auto view = OpenDesigner(NewTemplatePath(QStringLiteral("新模板"),
                                                   QStringLiteral(R"({"allowedLayoutDesignerList":["treeSpace"]})"),
                                                   TTemplateDesignView::ContentType()));

    ASSERT_EQ(OpenErrorText(), u"(opened)");
    EXPECT_TRUE(WasShown(QStringLiteral("选择模板样式")));
    // The cast gives null for any other kind of layout, and the ASSERT after it guards the uses of
    // the pointer.
    auto *space = dynamic_cast<TSpaceDesignLayout *>(view->StyleLayout().ContentLayout());
    ASSERT_TRUE(space);
    EXPECT_EQ(space->UnitViewList().Count(), 1);
    // The layout's property panel must sit inside the designer's own side panel.
    EXPECT_EQ(space->pnlProp()->parentWidget(), view->pnlLayoutProp);
    // The first unit view belongs to the opening and is no step the user could undo.
    EXPECT_FALSE(view->CommandHistory().CanUndo());
}

TEST_F(TTemplateDesignViewTest, a_style_sheet_missing_from_the_workbook_is_dropped_on_yes_and_fails_the_load_on_no)
{
    const auto view = OpenSalesOrder();
    // Both answers are tried on the same view, so the second load starts from what the first one
    // left.
    for (const bool drop : {true, false}) {
        SCOPED_TRACE(drop ? "Yes" : "No");
        FAnswers = {drop ? mrYes : mrNo};
        // A new buffer for each pass, so that reading starts at the first byte again.
        QBuffer style;
        style.setData(StyleWithoutSheet2());
        style.open(QIODevice::ReadOnly);
        QString error;

        // The error stays empty unless the load throws, which lets one comparison below serve both
        // answers.
        try {
            view->StyleLayout().LoadFromStream(style);
        } catch (const EOrviException &E) {
            error = E.Message();
        }

        EXPECT_TRUE(WasShown(QStringLiteral("询问|样式中有表格sheet2未找到，点击【是】自动清删除此表格，【否】将打开模板失败")));
        EXPECT_EQ(error, drop ? QString() : u"样式中有表格sheet2未找到"_qs);
        if (drop) {
            // The stream lists two sheets; without "sheet2" only "main" is left.
            EXPECT_EQ(view->StyleLayout().ContentSheetInfoList().Count(), 1);
        }
    }
}

TEST_F(TTemplateDesignViewTest, components_are_found_by_the_file_keys_and_their_names)
{
    struct TCase
    {
        const char *Class;
        const char *Name;
        const char *Caption; // nullptr: no component
    };
    // A label key is an optional table key, the field key and "lbl": "f5.lbl" and ".f5.lbl" both
    // reach the master table's field, "tableDefine1.f4.lbl" one of the details. Case counts, and
    // the ending must fit the class, so "fieldStyle" does not find "f5.lbl". The class "form"
    // answers whatever the name is.
    const TCase cases[] = {
        {"label", "f5.lbl", "金额合计"},
        {"label", "tableDefine1.f4.lbl", "订单明细.金额"},
        {"label", ".f5.lbl", "金额合计"},
        {"label", "f5.LBL", nullptr},
        {"label", "f6.lbl", nullptr}, // the state field
        {"label", "f9.lbl", nullptr},
        {"fieldStyle", "tableDefine2.f1.style", "收款计划.期数"},
        {"fieldStyle", "f5.lbl", nullptr},
        {"grid", "main", "销售订单"},
        {"grid", "MAIN", nullptr},
        {"browser", "main", nullptr},
        {"form", "anything", "本表单"},
        {"other", "main", nullptr},
    };
    const auto view = OpenSalesOrder();
    for (const TCase &testCase : cases) {
        SCOPED_TRACE(std::string(testCase.Class) + " " + testCase.Name);

        IOrviCtrlSupport *found =
            view->FindComponent(QString::fromLatin1(testCase.Class), QString::fromUtf8(testCase.Name));

        // Compares only whether something was found, so a missing component and an unexpected one
        // both stop the test before the caption is read.
        ASSERT_EQ(found != nullptr, testCase.Caption != nullptr);
        if (found) {
            EXPECT_EQ(found->GetCaption(), QString::fromUtf8(testCase.Caption));
        }
    }
    // Asking twice must give the same object, so that components can be compared by address.
    EXPECT_EQ(view->FindComponent(QStringLiteral("label"), QStringLiteral("f5.lbl")),
              view->FindComponent(QStringLiteral("label"), QStringLiteral("f5.lbl")));
}

TEST_F(TTemplateDesignViewTest, component_classes_list_the_five_kinds_and_their_members)
{
    const auto view = OpenSalesOrder();
    QStringList classes;
    QStringList formListClasses;
    view->GetComponentClasses(false, classes);
    view->GetComponentClasses(true, formListClasses);
    // Joins name, caption and class name of each component with "|", so one list comparison checks
    // all three and their order. The singleton flag is handed back through the reference.
    const auto namesOf = [&](const QString &AKind, bool &ASingleton) {
        std::vector<IOrviCtrlSupport *> list;
        view->GetComponentsFromClassName(AKind, list, ASingleton);
        QStringList names;
        for (IOrviCtrlSupport *support : list)
            names << support->GetName() + u'|' + support->GetCaption() + u'|' + support->GetCtrlClassName();
        return names;
    };
    // Starts as true so that the EXPECT_FALSE below proves the call has written it. The calls
    // share the variable, so a check must stand right after the call it is about.
    bool singleton = true;

    EXPECT_EQ(classes, QStringList({"数据项标签=数据项标签", "数据项样式=数据项样式", "表格=表格", "浏览器=浏览器",
                                    "本表单=本表单"}));
    EXPECT_TRUE(formListClasses.isEmpty());
    // Five labels for the master table: its state field f6 has none, as in the lookup by key.
    EXPECT_EQ(namesOf(u"数据项标签"_qs, singleton),
              QStringList({"f1.lbl|订单编号|数据项标签", "f2.lbl|客户|数据项标签", "f3.lbl|联系人|数据项标签",
                           "f4.lbl|下单日期|数据项标签", "f5.lbl|金额合计|数据项标签"}));
    EXPECT_FALSE(singleton);
    EXPECT_EQ(namesOf(u"表格"_qs, singleton), QStringList({"main|销售订单|表格"}));
    EXPECT_EQ(namesOf(u"本表单"_qs, singleton), QStringList({"selfForm|本表单|本表单"}));
    EXPECT_TRUE(singleton);
    EXPECT_TRUE(namesOf(u"浏览器"_qs, singleton).isEmpty());
}

TEST_F(TTemplateDesignViewTest, the_input_style_components_come_from_the_table_the_user_picks)
{
    const auto view = OpenSalesOrder();
    std::vector<IOrviCtrlSupport *> list;
    bool singleton = false;

    // This test sets no answer for the table question; the call then returns false and leaves the
    // list empty.
    EXPECT_FALSE(view->GetComponentsFromClassName(QStringLiteral("数据项样式"), list, singleton));

    EXPECT_TRUE(WasShown(QStringLiteral("选择数据表")));
    EXPECT_TRUE(list.empty());
}

TEST_F(TTemplateDesignViewTest, the_component_classes_have_their_properties_registered)
{
    const auto view = OpenSalesOrder();
    IOrviCtrlSupport *style = view->FindComponent(QStringLiteral("fieldStyle"), QStringLiteral("f5.style"));
    ASSERT_TRUE(style);
    IClassInfoRegister *info = style->GetClassInfo();
    ASSERT_TRUE(info);
    QStringList names;
    for (int i = 0; i < info->GetPropertyCount(); ++i)
        names << info->GetProperty(i)->GetPropertyName();

    // The comparison covers the order too, so registering the properties in another sequence fails
    // here.
    EXPECT_EQ(names, QStringList({"字体大小", "字体颜色", "粗体", "斜体", "背景颜色", "锁定"}));
}

TEST_F(TTemplateDesignViewTest, the_page_answers_the_logic_designer_its_grids_and_tool_bars)
{
    const auto view = OpenSalesOrder();
    // Goes through the IOrviCaller base and casts across by the object's real type, which gives
    // null if the view does not implement the interface.
    auto *layout = dynamic_cast<IOrviFormLayoutInfo *>(static_cast<IOrviCaller *>(view.get()));
    auto *toolBars = dynamic_cast<IOrviToolBarList *>(static_cast<IOrviCaller *>(view.get()));
    ASSERT_TRUE(layout && toolBars);
    QStringList grids;

    // The grids arrive one by one through the callback, as name and caption.
    layout->GetGridNameList([&](const QString &AName, const QString &ACaption) { grids << AName + u'|' + ACaption; });

    EXPECT_EQ(grids, QStringList{"main|销售订单"});
    EXPECT_TRUE(layout->HasGrid(QStringLiteral("main")));
    EXPECT_FALSE(layout->HasGrid(QStringLiteral("sheet2")));
    EXPECT_EQ(toolBars->ToolBarCount(), 0);
}

TEST_F(TTemplateDesignViewTest, component_ids_are_not_for_this_designer)
{
    const auto view = OpenSalesOrder();

    // Both calls must throw, rather than return an empty text that a caller could take for an
    // answer.
    EXPECT_THROW(view->GetComponentIDByName(QStringLiteral("x")), EOrviDevMethodNoImpException);
    EXPECT_THROW(view->GetComponentNameByID(QStringLiteral("1")), EOrviDevMethodNoImpException);
}
