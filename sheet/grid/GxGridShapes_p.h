#pragma once
// A grid's side of its floating shapes: the manager and control made on
// first use, and the note pop-up's timer with the cell it waits for.

#include "GxGridShapes.h"

#include <QtCore/QTimer>

#include <memory>

class TGxCell;

struct TGxGridShapeHost
{
    // Declared first, so that the control goes before the manager.
    std::shared_ptr<IGxGridShapeManager> Manager;
    std::unique_ptr<IGxGridShapeControl> Control;
    // Made on the first entry into a cell with a note; PostilCell is the
    // cell waiting to show its note, none when disarmed.
    std::unique_ptr<QTimer> PostilTimer;
    TGxCell *PostilCell = nullptr;
    std::int32_t ShowPostilDelay = 600;
};
