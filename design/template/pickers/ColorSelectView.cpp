/*
 * Shows a colour as swatch and text and lets the user choose it by typing, from a palette, from a
 * list, in the system dialog or off the screen. Hovering, typing and dragging only preview through
 * the swatch and the text; a choice goes through SelectColor, which stores FSelectedColor and
 * calls OnSelect. The swatch holds the previewed colour, and clicks on the palette and drops of
 * the picker choose what it shows. FUpdateControllor keeps the view's own writes to the text from
 * being taken for typing. FPrevLabelColor holds the colour to return to when a hover or a drag
 * ends.
 */
#include "ColorSelectView.h"

#include "ColorMagnifier.h"
#include "CommonDialogs.h"
#include "OrviTextUtils.h"
#include "OrviUpdateController.h"
#include "Screen.h"
#include "WidgetKit.h"

#include <QtCore/QScopeGuard>
#include <QtCore/QTimer>
#include <QtGui/QCursor>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QScreen>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <array>

namespace ColorSelectViewImpl {

constexpr QSize ClientSize(217, 211);
constexpr QSize PaletteSize(200, 137);
// Palette pixels of this colour are ignored while hovering, so the preview keeps the last real
// colour.
constexpr plat::TColor PaletteSeparator = 0x010101;
// In milliseconds, so the magnifier follows the pointer up to 40 times a second.
constexpr int PickerInterval = 25;
const QString TransparentColorText = QStringLiteral("Transparent Color");
const QString ColorPickerText = QStringLiteral("Color Picker");

struct TNamedColor
{
    const char *Name;
    plat::TColor Color;
};

// The list's colours: none, default, then the system colours by index.
const std::array<TNamedColor, 32> NamedColors{{
    {"None", plat::clNone},
    {"Default", plat::clDefault},
    {"Scroll Bar", plat::SystemColor(plat::COLOR_SCROLLBAR)},
    {"Background", plat::SystemColor(plat::COLOR_BACKGROUND)},
    {"Active Caption", plat::SystemColor(plat::COLOR_ACTIVECAPTION)},
    {"Inactive Caption", plat::SystemColor(plat::COLOR_INACTIVECAPTION)},
    {"Menu Background", plat::SystemColor(plat::COLOR_MENU)},
    {"Window Background", plat::SystemColor(plat::COLOR_WINDOW)},
    {"Window Frame", plat::SystemColor(plat::COLOR_WINDOWFRAME)},
    {"Menu Text", plat::SystemColor(plat::COLOR_MENUTEXT)},
    {"Window Text", plat::SystemColor(plat::COLOR_WINDOWTEXT)},
    {"Caption Text", plat::SystemColor(plat::COLOR_CAPTIONTEXT)},
    {"Active Border", plat::SystemColor(plat::COLOR_ACTIVEBORDER)},
    {"Inactive Border", plat::SystemColor(plat::COLOR_INACTIVEBORDER)},
    {"Application Workspace", plat::SystemColor(plat::COLOR_APPWORKSPACE)},
    {"Highlight Background", plat::SystemColor(plat::COLOR_HIGHLIGHT)},
    {"Highlight Text", plat::SystemColor(plat::COLOR_HIGHLIGHTTEXT)},
    {"Button Face", plat::SystemColor(plat::COLOR_BTNFACE)},
    {"Button Shadow", plat::SystemColor(plat::COLOR_BTNSHADOW)},
    {"Gray Text", plat::SystemColor(plat::COLOR_GRAYTEXT)},
    {"Button Text", plat::SystemColor(plat::COLOR_BTNTEXT)},
    {"Inactive Caption Text", plat::SystemColor(plat::COLOR_INACTIVECAPTIONTEXT)},
    {"Button Highlight", plat::SystemColor(plat::COLOR_BTNHIGHLIGHT)},
    {"3D Dark Shadow", plat::SystemColor(plat::COLOR_3DDKSHADOW)},
    {"3D Light", plat::SystemColor(plat::COLOR_3DLIGHT)},
    {"Info Text", plat::SystemColor(plat::COLOR_INFOTEXT)},
    {"Info Background", plat::SystemColor(plat::COLOR_INFOBK)},
    {"Hot Light", plat::SystemColor(plat::COLOR_HOTLIGHT)},
    {"Gradient Active Caption", plat::SystemColor(plat::COLOR_GRADIENTACTIVECAPTION)},
    {"Gradient Inactive Caption", plat::SystemColor(plat::COLOR_GRADIENTINACTIVECAPTION)},
    {"Menu Highlight", plat::SystemColor(plat::COLOR_MENUHILIGHT)},
    {"Menu Bar", plat::SystemColor(plat::COLOR_MENUBAR)},
}};

// A colour's RGB as Qt paints it; values naming no colour paint black.
QColor PaintColor(plat::TColor AColor)
{
    // The mask keeps the three colour bytes, lowest byte red: 0xAF8C68 becomes red 0x68, green
    // 0x8C, blue 0xAF.
    const plat::TColor rgb = plat::ColorToRGB(AColor) & 0xFFFFFF;
    return QColor(int(rgb & 0xFF), int(rgb >> 8 & 0xFF), int(rgb >> 16 & 0xFF));
}

void PaintCheckerboard(QPainter &APainter, const QRect &ARect)
{
    constexpr int Cell = 4;
    APainter.fillRect(ARect, Qt::white);
    APainter.save();
    APainter.setClipRect(ARect);
    // Every second row of cells starts one cell further right: at 4 pixels below the top, 4 / 4 %
    // 2 is 1, so x begins at left + 4. Cells that reach past the right or bottom edge are cut by
    // the clip, which save and restore keep from leaking to the caller.
    for (int y = ARect.top(); y <= ARect.bottom(); y += Cell)
        for (int x = ARect.left() + ((y - ARect.top()) / Cell % 2) * Cell; x <= ARect.right(); x += 2 * Cell)
            APainter.fillRect(QRect(x, y, Cell, Cell), QColor(204, 204, 204));
    APainter.restore();
}

QIcon ButtonImage(int AIndex)
{
    // The strip holds square pictures side by side, so its height is also the width of one: in a
    // strip 16 high, picture 1 starts at x = 16. If the resource is missing the button simply has
    // no icon.
    const QImage strip(QStringLiteral(":/rcdata/COLORSELECTBUTTONS"));
    if (strip.isNull())
        return {};
    const int size = strip.height();
    return QIcon(QPixmap::fromImage(strip.copy(AIndex * size, 0, size, size)));
}

QToolButton *SmallButton(QWidget *AParent, const char *AName, int AImage)
{
    auto *button = WidgetKit::Named<QToolButton>(*AParent, AName);
    button->setFixedSize(20, 20);
    button->setAutoRaise(true);
    button->setIcon(ButtonImage(AImage));
    return button;
}

bool CanReadScreen()
{
    // The picker reads the screen only on X11. Elsewhere a drag can still be started, but it shows
    // no magnifier and its drop restores the former colour.
    return QGuiApplication::platformName() == QStringLiteral("xcb");
}

// The screen's pixels of AArea (global coordinates); null when unreadable.
QImage ReadScreen(const QRect &AArea)
{
    // The screen is chosen by the middle of the area, so an area across two screens is read from
    // one of them. A middle that lies on no screen falls back to the primary one.
    QScreen *screen = QGuiApplication::screenAt(AArea.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    // grabWindow counts from the screen's own corner, so the global position is shifted: on a
    // screen that starts at x = 1920, an area at 2000 is read from 80.
    const QPoint origin = screen->geometry().topLeft();
    return screen->grabWindow(0, AArea.x() - origin.x(), AArea.y() - origin.y(), AArea.width(), AArea.height())
        .toImage();
}

} // namespace ColorSelectViewImpl

using namespace ColorSelectViewImpl;

// The swatch: the colour 3 pixels inside its bounds (a checkerboard for no
// colour) in a raised frame.
class TColorSelectView::TSwatch : public QWidget
{
public:
    using QWidget::QWidget;

    // The value is kept as it was set, system colour or none included, and is turned into RGB only
    // for painting.
    TColor Color() const { return FColor; }
    void SetColor(TColor AColor)
    {
        FColor = AColor;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QRect inner = rect().adjusted(3, 3, -3, -3);
        if (FColor == plat::clNone)
            PaintCheckerboard(painter, inner);
        else
            painter.fillRect(inner, PaintColor(FColor));
        // The frame comes after the fill because it lies on the fill's outermost pixels. The
        // shadow lines come last and so win the two corners they share with the highlight lines.
        painter.setPen(plat::SysColor(plat::COLOR_BTNHIGHLIGHT));
        painter.drawLine(inner.topLeft(), inner.topRight());
        painter.drawLine(inner.topLeft(), inner.bottomLeft());
        painter.setPen(plat::SysColor(plat::COLOR_BTNSHADOW));
        painter.drawLine(inner.bottomLeft(), inner.bottomRight());
        painter.drawLine(inner.topRight(), inner.bottomRight());
    }

private:
    TColor FColor = 0;
};

TColorSelectView::TColorSelectView(QWidget *AOwner)
    : TApiView(AOwner), FUpdateControllor(std::make_unique<TOrviUpdateController>())
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    SetCaption(QStringLiteral("调色板"));
    setMinimumSize(ClientSize);
    resize(ClientSize);
    // The layout must exist before the next two calls, which add their parts to it through
    // layout(). A resize that arrives before the tabs exist is caught by the null test in
    // LayoutActiveTab.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    CreateTopPanel();
    CreateTabs();
    // Created idle; it runs only between StartPickerDrag and EndPickerDrag.
    Timer1 = new QTimer(this);
    Timer1->setInterval(PickerInterval);
    connect(Timer1, &QTimer::timeout, this, [this] { PickerTick(); });
}

TColorSelectView::~TColorSelectView() = default;

void TColorSelectView::CreateTopPanel()
{
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("SpTBXPanel1"));
    panel->setFixedHeight(26);
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(2);
    btnColor = new TSwatch(panel);
    btnColor->setObjectName(QStringLiteral("btnColor"));
    btnColor->setFixedSize(38, 22);
    edtColor = new QLineEdit(panel);
    edtColor->setObjectName(QStringLiteral("edtColor"));
    edtColor->setFixedWidth(103);
    btnColorNone = SmallButton(panel, "btnColorNone", 1);
    btnColorDialog = SmallButton(panel, "btnColorDialog", 0);
    for (QWidget *control : {static_cast<QWidget *>(btnColor), static_cast<QWidget *>(edtColor),
                             static_cast<QWidget *>(btnColorNone), static_cast<QWidget *>(btnColorDialog)})
        row->addWidget(control);
    row->addStretch();
    // These two buttons share the view's event filter, which turns entering and leaving them into
    // previews.
    for (QToolButton *button : {btnColorNone, btnColorDialog})
        button->installEventFilter(this);
    // Typing only previews in the swatch, and Return makes the choice.
    connect(edtColor, &QLineEdit::textChanged, this, [this] { ColorTextChanged(); });
    connect(edtColor, &QLineEdit::returnPressed, this, [this] { ColorTextEntered(); });
    connect(btnColorNone, &QToolButton::clicked, this, [this] { SelectColor(plat::clNone); });
    connect(btnColorDialog, &QToolButton::clicked, this, [this] {
        // Hovering this button changes the text but not the swatch, so the dialog starts on the
        // colour shown before. A cancelled dialog gives no value and changes nothing.
        if (const std::optional<QColor> chosen = plat::Dialogs().ChooseColor(plat::ToQColor(SwatchColor())))
            SelectColor(plat::FromQColor(*chosen));
    });
    layout()->addWidget(panel);
}

void TColorSelectView::CreateTabs()
{
    SpTBXTabControl1 = new QTabWidget(this);
    SpTBXTabControl1->setObjectName(QStringLiteral("SpTBXTabControl1"));
    // The order of the pages is fixed: LayoutActiveTab knows the palette as 0 and the picker as 2.
    // The signal is connected after the pages are added, so adding them doesn't trigger it.
    SpTBXTabControl1->addTab(CreatePalettePage(), QStringLiteral("Palette"));
    SpTBXTabControl1->addTab(CreateListPage(), QStringLiteral("Colors"));
    SpTBXTabControl1->addTab(CreatePickerPage(), QStringLiteral("Picker"));
    connect(SpTBXTabControl1, &QTabWidget::currentChanged, this, [this] { LayoutActiveTab(); });
    layout()->addWidget(SpTBXTabControl1);
}

QWidget *TColorSelectView::CreatePalettePage()
{
    auto *page = new QWidget;
    imgPalette = new QLabel(page);
    imgPalette->setObjectName(QStringLiteral("imgPalette"));
    imgPalette->setFixedSize(PaletteSize);
    imgPalette->setAlignment(Qt::AlignCenter);
    imgPalette->setPixmap(QPixmap(QStringLiteral(":/rcdata/COLORPALETTE")));
    imgPalette->setCursor(Qt::CrossCursor);
    // Without tracking, moves would arrive only with a mouse button held down, and hovering would
    // preview nothing.
    imgPalette->setMouseTracking(true);
    imgPalette->installEventFilter(this);
    // The sheet gets its size from the tab control after the view's own
    // resize: the palette is centred when the sheet itself is resized.
    page->installEventFilter(this);
    return page;
}

QWidget *TColorSelectView::CreateListPage()
{
    SpTBXColorListBox1 = new QListWidget;
    SpTBXColorListBox1->setObjectName(QStringLiteral("SpTBXColorListBox1"));
    for (const TNamedColor &entry : NamedColors) {
        QPixmap swatch(16, 16);
        QPainter painter(&swatch);
        if (entry.Color == plat::clNone)
            PaintCheckerboard(painter, swatch.rect());
        else
            painter.fillRect(swatch.rect(), PaintColor(entry.Color));
        // The painter must let go of the pixmap before it is copied into the icon.
        painter.end();
        auto *item = new QListWidgetItem(QIcon(swatch), QString::fromLatin1(entry.Name), SpTBXColorListBox1);
        // The entry's own value is stored rather than the painted RGB, so choosing a system colour
        // or "None" hands on exactly that value.
        item->setData(Qt::UserRole, QVariant::fromValue(entry.Color));
    }
    connect(SpTBXColorListBox1, &QListWidget::itemClicked, this, [this](QListWidgetItem *AItem) {
        SelectColor(AItem->data(Qt::UserRole).value<TColor>());
    });
    return SpTBXColorListBox1;
}

QWidget *TColorSelectView::CreatePickerPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    // The doubled ampersand shows as a single one; alone it would mark a shortcut key.
    btnColorPicker = new QPushButton(QStringLiteral("Drag && Drop"), page);
    btnColorPicker->setObjectName(QStringLiteral("btnColorPicker"));
    btnColorPicker->installEventFilter(this);
    imgColorPicker = new QLabel(page);
    imgColorPicker->setObjectName(QStringLiteral("imgColorPicker"));
    // The label gets a new pixmap on each tick. With its size hint ignored, that pixmap can't push
    // the layout and so change the size of the next one.
    imgColorPicker->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    imgColorPicker->hide();
    layout->addWidget(btnColorPicker, 0, Qt::AlignCenter);
    layout->addWidget(imgColorPicker, 1);
    return page;
}

TColorSelectView::TColor TColorSelectView::SwatchColor() const
{
    return btnColor->Color();
}

void TColorSelectView::UpdateColorLabel(TColor AColor)
{
    // Shows a colour without choosing it: FSelectedColor and OnSelect are left alone. Setting the
    // text emits textChanged at once, and ColorTextChanged returns because an update is running.
    // The guard ends the update on every way out.
    if (FUpdateControllor->IsUpdating())
        return;
    FUpdateControllor->BeginUpdate();
    const auto end = qScopeGuard([this] { FUpdateControllor->EndUpdate(); });
    btnColor->SetColor(AColor);
    edtColor->setText(AColor == plat::clNone ? TransparentColorText : ColorToHtml(AColor));
}

void TColorSelectView::SelectColor(TColor AColor)
{
    // The colour is stored before OnSelect runs, because a handler may read it or close the dialog
    // right there.
    UpdateColorLabel(AColor);
    FSelectedColor = AColor;
    if (OnSelect)
        OnSelect(this);
}

void TColorSelectView::showEvent(QShowEvent *AEvent)
{
    TApiView::showEvent(AEvent);
    // The main window of the program is hidden: its centre is the screen's.
    if (isWindow() && screen())
        move(screen()->availableGeometry().center() - rect().center());
    // Starts from the chosen colour again, dropping a preview left over from an earlier showing.
    UpdateColorLabel(FSelectedColor);
    LayoutActiveTab();
}

void TColorSelectView::resizeEvent(QResizeEvent *AEvent)
{
    TApiView::resizeEvent(AEvent);
    LayoutActiveTab();
}

void TColorSelectView::LayoutActiveTab()
{
    if (!SpTBXTabControl1)
        return;
    // The palette is centred in its page: a page 213 wide puts it at (213 - 200) / 2 = 6. The
    // picker page drops its old magnifier picture, and the list page needs nothing because it
    // fills its tab.
    if (SpTBXTabControl1->currentIndex() == 0) {
        const QSize sheet = SpTBXTabControl1->widget(0)->size();
        imgPalette->move((sheet.width() - PaletteSize.width()) / 2, (sheet.height() - PaletteSize.height()) / 2);
    } else if (SpTBXTabControl1->currentIndex() == 2) {
        imgColorPicker->clear();
    }
}

// ---- the colour text

void TColorSelectView::ColorTextChanged()
{
    if (FUpdateControllor->IsUpdating())
        return;
    // Runs on each change of the text. Seven characters is the length of a form such as #688CAF;
    // lengths other than 7 and 9 count as unfinished and leave the swatch alone.
    const QString text = edtColor->text().trimmed();
    if (text.size() == 7 || text.size() == 9)
        btnColor->SetColor(HtmlToColor(text, FSelectedColor));
}

void TColorSelectView::ColorTextEntered()
{
    // The same lengths count as on typing, and Return on another length does nothing. A chosen
    // colour is written back, so the text takes the form ColorToHtml gives it.
    const QString text = edtColor->text().trimmed();
    if (text.size() == 7 || text.size() == 9)
        SelectColor(HtmlToColor(text, FSelectedColor));
}

// ---- hovering, the palette and the eyedropper

bool TColorSelectView::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    // Serves four kinds of watched widget: the palette, the page around it, the picker button and
    // the two small buttons. The palette page is watched only for its resizes.
    if (AWatched == imgPalette)
        return PaletteEvent(AEvent);
    if (imgPalette && AWatched == imgPalette->parentWidget()) {
        if (AEvent->type() == QEvent::Resize)
            LayoutActiveTab();
        return false;
    }
    if (AWatched == btnColorPicker)
        return PickerEvent(AEvent);
    // Of the widgets this view watches, only the two small buttons get this far, so entering and
    // leaving need no further test here.
    if (AEvent->type() == QEvent::Enter || AEvent->type() == QEvent::Leave)
        return ButtonEvent(AWatched, AEvent->type());
    return TApiView::eventFilter(AWatched, AEvent);
}

bool TColorSelectView::ButtonEvent(QObject *AWatched, QEvent::Type AType)
{
    // Entering saves the swatch colour and leaving shows it again. Each path returns false, so the
    // button still gets the event and draws its own hover state.
    if (AType == QEvent::Leave) {
        UpdateColorLabel(FPrevLabelColor);
        return false;
    }
    FPrevLabelColor = SwatchColor();
    if (AWatched == btnColorNone) {
        UpdateColorLabel(plat::clNone);
        return false;
    }
    // The text is a hint and not a colour, so it is written inside an update to keep
    // ColorTextChanged from looking at it. The swatch is left alone on purpose of the dialog
    // button, which reads its starting colour there.
    FUpdateControllor->BeginUpdate();
    edtColor->setText(ColorPickerText);
    FUpdateControllor->EndUpdate();
    return false;
}

TColorSelectView::TColor TColorSelectView::PaletteColorAt(const QPoint &APos) const
{
    // Half the room the label has beyond the palette. The label is fixed at the palette's size, so
    // this is 0 and the position is used as it came.
    const QSize margin = (imgPalette->size() - PaletteSize) / 2;
    const QPoint at = APos - QPoint(margin.width(), margin.height());
    const QImage palette = imgPalette->pixmap().toImage();
    // The original's inclusive test reaches one pixel past the picture; that
    // pixel has no colour, so it counts as outside.
    if (!palette.rect().contains(at))
        return plat::SystemColor(plat::COLOR_BTNFACE);
    return plat::FromQColor(palette.pixelColor(at));
}

bool TColorSelectView::PaletteEvent(QEvent *AEvent)
{
    if (AEvent->type() == QEvent::MouseMove) {
        // Moving previews and pressing chooses what the swatch shows. A press on a separating line
        // therefore takes the last colour passed over, not the line's.
        const TColor color = PaletteColorAt(static_cast<QMouseEvent *>(AEvent)->position().toPoint());
        if (color != PaletteSeparator)
            UpdateColorLabel(color);
    } else if (AEvent->type() == QEvent::MouseButtonPress) {
        SelectColor(SwatchColor());
    }
    return false;
}

bool TColorSelectView::PickerEvent(QEvent *AEvent)
{
    switch (AEvent->type()) {
    // A left press starts the drag and is kept from the button, so it doesn't go down. Qt keeps
    // sending mouse events to the pressed widget until the release, so the drop arrives here even
    // from outside the view.
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent *>(AEvent)->button() == Qt::LeftButton)
            StartPickerDrag();
        return FPickerDragging;
    case QEvent::MouseButtonRelease:
        if (FPickerDragging)
            EndPickerDrag(true, static_cast<QMouseEvent *>(AEvent)->globalPosition().toPoint());
        return false;
    case QEvent::KeyPress:
        // Escape ends the drag without choosing. Answering true stops the key here, so it doesn't
        // travel on to the view.
        if (FPickerDragging && static_cast<QKeyEvent *>(AEvent)->key() == Qt::Key_Escape) {
            EndPickerDrag(false, QPoint());
            return true;
        }
        return false;
    default:
        return false;
    }
}

bool TColorSelectView::IsInsideClient(const QPoint &AGlobalPos) const
{
    // The position is converted first, because rect() counts from the view's own corner.
    return rect().contains(mapFromGlobal(AGlobalPos));
}

void TColorSelectView::StartPickerDrag()
{
    // Saved before the first tick can change the swatch, so an abandoned drag can return to it.
    FPrevLabelColor = SwatchColor();
    FPickerDragging = true;
    Timer1->start();
}

void TColorSelectView::PickerTick()
{
    if (window()->isMinimized())
        return;
    const QPoint pointer = QCursor::pos();
    // The magnifier works only while the pointer is outside the view. Coming back inside shows the
    // button again but doesn't end the drag.
    const bool picking = FPickerDragging && !IsInsideClient(pointer) && CanReadScreen();
    if (picking) {
        QImage target(imgColorPicker->size(), QImage::Format_RGB32);
        // Just the area to be enlarged is grabbed, so the pointer is given relative to it. For a
        // label of 100 by 50 and a pointer at (500, 400), the area is 20 by 10 at (490, 395) and
        // the pointer becomes (10, 5); DrawMagnifier then finds its source at (0, 0), the whole
        // grabbed image.
        const QRect area = MagnifierSourceRect(target.size(), pointer);
        const TColor color = DrawMagnifier(ReadScreen(area), pointer - area.topLeft(), target);
        imgColorPicker->setPixmap(QPixmap::fromImage(target));
        UpdateColorLabel(color);
    }
    btnColorPicker->setVisible(!picking);
    imgColorPicker->setVisible(picking);
}

void TColorSelectView::EndPickerDrag(bool ADropped, const QPoint &AGlobalPos)
{
    // The timer stops first, so no later tick brings the magnifier back or changes the preview.
    Timer1->stop();
    FPickerDragging = false;
    imgColorPicker->hide();
    btnColorPicker->show();
    // A drop outside the view chooses the colour of the last tick, without reading the screen
    // again. A drop inside, Escape or an unreadable screen brings back the colour from before the
    // drag; the position counts only for a drop.
    if (ADropped && !IsInsideClient(AGlobalPos) && CanReadScreen())
        SelectColor(SwatchColor());
    else
        UpdateColorLabel(FPrevLabelColor);
}

// ---- the modal dialog

bool TOrviColorDlg::Execute(TColor &AColor)
{
    TOrviColorDlg dialog;
    dialog.SetSelectedColor(AColor);
    // The first choice closes the dialog with result 1, so there is no separate OK button to
    // press. AColor is written only when ShowDlg succeeds and keeps its value otherwise.
    dialog.OnSelect = [](TColorSelectView *ASender) { ASender->CloseDlg(1); };
    if (!dialog.ShowDlg())
        return false;
    AColor = dialog.SelectedColor();
    return true;
}
