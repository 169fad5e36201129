#include "OrviShowFloatUrl.h"

#include "FileLog.h"

#include <SharedMemory.h>

#include <QtCore/QtEndian>

#include <cstring>

namespace {

// The length field is a byte count of whole characters that fits the block.
bool ValidLength(qint32 ALength)
{
    return ALength >= 0 && ALength % 2 == 0 && ALength <= TOrviShowFloatUrl::BlockSize - 4;
}

} // namespace

TOrviShowFloatUrl::TOrviShowFloatUrl() : FMap(std::make_unique<plat::TSharedMemory>()) {}

TOrviShowFloatUrl::~TOrviShowFloatUrl() = default;

const QString &TOrviShowFloatUrl::BlockName()
{
    static const QString name = QStringLiteral("orvisoft_showfloatPage_Url");
    return name;
}

bool TOrviShowFloatUrl::Save(const QString &AUrl)
{
    if (AUrl.size() > MaxLength)
        return false;
    if (!FMap->IsOpen() && FMap->Create(BlockName(), BlockSize) == plat::TSharedMemory::TCreated::Failed)
        return false;
    if (FMap->Size() < std::size_t(BlockSize))
        return false;
    auto *block = static_cast<char *>(FMap->Data());
    const qint32 length = qint32(AUrl.size() * 2);
    qToLittleEndian(length, block);
    for (qsizetype index = 0; index < AUrl.size(); ++index)
        qToLittleEndian(AUrl[index].unicode(), block + 4 + index * 2);
    return true;
}

bool TOrviShowFloatUrl::Get(QString &AUrl)
{
    AUrl.clear();
    plat::TSharedMemory map;
    if (!map.Open(BlockName())) {
        WriteLog(QStringLiteral("No fileMap :") + BlockName(), TLogLevel::Info);
        return false;
    }
    if (map.Size() < std::size_t(BlockSize))
        return false;
    QByteArray bytes(BlockSize, Qt::Uninitialized);
    std::memcpy(bytes.data(), map.Data(), std::size_t(BlockSize));
    const qint32 length = qFromLittleEndian<qint32>(bytes.constData());
    if (!ValidLength(length))
        return false;
    AUrl.resize(length / 2);
    for (qsizetype index = 0; index < AUrl.size(); ++index)
        AUrl[index] = QChar(qFromLittleEndian<char16_t>(bytes.constData() + 4 + index * 2));
    return true;
}
