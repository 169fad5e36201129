/*
 * Builds the panel's two tab controls and three grids and stacks them by hand, without an outer
 * layout. Each tab control keeps its own height; AdjustHeight adds up those that are not hidden
 * and resizes the panel, and PlacePages gives both the panel's width. A resize of the panel runs
 * PlacePages again, which moves only children and so cannot start a loop. A double click on a
 * review card goes from the grid's OnMouseDown to gridReviewStateCellDblClick, which opens the
 * workflow state that TOrviWorkflowRender stored in the cell.
 */
#include "FormExtraInfoPnl.h"

#include "GxCustomDataGrid.h"
#include "GxFixedCellStyle.h"
#include "GxGridSelection.h"
#include "GxImageRecord.h"
#include "OrviGridHelper.h"
#include "OrviWorkflowDefine.h"
#include "WorkStateItemView.h"

#include <QtGui/QPainter>
#include <QtGui/QResizeEvent>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace FormExtraInfoPnlParts {

constexpr int HeaderRowsHeight = 38;
constexpr int BareRowsHeight = 19;
constexpr int AttachmentExtra = 8;
constexpr int PagesTopMargin = 5;
constexpr int DefaultAttachmentHeight = 100;
constexpr int DefaultWorkflowHeight = 120;

TGxGraphic StylePicture(const QWidget &AWidget, QStyle::StandardPixmap APixmap)
{
    return {ikPng, AWidget.style()->standardIcon(APixmap).pixmap(16, 16).toImage(), {}};
}

// The workflow grids' pictures, stretched over a card: its outline, and its
// highlight under the pointer.
TGxGraphic CardPicture(const QColor &AFill, const QColor &ABorder)
{
    // The same 258 x 147 as a card cell in TOrviWorkflowRender; change the sizes together, or the
    // stretched picture is distorted.
    QImage image(258, 147, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(ABorder);
    painter.setBrush(AFill);
    // The half-pixel inset puts the one-pixel outline on pixel centres, so its straight sides stay
    // sharp under antialiasing. The outline runs from 4.5 to 253.5 across and from 4.5 to 142.5
    // down, and the rest stays transparent.
    painter.drawRoundedRect(QRectF(image.rect()).adjusted(4.5, 4.5, -4.5, -4.5), 6, 6);
    return {ikPng, image, {}};
}

// A grid that shows data only.
TVornDataGrid *InfoGrid(QWidget *AParent, const char *AName)
{
    auto *grid = new TVornDataGrid(AParent);
    grid->setObjectName(QString::fromLatin1(AName));
    grid->SetShowGridLine(false);
    grid->SetAllowEdit(false);
    grid->SetShowDefaultPopupMenu(false);
    grid->SetVisualStyle(vsExcel2010);
    TGridBaseImp::SetGridPasteValueMode(*grid);
    return grid;
}

// A workflow page shows cards, not cells: it has no selection to show.
TVornDataGrid *AddGridPage(QTabWidget &APages, const char *ACaption, const char *AName)
{
    // Created without a parent because addTab below hands the grid to the tab control, which then
    // owns it.
    TVornDataGrid *grid = InfoGrid(nullptr, AName);
    grid->Selection().SetVisible(false);
    APages.addTab(grid, QString::fromUtf8(ACaption));
    return grid;
}

} // namespace FormExtraInfoPnlParts

using namespace FormExtraInfoPnlParts;

TFormExtraInfoPnl::TFormExtraInfoPnl(QWidget *AOwner)
    : QWidget(AOwner)
{
    setWindowTitle(QStringLiteral("表单扩展信息"));
    pgcAttachment = new QTabWidget(this);
    auto *attachmentPage = new QWidget;
    auto *attachmentLayout = new QVBoxLayout(attachmentPage);
    attachmentLayout->setContentsMargins(0, 0, 0, 0);
    toolbarAttachment = new QToolBar(attachmentPage);
    btnAddAttachment = new QToolButton(toolbarAttachment);
    btnAddAttachment->setObjectName(QStringLiteral("btnAddAttachment"));
    btnAddAttachment->setText(QStringLiteral("添加附件"));
    toolbarAttachment->addWidget(btnAddAttachment);
    attachmentLayout->addWidget(toolbarAttachment);
    pgcAttachment->addTab(attachmentPage, QStringLiteral("附件"));
    gridAttachment = InfoGrid(attachmentPage, "gridAttachment");
    attachmentLayout->addWidget(gridAttachment);
    pgcWorkflow = new QTabWidget(this);
    gridReviewState = AddGridPage(*pgcWorkflow, "流程状态", "gridReviewState");
    gridCCState = AddGridPage(*pgcWorkflow, "抄送列表", "gridCCState");
    // Created after pgcWorkflow, so it stacks above that sibling; PlacePages lays it over the
    // right end of the workflow's tab row.
    btnExtraFormInfoExpland = new QToolButton(this);
    btnExtraFormInfoExpland->setObjectName(QStringLiteral("btnExtraFormInfoExpland"));
    connect(btnExtraFormInfoExpland, &QToolButton::clicked, this, [this] { btnExtraFormInfoExplandClick(); });

    const TGxGraphic accessory = StylePicture(*this, QStyle::SP_FileIcon);
    gridAttachment->AddImage(&accessory);
    const TGxGraphic workflow = CardPicture(Qt::white, QColor(0xD0, 0xD0, 0xD0));
    const TGxGraphic workflowHot = CardPicture(QColor(0xE8, 0xF2, 0xFF), QColor(0x5B, 0x9B, 0xD5));
    for (TVornDataGrid *grid : {gridReviewState, gridCCState}) {
        // The order counts: the renderer's mouse-enter hook selects image index 1, which is meant
        // to be the highlight.
        grid->AddImage(&workflow);
        grid->AddImage(&workflowHot);
    }
    gridReviewState->OnMouseDown = [this](TGxCustomGrid *AGrid, Qt::MouseButton, plat::TShiftState AShift, int X,
                                          int Y) {
        // The grid reports each press here; only the one marked as a double click opens a state.
        if (!AShift.testFlag(plat::ssDouble))
            return;
        const QPoint coord = AGrid->PtToCoord(QPoint(X, Y));
        gridReviewStateCellDblClick(coord.x(), coord.y());
    };
    // AdjustHeight sums the heights the controls already have, so both defaults must be set first:
    // 100 + 0 + 120 gives a new panel a height of 220.
    pgcAttachment->resize(pgcAttachment->width(), DefaultAttachmentHeight);
    pgcWorkflow->resize(pgcWorkflow->width(), DefaultWorkflowHeight);
    AdjustHeight();
}

TFormExtraInfoPnl::~TFormExtraInfoPnl() = default;

void TFormExtraInfoPnl::AdjustHeight()
{
    int height = 0;
    // isHidden() asks whether the control itself was hidden, so the sum is also right while the
    // panel or its parent is not on screen.
    if (!pgcAttachment->isHidden())
        height += pgcAttachment->height();
    if (!pgcWorkflow->isHidden())
        height += FWorkflowTopMargin + pgcWorkflow->height();
    resize(width(), height);
    // Needed besides resizeEvent: Qt sends no resize event when the size stays the same, and
    // delays it while the panel is hidden.
    PlacePages();
}

int TFormExtraInfoPnl::GetAttachmentAreaCalcHeight() const
{
    int height = 0;
    if (gridAttachment->RowCount() > 1) {
        // Hidden rows add nothing. With visible rows of 19 and 25, a tool bar of 30 and a tab of
        // 24, the result is 44 + 30 + 24 + 8 = 106.
        for (int row = gridAttachment->FixedRowCount(); row < gridAttachment->RowCount(); ++row)
            if (gridAttachment->GetRowVisible(row))
                height += gridAttachment->GetRowHeights(row);
    } else {
        height = gridAttachment->GetRowVisible(0) ? HeaderRowsHeight : BareRowsHeight;
    }
    if (!toolbarAttachment->isHidden())
        height += toolbarAttachment->height();
    return height + pgcAttachment->tabBar()->sizeHint().height() + AttachmentExtra;
}

int TFormExtraInfoPnl::GetRealHeight() const
{
    // The remembered value is the height of the workflow pages alone, taken when InitExplandMode
    // last ran.
    return GetIsExpland() ? height() : FWorkflowRememberedHeight;
}

void TFormExtraInfoPnl::InitExplandMode(bool AIsExpland)
{
    FExplandImageIndex = AIsExpland ? 1 : 0;
    FWorkflowRememberedHeight = pgcWorkflow->height();
    btnExtraFormInfoExpland->click();
}

void TFormExtraInfoPnl::UpdateAttachmentVisible(bool AVisible)
{
    pgcAttachment->setVisible(AVisible);
    if (AVisible)
        FWorkflowTopMargin = PagesTopMargin;
    // Only the positions change here; the panel's own height follows with the next AdjustHeight.
    PlacePages();
}

void TFormExtraInfoPnl::UpdateWorkflowVisible(bool AVisible)
{
    pgcWorkflow->setVisible(AVisible);
    // The gap of 5 only separates the two controls, so it goes when the workflow stands alone. It
    // depends on the attachment's state at this moment, so set that visibility first.
    FWorkflowTopMargin = pgcAttachment->isHidden() ? 0 : PagesTopMargin;
    PlacePages();
}

void TFormExtraInfoPnl::gridReviewStateCellDblClick(int ACol, int ARow)
{
    TGxCell *cell = nullptr;
    // Clicks outside the cards end here, as do cells that carry no state.
    if (!gridReviewState->SeekCell(ACol, ARow, cell) || !cell || !cell->Data())
        return;
    // The cast relies on AddCard in the workflow renderer, which stores a
    // TOrvipSimpleWorkflowState pointer; data of another type in this grid would be misread.
    TWorkStateItemView::Execute(*static_cast<const TOrvipSimpleWorkflowState *>(cell->Data()));
    setFocus();
}

void TFormExtraInfoPnl::resizeEvent(QResizeEvent *AEvent)
{
    QWidget::resizeEvent(AEvent);
    PlacePages();
}

// The attachment pages on top, the workflow pages below them.
void TFormExtraInfoPnl::PlacePages()
{
    int top = 0;
    if (!pgcAttachment->isHidden()) {
        pgcAttachment->setGeometry(0, 0, width(), pgcAttachment->height());
        top = pgcAttachment->height();
    }
    // Without attachments top stays 0 and the workflow moves up. With an attachment height of 100
    // and a gap of 5 it starts at 105.
    pgcWorkflow->setGeometry(0, top + FWorkflowTopMargin, width(), pgcWorkflow->height());
    btnExtraFormInfoExpland->move(width() - btnExtraFormInfoExpland->width(), top + FWorkflowTopMargin);
}
