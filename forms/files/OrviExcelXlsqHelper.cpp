/*
 * Converts between workbook bytes in memory and the scrambled file, with one XOR routine for both
 * directions. Saving puts a random word in front of a scrambled copy; loading reads that word and
 * undoes the rest.
 */
#include "OrviExcelXlsqHelper.h"

#include "Exception.h"
#include "WholeFile.h"

#include <QtCore/QFile>
#include <QtCore/QRandomGenerator>
#include <QtCore/QtEndian>

#include <cstring>

void ScrambleXlsq(QByteArray &ABytes, std::uint32_t AWord)
{
    char *data = ABytes.data();
    // Whole groups only: 10 bytes make 2 groups, and bytes 8 and 9 stay unchanged.
    const qsizetype groups = ABytes.size() / 4;
    for (qsizetype i = 0; i < groups; ++i) {
        std::uint32_t value;
        std::memcpy(&value, data + i * 4, 4);
        // The detour through little-endian gives the same file on machines of either byte order.
        value = qToLittleEndian(qFromLittleEndian(value) ^ AWord);
        std::memcpy(data + i * 4, &value, 4);
    }
}

void TOrviExcelXlsqHelper::SaveToXlsq(const QString &AFileName) const
{
    QByteArray bytes;
    if (!FBytes.isEmpty()) {
        const std::uint32_t word = QRandomGenerator::system()->generate();
        bytes.resize(4);
        qToLittleEndian(word, bytes.data());
        // Scrambling works on a copy, because FBytes must stay readable after the save.
        QByteArray body = FBytes;
        ScrambleXlsq(body, word);
        bytes += body;
    }
    QString error;
    if (!plat::WriteWholeFile(AFileName, bytes, error))
        throw Exception(error);
}

void TOrviExcelXlsqHelper::LoadFromXlsq(const QString &AFileName)
{
    QFile file(AFileName);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(file.errorString());
    if (file.size() > MaxFileSize)
        throw Exception(QStringLiteral("Excel文件无效或已损坏"));
    // Cleared after the checks above, so a file refused by them leaves the earlier bytes in place.
    FBytes.clear();
    if (file.size() <= 4)
        return;
    const QByteArray header = file.read(4);
    QByteArray body = file.readAll();
    if (header.size() != 4)
        throw Exception(file.errorString());
    ScrambleXlsq(body, qFromLittleEndian<std::uint32_t>(header.constData()));
    FBytes = std::move(body);
}
