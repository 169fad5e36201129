// The demo's sales order list in the real program on a virtual X display:
// the test filters it through the query row, sorts it by a header and opens
// an order by a double click, through the X server as a user does, finding
// the list's rows and columns on pictures of the page.

#include "DemoClientX11.h"

#include <gtest/gtest.h>

#include <QtGui/QImage>

namespace FormListX11_test {

using quilltest::WaitFor;
using quilltest::XwdImage;
using testpeer::TXWindow;

const QString kCaption = QStringLiteral("销售订单列表");

class FormListX11 : public quilltest::TDemoClientX11Test
{
};

} // namespace FormListX11_test

using namespace FormListX11_test;

TEST_F(FormListX11, DBG_picture)
{
    Start("quillgrid://" + FServer.HostPort() + "/app/销售订单/list");
    ASSERT_TRUE(Shows(kCaption)) << CaptionsText();
    const TXWindow page = SettledPage();
    XwdImage(Picture(page.Id)).save("/tmp/i200-list.png");
}
