#pragma once
// How the HTTP cache treats the access: ordinary, refresh, forced refresh,
// and on behalf of the Internet Explorer or the Chromium kernel. Pages pass
// it to their browser window and requests carry it.

enum TOrviDataAccessType { datComm, datF5, datF5AndCtrl, datCommIE, datCommChrome };
