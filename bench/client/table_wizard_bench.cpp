// The table wizard defining master fields from a 40 × 60 range of title and
// value cells (20 titles a row, each with its value cell to its right):
// "下一步" builds 1,200 fields, typed and captioned by their titles, and
// shows them on the field page in the table map editor (goal ≤ 1 s
// offscreen). Going back between runs is not timed.

#include "../sheet/BenchApplication.h"
#include "DycTableView.h"
#include "GxCell.h"
#include "GxGridSelection.h"
#include "OrviDataGrid.h"
#include "OrviFormGridManager.h"
#include "OrviModalForm.h"
#include "OrviSheetInfo.h"
#include "OrviTableMap.h"
#include "OrviUserTemplate.h"
#include "OrviUserTemplateCommandHelper.h"
#include "TableMapView.h"

#include <QtWidgets/QPushButton>

#include <benchmark/benchmark.h>

namespace {

constexpr int RangeCols = 40;
constexpr int RangeRows = 60;

class TTableWizardBed
{
public:
    TTableWizardBed()
    {
        RegisterSheetInfoKinds();
        TOrviDataGrid &grid = *FGrids.AddDataSheet();
        grid.setObjectName(QStringLiteral("sheet1"));
        grid.SetColCount(RangeCols + 2);
        grid.SetRowCount(RangeRows + 2);
        auto *info = static_cast<TOrviGridExInfo *>(
            FSheets.AddSheetExInfo(TOrviDataGridSheetInfo::GetSheetType(), QStringLiteral("sheet1"), QStringLiteral("表格1")));
        info->SetGrid(&grid);
        const QString words[] = {QStringLiteral("单价"), QStringLiteral("数量"), QStringLiteral("日期"),
                                 QStringLiteral("说明")};
        for (int row = 1; row <= RangeRows; ++row)
            for (int col = 1; col <= RangeCols; col += 2)
                grid.GetCells(col, row).SetAsString(words[(row + col) % 4] + QString::number(row * RangeCols + col));
        grid.SelectRange(QRect(QPoint(1, 1), QPoint(RangeCols, RangeRows)));
        FTemplate.SetName(QStringLiteral("基准"));
        FCmdHelper.Init(nullptr, &FTemplate, nullptr);
        FGrid = &grid;
    }

    // Runs the wizard once, timing each "下一步" of the master page.
    void Run(benchmark::State &AState)
    {
        SetShowModalForm([this, &AState](QDialog &AForm) {
            if (auto *wizard = qobject_cast<TDycTableView *>(&AForm))
                Drive(AState, *wizard);
            return 2;
        });
        TDycTableView::Execute(nullptr, &FTemplate, {}, &FCmdHelper, lfdNone, FGrid->Selection(), &FGrids, &FSheets);
        SetShowModalForm({});
    }

    int Fields = 0;
    int Rows = 0;

private:
    void Drive(benchmark::State &AState, TDycTableView &AWizard)
    {
        QPushButton &next = *AWizard.findChild<QPushButton *>(QStringLiteral("btnNext"));
        QPushButton &prior = *AWizard.findChild<QPushButton *>(QStringLiteral("btnPrior"));
        for (auto _ : AState) {
            next.click();
            AState.PauseTiming();
            Fields = AWizard.TableMapView()->OperateTableMap()->Count();
            Rows = AWizard.TableMapView()->findChild<TVornDataGrid *>(QStringLiteral("gridTableDesign"))->RowCount() - 1;
            prior.click();
            AState.ResumeTiming();
        }
    }

    // First: the views below are widgets.
    QApplication &FApplication = BenchApplication();
    QWidget FParent;
    TOrviFormGridManager FGrids{&FParent};
    TOrviSheetInfoList FSheets;
    TOrviUserTemplate FTemplate;
    TOrviUserTemplateCommandHelper FCmdHelper;
    TOrviDataGrid *FGrid = nullptr;
};

void BM_TableWizardMasterFields(benchmark::State &AState)
{
    static TTableWizardBed bed;
    bed.Run(AState);
    AState.counters["fields"] = bed.Fields;
    AState.counters["field_rows"] = bed.Rows;
}

} // namespace

BENCHMARK(BM_TableWizardMasterFields)->Unit(benchmark::kMillisecond);
