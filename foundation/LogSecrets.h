#pragma once
// The one place that makes request, header and cookie texts safe to log:
// values of session tokens, passwords (address user information included),
// signatures, API and application keys, authorisation and cookie headers (as
// header lines or as "Set-Cookie=..." items), "t=" address parameters and
// secret JSON members become "***".
// Everything else is kept, so the line still tells what happened.

#include <QtCore/QString>

QString RedactSecrets(const QString &AText);
