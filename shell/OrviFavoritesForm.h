#pragma once
// The favourites manager: folders in a tree, the chosen folder's items in a
// list, and an edit panel for the chosen item. It edits a copy of the live
// tree; "保存" puts the copy in place in one change notice and writes
// favorite.conf, "取消" drops it. It is the local page
// "quillgrid://favorites", a modal dialog that adds or edits one bookmark
// (tree only), or a window that adds one and closes when left.

#include "OrviLocalForm.h"

#include <memory>

class QAction;
class QComboBox;
class QMenu;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TOrviFavorite;

class TOrviFavoritesForm : public TOrviLocalForm
{
    Q_OBJECT
public:
    explicit TOrviFavoritesForm(QWidget *AOwner);
    ~TOrviFavoritesForm() override;

    // The local page in the page window APageForm, on the live tree.
    static void Execute(QWidget &APageForm);
    // Modal: ANode chosen and edited.
    static int ExecuteDlg(QWidget *AOwner, TOrviFavorite &AFavorites, TOrviFavorite &ANode);
    // Modal: a new bookmark for the root.
    static int ExecuteDlg(QWidget *AOwner, TOrviFavorite &AFavorites, int AIconIndex, const QString &ACaption,
                          const QString &AUrl);
    // Modal: ANode edited with new values.
    static int ExecuteDlg(QWidget *AOwner, TOrviFavorite &AFavorites, int AIconIndex, const QString &ACaption,
                          const QString &AUrl, TOrviFavorite &ANode);
    // A window adding a new bookmark, brought to the front.
    void Edit(TOrviFavorite &AFavorites, const QString &AUrl, int AIconIndex, const QString &ACaption);

    // A folder node dropped on another: false when refused.
    bool DropFolder(QTreeWidgetItem &ADragged, QTreeWidgetItem &ATarget);
    // A row dropped on another row of the list moves to its place.
    void DropRow(int ARow, int ATargetRow);
    // A bookmark row dropped on a folder node moves into that folder.
    bool DropRowOnFolder(int ARow, QTreeWidgetItem &ATarget);
    void NewFolder();
    void DeleteFolder();
    void NewBookmark();
    void DeleteRow();
    void Save();
    void Cancel();

    // The two context menus as they pop up: delete and rename need a
    // folder below the root, a new bookmark a folder, deleting a row a row.
    QMenu &PmFolders();
    QMenu &PmFavorites();

    QTreeWidget &Folders() const { return *tvFolders; }
    QTreeWidget &Favorites() const { return *lvFavorites; }
    QLineEdit &EdtName() const { return *edtName; }
    QLineEdit &EdtUrl() const { return *edtUrl; }
    QComboBox &ImgIconIndex() const { return *imgIconIndex; }
    // The copy the form edits.
    TOrviFavorite &Copy() const { return *FCopy; }
    static TOrviFavorite *NodeOf(const QTreeWidgetItem *AItem);

protected:
    void changeEvent(QEvent *AEvent) override;
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    enum class TMode { Page, Dialog, Window };

    void CreateControls();
    void CreateMenus();
    void Start(TOrviFavorite &AFavorites, TMode AMode, const TOrviFavorite *ASelected);
    void MakeDialog();
    void Rebind(QTreeWidgetItem &AItem, TOrviFavorite &ANode);
    QTreeWidgetItem *AddFolderItem(QTreeWidgetItem &AParent, TOrviFavorite &AFolder);
    void CopyFolder(const TOrviFavorite &ASource, TOrviFavorite &ACopy, QTreeWidgetItem &AItem,
                    const TOrviFavorite *ASelected);
    void ShowFolder(const TOrviFavorite *ASelected);
    void ShowItem(TOrviFavorite *ANode);
    TOrviFavorite *EditedNode() const;
    void NameEdited();
    void UrlEdited();
    void IconChosen();
    void UpdateRow(const TOrviFavorite &ANode);
    QTreeWidgetItem *ItemOf(const TOrviFavorite *ANode) const;
    TOrviFavorite *FolderNode() const;
    void Finish(int AResult);

    TOrviFavorite *FFavorites = nullptr;
    std::unique_ptr<TOrviFavorite> FCopy;
    // The node being added or edited in the dialog modes.
    TOrviFavorite *FFavorite = nullptr;
    TMode FMode = TMode::Page;
    bool FFilling = false;
    QTreeWidgetItem *FRoot = nullptr;
    QTreeWidget *tvFolders = nullptr;
    QTreeWidget *lvFavorites = nullptr;
    QLineEdit *edtName = nullptr;
    QLineEdit *edtUrl = nullptr;
    QComboBox *imgIconIndex = nullptr;
    QPushButton *btnNewFolder = nullptr;
    QPushButton *btnSave = nullptr;
    QPushButton *btnCancel = nullptr;
    QWidget *pnlEdit = nullptr;
    QMenu *pmFolders = nullptr;
    QMenu *pmFavorites = nullptr;
    QAction *FRenameFolder = nullptr;
    QAction *FDeleteFolder = nullptr;
    QAction *FAddFavorite = nullptr;
    QAction *FDeleteFavorite = nullptr;
};

// Registers "quillgrid://favorites".
void RegisterFavoritesPage();
