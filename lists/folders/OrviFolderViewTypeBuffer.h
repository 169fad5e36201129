#pragma once
// How each folder was last shown, for the rest of the process: as its
// tiles or as the navigation view of its default template. Keyed by the
// folder's record id; entries are never removed. Main thread only.

#include <QtCore/QHash>
#include <QtCore/QString>

enum TOrviFolderViewType { fvtFolder, fvtBindTemplate };

class TOrviFolderViewTypeBuffer : public QHash<QString, TOrviFolderViewType>
{
public:
    // The process's one buffer, made on first use.
    static TOrviFolderViewTypeBuffer &FolderViewTypeBuffer();
    // Replaces the folder's entry, or adds one.
    static void SetFolderView(const QString &Key, TOrviFolderViewType AViewType);
};
