#pragma once
// Routines that any process may call: they reach the application of the
// process's role (the main application in the main process, the page
// application in a page process) and do nothing in other processes.

#include <Window.h>

#include <QtCore/QString>

class TOrviPageApp;

// The page application of this process; none outside the page role.
TOrviPageApp *ProcessPageApp();

// The request {"service", "path", "data"} goes to the service, AFrom
// receiving the answer.
void ServiceRequest(const QString &AService, const QString &APath, const QString &ARequest, plat::HWND AFrom);
// The page is not closed while the counter is above zero.
void IncPageCloseQuery();
void DecPageCloseQuery();
