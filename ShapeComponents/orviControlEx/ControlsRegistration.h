#pragma once
// The control kit's registration routine, run once at program start after
// the shapes library's (and by the tests that use the editors): registers
// the property editors of the basic and dialog types, the concrete controls
// and the BPMN elements and flows.
void RegisterControlsLibrary();
