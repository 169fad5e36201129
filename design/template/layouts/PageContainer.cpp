/*
 * Scrolls one page widget that carries the client, and keeps the page's padding and colour.
 * Resizing, scrolling, a padding change and a new client all end in Realign, which lets a
 * self-aligning client place itself or stretches another one over the padded viewport, and then
 * sizes the page to match. Empty labels on the page hold the margins and mark where margins and
 * paddings lie. The page calls back into the container to paint the client's frame. The client is
 * a child of the page, so it is deleted by Clear or together with the page.
 */
#include "PageContainer.h"

#include "OrviPaddingJson.h"
#include "OrviTextUtils.h"
#include "WidgetKit.h"

#include <QtGui/QPainter>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollBar>

namespace PageContainerParts {

constexpr int WheelNotch = 120;
constexpr int WheelLinesFactor = 10;
constexpr plat::TColor ClientFrameColor = 0x808080;

// Starts at 0 × 0. A right-hand spacer is later given only a width and a bottom one only a height,
// so it stores a number without covering anything.
QLabel *MakeSpacer(QWidget *AParent, const char *AName)
{
    auto *label = WidgetKit::Named<QLabel>(*AParent, AName);
    label->resize(0, 0);
    return label;
}

} // namespace PageContainerParts

using namespace PageContainerParts;

QEvent::Type TOrviPageWheelMessageEvent::EventType()
{
    // The static registers the type once; a second registerEventType would give another number,
    // and receivers could not match it.
    static const auto type = QEvent::Type(QEvent::registerEventType());
    return type;
}

TOrviPageWheelMessageEvent::TOrviPageWheelMessageEvent(QPoint AAngleDelta, Qt::KeyboardModifiers AModifiers)
    : QEvent(EventType()), AngleDelta(AAngleDelta), Modifiers(AModifiers)
{
}

// The scrolled page: paints the frame around a client with a border.
class TPageContainer::TPage : public QWidget
{
public:
    TPage(TPageContainer &AContainer) : FContainer(AContainer) { setAutoFillBackground(true); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        FContainer.PaintClientFrame(painter);
    }

private:
    TPageContainer &FContainer;
};

TPageContainer::TPageContainer(QWidget *AOwner)
    : QScrollArea(AOwner)
{
    setWindowTitle(QStringLiteral("布局容器"));
    setFrameShape(QFrame::NoFrame);
    // Realign sizes the page; with true, QScrollArea would fit the page to the viewport itself.
    setWidgetResizable(false);
    auto page = std::make_unique<TPage>(*this);
    FPage = page.get();
    lblMarginRight = MakeSpacer(FPage, "lblMarginRight");
    lblMarginBottom = MakeSpacer(FPage, "lblMarginBottom");
    lblPaddingRight = MakeSpacer(FPage, "lblPaddingRight");
    lblPaddingBottom = MakeSpacer(FPage, "lblPaddingBottom");
    // The scroll area now owns the page, and FPage is just a pointer to it.
    setWidget(page.release());
    SetBgColor(DefaultBgColor);
    // A self-aligning client is told the scroll position in CustomAlign, so each scroll has to
    // align again.
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { Realign(); });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { Realign(); });
}

TPageContainer::~TPageContainer()
{
    // Drops the client pointers before the base class deletes the page and the client on it.
    Finalize();
}

QWidget *TPageContainer::Page() const
{
    return FPage;
}

void TPageContainer::Init(QWidget *AParent)
{
    setParent(AParent);
    if (AParent) {
        setGeometry(AParent->rect());
        AParent->installEventFilter(this);
    }
    show();
}

bool TPageContainer::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    // The comparison with parent() passes over a former parent that still has this filter
    // installed.
    if (AEvent->type() == QEvent::Resize && AWatched == parent())
        setGeometry(parentWidget()->rect());
    return QScrollArea::eventFilter(AWatched, AEvent);
}

void TPageContainer::InitClient(IOrviPageClient *AClient)
{
    // A former client is forgotten here, not deleted.
    FClientView = AClient;
    FClientWidget = AClient ? AClient->ClientWidget() : nullptr;
    if (!AClient)
        return;
    // Set before UpdateAlign, because the client's CustomAlign may already call the container.
    AClient->InitPageContianer(this);
    FClientWidget->setParent(FPage);
    UpdateAlign();
}

void TPageContainer::SetDlgWidth(int AValue)
{
    if (FDlgConfig)
        FDlgConfig->SetWidth(AValue);
}

int TPageContainer::DlgHeight() const
{
    return FDlgConfig ? FDlgConfig->Height() : 0;
}

void TPageContainer::SetDlgHeight(int AValue)
{
    if (FDlgConfig)
        FDlgConfig->SetHeight(AValue);
}

void TPageContainer::SetPaddingLeft(int AValue)
{
    FPadding.setLeft(AValue);
    UpdateAlign();
}

void TPageContainer::SetPaddingTop(int AValue)
{
    FPadding.setTop(AValue);
    UpdateAlign();
}

void TPageContainer::SetPaddingRight(int AValue)
{
    FPadding.setRight(AValue);
    lblPaddingRight->resize(AValue, lblPaddingRight->height());
    UpdateAlign();
}

void TPageContainer::SetPaddingBottom(int AValue)
{
    FPadding.setBottom(AValue);
    lblPaddingBottom->resize(lblPaddingBottom->width(), AValue);
    UpdateAlign();
}

void TPageContainer::SetPadding(const QMargins &AValue)
{
    // Each setter aligns by itself, so a whole padding costs four alignments.
    SetPaddingLeft(AValue.left());
    SetPaddingTop(AValue.top());
    SetPaddingRight(AValue.right());
    SetPaddingBottom(AValue.bottom());
}

void TPageContainer::SetRightMargin(int AValue)
{
    // Does not align. The new width counts from the next Realign, or at once when the client sets
    // it inside CustomAlign, since the page size is worked out after that call.
    if (lblMarginRight->width() != AValue)
        lblMarginRight->resize(AValue, lblMarginRight->height());
}

void TPageContainer::SetBottomMargin(int AValue)
{
    if (lblMarginBottom->height() != AValue)
        lblMarginBottom->resize(lblMarginBottom->width(), AValue);
}

void TPageContainer::SetBgColor(plat::TColor AValue)
{
    FBgColor = AValue;
    QPalette palette = FPage->palette();
    palette.setColor(QPalette::Window, plat::ToQColor(AValue));
    FPage->setPalette(palette);
    // The viewport shows wherever the page does not cover it, so it takes the same colour.
    viewport()->setPalette(palette);
    viewport()->setAutoFillBackground(true);
}

void TPageContainer::SetScrollBarPostion(bool AIsVert, int APosition)
{
    (AIsVert ? verticalScrollBar() : horizontalScrollBar())->setValue(APosition);
}

int TPageContainer::GetScrollBarPostion(bool AIsVert) const
{
    return (AIsVert ? verticalScrollBar() : horizontalScrollBar())->value();
}

void TPageContainer::SaveAlignInfoToJson(const plat::JsonPtr &AJson) const
{
    if (!AJson)
        return;
    AJson->SetString(QStringLiteral("bgColor"), ColorToHtml(FBgColor));
    AJson->Set(QStringLiteral("padding"), WriteSidesJson(FPadding));
}

void TPageContainer::LoadAlignInfoFromJson(const plat::JsonPtr &AJson)
{
    if (!AJson)
        return;
    SetBgColor(HtmlToColor(AJson->GetString(QStringLiteral("bgColor")), DefaultBgColor));
    // Absent padding leaves the present one as it is, while the colour has DefaultBgColor to fall
    // back on.
    if (const std::optional<QMargins> padding = ReadSidesJson(AJson->Get(QStringLiteral("padding"))))
        SetPadding(*padding);
    int width = 0;
    // The height is read only along with a width: "dlgHeight" alone changes nothing, and
    // "dlgWidth" alone keeps the old height.
    if (FDlgConfig && AJson->ReadInteger(QStringLiteral("dlgWidth"), width)) {
        FDlgConfig->SetWidth(width);
        int height = 0;
        if (AJson->ReadInteger(QStringLiteral("dlgHeight"), height))
            FDlgConfig->SetHeight(height);
        FDlgConfig->Border().Top().Width = 1;
    }
    UpdateAlign();
}

void TPageContainer::Clear()
{
    // Reset first, so that an alignment set off during the deletes finds no client.
    FClientView = nullptr;
    FClientWidget = nullptr;
    // A copy, because each delete takes the child out of the page's own list. The cast picks the
    // content layouts, kept former ones included, and spares the spacer labels.
    const QObjectList children = FPage->children();
    for (QObject *child : children)
        if (dynamic_cast<IOrviPageClient *>(child))
            delete child;
}

void TPageContainer::Finalize()
{
    FClientView = nullptr;
    FClientWidget = nullptr;
}

void TPageContainer::UpdateAlign()
{
    Realign();
    FPage->update();
}

QRect TPageContainer::CustomClientRect() const
{
    const int b = FClientView ? FClientView->GetBorderWidth() : 0;
    const QRect view = viewport()->rect();
    // Edges are worked out as exclusive and then moved by -1 to Qt's inclusive ones. A 400 × 300
    // viewport with padding 10 and border 1 gives x from 11 to 388 and y from 12 to 288.
    return QRect(QPoint(view.left() + FPadding.left() + b, view.top() + FPadding.top() + 2 * b),
                 QPoint(view.right() + 1 - FPadding.right() - b, view.bottom() + 1 - FPadding.bottom() - b))
        .adjusted(0, 0, -1, -1);
}

void TPageContainer::resizeEvent(QResizeEvent *AEvent)
{
    QScrollArea::resizeEvent(AEvent);
    UpdateAlign();
}

// One vertical notch scrolls 10 × the wheel lines; the rest goes to the client.
void TPageContainer::wheelEvent(QWheelEvent *AEvent)
{
    const QPoint delta = AEvent->angleDelta();
    if (delta.x() == 0 && delta.y() != 0) {
        // With 3 wheel lines, a notch of 120 gives 10 * 3 * 120 / 120 = 30. Multiplying first
        // keeps small deltas alive: 15 still gives 3. A positive delta moves the page back towards
        // its top.
        const int step = WheelLinesFactor * QApplication::wheelScrollLines() * delta.y() / WheelNotch;
        verticalScrollBar()->setValue(verticalScrollBar()->value() - step);
    } else if (FClientWidget) {
        // sendEvent returns after delivery, so the event can live on the stack.
        TOrviPageWheelMessageEvent message(delta, AEvent->modifiers());
        QCoreApplication::sendEvent(FClientWidget, &message);
    }
    AEvent->accept();
}

void TPageContainer::Realign()
{
    // CustomAlign may move the scroll bars, and resizing the page may change their values. Both
    // come back here through valueChanged, and the flag ends that recursion.
    if (FRealigning)
        return;
    FRealigning = true;
    const QSize view = viewport()->size();
    QSize page = view;
    if (FClientWidget && FClientView->IsCustomAlign()) {
        FClientView->CustomAlign(QPoint(GetScrollBarPostion(false), GetScrollBarPostion(true)), CustomClientRect());
        // The page is at least as large as the viewport: a needed 541 × 200 in a 400 × 300 view
        // gives 541 × 300.
        page = page.expandedTo(CustomPageSize());
    } else if (FClientWidget) {
        FClientWidget->setGeometry(QRect(QPoint(0, 0), view) - FPadding);
    }
    FPage->resize(page);
    PlaceSpacers(page);
    FRealigning = false;
}

QSize TPageContainer::CustomPageSize() const
{
    const QRect client = FClientWidget->geometry();
    const int b = FClientView->GetBorderWidth();
    // QRect::right() is the last column inside, hence the + 1. A client 500 wide at x 10 with
    // border 1, padding 10 and margin 20 needs 509 + 1 + 1 + 10 + 20 = 541.
    return QSize(client.right() + 1 + b + FPadding.right() + lblMarginRight->width(),
                 client.bottom() + 1 + b + FPadding.bottom() + lblMarginBottom->height());
}

void TPageContainer::PlaceSpacers(const QSize &APageSize)
{
    // Placed from the outer edge inwards: on a page 541 wide, margin 20 starts at x 521 and
    // padding 10 at x 511.
    lblMarginRight->move(APageSize.width() - lblMarginRight->width(), 0);
    lblPaddingRight->move(lblMarginRight->x() - lblPaddingRight->width(), 0);
    lblMarginBottom->move(0, APageSize.height() - lblMarginBottom->height());
    lblPaddingBottom->move(0, lblMarginBottom->y() - lblPaddingBottom->height());
}

void TPageContainer::PaintClientFrame(QPainter &APainter) const
{
    const int b = FClientView ? FClientView->GetBorderWidth() : 0;
    if (!FClientWidget || b <= 0)
        return;
    QPen pen(plat::ToQColor(ClientFrameColor));
    pen.setWidth(b);
    pen.setJoinStyle(Qt::MiterJoin);
    APainter.setPen(pen);
    APainter.setBrush(Qt::NoBrush);
    // With a pen 1 wide, drawRect paints its right and bottom lines one pixel past the rectangle,
    // so only the top left corner is moved out. A client from x 11 to 388 gets its lines at 10 and
    // 389.
    APainter.drawRect(FClientWidget->geometry().adjusted(-1, -1, 0, 0));
}
