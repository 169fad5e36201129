#pragma once
// The shapes library's registration routine, run once at program start
// (and by the tests that draw): starts GDI+ and installs the default canvas
// and image filter classes. A GDI+ that cannot be loaded or started is
// reported once; canvases then draw nothing.
void RegisterShapesLibrary();
