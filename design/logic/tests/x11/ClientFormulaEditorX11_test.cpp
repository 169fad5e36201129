// The client formula editor in the real program on a virtual X display,
// opened from the template designer of the demo's 销售订单 ("设计 销售订单"
// handed over as a followed link hands it, its window filled out to the
// screen so that the editor fits in the page). Through the X server, as a
// user does, the test clicks "填表公式(n)", selects 工具栏按钮单击, adds a
// button, adds a 提示框 step to it whose title and message it types in the
// expression editor, confirms, saves the template with Ctrl+S (Alt+Y to the
// primary-key question), reads the formula back from the server, opens
// form 1 and clicks the new 按钮1, whose prompt then comes over the form.
// Where things are is read from pictures of the page: the dialogs' frame
// colour gives the editor, the picker and the expression editor, lines of
// dark pixels the tree's rows, the tool bar's buttons and the strip's.

#include "DemoClientX11.h"

#include "CodeBlockSelectView.h"
#include "GxTree.h"
#include "GxTreeNode.h"
#include "LogicDesignerRegistration.h"
#include "LogicRegistration.h"
#include "OrviClientFormula.h"
#include "OrviVornGridNaviTreeView.h"

#include <gtest/gtest.h>

namespace ClientFormulaEditorX11_test {

using quilltest::XwdImage;

// The runs of rows of AArea that hold a dark pixel, top first: lines of text.
QList<QRect> DarkBands(const QImage &AImage, const QRect &AArea)
{
    QList<QRect> bands;
    bool inside = false;
    for (int y = AArea.top(); y <= AArea.bottom(); ++y) {
        bool dark = false;
        for (int x = AArea.left(); x <= AArea.right() && !dark; ++x)
            dark = quilltest::IsDark(AImage.pixel(x, y));
        if (dark && !inside)
            bands.append(QRect(AArea.left(), y, AArea.width(), 1));
        else if (dark)
            bands.back().setBottom(y);
        inside = dark;
    }
    return bands;
}

class ClientFormulaEditorX11 : public quilltest::TDemoClientX11Test
{
protected:
    QString Address(const QString &APath) const { return "quillgrid://" + FServer.HostPort() + APath; }
    QImage PagePicture(testpeer::TXWindow &APage) const
    {
        APage = SettledPage();
        return XwdImage(Picture(APage.Id));
    }
    bool Key(const QStringList &AKeys) const { return XDoTool(QStringList{"key", "--delay", "120"} + AKeys); }
    bool Type(const QString &AText) const { return XDoTool({"type", "--delay", "40", AText}); }
    // What xdotool with its arguments printed on the display.
    QString XDoToolOutput(const QStringList &AArguments) const
    {
        QProcess tool;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DISPLAY", FDisplay.Display());
        tool.setProcessEnvironment(environment);
        tool.start("xdotool", AArguments);
        tool.waitForFinished(20000);
        return QString::fromLocal8Bit(tool.readAllStandardOutput());
    }
    // The shown window titled ATitle, waited for: its id and its rectangle on the screen.
    testpeer::TXWindow WindowTitled(const QString &ATitle) const
    {
        testpeer::TXWindow found;
        quilltest::WaitFor([&] {
            const QStringList ids = XDoToolOutput({"search", "--onlyvisible", "--name", "^" + ATitle + "$"})
                                        .split(u'\n', Qt::SkipEmptyParts);
            if (ids.isEmpty())
                return false;
            found.Id = ids.back().trimmed().toULongLong();
            const QString info = FDisplay.Info(found.Id);
            const auto number = [&info](const char *AKey) {
                const auto match = QRegularExpression(QString::fromLatin1(AKey) + R"(:\s+(-?\d+))").match(info);
                return match.hasMatch() ? match.captured(1).toInt() : -1;
            };
            found.Screen = QRect(number("Absolute upper-left X"), number("Absolute upper-left Y"), number("Width"),
                                 number("Height"));
            return found.Screen.width() > 0;
        }, std::chrono::seconds(30));
        return found;
    }
    // The expression editor opened by the "..." button of ADots's line,
    // AText typed into its expression box and confirmed.
    bool Express(testpeer::TXWindow &APage, const QRect &AEditor, const QRect &ADots, const QString &AText) const
    {
        // The buttons stand 47 pixels left of the editor's right frame.
        if (!ClickAt(APage.Screen.topLeft() + QPoint(AEditor.right() - 47, ADots.center().y())))
            return false;
        // The expression editor reaches below the formula editor; its box ends above its buttons.
        QImage picture;
        QRect both;
        if (!quilltest::WaitFor([&] {
                picture = XwdImage(Picture(SettledPage().Id));
                both = quilltest::BoxRect(picture);
                return both.bottom() > AEditor.bottom() + 5;
            }, std::chrono::seconds(30)))
            return false;
        if (!ClickAt(APage.Screen.topLeft() + QPoint(both.center().x(), both.bottom() - 60)) || !Type(AText))
            return false;
        const QList<QRect> lines = DarkBands(picture, QRect(both.left() + 4, AEditor.bottom() + 2, both.width() - 8,
                                                           both.bottom() - AEditor.bottom() - 6));
        const QList<QRect> buttons = lines.isEmpty() ? QList<QRect>() : quilltest::TextRuns(picture, lines.back(), 8);
        return buttons.size() >= 2 && ClickAt(APage.Screen.topLeft() + buttons[buttons.size() - 2].center()) &&
               quilltest::WaitFor([&] {
                   return quilltest::BoxRect(XwdImage(Picture(SettledPage().Id))).bottom() <= AEditor.bottom() + 5;
               }, std::chrono::seconds(30));
    }
};

// The band of the first line of text from the top of a picture.
QRect FirstTextLine(const QImage &AImage)
{
    int top = 0;
    while (top < AImage.height() && quilltest::TextRuns(AImage, QRect(0, top, AImage.width(), 1)).isEmpty())
        ++top;
    return QRect(0, top, AImage.width(), 14);
}

// The box of the frame colour inside AArea: a dialog over another one.
QRect FramedBox(const QImage &AImage, const QRect &AArea)
{
    QRect box;
    for (int y = AArea.top(); y <= AArea.bottom(); ++y)
        for (int x = AArea.left(); x <= AArea.right(); ++x)
            if (AImage.pixel(x, y) == quilltest::kBoxFrame)
                box |= QRect(x, y, 1, 1);
    return box.width() > 100 && box.height() > 60 ? box : QRect();
}

// The lines of text of AArea that lie ASpacing apart from a neighbour: the rows of a list.
QList<QRect> SpacedRows(const QImage &AImage, const QRect &AArea, int ASpacing)
{
    const QList<QRect> bands = DarkBands(AImage, AArea);
    QList<QRect> rows;
    for (qsizetype i = 0; i < bands.size(); ++i) {
        const bool next = i + 1 < bands.size() && qAbs(bands[i + 1].top() - bands[i].top() - ASpacing) <= 1;
        const bool previous = !rows.isEmpty() && qAbs(bands[i].top() - rows.back().top() - ASpacing) <= 1;
        if (next || previous)
            rows << bands[i];
    }
    return rows;
}

// The row of a procedure kind in the picker of a form's new block, as the
// program's own register lists it; -1 when it does not.
int PickerRow(const QString &AKind)
{
    RegisterLogic();
    RegisterLogicDesigner();
    TOrviClientFormula formula;
    TCodeBlockSelectView picker;
    picker.InitParam(formula, lsForm);
    const TGxTree &rows = picker.ProcedureListGrid().Tree();
    for (int i = 0; i < rows.Count(); ++i)
        if (rows.Items(i)->Note() == AKind)
            return i;
    return -1;
}

} // namespace ClientFormulaEditorX11_test

using namespace ClientFormulaEditorX11_test;

TEST_F(ClientFormulaEditorX11, a_user_adds_a_greeting_button_in_the_formula_editor_saves_and_the_form_greets)
{
    Start();
    ASSERT_EQ(FClient->Settings(), 0);
    ASSERT_TRUE(Shows("栖格演示平台")) << CaptionsText();
    ASSERT_EQ(FClient->HandOver(Address("/app/销售订单/design")), 0);
    ASSERT_TRUE(Shows("模板设计-销售订单")) << CaptionsText();
    const testpeer::TXWindow browser = WindowTitled("模板设计-销售订单 - 栖格企业浏览器");
    XDoTool({"windowmove", QString::number(browser.Id), "0", "0"});
    XDoTool({"windowsize", QString::number(browser.Id), "1600", "1000"});
    testpeer::TXWindow page;
    QImage picture = PagePicture(page);
    // The designer's tool bar ends in 填表公式(n), 业务公式(n), 打印预览, then the short 权限, 调试, 帮助.
    QList<QRect> wide;
    for (const QRect &run : quilltest::TextRuns(picture, FirstTextLine(picture), 8))
        if (run.width() > 40)
            wide << run;
    ASSERT_GE(wide.size(), 3) << "no template tool bar";
    ASSERT_TRUE(ClickAt(page.Screen.topLeft() + wide[wide.size() - 3].center())) << "xdotool failed";
    QRect box;
    ASSERT_TRUE(quilltest::WaitFor([&] {
        picture = PagePicture(page);
        box = quilltest::BoxRect(picture);
        return !box.isEmpty();
    }, std::chrono::seconds(30))) << "no formula editor";
    // The tool bar's line of text lies above the button strip's, the lowest two of the dialog.
    const auto toolBar = [&] {
        const QList<QRect> lines = DarkBands(picture, box.adjusted(4, 30, -4, -4));
        return quilltest::TextRuns(picture, lines[lines.size() - 2], 8);
    };
    // The tree's rows are its column's lines of text 30 pixels apart; the
    // seventh, after the five fixed events and 值变化, is 工具栏按钮单击.
    const QList<QRect> rows = SpacedRows(picture, QRect(box.left() + 40, box.top(), 130, box.height() - 90), 30);
    ASSERT_GE(rows.size(), 8) << "no event tree";
    ASSERT_TRUE(ClickAt(page.Screen.topLeft() + QPoint(box.left() + 100, rows[6].center().y())));
    // The group offers 添加按钮 and 添加系统内置按钮 (删除按钮 is disabled).
    picture = PagePicture(page);
    QList<QRect> buttons = toolBar();
    ASSERT_EQ(buttons.size(), 2) << "not the tool bar of a button group";
    ASSERT_TRUE(ClickAt(page.Screen.topLeft() + buttons[0].center()));
    // The new 按钮1 offers 添加按钮, 添加系统内置按钮, 删除按钮, 添加公式, ...
    picture = PagePicture(page);
    buttons = toolBar();
    ASSERT_GE(buttons.size(), 4) << "not the tool bar of a button";
    ASSERT_TRUE(ClickAt(page.Screen.topLeft() + buttons[3].center()));
    // The procedure picker comes inside the editor, framed as it is.
    QRect picker;
    ASSERT_TRUE(quilltest::WaitFor([&] {
        picture = PagePicture(page);
        picker = FramedBox(picture, box.adjusted(12, 40, -12, -12));
        return !picker.isEmpty();
    }, std::chrono::seconds(30))) << "no procedure picker";
    const QList<QRect> kinds = SpacedRows(picture, QRect(picker.left() + 20, picker.top() + 25, 150, picker.height() - 70), 21);
    const int promptRow = PickerRow("promptView");
    ASSERT_GE(promptRow, 0);
    ASSERT_LT(promptRow, kinds.size());
    ASSERT_TRUE(ClickAt(page.Screen.topLeft() + QPoint(kinds[promptRow].left() + 30, kinds[promptRow].center().y())));
    const QList<QRect> pickerLines = DarkBands(picture, picker.adjusted(4, 30, -4, -4));
    const QList<QRect> pickerButtons = quilltest::TextRuns(picture, pickerLines.back(), 8);
    ASSERT_EQ(pickerButtons.size(), 2);
    ASSERT_TRUE(ClickAt(page.Screen.topLeft() + pickerButtons[0].center()));
    // The step's "..." buttons, right of its fields: 执行条件, 标题, 提示文本.
    QList<QRect> dots;
    ASSERT_TRUE(quilltest::WaitFor([&] {
        picture = PagePicture(page);
        dots = DarkBands(picture, QRect(box.right() - 53, box.top() + 60, 12, box.height() - 140));
        return dots.size() == 3;
    }, std::chrono::seconds(30))) << dots.size() << " buttons beside the prompt's fields";
    ASSERT_TRUE(Express(page, box, dots[1], "\"问候\"")) << "the title's expression was not taken";
    ASSERT_TRUE(Express(page, box, dots[2], "\"你好\"")) << "the message's expression was not taken";

    // "确定" of the strip: the last but one text of the dialog's lowest line.
    picture = PagePicture(page);
    const QList<QRect> strip = DarkBands(picture, box.adjusted(4, 30, -4, -4));
    const QList<QRect> okCancel = quilltest::TextRuns(picture, strip.back(), 8);
    ASSERT_GE(okCancel.size(), 3);
    ASSERT_TRUE(ClickAt(page.Screen.topLeft() + okCancel[okCancel.size() - 2].center()));
    ASSERT_TRUE(quilltest::WaitFor([&] { return quilltest::BoxRect(PagePicture(page)).isEmpty(); },
                                   std::chrono::seconds(30))) << "the editor stayed open";
    // Ctrl+S until the caption says the template was saved: the tool bars are
    // rebuilt after the editor, and the primary-key question comes over the page.
    const auto saved = [this] { return Captions().contains("模板定义:销售订单 - 栖格企业浏览器"); };
    for (int attempt = 0; attempt < 3 && !saved(); ++attempt) {
        SettledPage();
        ASSERT_TRUE(Key({"ctrl+s"})) << "xdotool failed";
        if (quilltest::WaitFor([&] { return !quilltest::BoxRect(PagePicture(page)).isEmpty(); },
                               std::chrono::seconds(15))) {
            ASSERT_TRUE(Key({"alt+y"})) << "xdotool failed";
        }
        quilltest::WaitFor(saved, std::chrono::seconds(20));
    }
    ASSERT_TRUE(saved()) << CaptionsText();

    const plat::JsonPtr formula = FServer.Get("/app/销售订单/template")->Get("clientFormula");
    ASSERT_TRUE(formula);
    QString blockName;
    for (const plat::JsonPtr &event : formula->Get("eventList")->Elements())
        if (event->Get("triggerObjList") && event->Get("triggerObjList")->GetString("name") == u"btnForm_1")
            blockName = event->Get("codeBlockList")->At(0)->AsString();
    ASSERT_FALSE(blockName.isEmpty()) << formula->AsJson().toStdString();
    QString block;
    for (const plat::JsonPtr &candidate : formula->Get("codeBlockList")->Elements())
        if (candidate->GetString("caption") == blockName)
            block = candidate->AsJson();
    EXPECT_TRUE(block.contains("\"promptView\"")) << block.toStdString();
    EXPECT_TRUE(block.contains(R"("viewCaption":"\"问候\"")")) << block.toStdString();
    EXPECT_TRUE(block.contains(R"("msg":"\"你好\"")")) << block.toStdString();

    ASSERT_EQ(FClient->HandOver(Address("/app/销售订单/1")), 0);
    ASSERT_TRUE(Shows("编辑:销售订单[SO0001]")) << CaptionsText();
    picture = PagePicture(page);
    // The form's tool bar: 保存, 导出Excel, 保存到文件, 加载表单文件, 审批, then the new 按钮1.
    const QList<QRect> formButtons = quilltest::TextRuns(picture, FirstTextLine(picture), 8);
    ASSERT_GE(formButtons.size(), 6);
    ASSERT_TRUE(quilltest::BoxRect(picture).isEmpty()) << "a box before the click";
    ASSERT_TRUE(ClickAt(page.Screen.topLeft() + formButtons[5].center()));
    // The prompt "问候" with "你好" comes over the form.
    EXPECT_TRUE(quilltest::WaitFor([&] { return !quilltest::BoxRect(PagePicture(page)).isEmpty(); },
                                   std::chrono::seconds(30)))
        << "no prompt over the form";
}
