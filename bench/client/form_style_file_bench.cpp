// A form style file of 3 sheets with 100,000 cells in all (numbers and
// texts in 500 cell formats), 20 PNG pictures of about 100 KB that cells
// show, and a layout text of about 10 KB: its load and Read into a grid
// manager beside a plain grid file load of the same sheets into data grids,
// and its Write and save (goals: load + Read ≤ 1.2 s and ≤ 100 ms above the
// plain load; Write + save ≤ 1.2 s).

#include "GxCell.h"
#include "GxGridStyle.h"
#include "GxImageRecord.h"
#include "OrviDataGrid.h"
#include "OrviFormGridManager.h"
#include "OrviFormLayoutConfig.h"
#include "OrviFormStyleFile.h"
#include "OrviSheetInfo.h"
#include "SheetRegistration.h"

#include "../sheet/BenchApplication.h"

#include <QtCore/QBuffer>
#include <QtCore/QRandomGenerator>
#include <QtWidgets/QWidget>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kSheets = 3;
constexpr int kCells = 100000;
constexpr int kColumns = 40;
constexpr int kFormats = 500;
constexpr int kPictures = 20;

// Noise does not compress: 185 × 185 RGB pixels are some 100 KB of PNG.
TGxGraphic NoisePicture(int ASeed)
{
    QImage image(185, 185, QImage::Format_RGB32);
    QRandomGenerator random(quint32(ASeed + 1));
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, random.generate() | 0xFF000000u);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return {ikPng, image, bytes};
}

void FillSheet(TGxCustomGrid &AGrid, int AFirstCell, int ACount)
{
    AGrid.SetColCount(kColumns + 1);
    AGrid.SetRowCount(ACount / kColumns + 2);
    AGrid.BeginUpdate();
    for (int i = 0; i < ACount; ++i) {
        const int index = AFirstCell + i;
        TGxCell &cell = AGrid.GetCells(i % kColumns + 1, i / kColumns + 1);
        cell.GetStyle().SetBgColor(TColor(0x010203 * (index % kFormats)));
        if (index % 3 == 0)
            cell.SetAsString(QStringLiteral("文本 %1").arg(index));
        else
            cell.SetAsFloat(index * 0.5L);
    }
    AGrid.EndUpdate();
}

// The form as its designer holds it before saving.
struct TBenchForm
{
    TBenchForm()
    {
        RegisterSheetClasses();
        RegisterSheetInfoKinds();
        for (int i = 0; i < kPictures; ++i) {
            const TGxGraphic picture = NoisePicture(i);
            Manager.AddImage(&picture);
        }
        for (int sheet = 0; sheet < kSheets; ++sheet) {
            TOrviDataGrid &grid = *Manager.AddDataSheet();
            grid.setObjectName(QStringLiteral("sheet%1").arg(sheet + 1));
            FillSheet(grid, sheet * (kCells / kSheets), kCells / kSheets + (sheet == 0 ? kCells % kSheets : 0));
            for (int i = sheet; i < kPictures; i += kSheets)
                grid.GetCells(i + 1, 1).SetImageIndex(i);
            auto &info = static_cast<TOrviGridExInfo &>(*Config.GetContentSheetInfoList().AddSheetExInfo(
                QStringLiteral("dataGrid"), grid.objectName(), QStringLiteral("表格%1").arg(sheet + 1)));
            info.SetGrid(&grid);
        }
        Config.Content().SetLayoutType(QStringLiteral("treeSpace"));
        plat::JsonPtr layout = plat::TJsonNode::Object();
        layout->SetString(QStringLiteral("note"), QString(9000, u'x'));
        Config.Content().SetLayoutData(layout);
    }

    QByteArray Save()
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        TOrviFormStyleFile file;
        file.Write(Manager, Config);
        file.SaveToStream(buffer);
        return bytes;
    }

    QWidget Parent;
    TOrviFormGridManager Manager{&Parent};
    TOrviFormLayoutConfig Config;
};

// Its widgets need the application first.
TBenchForm &BenchForm()
{
    BenchApplication();
    static TBenchForm form;
    return form;
}

template <class TFile>
void LoadFile(TFile &AFile, const QByteArray &ABytes)
{
    QBuffer buffer;
    buffer.setData(ABytes);
    buffer.open(QIODevice::ReadOnly);
    AFile.LoadFromStream(buffer);
}

void LoadStyleFile(const QByteArray &ABytes, QWidget &AParent)
{
    TOrviFormStyleFile file;
    LoadFile(file, ABytes);
    TOrviFormGridManager manager(&AParent);
    TOrviFormLayoutConfig config;
    file.Read(nullptr, manager, {}, config);
    benchmark::DoNotOptimize(manager.Count());
}

// The same sheets and pictures, each sheet read into a new data grid.
void LoadGridFile(const QByteArray &ABytes, QWidget &AParent)
{
    TGxGridFile file;
    LoadFile(file, ABytes);
    std::vector<std::unique_ptr<TVornDataGrid>> grids;
    for (int i = 0; i < file.SheetCount(); ++i) {
        grids.push_back(std::make_unique<TVornDataGrid>(&AParent));
        file.ReadSheet(*grids.back(), i);
    }
    benchmark::DoNotOptimize(grids.size());
}

void BM_FormStyleFileLoadAndRead(benchmark::State &AState)
{
    const QByteArray bytes = BenchForm().Save();
    for (auto _ : AState)
        LoadStyleFile(bytes, BenchForm().Parent);
    AState.counters["bytes"] = double(bytes.size());
}
BENCHMARK(BM_FormStyleFileLoadAndRead)->Unit(benchmark::kMillisecond);

void BM_GridFileLoadOfTheSameSheets(benchmark::State &AState)
{
    const QByteArray bytes = BenchForm().Save();
    for (auto _ : AState)
        LoadGridFile(bytes, BenchForm().Parent);
}
BENCHMARK(BM_GridFileLoadOfTheSameSheets)->Unit(benchmark::kMillisecond);

void BM_FormStyleFileWriteAndSave(benchmark::State &AState)
{
    TBenchForm &form = BenchForm();
    qsizetype size = 0;
    for (auto _ : AState)
        size = form.Save().size();
    AState.counters["bytes"] = double(size);
}
BENCHMARK(BM_FormStyleFileWriteAndSave)->Unit(benchmark::kMillisecond);

} // namespace
