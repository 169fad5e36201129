#pragma once
// What the form view's source files share.

#include "OrviMessageLayer.h"

#include <ScreenCursor.h>

#include <QtCore/QScopeGuard>

namespace UserFormViewImpl {

// The hourglass until the step ends, however it ends.
inline auto WaitCursor()
{
    plat::SetScreenCursor(Qt::WaitCursor);
    return qScopeGuard([] { plat::SetScreenCursor(std::nullopt); });
}

inline bool AskYes(const QString &AMsg, TOrviMsgDlgBtn ADefault)
{
    return QueryMsg(AMsg, QStringLiteral("询问"), ADefault, OrviButtons({mbYes, mbNo})) == mrYes;
}

} // namespace UserFormViewImpl
