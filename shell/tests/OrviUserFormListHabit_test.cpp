#include "OrviUserFormListHabit.h"

#include "FileLog.h"
#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "GxDataGridColumn.h"
#include "OrviColumnFieldMap.h"
#include "OrviDevHabit.h"
#include "OrviFieldMap.h"
#include "OrviPath.h"
#include "OrviSession.h"
#include "OrviTableMap.h"
#include "OrviUserHabit_p.h"
#include "QuillTest.h"
#include "SheetRegistration.h"

#include <IniFile.h>
#include <spInterfacedObject.h>

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

namespace {

class TListHabitLogin final : public TspInterfacedObject, public IOrviSessionInfo
{
public:
    QString GetDomainPath() override { return QStringLiteral("http://listhabits.example/"); }
    QString GetUserName() override { return QStringLiteral("bob"); }
    QString GetAccount() override { return QStringLiteral("bob"); }
};

// A list grid with one fixed row and column over the table "a" (column 1),
// "c" (column 2, not in any saved layout) and "b" (column 3).
class OrviUserFormListHabitTest : public testing::Test
{
protected:
    void SetUp() override
    {
        RegisterSheetClasses();
        QDir(OrviUserHabit::UserPath(FLogin)).removeRecursively();
        AddField("a", "甲", 1);
        AddField("c", "丙", 2);
        AddField("b", "乙", 3);
        FGrid.SetFixedRowCount(1);
        FGrid.SetFixedColCount(1);
        FGrid.SetRowCount(3);
    }
    void TearDown() override
    {
        QDir(OrviUserHabit::UserPath(FLogin)).removeRecursively();
        TOrviDevHabit::SetAllowLoadFormListHabit(true);
        TOrviUserFormListHabit::InitConvertColumn({});
    }

    void AddField(const QString &AName, const QString &ACaption, int ACol)
    {
        auto field = std::make_unique<TOrviDataFieldMap>();
        field->SetName(AName);
        field->SetCaption(ACaption);
        field->Col = ACol;
        field->Width = 30 + ACol;
        FTable.Add(std::move(field));
    }

    QString LayoutFile() { return TOrviUserFormListHabit::GetFormListHabitFile(FLogin, "订单", fhtFormList); }

    // A layout saved as the form list writes it.
    void WriteLayout(const QList<QStringList> &ASections)
    {
        plat::TIniFile ini(LayoutFile(), plat::TIniUpdate::OnRequest);
        for (const QStringList &section : ASections) {
            ini.WriteString(section[0], "name", section[1]);
            ini.WriteString(section[0], "width", section[2]);
            ini.WriteString(section[0], "visible", section[3]);
        }
        ASSERT_TRUE(ini.UpdateFile());
    }

    void Load(bool IgnoreHabitVisible = false)
    {
        TOrviUserFormListHabit::LoadFormListHabit(FLogin, "订单", IgnoreHabitVisible, fhtFormList, FGrid, &FTable);
    }

    // The field names of the data columns, in grid order.
    QStringList ColumnFields()
    {
        QStringList names;
        for (std::int32_t col = FGrid.FixedColCount(); col < FGrid.ColCount(); ++col) {
            const TOrviFieldMap *field = OrviColumnFieldMap(FGrid.Columns(col));
            names << (field ? field->Name() : QStringLiteral("-"));
        }
        return names;
    }

    TOrviFieldMap &Field(const char *AName) { return *FTable.FindFieldMap(QLatin1String(AName)); }

    TListHabitLogin FLogin;
    TOrviTableMap FTable;
    TVornDataGrid FGrid;
};

} // namespace

TEST_F(OrviUserFormListHabitTest, without_a_layout_every_field_takes_its_template_column)
{
    Load();

    EXPECT_EQ(ColumnFields(), QStringList({"a", "c", "b"}));
    EXPECT_EQ(FGrid.Columns(1).Title(), "甲");
    EXPECT_EQ(FGrid.Columns(1).ColName, "甲");
    EXPECT_EQ(FGrid.GetColWidths(3), 33);
}

TEST_F(OrviUserFormListHabitTest, a_layout_orders_its_fields_skips_a_lost_one_and_new_fields_keep_their_column)
{
    WriteLayout({{"Col1", "b", "70", "1"}, {"Col2", "gone", "50", "1"}, {"Col3", "a", "40", "0"}});

    Load();

    EXPECT_EQ(ColumnFields(), QStringList({"b", "c", "a"}));
    EXPECT_EQ(FGrid.ColWidths().SavedWidth(1), 70);
    EXPECT_EQ(FGrid.ColWidths().SavedWidth(3), 40);
    EXPECT_TRUE(FGrid.GetColVisible(1));
    EXPECT_FALSE(FGrid.GetColVisible(3));
    EXPECT_EQ((std::vector{Field("b").Col, Field("c").Col, Field("a").Col}), (std::vector{1, 2, 3}));
}

TEST_F(OrviUserFormListHabitTest, fields_kept_at_their_form_positions_take_the_next_columns_without_gaps)
{
    Field("a").Col = 4;
    Field("c").Col = 9;
    Field("b").Col = 6;

    Load();

    EXPECT_EQ(ColumnFields(), QStringList({"a", "b", "c"}));
    EXPECT_EQ((std::vector{Field("a").Col, Field("b").Col, Field("c").Col}), (std::vector{1, 2, 3}));
}

TEST_F(OrviUserFormListHabitTest, the_fields_visibility_wins_when_habit_visibility_is_ignored)
{
    WriteLayout({{"Col1", "a", "40", "0"}, {"Col2", "b", "40", "1"}});
    Field("b").Visible = false;

    for (const bool ignore : {false, true}) {
        SCOPED_TRACE(ignore);

        Load(ignore);

        EXPECT_EQ(ColumnFields(), QStringList({"a", "c", "b"}));
        EXPECT_EQ(FGrid.GetColVisible(1), ignore);
        EXPECT_FALSE(FGrid.GetColVisible(3));
    }
}

TEST_F(OrviUserFormListHabitTest, the_developer_switch_or_a_second_fixed_row_keeps_the_layout_out)
{
    WriteLayout({{"Col1", "b", "70", "1"}});
    TOrviDevHabit::SetAllowLoadFormListHabit(false);

    Load();

    EXPECT_EQ(ColumnFields(), QStringList({"a", "c", "b"}));

    TOrviDevHabit::SetAllowLoadFormListHabit(true);
    FGrid.SetFixedRowCount(2);
    Load();

    EXPECT_EQ(ColumnFields(), QStringList({"a", "c", "b"}));
}

TEST_F(OrviUserFormListHabitTest, an_installed_column_set_up_shapes_every_column)
{
    QStringList seen;
    TOrviUserFormListHabit::InitConvertColumn([&seen](TOrviFieldMap &AField, TGxDataGridColumn &AColumn) {
        seen << AField.Caption();
        AColumn.SetTitle(QStringLiteral("T"));
    });
    WriteLayout({{"Col1", "b", "70", "1"}});

    Load();

    EXPECT_EQ(seen, QStringList({"乙", "甲", "丙"}));
    EXPECT_EQ(ColumnFields(), QStringList({"a", "c", "b"}));
    EXPECT_EQ(FGrid.Columns(1).Title(), "T");
}

TEST_F(OrviUserFormListHabitTest, saving_writes_each_field_column_logs_it_and_loads_back)
{
    TOrviDevHabit::SetLogLevel(2);
    InitFileLog();
    const QString mark = QStringLiteral("---- list habit save");
    WriteLog(mark, TLogLevel::Info);
    Load();
    FGrid.SetColCount(5);
    FGrid.SetColWidths(2, 90);
    FGrid.SetColVisible(3, false);
    FGrid.Columns(1).Data = nullptr;

    TOrviUserFormListHabit::SaveFormListHabit(FLogin, "订单", fhtFormList, FGrid);

    const plat::TIniFile ini(LayoutFile());
    EXPECT_EQ(ini.ReadSections(), QStringList({"Col2", "Col3"}));
    EXPECT_EQ(ini.ReadString("Col2", "name", ""), "c");
    EXPECT_EQ(ini.ReadInteger("Col2", "width", 0), 90);
    EXPECT_TRUE(ini.ReadBool("Col2", "visible", false));
    EXPECT_EQ(ini.ReadInteger("Col3", "width", 0), 33);
    EXPECT_FALSE(ini.ReadBool("Col3", "visible", true));
    QString log;
    for (const QFileInfo &info : QDir(QFileInfo(TOrviPath::GetLog()).path()).entryInfoList({"*.log"})) {
        QFile file(info.filePath());
        if (file.open(QIODevice::ReadOnly))
            log += QString::fromUtf8(file.readAll());
    }
    log = log.mid(log.lastIndexOf(mark));
    EXPECT_TRUE(log.contains("FormGrid Col:丙 saved")) << log.toStdString();
    EXPECT_TRUE(log.contains("FormGrid Col:乙 saved"));
    EXPECT_FALSE(log.contains("FormGrid Col:甲 saved"));
    DoneFileLog();
    TOrviDevHabit::SetLogLevel(0);

    Load();

    EXPECT_EQ(ColumnFields(), QStringList({"a", "c", "b"}));
    EXPECT_EQ(FGrid.ColWidths().SavedWidth(2), 90);
    EXPECT_FALSE(FGrid.GetColVisible(3));
}

TEST_F(OrviUserFormListHabitTest, a_printer_setup_is_false_until_saved_and_then_loads_the_grid_back)
{
    TVornDataGrid loaded;

    EXPECT_FALSE(TOrviUserFormListHabit::LoadPrinterSetFile(FLogin, "订单", loaded));

    FGrid.SetColCount(3);
    FGrid.GetCells(1, 1).SetAsString("纸张");
    TOrviUserFormListHabit::SavePrinterSetFile(FLogin, "订单", FGrid);

    EXPECT_TRUE(QFile::exists(OrviUserHabit::UserPath(FLogin) + "PrintSetup/订单.vorn"));
    EXPECT_TRUE(TOrviUserFormListHabit::LoadPrinterSetFile(FLogin, "订单", loaded));
    EXPECT_EQ(loaded.GetCells(1, 1).GetAsString(), "纸张");
}
