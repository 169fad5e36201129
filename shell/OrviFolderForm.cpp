/*
 * Shows a local folder as a list inside a page and keeps the page's caption and address in step
 * with it. The installed hook leads to Execute(), which reuses the container's existing view or
 * creates one. An address from the page enters through ShowFolder(), a double click through
 * OpenFolder(). Both record the displayed folder in FPath, which FolderChanged() compares to
 * detect a real move.
 */
#include "OrviFolderForm.h"

#include "OrviPageApp.h"
#include "OrviProtocol.h"
#include "OrviViewContainer.h"
#include "OrviViewHooks.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtGui/QFileSystemModel>
#include <QtWidgets/QListView>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QVBoxLayout>

namespace {

constexpr int FolderIcon = 7;

// The folder a "file:" address names: a file's folder, no trailing "/"
// but for the root.
QString FolderOfUrl(const QString &AUrl)
{
    QString path = TOrviProtocol::UrlDecode(TOrviProtocol::DeleteProtocol(AUrl));
    if (path.isEmpty())
        return path;
    // Done before the file check, because outside Windows a backslash is an ordinary character in
    // a name.
    path.replace(u'\\', u'/');
    const QFileInfo info(path);
    // The added slash is cut again below. "/home/a/b.txt" becomes "/home/a/" and then "/home/a";
    // "/b.txt" becomes "//" and then "/", so the root survives.
    if (info.isFile())
        path = info.absolutePath() + u'/';
    if (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    return path;
}

QString FolderCaption(const QString &AFolder)
{
    // fileName() is the part after the last slash: "/home/a" gives "a", while "/" gives nothing
    // and is shown as itself. A trailing slash would also give nothing, hence the trimming in
    // FolderOfUrl().
    const QString name = QFileInfo(AFolder).fileName();
    return name.isEmpty() ? QStringLiteral("/") : name;
}

} // namespace

TOrviFolderForm::TOrviFolderForm(QWidget *AOwner) : TApiView(AOwner)
{
    setObjectName(QStringLiteral("TOrviFolderForm"));
    setWindowTitle(QStringLiteral("Debug"));
    resize(651, 338);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *tlbr1 = new QToolBar(this);
    tlbr1->setFixedHeight(21);
    FModel = new QFileSystemModel(this);
    // The model reads a folder when a view asks for it, so starting at the root does not scan the
    // whole disk.
    FModel->setRootPath(QDir::rootPath());
    RzShellList1 = new QListView(this);
    RzShellList1->setFrameShape(QFrame::NoFrame);
    RzShellList1->setModel(FModel);
    // The working directory is displayed until an address names a valid folder.
    RzShellList1->setRootIndex(FModel->index(QDir::currentPath()));
    RzShellList1->setResizeMode(QListView::Adjust);
    tlbr1->addAction(QStringLiteral("图标"), this, [this] { RzShellList1->setViewMode(QListView::IconMode); });
    tlbr1->addAction(QStringLiteral("列表"), this, [this] { RzShellList1->setViewMode(QListView::ListMode); });
    layout->addWidget(tlbr1);
    layout->addWidget(RzShellList1, 1);
    connect(RzShellList1, &QListView::doubleClicked, this, [this](const QModelIndex &AIndex) {
        if (FModel->isDir(AIndex))
            OpenFolder(FModel->filePath(AIndex));
    });
}

TOrviFolderForm::~TOrviFolderForm() = default;

TOrviFolderForm *TOrviFolderForm::FindOrviFolderFormFromPage(IOrviViewContainer &AContainer)
{
    TOrviFolderForm *found = nullptr;
    AContainer.EnumControls([&found](QWidget &AControl) {
        found = qobject_cast<TOrviFolderForm *>(&AControl);
        // Goes on only while nothing is found; a further control would overwrite the match with
        // null.
        return found == nullptr;
    });
    return found;
}

void TOrviFolderForm::Execute(IOrviViewContainer &AContainer, TOrviPageService &APageService, const QString &AUrl)
{
    TOrviFolderForm *form = FindOrviFolderFormFromPage(AContainer);
    if (!form) {
        // The cast holds because the factory beside it creates exactly this type.
        form = static_cast<TOrviFolderForm *>(
            AContainer.CreateView([](QWidget *AOwner) { return new TOrviFolderForm(AOwner); }));
        form->FPageService = &APageService;
    }
    form->ShowFolder(AUrl);
    form->show();
}

TOrviPageApp *TOrviFolderForm::PageApp() const
{
    // The page interface is unrelated to QWidget, so a dynamic cast is needed; no parent, or one
    // of another kind, gives null, which callers must check.
    auto *page = dynamic_cast<IOrviPageWindow *>(parentWidget());
    return page ? &page->PageApp() : nullptr;
}

QString TOrviFolderForm::ListFolder() const
{
    return FModel->filePath(RzShellList1->rootIndex());
}

void TOrviFolderForm::ShowFolder(const QString &AUrl)
{
    TOrviPageApp *app = PageApp();
    if (!app)
        return;
    app->UpdateState(1);
    app->UpdateIcon(FolderIcon);
    const QString folder = FolderOfUrl(AUrl);
    if (!folder.isEmpty() && QFileInfo(folder).isDir()) {
        RzShellList1->setRootIndex(FModel->index(folder));
        FPath = folder;
        app->SetCaption(FolderCaption(folder));
    } else {
        // The list stays where it was, and FPath follows it, so that the next double click is
        // compared with the folder really on display.
        FPath = ListFolder();
        app->SetCaption(QStringLiteral("无效路径"));
    }
    app->UpdateState(2);
}

void TOrviFolderForm::OpenFolder(const QString &AFolder)
{
    RzShellList1->setRootIndex(FModel->index(AFolder));
    FolderChanged();
}

void TOrviFolderForm::FolderChanged()
{
    const QString folder = ListFolder();
    // Opening the folder already displayed leaves the caption and address untouched.
    if (folder == FPath)
        return;
    FPath = folder;
    if (TOrviPageApp *app = PageApp()) {
        app->SetCaption(FolderCaption(folder));
        app->SetUrl(TOrviProtocol::CreatePathUrlProtocol(folder), true);
    }
}

void InstallFolderForm()
{
    // Callers reach this view through the hook without knowing its class. Installing it again
    // merely assigns the same function.
    OrviViewHooks().ShowFolder = [](IOrviViewContainer &AContainer, TOrviPageService &APageService,
                                    const QString &AUrl) { TOrviFolderForm::Execute(AContainer, APageService, AUrl); };
}
