#pragma once
// The two grids of form sheets: a data sheet and a tree sheet. Made by the
// form grid manager, they keep their pictures in the manager's shared list
// (a grid made elsewhere keeps its own), let a handler take a picture pasted
// from the clipboard, show no menu of their own on a right click (menus come
// from the object sets) and save a sheet to a file chosen by its extension.
// Both are one template over their base grid. Main thread only.

#include "GxCustomDataGrid.h"
#include "GxTreeGrid.h"

#include <QtCore/QRect>
#include <QtCore/QString>

#include <functional>

class IOrviExportExcelContentParams;
class TOrviClipboardBitmapGettor;
class TOrviFormGridManager;

// (grid, clipboard picture reader, in-out handled, target range).
using TOrviClipboardBitmapPasteEvent =
    std::function<void(TGxCustomGrid *, const TOrviClipboardBitmapGettor &, bool &, const QRect &)>;

// The Excel bridge's save of a whole sheet as .xlsx: (grid, sheet name,
// file name, export content parameters or none).
using TOrviSaveSheetToXlsx =
    std::function<void(TGxCustomGrid &, const QString &, const QString &, IOrviExportExcelContentParams *)>;
// Installed by the bridge; without one an .xlsx save raises that the method
// is not implemented.
void SetOrviSaveSheetToXlsx(TOrviSaveSheetToXlsx ASave);

template <class TBase>
class TOrviFormGrid : public TBase
{
public:
    explicit TOrviFormGrid(QWidget *AParent = nullptr) : TBase(AParent) {}

    // Set by the manager right after it made the grid.
    TOrviFormGridManager *GridManager() const { return FGridManager; }
    void SetGridManager(TOrviFormGridManager *AManager) { FGridManager = AManager; }

    // With a manager, pictures are the manager's.
    std::int32_t AddImage(const TGxGraphic *AImage) override;
    std::int32_t LoadImage(const QString &AFileName) override;
    std::int32_t GetImageCount() const override;
    const TGxGraphic *GetImages(std::int32_t AIndex) const override;
    bool ImageIndexValid(std::int32_t AIndex) const override;
    void ReplaceImage(std::int32_t AIndex, const TGxGraphic *ANewImage) override;
    void ReplaceImage(std::int32_t AIndex, const QString &ANewFileName) override;
    // Never clears: the pictures may be shared with other sheets.
    void ClearImages() override {}

    // By the extension, ignoring case: ".xls", ".xlsx", ".txt" (fixed rows
    // and columns included), ".qgs" and ".vorn"; any other raises
    // "不支持的导出文件类型". The file is written under a temporary name in its
    // folder and renamed over the old one, so a failed save leaves it whole.
    void SaveFile(const QString &AFileName, const QString &ASheetName,
                  IOrviExportExcelContentParams *AExcelContentParam);

    TOrviClipboardBitmapPasteEvent OnClipboardBitmapPasteEvent;

protected:
    // After the editor and a copy of a grid of this process, a clipboard
    // picture goes to OnClipboardBitmapPasteEvent; unless that handled it,
    // the default paste format decides.
    void PasteFromSystemClipboard(const QRect &ARange, TGxGridPasteMode AMode) override;
    // Accepted and nothing shown.
    void contextMenuEvent(QContextMenuEvent *AEvent) override;

private:
    TOrviFormGridManager *FGridManager = nullptr;
};

extern template class TOrviFormGrid<TVornDataGrid>;
extern template class TOrviFormGrid<TVornTreeGrid>;

class TOrviDataGrid : public TOrviFormGrid<TVornDataGrid>
{
public:
    using TOrviFormGrid::TOrviFormGrid;
    // A view that is left ends the grid's mouse mode.
    using TOrviFormGrid::CancelMode;
};

// Made with tree lines hidden and no tree options.
class TOrviTreeGrid : public TOrviFormGrid<TVornTreeGrid>
{
public:
    explicit TOrviTreeGrid(QWidget *AParent = nullptr);
};
