// The demo's folder 销售 in the real program on a virtual X display
// (DemoClientX11.h): the user follows the link to the folder's settings,
// which open on the name, types a new name and presses Enter, which is OK;
// the server's catalogue then holds the new name.

#include "DemoClientX11.h"

namespace FolderPropViewX11_test {

using quilltest::WaitFor;
using testpeer::TXWindow;

class FolderPropViewX11 : public quilltest::TDemoClientX11Test
{
protected:
    QString SalesCaption() const
    {
        const plat::JsonPtr top = FServer.Get("/app/catalog")->Get("treeDataList");
        for (const plat::JsonPtr &folder : top->Get("subCatalogList")->Elements())
            if (folder->GetString("orviId") == u"13")
                return folder->GetString("caption");
        return {};
    }
};

} // namespace FolderPropViewX11_test

using namespace FolderPropViewX11_test;

TEST_F(FolderPropViewX11, a_user_renames_a_folder_in_its_settings)
{
    Start("quillgrid://" + FServer.HostPort() + "/app/folder/13");
    ASSERT_TRUE(Shows(QStringLiteral("文件夹设置"))) << CaptionsText();
    const TXWindow page = SettledPage();
    ASSERT_NE(page.Id, 0u);
    ASSERT_EQ(SalesCaption(), QStringLiteral("销售"));

    ASSERT_TRUE(XDoTool({"key", "ctrl+a"}));
    ASSERT_TRUE(XDoTool({"type", "--delay", "40", "Sales2"}));
    ASSERT_TRUE(XDoTool({"key", "Return"}));

    EXPECT_TRUE(WaitFor([&] { return SalesCaption() == QStringLiteral("Sales2"); }, std::chrono::seconds(30)))
        << SalesCaption().toStdString() << " " << FServer.Paths().join(", ").toStdString();
    EXPECT_TRUE(FServer.Paths().contains(QStringLiteral("POST /app/folder/13")))
        << FServer.Paths().join(", ").toStdString();
}
