// fuzz-libraries: shell
//
// Writes the input as the update commands file and applies it. Whatever the
// text, the file is gone afterwards (its folder is writable here), and
// nothing but the two settings it may name reaches App.ini.

#include "OrviAppHabit.h"
#include "OrviUpdateCmdExecutor.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

// The data folders live in a folder of their own for as long as the program runs.
const QString &CmdFileName()
{
    static const QTemporaryDir folder;
    static const QString fileName = [] {
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
        qputenv("XDG_DATA_HOME", folder.path().toUtf8());
        return TOrviUpdateCmdExecutor::CmdFileName();
    }();
    return fileName;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *AData, std::size_t ASize)
{
    {
        QFile file(CmdFileName());
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char *>(AData), qint64(ASize));
    }
    QFile::remove(TOrviAppHabit::FileName());

    TOrviUpdateCmdExecutor::Execute();

    if (QFile::exists(CmdFileName()))
        std::abort();
    QFile ini(TOrviAppHabit::FileName());
    if (ini.open(QIODevice::ReadOnly))
        for (const QByteArray &line : ini.readAll().split('\n'))
            if (!line.trimmed().isEmpty() && line.trimmed() != "[BrowserForm]" && !line.startsWith("ShowAddressTool=")
                && !line.startsWith("ShowLoadUrl="))
                std::abort();
    return 0;
}
