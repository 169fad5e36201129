#include "OrviHashType.h"

#include "OrviException.h"

#include <QtCore/QString>

#include <array>
#include <utility>

TOrviHashType HashTypeFromName(const QString &AName)
{
    static constexpr std::array<std::pair<QStringView, TOrviHashType>, 4> names{{
        {u"", lhtMD5},
        {u"hash1", lhtMD5},
        {u"hash2", lhtSHA1},
        {u"hash3", lhtBase64},
    }};
    for (const auto &[name, type] : names) {
        if (AName.compare(name, Qt::CaseInsensitive) == 0)
            return type;
    }
    RaiseOrviErrorFmt(QStringLiteral("出现未支持的Hash算法%1, 请联系开发人员检查"), AName);
}
