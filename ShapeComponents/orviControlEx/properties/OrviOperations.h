#pragma once
// Undoable designer steps on a shape document: a shape deleted and a shape
// pasted (or created). Each keeps the document's root, the shape's JSON
// text, its name and its parent's name (empty for the root), and finds the
// shapes by name again when it undoes or redoes.

#include "GxNewShapeIntfs.h"
#include "OrviOperationMgr.h"

class TOrviCustomOperation : public TspInterfacedObject, public virtual IOrviOperationStep
{
};

class TOrviOperaDelete : public TOrviCustomOperation
{
public:
    TOrviOperaDelete(GxNewShapeIntfs::IShapeManager *AManager, GxNewShapeIntfs::IShape *AShape);

    QString OperationType() override { return QStringLiteral("Delete"); }
    // The shape again under its parent, with its children.
    bool Undo() override;
    bool Redo() override;

    const QString &ShapeName() const { return FName; }

protected:
    // The root's shape named by the parent name; the root for an empty name,
    // null when the name no longer resolves.
    GxNewShapeIntfs::TShapeRef FindParent();
    // Deletes the root's shape named FName when it is there.
    void DeleteNamed();

    TspRef<GxNewShapeIntfs::IShapeManager> FManager;
    QString FShape;
    QString FName;
    QString FParentName;
};

class TOrviOperaPaste : public TOrviOperaDelete
{
public:
    using TOrviOperaDelete::TOrviOperaDelete;

    QString OperationType() override { return QStringLiteral("Paste"); }
    bool Undo() override;
    // The shape again under its parent, its own state only.
    bool Redo() override;
};
