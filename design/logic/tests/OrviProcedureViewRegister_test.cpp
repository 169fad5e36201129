/*
 * Checks how a procedure gets the view that edits it: the register is searched by the procedure's
 * class, the view is created under a parent widget and then bound through InitProcedure. Failures
 * come out as EOrviException, either because the class has no entry or because binding raises, and
 * the parent must then be left without a child. The fixture cases go through the static
 * CreateProcedureView, while the last one builds a register of its own.
 */
#include "OrviProcedureViewRegister.h"

#include "NoParamProcedureView.h"
#include "OrviException.h"
#include "OrviFormStateProcedures.h"
#include "OrviVoipProcedures.h"
#include "logicdesign/LogicDesignTestBed.h"

#include <QtCore/QEventLoop>
#include <QtCore/QTimer>

namespace viewregistertest {

using namespace logicdesigntest;

// A kind of the program that nobody gave a view of its own.
class TTestSaveFormProcedure : public TOrviSaveFormProcedure
{
public:
    // Overridden so that the refusal carries this class's name and not that of its base.
    QString ClassName() const override { return QStringLiteral("TTestSaveFormProcedure"); }
};

// A view that cannot be bound.
class TUnbindableView : public TOrviClientProcedureView
{
public:
    using TOrviClientProcedureView::TOrviClientProcedureView;
    // Raises after the view has been constructed under its parent, the moment at which a half-made
    // view could be left behind.
    void InitProcedure(TOrviClientProcedure &) override { RaiseOrviError(QStringLiteral("不能绑定")); }
};

class TOrviProcedureViewRegisterTest : public TLogicDesignFixture
{
protected:
    // The message CreateProcedureView raises for the procedure; empty when it made a view.
    QString RefusalOf(TOrviClientProcedure &AProcedure)
    {
        try {
            // A view made on success is released at the end of this statement, so Page does not
            // collect children between calls.
            TOrviProcedureViewRegister::CreateProcedureView(AProcedure, &Page);
        } catch (const EOrviException &E) {
            return E.Message();
        }
        return QString();
    }
};

TEST_F(TOrviProcedureViewRegisterTest, kinds_without_a_view_are_refused_with_their_class_name)
{
    const struct
    {
        // The class name is listed beside the id because it cannot be derived from it:
        // previewTemplate belongs to TOrviPreviewTemplateDefine, without the Procedure ending of
        // the others.
        const char *Kind;
        const char *ClassName;
    } cases[] = {
        {"doFormAction", "TOrviDoFormActionProcedure"},
        {"addExtraData", "TOrviAddExtraDataProcedure"},
        {"designTemplate", "TOrviDesignTemplateProcedure"},
        {"previewTemplate", "TOrviPreviewTemplateDefine"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Kind);
        // The JSON holds nothing but the name, for example {"name":"doFormAction"}; that is enough
        // to make a procedure of the kind.
        const std::unique_ptr<TOrviClientProcedure> procedure = ReadProcedure(QStringLiteral(R"({"name":"%1"})").arg(c.Kind));

        const QString refusal = RefusalOf(*procedure);

        EXPECT_EQ(refusal, QStringLiteral("PrcedureViewClass[%1]没有找到，请联系开发人员检查!").arg(c.ClassName));
        // The refusal comes without leaving a widget on the page.
        EXPECT_TRUE(Page.children().isEmpty());
    }
}

TEST_F(TOrviProcedureViewRegisterTest, a_subclass_of_a_registered_kind_has_no_view)
{
    TTestSaveFormProcedure procedure;

    // The base kind saveForm does have a view, but the lookup takes the exact class and does not
    // fall back to the base.
    EXPECT_EQ(RefusalOf(procedure), "PrcedureViewClass[TTestSaveFormProcedure]没有找到，请联系开发人员检查!");
}

TEST_F(TOrviProcedureViewRegisterTest, a_refusal_inside_a_host_slot_is_shown_and_the_loop_goes_on)
{
    TTestSaveFormProcedure procedure;
    QEventLoop loop;
    bool later = false;

    QTimer::singleShot(0, [&] {
        ShowingException([&] { TOrviProcedureViewRegister::CreateProcedureView(procedure, &Page); });
    });
    // Nothing else ends the loop, so exec returns normally only if the error raised in the other
    // slot stayed inside it.
    QTimer::singleShot(0, [&] {
        later = true;
        loop.quit();
    });
    loop.exec();

    EXPECT_EQ(Errors, QStringList{"PrcedureViewClass[TTestSaveFormProcedure]没有找到，请联系开发人员检查!"});
    EXPECT_TRUE(later);
    EXPECT_TRUE(Page.children().isEmpty());
}

TEST_F(TOrviProcedureViewRegisterTest, one_procedure_given_twice_gets_two_views_bound_to_it)
{
    const std::unique_ptr<TOrviClientProcedure> procedure = ReadProcedure(QStringLiteral(R"({"name":"saveForm"})"));

    const auto first = TOrviProcedureViewRegister::CreateProcedureView(*procedure, &Page);
    const auto second = TOrviProcedureViewRegister::CreateProcedureView(*procedure, &Page);

    ASSERT_NE(first, second);
    EXPECT_EQ(first->parent(), &Page);
    for (const auto *view : {first.get(), second.get()}) {
        const auto *noParam = dynamic_cast<const TNoParamProcedureView *>(view);
        ASSERT_TRUE(noParam);
        // Both views point at the very object passed in, not at copies, so the caller must keep
        // the procedure alive as long as either view.
        EXPECT_EQ(noParam->Procedure(), procedure.get());
    }
}

TEST_F(TOrviProcedureViewRegisterTest, every_kind_without_settings_gets_the_no_parameter_view)
{
    const char *kinds[] = {"voipLogin", "acceptCall", "releaseCall", "registVoipClient", "unregistVoipClient",
                           "break", "deleteSelectRow", "deleteSelectCol", "insertRow", "insertCol", "lockForm",
                           "lockFormlistForm", "nextForm", "pivotTableView", "quickEdit", "showCustomFilter",
                           "exportToCSV", "toggleFormListMultiCheck", "saveForm", "checkForm", "refresh",
                           "openDudedododSearchPage"};
    const std::unique_ptr<TOrviClientProcedure> voip[] = {std::make_unique<TOrviVoipLoginProcedure>(),
                                                          std::make_unique<TOrviVoipRegistClientProcedure>(),
                                                          std::make_unique<TOrviVoipUnRegistClientProcedure>()};
    for (const char *kind : kinds) {
        SCOPED_TRACE(kind);
        // Three of the softphone kinds are made by the call centre, not by id.
        std::unique_ptr<TOrviClientProcedure> byId = TOrviProcedureRegister::Instance().CreateProcedure(kind);
        TOrviClientProcedure *procedure = byId.get();
        // A match in voip takes the place of whatever the register gave for the id; the assertion
        // below stops the test if neither source had the kind.
        for (const auto &made : voip)
            if (made->GetName() == QLatin1String(kind))
                procedure = made.get();
        ASSERT_TRUE(procedure);

        // Declared after byId, so in each pass the view is destroyed before the procedure it is
        // bound to.
        const auto view = TOrviProcedureViewRegister::CreateProcedureView(*procedure, &Page);

        EXPECT_TRUE(dynamic_cast<TNoParamProcedureView *>(view.get()));
    }
}

TEST(TOrviProcedureViewRegister, a_class_is_registered_once_and_an_unbindable_view_is_freed)
{
    TOrviProcedureViewRegister views;
    views.Add<TOrviRefreshProcedure, TUnbindableView>();
    TOrviRefreshProcedure refresh;
    QWidget page;

    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's argument.
    EXPECT_THROW((views.Add<TOrviRefreshProcedure, TNoParamProcedureView>()), EOrviException);
    EXPECT_THROW(views.CreateView(refresh, &page), EOrviException);

    EXPECT_EQ(views.Count(), 1);
    // The register hands out a factory function, so comparing addresses shows that the refused
    // second Add did not replace the first entry.
    EXPECT_EQ(views.GetViewClass(refresh), &NewProcedureView<TUnbindableView>);
    // The view was already a child of page when binding raised; an empty child list proves it was
    // deleted.
    EXPECT_TRUE(page.children().isEmpty());
}

} // namespace viewregistertest
