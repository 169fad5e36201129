/*
 * Turns a cursor number into a QCursor. The picture table is searched first, and a number not
 * found there falls through to the standard shapes, with the arrow as the last resort. Picture
 * cursors are kept once loaded.
 */
#include "GxGridCursors.h"

#include <QtGui/QCursor>
#include <QtGui/QPixmap>

#include <array>
#include <optional>

namespace {

// One row of the picture table; the hot spot is in pixels from the picture's top left corner.
// Pictures returns the rows as they stand, so the table has to stay in number order.
struct TGxCursorPicture
{
    TCursor Id;
    const char *File;
    int HotX, HotY;
};

// The resource names keep the program's cursor names: "CUR_WHITECROSS" is 20.
constexpr std::array<TGxCursorPicture, 9> GxCursorPictures{{
    {crGxWhiteCross, ":/gridcursors/WhiteCross.png", 15, 15},
    {crGxBlackCross, ":/gridcursors/BlackCross.png", 15, 15},
    {crGxHandRelease, ":/gridcursors/HandRelease.png", 15, 10},
    {crGxHandHold, ":/gridcursors/HandHold.png", 15, 12},
    {crGxHandPoint, ":/gridcursors/HandPoint.png", 13, 3},
    {crGxHSplit, ":/gridcursors/HSplit.png", 15, 15},
    {crGxVSplit, ":/gridcursors/VSplit.png", 15, 15},
    {crGxColSel, ":/gridcursors/ColSel.png", 15, 27},
    {crGxRowSel, ":/gridcursors/RowSel.png", 27, 15},
}};

QCursor GxStandardCursor(TCursor AId)
{
    switch (AId) {
    case crDrag: return QCursor(Qt::DragMoveCursor);
    case crNoDrop: return QCursor(Qt::ForbiddenCursor);
    case crSizeAll: return QCursor(Qt::SizeAllCursor);
    default: return QCursor(Qt::ArrowCursor);
    }
}

} // namespace

QCursor TGxGridCursors::Get(TCursor AId)
{
    // Slot i belongs to row i of the table. Filling it on demand also keeps pixmaps from being
    // created before the application object exists.
    static std::array<std::optional<QCursor>, GxCursorPictures.size()> loaded;
    for (std::size_t i = 0; i < GxCursorPictures.size(); ++i) {
        const TGxCursorPicture &picture = GxCursorPictures[i];
        if (picture.Id != AId)
            continue;
        if (!loaded[i])
            loaded[i] = QCursor(QPixmap(QString::fromLatin1(picture.File)), picture.HotX, picture.HotY);
        return *loaded[i];
    }
    return GxStandardCursor(AId);
}

std::vector<std::pair<TCursor, const char *>> TGxGridCursors::Pictures()
{
    std::vector<std::pair<TCursor, const char *>> pictures;
    for (const TGxCursorPicture &picture : GxCursorPictures)
        pictures.emplace_back(picture.Id, picture.File);
    return pictures;
}
