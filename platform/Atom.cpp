/*
 * Keeps the name table in a small text file, so that separate processes share it. Adding and
 * deleting go through ChangeTable, which holds one lock from reading the table to writing it back,
 * so two processes cannot both build on the same old state; the two lookups take the same lock and
 * only read. Nothing is cached between calls, so each call parses the file afresh.
 */
#include "Atom.h"

#include "Folders.h"
#include "LockFile.h"

#include <QtCore/QFile>
#include <QtCore/QSaveFile>
#include <QtCore/QUrl>

#include <map>
#include <utility>

namespace plat {

namespace {

constexpr ATOM FirstAtom = 0xC000;
constexpr int MaxNameLength = 255;

struct TAtomEntry
{
    QString Name;
    int Count = 0;
};

using TAtomTable = std::map<ATOM, TAtomEntry>;

QString TablePath()
{
    return FolderPath(TFolder::Runtime) + QStringLiteral("quillgrid-atoms");
}

// Lines of "atom count name" with the name percent-encoded; a file that does
// not read so is an empty table.
TAtomTable ReadTable()
{
    QFile file(TablePath());
    TAtomTable table;
    if (!file.open(QIODevice::ReadOnly))
        return table;
    // WriteTable ends each line with a newline, so the split leaves an empty last piece to skip.
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.isEmpty())
            continue;
        // A space inside a name is stored as %20, so a good line has exactly three fields: "49152
        // 2 My%20Name". value() gives an empty field for a missing one, which leaves short lines
        // to the size check below.
        const QList<QByteArray> fields = line.split(' ');
        bool atomOk = false, countOk = false;
        const uint atom = fields.value(0).toUInt(&atomOk);
        const int count = fields.value(1).toInt(&countOk);
        const QString name = QUrl::fromPercentEncoding(fields.value(2));
        if (fields.size() != 3 || !atomOk || !countOk || atom < FirstAtom || atom > 0xFFFF || count <= 0
            || name.isEmpty() || name.size() > MaxNameLength)
            return {};
        table[ATOM(atom)] = {name, count};
    }
    return table;
}

void WriteTable(const TAtomTable &ATable)
{
    QSaveFile file(TablePath());
    if (!file.open(QIODevice::WriteOnly))
        return;
    // Narrowed to the owner before the first name is written. The old table stays in place until
    // commit().
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    for (const auto &[atom, entry] : ATable)
        file.write(QByteArray::number(atom) + ' ' + QByteArray::number(entry.Count) + ' '
                   + QUrl::toPercentEncoding(entry.Name) + '\n');
    file.commit();
}

bool IsValidName(const QString &AName)
{
    return !AName.isEmpty() && AName.size() <= MaxNameLength;
}

TAtomTable::iterator FindName(TAtomTable &ATable, const QString &AName)
{
    for (auto it = ATable.begin(); it != ATable.end(); ++it)
        if (it->second.Name.compare(AName, Qt::CaseInsensitive) == 0)
            return it;
    return ATable.end();
}

// Runs AChange on the table under its lock and writes it back when it says so.
template <typename TChange>
auto ChangeTable(TChange AChange)
{
    TLockFile lock(TablePath() + QStringLiteral(".lock"));
    // Without the lock AChange never runs and the result is a zero value. Its type is taken from
    // AChange so that both returns deduce the same one.
    if (!lock.IsLocked())
        return decltype(AChange(std::declval<TAtomTable &>()).first)();
    TAtomTable table = ReadTable();
    const auto [result, changed] = AChange(table);
    if (changed)
        WriteTable(table);
    return result;
}

} // namespace

ATOM GlobalAddAtom(const QString &AName)
{
    if (!IsValidName(AName))
        return 0;
    return ChangeTable([&](TAtomTable &ATable) -> std::pair<ATOM, bool> {
        if (const auto it = FindName(ATable, AName); it != ATable.end()) {
            // The first spelling stays: adding "foo" after "Foo" gives the same atom, still named
            // "Foo".
            ++it->second.Count;
            return {it->first, true};
        }
        // The map is sorted by number, so the first mismatch is the lowest gap: with 0xC000,
        // 0xC001 and 0xC003 used, the new atom is 0xC002. Past 0xFFFF the 16-bit number wraps to
        // 0.
        ATOM atom = FirstAtom;
        for (const auto &[used, entry] : ATable) {
            if (used != atom)
                break;
            ++atom;
        }
        if (atom == 0) // every number from 0xC000 to 0xFFFF is taken
            return {0, false};
        ATable[atom] = {AName, 1};
        return {atom, true};
    });
}

ATOM GlobalFindAtom(const QString &AName)
{
    if (!IsValidName(AName))
        return 0;
    TLockFile lock(TablePath() + QStringLiteral(".lock"));
    if (!lock.IsLocked())
        return 0;
    TAtomTable table = ReadTable();
    const auto it = FindName(table, AName);
    return it == table.end() ? 0 : it->first;
}

QString GlobalGetAtomName(ATOM AAtom)
{
    TLockFile lock(TablePath() + QStringLiteral(".lock"));
    if (!lock.IsLocked())
        return {};
    const TAtomTable table = ReadTable();
    const auto it = table.find(AAtom);
    return it == table.end() ? QString() : it->second.Name;
}

ATOM GlobalDeleteAtom(ATOM AAtom)
{
    return ChangeTable([&](TAtomTable &ATable) -> std::pair<ATOM, bool> {
        const auto it = ATable.find(AAtom);
        if (it == ATable.end())
            return {AAtom, false};
        // An entry must not stay with count 0: ReadTable would reject that line and the whole
        // table with it.
        if (--it->second.Count == 0)
            ATable.erase(it);
        return {0, true};
    });
}

} // namespace plat
