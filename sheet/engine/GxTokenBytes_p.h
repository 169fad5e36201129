#pragma once
// Raw little-endian reads and writes shared by the token queue and stack.
// Extended numbers take their 10 significant bytes (x87 80-bit layout).

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace gxtoken {

constexpr qsizetype ExtendedSize = 10;
constexpr qsizetype PointerSize = sizeof(void *);

template <typename T> T ReadAt(const QByteArray &ABytes, qsizetype APos)
{
    T value{};
    std::memcpy(&value, ABytes.constData() + APos, sizeof(T));
    return value;
}

template <typename T> void WriteAt(QByteArray &ABytes, qsizetype APos, const T &AValue)
{
    std::memcpy(ABytes.data() + APos, &AValue, sizeof(T));
}

template <typename T> void Append(QByteArray &ABytes, const T &AValue)
{
    ABytes.append(reinterpret_cast<const char *>(&AValue), sizeof(T));
}

inline long double ReadExtended(const QByteArray &ABytes, qsizetype APos)
{
    long double value = 0;
    std::memcpy(&value, ABytes.constData() + APos, ExtendedSize);
    return value;
}

inline void AppendExtended(QByteArray &ABytes, long double AValue)
{
    ABytes.append(reinterpret_cast<const char *>(&AValue), ExtendedSize);
}

template <typename T> void AppendPointer(QByteArray &ABytes, T *APointer)
{
    Append(ABytes, reinterpret_cast<std::uintptr_t>(APointer));
}

template <typename T> T *ReadPointer(const QByteArray &ABytes, qsizetype APos)
{
    return reinterpret_cast<T *>(ReadAt<std::uintptr_t>(ABytes, APos));
}

inline QByteArray TextBytes(const QString &AText)
{
    return QByteArray(reinterpret_cast<const char *>(AText.utf16()), AText.size() * 2);
}

// At most the bytes that are there.
inline QString ReadText(const QByteArray &ABytes, qsizetype APos, std::int32_t AByteLength)
{
    const qsizetype length = std::min<qsizetype>(AByteLength, ABytes.size() - APos);
    if (length < 1)
        return {};
    return QString(reinterpret_cast<const QChar *>(ABytes.constData() + APos), length / 2);
}

} // namespace gxtoken
