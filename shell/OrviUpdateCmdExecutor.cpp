#include "OrviUpdateCmdExecutor.h"

#include "FileLog.h"
#include "OrviAppHabit.h"
#include "OrviException.h"
#include "OrviPath.h"
#include "OrviSuperObjHelper.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

namespace OrviUpdateCmdExecutorImpl {

constexpr QStringView CmdFile = u"cmd.json";

void ApplyFlag(const plat::JsonPtr &ABrowser, const QString &AKey, void (*ASetter)(bool))
{
    bool value = false;
    if (ABrowser->ReadBoolean(AKey, value))
        ASetter(value);
}

void Apply(const plat::JsonPtr &ACmd)
{
    if (ACmd->GetBoolean(QStringLiteral("isExpired")))
        return;
    const plat::JsonPtr browser = ACmd->Get(QStringLiteral("broswer"));
    if (!browser || !browser->IsKind(plat::TJsonKind::Object))
        return;
    ApplyFlag(browser, QStringLiteral("ShowAddressTool"), &TOrviAppHabit::SetShowAddressTool);
    ApplyFlag(browser, QStringLiteral("ShowLoadUrl"), &TOrviAppHabit::SetShowLoadUrl);
}

// The file's object, applied; none when it could not be read.
plat::JsonPtr ReadAndApply(const QString &AFileName)
{
    plat::JsonPtr cmd;
    try {
        cmd = TOrviSuperObjHelper::LoadFromFile(AFileName, QStringConverter::Utf8);
        if (!cmd || !cmd->IsKind(plat::TJsonKind::Object))
            throw EOrviException(QStringLiteral("no JSON object"));
        Apply(cmd);
    } catch (const std::exception &) {
        LogInfoFmt(QStringLiteral("执行更新命令文件%1出错! 请检查"), {AFileName});
    }
    return cmd && cmd->IsKind(plat::TJsonKind::Object) ? cmd : plat::JsonPtr();
}

} // namespace OrviUpdateCmdExecutorImpl

QString TOrviUpdateCmdExecutor::CmdFileName()
{
    return TOrviPath::GetPathObj().GetOrviBOSTempPath() + u'/' + OrviUpdateCmdExecutorImpl::CmdFile.toString();
}

void TOrviUpdateCmdExecutor::Execute()
{
    const QString file = CmdFileName();
    if (!QFileInfo::exists(file))
        return;
    const plat::JsonPtr cmd = OrviUpdateCmdExecutorImpl::ReadAndApply(file);
    if (QFile::remove(file) || !cmd)
        return;
    // A file that cannot be removed sits in a folder we may not change:
    // it is written in place.
    cmd->SetBoolean(QStringLiteral("isExpired"), true);
    QFile expired(file);
    if (expired.open(QIODevice::WriteOnly | QIODevice::Truncate))
        expired.write(cmd->AsJsonUtf8());
    LogInfoFmt(QStringLiteral("删除更新命令文件%1出错!请注意"), {file});
}

void TOrviUpdateCmdExecutor::SaveFromPath(const QString &APath)
{
    const QString source = APath + OrviUpdateCmdExecutorImpl::CmdFile.toString();
    if (!QFileInfo(source).isFile())
        return;
    const QString target = CmdFileName();
    QFile::remove(target);
    if (!QFile::copy(source, target))
        WriteLog(QStringLiteral("SaveFromPath: %1 cannot be copied to %2").arg(source, target), TLogLevel::Warn);
}
