#pragma once
// The list-like flavour of the tree grid: one visible tree column (column 1)
// of node captions, no grid lines and no selection frame, optional node
// icons before the captions, hot tracking of the row under the mouse, and an
// accordion click that expands the clicked node and collapses its siblings.

#include "GxCellMaskEdit.h"
#include "GxTreeCell.h"
#include "GxTreeGrid.h"

#include <functional>
#include <memory>

namespace plat {
class TImageList;
}

// A tree-view cell: lines and box as the tree cell, then the icon and the
// caption; typed characters are dropped, so typing never starts editing.
class TGxTreeViewCell : public TGxTreeCell
{
public:
    static const TGxCellClass &Class();

    QString GetText() const override;
    void SetText(const QString &AValue) override;
    void DrawContent(TGxCanvas &ACanvas, const QRect &ARect, const QPoint &ACoord) override;
    void KeyPress(QChar &AKey) override { AKey = QChar(); }

private:
    void DrawIcon(TGxCanvas &ACanvas, QRect &ARect, TGxTreeNode &ANode) const;
    void DrawCaption(TGxCanvas &ACanvas, const QRect &ARect, const TGxTreeNode &ANode) const;
};

// The tree view's in-place editor: the mask edit with a border, one line
// that scrolls, and a width that follows the text as it changes, never
// wider than the cell shows less one pixel.
class TGxTreeViewEdit : public TGxCellMaskEdit
{
public:
    explicit TGxTreeViewEdit(QWidget *AParent = nullptr);

private:
    void FitToText();
};

class TVornTreeView : public TVornTreeGrid
{
public:
    using TGetNodeIconEvent = std::function<void(TVornTreeView *Sender, TGxTreeNode *ANode, int &AImageIndex)>;

    explicit TVornTreeView(QWidget *AParent = nullptr);

    void CopyToClipboard(const QRect &) override {}
    void CutToClipboard(const QRect &) override {}
    void PasteFromClipboard(const QRect &) override {}

    // Borrowed; forgotten when it is destroyed.
    plat::TImageList *ImageList() const { return FImageList; }
    void SetImageList(plat::TImageList *AValue);
    bool ShowNodeIcon() const { return FShowNodeIcon; }
    void SetShowNodeIcon(bool AValue);
    bool HotTrack() const { return FHotTrack; }
    void SetHotTrack(bool AValue) { FHotTrack = AValue; }
    bool UseNodeCaption() const { return FUseNodeCaption; }
    void SetUseNodeCaption(bool AValue);
    // -1 for none.
    std::int32_t HotTrackRow() const { return FHotTrackRow; }

    TGetNodeIconEvent OnGetNodeIcon;

    void DoCellMouseEnter(TGxCell &ACell) override;
    void DoCellMouseLeave(TGxCell &ACell) override;

protected:
    void MouseDown(Qt::MouseButton AButton, plat::TShiftState AShift, int X, int Y) override;
    void leaveEvent(QEvent *AEvent) override;

private:
    void SetHotTrackRow(std::int32_t ARow);
    void AccordionClick(TGxTreeNode &ANode);

    plat::TImageList *FImageList = nullptr;
    bool FShowNodeIcon = false;
    bool FHotTrack = true;
    std::int32_t FHotTrackRow = -1;
    bool FUseNodeCaption = true;
    std::unique_ptr<TGxTreeViewEdit> FTreeViewEdit;
};
