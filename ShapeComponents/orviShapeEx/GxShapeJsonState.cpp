// The JSON state of shapes: the own members, the children under their
// names, and the two loading passes.

#include "GxShape.h"

#include "GxShapeJson.h"
#include "ShapeManager.h"

using plat::JsonPtr;
using plat::TJsonKind;
using plat::TJsonNode;

namespace GxShapeJsonState {

constexpr int MatrixEntries = 6;

// Stores the six matrix entries as a JSON array under one key. A null or identity matrix is stored
// as no key at all, and removing the key also clears an entry left by an earlier write to the same
// node, which SaveToJson can cause by saving two shapes into it.
void WriteMatrix(const JsonPtr &AJson, const TOrviMatrix *AMatrix)
{
    const QString key = QStringLiteral("matrix");
    if (!AMatrix || OrviMatrixIsIdentity(AMatrix->Data())) {
        AJson->Remove(key);
        return;
    }
    TOrviMatrixArray6 m;
    AMatrix->GetElements(m);
    JsonPtr array = AJson->Get(key);
    // An array already in the node is filled in place; any other kind of value under the key is
    // replaced.
    if (!array || !array->IsKind(TJsonKind::Array)) {
        array = TJsonNode::Array();
        AJson->Set(key, array);
    }
    for (int i = 0; i < MatrixEntries; ++i)
        array->SetAt(i, TJsonNode::Double(m[i]));
}

void WriteNonZero(const JsonPtr &AJson, const QString &AKey, float AValue)
{
    if (AValue != 0)
        AJson->SetDouble(AKey, AValue);
}

float ReadSingle(const JsonPtr &AJson, const QString &AKey)
{
    return float(AJson->GetDouble(AKey));
}

} // namespace GxShapeJsonState

void TGxShape::DoSaveToJson(const JsonPtr &AJson)
{
    using namespace GxShapeJsonState;
    AJson->SetString(QStringLiteral("className"), GxShapeJson::GetShapeClassName(this));
    AJson->SetString(QStringLiteral("objectName"), GetName());
    AJson->SetBoolean(QStringLiteral("hidden"), !FVisible);
    AJson->SetInteger(QStringLiteral("z"), FZOrder);
    AJson->SetDouble(QStringLiteral("baseX"), FBasePoint.X);
    AJson->SetDouble(QStringLiteral("baseY"), FBasePoint.Y);
    WriteNonZero(AJson, QStringLiteral("offsetX"), FOffset.X);
    WriteNonZero(AJson, QStringLiteral("offsetY"), FOffset.Y);
    WriteMatrix(AJson, FMatrix.get());
}

void TGxShape::DoLoadFromJson(const JsonPtr &AJson)
{
    using namespace GxShapeJsonState;
    FInteriorName = AJson->GetString(QStringLiteral("objectName"));
    FZOrder = int(AJson->GetInteger(QStringLiteral("z")));
    FBasePoint = {ReadSingle(AJson, QStringLiteral("baseX")), ReadSingle(AJson, QStringLiteral("baseY"))};
    FOffset = {ReadSingle(AJson, QStringLiteral("offsetX")), ReadSingle(AJson, QStringLiteral("offsetY"))};
    FVisible = !AJson->GetBoolean(QStringLiteral("hidden"));
    const JsonPtr matrix = AJson->Get(QStringLiteral("matrix"));
    // Without an array of at least six entries FMatrix stays as it is; an array of five numbers
    // changes nothing here.
    if (!matrix || !matrix->IsKind(TJsonKind::Array) || matrix->Count() < MatrixEntries)
        return;
    float m[MatrixEntries];
    for (int i = 0; i < MatrixEntries; ++i)
        m[i] = float(matrix->At(i)->AsDouble());
    if (!FMatrix)
        FMatrix = std::make_unique<TOrviMatrix>();
    FMatrix->SetElements(m[0], m[1], m[2], m[3], m[4], m[5]);
}

JsonPtr TGxShape::SaveToJson()
{
    JsonPtr json = TJsonNode::Object();
    DoSaveToJson(json);
    // The reference keeps the inner shape alive while target points to it. Its own members go into
    // the same node after those of this shape, so a key that both write ends with the inner value,
    // and the children saved are those of the inner shape.
    const TShapeRef inter = GetInterShape();
    TGxShape *target = inter ? inter->GetObject() : this;
    if (target != this)
        target->DoSaveToJson(json);
    for (int i = 0; i < target->GetCount(); ++i) {
        IShape *child = target->GetChild(i).get();
        if (const JsonPtr childJson = child->SaveToJson())
            json->Set(child->GetName(), childJson);
    }
    return json;
}

QString TGxShape::GetAsJson()
{
    const JsonPtr json = SaveToJson();
    return json ? json->AsJson(plat::TJsonForm::Compact) : QString();
}

void TGxShape::SetAsJson(const QString &AValue)
{
    LoadFromJson(TJsonNode::Parse(AValue));
}

void TGxShape::DropChildren()
{
    if (!FSubShapeList)
        return;
    // Other references may keep a child alive after the list is gone, so its parent link is cut
    // first.
    for (int i = 0; i < FSubShapeList->GetCount(); ++i)
        FSubShapeList->Item(i)->GetObject()->FParent.reset();
    FSubShapeList.reset();
}

void TGxShape::LoadFromJson(const JsonPtr &AJson)
{
    if (!AJson || !AJson->IsKind(TJsonKind::Object))
        return;
    const TShapeRef self(this);
    BeginUpdate();
    // JSON of another class supplies just the own members: the present children stay, and no child
    // is created.
    if (AJson->GetString(QStringLiteral("className")) != GxShapeJson::GetShapeClassName(this)) {
        DoLoadFromJson(AJson);
        EndUpdate();
        return;
    }
    // The old children leave before the new ones are created, so a reload replaces them instead of
    // adding to them.
    DropChildren();
    DoLoadFromJson(AJson);
    const TShapeRef target = GetLoadTarget(AJson);
    // A member is a child if it is an object with a className; its key is passed on as the child's
    // name, matching how SaveToJson stores it.
    for (const plat::TJsonMember &member : AJson->Members())
        if (member.Value->IsKind(TJsonKind::Object) && member.Value->Contains(QStringLiteral("className")))
            GxShapeJson::CreateShapeFromJsonObject(member.Value, target.get(), member.Key);
    AfterLoadFromJson(AJson);
    // The second pass starts at a shape without a parent, once the children of the first pass
    // exist, and walks down from there.
    if (!GetParent())
        LoadChildrenFromJson(AJson);
    EndUpdate();
}

void TGxShape::LoadChildrenFromJson(const JsonPtr &AJson)
{
    if (!AJson || AJson->IsNull() || GetCount() == 0)
        return;
    // A single child whose name is not in the JSON adds no level of its own and receives the same
    // node. If the JSON holds "a" and "b" and the only child is "inner", then "inner" looks up "a"
    // and "b" itself.
    if (GetCount() == 1 && !AJson->Contains(FSubShapeList->Item(0)->GetObject()->FName)) {
        FSubShapeList->Item(0)->GetObject()->LoadChildrenFromJson(AJson);
        return;
    }
    // Children finish their own pass before this shape realigns, so it measures them after their
    // layout.
    for (int i = 0; i < GetCount(); ++i) {
        TGxShape *child = FSubShapeList->Item(i)->GetObject();
        child->LoadChildrenFromJson(AJson->Get(child->FName));
    }
    Realign();
}
