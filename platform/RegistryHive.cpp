#include "RegistryHive.h"

#include "Folders.h"
#include "LockFile.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QSaveFile>

#include <algorithm>
#include <limits>

namespace plat {

namespace {

bool SameName(const QString &A, const QString &B)
{
    return A.compare(B, Qt::CaseInsensitive) == 0;
}

bool NameLess(const TRegKeyNode &ANode, const QString &AName)
{
    return ANode.Name.compare(AName, Qt::CaseInsensitive) < 0;
}

// --- the file's JSON form ---------------------------------------------------

constexpr std::pair<TRegDataType, QLatin1StringView> TypeNames[] = {
    {REG_SZ, QLatin1StringView("REG_SZ")},
    {REG_EXPAND_SZ, QLatin1StringView("REG_EXPAND_SZ")},
    {REG_BINARY, QLatin1StringView("REG_BINARY")},
    {REG_DWORD, QLatin1StringView("REG_DWORD")},
    {REG_DWORD_BIG_ENDIAN, QLatin1StringView("REG_DWORD_BIG_ENDIAN")},
    {REG_MULTI_SZ, QLatin1StringView("REG_MULTI_SZ")},
};

QLatin1StringView TypeName(TRegDataType AType)
{
    const auto found = std::find_if(std::begin(TypeNames), std::end(TypeNames),
                                    [&](const auto &t) { return t.first == AType; });
    return found == std::end(TypeNames) ? QLatin1StringView() : found->second;
}

std::optional<TRegDataType> TypeFromName(const QString &AName)
{
    const auto found = std::find_if(std::begin(TypeNames), std::end(TypeNames),
                                    [&](const auto &t) { return t.second == AName; });
    return found == std::end(TypeNames) ? std::nullopt : std::optional(found->first);
}

QJsonValue DataToJson(const TRegValue &AValue)
{
    switch (AValue.DataType()) {
    case REG_SZ:
    case REG_EXPAND_SZ:
        return AValue.Text();
    case REG_MULTI_SZ:
        return QJsonArray::fromStringList(AValue.Items());
    case REG_DWORD:
    case REG_DWORD_BIG_ENDIAN:
        return static_cast<qint64>(AValue.Number());
    case REG_BINARY:
        return QString::fromLatin1(AValue.Bytes().toHex());
    case REG_NONE:
        break;
    }
    return {};
}

std::optional<std::uint32_t> NumberFromJson(const QJsonValue &AData)
{
    const double number = AData.toDouble(-1);
    if (number < 0 || number > std::numeric_limits<std::uint32_t>::max() || number != static_cast<std::uint32_t>(number))
        return std::nullopt;
    return static_cast<std::uint32_t>(number);
}

std::optional<TRegValue> ValueFromJson(TRegDataType AType, const QJsonValue &AData)
{
    switch (AType) {
    case REG_SZ:
    case REG_EXPAND_SZ:
        if (!AData.isString())
            return std::nullopt;
        return AType == REG_SZ ? TRegValue::String(AData.toString()) : TRegValue::ExpandString(AData.toString());
    case REG_MULTI_SZ: {
        QStringList items;
        for (const QJsonValue &item : AData.toArray())
            items.append(item.toString());
        return TRegValue::MultiString(items);
    }
    case REG_DWORD:
    case REG_DWORD_BIG_ENDIAN: {
        const auto number = NumberFromJson(AData);
        if (!number)
            return std::nullopt;
        return AType == REG_DWORD ? TRegValue::DWord(*number) : TRegValue::DWordBigEndian(*number);
    }
    case REG_BINARY:
        return TRegValue::Binary(QByteArray::fromHex(AData.toString().toLatin1()));
    case REG_NONE:
        break;
    }
    return std::nullopt;
}

QJsonObject NodeToJson(const TRegKeyNode &ANode)
{
    QJsonArray values;
    for (const auto &[name, value] : ANode.Values)
        values.append(QJsonObject{{"name", name}, {"type", TypeName(value.DataType())}, {"data", DataToJson(value)}});
    QJsonArray keys;
    for (const TRegKeyNode &key : ANode.Keys)
        keys.append(NodeToJson(key));
    return {{"name", ANode.Name}, {"values", values}, {"keys", keys}};
}

// Entries that do not make sense (hand edits) are skipped with a warning.
TRegKeyNode NodeFromJson(const QJsonObject &AObject)
{
    TRegKeyNode node{AObject.value("name").toString(), {}, {}};
    for (const QJsonValue &entry : AObject.value("values").toArray()) {
        const QJsonObject object = entry.toObject();
        const auto type = TypeFromName(object.value("type").toString());
        const auto value = type ? ValueFromJson(*type, object.value("data")) : std::nullopt;
        if (value)
            node.SetValue(object.value("name").toString(), *value);
        else
            qWarning("Registry: skipped a damaged value under \"%s\"", qUtf8Printable(node.Name));
    }
    for (const QJsonValue &key : AObject.value("keys").toArray()) {
        TRegKeyNode child = NodeFromJson(key.toObject());
        if (!child.Name.isEmpty())
            node.Keys.push_back(std::move(child));
    }
    std::stable_sort(node.Keys.begin(), node.Keys.end(),
                     [](const TRegKeyNode &A, const TRegKeyNode &B) { return NameLess(A, B.Name); });
    return node;
}

// --- the file ---------------------------------------------------------------

struct TLoaded
{
    TRegKeyNode Tree;
    bool Readable = true;
    bool Damaged = false;
};

TLoaded LoadFile(const QString &AFileName)
{
    QFile file(AFileName);
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly))
        return {{}, false, false};
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return {{}, true, true};
    return {NodeFromJson(document.object())};
}

// A damaged hive is kept aside rather than overwritten, so that it can be
// looked at or mended by hand.
void SetAside(const QString &AFileName)
{
    const QString aside = AFileName + ".damaged";
    QFile::remove(aside);
    QFile::rename(AFileName, aside);
    qWarning("Registry: %s was damaged and is kept as %s", qUtf8Printable(AFileName), qUtf8Printable(aside));
}

bool SaveFile(const QString &AFileName, const TRegKeyNode &ATree, HKEY ARoot)
{
    QSaveFile file(AFileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QJsonObject root = NodeToJson(ATree);
    root.remove("name");
    file.write(QJsonDocument(root).toJson(QJsonDocument::Indented));
    if (ARoot == HKEY_CURRENT_USER)
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return file.commit();
}

// Whether the folder exists and can be written, or could be made where its
// nearest existing parent can be written. Nothing is created.
bool CanWriteInto(const QString &AFolder)
{
    QFileInfo info(AFolder);
    while (!info.exists() && !info.isRoot() && !info.filePath().isEmpty())
        info.setFile(info.path());
    return info.isDir() && info.isWritable();
}

QString HiveName(HKEY ARoot)
{
    switch (ARoot) {
    case HKEY_CLASSES_ROOT:
        return QStringLiteral("HKEY_CLASSES_ROOT");
    case HKEY_CURRENT_USER:
        return QStringLiteral("HKEY_CURRENT_USER");
    case HKEY_LOCAL_MACHINE:
        return QStringLiteral("HKEY_LOCAL_MACHINE");
    }
    return {};
}

} // namespace

QStringList SplitKeyPath(const QString &APath)
{
    return APath.split(u'\\', Qt::SkipEmptyParts);
}

// --- the tree ---------------------------------------------------------------

const TRegKeyNode *TRegKeyNode::Find(const QStringList &APath) const
{
    const TRegKeyNode *node = this;
    for (const QString &name : APath) {
        const auto child = std::lower_bound(node->Keys.begin(), node->Keys.end(), name, NameLess);
        if (child == node->Keys.end() || !SameName(child->Name, name))
            return nullptr;
        node = &*child;
    }
    return node;
}

TRegKeyNode *TRegKeyNode::Find(const QStringList &APath)
{
    return const_cast<TRegKeyNode *>(std::as_const(*this).Find(APath));
}

TRegKeyNode &TRegKeyNode::Provide(const QStringList &APath)
{
    TRegKeyNode *node = this;
    for (const QString &name : APath) {
        auto child = std::lower_bound(node->Keys.begin(), node->Keys.end(), name, NameLess);
        if (child == node->Keys.end() || !SameName(child->Name, name))
            child = node->Keys.insert(child, TRegKeyNode{name, {}, {}});
        node = &*child;
    }
    return *node;
}

namespace {

auto ValueNamed(const QString &AName)
{
    return [&AName](const std::pair<QString, TRegValue> &AEntry) { return SameName(AEntry.first, AName); };
}

} // namespace

const TRegValue *TRegKeyNode::FindValue(const QString &AName) const
{
    const auto found = std::find_if(Values.begin(), Values.end(), ValueNamed(AName));
    return found == Values.end() ? nullptr : &found->second;
}

void TRegKeyNode::SetValue(const QString &AName, const TRegValue &AValue)
{
    const auto found = std::find_if(Values.begin(), Values.end(), ValueNamed(AName));
    if (found != Values.end())
        found->second = AValue;
    else
        Values.emplace_back(AName, AValue);
}

bool TRegKeyNode::DeleteValue(const QString &AName)
{
    return std::erase_if(Values, ValueNamed(AName)) > 0;
}

bool TRegKeyNode::DeleteKey(const QString &AName)
{
    return std::erase_if(Keys, [&](const TRegKeyNode &k) { return SameName(k.Name, AName); }) > 0;
}

QStringList TRegKeyNode::KeyNames() const
{
    QStringList names;
    for (const TRegKeyNode &key : Keys)
        names.append(key.Name);
    return names;
}

QStringList TRegKeyNode::ValueNames() const
{
    QStringList names;
    for (const auto &entry : Values)
        names.append(entry.first);
    return names;
}

// --- the hive ---------------------------------------------------------------

TRegistryHive::TRegistryHive(HKEY ARoot) : FRoot(ARoot), FFileName(FileName(ARoot)) {}

QString TRegistryHive::FileName(HKEY ARoot)
{
    const QString name = HiveName(ARoot);
    if (name.isEmpty())
        return {};
    const QString userFolder = FolderPath(TFolder::RoamingAppData) + "quillgrid/registry/";
    const QString commonFolder = FolderPath(TFolder::CommonAppData) + "quillgrid/registry/";
    const bool common = ARoot != HKEY_CURRENT_USER && CanWriteInto(commonFolder);
    return (common ? commonFolder : userFolder) + name + ".json";
}

TRegKeyNode TRegistryHive::Load() const
{
    return FFileName.isEmpty() ? TRegKeyNode() : LoadFile(FFileName).Tree;
}

bool TRegistryHive::Update(const std::function<bool(TRegKeyNode &)> &AChange)
{
    if (FFileName.isEmpty() || !QDir().mkpath(QFileInfo(FFileName).path()))
        return false;
    const TLockFile lock(FFileName + ".lock");
    if (!lock.IsLocked()) {
        qWarning("%s", qPrintable(lock.ErrorText()));
        return false;
    }
    TLoaded loaded = LoadFile(FFileName);
    if (!loaded.Readable)
        return false;
    if (loaded.Damaged)
        SetAside(FFileName);
    return AChange(loaded.Tree) && SaveFile(FFileName, loaded.Tree, FRoot);
}

} // namespace plat
