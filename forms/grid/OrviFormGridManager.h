#pragma once
// The grids of one form and the pictures they share. The manager makes the
// sheet grids (on a temporary parent window until the layout places them),
// lists them in the order made and owns them: destroying the manager
// destroys every grid it made, also those taken out of the list. A grid
// destroyed elsewhere leaves the list. The picture list is made with the
// first picture; an entry may be empty. Main thread only.

#include "GxCustomGrid.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <vector>

class QWidget;
class TGxCustomDataGrid;
class TOrviDataGrid;
class TOrviTreeGrid;

class TOrviFormGridManager : public QObject
{
public:
    explicit TOrviFormGridManager(QWidget *AGridTempParent);
    ~TOrviFormGridManager() override;

    // A new grid, appended to the list, in the Excel 2010 look with the
    // client formula functions; the caller names it after its sheet.
    TOrviDataGrid *AddDataSheet();
    TOrviTreeGrid *AddTreeSheet();
    // Forgets the grids (they stay alive and owned) and empties the pictures.
    void Clear();
    // Takes the grid out of the list without freeing it.
    void Remove(TGxCustomDataGrid *AGrid);
    // The first grid whose object name equals the text with its letter case.
    TGxCustomDataGrid *FindGrid(const QString &AGridName) const;
    int Count() const { return int(FGridList.size()); }
    TGxCustomDataGrid *Grid(int AIndex) const { return FGridList.at(std::size_t(AIndex)); }
    auto begin() const { return FGridList.begin(); }
    auto end() const { return FGridList.end(); }

    // A copy of AImage (an empty entry for none); the caller keeps its own.
    std::int32_t AddImage(const TGxGraphic *AImage);
    // Raises the picture reader's error, adding nothing.
    std::int32_t LoadImage(const QString &AFileName);
    std::int32_t ImageCount() const { return FImageList ? std::int32_t(FImageList->size()) : 0; }
    // None for an empty entry or an index outside the list.
    const TGxGraphic *Image(std::int32_t AIndex) const;
    bool ImageIndexValid(std::int32_t AIndex) const { return AIndex >= 0 && AIndex < ImageCount(); }
    // An index outside the list raises "图片索引<n>超过边界"; no picture
    // empties the slot.
    void ReplaceImage(std::int32_t AIndex, const TGxGraphic *ANewImage);
    void ReplaceImage(std::int32_t AIndex, const QString &ANewFileName);

private:
    template <class TGrid>
    TGrid *AddSheet();
    void CheckImageIndex(std::int32_t AIndex) const;

    QPointer<QWidget> FGridTempParent;
    std::vector<TGxCustomDataGrid *> FGridList;
    std::unique_ptr<TGxGraphicList> FImageList;
    std::vector<QPointer<TGxCustomDataGrid>> FOwnedGrids;
};
