/*
 * Ties the Quillgrid blocks to the install engine and finds the folder of an existing
 * installation. GetInstallPath accepts a folder only when the client lies in it, and ExecInstall
 * builds its paths on that answer. The engine runs the blocks in the order CreateBlocks adds them
 * and undoes them backwards, so a changed order changes both directions.
 */
#include "OrviInstallQuillgrid.h"

#include "Folders.h"
#include "InstallStartup.h"
#include "OrviBlockFiles.h"
#include "OrviProductBlocks.h"
#include "OrviProgramNames.h"
#include "Registry.h"

#include <QtCore/QFileInfo>
#include <QtCore/QProcess>

TOrviInstallQuillgrid::~TOrviInstallQuillgrid()
{
    // The blocks hold references to this object, so a run still going has to end first: after this
    // body, virtual calls no longer reach the overrides of this class.
    WaitFor();
}

QUuid TOrviInstallQuillgrid::ProductCLSID()
{
    return QUuid(0x6439233E, 0x04DE, 0x48A6, 0x80, 0x13, 0x78, 0xDD, 0x18, 0x3D, 0xA7, 0x33);
}

QString TOrviInstallQuillgrid::GetInstallPath() const
{
    const QString command =
        TInstallUtils::RegGetValueAsStr(plat::HKEY_CLASSES_ROOT, QStringLiteral("quillgrid"), QStringLiteral("URL Protocol"));
    const QFileInfo program(plat::ToFilePath(TInstallUtils::GetCmdPath(command)));
    // A command whose program file is gone counts as no command, so the base class's folder still
    // gets its chance.
    QString path = !command.isEmpty() && program.isFile() ? program.absolutePath() : TCustomInstall::GetInstallPath();
    path = plat::ToFilePath(path);
    // "/opt/Q//" becomes "/opt/Q"; the length test keeps a lone "/" from shrinking to an empty
    // path.
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    const bool hasClient = !path.isEmpty() && QFileInfo(path + u'/' + OrviProgramName::Quillgrid.toString()).isFile();
    return hasClient ? path : QString();
}

void TOrviInstallQuillgrid::CreateBlocks(const QUuid &, bool AQuiet)
{
    AddBlock(std::make_unique<TOrviBlockAPPInfo>(*this));
    AddBlock(std::make_unique<TOrviBlockFiles>(OwnFile()));
    AddBlock(std::make_unique<TOrviBlockLink>(*this));
    if (!AQuiet)
        AddBlock(std::make_unique<TOrviBlockOpenServerUrl>(*this));
}

bool TOrviInstallQuillgrid::ExecInstall() const
{
    if (!IsInstalled())
        return false;
    const QString folder = GetInstallPath() + u'/';
    const QString client = folder + OrviProgramName::Quillgrid.toString();
    // Canonical paths resolve symbolic links, so a start through a link to the client still counts
    // as the client.
    if (QFileInfo(OwnFile()).canonicalFilePath() != QFileInfo(client).canonicalFilePath())
        return false;
    const QString copy = folder + OrviProgramName::Uninstall.toString();
    TInstallUtils::CopyFile(client, copy, false);
    QStringList arguments;
    if (const QString parameter = CmdParam(0); !parameter.isEmpty())
        arguments.append(parameter);
    arguments.append(QStringLiteral("-InstallDir:") + folder);
    for (const QString &option : {QStringLiteral("DefaultURL"), QStringLiteral("HomeURL")}) {
        if (const QString value = CmdOption(option); !value.isEmpty())
            arguments.append(u'-' + option + u':' + value);
    }
    // The copy is an instance of the same product: it must not find this
    // one still holding the event.
    TInstallStartup::ExitApp();
    QProcess process;
    process.setProgram(copy);
    process.setArguments(arguments);
    process.setWorkingDirectory(folder);
    process.setProcessEnvironment(TInstallStartup::HandOverEnvironment());
    process.startDetached();
    return true;
}
