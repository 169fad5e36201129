#pragma once
// The BPMN part of the control kit's registration: the element and flow
// control classes with the property registry, the element kinds, the flow
// kinds, and the editor of property type 20, in this order. The classes
// and kinds are registered once per process however often it runs.
void RegisterBPMNShapes();
