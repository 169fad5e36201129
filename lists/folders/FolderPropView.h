#pragma once
// The folder property dialog "文件夹设置" ("folderPropView", answers of
// "application/x-orvi-folderform+json"): creates or edits one folder record
// of a folder template (the navigation catalogue's "folder", the file box's
// "fileBoxTree", ...): display name, order number, parent folder, tile
// colour and picture, mobile page layout, the navigation node, the
// developer-only flag and, with access-control rights, the access list.
// OK checks the record, writes the changed record (and the access list's
// changes) into the form's data tables, posts the form with the form saver,
// tells the other pages which catalogue folders changed and tells the view
// that opened it of the saved folder.
//
// From top to bottom: the properties panel (120 high), the page layout
// panel (69), the navigation panel (85), the collaboration panel and the
// bottom bar. Panels the user's rights or the folder template leave out
// are removed and the dialog shrinks by their height. Main thread only.

#include "OrviBaseFormDlg.h"
#include "OrviResourceRule.h"

#include <Screen.h>


#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolBar;
class QToolButton;
class TImageSelectView;
class TOrviACLDataTableGridControllor;
class TOrviCatalogSelectView;
class TOrviCatalogTree;
class TOrviCellColorEdit;
class TOrviFieldMap;
class TOrviFolderIconInfo;
class TOrviFormDeltDataTable;
class TOrviRangeForm;
class TOrviTableMap;
class TVornDataGrid;

class TFolderPropView : public TOrviBaseFormDlg
{
    Q_OBJECT
public:
    explicit TFolderPropView(QWidget *AOwner = nullptr);
    ~TFolderPropView() override;

    static QString ContentType() { return QStringLiteral("application/x-orvi-folderform+json"); }
    QString GetFormViewClassID() const override { return QStringLiteral("folderPropView"); }
    bool IsRunTime() override { return false; }
    TOrviForm *GetForm() override;
    // A failing check shows its message and leaves nothing posted.
    bool CheckForm() override;
    // Catalogue updates: the old and the new parent when the parent
    // changed, else the parent for a new folder or a new order number,
    // else the folder itself.
    void BroadcastFormUpdated() override;

    TOrviRangeForm &Form() const { return *FForm; }
    TOrviFolderIconInfo &IconInfo() const { return *FIconInfo; }
    const QString &ParentID() const { return FParentID; }
    const QString &ID() const { return FID; }
    bool IsNew() const { return FIsNew; }
    // Made by the first pick of a parent from the catalogue, then kept.
    TOrviCatalogSelectView *FolderTreeView() const { return FFolderTreeView.get(); }
    // Made by the first click on the picture, then kept.
    TImageSelectView *ImageView() const { return FImageView; }
    TOrviACLDataTableGridControllor &ACLDataTableControllor() const { return *FACLDataTableControllor; }

    // "..." or a double click in the parent edit.
    void ChooseParent();
    // Clicks on the tile and on its picture.
    void TileClick();
    void PictureClick();
    // The picture index the picker handed over, shown from the 32-pixel list.
    void SetImageIndex(int AIndex);
    int ImageIndex() const { return FImageIndex; }

    QWidget *pnlProperties;
    QLineEdit *edtParent;
    QToolButton *btnParent;
    QLineEdit *edtName;
    QComboBox *cbbSeq;
    QComboBox *cbbColorType;
    TOrviCellColorEdit *edtColor;
    QLabel *lblColor;
    QWidget *pnlTile;
    QPushButton *imgPicture;
    QLabel *lblTileName;
    QCheckBox *chkDeveloperOnly;
    QWidget *pnlPageLayout;
    QComboBox *cbbAppLayout;
    QWidget *pnlNavigation;
    QCheckBox *chkShowInNavi;
    QLineEdit *edtNaviCaption;
    QComboBox *cbbNaviAction;
    QLineEdit *edtNaviTarget;
    QWidget *pnlCollaboration;
    QToolBar *tbACL;
    QAction *actAddUser;
    QAction *actAddRole;
    QAction *actDeleteACL;
    TVornDataGrid *gridACL;
    QWidget *pnlBottom;
    QLabel *lblCreator;
    QPushButton *btnOK;
    QPushButton *btnCancel;
    QComboBox *cbbDisplay;
    QComboBox *cbbShortcut;

protected:
    void InitBizView(TOrviStringResponse &AData, const plat::JsonPtr &AContent, const QString &ABookmark) override;
    void LoadForm(const plat::JsonPtr &AFormJson) override;
    void UpdateFormView() override;
    void BeforeSave() override;
    void NotifyManagerView() override;
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    void CreateControls();
    QWidget *CreatePropertiesPanel();
    QWidget *CreateTile();
    void CreateHiddenLists(QWidget &APanel);
    QWidget *CreatePageLayoutPanel();
    QWidget *CreateNavigationPanel();
    QWidget *CreateCollaborationPanel();
    QWidget *CreateBottomBar();
    void ConnectChanges();
    void ChangedByUser();
    void NameChanged();
    void NaviShownChanged();
    void ColorTypeChanged();
    void ColorChanged();
    void PaintTile();

    bool HasACLRight() const;
    bool CanUpdateOrCreate() const;
    bool IsFileBox() const;
    void InitACL();
    void BindFields();
    void ShowNewFolder();
    void ShowFolder();
    void ShowIconInfo(const QString &AIconInfo);
    void ShowACL();
    void ShowNavigation(const QString &AHref);
    void ShowAppConfig(const plat::JsonPtr &AConfig);
    void ShowParentCaption(const QString &ACaption);
    void LayoutByRights();
    void LayoutByTemplate();
    void RemovePanel(QWidget *APanel);
    void LoadParentCaption();

    TOrviCatalogTree &CatalogTree();
    bool ChooseParentByTreeSpec();
    void ChooseParentFromCatalog();
    void ParentPicked(const QString &ACaption, const QString &AId);
    void AddFolderColumns(TOrviFormDeltDataTable &ATable) const;
    void WriteFolderRow(TOrviFormDeltDataTable &ATable) const;

    QString FOldParentID;
    QString FParentID;
    QString FOldSeq;
    QString FID;
    bool FHasParentCaption = false;
    QString FStyleData;
    std::unique_ptr<TOrviFolderIconInfo> FIconInfo;
    TOrviTableMap *FFolderTableMap = nullptr;
    TOrviTableMap *FACLTableMap = nullptr;
    std::unique_ptr<TOrviRangeForm> FForm;
    bool FIsNew = false;
    // Owned by the dialog as its child.
    TImageSelectView *FImageView = nullptr;
    std::unique_ptr<TOrviACLDataTableGridControllor> FACLDataTableControllor;
    std::unique_ptr<TOrviCatalogTree> FCatalogTree;
    std::unique_ptr<TOrviCatalogSelectView> FFolderTreeView;
    TOrviFieldMap *FNameField = nullptr;
    TOrviFieldMap *FShortcutField = nullptr;
    TOrviFieldMap *FImageField = nullptr;
    TOrviFieldMap *FDeveloperOnlyField = nullptr;
    TOrviBizPageService FBizPageService;
    plat::JsonPtr FInitValues;
    int FImageIndex = 0;
};

void RegisterFolderPropView();
