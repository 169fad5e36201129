#include "OrviHardwareId.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <algorithm>
#include <optional>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif
#include <pthread.h>
#include <sched.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace OrviHardwareId {

// Pins the calling thread to processor 0 for its lifetime and restores the
// former affinity.
class TFirstCpuPin
{
public:
    TFirstCpuPin()
    {
        FRestore = pthread_getaffinity_np(pthread_self(), sizeof(FFormer), &FFormer) == 0;
        cpu_set_t first;
        CPU_ZERO(&first);
        CPU_SET(0, &first);
        pthread_setaffinity_np(pthread_self(), sizeof(first), &first);
    }
    ~TFirstCpuPin()
    {
        if (FRestore)
            pthread_setaffinity_np(pthread_self(), sizeof(FFormer), &FFormer);
    }
    TFirstCpuPin(const TFirstCpuPin &) = delete;
    TFirstCpuPin &operator=(const TFirstCpuPin &) = delete;

private:
    cpu_set_t FFormer{};
    bool FRestore = false;
};

QString CpuInfoText()
{
#if defined(__x86_64__) || defined(__i386__)
    const TFirstCpuPin pin;
    unsigned int regs[4] = {};
    if (!__get_cpuid(1, &regs[0], &regs[1], &regs[2], &regs[3]))
        return {};
    QString text;
    for (const unsigned int reg : regs)
        text += QStringLiteral("%1").arg(reg, 8, 16, QLatin1Char('0')).toUpper();
    return text;
#else
    return {};
#endif
}

QByteArray ReadBytes(const QString &AFileName)
{
    QFile file(AFileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString ReadTrimmed(const QString &AFileName)
{
    return QString::fromUtf8(ReadBytes(AFileName)).trimmed();
}

// The whole disk (not the partition) that holds APath, as its sysfs folder.
std::optional<QString> DiskFolderOf(const QString &APath)
{
    struct stat info {};
    if (stat(QFile::encodeName(APath).constData(), &info) != 0)
        return std::nullopt;
    const QString link = QStringLiteral("%1/dev/block/%2:%3")
                             .arg(OrviHardwareIdRoots().Sysfs)
                             .arg(major(info.st_dev))
                             .arg(minor(info.st_dev));
    QString folder = QFileInfo(link).canonicalFilePath();
    if (folder.isEmpty())
        return std::nullopt;
    if (QFile::exists(folder + QStringLiteral("/partition")))
        folder = QFileInfo(folder).absolutePath();
    if (!QFile::exists(folder + QStringLiteral("/dev")))
        return std::nullopt;
    return folder;
}

QString UdevSerial(const QString &ADiskFolder)
{
    const QString devNumbers = ReadTrimmed(ADiskFolder + QStringLiteral("/dev"));
    QString serial;
    for (const QByteArray &line : ReadBytes(OrviHardwareIdRoots().Udev + QStringLiteral("/b") + devNumbers).split('\n')) {
        if (line.startsWith("E:ID_SERIAL_SHORT="))
            return QString::fromUtf8(line.mid(18)).trimmed();
        if (line.startsWith("E:ID_SERIAL="))
            serial = QString::fromUtf8(line.mid(12)).trimmed();
    }
    return serial;
}

// The unit serial number page: a 4-byte head whose last byte is the length.
QString VpdSerial(const QString &ADiskFolder)
{
    const QByteArray page = ReadBytes(ADiskFolder + QStringLiteral("/device/vpd_pg80"));
    if (page.size() < 4)
        return {};
    return QString::fromLatin1(page.mid(4, static_cast<unsigned char>(page[3]))).trimmed();
}

std::optional<QString> DiskSerialOf(const QString &APath)
{
    const std::optional<QString> folder = DiskFolderOf(APath);
    if (!folder)
        return std::nullopt;
    QString serial = ReadTrimmed(*folder + QStringLiteral("/device/serial"));
    if (serial.isEmpty())
        serial = UdevSerial(*folder);
    if (serial.isEmpty())
        serial = VpdSerial(*folder);
    return DecodeDiskSerial(serial);
}

bool IsHexDigit(QChar AChar)
{
    return (AChar >= u'0' && AChar <= u'9') || (AChar >= u'A' && AChar <= u'F') || (AChar >= u'a' && AChar <= u'f');
}

} // namespace OrviHardwareId

TOrviHardwareIdRoots &OrviHardwareIdRoots()
{
    static TOrviHardwareIdRoots roots;
    return roots;
}

QString DecodeDiskSerial(const QString &ASerial)
{
    if (ASerial.size() % 2 != 0 || !std::all_of(ASerial.begin(), ASerial.end(), &OrviHardwareId::IsHexDigit))
        return ASerial;
    QString decoded;
    for (qsizetype i = 0; i < ASerial.size(); i += 2)
        decoded += QChar(ASerial.mid(i, 2).toUShort(nullptr, 16));
    return decoded;
}

QString GetHardwareId()
{
    QString id = OrviHardwareId::CpuInfoText();
    std::optional<QString> serial = OrviHardwareId::DiskSerialOf(OrviHardwareIdRoots().System);
    if (!serial)
        serial = OrviHardwareId::DiskSerialOf(QDir::currentPath());
    if (serial)
        id += QLatin1Char('_') + *serial;
    return id;
}
