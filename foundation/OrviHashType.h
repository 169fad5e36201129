#pragma once
// The hash kinds that client logic applies, and the short names under which
// templates store them.

class QString;

enum TOrviHashType { lhtMD5, lhtSHA1, lhtBase64 };

// Ignores case: "" and "hash1" give lhtMD5, "hash2" lhtSHA1, "hash3"
// lhtBase64. Raises EOrviException for any other name.
TOrviHashType HashTypeFromName(const QString &AName);
