// The demo's document centre in the real program on a virtual X display,
// started on the folder 合同: the test finds the list's rows and the tool
// bar's first button on pictures of the page, enters the folder 2024 with a
// double click on its row and goes back up with "向上", as a user does
// through the X server.

#include "DemoClientX11.h"

#include <gtest/gtest.h>

#include <QtCore/QUrl>
#include <QtGui/QImage>

namespace FileListX11_test {

using quilltest::WhiteFieldsUp;
using quilltest::XwdImage;
using testpeer::TXWindow;

// Rows are 22 pixels high below the list's header and query rows.
constexpr int RowHeight = 22;
// A column of the page inside the name column, right of the icons.
constexpr int NameColumnX = 200;

// The leftmost dark pixel of the tool bar's strip: the start of the text of
// its first button; none while the strip holds none.
QPoint FirstToolBarText(const QImage &APage)
{
    for (int x = 0; x < APage.width() / 4; ++x)
        for (int y = 6; y < 24; ++y)
            if (qGray(APage.pixel(x, y)) < 90)
                return QPoint(x, y);
    return {};
}

class FileListX11 : public quilltest::TDemoClientX11Test
{
protected:
    QString FolderAddress() const
    {
        return "quillgrid://" + FServer.HostPort() + "/app/" + QUrl::toPercentEncoding("文件夹") + "/900/files";
    }
};

} // namespace FileListX11_test

using namespace FileListX11_test;

TEST_F(FileListX11, a_user_enters_a_folder_of_the_document_centre_and_goes_back_up)
{
    Start(FolderAddress());
    ASSERT_EQ(FClient->Settings(), 0) << "scripts/demo-settings.sh failed";
    ASSERT_TRUE(Shows("合同")) << CaptionsText();
    const TXWindow page = SettledPage();
    ASSERT_FALSE(page.Screen.isEmpty());
    const QImage folder = XwdImage(Picture(page.Id));
    // The three rows (2024, 合同.docx, 报价单.xlsx) are the one white block of the name column.
    const QList<QRect> fields = WhiteFieldsUp(folder, folder.rect(), NameColumnX);
    ASSERT_FALSE(fields.isEmpty()) << "no rows on the page";
    const QRect rows = fields.back();
    EXPECT_EQ(rows.height() / RowHeight, 3) << "rows from " << rows.top() << " to " << rows.bottom();

    const QPoint first = page.Screen.topLeft() + QPoint(NameColumnX, rows.top() + RowHeight / 2);
    ASSERT_TRUE(XDoTool({"mousemove", QString::number(first.x()), QString::number(first.y()), "click", "--repeat", "2",
                         "--delay", "80", "1"}));

    ASSERT_TRUE(Shows("2024")) << "the double click entered no folder: " << CaptionsText();
    const QImage inside = XwdImage(Picture(SettledPage().Id));
    const QPoint up = FirstToolBarText(inside);
    ASSERT_FALSE(up.isNull()) << "向上 shows no text";
    ASSERT_TRUE(ClickAt(page.Screen.topLeft() + up + QPoint(8, 0)));

    EXPECT_TRUE(Shows("合同")) << "向上 left the folder 2024 for another: " << CaptionsText();
}
