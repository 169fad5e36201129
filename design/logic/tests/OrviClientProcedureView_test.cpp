/*
 * Tests a procedure view embedded in a host: when it counts as changed, what context the host
 * gives it, and how it creates and fills its expression editor. The subject is a small
 * caption-editing view, opened through OpenCaptionView, which reads a procedure from JSON, binds
 * the view to it and passes ownership to the fixture's Embed. Caller faces, template, script and
 * event are set up before the view is opened, and a new view is opened after each change. Results
 * are read from the view's recorded fields, the Notified counter and the editor's trees.
 */
#include "OrviClientProcedureView.h"

#include "OrviClientEventHandler.h"
#include "OrviCustomScript.h"
#include "logicdesign/LogicDesignTestBed.h"

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTreeWidget>

namespace procedureviewtest {

using namespace logicdesigntest;

// A view of any procedure's caption: the edit marks the view changed
// outside the update bracket, Save writes it back. It records what its
// caller offered when SetCaller ran, and whether the formula was there yet.
class TCaptionView : public TParamProcedureView
{
public:
    explicit TCaptionView(QWidget *AOwner) : TParamProcedureView(AOwner)
    {
        edtCaption = new QLineEdit(this);
        edtCaption->setObjectName(QStringLiteral("edtCaption"));
        connect(edtCaption, &QLineEdit::textChanged, this, [this] {
            // Filling the box with setText also emits textChanged, so without this test merely
            // showing a caption would count as an edit.
            if (!UpdateCtrl().IsUpdating())
                DoChanged();
        });
    }

    // Keeps only a pointer, so the procedure must outlive the view. It has to be called before
    // embedding, because InnerInitView uses the pointer without a null test.
    void InitProcedure(TOrviClientProcedure &AProcedure) override { FProcedure = &AProcedure; }
    bool CheckSave() override
    {
        // The count shows whether the host asked at all; the answer never blocks a save.
        ++Checks;
        return true;
    }
    QObject *Save() override
    {
        FProcedure->Caption = edtCaption->text().trimmed();
        // Called unconditionally, so even a save without edits leaves the view changed and
        // notifies once.
        DoChanged();
        return nullptr;
    }

    int Checks = 0;
    unsigned FacesSeen = 0;
    bool FormulaSetBeforeCaller = false;

protected:
    void InnerInitView() override { edtCaption->setText(FProcedure->Caption); }
    void SetCaller(IOrviCaller *ACaller) override
    {
        TParamProcedureView::SetCaller(ACaller);
        // Read right after the base class has taken the caller, so true would mean the formula had
        // arrived earlier.
        FormulaSetBeforeCaller = ClientFormula() != nullptr;
        // Each cast probes one interface and adds its bit, so a caller offering layout and toolbar
        // but no designer gives cfLayout | cfToolBar. A null caller gives 0.
        FacesSeen = (dynamic_cast<IOrviFormDesignerInfo *>(ACaller) ? cfDesigner : 0u) |
                    (dynamic_cast<IOrviFormLayoutInfo *>(ACaller) ? cfLayout : 0u) |
                    (dynamic_cast<IOrviToolBarList *>(ACaller) ? cfToolBar : 0u);
    }

private:
    QLineEdit *edtCaption;
    TOrviClientProcedure *FProcedure = nullptr;
};

class TOrviClientProcedureViewTest : public TLogicDesignFixture
{
protected:
    TCaptionView &OpenCaptionView(const QString &AProcedureJson = QStringLiteral(R"({"name":"refresh","caption":"刷新"})"))
    {
        // The old view goes first because it still points at the procedure replaced on the next
        // line.
        View.reset();
        Procedure = ReadProcedure(AProcedureJson);
        auto view = std::make_unique<TCaptionView>(&Page);
        view->InitProcedure(*Procedure);
        // Taken before the move: ownership passes to Embed, but the object stays where it is, so
        // the reference remains valid.
        TCaptionView &result = *view;
        Embed(std::move(view), QStringLiteral("CondtionBlock"));
        return result;
    }
    // The unchecked cast holds only after OpenCaptionView has put a TCaptionView into View.
    TCaptionView &Shown() const { return static_cast<TCaptionView &>(*View); }
    TExpressView &Editor()
    {
        TExpressView *editor = Shown().GetParamExpressView();
        // An ASSERT needs a void function, so a missing editor ends the test by exception and
        // callers can rely on the reference.
        if (!editor)
            throw std::runtime_error("no expression editor");
        return *editor;
    }
    static QStringList TopTexts(const QTreeWidget &ATree)
    {
        QStringList texts;
        for (int i = 0; i < ATree.topLevelItemCount(); ++i)
            texts << ATree.topLevelItem(i)->text(0);
        return texts;
    }
};

TEST_F(TOrviClientProcedureViewTest, a_view_only_filled_is_unchanged_and_its_host_skips_the_check)
{
    TCaptionView &view = OpenCaptionView();
    const QString before = SavedJson();

    ASSERT_TRUE(SaveView());

    // Nothing was typed, so the host went straight to Save. The changed mark and the single
    // notification below come from the DoChanged call in there.
    EXPECT_EQ(view.Checks, 0);
    EXPECT_EQ(Control<QLineEdit>("edtCaption").text(), "刷新");
    EXPECT_TRUE(view.Changed());
    EXPECT_EQ(Notified, 1);
    EXPECT_EQ(SavedJson(), before);
}

TEST_F(TOrviClientProcedureViewTest, an_edit_marks_the_view_changed_and_the_host_checks_before_saving)
{
    TCaptionView &view = OpenCaptionView();
    EXPECT_FALSE(view.Changed());

    Type("edtCaption", QStringLiteral("重新加载"));
    // Typing may notify more than once, so the count is noted here and only the one further
    // notification from saving is pinned down.
    const int notifiedByTyping = Notified;
    ASSERT_TRUE(SaveView());

    EXPECT_EQ(view.Checks, 1);
    EXPECT_GT(notifiedByTyping, 0);
    EXPECT_EQ(Notified, notifiedByTyping + 1);
    EXPECT_TRUE(view.Changed());
    EXPECT_EQ(Procedure->Caption, "重新加载");
}

TEST_F(TOrviClientProcedureViewTest, the_caller_is_set_first_and_offers_exactly_its_faces)
{
    // The conversions give the list one element type, since combined flags and single enumerators
    // would otherwise differ.
    for (const unsigned faces : {unsigned(cfNone), unsigned(cfDesigner), unsigned(cfLayout | cfToolBar), unsigned(cfAll)}) {
        SCOPED_TRACE(faces);
        SetCallerFaces(faces);

        TCaptionView &view = OpenCaptionView();

        EXPECT_EQ(view.FacesSeen, faces);
        EXPECT_FALSE(view.FormulaSetBeforeCaller);
        EXPECT_EQ(view.ClientFormula(), Formula.get());
        EXPECT_EQ(view.SrcTemplate(), Template.get());
        EXPECT_EQ(view.Caller(), Host.Caller());
    }
}

TEST_F(TOrviClientProcedureViewTest, the_editor_is_made_once_and_its_tables_are_rebuilt_each_time)
{
    OpenCaptionView();
    TExpressView *first = &Editor();
    const QStringList tables = TopTexts(*first->tvTableList);
    // A marker row, owned by the tree. It would still be listed below if the second request reused
    // the tree without refilling it.
    new QTreeWidgetItem(first->tvTableList, QStringList{QStringLiteral("旧表")});

    TExpressView *second = &Editor();

    EXPECT_EQ(second, first);
    // Being a child of the view, the editor is destroyed together with it.
    EXPECT_EQ(second->parent(), View.get());
    EXPECT_EQ(second->SelfTemplate(), Template.get());
    EXPECT_EQ(TopTexts(*second->tvTableList), tables);
    EXPECT_EQ(tables, QStringList{"本表单"});
}

TEST_F(TOrviClientProcedureViewTest, a_tree_form_list_offers_its_master_again_as_parent_form)
{
    // The parent form row needs both conditions, a child template and a form list; the last two
    // cases each drop one of them.
    const struct
    {
        const char *Name;
        unsigned Variants;
        bool IsFormList;
        QStringList Tables;
    } cases[] = {
        {"tree form list", tvChild, true, {"本表单", "父表单"}},
        {"tree form", tvChild, false, {"本表单"}},
        {"form list", tvSalesOrder, true, {"本表单"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        UseTemplate(MakeTemplate(c.Variants));
        Host.InitEvent(nullptr, c.IsFormList);
        OpenCaptionView();

        TExpressView &editor = Editor();

        EXPECT_EQ(TopTexts(*editor.tvTableList), c.Tables);
    }
}

TEST_F(TOrviClientProcedureViewTest, event_parameters_show_only_for_an_event_that_has_them)
{
    OpenCaptionView();
    EXPECT_TRUE(Editor().tvCustomParam->isHidden());

    Host.InitEvent(Formula->GetVoipIncomingCallEvent(), false);
    OpenCaptionView();
    TExpressView &editor = Editor();

    EXPECT_FALSE(editor.tvCustomParam->isHidden());
    EXPECT_EQ(editor.tvCustomParam->headerItem()->text(0), "事件参数");
    EXPECT_GT(editor.tvCustomParam->topLevelItemCount(), 0);
}

TEST_F(TOrviClientProcedureViewTest, an_event_table_joins_the_editor_unless_it_is_the_template)
{
    const std::unique_ptr<TOrviUserTemplate> other = MakeTemplate();
    // Must live as long as the loop, because the second case's trigger points into it.
    const struct
    {
        const char *Name;
        IOrviBizClass *Trigger;
        int ExtraTables;
    } cases[] = {
        {"the template", Template.get(), 0},
        {"another template's table", other->FindDetailTableByCaption(QStringLiteral("订单明细")), 1},
    };
    OpenCaptionView();
    // Baseline without an event. Only the difference counts: with N children here, the template as
    // trigger must give N again and the foreign detail table N + 1.
    const int plain = Editor().tvTableList->topLevelItem(0)->childCount();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        TOrviTableEventHandler event(QStringLiteral("onDataListRowClick"));
        event.Template = Template.get();
        event.SetBizClass(c.Trigger);
        Host.InitEvent(&event, false);
        OpenCaptionView();

        const int children = Editor().tvTableList->topLevelItem(0)->childCount();

        EXPECT_EQ(children, plain + c.ExtraTables);
        // The event is local to this iteration, so the view is destroyed and the host given a null
        // event before it goes out of scope.
        View.reset();
        Host.InitEvent(nullptr, false);
    }
}

TEST_F(TOrviClientProcedureViewTest, the_editor_offers_the_formulas_own_functions)
{
    Formula->ScriptFuncs().InitScript(QStringLiteral("function twice(a) { return a * 2; }"));
    OpenCaptionView();

    TExpressView &editor = Editor();

    QStringList catalogues;
    for (int i = 0; i < editor.tvFunc->topLevelItem(0)->childCount(); ++i)
        catalogues << editor.tvFunc->topLevelItem(0)->child(i)->text(0);
    // An exact count catches a duplicated catalogue as well as a missing one.
    EXPECT_EQ(catalogues.count(QStringLiteral("自定义函数")), 1);
}

TEST_F(TOrviClientProcedureViewTest, an_expression_box_takes_the_confirmed_text_trimmed)
{
    OpenCaptionView();
    QStringList seen;
    OnExpressView = [&seen](TExpressView &AEditor) { seen << AEditor.ExpressStr(); };
    QString text = QStringLiteral("  本表单.客户 ");

    ExpressAnswer = QStringLiteral(" 本表单.联系人  ");
    const bool confirmed = Shown().EditByParamExpressView(text);
    // The text is passed by reference and goes into the second call too, so the confirmed result
    // is copied first.
    const QString confirmedText = text;
    // With no answer set, the next editor is cancelled: the call returns false and the text keeps
    // its earlier value.
    ExpressAnswer.reset();
    const bool cancelled = Shown().EditByParamExpressView(text);

    // Each editor opens with trimmed text: first the original without its outer blanks, then the
    // answer confirmed in the first round.
    EXPECT_EQ(seen, (QStringList{"本表单.客户", "本表单.联系人"}));
    EXPECT_TRUE(confirmed);
    EXPECT_EQ(confirmedText, "本表单.联系人");
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(text, "本表单.联系人");
}

} // namespace procedureviewtest
