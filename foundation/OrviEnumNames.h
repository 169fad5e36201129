#pragma once
// Explicit name tables for enumerations whose value names are stored or
// shown ("lftString"), in place of the run-time type information the names
// used to come from:
//
//     inline constexpr TOrviEnumName<TLinkFieldType> LinkFieldTypeNames[] = {
//         {lftString, u"lftString"}, {lftInteger, u"lftInteger"}};
//     EnumToName(LinkFieldTypeNames, lftInteger)        // "lftInteger"
//     NameToEnum(LinkFieldTypeNames, u"LFTSTRING"_s)    // lftString

#include <QtCore/QString>

#include <cstddef>
#include <optional>
#include <string_view>

template <class E>
struct TOrviEnumName
{
    E Value;
    std::u16string_view Name;
};

// The value's name; empty for a value the table does not name.
template <class E, std::size_t N>
QString EnumToName(const TOrviEnumName<E> (&ATable)[N], E AValue)
{
    for (const TOrviEnumName<E> &entry : ATable)
        if (entry.Value == AValue)
            return QString::fromUtf16(entry.Name.data(), qsizetype(entry.Name.size()));
    return {};
}

// The value of a name, ignoring case; none for a name the table lacks.
template <class E, std::size_t N>
std::optional<E> NameToEnum(const TOrviEnumName<E> (&ATable)[N], QStringView AName)
{
    for (const TOrviEnumName<E> &entry : ATable)
        if (AName.compare(QStringView(entry.Name.data(), qsizetype(entry.Name.size())), Qt::CaseInsensitive) == 0)
            return entry.Value;
    return std::nullopt;
}

template <class E, std::size_t N>
E NameToEnumDef(const TOrviEnumName<E> (&ATable)[N], QStringView AName, E ADefault)
{
    return NameToEnum(ATable, AName).value_or(ADefault);
}
