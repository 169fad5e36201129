// The client formula editor in the real program on a virtual X display,
// opened from the template designer of the demo's 销售订单 ("设计 销售订单"
// handed over as a followed link hands it, its window filled out to the
// screen so that the editor fits in the page). Through the X server, as a
// user does, the test clicks "填表公式(n)", selects 工具栏按钮单击, adds a
// button, adds a 提示框 step to it whose title and message it types in the
// expression editor, confirms, saves the template with Ctrl+S, reads the
// formula back from the server, opens form 1 and clicks the new 按钮1, whose
// prompt then comes over the form. A button added without a step is saved
// as well and shows on the form's tool bar.
// Where things are is read from pictures of the page: the dialogs' frame
// colour gives the editor, the picker and the expression editor, lines of
// dark pixels the tree's rows, the tool bar's buttons and the strip's.
//
// The business formula: "业务公式(n)" opens the manager, "添加公式" the code
// block editor with its template picker, where the test chooses 客户档案;
// it sets the case's operation to 更新表单, names the block, confirms both
// dialogs, saves, and reads the block back from the server's template.

#include "DemoClientX11.h"

#include "CodeBlockSelectView.h"
#include "GxTree.h"
#include "GxTreeNode.h"
#include "LogicDesignerRegistration.h"
#include "LogicRegistration.h"
#include "OrviClientFormula.h"
#include "OrviVornGridNaviTreeView.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ClientFormulaEditorX11_test {

using quilltest::TextBands;
using quilltest::XwdImage;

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
    const QList<QRect> bands = TextBands(AImage, AArea);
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
        const QList<QRect> lines = TextBands(picture, QRect(both.left() + 4, AEditor.bottom() + 2, both.width() - 8,
                                                           both.bottom() - AEditor.bottom() - 6));
        const QList<QRect> buttons = lines.isEmpty() ? QList<QRect>() : quilltest::TextRuns(picture, lines.back(), 8);
        return buttons.size() >= 2 && ClickAt(APage.Screen.topLeft() + buttons[buttons.size() - 2].center()) &&
               quilltest::WaitFor([&] {
                   return quilltest::BoxRect(XwdImage(Picture(SettledPage().Id))).bottom() <= AEditor.bottom() + 5;
               }, std::chrono::seconds(30));
    }
    // The client started on the demo, the design of 销售订单 handed over and its window filling the screen.
    void StartDesigning()
    {
    Start();
    ASSERT_EQ(FClient->Settings(), 0);
    ASSERT_TRUE(Shows("栖格演示平台")) << CaptionsText();
    ASSERT_EQ(FClient->HandOver(Address("/app/销售订单/design")), 0);
    ASSERT_TRUE(Shows("模板设计-销售订单")) << CaptionsText();
    const testpeer::TXWindow browser = WindowTitled("模板设计-销售订单 - 栖格企业浏览器");
    XDoTool({"windowmove", QString::number(browser.Id), "0", "0"});
    XDoTool({"windowsize", QString::number(browser.Id), "1600", "1000"});
    }
    // The designer's tool bar ends in 填表公式(n), 业务公式(n), 打印预览, 打印设置,
    // then the short 权限, 调试, 帮助: its wide button AFromEnd from the end
    // clicked, the page, its picture and the box of the dialog it opened.
    void OpenFormulaDialog(testpeer::TXWindow &APage, QImage &APicture, QRect &ABox, int AFromEnd) const
    {
        APicture = PagePicture(APage);
        QList<QRect> wide;
        for (const QRect &run : quilltest::TextRuns(APicture, FirstTextLine(APicture), 8))
            if (run.width() > 40)
                wide << run;
        ASSERT_GE(wide.size(), 4) << "no template tool bar";
        ASSERT_TRUE(ClickAt(APage.Screen.topLeft() + wide[wide.size() - AFromEnd].center())) << "xdotool failed";
        ASSERT_TRUE(quilltest::WaitFor([&] {
            APicture = PagePicture(APage);
            ABox = quilltest::BoxRect(APicture);
            return !ABox.isEmpty();
        }, std::chrono::seconds(30))) << "no formula dialog";
    }
    // "填表公式(n)" clicked: the client formula editor.
    void OpenEditor(testpeer::TXWindow &APage, QImage &APicture, QRect &ABox) const
    {
        OpenFormulaDialog(APage, APicture, ABox, 4);
    }
    // The editor's tool bar: its line of text lies above the button strip's,
    // the lowest two of the dialog.
    static QList<QRect> EditorToolBar(const QImage &APicture, const QRect &ABox)
    {
        const QList<QRect> lines = TextBands(APicture, ABox.adjusted(4, 30, -4, -4));
        return lines.size() < 2 ? QList<QRect>() : quilltest::TextRuns(APicture, lines[lines.size() - 2], 8);
    }
    // Under 工具栏按钮单击 a new 按钮1, selected, without a step.
    void AddButton(testpeer::TXWindow &APage, QImage &APicture, const QRect &ABox) const
    {
        // The tree's rows are its column's lines of text 30 pixels apart; the
        // seventh, after the five fixed events and 值变化, is 工具栏按钮单击.
        const QList<QRect> rows =
            SpacedRows(APicture, QRect(ABox.left() + 40, ABox.top(), 130, ABox.height() - 90), 30);
        ASSERT_GE(rows.size(), 8) << "no event tree";
        ASSERT_TRUE(ClickAt(APage.Screen.topLeft() + QPoint(ABox.left() + 100, rows[6].center().y())));
        // The group offers 添加按钮 and 添加系统内置按钮 (删除按钮 is disabled).
        APicture = PagePicture(APage);
        const QList<QRect> buttons = EditorToolBar(APicture, ABox);
        ASSERT_EQ(buttons.size(), 2) << "not the tool bar of a button group";
        ASSERT_TRUE(ClickAt(APage.Screen.topLeft() + buttons[0].center()));
        APicture = PagePicture(APage);
    }
    // Under 工具栏按钮单击 a new 按钮1 with a 提示框 step titled "Greeting" saying "Hello"; ASCII
    // texts, since xdotool drops characters it must map first when the client is slow.
    void AddGreetingButton(testpeer::TXWindow &APage, QImage &APicture, const QRect &ABox) const
    {
        ASSERT_NO_FATAL_FAILURE(AddButton(APage, APicture, ABox));
        // The new 按钮1 offers 添加按钮, 添加系统内置按钮, 删除按钮, 添加公式, ...
        const QList<QRect> buttons = EditorToolBar(APicture, ABox);
        ASSERT_GE(buttons.size(), 4) << "not the tool bar of a button";
        ASSERT_TRUE(ClickAt(APage.Screen.topLeft() + buttons[3].center()));
        ASSERT_NO_FATAL_FAILURE(ChoosePromptStep(APage, APicture, ABox));
        ASSERT_NO_FATAL_FAILURE(TypePromptTexts(APage, APicture, ABox));
    }
    // The procedure picker, inside the editor and framed as it is, answered with 提示框.
    void ChoosePromptStep(testpeer::TXWindow &APage, QImage &APicture, const QRect &ABox) const
    {
        QRect picker;
        ASSERT_TRUE(quilltest::WaitFor([&] {
            APicture = PagePicture(APage);
            picker = FramedBox(APicture, ABox.adjusted(12, 40, -12, -12));
            return !picker.isEmpty();
        }, std::chrono::seconds(30))) << "no procedure picker";
        // Its list's rows are 21 pixels apart.
        const QList<QRect> kinds =
            SpacedRows(APicture, QRect(picker.left() + 20, picker.top() + 25, 150, picker.height() - 70), 21);
        const int promptRow = PickerRow("promptView");
        ASSERT_GE(promptRow, 0);
        ASSERT_LT(promptRow, kinds.size());
        ASSERT_TRUE(
            ClickAt(APage.Screen.topLeft() + QPoint(kinds[promptRow].left() + 30, kinds[promptRow].center().y())));
        const QList<QRect> pickerLines = TextBands(APicture, picker.adjusted(4, 30, -4, -4));
        const QList<QRect> pickerButtons = quilltest::TextRuns(APicture, pickerLines.back(), 8);
        ASSERT_EQ(pickerButtons.size(), 2);
        ASSERT_TRUE(ClickAt(APage.Screen.topLeft() + pickerButtons[0].center()));
    }
    // The title and the message of the new step typed in the expression editor.
    void TypePromptTexts(testpeer::TXWindow &APage, QImage &APicture, const QRect &ABox) const
    {
        // The step's "..." buttons, right of its fields: 执行条件, 标题, 提示文本.
        QList<QRect> dots;
        ASSERT_TRUE(quilltest::WaitFor([&] {
            APicture = PagePicture(APage);
            dots = TextBands(APicture, QRect(ABox.right() - 53, ABox.top() + 60, 12, ABox.height() - 140));
            return dots.size() == 3;
        }, std::chrono::seconds(30))) << dots.size() << " buttons beside the prompt's fields";
        ASSERT_TRUE(Express(APage, ABox, dots[1], "\"Greeting\"")) << "the title's expression was not taken";
        ASSERT_TRUE(Express(APage, ABox, dots[2], "\"Hello\"")) << "the message's expression was not taken";
    }
    // "确定", then the template saved.
    void ConfirmAndSave(testpeer::TXWindow &APage, QImage &APicture, const QRect &ABox) const
    {
        // "确定" of the strip: the last but one text of the dialog's lowest line.
        APicture = PagePicture(APage);
        const QList<QRect> strip = TextBands(APicture, ABox.adjusted(4, 30, -4, -4));
        const QList<QRect> okCancel = quilltest::TextRuns(APicture, strip.back(), 8);
        ASSERT_GE(okCancel.size(), 3);
        ASSERT_TRUE(ClickAt(APage.Screen.topLeft() + okCancel[okCancel.size() - 2].center()));
        ASSERT_TRUE(quilltest::WaitFor([&] { return quilltest::BoxRect(PagePicture(APage)).isEmpty(); },
                                       std::chrono::seconds(30))) << "the editor stayed open";
        SaveTemplate(APage);
    }
    // The template saved.
    void SaveTemplate(testpeer::TXWindow &APage) const
    {
        // Ctrl+S until the caption says the template was saved, since the tool
        // bars are rebuilt after the editor; the order's template has its key,
        // so no question comes over the page.
        const auto saved = [this] { return Captions().contains("模板定义:销售订单 - 栖格企业浏览器"); };
        for (int attempt = 0; attempt < 3 && !saved(); ++attempt) {
            SettledPage();
            ASSERT_TRUE(Key({"ctrl+s"})) << "xdotool failed";
            quilltest::WaitFor(saved, std::chrono::seconds(20));
        }
        ASSERT_TRUE(saved()) << CaptionsText();
        EXPECT_TRUE(quilltest::BoxRect(PagePicture(APage)).isEmpty()) << "a question over the page";
    }
    // The stored formula: btnForm_1 runs a block with the prompt step.
    void ExpectSavedGreeting() const
    {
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
        EXPECT_TRUE(block.contains(R"("viewCaption":"\"Greeting\"")")) << block.toStdString();
        EXPECT_TRUE(block.contains(R"("msg":"\"Hello\"")")) << block.toStdString();
    }
    // The stored formula's events of the button AName: their code blocks' names.
    QStringList SavedButtonBlocks(const QString &AName) const
    {
        QStringList blocks{QStringLiteral("(no event of %1)").arg(AName)};
        const plat::JsonPtr formula = FServer.Get("/app/销售订单/template")->Get("clientFormula");
        for (const plat::JsonPtr &event : formula ? formula->Get("eventList")->Elements() : std::vector<plat::JsonPtr>())
            if (event->Get("triggerObjList") && event->Get("triggerObjList")->GetString("name") == AName) {
                blocks.clear();
                for (const plat::JsonPtr &block : event->Get("codeBlockList")->Elements())
                    blocks << block->AsString();
            }
        return blocks;
    }
    // Form 1 opened: the buttons of its tool bar, 保存, 导出Excel, 保存到
    // 文件, 加载表单文件, 审批, then the new 按钮1, each one run of its icon and caption.
    QList<QRect> OpenFormButtons(testpeer::TXWindow &APage, QImage &APicture) const
    {
        if (FClient->HandOver(Address("/app/销售订单/1")) != 0 || !Shows("编辑:销售订单[SO0001]"))
            return {};
        APicture = PagePicture(APage);
        return quilltest::TextRuns(APicture, FirstTextLine(APicture), 10);
    }
    // Form 1 opened, 按钮1 clicked: the prompt comes over the form.
    void ClickGreetingOnForm(testpeer::TXWindow &APage, QImage &APicture) const
    {
        const QList<QRect> formButtons = OpenFormButtons(APage, APicture);
        ASSERT_GE(formButtons.size(), 6) << CaptionsText();
        ASSERT_TRUE(quilltest::BoxRect(APicture).isEmpty()) << "a ABox before the click";
        ASSERT_TRUE(ClickAt(APage.Screen.topLeft() + formButtons[5].center()));
        // The prompt "Greeting" with "Hello" comes over the form.
        EXPECT_TRUE(quilltest::WaitFor([&] { return !quilltest::BoxRect(PagePicture(APage)).isEmpty(); },
                                       std::chrono::seconds(30)))
            << "no prompt over the form";
    }
    // "添加公式", the first button of the manager's tool bar: the editor
    // opens over it and, at once, the template picker in the page's middle.
    void AddBizCodeBlock(testpeer::TXWindow &APage, QImage &APicture, const QRect &AManager) const
    {
        const QList<QRect> lines = TextBands(APicture, AManager.adjusted(4, 30, -4, -4));
        ASSERT_FALSE(lines.isEmpty());
        const QList<QRect> tools = quilltest::TextRuns(APicture, lines.first(), 8);
        ASSERT_GE(tools.size(), 4) << "not the manager's tool bar";
        ASSERT_TRUE(ClickAt(APage.Screen.topLeft() + tools[0].center()));
        ASSERT_TRUE(quilltest::WaitFor([&] {
            APicture = PagePicture(APage);
            return quilltest::BoxRect(APicture).width() > AManager.width() + 100;
        }, std::chrono::seconds(30))) << "no code block editor";
    }
    // The picker's frame around the page's middle; the editor's box once
    // 客户档案 (the last but two of the picker's rows) was double-clicked.
    void ChooseDestination(testpeer::TXWindow &APage, QImage &APicture, QRect &AEditor) const
    {
        const QPoint centre = APicture.rect().center();
        const auto edge = [&](QPoint AAt, QPoint AStep) {
            while (APicture.rect().contains(AAt + AStep) && APicture.pixel(AAt) != quilltest::kBoxFrame)
                AAt += AStep;
            return AAt;
        };
        QRect picker;
        ASSERT_TRUE(quilltest::WaitFor([&] {
            APicture = PagePicture(APage);
            picker = QRect(QPoint(edge(centre, {-1, 0}).x(), edge(centre, {0, -1}).y()),
                           QPoint(edge(centre, {1, 0}).x(), edge(centre, {0, 1}).y()));
            return TextBands(APicture, picker.adjusted(10, 45, -10, -5)).size() >= 3;
        }, std::chrono::seconds(30))) << "no template picker";
        // The current row is white on the selection colour: it joins the dark rows.
        QList<QRect> rows = TextBands(APicture, picker.adjusted(10, 45, -10, -5));
        const QRect current = quilltest::BoxOf(APicture, picker.adjusted(10, 45, -10, -5), [](QRgb APixel) {
            return qRed(APixel) < 90 && qBlue(APixel) > 150;
        });
        if (!current.isEmpty())
            rows << current;
        std::sort(rows.begin(), rows.end(), [](const QRect &A, const QRect &B) { return A.top() < B.top(); });
        const QPoint row = APage.Screen.topLeft() + QPoint(picker.left() + 80, rows[rows.size() - 3].center().y());
        ASSERT_TRUE(XDoTool({"mousemove", QString::number(row.x()), QString::number(row.y()), "click", "--repeat",
                             "2", "--delay", "80", "1"}));
        ASSERT_TRUE(quilltest::WaitFor([&] {
            APicture = PagePicture(APage);
            AEditor = quilltest::BoxRect(APicture);
            return TextBands(APicture, AEditor.adjusted(150, 60, -4, -4)).size() >= 6;
        }, std::chrono::seconds(30))) << "the editor shows no case";
    }
    // The runs of the editor's first line: "公式名称:", the name, "确定", "取消".
    static QList<QRect> NameLine(const QImage &APicture, const QRect &AEditor)
    {
        for (const QRect &line : TextBands(APicture, AEditor.adjusted(4, 24, -4, -4)))
            if (const QList<QRect> runs = quilltest::TextRuns(APicture, line, 8); runs.size() >= 3)
                return runs;
        return {};
    }
    // The operation list of the shown case (between "执行" and "操作" on the
    // line that starts with "对") set to 更新表单, and the name typed.
    void ChooseUpdateAndName(testpeer::TXWindow &APage, QImage &APicture, const QRect &AEditor) const
    {
        // The case area's lines: source, action tabs, case tabs, 执行条件, 子数据源设置, then 对 ... 操作.
        const QList<QRect> lines = TextBands(APicture, AEditor.adjusted(150, 60, -4, -4));
        ASSERT_GE(lines.size(), 6);
        const QList<QRect> operation = quilltest::TextRuns(APicture, lines[5], 8);
        ASSERT_GE(operation.size(), 4) << "not the operation line";
        const QRect &execute = operation[2];
        ASSERT_TRUE(ClickAt(APage.Screen.topLeft() + QPoint(execute.right() + 60, execute.center().y())));
        ASSERT_TRUE(Key({"Down", "Down", "Return"})) << "xdotool failed";
        // The list closed, the name box follows "公式名称:" on the dialog's first line.
        APicture = PagePicture(APage);
        const QList<QRect> top = NameLine(APicture, AEditor);
        ASSERT_GE(top.size(), 3) << "no name line";
        const QPoint name(top[0].right() + 100, top[0].center().y());
        ASSERT_TRUE(ClickAt(APage.Screen.topLeft() + name));
        // Plain letters: xdotool types other characters through a remapped key, which may race.
        ASSERT_TRUE(Type("UpdateCustomers")) << "xdotool failed";
        const QImage before = APicture;
        ASSERT_TRUE(quilltest::WaitFor([&] {
            APicture = PagePicture(APage);
            return !quilltest::Changed(before.copy(QRect(name - QPoint(90, 8), QSize(300, 16))),
                                       APicture.copy(QRect(name - QPoint(90, 8), QSize(300, 16))))
                        .isEmpty();
        }, std::chrono::seconds(15))) << "the name was not typed";
    }
    // "确定" of the editor (the last but one of its first line), then of the
    // manager (the last but one of its lowest line).
    void ConfirmEditorAndManager(testpeer::TXWindow &APage, QImage &APicture, const QRect &AEditor) const
    {
        APicture = PagePicture(APage);
        const QList<QRect> top = NameLine(APicture, AEditor);
        ASSERT_GE(top.size(), 3) << "no name line";
        ASSERT_TRUE(ClickAt(APage.Screen.topLeft() + top[top.size() - 2].center()));
        QRect manager;
        ASSERT_TRUE(quilltest::WaitFor([&] {
            APicture = PagePicture(APage);
            manager = quilltest::BoxRect(APicture);
            return !manager.isEmpty() && manager.width() < AEditor.width() - 100;
        }, std::chrono::seconds(30))) << "the editor stayed open";
        const QList<QRect> strip = TextBands(APicture, manager.adjusted(4, 30, -4, -4));
        const QList<QRect> okCancel = quilltest::TextRuns(APicture, strip.back(), 8);
        ASSERT_GE(okCancel.size(), 2);
        ASSERT_TRUE(ClickAt(APage.Screen.topLeft() + okCancel[okCancel.size() - 2].center()));
        ASSERT_TRUE(quilltest::WaitFor([&] { return quilltest::BoxRect(PagePicture(APage)).isEmpty(); },
                                       std::chrono::seconds(30))) << "the manager stayed open";
    }
    // The stored business formula: after the demo's block, UpdateCustomers updates 客户档案 from 本表单.
    void ExpectSavedCustomerUpdate() const
    {
        const plat::JsonPtr formula = FServer.Get("/app/销售订单/template")->Get("bizFormula");
        ASSERT_TRUE(formula);
        const QString text = formula->AsJson();
        EXPECT_TRUE(text.contains(R"("caption":"UpdateCustomers")")) << text.toStdString();
        EXPECT_TRUE(text.contains(R"("destObject":"客户档案")")) << text.toStdString();
        EXPECT_TRUE(text.contains(R"("functionName":"doUpdate")")) << text.toStdString();
    }
};

} // namespace ClientFormulaEditorX11_test

using namespace ClientFormulaEditorX11_test;

TEST_F(ClientFormulaEditorX11, a_user_adds_a_greeting_button_in_the_formula_editor_saves_and_the_form_greets)
{
    ASSERT_NO_FATAL_FAILURE(StartDesigning());
    testpeer::TXWindow page;
    QImage picture;
    QRect box;
    ASSERT_NO_FATAL_FAILURE(OpenEditor(page, picture, box));
    ASSERT_NO_FATAL_FAILURE(AddGreetingButton(page, picture, box));
    ASSERT_NO_FATAL_FAILURE(ConfirmAndSave(page, picture, box));
    ASSERT_NO_FATAL_FAILURE(ExpectSavedGreeting());
    ClickGreetingOnForm(page, picture);
}

TEST_F(ClientFormulaEditorX11, a_user_adds_a_business_formula_updating_customers_and_the_saved_template_holds_it)
{
    ASSERT_NO_FATAL_FAILURE(StartDesigning());
    testpeer::TXWindow page;
    QImage picture;
    QRect manager;
    // "业务公式(n)": the business formula manager.
    ASSERT_NO_FATAL_FAILURE(OpenFormulaDialog(page, picture, manager, 3));
    ASSERT_NO_FATAL_FAILURE(AddBizCodeBlock(page, picture, manager));
    QRect editor;
    ASSERT_NO_FATAL_FAILURE(ChooseDestination(page, picture, editor));
    ASSERT_NO_FATAL_FAILURE(ChooseUpdateAndName(page, picture, editor));
    ASSERT_NO_FATAL_FAILURE(ConfirmEditorAndManager(page, picture, editor));
    ASSERT_NO_FATAL_FAILURE(SaveTemplate(page));
    ExpectSavedCustomerUpdate();
}

TEST_F(ClientFormulaEditorX11, a_tool_bar_button_added_without_a_step_is_saved_and_shows_on_the_form)
{
    ASSERT_NO_FATAL_FAILURE(StartDesigning());
    testpeer::TXWindow page;
    QImage picture;
    QRect box;
    ASSERT_NO_FATAL_FAILURE(OpenEditor(page, picture, box));
    ASSERT_NO_FATAL_FAILURE(AddButton(page, picture, box));
    ASSERT_NO_FATAL_FAILURE(ConfirmAndSave(page, picture, box));

    EXPECT_EQ(SavedButtonBlocks("btnForm_1"), QStringList());
    EXPECT_GE(OpenFormButtons(page, picture).size(), 6) << "no 按钮1 on the form's tool bar";
}
