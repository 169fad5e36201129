#pragma once
// The grid's mouse cursors by the class library's cursor numbers: the
// standard ones the grid uses (the arrow, the four-way arrow, the drag and
// no-drop cursors) and the grid's own pictures 20 to 28, each with its hot
// spot. The pictures load on first use. Main thread only.

#include <cstdint>
#include <utility>
#include <vector>

class QCursor;

using TCursor = std::int16_t;

inline constexpr TCursor crDefault = 0, crDrag = -12, crNoDrop = -13, crSizeAll = -22;
inline constexpr TCursor crGxWhiteCross = 20, crGxBlackCross = 21, crGxHandRelease = 22, crGxHandHold = 23,
                         crGxHandPoint = 24, crGxHSplit = 25, crGxVSplit = 26, crGxColSel = 27, crGxRowSel = 28;

class TGxGridCursors
{
public:
    // The cursor of a number; the arrow for numbers it does not know.
    static QCursor Get(TCursor AId);
    // The numbered pictures in number order, each with its resource file,
    // named after the program's cursor ("HandHold" for "CUR_HANDHOLD").
    static std::vector<std::pair<TCursor, const char *>> Pictures();
};
