#pragma once
// The picture viewer: one picture in its own frameless, always-on-top
// window, fitted to the window or at real size, zoomed in steps of ten per
// cent, dragged with the mouse, turned by 90 degrees, saved in another
// picture format and, when it was opened on a file, browsed through the
// pictures of that file's folder. Pages reach it through their image
// service (the factory InstallImageShowView puts into the view hooks); list
// views show a picture modally through Execute. Closing hides it for reuse.
//
// Geometry: the client area is the whole view less the tool panel (37 high,
// at the bottom) while that panel shows; the title panel (29 high) lies over
// its top. The picture control is placed in it by hand, either fitted (every
// layout fits it again) or freely zoomed (a layout only centres it). The
// window's border is painted over the edges of the view and resizes it.
// Main thread only.

#include "ApiView.h"
#include "OrviPageService.h"

#include <QtCore/QPointer>
#include <QtGui/QImage>

#include <utility>
#include <vector>

class QLabel;
class QMenu;
class QToolButton;
class TImageShowBorder;
class TImageShowPicture;

// One picture of the folder list, loaded on first request.
class TImageInfo
{
public:
    TImageInfo(const QString &AFileName, const QString &APath);

    const QString &FileName() const { return FFileName; }
    // The folder, with its trailing "/".
    const QString &Path() const { return FPath; }
    // These load the picture; a failed load raises and leaves it unloaded.
    int Width();
    int Height();
    const QImage &Graphic();
    bool IsLoaded() const { return FWidth >= 0; }

private:
    void Load();

    QString FFileName;
    QString FPath;
    int FWidth = -1;
    int FHeight = -1;
    QImage FGraphic;
};

class TImageShowView : public TApiView, public IOrviImageViewer
{
    Q_OBJECT
public:
    explicit TImageShowView(QWidget *AOwner = nullptr);
    ~TImageShowView() override;

    // A viewer of its own, shown modally, then freed.
    static void Execute(const QString &AImageFile);
    static void Execute(const QString &ACaption, const QImage &AImage);

    // A file, with the pictures of its folder, or the first picture of a
    // folder. Raises EPlainError "\"<path>\" 文件不存在" for a path that names nothing.
    void ViewImage(const QString &AImageFile);
    // A ready picture under a name, outside the folder list.
    void ViewImage(const QString &AImageName, const QImage &AImage);
    // A picture of the folder list; its load failure passes on.
    void ViewImage(int AItemIndex);
    // Beep at the ends of the list; the index shown afterwards.
    int ViewNext();
    int ViewPrevious();
    int ItemIndex() const { return FItemIndex; }
    // -1 or an index of the folder list (others raise EListError); nothing
    // when it is current already.
    void SetItemIndex(int AValue);
    int ImageCount() const { return int(FImageCacheList.size()); }
    const TImageInfo &Image(int AIndex) const { return FImageCacheList.at(std::size_t(AIndex)); }

    void ShowView();
    // Without the title panel, modally.
    bool ShowDlg() override;
    void HideByDeacitve();
    void RestoreByActive();

    void FitToWindow();
    void RealSize();
    void ZoomIn() { ZoomStep(10); }
    void ZoomOut() { ZoomStep(-10); }
    void RotateLeft() { Rotate(-90); }
    void RotateRight() { Rotate(90); }
    // Asks for a file and a type and saves the shown bitmap there.
    void SaveAs();
    // The shown bitmap, turned as the user turned it, in the format of the
    // file's extension (see SavePictureFile).
    void SaveToFile(const QString &AFileName) const;

    const QImage &ImageBitmap() const { return FImageBitmap; }
    int ZoomPercent() const { return FZoomPercent; }
    QWidget *ImageControl() const;
    // The areas of the view a left press on which resizes it.
    const TOrviBorderOption &BorderConfig() const { return FBorderConfig; }

    using TApiView::Show;
    void Show(const QString &ACaption, const QImage &AImage) override;
    void Show(const QString &AImageFile) override;
    // Hides the viewer once AComponent is destroyed; none unlinks.
    void SetLink(QWidget *AComponent) override;
    void Hide() override { hide(); }
    void Activate(bool IsActive) override;

protected:
    // The system's beep; browsing past the ends of the list gives it.
    virtual void Beep();
    void keyPressEvent(QKeyEvent *AEvent) override;
    void resizeEvent(QResizeEvent *AEvent) override;
    void wheelEvent(QWheelEvent *AEvent) override;
    void contextMenuEvent(QContextMenuEvent *AEvent) override;
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    enum class TLayoutMode { Free, Fit };

    void CreateControls();
    void CreateTitlePanel();
    void CreateToolPanel();
    void CreateMenu();
    void PlaceControls();
    void LoadFolderList(const QString &AFolder);
    QSize ClientArea() const;
    void LayoutImage();
    void CentreImage();
    bool IsImageCentred() const;
    void TakeBitmap();
    void RefreshCaption();
    QString SizeText() const;
    void ZoomStep(int AStep);
    void Rotate(double AAngle);
    int Browse(int AStep);
    void BrowseTo(int AIndex);
    bool HandleBrowseKey(const QKeyEvent &AEvent);
    bool PictureMouse(QEvent *AEvent);
    bool StartResize(QWidget *AWatched, const QPoint &APos);

    std::vector<TImageInfo> FImageCacheList;
    QImage FImageBitmap;
    int FItemIndex = -1;
    QPoint FOld;
    bool FMovingImage = false;
    QString FImageName;
    int FImageWidth = 0;
    int FImageHeight = 0;
    int FZoomPercent = 100;
    bool FIsHideByDeacitve = false;
    TOrviBorderOption FBorderConfig;
    QPointer<QWidget> FLinkComponent;
    QMetaObject::Connection FLinkConnection;
    TLayoutMode FLayoutMode = TLayoutMode::Fit;

    TImageShowPicture *FImgView = nullptr;
    QWidget *FPnlTitle = nullptr;
    QLabel *FTitleText = nullptr;
    QToolButton *FBtnClose = nullptr;
    QWidget *FPnlToolBar = nullptr;
    std::vector<std::pair<QToolButton *, int>> FCentredButtons;
    QToolButton *FBtnSave = nullptr;
    QMenu *FPm1 = nullptr;
    TImageShowBorder *FBorder = nullptr;
};

// The start-up step of the viewer: its two hand cursors, the default screen
// cursor, and its factory in the view hooks.
void InstallImageShowView();
