#pragma once
// Fills the model library's registries in their fixed order. Programs and
// test executables call it once at start; later calls do nothing.
void RegisterModelClasses();
