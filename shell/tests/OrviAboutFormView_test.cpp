#include "OrviAboutFormView.h"

#include "BrowserTestBed.h"
#include "OrviLocalPages.h"
#include "ShapeDocumentClasses.h"

#include <OrviDrawPanel.h>

#include <gtest/gtest.h>

#include <QtWidgets/QTabBar>

using quilltest::WaitFor;

namespace {

class OrviAboutFormViewTest : public browsertest::TLocalPagesTest
{
protected:
    void SetUp() override
    {
        shelltest::RegisterDocumentClasses();
        TLocalPagesTest::SetUp();
    }
};

// The built-in document as it is, loaded into a draw panel of its own.
class TPlainAbout final : public TOrviAboutFormView
{
public:
    using TOrviAboutFormView::TOrviAboutFormView;
    QString Document() const { return DefaultDocument(); }
};

} // namespace

TEST_F(OrviAboutFormViewTest, the_built_in_document_is_a_720_by_440_box_with_a_close_button)
{
    TPlainAbout about(nullptr);
    TOrviDrawPanel panel;

    panel.SetAsJson(about.Document());

    GxNewShapeIntfs::IShape *box = panel.ShapeManager()->GetChild(0).get();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetName(), "aboutPanel");
    EXPECT_EQ(box->GetWidth(), 720);
    EXPECT_EQ(box->GetHeight(), 440);
    bool close = false;
    for (int index = 0; index < box->GetCount(); ++index)
        close |= box->GetChild(index)->GetName() == "CloseBtn";
    EXPECT_TRUE(close);
}

TEST_F(OrviAboutFormViewTest, the_about_page_reads_about_shows_no_tab_icon_and_no_close_button)
{
    Form->NavigateTyped("quillgrid://about", datComm);

    ASSERT_TRUE(WaitFor([this] { return Form->Tabs().tabText(0) == "关于"; }));
    ASSERT_TRUE(WaitFor([this] { return Form->TabImage(0) == -1; }));
    auto *view = Form->findChild<TOrviAboutFormView *>();
    ASSERT_NE(view, nullptr);
    EXPECT_NE(view->FindShape("aboutPanel"), nullptr);
    EXPECT_EQ(view->FindShape("CloseBtn"), nullptr);
    EXPECT_EQ(Pages.Count(), 0u);
}
