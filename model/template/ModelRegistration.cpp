/*
 * Adds eleven input configuration classes and then nine code function classes to two static
 * registries, each class passed as a template argument, under one guard shared by all callers.
 */
#include "ModelRegistration.h"

#include "OrviCodeFunction.h"
#include "OrviInputConfig.h"

#include <mutex>

void RegisterModelClasses()
{
    // Static, so that every call tests the same flag; an ordinary local would be new each time and
    // the whole list would run again.
    static std::once_flag registered;
    // A second thread arriving during the first run waits here until it ends, so it returns with
    // both registries filled. If a registration throws, the flag stays unset and the next call
    // starts again from the first class.
    std::call_once(registered, [] {
        TOrviInputConfigRegist::RegistInput<TOrviTextBoxInputConfig>();
        TOrviInputConfigRegist::RegistInput<TOrviMemoInputConfig>();
        TOrviInputConfigRegist::RegistInput<TOrviCheckBoxInputConfig>();
        TOrviInputConfigRegist::RegistInput<TOrviMultiCheckInputConfig>();
        TOrviInputConfigRegist::RegistInput<TOrviEclipseBtnTextInputConfig>();
        TOrviInputConfigRegist::RegistInput<TOrviPasswordInputConfig>();
        TOrviInputConfigRegist::RegistInput<TOrviBtnInputConfig>();
        TOrviInputConfigRegist::RegistInput<TOrviSelectInputConfig>();
        TOrviInputConfigRegist::RegistInput<TOrviRadioInputConfig>();
        TOrviInputConfigRegist::RegistInput<TOrviImageInputConfig>();
        TOrviInputConfigRegist::RegistInput<TOrviFileInputConfig>();
        TOrviCodeFuncManager::RegisterClass<TOrviInsertObjFunc>();
        TOrviCodeFuncManager::RegisterClass<TOrviModifyObjFunc>();
        TOrviCodeFuncManager::RegisterClass<TOrviDeleObjFunc>();
        TOrviCodeFuncManager::RegisterClass<TOrviPromptFunc>();
        TOrviCodeFuncManager::RegisterClass<TOrviStartWorkflowFunc>();
        TOrviCodeFuncManager::RegisterClass<TOrviStartProcessFunc>();
        TOrviCodeFuncManager::RegisterClass<TOrviEndProcessFunc>();
        TOrviCodeFuncManager::RegisterClass<TOrviDeleteProcessFunc>();
        TOrviCodeFuncManager::RegisterClass<TOrviDeepDeleteFormFunc>();
    });
}
