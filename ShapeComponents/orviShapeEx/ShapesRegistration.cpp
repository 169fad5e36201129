/*
 * Starts the drawing library, reports a failure, then sets the process-wide canvas and filter
 * defaults.
 */
#include "ShapesRegistration.h"

#include "GdipApi.h"
#include "OrviCanvasGdiPlus.h"
#include "OrviFilterGdiPlus.h"
#include "OrviReporter.h"

void RegisterShapesLibrary()
{
    const gdip::TStartResult result = gdip::Start(gdip::ProgramDir());
    static bool reported = false;
    // The flag is touched only when the start failed, so a later failing call stays silent.
    if (result != gdip::TStartResult::Started && !std::exchange(reported, true))
        OrviReporter().ShowMessage(TOrviMsgKind::Error,
                                   result == gdip::TStartResult::NoLibrary
                                       ? QStringLiteral("The drawing library libgdiplus.so.0 could not be loaded: nothing can be drawn.")
                                       : QStringLiteral("The drawing library libgdiplus.so.0 could not be started: nothing can be drawn."));
    // Reached after a failed start too, so the defaults are set either way.
    DefaultSmoothingMode = ovSmoothingModeHighQuality;
    DefaultCanvasClass = &TOrviCanvasGdiPlus::Class();
    DefaultFilterClass = &TOrviFilterGdiPlus::Class();
}
