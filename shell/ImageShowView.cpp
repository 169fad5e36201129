/*
 * Shows one picture at a time in a window of its own, and browses, fits, zooms, drags, turns and
 * saves it. Opening by path fills the folder list and goes through SetItemIndex, which loads the
 * entry on demand; both that route and a ready picture end in the ViewImage overload that flattens
 * the image into FImageBitmap. That bitmap is what the picture control paints and what saving
 * writes: zooming changes the control's size, while turning replaces the bitmap. FLayoutMode
 * decides whether a window resize fits the picture again or just centres it. The caption derives
 * from the control's current size, so it is refreshed after that size changes. Presses caught by
 * eventFilter are tried as a window resize first, then a window move, then a picture drag.
 */
#include "ImageShowView.h"

#include "ErrorView.h"
#include "GxGridCursors.h"
#include "ImageShowBitmap.h"
#include "OrviChoiceDialogs.h"
#include "OrviFileUtils.h"
#include "OrviViewHooks.h"
#include "ProxyDlg.h"

#include <FormatSettings.h>
#include <Screen.h>
#include <ScreenCursor.h>

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtGui/QContextMenuEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtGui/QScreen>
#include <QtGui/QWindow>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <optional>

namespace ImageShowViewImpl {

constexpr plat::TColor BackgroundColor = 15263976;
constexpr plat::TColor PanelColor = 16231789;
constexpr plat::TColor CloseColor = 5855743;
// Serves both as the lower limit of the view's size and as the size a new view opens at.
constexpr int MinWidth = 734, MinHeight = 536;
constexpr int TitleHeight = 29, ToolBarHeight = 37;
constexpr int CloseWidth = 39, CloseHeight = 20;
constexpr int ButtonWidth = 36, ButtonHeight = 33, ButtonTop = 2, SaveRightMargin = 10;
constexpr int BorderWidth = 6;
// A zoom step that would leave a side at this or less is ignored.
constexpr int MinZoomSide = 80;

// The order matters: SaveAs falls back to filter 1, JPEG, when the picture's own extension has no
// entry here, as with ".jpeg".
constexpr QStringView SavePicFilter =
    u"JPEG 图片 (*.jpg)|*.jpg|PNG 图片 (*.png)|*.png|GIF 图片 (*.gif)|*.gif|位图 (*.bmp)|*.bmp";
// Written without the dot because QFileInfo::suffix(), which they are compared with, leaves it
// out.
constexpr std::array<QStringView, 5> PictureExtensions{u"bmp", u"jpg", u"jpeg", u"gif", u"png"};

// One row per button of the centred group. CreateToolPanel turns each row into a button, and
// PlaceControls uses the offset again at every resize.
struct TCommandButton
{
    const char *Name;
    QStringView Hint;
    QStringView Glyph;
    // From the middle of the panel.
    int Offset;
    // Called on the view that owns the button, through Guarded.
    void (TImageShowView::*Command)();
};

constexpr std::array<TCommandButton, 6> CentredButtons{{
    {"btnOrginSize", u"适合窗口", u"1:1", -217, &TImageShowView::RealSize},
    {"btnSuit", u"适合窗口", u"[ ]", -175, &TImageShowView::FitToWindow},
    {"btnZoomOut", u"缩小", u"-", -100, &TImageShowView::ZoomOut},
    {"btnZoomIn", u"放大", u"+", -60, &TImageShowView::ZoomIn},
    {"btnLeftSpin", u"左旋", u"↶", 26, &TImageShowView::RotateLeft},
    {"btnRightSpin", u"右旋", u"↷", 67, &TImageShowView::RotateRight},
}};

// The two cursors the start-up step loads; the arrow until then.
struct TCursors
{
    std::optional<QCursor> HandHold;
    std::optional<QCursor> HandRelease;
};

TCursors &Cursors()
{
    // Both cursors stay empty until InstallImageShowView fills them, so a view can be built before
    // that step.
    static TCursors cursors;
    return cursors;
}

QCursor CursorOr(const std::optional<QCursor> &ACursor)
{
    return ACursor.value_or(QCursor(Qt::ArrowCursor));
}

// Commands run from clicks, keys and the menu report their failures.
void Guarded(const std::function<void()> &ACommand)
{
    // Qt does not support exceptions leaving a slot or event handler, so a failed load or save has
    // to end here. Exceptions not derived from std::exception still pass through.
    try {
        ACommand();
    } catch (const std::exception &E) {
        ShowException(E);
    }
}

bool IsPictureFile(const QFileInfo &AFile)
{
    // Goes by the extension alone: "a.PNG" counts, and a file whose content does not match its
    // name is listed too and fails when it is loaded.
    return std::any_of(PictureExtensions.begin(), PictureExtensions.end(), [&](QStringView AExtension) {
        return AFile.suffix().compare(AExtension, Qt::CaseInsensitive) == 0;
    });
}

// "#.##": at most two decimals, no trailing zeros, no zero before the separator.
QString FormatRatio(long double AValue)
{
    const plat::TFixedDigits digits = plat::FixedDigits(AValue, 2, 18);
    QString text = QString::fromStdString(digits.Integer);
    QString fraction = QString::fromStdString(digits.Fraction);
    // A fraction of "50" becomes "5". A fraction of "00" becomes empty, and then the separator is
    // left out as well, so a whole ratio reads "110".
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    if (!fraction.isEmpty())
        text += plat::FormatSettings::Current().DecimalSeparator + fraction;
    return text;
}

// The class library's rounding: ties to the even neighbour.
int RoundEven(double AValue)
{
    // nearbyint follows the current floating-point rounding mode, which is ties to even unless
    // something changes it: 280.5 gives 280 and 269.5 gives 270.
    return int(std::nearbyint(AValue));
}

// ASide changed by AStep per cent. A side of 255 with step 10 gives 28050 / 100 = 280.5, rounded
// to 280. The product is formed in 64 bits so that a large side cannot overflow.
int ZoomedSide(int ASide, int AStep)
{
    return RoundEven(double(qint64(ASide) * (100 + AStep)) / 100);
}

// The largest size of ABitmap's proportions that fits AClient: the full
// height, or the full width when that would be too wide.
QSize FittedSize(const QSize &ABitmap, const QSize &AClient)
{
    // Also keeps the divisions below from dividing by zero.
    if (ABitmap.isEmpty())
        return ABitmap;
    // For 1600 x 900 in 734 x 499 the full height needs 1600 * 499 / 900 = 887 columns, which is
    // too wide, so the width is used: 900 * 734 / 1600 = 412, giving 734 x 412. A 600 x 800
    // picture gets 374 x 499. Small pictures are enlarged by the same rule.
    const qint64 width = qint64(ABitmap.width()) * AClient.height() / ABitmap.height();
    if (width <= AClient.width())
        return QSize(int(width), AClient.height());
    return QSize(AClient.width(), int(qint64(ABitmap.height()) * AClient.width() / ABitmap.width()));
}

// The colour as "#rrggbb", the form the style sheets below take.
QString ColorName(plat::TColor AColor)
{
    return plat::ToQColor(AColor).name();
}

} // namespace ImageShowViewImpl

// The picture control: its picture centred in it, stretched with its
// proportions kept.
class TImageShowPicture : public QWidget
{
public:
    explicit TImageShowPicture(QWidget *AParent) : QWidget(AParent) {}

    void SetPicture(const QImage &AImage)
    {
        // Keeps the picture at its own size and leaves the control's size alone; TakeBitmap sets
        // that separately. Since paintEvent scales from this copy each time, repeated zooming does
        // not degrade the picture.
        FPicture = QPixmap::fromImage(AImage);
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (FPicture.isNull())
            return;
        // The control's sides are rounded separately, so its proportions can differ slightly from
        // the picture's; the picture is scaled inside it and any remainder is split between the
        // two sides.
        const QSize size = FPicture.size().scaled(this->size(), Qt::KeepAspectRatio);
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size),
                           FPicture);
    }

private:
    QPixmap FPicture;
};

// The window's border, painted over the view's edges while the view is a
// window of its own; mouse presses pass through it.
class TImageShowBorder : public QWidget
{
public:
    explicit TImageShowBorder(TImageShowView &AView) : QWidget(&AView), FView(AView)
    {
        // The border lies above the other children, so without this it would take their presses
        // and their event filters would not see them.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // A view embedded in another widget has no frame of its own to draw.
        if (!FView.isWindow())
            return;
        const TOrviBorderOption &border = FView.BorderConfig();
        QPainter painter(this);
        painter.fillRect(QRect(0, 0, width(), border.Top().Width), plat::ToQColor(border.Top().Color));
        painter.fillRect(QRect(0, height() - border.Bottom().Width, width(), border.Bottom().Width),
                         plat::ToQColor(border.Bottom().Color));
        painter.fillRect(QRect(0, 0, border.Left().Width, height()), plat::ToQColor(border.Left().Color));
        painter.fillRect(QRect(width() - border.Right().Width, 0, border.Right().Width, height()),
                         plat::ToQColor(border.Right().Color));
    }

private:
    TImageShowView &FView;
};

TImageInfo::TImageInfo(const QString &AFileName, const QString &APath) : FFileName(AFileName), FPath(APath)
{
}

int TImageInfo::Width()
{
    Load();
    return FWidth;
}

int TImageInfo::Height()
{
    Load();
    return FHeight;
}

const QImage &TImageInfo::Graphic()
{
    // The reference points into this entry and stays valid as long as the folder list is not
    // cleared or refilled.
    Load();
    return FGraphic;
}

void TImageInfo::Load()
{
    // A decoded picture stays in its entry until LoadFolderList clears the list, so going back to
    // it does not read the file again.
    if (IsLoaded())
        return;
    // The sizes are set after the load succeeds. If it raises, FWidth keeps its -1, IsLoaded()
    // stays false and the next request tries the file again.
    FGraphic = LoadPictureFile(FPath + FFileName);
    FWidth = FGraphic.width();
    FHeight = FGraphic.height();
}

TImageShowView::TImageShowView(QWidget *AOwner) : TApiView(AOwner)
{
    using namespace ImageShowViewImpl;
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setWindowTitle(QStringLiteral("图片显示"));
    setMinimumSize(MinWidth, MinHeight);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, plat::ToQColor(BackgroundColor));
    setPalette(palette);
    setAutoFillBackground(true);
    FBorderConfig.ReadFromJson(plat::TJsonNode::Object(), BorderWidth, PanelColor);
    // With a width of 0 the top strip paints nothing.
    FBorderConfig.Top().Width = 0;
    // PlaceControls and LayoutImage use the child widgets without null checks, so the widgets must
    // exist before a resize event is delivered.
    CreateControls();
    resize(MinWidth, MinHeight);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TImageShowView::~TImageShowView() = default;

void TImageShowView::CreateControls()
{
    FImgView = new TImageShowPicture(this);
    FImgView->setObjectName(QStringLiteral("imgView"));
    FImgView->setCursor(ImageShowViewImpl::CursorOr(ImageShowViewImpl::Cursors().HandRelease));
    FImgView->installEventFilter(this);
    CreateTitlePanel();
    CreateToolPanel();
    CreateMenu();
    FBorder = new TImageShowBorder(*this);
    // Siblings are painted in stacking order, and the border has to come last to show over the
    // panels and the picture.
    FBorder->raise();
    // The view filters its own events too, so a press that lands directly on it also reaches
    // StartResize.
    installEventFilter(this);
}

void TImageShowView::CreateTitlePanel()
{
    using namespace ImageShowViewImpl;
    FPnlTitle = new QWidget(this);
    FPnlTitle->setObjectName(QStringLiteral("pnlTitle"));
    FPnlTitle->setStyleSheet(QStringLiteral("#pnlTitle { background: %1; }").arg(ColorName(PanelColor)));
    FPnlTitle->setAttribute(Qt::WA_StyledBackground);
    FPnlTitle->installEventFilter(this);
    FTitleText = new QLabel(FPnlTitle);
    FTitleText->setObjectName(QStringLiteral("lblTitle"));
    FTitleText->setStyleSheet(QStringLiteral("color: white;"));
    FTitleText->installEventFilter(this);
    FBtnClose = new QToolButton(FPnlTitle);
    FBtnClose->setObjectName(QStringLiteral("btnClose"));
    FBtnClose->setText(QStringLiteral("X"));
    FBtnClose->setFixedSize(CloseWidth, CloseHeight);
    // The buttons take no focus, so that keys keep going to the view and its keyPressEvent after a
    // click.
    FBtnClose->setFocusPolicy(Qt::NoFocus);
    FBtnClose->setStyleSheet(QStringLiteral("QToolButton { color: white; background: %1; border: 1px solid red; } "
                                            "QToolButton:hover { background: red; }")
                                 .arg(ColorName(CloseColor)));
    // Closing goes through QWidget::close, so the usual close event decides what happens to the
    // view.
    connect(FBtnClose, &QToolButton::clicked, this, &QWidget::close);
}

void TImageShowView::CreateToolPanel()
{
    using namespace ImageShowViewImpl;
    FPnlToolBar = new QWidget(this);
    FPnlToolBar->setObjectName(QStringLiteral("pnlToolBar"));
    FPnlToolBar->setStyleSheet(QStringLiteral("#pnlToolBar { background: %1; }").arg(ColorName(PanelColor)));
    FPnlToolBar->setAttribute(Qt::WA_StyledBackground);
    FPnlToolBar->installEventFilter(this);
    const auto makeButton = [this](const char *AName, QStringView AHint, QStringView AGlyph,
                                   void (TImageShowView::*ACommand)()) {
        auto *button = new QToolButton(FPnlToolBar);
        button->setObjectName(QLatin1StringView(AName));
        button->setToolTip(AHint.toString());
        button->setText(AGlyph.toString());
        button->setFixedSize(ButtonWidth, ButtonHeight);
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        // The command pointer is captured by value because the connection outlives this call.
        connect(button, &QToolButton::clicked, this, [this, ACommand] { Guarded([&] { (this->*ACommand)(); }); });
        return button;
    };
    for (const TCommandButton &entry : CentredButtons)
        FCentredButtons.emplace_back(makeButton(entry.Name, entry.Hint, entry.Glyph, entry.Command), entry.Offset);
    FBtnSave = makeButton("btnSave", u"保存", u"保存", &TImageShowView::SaveAs);
}

void TImageShowView::CreateMenu()
{
    FPm1 = new QMenu(this);
    FPm1->setObjectName(QStringLiteral("pm1"));
    // Every command keeps its shortcut; browsing stays off the menu.
    const auto add = [this](const QString &ACaption, QKeyCombination AKey, std::function<void()> ACommand,
                            bool AInMenu = true) {
        auto *action = new QAction(ACaption, this);
        action->setShortcut(AKey);
        connect(action, &QAction::triggered, this, [ACommand] { ImageShowViewImpl::Guarded(ACommand); });
        // Adding the action to the view itself is what makes its shortcut work while the menu is
        // closed, and for the two browsing actions that are not in the menu.
        addAction(action);
        if (AInMenu)
            FPm1->addAction(action);
    };
    add(QStringLiteral("上一张(&P)"), Qt::CTRL | Qt::Key_P, [this] { ViewPrevious(); }, false);
    add(QStringLiteral("下一张(&N)"), Qt::CTRL | Qt::Key_N, [this] { ViewNext(); }, false);
    add(QStringLiteral("左旋(&L)"), Qt::CTRL | Qt::ALT | Qt::Key_P, [this] { RotateLeft(); });
    add(QStringLiteral("右旋(&R)"), Qt::CTRL | Qt::ALT | Qt::Key_N, [this] { RotateRight(); });
    FPm1->addSeparator();
    add(QStringLiteral("放大(&I)"), Qt::CTRL | Qt::Key_I, [this] { ZoomIn(); });
    add(QStringLiteral("缩小(&O)"), Qt::CTRL | Qt::Key_O, [this] { ZoomOut(); });
    add(QStringLiteral("适合窗口(&F)"), Qt::CTRL | Qt::Key_F, [this] { FitToWindow(); });
    add(QStringLiteral("实际大小(&M)"), Qt::CTRL | Qt::Key_M, [this] { RealSize(); });
    FPm1->addSeparator();
    add(QStringLiteral("另存为(&S)..."), Qt::CTRL | Qt::Key_S, [this] { SaveAs(); });
}

void TImageShowView::Execute(const QString &AImageFile)
{
    TImageShowView view;
    // If the picture cannot be opened, the exception leaves here before anything is shown, and the
    // local view is destroyed on the way out.
    view.ViewImage(AImageFile);
    view.ShowDlg();
}

void TImageShowView::Execute(const QString &ACaption, const QImage &AImage)
{
    TImageShowView view;
    view.ViewImage(ACaption, AImage);
    view.ShowDlg();
}

void TImageShowView::ViewImage(const QString &AImageFile)
{
    // Accepts paths with either kind of slash. The change is made on a copy, so the error message
    // below quotes the path as it was given.
    const QFileInfo file(QString(AImageFile).replace(u'\\', u'/'));
    FTitleText->setText(file.fileName());
    if (!file.exists())
        throw EPlainError(QStringLiteral("\"%1\" 文件不存在").arg(AImageFile));
    const bool isFolder = file.isDir();
    // A file opens the list of the folder it lies in, a folder the list of its own pictures. The
    // slash is added because TImageInfo joins folder and name directly.
    LoadFolderList((isFolder ? QDir(file.filePath()).absolutePath() : file.absolutePath()) + u'/');
    if (isFolder) {
        if (!FImageCacheList.empty())
            SetItemIndex(0);
        return;
    }
    const auto found = std::find_if(FImageCacheList.begin(), FImageCacheList.end(), [&](const TImageInfo &AInfo) {
        return AInfo.FileName().compare(file.fileName(), Qt::CaseInsensitive) == 0;
    });
    // The index is -1 when the file is not in the list, for instance because of its extension.
    // LoadFolderList has already set -1, so SetItemIndex then returns at once.
    SetItemIndex(found == FImageCacheList.end() ? -1 : int(found - FImageCacheList.begin()));
}

// The pictures of the folder's top level, by name with letter case ignored.
void TImageShowView::LoadFolderList(const QString &AFolder)
{
    FImageCacheList.clear();
    // The old index means nothing in the new list. Resetting it also lets SetItemIndex(0) load the
    // first picture even if 0 was current before.
    FItemIndex = -1;
    QStringList names;
    for (const QFileInfo &entry : QDir(AFolder).entryInfoList(QDir::Files))
        if (ImageShowViewImpl::IsPictureFile(entry))
            names << entry.fileName();
    std::sort(names.begin(), names.end(), [](const QString &A, const QString &B) {
        const int order = A.compare(B, Qt::CaseInsensitive);
        // Names that differ only in letter case are ordered by an exact comparison, so that their
        // order does not depend on how the folder was read.
        return order != 0 ? order < 0 : A < B;
    });
    for (const QString &name : names)
        FImageCacheList.emplace_back(name, AFolder);
}

void TImageShowView::ViewImage(const QString &AImageName, const QImage &AImage)
{
    FImageName = AImageName;
    FTitleText->setText(AImageName);
    // The size as loaded. Rotate leaves these two alone, so the caption keeps naming this size
    // after a turn.
    FImageWidth = AImage.width();
    FImageHeight = AImage.height();
    FZoomPercent = 100;
    // Drawn onto white: the bitmap keeps no transparency.
    FImageBitmap = QImage(AImage.size(), QImage::Format_RGB32);
    // An empty image gives a null bitmap, which cannot be painted on.
    if (!FImageBitmap.isNull()) {
        FImageBitmap.fill(Qt::white);
        // The painter is a temporary, so painting has ended before TakeBitmap copies the bitmap.
        QPainter(&FImageBitmap).drawImage(0, 0, AImage);
    }
    TakeBitmap();
    RefreshCaption();
    FitToWindow();
}

void TImageShowView::ViewImage(int AItemIndex)
{
    // at() raises std::out_of_range for an index outside the list; a negative one turns into a
    // huge unsigned value and is caught the same way.
    TImageInfo &info = FImageCacheList.at(std::size_t(AItemIndex));
    const QImage &graphic = info.Graphic();
    ViewImage(info.FileName(), graphic);
}

void TImageShowView::SetItemIndex(int AValue)
{
    if (AValue == FItemIndex)
        return;
    if (AValue < -1 || AValue >= ImageCount())
        throw EListError(AValue);
    // Set before the load because the caption reads it. If the load raises, the index has still
    // moved while the earlier picture stays on show, so the next browsing step goes on from the
    // file that failed.
    FItemIndex = AValue;
    if (AValue != -1)
        ViewImage(AValue);
}

int TImageShowView::ViewNext()
{
    return Browse(1);
}

int TImageShowView::ViewPrevious()
{
    return Browse(-1);
}

// Browsing past either end of the list beeps and stays.
int TImageShowView::Browse(int AStep)
{
    // Without a current list entry there is nothing to step from, so this returns -1 without a
    // beep.
    if (FItemIndex == -1)
        return FItemIndex;
    const int target = FItemIndex + AStep;
    if (target < 0 || target >= ImageCount())
        Beep();
    else
        SetItemIndex(target);
    return FItemIndex;
}

void TImageShowView::BrowseTo(int AIndex)
{
    if (FItemIndex != -1)
        SetItemIndex(AIndex);
}

void TImageShowView::Beep()
{
    QApplication::beep();
}

void TImageShowView::ShowView()
{
    show();
    raise();
    activateWindow();
    // Once shown, the view no longer waits for RestoreByActive.
    FIsHideByDeacitve = false;
}

bool TImageShowView::ShowDlg()
{
    FPnlTitle->hide();
    return TApiView::ShowDlg();
}

void TImageShowView::HideByDeacitve()
{
    // A view that is already hidden does not get the flag, so RestoreByActive brings back a viewer
    // that was hidden here but not one the user had closed.
    if (!isVisible())
        return;
    FIsHideByDeacitve = true;
    hide();
}

void TImageShowView::RestoreByActive()
{
    if (FIsHideByDeacitve)
        ShowView();
}

void TImageShowView::Show(const QString &ACaption, const QImage &AImage)
{
    ViewImage(ACaption, AImage);
    ShowView();
}

void TImageShowView::Show(const QString &AImageFile)
{
    ViewImage(AImageFile);
    ShowView();
}

void TImageShowView::SetLink(QWidget *AComponent)
{
    // The former component must no longer hide the view when it is destroyed. On the first call
    // the connection is empty and disconnecting it does nothing.
    disconnect(FLinkConnection);
    FLinkComponent = AComponent;
    if (AComponent)
        FLinkConnection = connect(AComponent, &QObject::destroyed, this, &QWidget::hide);
}

void TImageShowView::Activate(bool IsActive)
{
    if (IsActive)
        RestoreByActive();
    else
        HideByDeacitve();
}

QWidget *TImageShowView::ImageControl() const
{
    return FImgView;
}

QSize TImageShowView::ClientArea() const
{
    // isHidden() is true just for a panel hidden explicitly. isVisible() would be false before the
    // view is first shown, and the picture would then be laid out over the panel's 37 rows.
    const int toolBar = FPnlToolBar->isHidden() ? 0 : ImageShowViewImpl::ToolBarHeight;
    return QSize(GetClientWidth(), std::max(0, GetClientHeight() - toolBar));
}

void TImageShowView::TakeBitmap()
{
    // Puts the control at the bitmap's real size; callers that want another size change it
    // afterwards.
    FImgView->SetPicture(FImageBitmap);
    FImgView->resize(FImageBitmap.size());
}

void TImageShowView::FitToWindow()
{
    TakeBitmap();
    FLayoutMode = TLayoutMode::Fit;
    LayoutImage();
}

void TImageShowView::RealSize()
{
    FZoomPercent = 100;
    FLayoutMode = TLayoutMode::Free;
    TakeBitmap();
    // Comes after TakeBitmap because SizeText compares the control's size with the picture's; in
    // the other order the caption would give the previous zoom.
    RefreshCaption();
    CentreImage();
}

void TImageShowView::LayoutImage()
{
    if (FLayoutMode == TLayoutMode::Fit) {
        FZoomPercent = 100;
        // Uses the bitmap's size, not the loaded size, so a turned picture is fitted in its turned
        // proportions.
        FImgView->resize(ImageShowViewImpl::FittedSize(FImageBitmap.size(), ClientArea()));
    }
    RefreshCaption();
    CentreImage();
}

void TImageShowView::CentreImage()
{
    const QSize client = ClientArea();
    // A picture larger than the area gets a negative position and sticks out evenly on both sides.
    FImgView->move((client.width() - FImgView->width()) / 2, (client.height() - FImgView->height()) / 2);
}

bool TImageShowView::IsImageCentred() const
{
    const QSize client = ClientArea();
    // Must stay the same integer arithmetic as in CentreImage. A difference of one pixel would
    // make ZoomStep treat a centred picture as one the user had moved.
    return FImgView->pos()
           == QPoint((client.width() - FImgView->width()) / 2, (client.height() - FImgView->height()) / 2);
}

// A step keeps the middle of a picture the user moved: it moves by half of
// what it shrinks or grows.
void TImageShowView::ZoomStep(int AStep)
{
    using namespace ImageShowViewImpl;
    // From here on a window resize centres the picture but no longer fits it.
    FLayoutMode = TLayoutMode::Free;
    const QSize old = FImgView->size();
    // Steps start from the control's present size, so they compound: a side of 400 goes to 440 and
    // back down to 396, not 400.
    const QSize zoomed(ZoomedSide(old.width(), AStep), ZoomedSide(old.height(), AStep));
    if (zoomed.width() <= MinZoomSide || zoomed.height() <= MinZoomSide)
        return;
    // Has to be asked before the resize, since the answer depends on the old size.
    const bool centred = IsImageCentred();
    FImgView->resize(zoomed);
    if (centred)
        CentreImage();
    else
        FImgView->move(FImgView->pos()
                       + QPoint((old.width() - zoomed.width()) / 2, (old.height() - zoomed.height()) / 2));
    RefreshCaption();
}

void TImageShowView::Rotate(double AAngle)
{
    // Works on the bitmap already shown, so turns add up and are saved with it, while the folder
    // list's copy stays as loaded. Uncovered pixels take the window's background colour.
    FImageBitmap = RotateBitmap(FImageBitmap, AAngle, plat::ToQColor(ImageShowViewImpl::BackgroundColor).rgb());
    // Shows the turned bitmap at its real size. The layout mode is not changed, so a view in fit
    // mode fits it again at the next resize.
    TakeBitmap();
    RefreshCaption();
    CentreImage();
}

// The loaded size, and the zoom when the control shows it at another size
// than the picture's, turned or not.
QString TImageShowView::SizeText() const
{
    QString text = QStringLiteral("%1 x %2").arg(FImageWidth).arg(FImageHeight);
    const QSize control = FImgView->size(), picture(FImageWidth, FImageHeight);
    // A picture of 400 x 300 shown at 400 x 300 or, after a turn, at 300 x 400 gets no percentage.
    // The empty case also avoids dividing by zero below.
    if (control == picture || control == picture.transposed() || picture.isEmpty())
        return text;
    // A 400 x 300 picture in a 440 x 330 control gives 110 both ways, so the text is "400 x 300,
    // 110%". Where rounding makes the two ratios differ, the larger is shown.
    const long double ratio = std::max((long double)(control.height()) / FImageHeight * 100,
                                       (long double)(control.width()) / FImageWidth * 100);
    return text + QStringLiteral(", ") + ImageShowViewImpl::FormatRatio(ratio) + u'%';
}

void TImageShowView::RefreshCaption()
{
    if (FItemIndex == -1)
        SetCaption(FImageName + u'(' + SizeText() + u')');
    else
        SetCaption(QStringLiteral("[%1/%2] - %3 (%4)")
                       .arg(FItemIndex + 1)
                       .arg(ImageCount())
                       .arg(FImageName, SizeText()));
}

void TImageShowView::SaveAs()
{
    const QStringList patterns = FilterPatterns(ImageShowViewImpl::SavePicFilter.toString());
    // FilterIndex counts from 1, the list from 0. The pattern "*.png" becomes ".png", and an index
    // outside the list gives an empty string. The list is captured by value, so the copy stored in
    // OnTypeChange carries its own.
    const auto patternOf = [patterns](const TOrviFileChoice &AChoice) {
        return patterns.value(AChoice.FilterIndex - 1).remove(u'*');
    };
    TOrviFileChoice choice;
    choice.Filter = ImageShowViewImpl::SavePicFilter.toString();
    const QString own = QStringLiteral("*.") + QFileInfo(FImageName).suffix();
    const auto found = std::find_if(patterns.begin(), patterns.end(), [&](const QString &APattern) {
        return APattern.compare(own, Qt::CaseInsensitive) == 0;
    });
    // "photo.PNG" gives "*.PNG", which matches the second pattern, so the dialog starts on PNG.
    choice.FilterIndex = found == patterns.end() ? 1 : int(found - patterns.begin()) + 1;
    // The type chosen in the dialog changes the extension of the name typed so far.
    choice.OnTypeChange = [patternOf](TOrviFileChoice &AChoice) {
        if (!AChoice.FileName.isEmpty())
            AChoice.FileName = ReplaceFileExt(AChoice.FileName, patternOf(AChoice));
    };
    if (!OrviChoiceDialogs().ChooseSaveFile(choice))
        return;
    QString extension = patternOf(choice);
    // No known type was chosen, so the name is used as it stands and its own extension decides the
    // format.
    if (extension.isEmpty())
        return SaveToFile(choice.FileName);
    if (!extension.startsWith(u'.'))
        extension.prepend(u'.');
    // The chosen type wins over a typed extension, so the format written agrees with the type
    // shown in the dialog.
    SaveToFile(ReplaceFileExt(choice.FileName, extension));
}

void TImageShowView::SaveToFile(const QString &AFileName) const
{
    // Writes the bitmap at its full size; zoom and position on screen have no effect on the file.
    SavePictureFile(FImageBitmap, AFileName);
}

void TImageShowView::PlaceControls()
{
    using namespace ImageShowViewImpl;
    const int w = width(), h = height();
    FPnlTitle->setGeometry(0, 0, w, TitleHeight);
    FTitleText->setGeometry(BorderWidth + 2, 0, std::max(0, w - CloseWidth - BorderWidth - 2), TitleHeight);
    FBtnClose->move(w - CloseWidth, 0);
    FPnlToolBar->setGeometry(0, h - ToolBarHeight, w, ToolBarHeight);
    // Offsets give a button's left edge from the middle: at a width of 734, -217 puts it at 150
    // and 67 at 434.
    for (const auto &[button, offset] : FCentredButtons)
        button->move(w / 2 + offset, ButtonTop);
    FBtnSave->move(w - ButtonWidth - SaveRightMargin, ButtonTop);
    FBorder->setGeometry(rect());
}

void TImageShowView::resizeEvent(QResizeEvent *AEvent)
{
    TApiView::resizeEvent(AEvent);
    PlaceControls();
    // Follows PlaceControls and, in free mode too, centres the picture again, so a dragged picture
    // loses its position when the window is resized.
    LayoutImage();
}

void TImageShowView::keyPressEvent(QKeyEvent *AEvent)
{
    // Stays false when a command raises, so after the error is reported the key still goes on to
    // the base class.
    bool handled = false;
    ImageShowViewImpl::Guarded([&] { handled = HandleBrowseKey(*AEvent); });
    if (!handled)
        TApiView::keyPressEvent(AEvent);
}

bool TImageShowView::HandleBrowseKey(const QKeyEvent &AEvent)
{
    // The keypad flag is masked out because arrow keys can carry it. Ctrl with another modifier,
    // such as Shift, does not count, and the arrow then browses.
    const bool ctrlAlone = (AEvent.modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
    switch (AEvent.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: isMaximized() ? showNormal() : showMaximized(); return true;
    case Qt::Key_PageUp:
    case Qt::Key_Down: ViewPrevious(); return true;
    case Qt::Key_PageDown:
    case Qt::Key_Up: ViewNext(); return true;
    case Qt::Key_Home: BrowseTo(0); return true;
    case Qt::Key_End: BrowseTo(ImageCount() - 1); return true;
    case Qt::Key_Left: ctrlAlone ? RotateLeft() : void(ViewPrevious()); return true;
    case Qt::Key_Right: ctrlAlone ? RotateRight() : void(ViewNext()); return true;
    default: break;
    }
    // Compares the typed text instead of a key code, so "+" works from the keypad and on layouts
    // where it needs Shift.
    if (AEvent.text() == u"+")
        ZoomIn();
    else if (AEvent.text() == u"-")
        ZoomOut();
    else
        return false;
    return true;
}

void TImageShowView::wheelEvent(QWheelEvent *AEvent)
{
    // The sign alone counts: an event with a delta of 30 zooms by one step, just like one of 120.
    const int delta = AEvent->angleDelta().y();
    if (delta > 0)
        ZoomIn();
    else if (delta < 0)
        ZoomOut();
    AEvent->accept();
}

void TImageShowView::contextMenuEvent(QContextMenuEvent *AEvent)
{
    FPm1->popup(AEvent->globalPos());
}

// A left press on the border resizes the window, wherever it lands.
bool TImageShowView::StartResize(QWidget *AWatched, const QPoint &APos)
{
    // An embedded view is not resized by its border, and windowHandle() is null until the native
    // window exists.
    if (!isWindow() || !windowHandle())
        return false;
    // The event's position is relative to the watched widget, while the border is measured in the
    // view's coordinates.
    const QPoint pos = AWatched == this ? APos : AWatched->mapTo(this, APos);
    const Qt::Edges edges = TProxyDlg::HitZone(pos, size(), FBorderConfig).Edges();
    // False when the press is off the border or the platform cannot start a resize; the press is
    // then handled as an ordinary one.
    return edges && windowHandle()->startSystemResize(edges);
}

bool TImageShowView::PictureMouse(QEvent *AEvent)
{
    using namespace ImageShowViewImpl;
    // Other events, including the context menu's, return false here and travel on, which lets the
    // menu open over the picture.
    const auto *mouse = dynamic_cast<const QMouseEvent *>(AEvent);
    if (!mouse)
        return false;
    switch (mouse->type()) {
    case QEvent::MouseButtonPress:
        if (mouse->buttons() == Qt::LeftButton && mouse->modifiers() == Qt::NoModifier) {
            FMovingImage = true;
            // The grabbed point in the picture control's own coordinates. It stays fixed during
            // the drag because the control moves along: grabbed at (50, 40) and now at (57, 38),
            // the control moves by (7, -2) and the point is under the pointer again.
            FOld = mouse->position().toPoint();
            FImgView->setCursor(CursorOr(Cursors().HandHold));
        }
        return true;
    case QEvent::MouseMove:
        if (FMovingImage && (mouse->buttons() & Qt::LeftButton))
            FImgView->move(FImgView->pos() + mouse->position().toPoint() - FOld);
        return true;
    case QEvent::MouseButtonRelease:
        FMovingImage = false;
        FImgView->setCursor(CursorOr(Cursors().HandRelease));
        plat::SetScreenCursor(std::nullopt);
        return true;
    // Qt sends this in place of the second press, so a double click does not begin a drag.
    case QEvent::MouseButtonDblClick: FMovingImage = false; return true;
    default: return false;
    }
}

bool TImageShowView::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    auto *widget = qobject_cast<QWidget *>(AWatched);
    if (widget && AEvent->type() == QEvent::MouseButtonPress) {
        const auto *mouse = static_cast<const QMouseEvent *>(AEvent);
        // Tried before everything else, so a press on the border over a panel or the picture
        // resizes the window and neither moves it nor starts a drag.
        if (mouse->button() == Qt::LeftButton && StartResize(widget, mouse->position().toPoint()))
            return true;
        const bool panel = widget == FPnlTitle || widget == FTitleText || widget == FPnlToolBar;
        // The panels act as the frameless window's title bar. Their buttons have no filter
        // installed, so clicks on them are not taken for a move.
        if (panel && mouse->button() == Qt::LeftButton && isWindow() && windowHandle()) {
            windowHandle()->startSystemMove();
            return true;
        }
    }
    if (AWatched == FImgView && PictureMouse(AEvent))
        return true;
    return TApiView::eventFilter(AWatched, AEvent);
}

void InstallImageShowView()
{
    // QCursor needs the application object, so this step has to run after that has been created. A
    // viewer built earlier keeps the arrow until a press or release on its picture sets the cursor
    // again.
    ImageShowViewImpl::Cursors() = {TGxGridCursors::Get(crGxHandHold), TGxGridCursors::Get(crGxHandRelease)};
    plat::SetScreenCursor(std::nullopt);
    // Each call builds a new viewer without an owner widget and hands its ownership to the caller.
    OrviViewHooks().CreateImageViewer = [] { return std::make_unique<TImageShowView>(); };
}
