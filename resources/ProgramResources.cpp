#include "ProgramResources.h"

#include <QtCore/QDir>

void RegisterProgramResources()
{
    // A static library's resource initialiser is dropped by the linker unless
    // something calls it by name.
    Q_INIT_RESOURCE(rcdata);
    Q_INIT_RESOURCE(UIDocuments);
}
