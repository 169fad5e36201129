#pragma once
// Global atoms: numbers in 0xC000..0xFFFF that stand for names every process
// of the user can look up. One table file in the runtime folder holds them,
// changed under a lock file and replaced whole. Names of 1 to 255 characters
// are compared ignoring case; adding a name again gives its atom and counts
// one more use, and the atom goes when deletes bring the count to 0.

#include <QtCore/QString>

#include <cstdint>

namespace plat {

using ATOM = std::uint16_t;

// The atom of AName, made when missing; 0 for a bad name or a full table.
ATOM GlobalAddAtom(const QString &AName);
// The atom of AName, or 0.
ATOM GlobalFindAtom(const QString &AName);
// The name of an atom, empty when there is none.
QString GlobalGetAtomName(ATOM AAtom);
// Counts one use less; 0 when it did, the atom itself when it is unknown.
ATOM GlobalDeleteAtom(ATOM AAtom);

} // namespace plat
