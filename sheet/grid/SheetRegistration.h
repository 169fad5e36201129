#pragma once
// Fills the sheet library's registries in their fixed order: the cell kinds
// and grid controls known by name. Programs and test executables call it
// once at start; later calls change nothing.
void RegisterSheetClasses();
