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

// The business views' pictures, by the image indexes that templates and the
// designers store (the system buttons' and the palette's), each a Breeze
// icon of the same meaning (breeze-icon-theme, LGPL); indexes without a
// meaning here stay blank pictures.
struct TBizViewIconName
{
    int Index;
    const char *Name;
};

constexpr std::array BizViewIconNames{
    TBizViewIconName{0, "document-save"},                     // 保存
    TBizViewIconName{5, "application-exit"},                  // 退出
    TBizViewIconName{6, "document-import"},                   // 批量导入
    TBizViewIconName{7, "document-export"},                   // 导出Excel
    TBizViewIconName{8, "document-print"},                    // 打印
    TBizViewIconName{9, "document-print-preview"},            // 打印预览
    TBizViewIconName{10, "object-locked"},                    // 锁定
    TBizViewIconName{13, "document-new"},                     // 新建 (list)
    TBizViewIconName{16, "document-edit"},                    // 查看, 编辑
    TBizViewIconName{19, "view-refresh"},                     // 刷新
    TBizViewIconName{32, "edit-table-insert-column-left"},    // 向左插入列
    TBizViewIconName{33, "edit-table-insert-column-right"},   // 向右插入列
    TBizViewIconName{34, "edit-table-insert-row-above"},      // 向上插入行
    TBizViewIconName{35, "edit-table-insert-row-below"},      // 向下插入行
    TBizViewIconName{36, "edit-delete"},                      // 删除, 删除行
    TBizViewIconName{37, "edit-table-delete-column"},         // 删除列
    TBizViewIconName{39, "document-new"},                     // 新建 (form)
    TBizViewIconName{41, "document-edit"},                    // 快捷修改
    TBizViewIconName{49, "view-statistics"},                  // 数据透视表
    TBizViewIconName{54, "view-filter"},                      // 显示高级查询
    TBizViewIconName{55, "mail-attachment"},                  // 添加附件
    TBizViewIconName{66, "insert-text"},                      // edit box
    TBizViewIconName{67, "dialog-ok-apply"},                  // button
    TBizViewIconName{69, "view-process-tree"},                // panel
    TBizViewIconName{83, "office-chart-bar"},                 // DudeDodod
    TBizViewIconName{96, "edit-select"},                      // hot control
    TBizViewIconName{100, "go-next"},                         // fold button
    TBizViewIconName{108, "games-config-options"},            // tab button
    TBizViewIconName{115, "draw-text"},                       // image, link and hot labels
    TBizViewIconName{118, "approved"},                        // check box
    TBizViewIconName{122, "format-text-bold"},                // version label
    TBizViewIconName{125, "insert-text"},                     // label
};

// A desktop's own icon theme comes first; Breeze stands in where it lacks
// an icon or where no desktop names a theme. Its package installs it in the
// system's icon folder, searched even when $XDG_DATA_DIRS leaves it out.
void UseIconTheme()
{
    QIcon::setFallbackThemeName(QStringLiteral("breeze"));
    if (QIcon::themeName().isEmpty())
        QIcon::setThemeName(QStringLiteral("breeze"));
    const QString system = QStringLiteral("/usr/share/icons");
    if (!QIcon::themeSearchPaths().contains(system))
        QIcon::setThemeSearchPaths(QIcon::themeSearchPaths() << system);
}

// Indexes 0 to 125 are the ones in use.
constexpr int BizViewImageCount = 126;

QIcon BizViewThemeIcon(int AIndex)
{
    for (const TBizViewIconName &icon : BizViewIconNames) {
        if (icon.Index == AIndex)
            return QIcon::fromTheme(QString::fromLatin1(icon.Name));
    }
    return {};
}

void FillBizView(plat::TImageList &AList)
{
    const QSize size(AList.Width(), AList.Height());
    for (int i = 0; i < BizViewImageCount; ++i) {
        QImage image = BizViewThemeIcon(i).pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
        if (image.size() != size) {
            image = QImage(size, QImage::Format_ARGB32);
            image.fill(Qt::transparent);
        }
        AList.Add(image, QImage());
    }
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
    ResourceManager::UseIconTheme();
    ResourceManager::FillBizView(ilBizView);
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
    // The theme's icon itself, not the list's picture, so that a HiDPI
    // screen draws it sharp.
    return Instance() ? ResourceManager::BizViewThemeIcon(AImageIndex) : QIcon();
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
