#pragma once
// Small helpers for the BIFF8 tests: raw records built from hex, streams
// read back record by record, and the fuzz seeds the tests leave behind.

#include "../../engine/tests/GxStreamBytes.h"
#include "XlsRecord.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <functional>
#include <memory>
#include <vector>

class TXlsWriter;

namespace xlstest {

// A record header (id, size) followed by the data.
QByteArray Rec(std::uint16_t AID, const QByteArray &AData);
// The same with data given in hexadecimal (spaces allowed).
QByteArray RecHex(std::uint16_t AID, const char *AHex);
// Every record of the stream up to the made-up EOF at its end.
std::vector<std::unique_ptr<TXlsRecord>> ReadAll(const QByteArray &AStream);
// The bytes AWrite produces through a writer over a memory buffer.
QByteArray Written(const std::function<void(TXlsWriter &)> &AWrite);
// The exception message that AAction raises ("" when it raises none).
QString RaisedMessage(const std::function<void()> &AAction);
// The bytes AObject's SaveToStream writes (a workbook, an exchange object).
template <class T>
QByteArray Saved(T &AObject)
{
    return WrittenBytes([&](QIODevice &AStream) { AObject.SaveToStream(AStream); });
}
// AObject's LoadFromStream over AStream.
template <class T>
void Load(T &AObject, const QByteArray &AStream)
{
    ReadBytes(AStream, [&](QIODevice &ABuffer) { AObject.LoadFromStream(ABuffer); });
}
// Keeps AStream as seed AName of the fuzz target ATarget (checked in; the
// test fails when a kept seed no longer matches what it produces).
void KeepSeed(const char *ATarget, const char *AName, const QByteArray &AStream);

} // namespace xlstest
