#pragma once
// The machine identity from which the client derives its device id: the first
// processor's identification and the serial of the disk that holds the root
// file system, else of the disk of the current directory. The identity is
// a secret of the machine: it leaves the process only as its MD5.

#include <QtCore/QString>

// CPUID leaf 1 of processor 0 as four 8-digit upper-case hex values (empty
// without CPUID), then "_" and the disk serial when a disk is found (also
// when its serial is empty).
QString GetHardwareId();

// Where the disk serial is read from: the system folder's disk, found
// through the sysfs folder by its device numbers, gives its serial from
// "device/serial", else from the udev database's ID_SERIAL_SHORT (then
// ID_SERIAL), else from the page 80h of "device/vpd_pg80". Settable so that
// tests read fixture folders; not thread-safe to change.
struct TOrviHardwareIdRoots
{
    QString System = QStringLiteral("/");
    QString Sysfs = QStringLiteral("/sys");
    QString Udev = QStringLiteral("/run/udev/data");
};
TOrviHardwareIdRoots &OrviHardwareIdRoots();

// A serial of even length made only of hexadecimal digits is read pair by
// pair as character codes ("3132" is "12"); any other text stays as it is.
QString DecodeDiskSerial(const QString &ASerial);
