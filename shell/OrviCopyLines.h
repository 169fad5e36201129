#pragma once
// A list sent as WM_COPYDATA arrives as lines that each end in CR LF and are
// percent-encoded one by one, so a CR LF inside an item survives.

#include <QtCore/QStringList>

QStringList DecodeCopyDataLines(const QString &AText);

#include "OrviThreadIntfs.h"

#include <functional>

// A pool task that runs ASend (a send to another window) on a worker.
TspRef<OrviThreadIntfs::IThreadTask> MakeSendTask(std::function<void()> ASend);

// The cookie list of message 1214: "json" and the whole store's text loads
// the process's store; domain, path and a cookie text ("a=1;b=2") set
// those cookies; any other list changes nothing.
void SetCookieLines(const QStringList &ALines);
