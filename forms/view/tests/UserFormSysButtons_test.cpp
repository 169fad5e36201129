// The system toolbar buttons of form 5001 opened in its page: a client
// formula saved before they existed (version 0) gets them when the form
// opens; a newer one keeps its own.

#include "UserFormPageFixture.h"

#include "OrviFormCtrlCenter.h"
#include "OrviToolBar.h"
#include "OrviUserFormController.h"
#include "OrviUserFormEventAnalyser.h"

#include <gtest/gtest.h>

namespace UserFormSysButtons_test {

class TUserFormSysButtons : public userformviewtest::TUserFormPageFixture<TUserFormView>
{
protected:
    // Form 5001 with every right and a client formula of that version without handlers.
    void OpenWithFormula(int AVersion)
    {
        OpenEdited([AVersion](const plat::JsonPtr &AForm) {
            AForm->Get(QStringLiteral("classInfo"))
                ->Set(QStringLiteral("clientFormula"),
                      plat::TJsonNode::Parse(QStringLiteral(R"({"version":%1,"eventList":[]})").arg(AVersion)));
            AForm->Set(QStringLiteral("permissionList"),
                       plat::TJsonNode::Parse(QStringLiteral(R"(["query","update","create","lock"])")));
        });
    }
    // The toolbar's buttons, "-" before a hidden one.
    QStringList Buttons() const
    {
        QStringList result;
        const TOrviToolbarManager &manager = *FView->FormController().EventAnalyser().ToolBarManager();
        for (int i = 0; i < manager.BtnCount(); ++i)
            result << (manager.Btns(i)->Visible() ? QString() : QStringLiteral("-")) + manager.Btns(i)->Name();
        return result;
    }
};

} // namespace UserFormSysButtons_test

using namespace UserFormSysButtons_test;

TEST_F(TUserFormSysButtons, a_formula_of_version_0_shows_the_fifteen_system_buttons)
{
    OpenWithFormula(0);

    // A form opened outside a list has no next form to go to.
    EXPECT_EQ(Buttons(), (QStringList{"s_save", "s_new", "-s_preForm", "-s_nextForm", "s_lock", "s_print", "s_preview",
                                      "s_exportExcel", "s_insertColLeft", "s_insertColRight", "s_deleteCol",
                                      "s_insertRowAbove", "s_insertRowDown", "s_deleteRow", "s_exit"}));
}

TEST_F(TUserFormSysButtons, a_formula_of_version_1_keeps_its_own_buttons)
{
    OpenWithFormula(1);

    EXPECT_EQ(Buttons(), QStringList());
}
