/*
 * Turns the states of a workflow into two strips of cards, one column per state. PrepareGrid sizes
 * both grids for the largest case and sets their hooks, one pass over the states then fills the
 * cards, and the unused columns are cut off at the end. A card's text is composed once and kept in
 * its cell; the draw hook reads it back and DrawCard paints it at each repaint. The hooks capture
 * nothing, so they stay valid after Render returns.
 */
#include "OrviWorkflowRender.h"

#include "GxCanvas.h"
#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "GxGridStyle.h"
#include "OrviFormatDateTime.h"
#include "OrviWorkflowDefine.h"

#include <Screen.h>

#include <QtGui/QPainter>

namespace OrviWorkflowRenderParts {

constexpr int CardRow = 2;
constexpr int CardWidth = 258;
constexpr int CardHeight = 147;
constexpr int GapRowHeight = 8;
// More than the 4.5 pixels by which the card picture's outline is inset, so the text stays inside
// the frame.
constexpr int CardInset = 14;
constexpr int TitleBandHeight = 20;
constexpr int HotImage = 1;

QString OperateTimeText(const QString &ADateTime)
{
    // Text that does not parse as a time is shown unchanged; a parsed time loses its seconds.
    double value = 0;
    if (!TOrviFormatDateTime::TryStrToDateTime(ADateTime, value))
        return ADateTime;
    return plat::FormatDateTime(QStringLiteral("yyyy-MM-dd HH:mm"), value);
}

QString CardText(const TOrvipSimpleWorkflowState &AState, bool IsFirstState)
{
    const QString time = OperateTimeText(AState.OperateDateTime);
    // The first line break is what DrawCard splits at: here the time becomes the body, further
    // down the comment does.
    if (IsFirstState)
        return AState.OperatorName + QStringLiteral("  发起流程\r\n") + time;
    const QString stateText = TOrviWorkflow::GetStateStr(AState);
    // A state without a state text is still waiting, so its card is a title alone, with no time
    // and no line break.
    if (stateText.isEmpty())
        return AState.OperatorName + QStringLiteral(" 未处理");
    return AState.OperatorName + u' ' + stateText + u' ' + time + QStringLiteral("\r\n") + AState.Comment;
}

// The first line bold in a band at the top, the comment wrapped below it.
void DrawCard(TGxCanvas &ACanvas, const QRect &ARect, const QString &AText)
{
    // A cell of 258 x 147 leaves 230 x 119 inside the inset; the title takes 20 of the height and
    // the comment gets 99, beyond which Qt clips it.
    const QRect area = ARect.adjusted(CardInset, CardInset, -CardInset, -CardInset);
    const qsizetype lineBreak = AText.indexOf(QStringLiteral("\r\n"));
    const QString title = lineBreak < 0 ? AText : AText.left(lineBreak);
    // Skips the two characters of the break; later breaks stay in the comment and are drawn as
    // such.
    const QString comment = lineBreak < 0 ? QString() : AText.mid(lineBreak + 2);
    QPainter &painter = ACanvas.Painter();
    // The painter is the grid's own, so its pen and font are restored for the cells drawn after
    // this one.
    painter.save();
    painter.setPen(plat::ToQColor(ACanvas.FontColor));
    QFont font(QStringLiteral("微软雅黑"));
    font.setPointSize(10);
    font.setBold(true);
    painter.setFont(TGxCanvas::ScaledFont(font, ACanvas.FontPixelsPerInch));
    const QRect band(area.left(), area.top(), area.width(), TitleBandHeight);
    painter.drawText(band, Qt::AlignLeft | Qt::AlignVCenter, title);
    font.setBold(false);
    painter.setFont(TGxCanvas::ScaledFont(font, ACanvas.FontPixelsPerInch));
    painter.drawText(area.adjusted(0, TitleBandHeight, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                     comment);
    painter.restore();
}

void PrepareGrid(TGxCustomDataGrid &AGrid, int AStateCount)
{
    AGrid.SetRowCount(3);
    // Room for every state in either grid, plus the hidden column 0, as the split between the
    // grids is not known yet.
    AGrid.SetColCount(AStateCount + 1);
    AGrid.SetShowGridLine(false);
    AGrid.SetColVisible(0, false);
    AGrid.SetRowVisible(0, false);
    AGrid.SetRowHeights(1, GapRowHeight);
    AGrid.SetRowVisible(CardRow, true);
    AGrid.SetRowHeights(CardRow, CardHeight);
    // The grid shows a text's first line; a card draws the whole text.
    AGrid.OnDrawCellText = [](TGxCustomGrid *AGridArg, TGxCanvas &ACanvas, const QRect &ARect, const QPoint &ACoord,
                              const QString &, bool &ADefaultDraw) {
        // The hidden row and the gap row keep the grid's own drawing.
        if (ACoord.y() != CardRow)
            return;
        ADefaultDraw = false;
        DrawCard(ACanvas, ARect, AGridArg->GetCells(ACoord.x(), ACoord.y()).GetText());
    };
    AGrid.OnCellMouseEnter = [](TGxCustomGrid *AGridArg, std::int32_t ACol, std::int32_t ARow) {
        if (ARow == CardRow)
            AGridArg->GetCells(ACol, ARow).SetImageIndex(HotImage);
    };
    AGrid.OnCellMouseLeave = [](TGxCustomGrid *AGridArg, std::int32_t ACol, std::int32_t ARow) {
        // Back to the value AddCard starts with.
        if (ARow == CardRow)
            AGridArg->GetCells(ACol, ARow).SetImageIndex(-1);
    };
}

void AddCard(TGxCustomDataGrid &AGrid, int ACol, TOrvipSimpleWorkflowState &AState, const QString &AText)
{
    AGrid.SetColWidths(ACol, CardWidth);
    AGrid.GetCells(ACol, 0).SetAsInteger(ACol);
    TGxCell &card = AGrid.GetCells(ACol, CardRow);
    TGxGridStyle &style = card.GetStyle();
    style.SetFontName(QStringLiteral("宋体"));
    style.SetFontSize(10);
    style.SetVertAlign(vaTop);
    style.SetImageAlign(iaStretch);
    card.SetImageIndex(-1);
    card.SetText(AText);
    // The cell only points to the state, which stays with the workflow. The panel's double click
    // casts this pointer back to the same type.
    card.SetData(&AState);
}

} // namespace OrviWorkflowRenderParts

void TOrviWorkflowRender::Render(TOrviWorkflow &AWorkflow, TGxCustomDataGrid &AReviewGrid,
                                 TGxCustomDataGrid &ACCGrid)
{
    using namespace OrviWorkflowRenderParts;
    PrepareGrid(AReviewGrid, AWorkflow.Count());
    PrepareGrid(ACCGrid, AWorkflow.Count());
    int reviewCards = 0;
    int ccCards = 0;
    for (int i = 0; i < AWorkflow.Count(); ++i) {
        TOrvipSimpleWorkflowState &state = *AWorkflow.StatList().Items(i);
        // An exact, case-sensitive comparison; any other action type becomes a review card.
        if (state.ActionType == u"carbonCopy")
            AddCard(ACCGrid, ++ccCards, state, CardText(state, false));
        else
            AddCard(AReviewGrid, ++reviewCards, state, CardText(state, i == 0));
    }
    // Cuts the spare columns: four states with one carbon copy leave 4 columns here and 2 in the
    // other grid. A strip without cards keeps only the hidden column.
    AReviewGrid.SetColCount(reviewCards + 1);
    ACCGrid.SetColCount(ccCards + 1);
}
