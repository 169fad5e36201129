#pragma once
// The control classes of the built-in shape documents by their names, and
// the program resources that carry the documents, as the program's start-up
// registers them; once per process.

#include <OrviShapeRegister.h>
#include <ProgramResources.h>
#include <ShapesRegistration.h>

namespace shelltest {

inline void RegisterDocumentClasses()
{
    static const bool registered = [] {
        RegisterProgramResources();
        RegisterShapesLibrary();
        RegisterShapeControls();
        return true;
    }();
    (void)registered;
}

} // namespace shelltest
