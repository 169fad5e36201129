#pragma once
// Reads an .xlsx package into a TXlsBook with libzip and pugixml.
//
// The package is outside input: inflated bytes are counted as they are read
// (at most 1 GiB in all; an entry past 1 MiB may inflate to at most 200 times
// its compressed size), encrypted entries are refused, relationship targets
// are resolved inside the package only (external ones ignored), documents
// with a DOCTYPE are refused, and nothing is allocated by a declared count
// or dimension: the used range comes from the cells. A refused or damaged
// package raises Exception "Excel文件无效或已损坏".
//
// Reading follows other writers too: `_rels/.rels`, Strict namespaces (by
// local name), mc:AlternateContent fallbacks, cells without `r`, inline and
// `d` cells, shared formulas expanded per cell. Chart sheets are skipped.

#include <QtCore/QByteArray>

namespace plat {

struct TXlsBook;

class TXlsxReader
{
public:
    static constexpr qint64 MaxInflated = qint64(1) << 30;
    static constexpr qint64 RatioFreeSize = qint64(1) << 20;
    static constexpr qint64 MaxRatio = 200;

    static TXlsBook Load(const QByteArray &APackage);

    // The shared formula AFormula, anchored at (ARow, ACol), as it reads in
    // the cell (ARow + ARowDelta, ACol + AColDelta): relative A1 references
    // move, "$" parts stay, quoted texts and sheet names are untouched, and a
    // reference moved off the sheet becomes #REF!.
    static QString MoveFormula(const QString &AFormula, int ARowDelta, int AColDelta);
};

} // namespace plat
