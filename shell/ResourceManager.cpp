#include "ResourceManager.h"

#include "GxSheetDialogHooks.h"
#include "OrviModalForm.h"
#include "OrviResUtils.h"
#include "OrviStream.h"

#include <ProgramResource.h>

#include <QtCore/QIODevice>
#include <QtGui/QIcon>
#include <QtGui/QImage>
#include <QtGui/QPixmap>
#include <QtWidgets/QDialog>

#include <array>

namespace ResourceManager {

struct TFileIcon
{
    QStringView Part;
    int Index;
};

constexpr std::array FileIcons{TFileIcon{u"txt", 1}, TFileIcon{u"doc", 2}, TFileIcon{u"xls", 3},
                               TFileIcon{u"pdf", 4}, TFileIcon{u"jpg", 5}, TFileIcon{u"png", 7}};

// Cuts a strip of equal square pictures into the list.
void AddStrip(plat::TImageList &AList, const QString &AResource)
{
    const QImage strip = QImage::fromData(plat::TProgramResource(AResource).Bytes()).convertToFormat(QImage::Format_ARGB32);
    for (int left = 0; left + AList.Width() <= strip.width(); left += AList.Width())
        AList.Add(strip.copy(left, 0, AList.Width(), AList.Height()), QImage());
}

// The grid's and the sheet dialogs' way to show a form: the process's.
int ShowFormModal(QWidget *AForm)
{
    auto *dialog = qobject_cast<QDialog *>(AForm);
    return dialog ? ShowModalForm(*dialog) : 0;
}

TResourceManager *Current = nullptr;

} // namespace ResourceManager

TResourceManager::TResourceManager()
{
    ResourceManager::AddStrip(imgListFileType16, QStringLiteral("FILETYPE16"));
    ResourceManager::AddStrip(imgListFileType32, QStringLiteral("FILETYPE32"));
    ResourceManager::AddStrip(imgListDefState, QStringLiteral("DEFSTATE"));
    ResourceManager::AddStrip(imgListSmall, QStringLiteral("APPICONS16"));
    ResourceManager::AddStrip(imgList32, QStringLiteral("APPICONS32"));
    ResourceManager::AddStrip(imgListTable, QStringLiteral("TABLEICONS"));
    SetShowFormHook(ResourceManager::ShowFormModal);
    SheetDialogModalShowHook() = ResourceManager::ShowFormModal;
    ResourceManager::Current = this;
}

TResourceManager::~TResourceManager()
{
    if (ResourceManager::Current == this)
        ResourceManager::Current = nullptr;
    SetShowFormHook(nullptr);
    SheetDialogModalShowHook() = nullptr;
}

TResourceManager *TResourceManager::Instance()
{
    return ResourceManager::Current;
}

QIcon TResourceManager::BizViewIcon(int AImageIndex)
{
    const TResourceManager *resources = Instance();
    const QImage image = resources ? resources->ilBizView.Image(AImageIndex) : QImage();
    return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}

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

TspRef<IStream> TResourceManager::LoadResStream(const QString &AName)
{
    const plat::TProgramResource resource(AName);
    if (!resource.Found())
        return {};
    return OrviResUtils::MemoryStream(resource.Bytes());
}

TspRef<IStream> TResourceManager::LoadStream(QIODevice &AStream)
{
    if (!AStream.isReadable() || AStream.isSequential() || !AStream.seek(0))
        return {};
    return OrviResUtils::MemoryStream(AStream.readAll());
}

QString TResourceManager::LoadResourceJson(const QString &AName)
{
    return QString::fromUtf8(LoadResource(AName));
}
