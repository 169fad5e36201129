// Every procedure kind the program registers opens a configuration view in
// the logic designer, as the program's own start-up registration leaves
// the two registers.

#include "NewFormProcedureView.h"
#include "OrviDeviceProcedures.h"
#include "OrviFormStateProcedures.h"
#include "OrviFormNavigateProcedures.h"
#include "OrviModules.h"
#include "OrviProcedureRegister.h"
#include "OrviProcedureViewRegister.h"
#include "OrviVoipProcedures.h"

#include <QtCore/QStringList>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

#include <exception>
#include <set>
#include <typeindex>
#include <memory>
#include <vector>

namespace procedureviewcompletenesstest {

// The kinds the register lists that are configured nowhere.
const QStringList KindsWithoutViews{"doFormAction", "addExtraData", "designTemplate", "previewTemplate"};

struct TConfiguredProcedure
{
    QString Kind;
    std::unique_ptr<TOrviClientProcedure> Procedure;
};

// A procedure of every class a view must open: each kind the procedure
// register lists but the four above, then the classes other parts of the
// client make themselves.
std::vector<TConfiguredProcedure> ConfiguredProcedures(const TOrviProcedureRegister &AProcedures)
{
    std::vector<TConfiguredProcedure> result;
    for (int i = 0; i < AProcedures.Count(); ++i)
        if (!KindsWithoutViews.contains(AProcedures.Items(i).ProcedureName))
            result.push_back({AProcedures.Items(i).ProcedureName, AProcedures.Items(i).ProcedureClass.Create()});
    std::unique_ptr<TOrviClientProcedure> unlisted[] = {
        std::make_unique<TOrviSetFormOptionProcedure>(),    std::make_unique<TOrviCameraScanProcedure>(),
        std::make_unique<TOrviGetLocationProcedure>(),      std::make_unique<TOrviVoipLoginProcedure>(),
        std::make_unique<TOrviVoipRegistClientProcedure>(), std::make_unique<TOrviVoipUnRegistClientProcedure>()};
    for (std::unique_ptr<TOrviClientProcedure> &procedure : unlisted) {
        const QString kind = procedure->GetName();
        result.push_back({kind, std::move(procedure)});
    }
    return result;
}

// The kinds of those procedures for which AViews makes no view bound to
// the procedure (a placeholder class has none; a view of another kind
// refuses to bind), in the order above.
QStringList KindsAViewMisses(const TOrviProcedureRegister &AProcedures, const TOrviProcedureViewRegister &AViews)
{
    QStringList missed;
    QWidget owner;
    for (const TConfiguredProcedure &configured : ConfiguredProcedures(AProcedures))
        try {
            AViews.CreateView(*configured.Procedure, &owner);
        } catch (const std::exception &) {
            missed << configured.Kind;
        }
    return missed;
}

// The program's view rows of the configured classes, but those of AKind's class.
TOrviProcedureViewRegister ViewsWithout(const QString &AKind)
{
    TOrviProcedureViewRegister result;
    std::set<std::type_index> added;
    for (const TConfiguredProcedure &configured : ConfiguredProcedures(TOrviProcedureRegister::Instance())) {
        const std::type_index procedureClass = typeid(*configured.Procedure);
        if (configured.Kind == AKind || !added.insert(procedureClass).second)
            continue;
        try {
            result.Add(procedureClass, TOrviProcedureViewRegister::Instance().GetViewClass(*configured.Procedure));
        } catch (const std::exception &) {
            // The program has no row for it either.
        }
    }
    return result;
}

class TProcedureViewCompletenessTest : public ::testing::Test
{
protected:
    // The program's start, which runs once per process.
    TProcedureViewCompletenessTest() { TOrviModules::Initialize(); }

    static const TOrviProcedureViewRegister &Views() { return TOrviProcedureViewRegister::Instance(); }
    // None while the kind has no view.
    static TOrviClientProcedureViewClass ViewOf(const QString &AKind)
    {
        try {
            return Views().GetViewClass(*TOrviProcedureRegister::Instance().CreateProcedure(AKind));
        } catch (const std::exception &) {
            return nullptr;
        }
    }
};

// Runs once the views of the data sources, files and control properties
// are all registered.
TEST_F(TProcedureViewCompletenessTest, every_configured_kind_opens_a_view_bound_to_its_procedure)
{
    EXPECT_EQ(KindsAViewMisses(TOrviProcedureRegister::Instance(), Views()), QStringList());
    EXPECT_EQ(Views().Count(), 83);
}

TEST_F(TProcedureViewCompletenessTest, paired_kinds_share_their_view)
{
    const std::pair<const char *, const char *> pairs[] = {{"newForm", "openFormList"},
                                                           {"saveFormToFile", "loadFormFromFile"},
                                                           {"setMasterTableRowVisible", "setMasterTableColVisible"}};
    for (const auto &[first, second] : pairs) {
        SCOPED_TRACE(first);

        EXPECT_EQ(ViewOf(QString::fromLatin1(first)), ViewOf(QString::fromLatin1(second)));
    }
    EXPECT_EQ(ViewOf(QStringLiteral("newForm")), &NewProcedureView<TNewFormProcedureView>);
    EXPECT_NE(ViewOf(QStringLiteral("setMasterTableRowVisible")), nullptr);
}

TEST_F(TProcedureViewCompletenessTest, a_view_register_without_the_exit_row_is_named_by_the_check)
{
    const QStringList missedByProgram = KindsAViewMisses(TOrviProcedureRegister::Instance(), Views());

    QStringList missed = KindsAViewMisses(TOrviProcedureRegister::Instance(), ViewsWithout(QStringLiteral("exit")));

    EXPECT_TRUE(missed.removeOne(QStringLiteral("exit"))) << missed.join(u',').toStdString();
    EXPECT_EQ(missed, missedByProgram);
}

} // namespace procedureviewcompletenesstest
