/*
 * Carries the groundwork that elements and flows share. Data objects are stored and copied as a
 * kind number plus a settings string, from which the register makes them anew, and elements are
 * found by id through the drawing's root. Two tables keyed by drawing steer naming: ids that new
 * objects must avoid, and at most one pending name per drawing, handed out once. Both keep raw
 * pointers as keys, so an entry has to be removed before its drawing goes.
 */
#include "OrviBPMNControl_p.h"

#include "OrviBPMNBase.h"
#include "OrviBPMNRegister.h"
#include "OrviControlTypes.h"

#include <QtCore/QHash>
#include <QtCore/QSet>

#include <cmath>
#include <limits>

namespace OrviBPMNControl {

void SaveDataJson(const plat::JsonPtr &AJson, IOrviBPMNData *AData)
{
    AJson->SetInteger(QStringLiteral("bpmnType"), AData ? AData->GetBPMNType() : -1);
    AJson->SetString(QStringLiteral("bpmnData"), AData ? AData->GetAsJson() : QString());
}

TspRef<IOrviBPMNData> LoadDataJson(const plat::JsonPtr &AJson)
{
    std::int64_t type = -1;
    AJson->ReadInteger(QStringLiteral("bpmnType"), type);
    // Turns away the -1 that SaveDataJson writes without data, and numbers that the cast to int
    // would change.
    if (type < 0 || type > std::numeric_limits<int>::max())
        return nullptr;
    const TspRef<IOrviBPMNData> data = CreateBPMNDataByType(int(type));
    if (data)
        data->SetAsJson(AJson->GetString(QStringLiteral("bpmnData")));
    return data;
}

TspRef<IOrviBPMNData> CopyData(IOrviBPMNData *AData)
{
    if (!AData)
        return nullptr;
    const TspRef<IOrviBPMNData> copy = CreateBPMNDataByType(AData->GetBPMNType());
    if (copy)
        copy->SetAsJson(AData->GetAsJson());
    return copy;
}

QString TagNameOf(IOrviBPMNData *AData)
{
    return AData ? GetTagNameOfType(AData->GetBPMNType()) : QString();
}

QString IdNameOf(IOrviBPMNData *AData)
{
    return AData ? GetIdNameOfType(AData->GetBPMNType()) : QString();
}

TOrviBPMNBase *FindElement(GxNewShapeIntfs::IShape *AShape, const QString &AId)
{
    const TspRef<IRoot> root = AShape ? AShape->GetRoot() : nullptr;
    const GxNewShapeIntfs::TShapeRef found = root ? root->FindByName(AId) : nullptr;
    // A shape of that name that is no element gives null, just as a missing one does.
    return found ? dynamic_cast<TOrviBPMNBase *>(found->GetObject()) : nullptr;
}

namespace {

// Per drawing (its top shape), the case-folded reserved ids.
QHash<const GxNewShapeIntfs::IShape *, QSet<QString>> &ReservedIdsByDrawing()
{
    static QHash<const GxNewShapeIntfs::IShape *, QSet<QString>> reserved;
    return reserved;
}

QHash<const GxNewShapeIntfs::IShape *, QString> &PendingNames()
{
    static QHash<const GxNewShapeIntfs::IShape *, QString> names;
    return names;
}

// Lookups go through the top shape, while ReserveIds and TOrviBPMNPendingName store under the
// pointer they are given, so their callers must pass the top shape itself. The result serves only
// as a key: the reference to the top shape is dropped on return.
const GxNewShapeIntfs::IShape *DrawingOf(GxNewShapeIntfs::IShape *AShape)
{
    const GxNewShapeIntfs::TShapeRef top = AShape ? AShape->GetTopShape() : nullptr;
    return top ? top.get() : AShape;
}

const QSet<QString> *ReservedIdsOf(GxNewShapeIntfs::IShape *AShape)
{
    const auto it = ReservedIdsByDrawing().constFind(DrawingOf(AShape));
    return it == ReservedIdsByDrawing().constEnd() ? nullptr : &*it;
}

} // namespace

void ReserveIds(GxNewShapeIntfs::IShape *ADrawing, const QStringList &AIds)
{
    if (AIds.isEmpty()) {
        ReservedIdsByDrawing().remove(ADrawing);
        return;
    }
    QSet<QString> &ids = ReservedIdsByDrawing()[ADrawing];
    // A new list replaces the former one rather than adding to it.
    ids.clear();
    for (const QString &id : AIds)
        ids.insert(id.toCaseFolded());
}

TOrviBPMNPendingName::TOrviBPMNPendingName(GxNewShapeIntfs::IShape *ADrawing, const QString &AName)
    : FDrawing(ADrawing)
{
    PendingNames().insert(ADrawing, AName);
}

TOrviBPMNPendingName::~TOrviBPMNPendingName()
{
    // Does nothing when TakePendingName has already used up the entry.
    PendingNames().remove(FDrawing);
}

std::optional<QString> TakePendingName(GxNewShapeIntfs::IShape *AShape)
{
    if (PendingNames().isEmpty())
        return std::nullopt;
    const auto it = PendingNames().find(DrawingOf(AShape));
    if (it == PendingNames().end())
        return std::nullopt;
    // Copied first, because erasing the entry invalidates the iterator.
    const QString name = *it;
    PendingNames().erase(it);
    return name;
}

QString UnreservedName(GxNewShapeIntfs::IShape *AShape, const QString &APrefix, const QString &AName)
{
    const QSet<QString> *reserved = ReservedIdsOf(AShape);
    if (!reserved || !reserved->contains(AName.toCaseFolded()))
        return AName;
    const GxNewShapeIntfs::TShapeRef top = AShape->GetTopShape();
    // With "task1" and "task2" reserved and Task3 in the drawing, prefix "Task" gives Task4.
    for (int n = 1;; ++n) {
        const QString name = APrefix + QString::number(n);
        if (!reserved->contains(name.toCaseFolded()) && !(top && top->FindByName(name)))
            return name;
    }
}

bool IsAttachedBoundary(TOrviBPMNBase *AElement)
{
    const TspRef<IOrviBPMNData> data = AElement->GetBPMNData();
    const GxNewShapeIntfs::TShapeRef parent = AElement->GetParent();
    return data && data->IsBoundary() && dynamic_cast<TOrviBPMNBase *>(parent.get());
}

void PutOnCorner(TOrviBPMNBase *AEvent, GxNewShapeIntfs::IShape *AActivity)
{
    // Counted from the activity's top left: an event of 30 × 30 on an activity of 100 × 80 goes to
    // (85, 65), which puts its centre at (100, 80).
    AEvent->MoveTo(AActivity->GetWidth() - AEvent->GetWidth() / 2, AActivity->GetHeight() - AEvent->GetHeight() / 2);
}

TOrviStrokeDash LoadLineStyle(const plat::JsonPtr &AJson, const QString &AKey)
{
    return OrviJsonToEnum(AJson, AKey, ovDashSolid);
}

float ReadNumber(const plat::JsonPtr &AJson, const QString &AKey, float ADefault)
{
    const plat::JsonPtr value = AJson->Get(AKey);
    if (!value || !(value->IsKind(plat::TJsonKind::Integer) || value->IsKind(plat::TJsonKind::Double)))
        return ADefault;
    const float number = float(value->AsDouble());
    // Tested after the narrowing, so a double too large for a float also gives the default.
    return std::isfinite(number) ? number : ADefault;
}

} // namespace OrviBPMNControl
