#pragma once
// The registry: keys and typed values as Windows keeps them, stored as one
// JSON file per hive. HKEY_CURRENT_USER lives in the user's data folder;
// HKEY_LOCAL_MACHINE and HKEY_CLASSES_ROOT in the all-users data folder when
// that can be written, else beside the user's hive. Every change re-reads
// the hive under its lock file and replaces the file atomically, so processes
// writing at once lose none of each other's changes.
//
// Key paths use "\" and, like key and value names, match without regard to
// case; a key keeps the spelling it was created with. Sub-keys are listed in
// name order, values in the order they were first written. The 32-bit view
// flag is accepted and ignored.

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <optional>
#include <utility>
#include <variant>

namespace plat {

enum HKEY : std::uint32_t {
    HKEY_CLASSES_ROOT = 0x80000000,
    HKEY_CURRENT_USER = 0x80000001,
    HKEY_LOCAL_MACHINE = 0x80000002,
};

inline constexpr std::uint32_t KEY_QUERY_VALUE = 0x0001;
inline constexpr std::uint32_t KEY_SET_VALUE = 0x0002;
inline constexpr std::uint32_t KEY_CREATE_SUB_KEY = 0x0004;
inline constexpr std::uint32_t KEY_ENUMERATE_SUB_KEYS = 0x0008;
inline constexpr std::uint32_t KEY_WOW64_64KEY = 0x0100;
inline constexpr std::uint32_t KEY_WOW64_32KEY = 0x0200;
inline constexpr std::uint32_t KEY_READ = 0x20019;
inline constexpr std::uint32_t KEY_WRITE = 0x20006;
inline constexpr std::uint32_t KEY_ALL_ACCESS = 0xF003F;

enum TRegDataType : std::uint32_t {
    REG_NONE = 0,
    REG_SZ = 1,
    REG_EXPAND_SZ = 2,
    REG_BINARY = 3,
    REG_DWORD = 4,
    REG_DWORD_BIG_ENDIAN = 5,
    REG_MULTI_SZ = 7,
};

// One typed value. Texts are kept as written (an expandable text is never
// expanded); a multi-string keeps empty items, which the Windows byte form
// cannot tell from its end.
class TRegValue
{
public:
    TRegValue() = default;
    static TRegValue String(const QString &AText);
    static TRegValue ExpandString(const QString &AText);
    static TRegValue MultiString(const QStringList &AItems);
    static TRegValue DWord(std::uint32_t AValue);
    static TRegValue DWordBigEndian(std::uint32_t AValue);
    static TRegValue Binary(const QByteArray &ABytes);

    TRegDataType DataType() const { return FType; }
    // REG_SZ and REG_EXPAND_SZ; empty for other types.
    QString Text() const;
    // REG_MULTI_SZ; empty for other types.
    QStringList Items() const;
    // REG_DWORD and REG_DWORD_BIG_ENDIAN as numbers; 0 for other types.
    std::uint32_t Number() const;
    // The data as Windows stores it: UTF-16LE texts with their terminating
    // null characters, a DWORD in its byte order, binary data as it is.
    QByteArray Bytes() const;

    bool operator==(const TRegValue &) const = default;

private:
    using TData = std::variant<std::monostate, QString, QStringList, std::uint32_t, QByteArray>;
    TRegValue(TRegDataType AType, TData AData) : FType(AType), FData(std::move(AData)) {}

    TRegDataType FType = REG_NONE;
    TData FData;
};

enum class TRegOpen { Existing, CanCreate };

// Access to one hive at a time, with one open key, as the class library's
// registry object gives it. A key path that starts with "\" is taken from the
// root key, any other from the open key; with no key open the root key is the
// current key. Writes need write access in the registry's access mask and a
// current key that was not opened read-only.
class TRegistry
{
public:
    explicit TRegistry(std::uint32_t AAccess = KEY_ALL_ACCESS);

    HKEY RootKey() const { return FRootKey; }
    void SetRootKey(HKEY ARoot);
    std::uint32_t Access() const { return FAccess; }
    // The open key's path from the root, without leading "\".
    QString CurrentPath() const { return FCurrentPath; }

    bool OpenKey(const QString &AKey, TRegOpen AOpen);
    bool OpenKeyReadOnly(const QString &AKey);
    void CloseKey();

    bool KeyExists(const QString &AKey) const;
    bool ValueExists(const QString &AName) const;
    std::optional<TRegValue> ReadValue(const QString &AName) const;
    bool WriteValue(const QString &AName, const TRegValue &AValue);
    bool DeleteValue(const QString &AName);
    // Deletes the key with all its sub-keys.
    bool DeleteKey(const QString &AKey);
    QStringList GetKeyNames() const;
    QStringList GetValueNames() const;

    // The file that holds the hive.
    static QString HiveFileName(HKEY ARoot);

private:
    QString Resolve(const QString &AKey) const;
    bool CanWrite() const;

    std::uint32_t FAccess;
    HKEY FRootKey = HKEY_CURRENT_USER;
    QString FCurrentPath;
    bool FReadOnly = false;
};

} // namespace plat
