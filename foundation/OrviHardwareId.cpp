#include "OrviHardwareId.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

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

QString ReadTrimmed(const QString &AFileName)
{
    QFile file(AFileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).trimmed();
}

// The whole disk (not the partition) that holds "/", as its sysfs folder.
std::optional<QString> RootDiskFolder()
{
    struct stat root {};
    if (stat("/", &root) != 0)
        return std::nullopt;
    const QString link = QStringLiteral("/sys/dev/block/%1:%2").arg(major(root.st_dev)).arg(minor(root.st_dev));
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
    QFile data(QStringLiteral("/run/udev/data/b") + devNumbers);
    if (!data.open(QIODevice::ReadOnly))
        return {};
    QString serial;
    for (const QByteArray &line : data.readAll().split('\n')) {
        if (line.startsWith("E:ID_SERIAL_SHORT="))
            return QString::fromUtf8(line.mid(18)).trimmed();
        if (line.startsWith("E:ID_SERIAL="))
            serial = QString::fromUtf8(line.mid(12)).trimmed();
    }
    return serial;
}

std::optional<QString> RootDiskSerial()
{
    const std::optional<QString> folder = RootDiskFolder();
    if (!folder)
        return std::nullopt;
    const QString serial = ReadTrimmed(*folder + QStringLiteral("/device/serial"));
    return serial.isEmpty() ? UdevSerial(*folder) : serial;
}

} // namespace OrviHardwareId

QString GetHardwareId()
{
    QString id = OrviHardwareId::CpuInfoText();
    if (const std::optional<QString> serial = OrviHardwareId::RootDiskSerial())
        id += QLatin1Char('_') + *serial;
    return id;
}
