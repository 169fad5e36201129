#pragma once
// The registration routine of the program's resources, run once at program
// start (and by the tests that read resources) before any of them is read.
void RegisterProgramResources();
