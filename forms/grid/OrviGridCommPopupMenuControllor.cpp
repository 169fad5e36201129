#include "OrviGridCommPopupMenuControllor.h"

#include "GxCustomGrid.h"

#include <QtGui/QAction>
#include <QtWidgets/QMenu>

namespace {

// The grid an entry acts on; gone when the grid was destroyed.
TGxCustomGrid *TaggedGrid(const QAction *AItem)
{
    return dynamic_cast<TGxCustomGrid *>(TOrviMenuItemConstructor::Tag(*AItem).value<QObject *>());
}

void CutSelection(QAction *AItem)
{
    if (auto *grid = TaggedGrid(AItem))
        grid->CutToClipboard(grid->Selection().Bounds());
}

void CopySelection(QAction *AItem)
{
    if (auto *grid = TaggedGrid(AItem))
        grid->CopyToClipboard(grid->Selection().Bounds());
}

void PasteIntoSelection(QAction *AItem)
{
    auto *grid = TaggedGrid(AItem);
    if (!grid)
        return;
    grid->PasteFromClipboard(grid->Selection().Bounds(), grid->DefaultPasteMode());
    grid->Selection().AdjustRowHeightAuto();
}

} // namespace

TOrviGridCommPopupMenuControllor::TOrviGridCommPopupMenuControllor(QMenu &APopupMenu) : FPopupMenu(&APopupMenu) {}

QAction *TOrviGridCommPopupMenuControllor::AddMenuItem(const QString &ACaption, int AImgIndex, const QVariant &ATag,
                                                       const TOrviMenuClick &AClick)
{
    return FPopupMenu ? NewMenuItem(*FPopupMenu, ACaption, AImgIndex, AClick, ATag) : nullptr;
}

QAction *TOrviGridCommPopupMenuControllor::AddSpace()
{
    return FPopupMenu ? NewSpace(*FPopupMenu) : nullptr;
}

void TOrviGridCommPopupMenuControllor::Update(TGxCustomGrid &AGrid, bool IsReadOnly)
{
    const QVariant tag = QVariant::fromValue<QObject *>(&AGrid);
    if (!IsReadOnly)
        AddMenuItem(QStringLiteral("剪切"), 24, tag, CutSelection);
    AddMenuItem(QStringLiteral("复制"), 25, tag, CopySelection);
    if (!IsReadOnly)
        AddMenuItem(QStringLiteral("粘贴"), 26, tag, PasteIntoSelection);
    AddSpace();
}
