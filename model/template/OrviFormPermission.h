#pragma once
// The permission words the server grants the current user on a template, a
// form, a folder or a file, in the order received. The server decides what a
// user may do; this set only tells the client what to enable.

#include "JsonNode.h"

#include <QtCore/QStringList>

#include <memory>

class TOrviFormPermissions
{
public:
    const QStringList &Lines() const { return FLines; }
    void Add(const QString &APermission) { FLines.append(APermission); }
    void Clear() { FLines.clear(); }
    int Count() const { return int(FLines.size()); }

    // Words compare ignoring case.
    bool HasPermission(const QString &APermission) const;
    bool CanCreate() const { return HasPermission(QStringLiteral("create")); }
    bool CanDel() const { return HasPermission(QStringLiteral("delete")); }
    bool CanEdit() const { return HasPermission(QStringLiteral("update")); }
    bool CanEditTemplate() const { return HasPermission(QStringLiteral("templateEdit")); }
    bool CanQuery() const { return HasPermission(QStringLiteral("query")); }
    bool CanPreview() const { return HasPermission(QStringLiteral("preview")); }
    bool IsEmpty() const { return FLines.isEmpty(); }

    // Sorts once: later calls, and a list empty at the first call, change nothing.
    void Sort();
    // The same words, in any order and case. Compares sorted copies, so it
    // holds whatever either list's sort state is, and changes neither.
    bool IsSame(const TOrviFormPermissions &APermissions) const;
    std::unique_ptr<TOrviFormPermissions> Clone() const;
    // Items split at the delimiter and trimmed; empty items stay.
    void LoadFromDelimitedText(QChar ADelimiter, const QString &ADelimitedText);

private:
    QStringList FLines;
    bool FSorted = false;
};

class TOrviFormPermissionReader
{
public:
    TOrviFormPermissionReader() = delete;
    // Without a value the set keeps what it holds.
    static void ReadFromJson(TOrviFormPermissions &AFormPermissionSet, const plat::JsonPtr &APermissionsJo);
};
