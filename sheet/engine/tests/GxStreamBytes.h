#pragma once
// Memory streams for the tests of what the sheet's objects save: the bytes
// a writer leaves in an empty stream, and a stream over given bytes for a
// reader.

#include <QtCore/QBuffer>
#include <QtCore/QByteArray>

// The bytes AWrite(QIODevice &) writes to an empty stream.
template <class TWrite>
QByteArray WrittenBytes(TWrite AWrite)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    AWrite(static_cast<QIODevice &>(buffer));
    return buffer.data();
}

// ARead(QIODevice &) reads from a stream holding ABytes.
template <class TRead>
void ReadBytes(const QByteArray &ABytes, TRead ARead)
{
    QBuffer buffer;
    buffer.setData(ABytes);
    buffer.open(QIODevice::ReadOnly);
    ARead(static_cast<QIODevice &>(buffer));
}
