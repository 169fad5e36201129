#pragma once
// The key tree of one registry hive and the file that holds it.
//
// A key node owns its values (in the order they were first written) and its
// sub-keys (sorted by name without regard to case, as Windows lists them).
// Lookups are linear in the number of siblings, which stays small.
//
// The file is JSON: {"values": [...], "keys": [...]} at the root, each key
// {"name", "values", "keys"}, each value {"name", "type", "data"} with the
// type's Windows name and its data as a text, a list of texts, a number or
// hexadecimal bytes.

#include "Registry.h"

#include <functional>
#include <utility>
#include <vector>

namespace plat {

QStringList SplitKeyPath(const QString &APath);

struct TRegKeyNode
{
    QString Name;
    std::vector<std::pair<QString, TRegValue>> Values;
    std::vector<TRegKeyNode> Keys;

    const TRegKeyNode *Find(const QStringList &APath) const;
    TRegKeyNode *Find(const QStringList &APath);
    // Finds the key, creating what is missing.
    TRegKeyNode &Provide(const QStringList &APath);
    const TRegValue *FindValue(const QString &AName) const;
    void SetValue(const QString &AName, const TRegValue &AValue);
    bool DeleteValue(const QString &AName);
    bool DeleteKey(const QString &AName);
    QStringList KeyNames() const;
    QStringList ValueNames() const;
};

class TRegistryHive
{
public:
    explicit TRegistryHive(HKEY ARoot);

    static QString FileName(HKEY ARoot);

    // The tree as last written; empty when there is no file or it is damaged.
    // Needs no lock: the file is only ever replaced whole.
    TRegKeyNode Load() const;

    // Under the hive's lock: reads the tree afresh, applies AChange and, when
    // it returns true, writes the tree back. False when AChange refused or the
    // hive could not be locked or written.
    bool Update(const std::function<bool(TRegKeyNode &)> &AChange);

private:
    HKEY FRoot;
    QString FFileName;
};

} // namespace plat
