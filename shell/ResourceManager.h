#pragma once
// The resource data module of the process roles. Today it answers the
// picture of a file type; the image lists and resource loaders join it.

#include <QtCore/QString>

class TResourceManager
{
public:
    TResourceManager() = delete;

    // The index of the file-type picture: the first of "txt" 1, "doc" 2,
    // "xls" 3, "pdf" 4, "jpg" 5, "png" 7 that the lower-case type holds;
    // otherwise 0.
    static int GetFileIcon(const QString &AFileType);
};
