#pragma once
// What elements and flows share: their making with a data object, the
// data's keys in the panel JSON, copies of data, and the searches of the
// drawing by id.

#include "GxShape.h"
#include "JsonNode.h"
#include "OrviCanvasTypes.h"
#include "OrviBPMNDataBase.h"

#include <QtCore/QStringList>

#include <optional>

class TOrviBPMNBase;

// An object of class AClass (an element or flow class T) under AParent,
// holding AData before its construction names it; null without parent or
// for a class that is no T.
template <class T>
T *OrviConstructBPMN(const TGxShapeClass &AClass, GxNewShapeIntfs::IShape *AParent,
                     const TspRef<IOrviBPMNData> &AData)
{
    if (!AParent || !AClass.Bare)
        return nullptr;
    const TspRef<TGxShape> blank = AClass.Bare();
    auto *object = dynamic_cast<T *>(blank.get());
    if (!object)
        return nullptr;
    object->FData = AData;
    object->Construct(AParent->GetGraphicContext(), AParent);
    return object;
}

// The shape class record of class T with base TBase; an abstract class has
// no factories.
template <class T, class TBase>
const TGxShapeClass &OrviBPMNClassRecord(const char *AName)
{
    static const TGxShapeClass record{AName, &TBase::ClassRecord(), &GxCreateShape<T>, &GxBareShape<T>};
    return record;
}

template <class T, class TBase>
const TGxShapeClass &OrviBPMNAbstractRecord(const char *AName)
{
    static const TGxShapeClass record{AName, &TBase::ClassRecord(), nullptr, nullptr};
    return record;
}

namespace OrviBPMNControl {

// "bpmnType" (-1 without data) and "bpmnData" (the data's settings).
void SaveDataJson(const plat::JsonPtr &AJson, IOrviBPMNData *AData);
// A new data object of the kind "bpmnType" with the settings of "bpmnData";
// null for a kind the register does not know.
TspRef<IOrviBPMNData> LoadDataJson(const plat::JsonPtr &AJson);
// A new data object of the same kind and settings; null for none.
TspRef<IOrviBPMNData> CopyData(IOrviBPMNData *AData);
// The tag and id name of the data's kind; "" without data.
QString TagNameOf(IOrviBPMNData *AData);
QString IdNameOf(IOrviBPMNData *AData);
// The BPMN element of that id in the drawing of AShape; null when none.
TOrviBPMNBase *FindElement(GxNewShapeIntfs::IShape *AShape, const QString &AId);
// A boundary event sitting on an activity.
bool IsAttachedBoundary(TOrviBPMNBase *AElement);
// The event centred on the activity's bottom-right corner.
void PutOnCorner(TOrviBPMNBase *AEvent, GxNewShapeIntfs::IShape *AActivity);
// Ids that new elements and flows of the drawing of ADrawing must not take
// (compared without regard to case, as names are); an empty set forgets
// the drawing's.
void ReserveIds(GxNewShapeIntfs::IShape *ADrawing, const QStringList &AIds);
// AName, or when the drawing of AShape reserves it, the first APrefix and
// number after it that is neither reserved nor taken.
QString UnreservedName(GxNewShapeIntfs::IShape *AShape, const QString &APrefix, const QString &AName);
// While it lives, the next element or flow made in the drawing of ADrawing
// takes AName: a load names each element by its id, which it knows to be
// free, without searching the drawing for a name.
class TOrviBPMNPendingName
{
public:
    TOrviBPMNPendingName(GxNewShapeIntfs::IShape *ADrawing, const QString &AName);
    ~TOrviBPMNPendingName();
    TOrviBPMNPendingName(const TOrviBPMNPendingName &) = delete;
    TOrviBPMNPendingName &operator=(const TOrviBPMNPendingName &) = delete;

private:
    GxNewShapeIntfs::IShape *FDrawing;
};
// The pending name of the drawing of AShape, taken; nothing without one.
std::optional<QString> TakePendingName(GxNewShapeIntfs::IShape *AShape);
// The dash of the member's name; ovDashSolid for a name that is none.
TOrviStrokeDash LoadLineStyle(const plat::JsonPtr &AJson, const QString &AKey);
// The number of the member when it is a finite one; else ADefault.
float ReadNumber(const plat::JsonPtr &AJson, const QString &AKey, float ADefault);

} // namespace OrviBPMNControl
