// The demo's designers in the real program on a virtual X display. The
// external database template opens from its address with the registered
// columns of ERPDB's 订单表 first, and a user presses "确定" (the last but one
// button caption along the page's bottom edge); the server then holds the
// saved template with the same three fields and key. The sales dashboard
// opens with DudeDodod's page of the template in its web view, and a user
// presses the page's own "关闭" (the first text below the tool bar's band
// that the page draws at the web view's left), which closes the designer.
#include "../../../design/data/tests/x11/DataSpecDesignX11.h"

#include <gtest/gtest.h>

#include <QtGui/QImage>

namespace AdminDesignersX11_test {

using quilltest::WaitFor;

class AdminDesignersX11 : public dataspecdesignx11::TDataSpecDesignX11Test
{
protected:
    static inline const QString OrderTemplate = QStringLiteral("/admin/dbsource/订单表");
    static inline const QString SalesDashboard = QStringLiteral("/admin/pinboard/销售看板");

    plat::JsonPtr Stored() const { return FServer.Get(OrderTemplate); }
    // Opens the designer at AAddress, captioned ACaption, and presses "确定".
    void PressOk(const QString &AAddress, const QString &ACaption)
    {
        Start("quillgrid://" + FServer.HostPort() + AAddress);
        ASSERT_TRUE(Shows(ACaption)) << CaptionsText();
        testpeer::TXWindow page;
        const QImage picture = DesignerPicture(page);
        ASSERT_FALSE(picture.isNull()) << "no picture of the page";
        const QPoint ok = OkButton(page, picture);
        ASSERT_FALSE(ok.isNull()) << "no buttons at the bottom edge";
        ASSERT_TRUE(ClickAt(ok)) << "xdotool failed";
    }
    // The runs of rows of AArea that hold a dark pixel, top down.
    static QList<QRect> TextLinesDown(const QImage &AImage, const QRect &AArea)
    {
        QList<QRect> lines;
        bool inside = false;
        for (int y = AArea.top(); y <= AArea.bottom(); ++y) {
            bool dark = false;
            for (int x = AArea.left(); x <= AArea.right() && !dark; ++x)
                dark = quilltest::IsDark(AImage.pixel(x, y));
            if (dark && !inside)
                lines.append(QRect(AArea.left(), y, AArea.width(), 1));
            else if (dark)
                lines.back().setBottom(y);
            inside = dark;
        }
        return lines;
    }
};

} // namespace AdminDesignersX11_test

using namespace AdminDesignersX11_test;

TEST_F(AdminDesignersX11, a_user_saves_the_external_order_template)
{
    PressOk(OrderTemplate, QStringLiteral("外部表单模板定义"));
    ASSERT_FALSE(HasFatalFailure());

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

TEST_F(AdminDesignersX11, a_user_closes_the_sales_dashboard_from_its_page)
{
    Start("quillgrid://" + FServer.HostPort() + SalesDashboard);
    ASSERT_TRUE(Shows(QStringLiteral("Dudedodod看板设计器"))) << CaptionsText();
    ASSERT_TRUE(WaitFor([&] {
        for (const plat::JsonPtr &request : FServer.Requests())
            if (request->GetString("path").startsWith(u"/app/dudedodod/pinboard?templateId=7102"))
                return true;
        return false;
    }, std::chrono::seconds(30)));
    // The web view first settles blank while the engine draws the page.
    testpeer::TXWindow page;
    QList<QRect> lines;
    WaitFor([&] {
        page = SettledPage();
        const QImage picture = quilltest::XwdImage(Picture(page.Id));
        lines = picture.isNull() ? QList<QRect>() : TextLinesDown(picture, QRect(0, 32, 160, picture.height() - 32));
        return lines.size() == 3;
    }, quilltest::DemoEventBound);
    ASSERT_EQ(lines.size(), 3) << "the page shows no heading, number and button";

    ASSERT_TRUE(ClickAt(page.Screen.topLeft() + lines.back().center())) << "xdotool failed";

    EXPECT_TRUE(WaitFor([&] { return !Captions().contains(QStringLiteral("Dudedodod看板设计器")); },
                        std::chrono::seconds(30)))
        << CaptionsText();
}

// The proxy template over ERP's 客户 opens new from its address with the
// remote tables in its tree, and a user presses "确定": the server then holds
// the template with the master 客户 and the detail 联系人, each item under its
// remote caption.
TEST_F(AdminDesignersX11, a_user_saves_a_new_proxy_template_over_the_remote_customer)
{
    const QString address = QStringLiteral("/admin/apitemplate/客户");
    PressOk(address, QStringLiteral("设计模板-代理模板"));
    ASSERT_FALSE(HasFatalFailure());

    EXPECT_TRUE(WaitFor([&] { return FServer.Get(address)->GetString("formId") != u"0"; }, std::chrono::seconds(30)))
        << FServer.Get(address)->AsJson().toStdString();
    const plat::JsonPtr saved = FServer.Get(address);
    QStringList tables;
    for (const plat::JsonPtr &table : saved->Get("tableMapList")->Elements())
        tables << table->GetString("tableCaption") + u'/' + table->GetString("remoteName") + u'/' +
                      QString::number(table->Get("fieldMapList")->Elements().size());
    EXPECT_EQ(tables, (QStringList{"客户/客户/4", "联系人/联系人/2"}));
    EXPECT_EQ(saved->GetString("type"), QStringLiteral("apiForm"));
}
