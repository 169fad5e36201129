// A form whose style file is a space layout, opened from the demo application
// of the local platform server: 客户档案 form 1 with its master sheet docked
// at the top and its contacts in the client panel.

#include "UserFormPageFixture.h"

#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "GridDockSheetUnitView.h"
#include "OrviDockClient.h"
#include "OrviDockServer.h"
#include "OrviUserFormController.h"
#include "OrviUserFormLayout.h"
#include "SpaceRuntimeLayout.h"

#include <QtWidgets/QLabel>

#include <gtest/gtest.h>

namespace {

// Reads the opened form through its space layout: Space finds the layout, View a sheet's unit view
// in it, Text a cell of that view.
class TUserFormSpaceLayout : public userformviewtest::TUserFormPageFixture<TUserFormView>
{
protected:
    TUserFormSpaceLayout() : TUserFormPageFixture(quilltest::TServerData::Demo) {}

    TSpaceRuntimeLayout *Space() const
    {
        // Null when the form's content has another kind of layout, so the test asserts it before
        // it calls View.
        return dynamic_cast<TSpaceRuntimeLayout *>(FView->FormController().Layout().ContentLayout());
    }
    TGridDockSheetUnitView &View(const char *AName) const
    {
        return dynamic_cast<TGridDockSheetUnitView &>(*Space()->FindSheetUnitView(QString::fromLatin1(AName)));
    }
    static QString Text(const TGridDockSheetUnitView &AView, int ACol, int ARow)
    {
        return AView.Grid()->GetCells(ACol, ARow).GetText();
    }
};

TEST_F(TUserFormSpaceLayout, the_customer_archive_shows_its_master_and_its_contacts_in_two_unit_views)
{
    Open(QStringLiteral("/app/客户档案/1"));
    // isVisible is true only when the parents are shown too, so the checks below need the view on
    // screen.
    FView->show();

    ASSERT_TRUE(Space());
    EXPECT_EQ(FView->GetCaption(), "编辑:客户档案[C0001]");
    ASSERT_EQ(Space()->UnitViewList().Count(), 2);
    TGridDockSheetUnitView &master = View("sheet1");
    TGridDockSheetUnitView &contacts = View("sheet2");
    // isAncestorOf holds at any depth, so widgets between the panel and the unit view do not
    // matter.
    EXPECT_TRUE(Space()->DockServer().FindPanel(u"TopDockPanel"_qs)->isAncestorOf(&master));
    EXPECT_TRUE(Space()->DockServer().FindPanel(u"CustomDockPanel"_qs)->isAncestorOf(&contacts));
    EXPECT_TRUE(master.isVisible());
    EXPECT_TRUE(contacts.isVisible());
    EXPECT_EQ(master.TitleBar()->text(), "客户信息");
    EXPECT_TRUE(master.TitleBar()->isVisible());
    EXPECT_EQ(contacts.TitleBar()->text(), "联系人");
    EXPECT_EQ(Text(master, 2, 1), "C0001");
    EXPECT_EQ(Text(master, 2, 2), "华为");
    // Text takes the column first. Row 1 holds the headings, so the contacts stand in rows 2 and
    // 3.
    EXPECT_EQ(Text(contacts, 1, 1), "姓名");
    EXPECT_EQ(Text(contacts, 1, 2), "张伟");
    EXPECT_EQ(Text(contacts, 2, 2), "0755-28780001");
    EXPECT_EQ(Text(contacts, 1, 3), "李娜");
    // The row after the second contact is blank: the customer has two contacts and no more.
    EXPECT_EQ(Text(contacts, 1, 4), "");
    EXPECT_FALSE(master.DockClient()->CanFloat);
}

} // namespace
