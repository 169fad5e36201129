/*
 * Checks how buttons reach toolbars, on two levels. Some tests add button handlers to a real
 * view's client formula and rebuild its main toolbar; others run a TOrviToolBarDefineManager
 * against a small content layout that records which toolbars it was told to hide. In the second
 * kind, button definitions are added to the manager under a toolbar's name, and BuildToolBar then
 * brings the layout's toolbars into line with them. Several tests build twice, since a rebuild
 * must keep the button objects that are still defined.
 */
#include "TemplateDesignTestBed.h"

#include "OrviFormContent.h"
#include "OrviToolBar2000.h"
#include "OrviToolBarDefine.h"
#include "OrviFormCtrlDefine.h"
#include "OrviFieldMap.h"
#include "OrviTableMap.h"
#include "OrviUserTemplate.h"

#include <JsonNode.h>

#include <QtGui/QAction>
#include <QtWidgets/QToolBar>

#include <map>

using namespace templatedesigntest;

namespace {

// A content layout with the toolbars of the given names.
class TToolBarsLayout : public TOrviFormContent
{
public:
    // The controls are children of the layout and the wrappers belong to the map. As a member, the
    // map is destroyed before the base class deletes its children, so a wrapper never outlives the
    // control it was given.
    explicit TToolBarsLayout(const QStringList &ANames) : TOrviFormContent(nullptr, true)
    {
        for (const QString &name : ANames) {
            auto *control = new QToolBar(this);
            FToolBars.emplace(name, std::make_unique<TOrviToolBar2000>(*control, name));
        }
    }
    QString LayoutType() const override { return QStringLiteral("toolbars"); }
    void Build(const plat::JsonPtr &) override {}
    TOrviToolBar *GetToolBar(const QString &AName) const override
    {
        // An unknown name gives null, which is how the manager can learn that a definition has no
        // toolbar here.
        const auto found = FToolBars.find(AName);
        return found == FToolBars.end() ? nullptr : found->second.get();
    }
    void HideToolBar(const std::function<bool(const QString &)> &AExceptToolBarChecker) override
    {
        // Starts afresh on each call, so after two builds the list holds what the last one hid.
        // Nothing is really hidden; the names are noted in the map's sorted order.
        Hidden.clear();
        for (const auto &[name, bar] : FToolBars)
            if (!AExceptToolBarChecker(name))
                Hidden << name;
    }
    QStringList Captions(const QString &AName) const
    {
        QStringList captions;
        // AName must be one of the constructor's names, as the result is dereferenced unchecked.
        const TOrviToolBar &bar = *GetToolBar(AName);
        for (int i = 0; i < bar.Count(); ++i)
            captions << bar.Btns(i)->Caption();
        return captions;
    }

    QStringList Hidden;

private:
    std::map<QString, std::unique_ptr<TOrviToolBar2000>> FToolBars;
};

std::unique_ptr<TOrviToolBarBtnDefine> Btn(const char *AName, const char *AToolBar)
{
    auto btn = std::make_unique<TOrviToolBarBtnDefine>();
    btn->SetName(QString::fromLatin1(AName));
    // The caption is the name in capitals, "a" giving "A", so a test can tell from a caption which
    // definition a button came from.
    btn->SetCaption(QString::fromLatin1(AName).toUpper());
    btn->ToolBar = QString::fromLatin1(AToolBar);
    return btn;
}

class TTemplateDesignToolBarsTest : public TTemplateDesignTestBed
{
protected:
    // A button handler of the designed form's client formula.
    static void AddButton(TTemplateDesignView &AView, const char *AName, bool AVisible, const char *AToolBar = "")
    {
        const plat::JsonPtr trigger = plat::TJsonNode::Object();
        trigger->SetString(QStringLiteral("name"), QString::fromLatin1(AName));
        trigger->SetString(QStringLiteral("caption"), QString::fromLatin1(AName).toUpper());
        trigger->SetBoolean(QStringLiteral("visible"), AVisible);
        trigger->SetString(QStringLiteral("toolBar"), QString::fromLatin1(AToolBar));
        const plat::JsonPtr handler = plat::TJsonNode::Object();
        handler->SetString(QStringLiteral("triggerEvent"), QStringLiteral("onToolBarBtnClick"));
        // The trigger is stored as a single object in spite of the key's name; the save test below
        // reads it back in the same way.
        handler->Set(QStringLiteral("triggerObjList"), trigger);
        handler->Set(QStringLiteral("codeBlockList"), plat::TJsonNode::Array());
        const plat::JsonPtr &formula = AView.TemplateForm()->ClientFormulaJo();
        // The list is made on first use, so repeated calls append to the same one. The formula is
        // the template's own and is edited in place.
        if (!formula->Get(QStringLiteral("eventList")))
            formula->Set(QStringLiteral("eventList"), plat::TJsonNode::Array());
        formula->Get(QStringLiteral("eventList"))->Append(handler);
    }
    static QStringList MainButtons(const TTemplateDesignView &AView)
    {
        QStringList buttons;
        const TOrviToolBar2000 &bar = AView.FormMainToolBar();
        // One entry a button, as in "f6|审核|disabled"; an enabled button has no third part.
        for (int i = 0; i < bar.Count(); ++i)
            buttons << bar.Btns(i)->Name() + u'|' + bar.Btns(i)->Caption() +
                           (bar.Btns(i)->Enabled() ? QString() : QStringLiteral("|disabled"));
        return buttons;
    }
};

} // namespace

TEST_F(TTemplateDesignToolBarsTest, the_master_state_gives_the_main_toolbar_its_button_and_a_detail_state_none)
{
    const auto view = OpenSalesOrder();
    TOrviTableMap &details = Table(*view, u"订单明细"_qs);
    // Add returns the new field's index, which Items turns back into the field. The detail's state
    // field has its own caption, so a button made for it would show up in the list below.
    details.Items(details.Add(details.CreateStateField()))->SetCaption(QStringLiteral("明细状态"));

    view->RebuildFormMainToolBar();

    EXPECT_EQ(MainButtons(*view), QStringList{"f6|审核|disabled"});
}

TEST_F(TTemplateDesignToolBarsTest, visible_buttons_without_a_toolbar_join_the_main_toolbar_and_a_rebuild_keeps_them)
{
    const auto view = OpenSalesOrder();
    AddButton(*view, "b_print", true);
    AddButton(*view, "b_hidden", false);
    AddButton(*view, "b_hidden_named", false, "tb1");
    view->RebuildFormToolBars();
    // Kept from the first build to be compared by address after the second: an equal name alone
    // would not show that the button was reused.
    const TOrviToolBarBtn *print = view->FormMainToolBar().FindBtn(QStringLiteral("b_print"));

    view->RebuildFormToolBars();

    EXPECT_EQ(MainButtons(*view), QStringList({"b_print|B_PRINT|disabled", "f6|审核|disabled"}));
    EXPECT_EQ(view->FormMainToolBar().FindBtn(QStringLiteral("b_print")), print);
    EXPECT_FALSE(view->FormMainToolBar().Control()->actions().isEmpty());
}

TEST_F(TTemplateDesignToolBarsTest, the_content_layouts_toolbars_take_their_buttons_and_the_others_hide)
{
    // Two names that differ in case alone must stay two toolbars, with "A" and "C" on one and "B"
    // on the other.
    TToolBarsLayout layout({QStringLiteral("tb1"), QStringLiteral("TB1"), QStringLiteral("tb2")});
    const auto first = Btn("a", "tb1");
    const auto second = Btn("b", "TB1");
    const auto third = Btn("c", "tb1");
    // The layout has no "tb9", so the build has to pass this definition over.
    const auto missing = Btn("d", "tb9");
    TOrviToolBarDefineManager manager(&layout);
    for (const TOrviToolBarBtnDefine *btn : {first.get(), second.get(), third.get(), missing.get()})
        manager.GetToolBarDefine(btn->ToolBar).Add(btn);
    const TOrviToolBarBtn *before = nullptr;

    manager.BuildToolBar();
    // The button exists only after a first build, so its address is taken between the two.
    before = layout.GetToolBar(QStringLiteral("tb1"))->FindBtn(QStringLiteral("a"));
    manager.BuildToolBar();

    EXPECT_TRUE(manager.HasToolBar(QStringLiteral("TB1")));
    EXPECT_FALSE(manager.HasToolBar(QStringLiteral("Tb1")));
    EXPECT_EQ(layout.Captions(QStringLiteral("tb1")), QStringList({"A", "C"}));
    EXPECT_EQ(layout.Captions(QStringLiteral("TB1")), QStringList{"B"});
    EXPECT_TRUE(layout.Captions(QStringLiteral("tb2")).isEmpty());
    // "tb2" is the one toolbar without a definition, so it is the one to be hidden.
    EXPECT_EQ(layout.Hidden, QStringList{"tb2"});
    EXPECT_EQ(layout.GetToolBar(QStringLiteral("tb1"))->FindBtn(QStringLiteral("a")), before);
}

TEST_F(TTemplateDesignToolBarsTest, a_button_no_longer_on_its_definitions_leaves_the_toolbar)
{
    TToolBarsLayout layout({QStringLiteral("tb1")});
    const auto kept = Btn("a", "tb1");
    const auto dropped = Btn("b", "tb1");
    {
        // The first manager ends with this block while the layout and its toolbar stay, so the
        // second one meets a toolbar that already holds "A" and "B" and has to take "B" off.
        TOrviToolBarDefineManager manager(&layout);
        manager.GetToolBarDefine(QStringLiteral("tb1")).Add(kept.get());
        manager.GetToolBarDefine(QStringLiteral("tb1")).Add(dropped.get());
        manager.BuildToolBar();
    }
    TOrviToolBarDefineManager manager(&layout);
    manager.GetToolBarDefine(QStringLiteral("tb1")).Add(kept.get());

    manager.BuildToolBar();

    EXPECT_EQ(layout.Captions(QStringLiteral("tb1")), QStringList{"A"});
}

// A one-grid template has no tool bars: a button naming one is offered for
// removal and the save goes through.
TEST_F(TTemplateDesignToolBarsTest, a_one_grid_template_with_a_button_on_a_missing_toolbar_saves)
{
    const auto view = OpenDesigner(NewTemplatePath(QStringLiteral("单表格"), QStringLiteral(
        R"({"allowedLayoutDesignerList":["page"],"templateCode":"DB",
        "initValueList":{"catalogCaption":"销售","catalogId":"12"},"tableMapList":[{"name":"tableDefine0",
        "tableCaption":"主表","fillDirection":0,"fieldMapList":[{"caption":"编号","name":"f1","type":0,
        "col":1,"row":1,"isPrimaryKey":true}]}]})")));
    ASSERT_EQ(OpenErrorText(), u"(opened)");
    // Makes sure the premise holds: this layout is of the type "page" and not one with toolbars.
    ASSERT_EQ(view->StyleLayout().ContentLayout()->LayoutType(), u"page");
    AddButton(*view, "b_print", true, "tb1");
    view->SetIsChanged(true);
    // Answers the question whether the button should be removed; the loop below then finds no
    // handler left for it.
    FAnswers = {mrYes};

    ASSERT_TRUE(view->Save()) << FShown.join(u'\n').toStdString();

    EXPECT_TRUE(WasShown(QStringLiteral("B_PRINT按钮对应的工具栏已经不存在，是否自动删除")));
    for (const plat::JsonPtr &handler : view->TemplateForm()->ClientFormulaJo()->Get(QStringLiteral("eventList"))->Elements())
        if (const plat::JsonPtr trigger = handler->Get(QStringLiteral("triggerObjList"))) {
            EXPECT_NE(trigger->GetString(QStringLiteral("name")), u"b_print");
        }
    EXPECT_EQ(Posts().size(), 1);
}
