#pragma once
// "控件属性": how a memo, image or file field is entered. An image field
// may limit the size of uploaded pictures and filter their files; a file
// field filters its files and uploads them into a folder given by a path
// expression or chosen by the user from a tree-select interface; a memo
// may grow on phones up to a height. Fields of other types have no page
// and no input configuration of these kinds.

#include <memory>

class IOrviTemplateFuncInfo;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QStackedWidget;
class QTabWidget;
class QToolButton;
class QWidget;
class TOrviFieldMap;
class TOrviFileInputConfigBase;
class TOrviImageInputConfigBase;
class TOrviMemoInputConfigBase;
class TTableMapFieldPages;

class TTableMapInputPage
{
public:
    TTableMapInputPage(TTableMapFieldPages &APages, QTabWidget &APageControl);
    ~TTableMapInputPage();

    QWidget &Page() const { return *FPage; }
    // Gives the field the configuration of its type, or takes the one it
    // may no longer have; the page's tab shows only for memo, image and
    // file fields.
    void Refresh(TOrviFieldMap *AField);
    // A folder data source picked for the current file field.
    void FolderDataSrcSelected(const IOrviTemplateFuncInfo *AFuncInfo, const QString &ACaption);

private:
    void CreateImagePage();
    void CreateFilePage();
    void CreateMemoPage();
    void ConnectImageControls();
    void ConnectFileControls();
    void ConnectMemoControls();
    // Whether the field's configuration fits its type; a change marks the editor changed.
    void FitInputConfig(TOrviFieldMap &AField);
    void ShowImage(const TOrviImageInputConfigBase &AConfig);
    void ShowFile(const TOrviFieldMap &AField, const TOrviFileInputConfigBase &AConfig);
    void ShowMemo(const TOrviMemoInputConfigBase &AConfig);
    void ShowFolderMode(bool IsPath);
    void EditFolderPath(TOrviFileInputConfigBase &AConfig);
    void PickFolderDataSrc(TOrviFileInputConfigBase &AConfig);
    void SetTabVisible(bool AVisible);

    TTableMapFieldPages &FPages;
    QTabWidget &FPageControl;
    std::unique_ptr<QWidget> FPage;
    QLabel *lblInputCaption = nullptr;
    QStackedWidget *pgcInputConfig = nullptr;
    QWidget *tsImage = nullptr;
    QWidget *tsFile = nullptr;
    QWidget *tsMemo = nullptr;
    QCheckBox *chkLimitImageSize = nullptr;
    QWidget *pnlImageLimit = nullptr;
    QLineEdit *edtLimitWidth = nullptr;
    QLineEdit *edtLimitHeight = nullptr;
    QComboBox *cbbRestrictType = nullptr;
    QLineEdit *edtImageFilter = nullptr;
    QToolButton *btnImageFilterHelper = nullptr;
    QToolButton *btnImageFilterTest = nullptr;
    QLineEdit *edtFileFilter = nullptr;
    QToolButton *btnFileHelper = nullptr;
    QToolButton *btnTestFilerDlg = nullptr;
    QRadioButton *rbFolderPath = nullptr;
    QRadioButton *rbDynamicFolder = nullptr;
    QWidget *pnlFolderPath = nullptr;
    QLineEdit *edtBtnFolderPath = nullptr;
    QWidget *pnlFolderDataSrc = nullptr;
    QLineEdit *edtBtnFileFolderDataSrc = nullptr;
    QCheckBox *chkAutoExpandHeight = nullptr;
    QWidget *pnlMaxHeight = nullptr;
    QLineEdit *edtMaxHeight = nullptr;
};
