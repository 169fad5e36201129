/*
 * Tests choosing a catalogue for the open-catalogue procedure: the view shows the stored caption,
 * its button drops down a picker, and the picked node reaches the procedure on saving. The picker
 * is a window of its own, so the test finds it among the application's top-level widgets.
 */
#include "ToolProcedureViews.h"

#include "FormViewsTestBed.h"
#include "OrviCatalogSelectView.h"
#include "OrviFormNavigateProcedures.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

namespace opencatalogviewtest {

class TOpenCatalogViewTest : public formviewstest::TFormViewsFixture
{
protected:
    // The picker the view dropped down; none before.
    static TOrviCatalogSelectView *Picker()
    {
        // Returns the first match, which suffices while only one picker exists. The pointer is
        // borrowed and must not be deleted by the test.
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *picker = dynamic_cast<TOrviCatalogSelectView *>(widget))
                return picker;
        return nullptr;
    }
    TOrviOpenCatalogProcedure &Catalog() const { return dynamic_cast<TOrviOpenCatalogProcedure &>(*Procedure); }
};

TEST_F(TOpenCatalogViewTest, the_picked_catalogue_is_saved_with_the_procedures_caption)
{
    OpenAs<TOpenCatalogProcedureView>(QStringLiteral(
        R"({"name": "openCatalog", "caption": "打开资料", "catalogId": "11", "catalogCaption": "A"})"));
    EXPECT_EQ(Control<QLineEdit>("btnEdtCatalog").text(), "A");
    EXPECT_TRUE(Control<QWidget>("pnlName").isHidden());

    Click("btnCatalog");
    TOrviCatalogSelectView *picker = Picker();
    ASSERT_NE(picker, nullptr);
    QString caption;
    // Makes sure that node 12 is known to the picker before the test reports it as picked.
    EXPECT_TRUE(picker->GetCatalogCaption(QStringLiteral("12"), caption));
    // Calls the selection callback directly, caption first and id second, in place of a click in
    // the tree.
    picker->OnSelectNode(QStringLiteral("C"), QStringLiteral("12"));
    picker->hide();

    EXPECT_EQ(Control<QLineEdit>("btnEdtCatalog").text(), "C");
    EXPECT_TRUE(View->Changed());
    EXPECT_TRUE(SaveView());
    EXPECT_EQ(Catalog().CatalogID, "12");
    EXPECT_EQ(Catalog().CatalogCaption, "C");
    // The catalogue's caption and the procedure's own are separate values; picking C must not
    // rename the procedure.
    EXPECT_EQ(Catalog().Caption, "打开资料");
}

} // namespace opencatalogviewtest
