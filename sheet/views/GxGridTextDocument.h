#pragma once
// Tab-separated text into and out of a grid, as strings, streams and files.
//
// Reading: lines end with CR or CR LF (a lone LF is text); fields are
// separated by tabs; a double quote anywhere opens a quoted span up to the
// next single quote (an unclosed span runs to the end of the text), inside
// which tabs and line breaks are text; a field that begins with a quote is
// the text of its span, doubled quotes made single, the rest dropped.
// Streams and files are decoded by their byte-order mark (UTF-8, UTF-16),
// else in the ANSI code page. The text's lines and largest field count set
// the grid's rows and columns; every field becomes the cell's text as if
// typed.
//
// Writing: each cell's edit text unquoted, tabs between fields, CR LF
// between rows and none after the last; streams and files in the ANSI code
// page, no byte-order mark. File errors raise EReadError or EWriteError.

#include "GxObject.h"

#include <QtCore/QString>

#include <cstdint>
#include <functional>

class QIODevice;
class TGxCustomGrid;

class TGxGridTextDocument : public TGxObject
{
public:
    explicit TGxGridTextDocument(TGxCustomGrid &AGrid) : FGrid(AGrid) {}

    void LoadFromString(const QString &AStr) { LoadFromStringEx(AStr, 0, 0); }
    // A fixed count other than 0 makes that many text rows (columns) the
    // grid's fixed ones; 0 keeps the grid's fixed rows (columns) and fills
    // the text after them. The client cells are cleared first.
    void LoadFromStringEx(const QString &AStr, std::int32_t AFixedRow, std::int32_t AFixedCol);
    void LoadFromStream(QIODevice &AStream) { LoadFromStreamEx(AStream, 0, 0); }
    // From the stream's position to its end.
    void LoadFromStreamEx(QIODevice &AStream, std::int32_t AFixedRow, std::int32_t AFixedCol);
    void LoadFromFile(const QString &AFileName, std::int32_t AFixedRow, std::int32_t AFixedCol);

    QString SaveToString() const { return SaveToStringEx(false, false); }
    // From row (column) 0 with the fixed ones, else from the first client one.
    QString SaveToStringEx(bool AIncludeFixedRow, bool AIncludeFixedCol) const;
    void SaveToStream(QIODevice &AStream) const { SaveToStreamEx(AStream, false, false); }
    // At the stream's position, line by line.
    void SaveToStreamEx(QIODevice &AStream, bool AIncludeFixedRow, bool AIncludeFixedCol) const;
    // Replaces the file once it is written whole.
    void SaveToFile(const QString &AFileName, bool AIncludeFixedRow, bool AIncludeFixedCol) const;

private:
    // Each row as a line, with its CR LF unless it is the last.
    void ForEachLine(bool AIncludeFixedRow, bool AIncludeFixedCol, const std::function<void(const QString &)> &ALine) const;

    TGxCustomGrid &FGrid;
};
