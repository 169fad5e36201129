/*
 * Keeps the hash in a function-local static that SetFolderView also writes through, so callers
 * need no instance.
 */
#include "OrviFolderViewTypeBuffer.h"

TOrviFolderViewTypeBuffer &TOrviFolderViewTypeBuffer::FolderViewTypeBuffer()
{
    static TOrviFolderViewTypeBuffer buffer;
    return buffer;
}

void TOrviFolderViewTypeBuffer::SetFolderView(const QString &Key, TOrviFolderViewType AViewType)
{
    FolderViewTypeBuffer().insert(Key, AViewType);
}
