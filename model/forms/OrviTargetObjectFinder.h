#pragma once
// How a client procedure finds the records it acts on: the form view
// answers the records of a target table that a match names.

#include "OrviBizObjectSet.h"
#include "OrviEnumNames.h"

#include <QtCore/QString>

#include <cstdint>

class IOrviBizObjectExceuteContext;
class IOrviBizClass;

enum TOrviSetDataRowType : std::uint8_t { sdtCurrentRow, sdtAll, sdtByCondition };
inline constexpr TOrviEnumName<TOrviSetDataRowType> OrviSetDataRowTypeNames[] = {
    {sdtCurrentRow, u"sdtCurrentRow"}, {sdtAll, u"sdtAll"}, {sdtByCondition, u"sdtByCondition"}};

struct TOrviTargetMatchInfo
{
    TOrviBizObject *TriggerObject = nullptr;
    // The bound table; none means the trigger's.
    IOrviBizClass *TargetClass = nullptr;
    TOrviSetDataRowType TargetType = sdtCurrentRow;
    QString Condition;
};

class IOrviTargetObjectFinder
{
public:
    virtual ~IOrviTargetObjectFinder() = default;
    virtual void Find(IOrviBizObjectExceuteContext &AContent, const TOrviTargetMatchInfo &AMatchInfo,
                      TOrviBizObjectList &AList) = 0;
};
