#include "OrviFormGridManager.h"

#include "GxFixedCellStyle.h"
#include "GxGridFormulas.h"
#include "GxImageRecord.h"
#include "OrviDataGrid.h"
#include "OrviException.h"
#include "OrviGridCustomFormulaHelper.h"

#include <QtWidgets/QWidget>

#include <algorithm>

TOrviFormGridManager::TOrviFormGridManager(QWidget *AGridTempParent)
    : FGridTempParent(AGridTempParent)
{
}

// The grids go before the pictures they show.
TOrviFormGridManager::~TOrviFormGridManager()
{
    FGridList.clear();
    for (const QPointer<TGxCustomDataGrid> &grid : std::exchange(FOwnedGrids, {}))
        delete grid.data();
}

template <class TGrid>
TGrid *TOrviFormGridManager::AddSheet()
{
    auto *grid = new TGrid(FGridTempParent);
    grid->SetGridManager(this);
    FOwnedGrids.emplace_back(grid);
    FGridList.push_back(grid);
    TGxCustomDataGrid *listed = grid;
    connect(grid, &QObject::destroyed, this, [this, listed] { Remove(listed); });
    grid->SetVisualStyle(vsExcel2010);
    TOrviGridCustomFormulaHelper::LoadFuncs(grid->Formulas().UserFunctions(), true);
    return grid;
}

TOrviDataGrid *TOrviFormGridManager::AddDataSheet()
{
    return AddSheet<TOrviDataGrid>();
}

TOrviTreeGrid *TOrviFormGridManager::AddTreeSheet()
{
    return AddSheet<TOrviTreeGrid>();
}

void TOrviFormGridManager::Clear()
{
    FGridList.clear();
    if (FImageList)
        FImageList->clear();
}

void TOrviFormGridManager::Remove(TGxCustomDataGrid *AGrid)
{
    const auto found = std::find(FGridList.begin(), FGridList.end(), AGrid);
    if (found != FGridList.end())
        FGridList.erase(found);
}

TGxCustomDataGrid *TOrviFormGridManager::FindGrid(const QString &AGridName) const
{
    const auto found = std::find_if(FGridList.begin(), FGridList.end(), [&AGridName](const TGxCustomDataGrid *AGrid) {
        return AGrid->objectName() == AGridName;
    });
    return found == FGridList.end() ? nullptr : *found;
}

std::int32_t TOrviFormGridManager::AddImage(const TGxGraphic *AImage)
{
    if (!FImageList)
        FImageList = std::make_unique<TGxGraphicList>();
    FImageList->push_back(AImage ? std::make_unique<TGxGraphic>(*AImage) : nullptr);
    return std::int32_t(FImageList->size()) - 1;
}

std::int32_t TOrviFormGridManager::LoadImage(const QString &AFileName)
{
    return AddImage(GxLoadGraphicFromFile(AFileName).get());
}

const TGxGraphic *TOrviFormGridManager::Image(std::int32_t AIndex) const
{
    return ImageIndexValid(AIndex) ? (*FImageList)[std::size_t(AIndex)].get() : nullptr;
}

void TOrviFormGridManager::CheckImageIndex(std::int32_t AIndex) const
{
    if (!ImageIndexValid(AIndex))
        RaiseOrviErrorFmt(QStringLiteral("图片索引%1超过边界"), AIndex);
}

void TOrviFormGridManager::ReplaceImage(std::int32_t AIndex, const TGxGraphic *ANewImage)
{
    CheckImageIndex(AIndex);
    (*FImageList)[std::size_t(AIndex)] = ANewImage ? std::make_unique<TGxGraphic>(*ANewImage) : nullptr;
}

void TOrviFormGridManager::ReplaceImage(std::int32_t AIndex, const QString &ANewFileName)
{
    CheckImageIndex(AIndex);
    ReplaceImage(AIndex, GxLoadGraphicFromFile(ANewFileName).get());
}
