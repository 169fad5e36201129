/*
 * Edits a message box: its title, its text and a grid with one row per button, holding caption,
 * return value and default mark. InnerInitView copies the definition into the grid, the toolbar
 * and cell handlers change only the grid, and Save rebuilds the button list from it. Data rows
 * start at 1. Buttons are known by code in the definition and by caption in the grid, with
 * BtnCaption and BtnCode converting between them. Bulk edits run inside a TOrviUpdateScope and
 * then report one change.
 */
#include "MessageDlgDefineView.h"

#include "ErrorView.h"
#include "GxCell.h"
#include "GxCheckBoxCell.h"
#include "GxCustomDataGrid.h"
#include "GxDataGridColumn.h"
#include "OrviConstantDataSrcProcedure.h"
#include "OrviGridHelper.h"
#include "OrviProcedureViewControls_p.h"
#include "OrviQuickEdit_p.h"
#include "OrviSystemTemplate.h"
#include "OrviTableMap.h"
#include "OrviUpdateScope.h"
#include "WidgetKit.h"

#include <QtWidgets/QMenu>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <set>
#include <vector>

namespace MessageDlgDefineViewP {

// The caption of each button code, in code order.
constexpr const char16_t *BtnCaptions[] = {u"是",   u"否",   u"确定", u"取消", u"终止", u"重试",
                                           u"忽略", u"全部", u"全否", u"全是", u"帮助", u"关闭"};
// Taken from the table, so it follows any caption added; the 12 captions give codes 0 to 11.
constexpr int ButtonCount = int(std::size(BtnCaptions));

// ACode is used directly as an index, so it must lie between 0 and ButtonCount - 1. For example 2
// gives 确定.
QString BtnCaption(int ACode)
{
    return QString::fromUtf16(BtnCaptions[ACode]);
}

// The code of a caption, ignoring case; -1 outside the table.
int BtnCode(const QString &ACaption)
{
    // The position of the match is the code, so 取消 gives 3. Reordering the table would change the
    // meaning of stored codes.
    for (int code = 0; code < ButtonCount; ++code)
        if (ACaption.compare(QStringView(BtnCaptions[code]), Qt::CaseInsensitive) == 0)
            return code;
    return -1;
}

struct TButtonSet
{
    const char16_t *Caption;
    // Order matters: it becomes the row order, and ApplyButtonSet makes the last button the
    // default.
    std::vector<int> Buttons;
};

const TButtonSet ButtonSets[] = {
    {u"[确定][取消]", {mbOK, mbCancel}},
    {u"[是][否]", {mbYes, mbNo}},
    {u"[是][否][取消]", {mbYes, mbNo, mbCancel}},
};

} // namespace MessageDlgDefineViewP

using namespace MessageDlgDefineViewP;

TMessageDlgDefineView::TMessageDlgDefineView(QWidget *AOwner)
    : TProcedureViewOf(AOwner, QStringLiteral("提示框"))
{
    edtViewCaption =
        OrviProcedureViewControls::AddExpressionEdit(*this, QStringLiteral("标题"), "edtViewCaption", "btnViewCaption");
    edtMsg = OrviProcedureViewControls::AddExpressionEdit(*this, QStringLiteral("提示文本"), "edtMsg", "btnMsg");
    CreateButtonBar();
    CreateButtonGrid();
}

void TMessageDlgDefineView::CreateButtonBar()
{
    using WidgetKit::Captioned;
    auto *bar = WidgetKit::Named<QToolBar>(*this, "tbrButton");
    auto *sets = Captioned<QToolButton>(*bar, "btnButtonSets", QStringLiteral("常用按钮组合"));
    sets->setPopupMode(QToolButton::InstantPopup);
    auto *menu = new QMenu(sets);
    // Capturing set by reference is valid after the loop because it refers to an element of the
    // static ButtonSets array.
    for (const TButtonSet &set : ButtonSets)
        connect(menu->addAction(QString::fromUtf16(set.Caption)), &QAction::triggered, this,
                [this, &set] { ApplyButtonSet(set.Buttons); });
    sets->setMenu(menu);
    bar->addWidget(sets);
    btnDelete = Captioned<QToolButton>(*bar, "btnDelete", QStringLiteral("删除"));
    bar->addWidget(btnDelete);
    auto *up = Captioned<QToolButton>(*bar, "btnUp", QStringLiteral("上移"));
    bar->addWidget(up);
    auto *down = Captioned<QToolButton>(*bar, "btnDown", QStringLiteral("下移"));
    bar->addWidget(down);
    layout()->addWidget(bar);
    connect(btnDelete, &QToolButton::clicked, this, [this] { DeleteSelectedRows(); });
    connect(up, &QToolButton::clicked, this, [this] { MoveSelectedRow(true); });
    connect(down, &QToolButton::clicked, this, [this] { MoveSelectedRow(false); });
}

void TMessageDlgDefineView::CreateButtonGrid()
{
    gridButton = WidgetKit::ColumnGrid(*this, "gridButton",
                                                  {{"button", u"按钮", cellComboBox, 100},
                                                   {"value", u"返回值", cellEllipsisBtn, 160},
                                                   {"default", u"默认", cellCheckBox, 50}});
    // Gives data rows 1 to 9; InnerInitView adds rows when a definition has more buttons.
    gridButton->SetRowCount(10);
    QStringList items;
    // Help is left out of the choices, but BtnCode still knows its caption, so a stored help
    // button can be shown and saved.
    for (int code = 0; code < ButtonCount; ++code)
        if (code != mbHelp)
            items << BtnCaption(code);
    gridButton->Columns(FBtnCaptionCol).CellItems() = items;
    gridButton->OnCellValueChanged2 = [this](TGxCustomGrid *, std::int32_t ACol, std::int32_t ARow) {
        CellValueChanged(ACol, ARow);
    };
    gridButton->OnCellButtonClick = [this](TGxCustomGrid *, std::int32_t ACol, std::int32_t ARow) {
        if (ACol == FBtnResultCol)
            ShowingException([this, ARow] { EditResultCell(ARow); });
    };
    static_cast<QVBoxLayout *>(layout())->addWidget(gridButton, 1);
}

TOrviMessageDlgDataSrcDefine &TMessageDlgDefineView::Define() const
{
    // Returns the procedure's own definition, not a copy, so what Save writes goes straight into
    // the procedure.
    return FOperateProcedure->DataSrcDefine();
}

void TMessageDlgDefineView::InnerInitView()
{
    const TOrviMessageDlgDataSrcDefine &define = Define();
    edtName->setText(FOperateProcedure->Caption);
    edtViewCaption->setText(define.ViewCaption);
    edtMsg->setText(define.Msg);
    int row = 1;
    for (const TOrviMsgDlgButtonDefine *button : define.BtnList()) {
        // With 10 rows, a tenth button needs row 10, and the grid grows to 11.
        if (row >= gridButton->RowCount())
            gridButton->SetRowCount(row + 1);
        gridButton->GetCells(FBtnCaptionCol, row).SetText(BtnCaption(button->Btn));
        gridButton->GetCells(FBtnResultCol, row).SetText(button->Value);
        gridButton->GetCheckBoxCells(FDefBtnCol, row).SetChecked(button->Btn == define.DefBtn);
        ++row;
    }
}

void TMessageDlgDefineView::CellValueChanged(int ACol, int ARow)
{
    if (UpdateCtrl().IsUpdating() || ARow < 1)
        return;
    // Ticking one default clears the others, so at most one stays ticked. The scope makes this
    // method return early for the changes made by the loop. Unticking leaves no default in the
    // grid.
    if (ACol == FDefBtnCol && gridButton->GetCheckBoxCells(ACol, ARow).Checked()) {
        const TOrviUpdateScope update(UpdateCtrl());
        for (int row = 1; row < gridButton->RowCount(); ++row)
            if (row != ARow)
                gridButton->GetCheckBoxCells(FDefBtnCol, row).SetChecked(false);
    }
    DoChanged();
}

void TMessageDlgDefineView::EditResultCell(int ARow)
{
    TGxCell &cell = gridButton->GetCells(FBtnResultCol, ARow);
    QString text = cell.GetText();
    if (EditByParamExpressView(text))
        cell.SetText(text);
}

void TMessageDlgDefineView::DeleteSelectedRows()
{
    {
        // Rows are blanked, not removed, and Save skips rows with an empty caption. The scope ends
        // before DoChanged, so the whole deletion is reported once.
        const TOrviUpdateScope update(UpdateCtrl());
        for (const std::int32_t row : OrviQuickEdit::SelectedDataRows(*gridButton)) {
            gridButton->GetCells(FBtnCaptionCol, row).SetText(QString());
            gridButton->GetCells(FBtnResultCol, row).SetText(QString());
            gridButton->GetCheckBoxCells(FDefBtnCol, row).SetChecked(false);
        }
    }
    DoChanged();
}

void TMessageDlgDefineView::MoveSelectedRow(bool IsUp)
{
    {
        const TOrviUpdateScope update(UpdateCtrl());
        if (IsUp)
            TOrviGridHelper::MoveSelectionRowUp(*gridButton);
        else
            TOrviGridHelper::MoveSelectionRowDown(*gridButton);
    }
    DoChanged();
}

void TMessageDlgDefineView::ApplyButtonSet(const std::vector<int> &AButtons)
{
    {
        const TOrviUpdateScope update(UpdateCtrl());
        for (int row = 1; row < gridButton->RowCount(); ++row) {
            gridButton->GetCells(FBtnCaptionCol, row).SetText(QString());
            gridButton->GetCheckBoxCells(FDefBtnCol, row).SetChecked(false);
        }
        int row = 1;
        for (const int code : AButtons) {
            gridButton->GetCells(FBtnCaptionCol, row).SetText(BtnCaption(code));
            // The caption is wrapped in double quotes to form a text expression, so 确定 is entered
            // as "确定".
            gridButton->GetCells(FBtnResultCol, row).SetText(u'"' + BtnCaption(code) + u'"');
            ++row;
        }
        // After the loop row is one past the last button. For [是][否] it is 3, so row 2 (否) becomes
        // the default. AButtons must not be empty, or this would address row 0.
        gridButton->GetCheckBoxCells(FDefBtnCol, row - 1).SetChecked(true);
    }
    DoChanged();
}

QObject *TMessageDlgDefineView::Save()
{
    TOrviMessageDlgDataSrcDefine &define = Define();
    FOperateProcedure->Caption = edtName->text();
    define.ViewCaption = edtViewCaption->text().trimmed();
    define.Msg = edtMsg->text().trimmed();
    // The list is rebuilt in row order, so moving a row in the grid changes the button order. Rows
    // whose caption is blank or unknown are dropped.
    define.BtnList().Clear();
    std::set<int> added;
    for (int row = 1; row < gridButton->RowCount(); ++row) {
        const int code = BtnCode(gridButton->GetCells(FBtnCaptionCol, row).GetText());
        if (code < 0)
            continue;
        define.BtnList().AddItem(TOrviMsgDlgBtn(code), gridButton->GetCells(FBtnResultCol, row).GetText());
        added.insert(code);
        if (gridButton->GetCheckBoxCells(FDefBtnCol, row).Checked())
            define.DefBtn = TOrviMsgDlgBtn(code);
    }
    // With no row ticked the earlier default stays if its button is still listed. Otherwise the
    // lowest code is taken, not the first row, because the set is sorted: with 取消 (3) above 确定
    // (2), the default becomes 确定.
    if (!added.empty() && !added.count(define.DefBtn))
        define.DefBtn = TOrviMsgDlgBtn(*added.begin());
    DoChanged();
    return nullptr;
}

// Describes the dialog's result as a temporary table, to which the callback adds the single field
// 返回值.
IOrviBizClass *TMessageDlgDefineView::GetDataSrcClass()
{
    return TempTable([](TOrviTempTableMap &ATable) {
        TOrviSystemTemplate::AddDataField(&ATable, QStringLiteral("返回值"), lftInteger, QStringLiteral("返回值"));
    });
}
