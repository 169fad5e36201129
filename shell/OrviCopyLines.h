#pragma once
// What the role applications do with the lists they send and receive as
// WM_COPYDATA (the codec itself is OrviCopyData.h, the send task
// MakeSendTask OrviProxy.h).

#include "OrviCopyData.h"
#include "OrviProxy.h"

#include <QtCore/QStringList>

// The cookie list of message 1214: "json" and the whole store's text loads
// the process's store; domain, path and a cookie text ("a=1;b=2") set
// those cookies; any other list changes nothing.
void SetCookieLines(const QStringList &ALines);
