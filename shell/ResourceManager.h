#pragma once
// The resource data module of the process roles: the picture of a file type
// and the loaders of the program's own resources (RCDATA); the image lists
// join it.

#include <QtCore/QByteArray>
#include <QtCore/QString>

class TResourceManager
{
public:
    TResourceManager() = delete;

    // The index of the file-type picture: the first of "txt" 1, "doc" 2,
    // "xls" 3, "pdf" 4, "jpg" 5, "png" 7 that the lower-case type holds;
    // otherwise 0.
    static int GetFileIcon(const QString &AFileType);
    // The bytes of the program's resource of that name; empty when there is
    // none.
    static QByteArray LoadResource(const QString &AName);
    // The resource read as UTF-8 text.
    static QString LoadResourceJson(const QString &AName);
    static QString LoadShapeStyle(const QString &AName) { return LoadResourceJson(AName); }
};
