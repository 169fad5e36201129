/*
 * Registers which layout is created for each form content type, separately for design time and run
 * time, with the test layout as the fallback for both.
 */
#include "OneGridPageLayout.h"
#include "OrviFormContent.h"
#include "SpaceDesignLayout.h"
#include "SpaceRuntimeLayout.h"
#include "TestLayout.h"

namespace OrviFormContentRegistration {

// The flag is captured by value, so the creator stays valid after this call returns.
template <class TLayout>
TOrviFormContentCreator CreatorOf(bool AIsDesignTime)
{
    return [AIsDesignTime](QWidget *AOwner) { return std::make_unique<TLayout>(AOwner, AIsDesignTime); };
}

} // namespace OrviFormContentRegistration

void RegisterFormContentLayouts()
{
    using OrviFormContentRegistration::CreatorOf;
    for (const bool design : {true, false}) {
        TOrviFormContentRegister::Register(TOneGridPageLayout::GetLayoutType(), design,
                                           CreatorOf<TOneGridPageLayout>(design));
        TOrviFormContentRegister::Register(QString(), design, CreatorOf<TOneGridPageLayout>(design));
    }
    TOrviFormContentRegister::RegisterFallback(CreatorOf<TTestLayout>(true), CreatorOf<TTestLayout>(false));
    // Both types share the runtime layout and are registered here for run time alone; the space
    // design layout is registered by its own function below.
    for (const char *type : {OrviSpaceLayoutType, "panel"})
        TOrviFormContentRegister::Register(QString::fromLatin1(type), false, [](QWidget *AOwner) {
            return std::make_unique<TSpaceRuntimeLayout>(AOwner);
        });
    RegisterSpaceDesignLayout();
}
