/*
 * Maps names to editor classes by pointer without owning them, so a registered class must outlive
 * its entry; registering a name again replaces it.
 */
#include "GxCellEditor.h"

#include <QtCore/QHash>

namespace {

QHash<QString, const TGxEditorClass *> &GxEditorClassRegistry()
{
    // Built on the first call, so registration may also run during static initialisation.
    static QHash<QString, const TGxEditorClass *> registry;
    return registry;
}

} // namespace

void RegisterEditorClass(const TGxEditorClass &AClass)
{
    GxEditorClassRegistry().insert(AClass.Name(), &AClass);
}

const TGxEditorClass *FindEditorClass(const QString &AName)
{
    return GxEditorClassRegistry().value(AName, nullptr);
}

QStringList EditorClassNames()
{
    return GxEditorClassRegistry().keys();
}
