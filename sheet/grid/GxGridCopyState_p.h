#pragma once
// A grid's copy: the range, whether it is a cut, the data object it put on
// the system clipboard (owned by the clipboard, which deletes it when it is
// replaced) and the marquee around the range. The marquee is drawn by the
// paint cycle over the cells in the dash phase of FCopyFlashFlag; its timer
// flips the phase and repaints the two dash regions. The marquee runs
// exactly while the timer exists; the timer pauses while the grid has no
// focus.

#include "GxGridCopyDataObject.h"

#include <QtCore/QPointer>
#include <QtCore/QRect>
#include <QtCore/QTimer>

#include <memory>

class TGxGridCopyState
{
public:
    QRect FCopyRange;
    bool FCopyIsCut = false;
    QPointer<TGxGridCopyDataObject> FCopyDataObject;
    // The data object was put on the clipboard and not yet released.
    bool FOnClipboard = false;
    QRect FFlashRange;
    bool FCopyFlashFlag = true;
    std::unique_ptr<QTimer> FRangeFlashTimer;
};
