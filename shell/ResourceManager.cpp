#include "ResourceManager.h"

#include <ProgramResource.h>

#include <array>

namespace ResourceManager {

struct TFileIcon
{
    QStringView Part;
    int Index;
};

constexpr std::array FileIcons{TFileIcon{u"txt", 1}, TFileIcon{u"doc", 2}, TFileIcon{u"xls", 3},
                               TFileIcon{u"pdf", 4}, TFileIcon{u"jpg", 5}, TFileIcon{u"png", 7}};

} // namespace ResourceManager

int TResourceManager::GetFileIcon(const QString &AFileType)
{
    const QString type = AFileType.toLower();
    for (const ResourceManager::TFileIcon &icon : ResourceManager::FileIcons) {
        if (type.contains(icon.Part))
            return icon.Index;
    }
    return 0;
}

QByteArray TResourceManager::LoadResource(const QString &AName)
{
    return plat::TProgramResource(AName).Bytes();
}

QString TResourceManager::LoadResourceJson(const QString &AName)
{
    return QString::fromUtf8(LoadResource(AName));
}
