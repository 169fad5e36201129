#pragma once
// The folder page: the contents of a local folder named by a "file:"
// address, in icon or list view, inside a page window. Opening a folder in
// the list makes it the page's address, added to the page's history.

#include "ApiView.h"

class QFileSystemModel;
class QListView;
class IOrviViewContainer;
class TOrviPageApp;
class TOrviPageService;

class TOrviFolderForm : public TApiView
{
    Q_OBJECT
public:
    explicit TOrviFolderForm(QWidget *AOwner = nullptr);
    ~TOrviFolderForm() override;

    // Shows the folder of AUrl in the page of AContainer, reusing the
    // folder page already there.
    static void Execute(IOrviViewContainer &AContainer, TOrviPageService &APageService, const QString &AUrl);
    static TOrviFolderForm *FindOrviFolderFormFromPage(IOrviViewContainer &AContainer);

    // Only inside a page window.
    void ShowFolder(const QString &AUrl);

    // The folder the page shows.
    const QString &Path() const { return FPath; }
    QListView &ShellList() const { return *RzShellList1; }
    // The folder the list shows.
    QString ListFolder() const;
    // The list opens AFolder, as a double click on it does.
    void OpenFolder(const QString &AFolder);

private:
    void FolderChanged();
    TOrviPageApp *PageApp() const;

    QString FPath;
    TOrviPageService *FPageService = nullptr;
    QFileSystemModel *FModel = nullptr;
    QListView *RzShellList1 = nullptr;
};

// Fills the view hook that shows folders.
void InstallFolderForm();
