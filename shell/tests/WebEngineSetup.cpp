// The web engine's settings that must precede the application object, made
// before the shared test main creates it.
#include "WkeWebbrowser.h"

#include <QtCore/QByteArray>

namespace WebEngineSetupTest {

struct TPrepare
{
    TPrepare()
    {
        if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
            qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu");
        WkePrepareEngine();
    }
};

const TPrepare Prepared;

} // namespace WebEngineSetupTest
