#pragma once
// Data protection for the current user: texts that must not lie in a file in
// the clear (remembered passwords, proxy passwords) are sealed with
// AES-256-GCM under a key that only this user can read.
//
// The key is 32 random bytes in "$XDG_DATA_HOME/quillgrid/protect.key"
// (file 0600, folder 0700), made once on first use under a lock file so that
// processes starting together agree on one key. A key file that exists but
// cannot be read, or holds no whole key, is never replaced: sealing then
// fails, so nothing is ever written in the clear in its place.
//
// A sealed text is "QGP1:" followed by Base64 of the 12-byte nonce, the
// cipher text (UTF-8 of the plain text) and the 16-byte tag. Any other text
// is "not protected": callers that meet one in an older file accept it as
// it is and seal it when they next write.

#include <QtCore/QString>

#include <optional>

namespace plat {

inline constexpr QStringView ProtectedPrefix = u"QGP1:";

// The sealed text; none when no key can be had or sealing failed.
std::optional<QString> Protect(const QString &APlain);

// Whether the text has the sealed form (whether or not it opens).
bool IsProtected(const QString &AText);

// The plain text of a sealed text; none when the text is not sealed, is
// damaged, or was sealed under another key.
std::optional<QString> Unprotect(const QString &AText);

// The key file in use; empty when the user has no data folder.
QString ProtectKeyFileName();

} // namespace plat
