#pragma once
// The task interfaces of the client's own worker pools. The base library has
// a task interface of the same name with another shape, so these live in a
// namespace of their own.

#include "spInterface.h"

#include <QtCore/QString>
#include <QtCore/QUuid>

#include <cstdint>

namespace OrviThreadIntfs {

class IThreadTask : public virtual IInterface
{
public:
    static constexpr QUuid IID{0x0394C657, 0xE544, 0x4C4D, 0x88, 0xF7, 0xBC, 0x18, 0x1B, 0x60, 0xB0, 0xA5};
    virtual void Execute() = 0;
};

// Kinds: 0 (and anything but 1 and 2) at the end, 1 in front, 2 in front
// with an extra thread when no worker is free.
class IThreadService : public virtual IInterface
{
public:
    static constexpr QUuid IID{0xBC504D6E, 0xD293, 0x451A, 0xA4, 0x37, 0xDA, 0xE7, 0x36, 0x5E, 0x19, 0x8E};
    virtual void PushTask(const TspRef<IThreadTask> &ATask, std::int32_t AKind) = 0;
    // The task runs on the main thread while a worker waits for it.
    virtual void PushMainTask(const TspRef<IThreadTask> &ATask, std::int32_t AKind) = 0;
    virtual void Terminate() = 0;
};

class IThreadPool : public virtual IInterface
{
public:
    static constexpr QUuid IID{0x58D887C8, 0x7C0A, 0x445D, 0x81, 0x83, 0x35, 0xA2, 0xBC, 0xA0, 0xC6, 0x35};
    virtual TspRef<IThreadTask> GetTask() = 0;
    // True when the worker should end.
    virtual bool WaitForTask() = 0;
    virtual bool CanStop() = 0;
    virtual void ClearTasks() = 0;
};

// Called when the task is dropped without running.
class ICancelableTask : public virtual IInterface
{
public:
    static constexpr QUuid IID{0xE49B5C43, 0x240C, 0x4A9B, 0x98, 0xF5, 0xBD, 0x7A, 0xA9, 0xB4, 0x68, 0x71};
    virtual void Cancel() = 0;
};

class ITaskErrorHandler : public virtual IInterface
{
public:
    static constexpr QUuid IID{0x7A0BE64E, 0x747B, 0x426D, 0xB0, 0xA3, 0xCB, 0x90, 0x4D, 0x63, 0x1F, 0xDD};
    virtual void OnTaskError(const QString &AClassName, const QString &AMessage) = 0;
};

} // namespace OrviThreadIntfs
