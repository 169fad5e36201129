#pragma once
// The grid shapes library's registration routine, run once at program start
// (and by the tests that use grid shapes): installs the grid's shape
// manager, shape control, note and image shape factories, and registers
// the image shape's factory for the workbook reader. The finaliser empties
// both again.
void RegisterGridShapesLibrary();
void UnregisterGridShapesLibrary();
