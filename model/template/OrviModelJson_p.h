#pragma once
// Reading helpers shared by the persisted list and workflow settings.

#include "JsonNode.h"
#include "OrviEnumNames.h"
#include "OrviTextUtils.h"

#include <QtCore/QString>

#include <optional>

// The member's value; no value for a missing object, an absent member or a
// JSON null, which the readers all treat alike.
inline plat::JsonPtr OrviMember(const plat::JsonPtr &AObject, const QString &AKey)
{
    if (!AObject || !AObject->IsKind(plat::TJsonKind::Object))
        return {};
    plat::JsonPtr value = AObject->Get(AKey);
    return value && !value->IsNull() ? value : plat::JsonPtr();
}

inline bool OrviIsArray(const plat::JsonPtr &AValue)
{
    return AValue && AValue->IsKind(plat::TJsonKind::Array);
}

// The value of a stored word compared exactly.
template <class E, std::size_t N>
std::optional<E> OrviWordToEnum(const TOrviEnumName<E> (&ATable)[N], QStringView AWord)
{
    for (const TOrviEnumName<E> &entry : ATable)
        if (AWord == QStringView(entry.Name.data(), qsizetype(entry.Name.size())))
            return entry.Value;
    return std::nullopt;
}

// "#RRGGBB" with upper-case digits, as the list and side-bar settings store colours.
inline QString OrviColorText(plat::TColor AColor)
{
    return ColorToHtml(AColor).toUpper();
}
