#pragma once
// The login model's view of a page process: its logins go to the main
// application's window on the page's pool, and the member login with its
// services belongs to the main process.

#include "OrviMainAppLink.h"

class TOrviPageApp;

TspRef<IOrviMainAppLink> CreatePageAppLink(TOrviPageApp &APageApp);
