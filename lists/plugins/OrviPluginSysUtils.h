#pragma once
// Helper routines of the plug-in framework.

#include <FormatSettings.h>

#include <QtCore/QString>

// Count characters, each drawn uniformly from codes 33 to 126, from the
// system's random source.
QString RandomPrintableText(int ACount);

// The file's times in local time, through the DOS date-and-time form (two
// seconds resolution); only the requested ones (non-null) are written.
// False when the file is not found.
bool GetFileTimes(const QString &APath, plat::TDateTime *ACreationTime, plat::TDateTime *ALastAccessTime,
                  plat::TDateTime *ALastWriteTime);
// The last write time, or 0 when the file is missing.
plat::TDateTime GetFileLastWriteTime(const QString &APath);

// The content type the system's MIME database gives for the extension ("pdf"
// or ".pdf"); empty for an empty or unknown extension.
QString GetMIMETypeOfExt(const QString &AExt);
