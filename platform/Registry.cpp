#include "Registry.h"

#include "RegistryHive.h"

#include <QtCore/QStringEncoder>
#include <QtCore/QtEndian>

namespace plat {

namespace {

QByteArray Utf16LE(const QString &AText)
{
    return QStringEncoder(QStringEncoder::Utf16LE)(AText);
}

template <typename T>
QByteArray RawBytes(T AValue)
{
    return QByteArray(reinterpret_cast<const char *>(&AValue), sizeof AValue);
}

} // namespace

// --- TRegValue --------------------------------------------------------------

TRegValue TRegValue::String(const QString &AText) { return {REG_SZ, AText}; }
TRegValue TRegValue::ExpandString(const QString &AText) { return {REG_EXPAND_SZ, AText}; }
TRegValue TRegValue::MultiString(const QStringList &AItems) { return {REG_MULTI_SZ, AItems}; }
TRegValue TRegValue::DWord(std::uint32_t AValue) { return {REG_DWORD, AValue}; }
TRegValue TRegValue::DWordBigEndian(std::uint32_t AValue) { return {REG_DWORD_BIG_ENDIAN, AValue}; }
TRegValue TRegValue::Binary(const QByteArray &ABytes) { return {REG_BINARY, ABytes}; }

QString TRegValue::Text() const
{
    const QString *text = std::get_if<QString>(&FData);
    return text ? *text : QString();
}

QStringList TRegValue::Items() const
{
    const QStringList *items = std::get_if<QStringList>(&FData);
    return items ? *items : QStringList();
}

std::uint32_t TRegValue::Number() const
{
    const std::uint32_t *number = std::get_if<std::uint32_t>(&FData);
    return number ? *number : 0;
}

QByteArray TRegValue::Bytes() const
{
    switch (FType) {
    case REG_SZ:
    case REG_EXPAND_SZ:
        return Utf16LE(Text() + QChar());
    case REG_MULTI_SZ: {
        QString joined;
        for (const QString &item : Items())
            joined += item + QChar();
        return Utf16LE(joined + QChar());
    }
    case REG_DWORD:
        return RawBytes(qToLittleEndian(Number()));
    case REG_DWORD_BIG_ENDIAN:
        return RawBytes(qToBigEndian(Number()));
    case REG_BINARY:
        return std::get<QByteArray>(FData);
    case REG_NONE:
        break;
    }
    return {};
}

// --- TRegistry --------------------------------------------------------------

TRegistry::TRegistry(std::uint32_t AAccess) : FAccess(AAccess) {}

void TRegistry::SetRootKey(HKEY ARoot)
{
    CloseKey();
    FRootKey = ARoot;
}

QString TRegistry::Resolve(const QString &AKey) const
{
    QStringList path = SplitKeyPath(AKey);
    if (!AKey.startsWith(u'\\'))
        path = SplitKeyPath(FCurrentPath) + path;
    return path.join(u'\\');
}

bool TRegistry::CanWrite() const
{
    return !FReadOnly && (FAccess & KEY_SET_VALUE);
}

bool TRegistry::OpenKey(const QString &AKey, TRegOpen AOpen)
{
    const QString path = Resolve(AKey);
    const QStringList parts = SplitKeyPath(path);
    TRegistryHive hive(FRootKey);
    bool opened = hive.Load().Find(parts) != nullptr;
    if (!opened && AOpen == TRegOpen::CanCreate && (FAccess & KEY_CREATE_SUB_KEY))
        opened = hive.Update([&](TRegKeyNode &ARoot) {
            ARoot.Provide(parts);
            return true;
        });
    if (opened) {
        FCurrentPath = path;
        FReadOnly = !(FAccess & KEY_SET_VALUE);
    }
    return opened;
}

bool TRegistry::OpenKeyReadOnly(const QString &AKey)
{
    const QString path = Resolve(AKey);
    if (!KeyExists(u'\\' + path))
        return false;
    FCurrentPath = path;
    FReadOnly = true;
    return true;
}

void TRegistry::CloseKey()
{
    FCurrentPath.clear();
    FReadOnly = false;
}

bool TRegistry::KeyExists(const QString &AKey) const
{
    return TRegistryHive(FRootKey).Load().Find(SplitKeyPath(Resolve(AKey))) != nullptr;
}

bool TRegistry::ValueExists(const QString &AName) const
{
    return ReadValue(AName).has_value();
}

std::optional<TRegValue> TRegistry::ReadValue(const QString &AName) const
{
    const TRegKeyNode tree = TRegistryHive(FRootKey).Load();
    const TRegKeyNode *key = tree.Find(SplitKeyPath(FCurrentPath));
    const TRegValue *value = key ? key->FindValue(AName) : nullptr;
    return value ? std::optional(*value) : std::nullopt;
}

bool TRegistry::WriteValue(const QString &AName, const TRegValue &AValue)
{
    if (!CanWrite() || AValue.DataType() == REG_NONE)
        return false;
    return TRegistryHive(FRootKey).Update([&](TRegKeyNode &ARoot) {
        TRegKeyNode *key = ARoot.Find(SplitKeyPath(FCurrentPath));
        if (key)
            key->SetValue(AName, AValue);
        return key != nullptr;
    });
}

bool TRegistry::DeleteValue(const QString &AName)
{
    return CanWrite() && TRegistryHive(FRootKey).Update([&](TRegKeyNode &ARoot) {
        TRegKeyNode *key = ARoot.Find(SplitKeyPath(FCurrentPath));
        return key && key->DeleteValue(AName);
    });
}

bool TRegistry::DeleteKey(const QString &AKey)
{
    QStringList path = SplitKeyPath(Resolve(AKey));
    if (!CanWrite() || path.isEmpty())
        return false;
    const QString name = path.takeLast();
    return TRegistryHive(FRootKey).Update([&](TRegKeyNode &ARoot) {
        TRegKeyNode *parent = ARoot.Find(path);
        return parent && parent->DeleteKey(name);
    });
}

QStringList TRegistry::GetKeyNames() const
{
    const TRegKeyNode tree = TRegistryHive(FRootKey).Load();
    const TRegKeyNode *key = tree.Find(SplitKeyPath(FCurrentPath));
    return key ? key->KeyNames() : QStringList();
}

QStringList TRegistry::GetValueNames() const
{
    const TRegKeyNode tree = TRegistryHive(FRootKey).Load();
    const TRegKeyNode *key = tree.Find(SplitKeyPath(FCurrentPath));
    return key ? key->ValueNames() : QStringList();
}

QString TRegistry::HiveFileName(HKEY ARoot)
{
    return TRegistryHive::FileName(ARoot);
}

} // namespace plat
