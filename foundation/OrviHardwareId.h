#pragma once
// The machine identity from which the client derives its device id: the first
// processor's identification and the serial of the disk that holds the root
// file system.

#include <QtCore/QString>

// CPUID leaf 1 of processor 0 as four 8-digit upper-case hex values (empty
// without CPUID), then "_" and the disk serial when the root disk is found.
QString GetHardwareId();
