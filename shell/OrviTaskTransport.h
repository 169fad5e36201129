#pragma once
// Thread tasks that a page process hands to the main process as text:
// {"n": the registered name of the task's class, "c": the task's own text}.
// Both processes must register the same classes under the same names; the
// shell registers none at start.

#include <OrviThreadIntfs.h>

#include <QtCore/QString>

#include <functional>

// A task that can travel as text.
class IOrviTextTask : public virtual OrviThreadIntfs::IThreadTask
{
public:
    virtual QString TaskClassName() const = 0;
    virtual QString TaskText() const = 0;
};

// Makes a task of one class from its own text.
using TOrviTaskFactory = std::function<TspRef<OrviThreadIntfs::IThreadTask>(const QString &AText)>;

void RegisterTaskClass(const QString &AName, TOrviTaskFactory AFactory);
// Raises EOrviException "未注册的事务类 " + class name for a class that is
// not registered.
QString SerializeTask(const IOrviTextTask &ATask);
// None for a text that is no task object or names no registered class.
TspRef<OrviThreadIntfs::IThreadTask> DeserializeTask(const QString &AText);
