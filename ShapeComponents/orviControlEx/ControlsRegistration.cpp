/*
 * Hands the registry one new property editor object for each number listed, ownership included,
 * and then has the shape controls and the BPMN shapes register themselves through their own
 * routines.
 */
#include "ControlsRegistration.h"

#include "BPMNRegistration.h"
#include "OrviPropertyEditor.h"
#include "OrviPtyEditors.h"
#include "OrviShapeRegister.h"

void RegisterControlsLibrary()
{
    RegisterPtyEditor(std::make_unique<TOrviNamePtyEditor>(), 0);
    RegisterPtyEditor(std::make_unique<TOrviStrPtyEditor>(), 1);
    RegisterPtyEditor(std::make_unique<TOrviIntPtyEditor>(), 2);
    RegisterPtyEditor(std::make_unique<TOrviBoolPtyEditor>(), 3);
    RegisterPtyEditor(std::make_unique<TOrviFloatPtyEditor>(), 4);
    RegisterPtyEditor(std::make_unique<TOrviEnumPtyEditor>(), 5);
    // Numbers are keys, not positions: 6 and 16 to 18 get no editor here. One class may serve two
    // numbers, each with its own object, as for 7 and 8 or 9 and 10.
    RegisterPtyEditor(std::make_unique<TOrviAggPtyEditorEx>(), 7);
    RegisterPtyEditor(std::make_unique<TOrviAggPtyEditorEx>(), 8);
    RegisterPtyEditor(std::make_unique<TOrviPtysEditor>(), 9);
    RegisterPtyEditor(std::make_unique<TOrviPtysEditor>(), 10);
    RegisterPtyEditor(std::make_unique<TOrviSetPtyEditor>(), 11);
    RegisterPtyEditor(std::make_unique<TOrviPicPtyEditor>(), 12);
    RegisterPtyEditor(std::make_unique<TOrviFontPtyEditor2>(), 13);
    RegisterPtyEditor(std::make_unique<TOrviColorPtyEditor>(), 14);
    RegisterPtyEditor(std::make_unique<TOrviColorPtyEditor2>(), 15);
    RegisterPtyEditor(std::make_unique<TOrviPagerPtyEditor>(), 19);
    RegisterShapeControls();
    RegisterBPMNShapes();
}
