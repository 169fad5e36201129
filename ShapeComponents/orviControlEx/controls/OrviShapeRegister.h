#pragma once
// How the control classes become known by name: a registration creates
// the class info in the property editors register, lets the class add its
// properties and events there, and from then on the registered name is the
// "className" a control writes and reads, and the caption what designers
// show for the class.

#include "OrviCustomControl.h"

// Nothing for null. An empty name gives the class name without its first
// letter, an empty caption the name. A name registered before raises
// "重复注册类型 [name]".
void RegisterShapeControlClass(const TOrviClassRecord *AClass, const QString &AName, const QString &ACaption,
                               const QString &AGroup);

template <class T>
void RegisterShapeControlClass(const QString &AName, const QString &ACaption, const QString &AGroup = {})
{
    RegisterShapeControlClass(&OrviControlPropertyClass<T>(), AName, ACaption, AGroup);
}

// The kit's concrete controls, once per process however often it is called,
// in their fixed order; the abstract bases and the plain data source are not
// registered.
void RegisterShapeControls();
