#pragma once
// The ".xlsq" table file: a 4-byte little-endian header word, then the bytes
// of an .xlsx workbook whose complete 4-byte groups (counted from offset 4)
// are XORed with that word; the last n mod 4 bytes stay as they are. This
// hides the workbook from a casual look and protects nothing: the word is in
// the file. An empty workbook is an empty file; a file of 4 bytes or less
// reads as an empty workbook.

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <cstdint>

// XORs the complete 4-byte groups of ABytes with AWord (its own inverse).
void ScrambleXlsq(QByteArray &ABytes, std::uint32_t AWord);

class TOrviExcelXlsqHelper
{
public:
    // Files larger than this are refused.
    static constexpr qint64 MaxFileSize = qint64(1) << 30;

    const QByteArray &Bytes() const { return FBytes; }
    void SetBytes(QByteArray ABytes) { FBytes = std::move(ABytes); }

    // Writes through a temporary file in the target folder; the old file
    // stays whole when anything fails. A fresh header word for every save.
    // Raises Exception when the file cannot be written.
    void SaveToXlsq(const QString &AFileName) const;
    // Raises Exception when the file cannot be read or is too large.
    void LoadFromXlsq(const QString &AFileName);

private:
    QByteArray FBytes;
};
