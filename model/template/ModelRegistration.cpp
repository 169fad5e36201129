#include "ModelRegistration.h"

#include "OrviInputConfig.h"

#include <mutex>

void RegisterModelClasses()
{
    static std::once_flag registered;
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
    });
}
