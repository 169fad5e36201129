/*
 * Builds BIFF8 byte streams for tests, parses them with TXlsReader and captures what a writer or a
 * failing call produces, working on in-memory buffers. KeepSeed alone touches the source tree. It
 * writes a seed when the file does not exist yet and compares the bytes on later runs, so a seed's
 * stream must come out the same each time.
 */
#include "XlsTestStreams.h"

#include "Exception.h"
#include "QuillTest.h"
#include "XlsReader.h"
#include "XlsWriter.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QtEndian>

#include <gtest/gtest.h>

namespace xlstest {

QByteArray Rec(std::uint16_t AID, const QByteArray &AData)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian<quint16>(AID, bytes.data());
    // The size field has 16 bits, so data over 65535 bytes would get a wrapped size in its header.
    qToLittleEndian<quint16>(quint16(AData.size()), bytes.data() + 2);
    return bytes + AData;
}

QByteArray RecHex(std::uint16_t AID, const char *AHex)
{
    return Rec(AID, QByteArray::fromHex(AHex));
}

std::vector<std::unique_ptr<TXlsRecord>> ReadAll(const QByteArray &AStream)
{
    QBuffer buffer;
    buffer.setData(AStream);
    buffer.open(QIODevice::ReadOnly);
    TXlsReader reader(buffer);
    std::vector<std::unique_ptr<TXlsRecord>> records;
    while (auto record = reader.ReadRecord(TXlsReader::DamagedFileMessage)) {
        // An Eof record also closes the globals and each sheet, so it ends the loop only when
        // nothing follows it.
        const bool atEnd = record->ID() == XlsRecordID::Eof && reader.IsEof();
        records.push_back(std::move(record));
        if (atEnd)
            break;
    }
    return records;
}

QByteArray Written(const std::function<void(TXlsWriter &)> &AWrite)
{
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    TXlsWriter writer(buffer);
    AWrite(writer);
    return buffer.data();
}

QString RaisedMessage(const std::function<void()> &AAction)
{
    try {
        AAction();
    } catch (const Exception &e) {
        // An exception of another type passes through to the test.
        return e.Message();
    }
    return {};
}

void KeepSeed(const char *ATarget, const char *AName, const QByteArray &AStream)
{
    const QString folder = quilltest::SourceDir() + QStringLiteral("/testing/fixtures/fuzz/%1/").arg(QLatin1String(ATarget));
    QDir().mkpath(folder);
    QFile file(folder + QLatin1String(AName));
    if (!file.exists()) {
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(AStream);
        return;
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), AStream) << AName;
}

} // namespace xlstest
