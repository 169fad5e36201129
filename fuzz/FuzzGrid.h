#pragma once
// Runs a read into a fresh 4 x 4 grid of the given kind; what the input's
// damage raises as Exception ends the read, anything else is a fault.

#include "Exception.h"

#include <functional>

template <class TGrid>
void FuzzReadIntoGrid(const std::function<void(TGrid &)> &ARead)
{
    TGrid grid;
    grid.SetColCount(4);
    grid.SetRowCount(4);
    try {
        ARead(grid);
    } catch (const Exception &) {
    }
}
