/*
 * Shows one grid as a sheet of paper: the layout gives margins, border and shadow, Resize turns
 * them into the grid's geometry, and paintEvent draws the paper outward from that geometry.
 * Scrolling runs both ways: the grid reports its scroll state through the sink to ApplyScrollInfo,
 * which sets the panel's bars, and a bar moved by the user goes through ScrollGrid back to the
 * grid. The layout classes have two JSON forms, one stored and read back, one for diagnostics. A
 * change made through Layout() shows at the next Resize and repaint.
 */
#include "VornPagePanel.h"

#include "GxCustomGrid.h"
#include "GxGridEventSink.h"
#include "GxGridRowColumn.h"
#include "OrviTextUtils.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QScrollBar>

namespace VornPagePanelParts {

constexpr plat::TColor DefaultPageColor = 15518897;
constexpr plat::TColor DefaultBorderColor = 0xAF8C68;
constexpr int ShadowDarkening = 50;

// Pads to eight digits, so 0xAF8C68 becomes "0x00AF8C68"; the upper-casing applies to the digits,
// and the prefix stays lower case.
QString PageColorText(plat::TColor AColor)
{
    return QStringLiteral("0x") + QString::number(AColor, 16).rightJustified(8, u'0').toUpper();
}

plat::TColor ReadPageColor(const plat::JsonPtr &AJson, const QString &AKey)
{
    return plat::TColor(HexTextToInt(AJson->GetString(AKey), std::int32_t(plat::clNone)));
}

// Each channel lowered by the amount, not below 0.
QColor Darkened(plat::TColor AColor, int AAmount)
{
    const QColor color = plat::ToQColor(AColor);
    // With an amount of 50, a channel of 175 becomes 125 and one of 30 stops at 0, as QColor takes
    // no negative channel.
    return QColor(std::max(0, color.red() - AAmount), std::max(0, color.green() - AAmount),
                  std::max(0, color.blue() - AAmount));
}

} // namespace VornPagePanelParts

using namespace VornPagePanelParts;

// A null node leaves the fields as they are; a node that is there replaces all three with what its
// getters return.
void TOrviBorder::ReadFromJson(const plat::JsonPtr &AJson)
{
    if (!AJson)
        return;
    Color = ReadPageColor(AJson, QStringLiteral("color"));
    Visible = AJson->GetBoolean(QStringLiteral("visible"));
    Size = int(AJson->GetInteger(QStringLiteral("size")));
}

plat::JsonPtr TOrviBorder::SaveToJson() const
{
    plat::JsonPtr json = plat::TJsonNode::Object();
    json->SetString(QStringLiteral("color"), PageColorText(Color));
    json->SetBoolean(QStringLiteral("visible"), Visible);
    json->SetInteger(QStringLiteral("size"), Size);
    return json;
}

void TOrviPageContent::ReadFromJson(const plat::JsonPtr &AJson)
{
    if (!AJson)
        return;
    HorzMargin = int(AJson->GetInteger(QStringLiteral("horz")));
    VertMargin = int(AJson->GetInteger(QStringLiteral("vert")));
    Border.ReadFromJson(AJson->Get(QStringLiteral("border")));
    // SaveToJson writes the same spelling, capital included; the two must change together.
    Shadow.ReadFromJson(AJson->Get(QStringLiteral("Shadow")));
    const bool leftTop =
        AJson->GetString(QStringLiteral("align")).compare(QStringLiteral("leftTop"), Qt::CaseInsensitive) == 0;
    Align = leftTop ? lcaLeftTop : lcaCenterCenter;
}

plat::JsonPtr TOrviPageContent::SaveToJson() const
{
    plat::JsonPtr json = plat::TJsonNode::Object();
    json->SetInteger(QStringLiteral("horz"), HorzMargin);
    json->SetInteger(QStringLiteral("vert"), VertMargin);
    json->Set(QStringLiteral("border"), Border.SaveToJson());
    json->Set(QStringLiteral("Shadow"), Shadow.SaveToJson());
    json->SetString(QStringLiteral("align"),
                    Align == lcaLeftTop ? QStringLiteral("leftTop") : QStringLiteral("centerCenter"));
    return json;
}

// IsUserCustom keeps its value through a read, and a null node changes nothing at all.
void TOrviPageLayout::ReadFromJson(const plat::JsonPtr &AJson)
{
    if (!AJson)
        return;
    BgColor = ReadPageColor(AJson, QStringLiteral("backgroundColor"));
    HorzMargin = int(AJson->GetInteger(QStringLiteral("horz")));
    VertMargin = int(AJson->GetInteger(QStringLiteral("vert")));
    Content.ReadFromJson(AJson->Get(QStringLiteral("content")));
}

plat::JsonPtr TOrviPageLayout::SaveToJson() const
{
    plat::JsonPtr json = plat::TJsonNode::Object();
    json->SetString(QStringLiteral("backgroundColor"), PageColorText(BgColor));
    json->SetInteger(QStringLiteral("horz"), HorzMargin);
    json->SetInteger(QStringLiteral("vert"), VertMargin);
    json->Set(QStringLiteral("content"), Content.SaveToJson());
    return json;
}

namespace VornPagePanelParts {

plat::JsonPtr MarginsFields(int AHorz, int AVert)
{
    plat::JsonPtr json = plat::TJsonNode::Object();
    json->SetInteger(QStringLiteral("horz"), AHorz);
    json->SetInteger(QStringLiteral("vert"), AVert);
    return json;
}

} // namespace VornPagePanelParts

plat::JsonPtr TOrviBorder::FieldsJson() const
{
    plat::JsonPtr json = plat::TJsonNode::Object();
    json->SetInteger(QStringLiteral("color"), Color);
    json->SetBoolean(QStringLiteral("visible"), Visible);
    json->SetInteger(QStringLiteral("size"), Size);
    return json;
}

QString TOrviBorder::ToJson() const
{
    return FieldsJson()->AsJson();
}

// Not a form that ReadFromJson takes: the margins are nested, the colours are numbers, and
// "lcaLeftTop" would read there as centred. It returns a node rather than text so that the page
// layout can nest it.
plat::JsonPtr TOrviPageContent::FieldsJson() const
{
    plat::JsonPtr json = plat::TJsonNode::Object();
    json->Set(QStringLiteral("margins"), VornPagePanelParts::MarginsFields(HorzMargin, VertMargin));
    json->Set(QStringLiteral("border"), Border.FieldsJson());
    json->Set(QStringLiteral("shadow"), Shadow.FieldsJson());
    json->SetString(QStringLiteral("align"),
                    Align == lcaLeftTop ? QStringLiteral("lcaLeftTop") : QStringLiteral("lcaCenterCenter"));
    return json;
}

QString TOrviPageContent::ToJson() const
{
    return FieldsJson()->AsJson();
}

QString TOrviPageLayout::ToJson() const
{
    plat::JsonPtr json = plat::TJsonNode::Object();
    json->SetInteger(QStringLiteral("bgColor"), BgColor);
    json->Set(QStringLiteral("margins"), VornPagePanelParts::MarginsFields(HorzMargin, VertMargin));
    json->SetBoolean(QStringLiteral("isUserCustom"), IsUserCustom);
    json->Set(QStringLiteral("content"), Content.FieldsJson());
    return json->AsJson();
}

// The grid's scroll bars, applied to the panel's.
class TVornPagePanel::TSink : public IGxGridEventSink
{
public:
    explicit TSink(TVornPagePanel &APanel) : FPanel(APanel) {}

    void ScrollInfoChanged(TGxCustomGrid *, std::int32_t ABar, std::int32_t, const TScrollInfo &AInfo) override
    {
        // Bar 1 is the vertical one; any other number goes to the horizontal bar.
        FPanel.ApplyScrollInfo(ABar == 1, AInfo.nMin, AInfo.nMax, int(AInfo.nPage), AInfo.nPos);
    }
    void CellValueChanged(TGxCustomGrid *, TGxCell *) override {}

private:
    // A plain reference, so the sink must be off the grid before the panel goes.
    TVornPagePanel &FPanel;
};

TVornPagePanel::TVornPagePanel(QWidget *AOwner)
    : QWidget(AOwner), FLayout(std::make_unique<TOrviPageLayout>()), FSink(std::make_shared<TSink>(*this))
{
    FLayout->HorzMargin = 5;
    FLayout->VertMargin = 5;
    FLayout->BgColor = DefaultPageColor;
    TOrviPageContent &content = FLayout->Content;
    content.HorzMargin = 20;
    content.VertMargin = 20;
    content.Align = lcaCenterCenter;
    content.Border = {DefaultBorderColor, true, 1};
    content.Shadow = {DefaultBorderColor, true, 3};
    FHorzBar = new QScrollBar(Qt::Horizontal, this);
    FVertBar = new QScrollBar(Qt::Vertical, this);
    // Both bars start hidden; ApplyScrollInfo shows one once the grid reports more than fits a
    // page.
    FHorzBar->hide();
    FVertBar->hide();
    connect(FHorzBar, &QScrollBar::valueChanged, this, [this](int APos) { ScrollGrid(false, APos); });
    connect(FVertBar, &QScrollBar::valueChanged, this, [this](int APos) { ScrollGrid(true, APos); });
}

TVornPagePanel::~TVornPagePanel()
{
    // Takes the sink off while the panel is still whole. The grid is a child widget, destroyed
    // after this body has run, and would otherwise still have a sink that refers to a dying panel.
    ReleaseGrid();
}

TGxCustomGrid *TVornPagePanel::Grid() const
{
    return FGrid;
}

void TVornPagePanel::SetGrid(TGxCustomGrid *AValue)
{
    if (FGrid == AValue)
        return;
    // The former grid loses the sink before the new one is taken, so one grid at a time drives the
    // bars. A null value stops after this release.
    ReleaseGrid();
    FGrid = AValue;
    if (!AValue)
        return;
    AValue->setParent(this);
    AValue->SetBorderStyle(bsNone);
    AValue->RegisterEventSink(FSink, true);
    // Added to the options the grid already has, which stay set.
    AValue->SetOptionsEx(AValue->OptionsEx() + TGridOptionsEx{goxHideHorzScrollBar, goxHideVertScrollBar});
    AValue->show();
    Resize();
}

void TVornPagePanel::ReleaseGrid()
{
    // FGrid is null here if the grid was destroyed first, so no call reaches a dead grid.
    if (FGrid)
        FGrid->RegisterEventSink(FSink, false);
    FGrid = nullptr;
}

// A hidden border counts as 0, so that placing and painting both leave no room for it.
int TVornPagePanel::BorderSize() const
{
    const TOrviBorder &border = FLayout->Content.Border;
    return border.Visible ? border.Size : 0;
}

// The panel without the scroll bars it shows.
QRect TVornPagePanel::ClientArea() const
{
    // QRect's right edge is inclusive: 800 wide with a bar of 16 goes from 799 to 783, a width of
    // 784. isHidden is asked because isVisible is also false while the panel itself is not shown.
    QRect area = rect();
    if (!FVertBar->isHidden())
        area.setRight(area.right() - FVertBar->width());
    if (!FHorzBar->isHidden())
        area.setBottom(area.bottom() - FHorzBar->height());
    return area;
}

// The grid is as wide as its columns, up to the room between the margins, and as high as the room
// whatever its rows need. Example with the default layout, a panel of 800 by 600 without bars and
// columns of 300 in all: horz and vert are 25 and b is 1, so the width is min(301, 750) = 301 and
// the height 600 - 50 - 2 = 548. Centred, the grid goes to (249, 26); with lcaLeftTop it goes to
// (26, 26).
void TVornPagePanel::Resize()
{
    if (!FGrid)
        return;
    const TOrviPageContent &content = FLayout->Content;
    const QRect area = ClientArea();
    const int b = BorderSize();
    const int horz = content.HorzMargin + FLayout->HorzMargin;
    const int vert = content.VertMargin + FLayout->VertMargin;
    const int total = FGrid->ColWidths().SummTo(0, FGrid->ColCount());
    const int width = std::min(total + 1, area.width() - 2 * horz);
    const int height = area.height() - 2 * vert - 2 * b;
    if (content.Align == lcaCenterCenter)
        FGrid->setGeometry((area.width() - width) / 2, (area.height() - height) / 2, width, height);
    else
        FGrid->setGeometry(horz + b, b + vert, width, height);
}

void TVornPagePanel::resizeEvent(QResizeEvent *AEvent)
{
    QWidget::resizeEvent(AEvent);
    const QRect area = rect();
    const int barWidth = FVertBar->sizeHint().width();
    const int barHeight = FHorzBar->sizeHint().height();
    // Hidden bars are placed too, so they sit right when ApplyScrollInfo shows them. Each stops
    // short by the other's thickness, which keeps the corner free.
    FVertBar->setGeometry(area.right() + 1 - barWidth, 0, barWidth, area.height() - barHeight);
    FHorzBar->setGeometry(0, area.bottom() + 1 - barHeight, area.width() - barWidth, barHeight);
    // Comes last, since ClientArea reads the bar sizes set above.
    Resize();
}

void TVornPagePanel::paintEvent(QPaintEvent *)
{
    if (!FGrid)
        return;
    QPainter painter(this);
    const TOrviPageContent &content = FLayout->Content;
    const int b = BorderSize();
    // Worked back from the grid: one at (249, 26) of 301 by 548, with b 1 and margins of 20, gives
    // paper at (228, 5) of 343 by 590.
    const QRect paper = FGrid->geometry().adjusted(-(b + content.HorzMargin), -(b + content.VertMargin),
                                                   b + content.HorzMargin, b + content.VertMargin);
    const QColor gridColor = plat::ToQColor(FGrid->BgColor());
    painter.fillRect(paper, gridColor);
    if (content.Border.Visible && b > 0) {
        QPen pen(plat::ToQColor(content.Border.Color), b);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        // The pen is centred on its line, so the rectangle moves in to keep the border inside the
        // paper: b = 1 shifts the edges by 0 and -1, b = 3 by 1 and -2.
        painter.drawRect(paper.adjusted(b / 2, b / 2, -(b + 1) / 2, -(b + 1) / 2));
    }
    // From here on painting is clipped to the area outside the paper, so neither page nor shadow
    // can cover it. The page goes first, or it would wipe out the shadow; of a shadow of size 3, a
    // 3 pixel strip stays visible at the right and bottom.
    QRegion rest = QRegion(rect()) - QRegion(paper);
    painter.setClipRegion(rest);
    painter.fillRect(rect(), FIsGridClientAlign ? gridColor : plat::ToQColor(FLayout->BgColor));
    if (!FIsGridClientAlign && content.Shadow.Visible)
        painter.fillRect(paper.translated(content.Shadow.Size, content.Shadow.Size),
                         Darkened(content.Shadow.Color, ShadowDarkening));
}

void TVornPagePanel::ApplyScrollInfo(bool AIsVert, int AMin, int AMax, int APage, int APos)
{
    QScrollBar *bar = ScrollBar(AIsVert);
    const bool wasVisible = !bar->isHidden();
    // setRange and setValue can emit valueChanged; the flag makes ScrollGrid ignore it, so the
    // grid is not scrolled by its own report.
    FApplyingScrollInfo = true;
    // The highest position is the start of the last page: 0 to 99 with a page of 10 gives a range
    // of 0 to 90. A page of 100 holds everything and hides the bar below.
    bar->setRange(AMin, std::max(AMin, AMax - std::max(APage, 1) + 1));
    bar->setPageStep(std::max(APage, 1));
    bar->setValue(APos);
    FApplyingScrollInfo = false;
    bar->setVisible(APage > 0 && AMax - AMin + 1 > APage);
    // A bar that comes or goes changes ClientArea, so the grid is placed again; a mere change of
    // position does not need it.
    if (!bar->isHidden() != wasVisible)
        Resize();
}

void TVornPagePanel::ScrollGrid(bool AIsVert, int APosition)
{
    if (FApplyingScrollInfo || !FGrid)
        return;
    // The bar holds a thumb position, which the grid turns into a row or column before it is
    // scrolled.
    if (AIsVert)
        FGrid->SetTopRow(FGrid->RowOfThumb(APosition));
    else
        FGrid->SetLeftCol(FGrid->ColOfThumb(APosition));
}
