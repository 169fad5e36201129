// The auto number designer in the real program on a virtual X display: the
// demo's global contract number opened by its address. Through the X server,
// as a user does, the test clicks into the name box (the topmost white field
// of the page's picture), retypes the name and presses "确定", the first of
// the two button captions at the page's bottom edge; then it reads the
// definition back from the server. A second user opens the page
// "自定义参数" (the second caption of the tab row, the second line of text
// above the part grid's highlighted current header), adds a parameter with
// the first caption of the tool bar above the parameter grid and names it in
// the new row's highlighted cell; the saved interface takes it and the
// caption its suffix.

#include "DataSpecDesignX11.h"

#include <gtest/gtest.h>

#include <QtGui/QImage>

namespace AutoCodeDesignX11_test {

using quilltest::WaitFor;
using testpeer::TXWindow;

class AutoCodeDesignX11 : public dataspecdesignx11::TDataSpecDesignX11Test
{
protected:
    static inline const QString ContractNumber = QStringLiteral("/app/dataspec/func_code1");

    QString StoredCaption() const { return FServer.Get(ContractNumber)->GetString("caption"); }

    // The lines of text of the columns AFrom to ATo above the row ABottom,
    // the nearest first.
    static QList<QRect> TextLinesAbove(const QImage &AImage, int AFrom, int ATo, int ABottom)
    {
        QList<QRect> lines;
        bool inside = false;
        for (int y = ABottom; y >= 0; --y) {
            bool dark = false;
            for (int x = AFrom; x <= ATo && !dark; ++x)
                dark = quilltest::IsDark(AImage.pixel(x, y));
            if (dark && !inside)
                lines.append(QRect(AFrom, y, ATo - AFrom + 1, 1));
            else if (dark)
                lines.back().setTop(y);
            inside = dark;
        }
        return lines;
    }
    // The line ALine across the left half of the picture.
    static QRect LeftHalf(const QImage &AImage, const QRect &ALine)
    {
        return QRect(0, ALine.top(), AImage.width() / 2, ALine.height());
    }
};

} // namespace AutoCodeDesignX11_test

using namespace AutoCodeDesignX11_test;

TEST_F(AutoCodeDesignX11, a_user_renames_the_contract_number_and_saves_it)
{
    Start("quillgrid://" + FServer.HostPort() + ContractNumber);
    ASSERT_TRUE(Shows(QStringLiteral("设计数据接口-自动编号"))) << CaptionsText();
    TXWindow page;
    const QImage picture = DesignerPicture(page);
    ASSERT_FALSE(picture.isNull()) << "no picture of the page";
    // The name box: the topmost white field down the page's middle.
    const QList<QRect> fields = quilltest::WhiteFieldsUp(picture, picture.rect(), picture.width() / 2);
    ASSERT_FALSE(fields.isEmpty()) << "the page shows no white field";
    const QPoint nameBox = page.Screen.topLeft() + fields.back().center();
    const QPoint ok = OkButton(page, picture);
    ASSERT_FALSE(ok.isNull()) << "no buttons at the bottom edge";

    ASSERT_TRUE(ClickAt(nameBox) && XDoTool({"key", "ctrl+a"}) && XDoTool({"type", "--delay", "40", "HT 2027"}))
        << "xdotool failed";
    ASSERT_TRUE(ClickAt(ok)) << "xdotool failed";

    EXPECT_TRUE(WaitFor([&] { return StoredCaption() == u"HT2027"; }, std::chrono::seconds(30)))
        << StoredCaption().toStdString();
    const plat::JsonPtr parts = FServer.Get(ContractNumber)->Get("formatList");
    ASSERT_TRUE(parts);
    EXPECT_EQ(parts->Count(), 2) << "the parts are saved as they were";
}

TEST_F(AutoCodeDesignX11, a_user_adds_a_parameter_on_its_page_and_saves_it)
{
    Start("quillgrid://" + FServer.HostPort() + ContractNumber);
    ASSERT_TRUE(Shows(QStringLiteral("设计数据接口-自动编号"))) << CaptionsText();
    TXWindow page;
    const QImage parts = DesignerPicture(page);
    const QRect partCell = CurrentCell(parts);
    ASSERT_TRUE(partCell.isValid()) << "the part grid shows no current cell";
    // Up from the grid's header: the tool bar, then the tab row.
    const QList<QRect> lines = TextLinesAbove(parts, 0, partCell.right(), partCell.top() - partCell.height() - 3);
    ASSERT_GE(lines.size(), 2);
    const QList<QRect> tabs = quilltest::TextRuns(parts, LeftHalf(parts, lines[1]), 8);
    ASSERT_EQ(tabs.size(), 2) << "the tab row shows other captions";

    ASSERT_TRUE(ClickAt(page.Screen.topLeft() + tabs[1].center())) << "xdotool failed";
    const QImage params = PagePicture(SettledPage());
    // The parameter grid's first header is highlighted while it has no rows.
    const QRect paramHeader = quilltest::MarkedBox(params, params.rect());
    const QList<QRect> toolLines = TextLinesAbove(params, 0, paramHeader.right(), paramHeader.top() - 3);
    ASSERT_FALSE(toolLines.isEmpty()) << "no tool bar above the parameter grid";
    const QList<QRect> tools = quilltest::TextRuns(params, LeftHalf(params, toolLines[0]), 8);
    ASSERT_EQ(tools.size(), 4) << "the parameter tool bar shows other captions";
    ASSERT_TRUE(ClickAt(page.Screen.topLeft() + tools[0].center())) << "xdotool failed";
    const QImage added = PagePicture(SettledPage());
    const QRect nameCell = CurrentCell(added);
    ASSERT_TRUE(nameCell.isValid()) << "the new parameter's row shows no current cell";
    ASSERT_TRUE(ClickAt(page.Screen.topLeft() + nameCell.center())) << "xdotool failed";
    ASSERT_TRUE(XDoTool({"type", "--delay", "60", "region"}) && XDoTool({"key", "Return"})) << "xdotool failed";
    ASSERT_TRUE(ClickAt(OkButton(page, added))) << "xdotool failed";

    EXPECT_TRUE(WaitFor([&] { return StoredCaption() == QStringLiteral("合同编号(region)"); }, std::chrono::seconds(30)))
        << StoredCaption().toStdString();
    const plat::JsonPtr stored = FServer.Get(ContractNumber)->Get("paramList");
    ASSERT_TRUE(stored && stored->Count() == 1) << (stored ? stored->AsJson().toStdString() : "no parameters");
    EXPECT_EQ(stored->At(0)->GetString("name"), "region");
}
