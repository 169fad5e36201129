#pragma once
// What the client tells servers about itself (the user agent), the web
// kernel version it emulates (the Internet Explorer version of the registry
// stand-in), and the state of the TLS library, which a background thread
// initialises at start-up.

#include <QtCore/QString>

#include <cstdint>

enum class TOrviAgentVersion { Without, With };

// Kind 0 the Gecko text, 1 the Internet Explorer text of GetIEVersion, 2 the
// Chrome text; then " Quillgrid/" and, with the version and the AllowUpdate
// switch on, the program's file version.
QString BuildUserAgent(std::int32_t AKind, TOrviAgentVersion AVersion);
QString GetUserAgent(std::int32_t AKind, TOrviAgentVersion AVersion);

// 7000 to 11000 by major version, 0 below 7 or without the key, -1 for a
// version text whose major part is no number.
std::int32_t GetIEVersion();

// Writes (or, for -1, deletes) the emulation mode of the program file for
// the current user and the machine, when a version is installed.
void SetBrowserEmulation(const QString &AProgramFileName, std::int32_t AMode);

// 0 loading, 1 loaded, 2 failed.
enum TOrviSSLLoadState : std::int32_t { slsLoading = 0, slsLoaded = 1, slsFailed = 2 };

// Starts the loader thread once (the update process, marked by its
// environment variable, loads nothing and stays at 0).
void StartSSLLibraryLoad();
std::int32_t SSL_LibraryLoadState();
