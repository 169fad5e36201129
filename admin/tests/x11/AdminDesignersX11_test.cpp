// The demo's external database template in the real program on a virtual X
// display: its designer opens from its address with the registered columns
// of ERP's 订单表 first, and a user presses "确定" (the last but one button
// caption along the page's bottom edge); the server then holds the saved
// template with the same three fields and key.
#include "../../../design/data/tests/x11/DataSpecDesignX11.h"

#include <gtest/gtest.h>

#include <QtGui/QImage>

namespace AdminDesignersX11_test {

using quilltest::WaitFor;

class AdminDesignersX11 : public dataspecdesignx11::TDataSpecDesignX11Test
{
protected:
    static inline const QString OrderTemplate = QStringLiteral("/admin/dbsource/订单表");

    plat::JsonPtr Stored() const { return FServer.Get(OrderTemplate); }
};

} // namespace AdminDesignersX11_test

using namespace AdminDesignersX11_test;

TEST_F(AdminDesignersX11, a_user_saves_the_external_order_template)
{
    Start("quillgrid://" + FServer.HostPort() + OrderTemplate);
    ASSERT_TRUE(Shows(QStringLiteral("外部表单模板定义"))) << CaptionsText();
    const testpeer::TXWindow page = SettledPage();
    const QImage picture = quilltest::XwdImage(Picture(page.Id));
    ASSERT_FALSE(picture.isNull()) << "no picture of the page";
    const QPoint ok = OkButton(page, picture);
    ASSERT_FALSE(ok.isNull()) << "no buttons at the bottom edge";

    ASSERT_TRUE(ClickAt(ok)) << "xdotool failed";

    EXPECT_TRUE(WaitFor([&] { return Stored()->GetInteger("orviVersion") == 2; }, std::chrono::seconds(30)))
        << Stored()->AsJson().toStdString();
    const plat::JsonPtr master = Stored()->Get("tableMapList")->At(0);
    QStringList fields;
    for (const plat::JsonPtr &field : master->Get("fieldMapList")->Elements())
        fields << field->GetString("name") + u'|' + field->GetString("caption");
    EXPECT_EQ(fields, (QStringList{"orderNo|订单号", "customer|客户", "amount|金额"}));
    EXPECT_EQ(master->GetString("objectIdFieldName"), QStringLiteral("orderNo"));
    EXPECT_EQ(Stored()->GetString("type"), QStringLiteral("foreignForm"));
}
