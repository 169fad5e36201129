#pragma once
// The registration routine of the library client, run once at program start
// by the start-up routine (shell/OrviModules.cpp) after the shell's
// registers exist. Each folder of the library adds its registrations here,
// in subsystem order.
void RegisterClientLibrary();
// Whether the routine has run in this process.
bool IsClientLibraryRegistered();
