/*
 * Turns a shape into JSON text and back, so that a deletion or a paste can be reversed. The two
 * steps mirror each other: undoing a deletion recreates the shape and redoing it deletes by name,
 * while a paste does the opposite.
 */
#include "OrviOperations.h"

#include "GxShape.h"
#include "GxShapeClipboard.h"
#include "GxShapeJson.h"

using GxNewShapeIntfs::TShapeRef;

TOrviOperaDelete::TOrviOperaDelete(GxNewShapeIntfs::IShapeManager *AManager, GxNewShapeIntfs::IShape *AShape)
    : FManager(AManager)
{
    // The text is taken here, so a deletion step must be built while the shape still exists.
    if (!AShape)
        return;
    FName = AShape->GetName();
    const TShapeRef parent = AShape->GetParent();
    // A parent that is the root itself leaves the name empty, which FindParent reads as the root.
    if (parent && !(AManager && parent->IsSame(AManager)))
        FParentName = parent->GetName();
    FShape = AShape->GetAsJson();
}

TShapeRef TOrviOperaDelete::FindParent()
{
    if (!FManager)
        return nullptr;
    return FParentName.isEmpty() ? TShapeRef(FManager.get()) : FManager->FindByName(FParentName);
}

void TOrviOperaDelete::DeleteNamed()
{
    if (const TShapeRef shape = FManager ? FManager->FindByName(FName) : nullptr)
        shape->Delete();
}

bool TOrviOperaDelete::Undo()
{
    if (const TShapeRef parent = FindParent())
        if (const TShapeRef shape = CreateShapeFromJsonText(FShape, parent.get(), FName))
            FName = shape->GetName();
    return true;
}

bool TOrviOperaDelete::Redo()
{
    DeleteNamed();
    return true;
}

bool TOrviOperaPaste::Undo()
{
    DeleteNamed();
    return true;
}

// The shape's own members only: the members that hold children are left out.
bool TOrviOperaPaste::Redo()
{
    const TShapeRef parent = FindParent();
    const plat::JsonPtr json = plat::TJsonNode::Parse(FShape);
    if (!parent || !json || !json->IsKind(plat::TJsonKind::Object))
        return true;
    // Keys are gathered first because removing members would disturb the loop over them.
    QStringList children;
    for (const plat::TJsonMember &member : json->Members())
        if (member.Value->IsKind(plat::TJsonKind::Object) && member.Value->Contains(QStringLiteral("className")))
            children << member.Key;
    for (const QString &key : children)
        json->Remove(key);
    GxShapeJson::CreateShapeFromJsonObject(json, parent.get(), FName);
    return true;
}
