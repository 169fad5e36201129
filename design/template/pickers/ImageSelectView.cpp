/*
 * Fills a grid with small icons and turns mouse movement into a preview and a left-button release
 * into a choice. The constructor builds the grid before loading the icons, since loading writes
 * into the grid's cells. From then on the number stored in a cell is the link between a mouse
 * position and an image: hovering, choosing and preselecting all go through CellImage, so an empty
 * cell is refused the same way everywhere.
 */
#include "ImageSelectView.h"

#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "GxGridStyle.h"
#include "GxImageRecord.h"
#include "ImageList.h"
#include "ResourceManager.h"

#include <QtGui/QPixmap>
#include <QtWidgets/QLabel>

#include <algorithm>
#include <cstdint>

namespace ImageSelectViewP {

// clOlive, showing as the palette's frame.
const QColor FrameColour(0x80, 0x80, 0x00);

} // namespace ImageSelectViewP

TImageSelectView::TImageSelectView(QWidget *AOwner) : TOrviDropDownBaseView(AOwner)
{
    QPalette frame = palette();
    frame.setColor(QPalette::Window, ImageSelectViewP::FrameColour);
    setPalette(frame);
    // Without this Qt would not paint the widget's own background, and the frame colour set above
    // would not show.
    setAutoFillBackground(true);
    InitGrid();
    LoadImages();
    pnl1 = new QWidget(this);
    pnl1->setObjectName(QStringLiteral("pnl1"));
    pnl1->resize(34, 34);
    img1 = new QLabel(pnl1);
    img1->setObjectName(QStringLiteral("img1"));
    img1->setGeometry(1, 1, 32, 32);
    pnl1->hide();
}

TImageSelectView::~TImageSelectView() = default;

void TImageSelectView::InitGrid()
{
    gridImage = new TVornDataGrid(this);
    gridImage->setObjectName(QStringLiteral("gridImage"));
    TVornDataGrid &grid = *gridImage;
    grid.SetColCount(PaletteColumns + 1);
    grid.SetRowCount(PaletteRows + 1);
    grid.SetDefaultColWidth(CellSize);
    grid.SetDefaultRowHeight(CellSize);
    grid.SetColVisible(0, false);
    grid.SetRowVisible(0, false);
    grid.SetShowHeaderMenu(false);
    grid.SetShowDefaultPopupMenu(false);
    // The hidden column 0 and row 0 are counted but take no room, so one cell less 1 pixel is
    // taken off: 14 * 30 - 29 = 391, which is 13 columns and a pixel. The view is 2 pixels larger
    // each way, leaving a 1-pixel frame around the grid.
    grid.setGeometry(1, 1, grid.ColCount() * CellSize - 29, grid.RowCount() * CellSize - 29);
    resize(grid.width() + 2, grid.height() + 2);
    grid.OnMouseMove = [this](TGxCustomGrid *, plat::TShiftState, int X, int Y) { gridImageMouseMove(X, Y); };
    grid.OnMouseUp = [this](TGxCustomGrid *, Qt::MouseButton AButton, plat::TShiftState, int X, int Y) {
        if (AButton == Qt::LeftButton)
            gridImageMouseUp(X, Y);
    };
}

// The small icons row by row from column 1, row 1; each cell shows its
// icon right-aligned and keeps index + 1.
void TImageSelectView::LoadImages()
{
    const TResourceManager *resources = TResourceManager::Instance();
    if (!resources)
        return;
    const plat::TImageList &icons = resources->imgListSmall;
    // Icons beyond the 91 cells (13 * 7) are left out.
    const int count = std::min(icons.Count(), PaletteColumns * PaletteRows);
    for (int index = 0; index < count; ++index) {
        TGxGraphic icon;
        icon.Kind = ikPng;
        icon.Image = icons.Image(index);
        // Index 14 lands in column 14 % 13 + 1 = 2, row 14 / 13 + 1 = 2, and is stored as 15.
        TGxCell &cell = gridImage->GetCells(index % PaletteColumns + 1, index / PaletteColumns + 1);
        cell.SetImageIndex(gridImage->AddImage(&icon));
        cell.GetStyle().SetImageAlign(iaCenterRight);
        cell.SetData(reinterpret_cast<void *>(std::intptr_t(index + 1)));
    }
}

TImageSelectView *TImageSelectView::BuildImageSelectView(QWidget *AOwner, int ADefImageIndex,
                                                         TOrviGetSelectImgEvent AGetSelectImgPro, void *AData)
{
    auto *view = new TImageSelectView(AOwner);
    view->FOnGetSelectImg = std::move(AGetSelectImgPro);
    view->FData = AData;
    view->SetDefImgIndex(ADefImageIndex);
    return view;
}

int TImageSelectView::CellImage(int ACol, int ARow) const
{
    if (ACol < 1 || ARow < 1 || ACol >= gridImage->ColCount() || ARow >= gridImage->RowCount())
        return -1;
    return int(reinterpret_cast<std::intptr_t>(gridImage->GetCells(ACol, ARow).Data())) - 1;
}

void TImageSelectView::SetDefImgIndex(int AValue)
{
    const int col = AValue % PaletteColumns + 1;
    const int row = AValue / PaletteColumns + 1;
    // The sign test is needed by itself: -1 would give column 0, for which CellImage also answers
    // -1, and the two would match.
    if (AValue < 0 || CellImage(col, row) != AValue)
        return;
    gridImage->ChangeCurrent(QPoint(col, row), true, true);
}

void TImageSelectView::gridImageMouseMove(int X, int Y)
{
    const QPoint cell = gridImage->PtToCoord(QPoint(X, Y));
    // Movement inside one cell ends here, so the current cell and the preview change only when the
    // pointer enters another cell.
    if (cell == FLastCell)
        return;
    FLastCell = cell;
    if (cell.x() >= 1 && cell.y() >= 1)
        gridImage->ChangeCurrent(cell, true, true);
    ShowPreview(cell.x(), cell.y());
}

// The twin goes to the side away from the cell, so that it never hides it.
void TImageSelectView::ShowPreview(int ACol, int ARow)
{
    const int index = CellImage(ACol, ARow);
    const TResourceManager *resources = TResourceManager::Instance();
    if (index < 0 || !resources) {
        pnl1->hide();
        return;
    }
    img1->setPixmap(QPixmap::fromImage(resources->imgList32.Image(index)));
    // With 14 columns, 1 to 7 count as the left half and put the preview at the right edge.
    // QRect::right() is left + width - 1, hence the + 1.
    const bool leftHalf = ACol <= gridImage->ColCount() / 2;
    const QRect grid = gridImage->geometry();
    pnl1->move(leftHalf ? grid.right() + 1 - pnl1->width() : grid.left(), grid.top());
    pnl1->show();
    pnl1->raise();
}

void TImageSelectView::gridImageMouseUp(int X, int Y)
{
    const QPoint cell = gridImage->PtToCoord(QPoint(X, Y));
    const int index = CellImage(cell.x(), cell.y());
    if (index < 0)
        return;
    // The callback runs while the palette is still visible. Releasing over an empty cell has
    // already returned, so the palette stays open.
    if (FOnGetSelectImg)
        FOnGetSelectImg(index);
    hide();
}
