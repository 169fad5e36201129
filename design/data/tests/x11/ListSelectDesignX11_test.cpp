// The list select designer in the real program on a virtual X display: the
// demo's global goods list opened by its address. Through the X server, as
// a user does, the test clicks into the name box (the topmost white field
// down the page's middle under the tab row), retypes the name and presses "确定", the middle
// one of the three button captions at the page's bottom edge ("调试",
// "确定", "取消"); then it reads the definition back from the server.

#include "DataSpecDesignX11.h"

#include <gtest/gtest.h>

#include <QtGui/QImage>

namespace ListSelectDesignX11_test {

using quilltest::WaitFor;
using testpeer::TXWindow;

class ListSelectDesignX11 : public dataspecdesignx11::TDataSpecDesignX11Test
{
protected:
    static inline const QString GoodsList = QStringLiteral("/app/dataspec/func_list1");

    QString StoredCaption() const { return FServer.Get(GoodsList)->GetString("caption"); }
};

} // namespace ListSelectDesignX11_test

using namespace ListSelectDesignX11_test;

TEST_F(ListSelectDesignX11, a_user_renames_the_goods_list_and_saves_it)
{
    Start("quillgrid://" + FServer.HostPort() + GoodsList);
    ASSERT_TRUE(Shows(QStringLiteral("设计数据接口-列表选择"))) << CaptionsText();
    TXWindow page;
    const QImage picture = DesignerPicture(page);
    ASSERT_FALSE(picture.isNull()) << "no picture of the page";
    // The name box: the topmost white field down the page's middle below
    // the tab row, which touches the top edge.
    QList<QRect> fields = quilltest::WhiteFieldsUp(picture, picture.rect(), picture.width() / 2);
    fields.removeIf([](const QRect &AField) { return AField.top() == 0; });
    ASSERT_FALSE(fields.isEmpty()) << "the page shows no white field";
    const QPoint nameBox = page.Screen.topLeft() + fields.back().center();
    const QList<QRect> buttons =
        quilltest::TextRuns(picture, QRect(0, picture.height() - 44, picture.width(), 40));
    ASSERT_GE(buttons.size(), 3) << "no buttons at the bottom edge";
    const QPoint ok = page.Screen.topLeft() + buttons[buttons.size() - 2].center();

    ASSERT_TRUE(ClickAt(nameBox) && XDoTool({"key", "ctrl+a"}) && XDoTool({"type", "--delay", "40", "goods list"}))
        << "xdotool failed";
    ASSERT_TRUE(ClickAt(ok)) << "xdotool failed";

    EXPECT_TRUE(WaitFor([&] { return StoredCaption() == u"goodslist"; }, std::chrono::seconds(30)))
        << StoredCaption().toStdString();
    const plat::JsonPtr columns = FServer.Get(GoodsList)->Get("fieldList");
    ASSERT_TRUE(columns);
    EXPECT_EQ(columns->Count(), 2) << "the columns are saved as they were";
    EXPECT_TRUE(columns->At(0)->GetBoolean("isReturnValue")) << "the first column is the return column";
}
