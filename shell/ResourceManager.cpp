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

// An image index and the name of the Breeze icon (breeze-icon-theme, LGPL)
// of the same meaning that stands for its picture.
struct TIconName
{
    int Index;
    const char *Name;
};

// The business views' pictures, by the image indexes that templates and the
// designers store (the system buttons' and the palette's); indexes without a
// meaning here stay blank pictures.
constexpr std::array BizViewIconNames{
    TIconName{0, "document-save"},                     // 保存
    TIconName{5, "application-exit"},                  // 退出
    TIconName{6, "document-import"},                   // 批量导入
    TIconName{7, "document-export"},                   // 导出Excel
    TIconName{8, "document-print"},                    // 打印
    TIconName{9, "document-print-preview"},            // 打印预览
    TIconName{10, "object-locked"},                    // 锁定
    TIconName{11, "object-unlocked"},                  // 解锁
    TIconName{13, "document-new"},                     // 新建 (list)
    TIconName{16, "document-edit"},                    // 查看, 编辑
    TIconName{19, "view-refresh"},                     // 刷新
    TIconName{23, "edit-find"},                        // the navigation's search
    TIconName{31, "input-mouse"},                      // the formula tree's onClick events
    TIconName{32, "edit-table-insert-column-left"},    // 向左插入列
    TIconName{33, "edit-table-insert-column-right"},   // 向右插入列
    TIconName{34, "edit-table-insert-row-above"},      // 向上插入行
    TIconName{35, "edit-table-insert-row-below"},      // 向下插入行
    TIconName{36, "edit-delete"},                      // 删除, 删除行
    TIconName{37, "edit-table-delete-column"},         // 删除列
    TIconName{39, "document-new"},                     // 新建 (form)
    TIconName{41, "document-edit"},                    // 快捷修改
    TIconName{49, "view-statistics"},                  // 数据透视表
    TIconName{54, "view-filter"},                      // 显示高级查询
    TIconName{55, "mail-attachment"},                  // 添加附件
    TIconName{63, "code-variable"},                    // field controls
    TIconName{66, "insert-text"},                      // edit box
    TIconName{67, "dialog-ok-apply"},                  // button
    TIconName{69, "view-process-tree"},                // panel
    TIconName{83, "office-chart-bar"},                 // DudeDodod
    TIconName{96, "edit-select"},                      // hot control
    TIconName{100, "go-next"},                         // fold button
    TIconName{108, "games-config-options"},            // tab button
    TIconName{115, "draw-text"},                       // image, link and hot labels
    TIconName{118, "approved"},                        // check box
    TIconName{122, "format-text-bold"},                // version label
    TIconName{124, "code-function"},                   // the formula tree's other events
    TIconName{125, "insert-text"},                     // label
};

// The browser window's tool bar pictures (its browser image list); home,
// settings, favourite and the kernel modes draw pictures of the program's
// resources.
constexpr std::array BrowserIconNames{
    TIconName{1, "go-previous"},  // 后退
    TIconName{2, "go-next"},      // 前进
    TIconName{3, "view-refresh"}, // 刷新
    TIconName{4, "process-stop"}, // 停止
};

// The address box menu's pictures, by its items' order.
constexpr std::array UrlMenuIconNames{
    TIconName{0, "go-jump-locationbar"}, // 粘贴并访问页面
    TIconName{1, "edit-cut"},            // 剪切
    TIconName{2, "edit-copy"},           // 复制
    TIconName{3, "edit-paste"},          // 粘贴
};

// The page pictures of tabs and menus (the page image list), by the
// indexes the pages give their tabs.
constexpr std::array PageIconNames{
    TIconName{1, "dialog-error"},  // the error page
    TIconName{3, "configure"},     // the settings page
    TIconName{4, "bookmarks"},     // the favourites
    TIconName{6, "text-html"},     // a web page
    TIconName{7, "folder"},        // a folder of the disk
    TIconName{8, "user-identity"}, // the member login
};

// The application pictures follow the page list's own pictures, so that a
// page's tab shows the picture of its form.
constexpr int FirstAppPageImage = 1000;

template <std::size_t N>
QIcon ThemeIcon(const std::array<TIconName, N> &ANames, int AIndex)
{
    for (const TIconName &icon : ANames) {
        if (icon.Index == AIndex)
            return QIcon::fromTheme(QString::fromLatin1(icon.Name));
    }
    return {};
}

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

// The application pictures a folder, a template or a navigation entry picks
// by its image index (the picture dialogs offer them in this order), the
// same picture at 16 and at 32 pixels. The kinds of catalogue node lead:
// a folder 0, a form template 1, a list 2, a report 3, a tool 4.
constexpr std::array AppIconNames{
    "folder", "x-office-document", "view-list-details", "office-chart-bar", "applications-utilities",
    "folder-documents", "folder-table", "folder-chart", "folder-database", "folder-mail",
    "folder-image", "folder-network", "folder-green", "folder-locked", "folder-important",
    "folder-favorites", "folder-download", "folder-script", "folder-print", "folder-notes",
    "folder-library", "folder-cloud", "folder-public", "folder-remote", "folder-development",
    "folder-calculate", "folder-sign", "x-office-spreadsheet", "x-office-presentation", "x-office-calendar",
    "x-office-address-book", "x-office-drawing", "text-x-generic", "application-pdf", "image-x-generic",
    "package-x-generic", "view-list-tree", "view-calendar", "view-statistics", "office-chart-pie",
    "office-chart-line", "office-chart-area", "view-financial-account-savings", "wallet-open", "view-bank",
    "view-financial-list", "view-calendar-tasks", "view-pim-contacts", "view-pim-journal", "view-pim-calendar",
    "view-pim-tasks", "view-pim-notes", "view-pim-mail", "mail-message", "user-identity",
    "system-users", "user-group-properties", "contact-new", "im-user", "kontact",
    "kaddressbook", "korganizer", "internet-mail", "knotes", "okular",
    "accessories-calculator", "accessories-text-editor", "preferences-system", "applications-office",
    "applications-graphics", "applications-internet", "applications-system", "utilities-terminal", "help-browser",
    "document-properties", "document-send", "document-sign", "document-encrypt", "document-scan",
    "view-barcode", "view-barcode-qr", "view-process-tree", "view-time-schedule", "appointment-new",
    "bookmarks", "flag-green", "emblem-important", "network-server", "server-database",
    "globe", "phone",
};
static_assert(AppIconNames.size() == 91, "the application picture strips hold 91 pictures");

QIcon AppThemeIcon(int AIndex)
{
    if (AIndex < 0 || AIndex >= int(AppIconNames.size()))
        return {};
    return QIcon::fromTheme(QString::fromLatin1(AppIconNames[std::size_t(AIndex)]));
}

// The theme's pictures at the list's size; the program's own strip stands
// in where the theme has none (no icon theme installed).
void FillAppIcons(plat::TImageList &AList, const QString &AResource)
{
    AddStrip(AList, AResource);
    const QSize size(AList.Width(), AList.Height());
    for (int i = 0; i < AList.Count(); ++i) {
        const QIcon icon = AppThemeIcon(i);
        const QImage image = icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
        if (image.size() == size) {
            AList.Replace(i, image, QImage());
            AList.SetIcon(i, icon);
        }
    }
}

// Indexes 0 to 125 are the ones in use.
constexpr int BizViewImageCount = 126;

void FillBizView(plat::TImageList &AList)
{
    const QSize size(AList.Width(), AList.Height());
    for (int i = 0; i < BizViewImageCount; ++i) {
        QImage image = ThemeIcon(BizViewIconNames, i).pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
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
    ResourceManager::AddStrip(imgListTable, QStringLiteral("TABLEICONS"));
    ResourceManager::UseIconTheme();
    ResourceManager::FillAppIcons(imgListSmall, QStringLiteral("APPICONS16"));
    ResourceManager::FillAppIcons(imgList32, QStringLiteral("APPICONS32"));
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
    return Instance() ? ResourceManager::ThemeIcon(ResourceManager::BizViewIconNames, AImageIndex) : QIcon();
}

QIcon TResourceManager::AppIcon(int AImageIndex)
{
    ResourceManager::UseIconTheme();
    return ResourceManager::AppThemeIcon(AImageIndex);
}

QIcon TResourceManager::BrowserIcon(int AImageIndex)
{
    ResourceManager::UseIconTheme();
    return ResourceManager::ThemeIcon(ResourceManager::BrowserIconNames, AImageIndex);
}

QIcon TResourceManager::UrlMenuIcon(int AItem)
{
    ResourceManager::UseIconTheme();
    return ResourceManager::ThemeIcon(ResourceManager::UrlMenuIconNames, AItem);
}

QIcon TResourceManager::PageIcon(int AImageIndex)
{
    if (AImageIndex >= ResourceManager::FirstAppPageImage)
        return AppIcon(AImageIndex - ResourceManager::FirstAppPageImage);
    ResourceManager::UseIconTheme();
    return ResourceManager::ThemeIcon(ResourceManager::PageIconNames, AImageIndex);
}

int TResourceManager::AppPageImage(int AAppImageIndex)
{
    return AAppImageIndex < 0 ? -1 : ResourceManager::FirstAppPageImage + AAppImageIndex;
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
