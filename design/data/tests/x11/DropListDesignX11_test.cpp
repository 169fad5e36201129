// The drop list designer in the real program on a virtual X display: the
// demo's payment terms opened by their address. The stored list shows its
// third value without a key, which no save passes; as a user does, the
// test clicks the fixed-value grid's current cell (its first key), goes
// down two rows with the arrow keys, types the missing key and presses
// "确定"; then it reads the list back from the server.

#include "DataSpecDesignX11.h"

#include <gtest/gtest.h>

namespace DropListDesignX11_test {

using quilltest::WaitFor;

class DropListDesignX11 : public dataspecdesignx11::TDataSpecDesignX11Test
{
protected:
    static inline const QString PaymentTerms = QStringLiteral("/app/dataspec/func_singlelist1");

    QString StoredKeys() const
    {
        const plat::JsonPtr values = FServer.Get(PaymentTerms)->Get("fixedValueList");
        return values ? values->Get("keyList")->AsJson() : QString();
    }
};

} // namespace DropListDesignX11_test

using namespace DropListDesignX11_test;

TEST_F(DropListDesignX11, a_user_keys_the_third_value_and_saves_the_list)
{
    Start("quillgrid://" + FServer.HostPort() + PaymentTerms);
    ASSERT_TRUE(Shows(QStringLiteral("设计数据接口-下拉列表"))) << CaptionsText();
    testpeer::TXWindow page;
    const QImage picture = DesignerPicture(page);
    ASSERT_FALSE(picture.isNull()) << "no picture of the page";
    const QRect firstKey = CurrentCell(picture);
    ASSERT_TRUE(firstKey.isValid()) << "the fixed-value grid shows no current cell";
    const QPoint ok = OkButton(page, picture);
    ASSERT_FALSE(ok.isNull()) << "no buttons at the bottom edge";

    ASSERT_TRUE(ClickAt(page.Screen.topLeft() + firstKey.center())) << "xdotool failed";
    ASSERT_TRUE(XDoTool({"key", "Down", "Down"}) && XDoTool({"type", "--delay", "60", "monthly"})
                && XDoTool({"key", "Return"}))
        << "xdotool failed";
    ASSERT_TRUE(ClickAt(ok)) << "xdotool failed";

    EXPECT_TRUE(WaitFor([&] { return StoredKeys() == R"(["cash","card","monthly"])"; }, std::chrono::seconds(30)))
        << StoredKeys().toStdString();
}
