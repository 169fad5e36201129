#pragma once
// The star button's popup of a browser window: adds a bookmark for the
// active tab's address or edits the bookmark of that address, in the live
// favourites tree, and saves the tree. Shown without a frame's modality it
// hides itself when it loses activation and keeps its values between uses;
// as a modal dialog (Execute) "新建文件夹(&N)..." ends it with result 3.

#include <QtWidgets/QDialog>

#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;
class TOrviFavorite;
class TOrviFavoritesForm;

class TOrviBookmarkForm : public QDialog
{
    Q_OBJECT
public:
    // The result of "新建文件夹(&N)..." as a modal dialog.
    static constexpr int NewFolderResult = 3;

    explicit TOrviBookmarkForm(QWidget *AOwner = nullptr);
    ~TOrviBookmarkForm() override;

    // A new bookmark: keeps what the user left when the address is the same.
    void New(TOrviFavorite &AFavorites, const QString &AUrl, int AIconIndex, const QString &ACaption);
    void Edit(TOrviFavorite &AFavorites, TOrviFavorite &ANode);

    static int Execute(QWidget *AOwner, TOrviFavorite &AFavorites, TOrviFavorite &ANode);
    static int Execute(QWidget *AOwner, TOrviFavorite &AFavorites, int AIconIndex, const QString &ACaption,
                       const QString &AUrl);

    QLineEdit &EdtName() const { return *edtName; }
    QLineEdit &EdtUrl() const { return *edtUrl; }
    QComboBox &ImgIconIndex() const { return *imgIconIndex; }
    QComboBox &ImgFolders() const { return *imgFolders; }
    QPushButton &BtnOK() const { return *btnOK; }
    QPushButton &BtnCancel() const { return *btnCancel; }
    QPushButton &BtnNewFolder() const { return *btnNewFolder; }
    // The node being edited: none while adding.
    TOrviFavorite *Favorite() const { return FFavorite; }
    // The manager window "新建文件夹(&N)..." opened last.
    TOrviFavoritesForm *FavoritesForm() const { return FFavoritesForm.get(); }

protected:
    void changeEvent(QEvent *AEvent) override;

private:
    void CreateControls();
    void Fill(TOrviFavorite &AFavorites, const TOrviFavorite *AFolder, int AIconIndex, const QString &ACaption,
              const QString &AUrl);
    void PopUp();
    void Accept();
    void NewFolder();
    // After "新建文件夹(&N)..." of a modal dialog: the manager as a dialog
    // with the dialog's values.
    void ExecuteManager(TOrviFavorite *ANode);

    TOrviFavorite *FFavorites = nullptr;
    TOrviFavorite *FFavorite = nullptr;
    bool FIsDlg = false;
    bool FFilled = false;
    std::unique_ptr<TOrviFavoritesForm> FFavoritesForm;
    QLineEdit *edtName = nullptr;
    QLineEdit *edtUrl = nullptr;
    QComboBox *imgIconIndex = nullptr;
    QComboBox *imgFolders = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;
    QPushButton *btnNewFolder = nullptr;
};
