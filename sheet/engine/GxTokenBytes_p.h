#pragma once
// Raw little-endian reads and writes shared by the token queue and stack,
// on any contiguous byte container (the queue's QByteArray, the stack's
// inline buffer). Extended numbers take their 10 significant bytes (x87
// 80-bit layout).

#include <QtCore/QString>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace gxtoken {

constexpr qsizetype ExtendedSize = 10;
constexpr qsizetype PointerSize = sizeof(void *);

template <typename T, typename TBytes> T ReadAt(const TBytes &ABytes, qsizetype APos)
{
    T value{};
    std::memcpy(&value, ABytes.constData() + APos, sizeof(T));
    return value;
}

template <typename T, typename TBytes> void WriteAt(TBytes &ABytes, qsizetype APos, const T &AValue)
{
    std::memcpy(ABytes.data() + APos, &AValue, sizeof(T));
}

template <typename T, typename TBytes> void Append(TBytes &ABytes, const T &AValue)
{
    ABytes.append(reinterpret_cast<const char *>(&AValue), sizeof(T));
}

// Copied, not loaded in place: a long double is 16 bytes to the compiler, and
// a number at the end of a formula's bytes has only its ten behind it.
template <typename TBytes> long double ReadExtended(const TBytes &ABytes, qsizetype APos)
{
    long double value = 0;
    std::memcpy(&value, ABytes.constData() + APos, ExtendedSize);
    return value;
}

template <typename T, typename TBytes> T *ReadPointer(const TBytes &ABytes, qsizetype APos)
{
    return reinterpret_cast<T *>(ReadAt<std::uintptr_t>(ABytes, APos));
}

template <typename TBytes> void AppendText(TBytes &ABytes, const QString &AText)
{
    ABytes.append(reinterpret_cast<const char *>(AText.utf16()), AText.size() * 2);
}

// At most the bytes that are there.
template <typename TBytes> QString ReadText(const TBytes &ABytes, qsizetype APos, std::int32_t AByteLength)
{
    const qsizetype length = std::min<qsizetype>(AByteLength, ABytes.size() - APos);
    if (length < 1)
        return {};
    return QString(reinterpret_cast<const QChar *>(ABytes.constData() + APos), length / 2);
}

} // namespace gxtoken
