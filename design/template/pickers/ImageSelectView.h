#pragma once
// The icon palette: the application's small icons as a drop-down grid of
// 13 to a row, with the hovered icon's 32-pixel twin shown at the far side
// of the grid. Releasing the mouse over an icon hands its index to the
// callback and hides the palette. An image index is the icon's position in
// the resource manager's small and 32-pixel lists; -1 means none. Cells
// keep index + 1 as their data, 0 for an empty cell. Main thread only.

#include "OrviDropDownBaseView.h"

#include <functional>

class QLabel;
class TVornDataGrid;

using TOrviGetSelectImgEvent = std::function<void(int AImgIndex)>;

class TImageSelectView : public TOrviDropDownBaseView
{
    Q_OBJECT
public:
    static constexpr int PaletteColumns = 13;
    static constexpr int PaletteRows = 7;
    static constexpr int CellSize = 30;

    explicit TImageSelectView(QWidget *AOwner = nullptr);
    ~TImageSelectView() override;

    // A palette owned by AOwner, with the callback and the default image;
    // the caller pops it up (PopupDef) and keeps it.
    static TImageSelectView *BuildImageSelectView(QWidget *AOwner, int ADefImageIndex,
                                                  TOrviGetSelectImgEvent AGetSelectImgPro, void *AData);

    // Makes the image's cell current; an index outside the icons selects nothing.
    void SetDefImgIndex(int AValue);

    TVornDataGrid &GridImage() const { return *gridImage; }
    QWidget &Preview() const { return *pnl1; }
    QLabel &PreviewImage() const { return *img1; }
    // The image index of a cell, -1 for an empty one.
    int CellImage(int ACol, int ARow) const;

private:
    void InitGrid();
    void LoadImages();
    void gridImageMouseMove(int X, int Y);
    void gridImageMouseUp(int X, int Y);
    void ShowPreview(int ACol, int ARow);

    TVornDataGrid *gridImage = nullptr;
    QWidget *pnl1 = nullptr;
    QLabel *img1 = nullptr;
    QPoint FLastCell{-1, -1};
    TOrviGetSelectImgEvent FOnGetSelectImg;
};
