#include "OrviTaskTransport.h"

#include "OrviException.h"

#include <JsonNode.h>

#include <QtCore/QHash>

#include <mutex>

namespace OrviTaskTransport {

std::mutex RegistryLock;
QHash<QString, TOrviTaskFactory> Registry;

TOrviTaskFactory FindFactory(const QString &AName)
{
    const std::lock_guard lock(RegistryLock);
    return Registry.value(AName);
}

} // namespace OrviTaskTransport

void RegisterTaskClass(const QString &AName, TOrviTaskFactory AFactory)
{
    const std::lock_guard lock(OrviTaskTransport::RegistryLock);
    OrviTaskTransport::Registry.insert(AName, std::move(AFactory));
}

QString SerializeTask(const IOrviTextTask &ATask)
{
    const QString name = ATask.TaskClassName();
    if (!OrviTaskTransport::FindFactory(name))
        throw EOrviException(QStringLiteral("未注册的事务类 ") + name);
    const plat::JsonPtr text = plat::TJsonNode::Object();
    text->SetString(QStringLiteral("n"), name);
    text->SetString(QStringLiteral("c"), ATask.TaskText());
    return text->AsJson();
}

TspRef<OrviThreadIntfs::IThreadTask> DeserializeTask(const QString &AText)
{
    const plat::JsonPtr text = plat::TJsonNode::Parse(AText);
    if (!text || text->Kind() != plat::TJsonKind::Object)
        return {};
    const TOrviTaskFactory factory = OrviTaskTransport::FindFactory(text->GetString(QStringLiteral("n")));
    return factory ? factory(text->GetString(QStringLiteral("c"))) : TspRef<OrviThreadIntfs::IThreadTask>();
}
