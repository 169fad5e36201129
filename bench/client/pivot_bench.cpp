// Pivot tables over 100,000 rows: row i has k = i * 7919 mod 100,000,
// 区域 "R%03d" of k mod 100, 城市 "C%02d" of (k / 100) mod 10, 月份 "M%02d"
// of (k / 1000) mod 20, 金额 (i * 37 mod 1000) / 10 and 数量 i * 13 mod 50.
//
// BM_PivotRefresh: rows 区域, 城市, column 月份, 金额 summed and 数量
// averaged, not compact, with subtotals, laid into a data grid (goal
// ≤ 400 ms). pivot_peer.py beside this file times pandas.pivot_table on
// the same rows; "pandas_ms" is its median and "vs_pandas" its time over
// ours (goal at least 0.5).
// BM_PivotDistinctRows: 100,000 distinct row texts "K%06d" of k, one sum
// (goal ≤ 1 s).
// BM_PivotShow: the first pivot by Show over the first 20,000 rows in the
// detail table 订单明细 of a sales order (goal ≤ 400 ms).

#include "GxCustomDataGrid.h"
#include "OrviBizObjectSetLoader.h"
#include "OrviCustomTemplateStruct.h"
#include "OrviDataGrid.h"
#include "OrviDataRow.h"
#include "OrviDataTable.h"
#include "OrviFieldMap.h"
#include "OrviMultiBizObjectPivotTableView.h"
#include "OrviPivotDataTable.h"
#include "OrviPivotTableControler.h"
#include "OrviQueryFuncDataSrc.h"
#include "OrviSheetInfo.h"
#include "OrviSingleBizObjectSet.h"
#include "OrviTableMap.h"
#include "OrviUserFormBizTableManager.h"
#include "OrviUserTemplate.h"
#include "OrviVertExBizTable.h"
#include "SheetRegistration.h"

#include "../sheet/BenchApplication.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QWidget>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace PivotBench {

constexpr int kRows = 100000;

struct TRowValues
{
    QString Region, City, Month, Key;
    double Amount, Quantity;
};

std::vector<TRowValues> MakeRows(int ACount)
{
    std::vector<TRowValues> rows;
    rows.reserve(std::size_t(ACount));
    for (int i = 0; i < ACount; ++i) {
        const int k = int(std::int64_t(i) * 7919 % kRows);
        rows.push_back({QStringLiteral("R%1").arg(k % 100, 3, 10, QChar(u'0')),
                        QStringLiteral("C%1").arg(k / 100 % 10, 2, 10, QChar(u'0')),
                        QStringLiteral("M%1").arg(k / 1000 % 20, 2, 10, QChar(u'0')),
                        QStringLiteral("K%1").arg(k, 6, 10, QChar(u'0')), double(i * 37 % 1000) / 10,
                        double(i * 13 % 50)});
    }
    return rows;
}

const std::vector<TRowValues> &Rows()
{
    static const std::vector<TRowValues> rows = MakeRows(kRows);
    return rows;
}

// The rows as a pivot source: 区域, 城市, 月份, 金额, 数量, 键.
class TRowTable : public IOrviDataTable
{
public:
    TRowTable() : FRows(Rows())
    {
        for (const TRowValues &row : FRows)
            FRowObjects.emplace_back(row);
    }
    int GetColumnCount() const override { return 6; }
    QString GetColumnName(int AColIndex) const override { return Captions().at(AColIndex); }
    int GetColumnType(int AColIndex) const override { return AColIndex == 3 || AColIndex == 4 ? 2 : 0; }
    int GetRowCount() const override { return int(FRows.size()); }
    IOrviDataRow &GetRow(int ARowIndex) const override { return const_cast<TRow &>(FRowObjects[std::size_t(ARowIndex)]); }
    int IndexOfColumn(const QString &ACaption) const override { return int(Captions().indexOf(ACaption)); }
    bool IsEmptyRow(int) const override { return false; }

private:
    static const QStringList &Captions()
    {
        static const QStringList captions{QStringLiteral("区域"), QStringLiteral("城市"), QStringLiteral("月份"),
                                          QStringLiteral("金额"), QStringLiteral("数量"), QStringLiteral("键")};
        return captions;
    }
    class TRow : public IOrviDataRow
    {
    public:
        explicit TRow(const TRowValues &AValues) : FValues(AValues) {}
        bool GetBooleanValue(int) const override { return false; }
        double GetDateValue(int) const override { return 0; }
        double GetFloatValue(int AColIndex) const override { return AColIndex == 3 ? FValues.Amount : FValues.Quantity; }
        std::int64_t GetIntegerValue(int AColIndex) const override { return std::int64_t(GetFloatValue(AColIndex)); }
        QString GetStringValue(int AColIndex) const override { return GetDisplayText(AColIndex); }
        QString GetDisplayText(int AColIndex) const override
        {
            switch (AColIndex) {
            case 0:
                return FValues.Region;
            case 1:
                return FValues.City;
            case 2:
                return FValues.Month;
            case 5:
                return FValues.Key;
            default:
                return QString::number(GetFloatValue(AColIndex));
            }
        }
        void SetBooleanValue(int, bool) override {}
        void SetDateValue(int, double) override {}
        void SetFloatValue(int, double) override {}
        void SetIntegerValue(int, std::int64_t) override {}
        void SetStringValue(int, const QString &) override {}
        void SetDisplayText(int, const QString &) override {}

    private:
        const TRowValues &FValues;
    };

    const std::vector<TRowValues> &FRows;
    std::vector<TRow> FRowObjects;
};

TDataFieldList Values(std::initializer_list<std::pair<QString, TPivotStatType>> AFields)
{
    TDataFieldList list;
    for (const auto &[name, type] : AFields)
        list.Add(name, type);
    return list;
}

// pandas' median in milliseconds, run once; negative when the peer cannot run.
double PandasMs()
{
    static const double ms = [] {
        QProcess peer;
        peer.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(QUILL_SOURCE_DIR "/bench/client/pivot_peer.py")});
        if (!peer.waitForFinished(120000) || peer.exitCode() != 0)
            return -1.0;
        bool ok = false;
        const double value = QString::fromUtf8(peer.readAllStandardOutput()).trimmed().toDouble(&ok);
        return ok ? value : -1.0;
    }();
    return ms;
}

void BM_PivotRefresh(benchmark::State &AState)
{
    BenchApplication();
    RegisterSheetClasses();
    TRowTable table;
    TVornDataGrid grid;
    TOrviPivotTableControler controler(grid, table);
    controler.SetIsCompactRowTitle(false);
    controler.SetIsShowRowSubtotal(true);
    controler.UpdateFieldSet({QStringLiteral("区域"), QStringLiteral("城市")}, {QStringLiteral("月份")},
                             Values({{QStringLiteral("金额"), pstSum}, {QStringLiteral("数量"), pstAverage}}), {}, {});
    QElapsedTimer timer;
    double seconds = 0;
    for (auto _ : AState) {
        timer.start();
        controler.Refresh();
        seconds += double(timer.nsecsElapsed()) / 1e9;
    }
    const double ms = seconds / double(AState.iterations()) * 1e3;
    AState.counters["pivot_ms"] = ms;
    if (const double pandas = PandasMs(); pandas > 0) {
        AState.counters["pandas_ms"] = pandas;
        AState.counters["vs_pandas"] = pandas / ms;
    }
}
BENCHMARK(BM_PivotRefresh)->Unit(benchmark::kMillisecond);

void BM_PivotDistinctRows(benchmark::State &AState)
{
    BenchApplication();
    RegisterSheetClasses();
    TRowTable table;
    TVornDataGrid grid;
    TOrviPivotTableControler controler(grid, table);
    controler.UpdateFieldSet({QStringLiteral("键")}, {}, Values({{QStringLiteral("金额"), pstSum}}), {}, {});
    for (auto _ : AState)
        controler.Refresh();
    AState.counters["rows"] = double(grid.RowCount());
}
BENCHMARK(BM_PivotDistinctRows)->Unit(benchmark::kMillisecond);

// 订单明细 with the pivot's five fields in columns 1 to 5.
std::unique_ptr<TOrviUserTemplate> PivotOrder()
{
    QFile file(QStringLiteral(QUILL_SOURCE_DIR "/testing/fixtures/templates/sales_order.template.json"));
    file.open(QIODevice::ReadOnly);
    QString text = QString::fromUtf8(file.readAll());
    text.replace(QStringLiteral(R"({"caption": "商品", "name": "f1", "type": 0, "col": 1, "row": 5},)"),
                 QStringLiteral(R"({"caption": "区域", "name": "f1", "type": 0, "col": 1, "row": 5},)"
                                R"({"caption": "城市", "name": "f5", "type": 0, "col": 5, "row": 5},)"
                                R"({"caption": "月份", "name": "f6", "type": 0, "col": 6, "row": 5},)"));
    auto templ = std::make_unique<TOrviUserTemplate>();
    templ->ReadFromJsonStr(text);
    templ->TableMaps().Delete(2);
    for (TOrviTableMap *table : templ->TableMaps()) {
        table->GridName = QStringLiteral("main");
        for (int i = 0; i < table->Count(); ++i)
            if (table->Items(i)->Col >= 0)
                table->Items(i)->SetGridName(QStringLiteral("main"));
    }
    templ->TableMaps().Items(1)->GridRange = {1, 5, 6, 7};
    if (auto *code = dynamic_cast<TOrviAutoCodeQueryDataSrc *>(templ->TableMaps().Items(0)->Items(0)->SpecMap()->DataSrc()))
        code->IsCreateOnSave = true;
    return templ;
}

struct TPivotForm
{
    TPivotForm()
    {
        RegisterSheetClasses();
        RegisterSheetInfoKinds();
        RegisterSingleBizObjectSet();
        RegisterVertExBizTable();
        Main.setObjectName(QStringLiteral("main"));
        Main.SetColCount(8);
        Main.SetRowCount(14);
        static_cast<TOrviGridExInfo *>(Sheets.AddSheetExInfo("dataGrid", "main", "main"))->SetGrid(&Main);
        Struct.InitTemplate(Template.get());
        Manager->Init(Page, &Struct, nullptr, &Sheets);
        TOrviDataTable rows;
        for (const char *name : {"f1", "f2", "f3", "f4", "f5", "f6"})
            rows.AddColumn(QString::fromLatin1(name), lftString);
        for (int i = 0; i < 20000; ++i) {
            const TRowValues &values = Rows()[std::size_t(i)];
            TOrviDataRow &row = *rows.AddDataRow();
            row.SetAsString(0, values.Region);
            row.SetAsString(1, QString::number(values.Quantity));
            row.SetAsString(3, QString::number(values.Amount));
            row.SetAsString(4, values.City);
            row.SetAsString(5, values.Month);
        }
        TOrviBizObjectSetLoader::ExecuteInit(Detail(), rows, false);
        new QVBoxLayout(&Host);
    }
    TOrviVertExBizTable &Detail() const { return dynamic_cast<TOrviVertExBizTable &>(*Manager->GetBizObjectSet(1)); }

    // First: the widgets below need the application.
    QApplication &App = BenchApplication();
    std::unique_ptr<TOrviUserTemplate> Template = PivotOrder();
    TOrviFormCustomTemplateStruct Struct;
    TOrviBizPageService Page;
    TOrviDataGrid Main;
    TOrviSheetInfoList Sheets;
    QWidget GridParent;
    QWidget Host;
    std::unique_ptr<TOrviUserFormBizTableManager> Manager = std::make_unique<TOrviUserFormBizTableManager>(&GridParent);
};

void BM_PivotShow(benchmark::State &AState)
{
    static TPivotForm *form = new TPivotForm;
    TOrviMultiBizObjectPivotTableView view(&form->Host, {}, {}, InitPivotSourceItem(false, &form->Detail()));
    const QString config = QStringLiteral(
        R"({"name":"v","isShowRowSubtotal":true,)"
        R"("indexList":[{"name":"区域","fieldName":"f1"},{"name":"城市","fieldName":"f5"}],)"
        R"("colLabelList":[{"name":"月份","fieldName":"f6"}],)"
        R"("valueList":[{"name":"a","fieldName":"f4","aggFunc":"sum","subtotalDataArea":"row"},)"
        R"({"name":"q","fieldName":"f2","aggFunc":"average","subtotalDataArea":"row"}]})");
    for (auto _ : AState)
        view.Show(config);
    AState.counters["records"] = double(view.DataSrc().GetRowCount());
}
BENCHMARK(BM_PivotShow)->Unit(benchmark::kMillisecond);

} // namespace PivotBench
