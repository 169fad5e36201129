#include "OrviFormStyleFile.h"

#include "FormsTestKit.h"
#include "GxCell.h"
#include "GxExceptionReporter.h"
#include "GxWorkbook.h"
#include "OrviDataGrid.h"
#include "OrviFormGridManager.h"
#include "OrviFormLayoutConfig.h"
#include "OrviNotRefIntfObject.h"
#include "OrviSheetInfo.h"
#include "QuillTest.h"
#include "TestFiles.h"

#include <QtCore/QBuffer>
#include <QtCore/QFileInfo>
#include <QtCore/QtEndian>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using formstest::Picture;
using formstest::RaisedMessage;

class TTreeSheetChecker : public TOrviNotRefIntfObject, public IOrviGridTypeChecker
{
public:
    explicit TTreeSheetChecker(QString ATreeSheet) : FTreeSheet(std::move(ATreeSheet)) {}
    bool IsTreeGrid(const QString &ASheetName) override { return ASheetName == FTreeSheet; }

private:
    QString FTreeSheet;
};

// A workbook written sheet by sheet, with any custom text: what a style
// file of another writer can hold.
class TRawStyleFile : public TGxGridFile
{
public:
    using TGxGridFile::GetGlobals;
};

QByteArray SaveToBytes(TGxGridFile &AFile)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    AFile.SaveToStream(buffer);
    return bytes;
}

// The identifiers of the globals' first records.
std::vector<std::uint16_t> LeadingRecordIds(const QByteArray &ABytes, int ACount)
{
    std::vector<std::uint16_t> ids;
    qsizetype at = 0;
    while (int(ids.size()) < ACount && at + 4 <= ABytes.size()) {
        ids.push_back(qFromLittleEndian<std::uint16_t>(ABytes.constData() + at));
        at += 4 + qFromLittleEndian<std::uint16_t>(ABytes.constData() + at + 2);
    }
    return ids;
}

class TOrviFormStyleFileTest : public ::testing::Test
{
protected:
    void SetUp() override { RegisterSheetInfoKinds(); }
    void TearDown() override { SetGxExceptionReporter({}); }

    TOrviDataGrid &AddGrid(TOrviFormGridManager &AManager, const QString &AName)
    {
        TOrviDataGrid &grid = *AManager.AddDataSheet();
        grid.setObjectName(AName);
        grid.SetColCount(4);
        grid.SetRowCount(4);
        return grid;
    }

    TOrviGridExInfo &AddItem(TOrviFormLayoutConfig &AConfig, const char *AKind, const QString &AName)
    {
        return static_cast<TOrviGridExInfo &>(
            *AConfig.GetContentSheetInfoList().AddSheetExInfo(QString::fromUtf8(AKind), AName, AName));
    }

    QByteArray Write()
    {
        TOrviFormStyleFile file;
        file.Write(Manager, Config);
        return SaveToBytes(file);
    }

    void Read(const QByteArray &ABytes, IOrviGridTypeChecker *AChecker = nullptr,
              const TOrviOldVersionGridTagProc &ATagProc = {})
    {
        QBuffer buffer;
        buffer.setData(ABytes);
        buffer.open(QIODevice::ReadOnly);
        TOrviFormStyleFile file;
        file.LoadFromStream(buffer);
        file.Read(AChecker, ReadManager, ATagProc, ReadConfig);
    }

    // A workbook of one empty 4 × 4 sheet per name, with AText as custom text.
    static QByteArray RawFile(const QStringList &ASheets, const QString &AText, const QString &ATag = QString())
    {
        TRawStyleFile file;
        for (int i = 0; i < ASheets.size(); ++i) {
            TVornDataGrid grid;
            grid.SetColCount(4);
            grid.SetRowCount(4);
            grid.GetCells(1, 1).SetAsInteger(i);
            grid.SetTagStr(ATag);
            file.WriteSheet(grid, ASheets[i], zsvVisible, true);
        }
        file.GetGlobals().SetCustomData(AText);
        return SaveToBytes(file);
    }

    static QString Layout(const char *AItems)
    {
        return QStringLiteral(R"({"content": {"layoutType": "page", "sheetList": {"nameSeed": 1, "itemList": [%1]}}})")
            .arg(QString::fromUtf8(AItems));
    }

    QWidget Parent;
    TOrviFormGridManager Manager{&Parent};
    TOrviFormLayoutConfig Config;
    TOrviFormGridManager ReadManager{&Parent};
    TOrviFormLayoutConfig ReadConfig;
};

} // namespace

TEST_F(TOrviFormStyleFileTest, a_form_reads_back_with_its_grids_in_order_and_its_pictures)
{
    TOrviDataGrid &data = AddGrid(Manager, QStringLiteral("data"));
    TOrviTreeGrid &tree = *Manager.AddTreeSheet();
    tree.setObjectName(QStringLiteral("tree"));
    const QRgb colors[] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)};
    for (int i = 0; i < 3; ++i) {
        const TGxGraphic picture = Picture(colors[i]);
        Manager.AddImage(&picture);
        data.GetCells(1, i + 1).SetImageIndex(i);
    }
    data.GetCells(2, 1).SetAsInteger(21);
    data.GetCells(2, 2).SetFormula(QStringLiteral("B1*2"));
    data.Calculate();
    AddItem(Config, "dataGrid", QStringLiteral("data")).SetGrid(&data);
    AddItem(Config, "treeView", QStringLiteral("tree")).SetGrid(&tree);
    TTreeSheetChecker checker(QStringLiteral("tree"));

    const QByteArray bytes = Write();
    Read(bytes, &checker);

    ASSERT_EQ(ReadManager.Count(), 2);
    EXPECT_EQ(ReadManager.Grid(0)->objectName(), "data");
    EXPECT_EQ(ReadManager.Grid(1)->objectName(), "tree");
    EXPECT_EQ(dynamic_cast<TOrviDataGrid *>(ReadManager.Grid(0)) != nullptr, true);
    EXPECT_NE(dynamic_cast<TOrviTreeGrid *>(ReadManager.Grid(1)), nullptr);
    ASSERT_EQ(ReadManager.ImageCount(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(ReadManager.Image(i), nullptr);
        EXPECT_EQ(ReadManager.Image(i)->Image.pixel(0, 0), colors[i]);
        EXPECT_EQ(ReadManager.Grid(0)->GetCells(1, i + 1).GetImageIndex(), i);
    }
    EXPECT_EQ(ReadManager.Grid(0)->GetCells(2, 2).GetFormula(), "B1*2");
    EXPECT_EQ(ReadManager.Grid(0)->GetCells(2, 2).GetAsInteger(), 42);
    const TOrviSheetInfoList &items = ReadConfig.GetContentSheetInfoList();
    ASSERT_EQ(items.Count(), 2);
    EXPECT_EQ(static_cast<TOrviGridExInfo *>(items.Items(0))->Grid(), ReadManager.Grid(0));
    EXPECT_EQ(static_cast<TOrviGridExInfo *>(items.Items(1))->Grid(), ReadManager.Grid(1));
    for (TGxCustomDataGrid *grid : ReadManager)
        EXPECT_EQ(grid->State(), gsNormal);
}

TEST_F(TOrviFormStyleFileTest, the_layout_is_the_second_record_and_names_the_file_kind)
{
    AddGrid(Manager, QStringLiteral("sheet1"));
    AddItem(Config, "dataGrid", QStringLiteral("sheet1"));

    TOrviFormStyleFile file;
    file.Write(Manager, Config);
    const QByteArray bytes = SaveToBytes(file);
    const plat::JsonPtr layout = plat::TJsonNode::Parse(file.CustomData());

    EXPECT_EQ(LeadingRecordIds(bytes, 2), (std::vector<std::uint16_t>{0x0809, 0x2035}));
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->GetInteger(QStringLiteral("version")), 1);
    EXPECT_EQ(layout->GetString(QStringLiteral("fileType")), "qgs");
    const plat::JsonPtr dialog = layout->Get(QStringLiteral("dialogBox"));
    EXPECT_EQ(dialog->Get(QStringLiteral("title"))->AsJson(), R"({"height":29,"color":"#6DADF7"})");
    EXPECT_EQ(dialog->GetInteger(QStringLiteral("width")), 800);
    EXPECT_EQ(dialog->GetInteger(QStringLiteral("height")), 600);
    EXPECT_EQ(dialog->Get(QStringLiteral("borderWidth"))->AsJson(), "[6,1,6,6]");
    EXPECT_FALSE(file.IsOldStyle());
}

TEST_F(TOrviFormStyleFileTest, items_bind_the_last_sheet_of_their_name_in_any_case)
{
    const QByteArray bytes = RawFile({QStringLiteral("sheet1"), QStringLiteral("A"), QStringLiteral("a")},
                                     Layout(R"({"name": "Sheet1", "sheetType": "dataGrid"},
                                               {"name": "a", "sheetType": "dataGrid"},
                                               {"name": "missing", "sheetType": "dataGrid"},
                                               {"name": "sheet1", "sheetType": "browser"})"));

    Read(bytes);

    ASSERT_EQ(ReadManager.Count(), 2);
    EXPECT_EQ(ReadManager.Grid(0)->objectName(), "Sheet1");
    EXPECT_EQ(ReadManager.Grid(0)->GetCells(1, 1).GetAsInteger(), 0);
    EXPECT_EQ(ReadManager.Grid(1)->objectName(), "a");
    EXPECT_EQ(ReadManager.Grid(1)->GetCells(1, 1).GetAsInteger(), 2);
    const TOrviSheetInfoList &items = ReadConfig.GetContentSheetInfoList();
    EXPECT_EQ(static_cast<TOrviGridExInfo *>(items.Items(2))->Grid(), nullptr);
    EXPECT_EQ(items.Items(3)->SheetType(), "browser");
}

TEST_F(TOrviFormStyleFileTest, without_a_checker_every_sheet_is_a_data_sheet_with_its_options_applied)
{
    const QByteArray bytes = RawFile({QStringLiteral("t")}, Layout(R"({"name": "t", "sheetType": "treeView",
                                                                      "bgColor": "#010203"})"));

    Read(bytes);

    ASSERT_EQ(ReadManager.Count(), 1);
    EXPECT_NE(dynamic_cast<TOrviDataGrid *>(ReadManager.Grid(0)), nullptr);
    EXPECT_EQ(ReadManager.Grid(0)->Color(), 0x030201u);
}

TEST_F(TOrviFormStyleFileTest, a_file_without_layout_gives_one_main_grid_and_hands_over_a_tag)
{
    const struct
    {
        const char *Tag;
        int Calls;
    } cases[] = {{"old settings", 1}, {"", 0}};
    for (const auto &test : cases) {
        SCOPED_TRACE(test.Tag);
        TOrviFormGridManager manager(&Parent);
        TOrviFormLayoutConfig config;
        QStringList tags;
        QBuffer buffer;
        buffer.setData(RawFile({QStringLiteral("first"), QStringLiteral("second")}, QString(),
                               QString::fromUtf8(test.Tag)));
        buffer.open(QIODevice::ReadOnly);
        TOrviFormStyleFile file;
        file.LoadFromStream(buffer);

        file.Read(nullptr, manager, [&tags](const QString &ATag) { tags << ATag; }, config);

        EXPECT_TRUE(file.IsOldStyle());
        ASSERT_EQ(manager.Count(), 1);
        EXPECT_EQ(manager.Grid(0)->objectName(), "main");
        EXPECT_EQ(manager.Grid(0)->GetCells(1, 1).GetAsInteger(), 0);
        EXPECT_EQ(manager.Grid(0)->State(), gsNormal);
        ASSERT_EQ(config.GetContentSheetInfoList().Count(), 1);
        const auto &info = static_cast<TOrviGridExInfo &>(*config.GetContentSheetInfoList().First());
        EXPECT_EQ(info.Name(), "main");
        EXPECT_EQ(info.Caption(), "main");
        EXPECT_EQ(info.DockerName(), "main");
        EXPECT_EQ(info.SheetType(), "dataGrid");
        EXPECT_EQ(info.Grid(), manager.Grid(0));
        EXPECT_EQ(tags.size(), test.Calls);
    }
}

TEST_F(TOrviFormStyleFileTest, a_layout_without_content_or_that_is_no_json_binds_only_the_items_already_held)
{
    AddItem(ReadConfig, "dataGrid", QStringLiteral("kept"));

    Read(RawFile({QStringLiteral("kept")}, QStringLiteral("not json")));

    EXPECT_EQ(ReadConfig.GetContentSheetInfoList().Count(), 1);
    ASSERT_EQ(ReadManager.Count(), 1);
    EXPECT_EQ(ReadManager.Grid(0)->objectName(), "kept");

    TOrviFormGridManager manager(&Parent);
    TOrviFormLayoutConfig config;
    AddItem(config, "dataGrid", QStringLiteral("kept"));
    QBuffer buffer;
    buffer.setData(RawFile({QStringLiteral("kept")}, QStringLiteral(R"({"version": 1})")));
    buffer.open(QIODevice::ReadOnly);
    TOrviFormStyleFile file;
    file.LoadFromStream(buffer);
    file.Read(nullptr, manager, {}, config);

    EXPECT_EQ(config.GetContentSheetInfoList().Count(), 0);
    EXPECT_TRUE(config.Content().LayoutType().isEmpty());
    EXPECT_EQ(manager.Count(), 0);
}

TEST_F(TOrviFormStyleFileTest, an_unknown_kind_propagates_and_leaves_the_grids_normal)
{
    AddItem(ReadConfig, "dataGrid", QStringLiteral("kept"));

    EXPECT_EQ(RaisedMessage([this] { Read(RawFile({QStringLiteral("kept")}, Layout(R"({"name": "x", "sheetType": "foo"})"))); }),
              "没有找到SheetType:foo的处理类,请联系开发人员检查!");
    EXPECT_EQ(ReadManager.Count(), 0);
}

TEST_F(TOrviFormStyleFileTest, what_could_not_be_read_back_is_refused_and_nothing_is_written)
{
    AddGrid(Manager, QStringLiteral("Sheet"));
    const TGxGraphic picture = Picture(qRgb(1, 2, 3));
    Manager.AddImage(&picture);
    AddItem(Config, "dataGrid", QStringLiteral("Sheet")).SetCaption(QString(70000, u'长'));
    AddGrid(Manager, QStringLiteral("sheet"));
    const struct
    {
        std::function<void()> Arrange;
        const char *Message;
    } cases[] = {
        {[] {}, "表单布局内容过长，无法保存"},
        {[this] { Config.GetContentSheetInfoList().First()->SetCaption(QStringLiteral("short")); },
         "表格名称[Sheet]与[sheet]仅大小写不同，无法保存"},
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.Message);
        test.Arrange();
        TOrviFormStyleFile file;

        EXPECT_EQ(RaisedMessage([&] { file.Write(Manager, Config); }), QString::fromUtf8(test.Message));
        TRawStyleFile empty;
        EXPECT_EQ(SaveToBytes(file), SaveToBytes(empty));
    }
}

TEST_F(TOrviFormStyleFileTest, a_damaged_file_reads_what_it_can_without_escaping)
{
    AddGrid(Manager, QStringLiteral("s")).GetCells(1, 1).SetAsString(QStringLiteral("text"));
    AddItem(Config, "dataGrid", QStringLiteral("s"));
    const QByteArray bytes = Write();
    SetGxExceptionReporter([](const QString &) {});

    for (const qsizetype cut : {qsizetype(3), bytes.size() / 2, bytes.size() - 5}) {
        SCOPED_TRACE(cut);
        TOrviFormGridManager manager(&Parent);
        TOrviFormLayoutConfig config;
        QBuffer buffer;
        buffer.setData(bytes.left(cut));
        buffer.open(QIODevice::ReadOnly);
        TOrviFormStyleFile file;
        file.LoadFromStream(buffer);

        EXPECT_NO_THROW(file.Read(nullptr, manager, {}, config));
        for (TGxCustomDataGrid *grid : manager)
            EXPECT_EQ(grid->State(), gsNormal);
    }
}

// The fuzz targets start from a style file of this writer and its layout text.
TEST_F(TOrviFormStyleFileTest, the_fuzz_seeds_are_a_written_style_file_and_its_layout)
{
    TOrviDataGrid &data = AddGrid(Manager, QStringLiteral("data"));
    data.GetCells(1, 1).SetAsString(QStringLiteral("文本"));
    data.GetCells(2, 1).SetFormula(QStringLiteral("A1&\"x\""));
    TOrviTreeGrid &tree = *Manager.AddTreeSheet();
    tree.setObjectName(QStringLiteral("tree"));
    const TGxGraphic picture = Picture(qRgb(9, 8, 7));
    data.GetCells(1, 2).SetImageIndex(Manager.AddImage(&picture));
    AddItem(Config, "dataGrid", QStringLiteral("data")).SetGrid(&data);
    AddItem(Config, "treeView", QStringLiteral("tree")).SetGrid(&tree);
    AddItem(Config, "browser", QStringLiteral("web"));
    Config.Content().SetLayoutType(QStringLiteral("treeSpace"));
    Config.Content().SetLayoutData(plat::TJsonNode::Parse(QStringLiteral(R"({"split": [1, 2]})")));
    const struct
    {
        const char *Path;
        QByteArray Bytes;
    } seeds[] = {
        {"GridFile/form_style.qgs", Write()},
        {"FormLayoutJson/layout.json", Config.SaveToJson()->AsJsonUtf8()},
    };
    for (const auto &seed : seeds) {
        SCOPED_TRACE(seed.Path);
        const QString path = quilltest::SourceDir() + QStringLiteral("/testing/fixtures/fuzz/") + seed.Path;
        if (!QFileInfo::exists(path))
            quilltest::WriteFileBytes(path, seed.Bytes);
        EXPECT_EQ(quilltest::ReadFileBytes(path), seed.Bytes);
    }
}
