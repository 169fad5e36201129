/*
 * Edits the default colour and the colour ranges of a value colour on a clone, which Execute
 * assigns back only after an accepted dialog. The grid controller ties grid rows to range items in
 * the clone's list: a cell edit finds or creates the row's range and parses the cell text into it.
 * The bound field sets the data type, and with it the operators offered, the parsing and the
 * checks. Cell writes made by the code itself run inside an update bracket, so that
 * CellValueChanged does not take them for user edits. InitView has to run before the buttons and
 * the grid are used, because it creates the clone and the controller.
 */
#include "ValueColorView.h"

#include "ChartEditorControls_p.h"
#include "CommonDialogs.h"
#include "ErrorView.h"
#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "GxDataGridColumn.h"
#include "GxGridChartShape.h"
#include "GxGridRowColumn.h"
#include "GxGridStyle.h"
#include "OrviBizClass.h"
#include "OrviChartColorEdit.h"
#include "OrviException.h"
#include "OrviFormatDateTime.h"
#include "OrviGridUpdateBracket.h"
#include "OrviMessageLayer.h"
#include "OrviPropDefine.h"
#include "frmGridChartEditorPage.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <optional>
#include <tuple>

namespace ValueColorViewP {

// The operators in ordinal order with their grid texts ("<=" is followed by two blanks).
const QString OperatorTexts[] = {
    QStringLiteral("="),
    QStringLiteral(">"),
    QStringLiteral(">="),
    QStringLiteral("<"),
    QStringLiteral("<="),
    QStringLiteral("值1 < X < 值2"),
    QStringLiteral("值1 <=  X < 值2"),
    QStringLiteral("值1 < X <=  值2"),
    QStringLiteral("值1 <=  X <=  值2"),
    QStringLiteral("<>"),
};

// The match is exact, inner blanks included, so a text must be spelled just as OfferedOperators
// offers it. Any other text, the empty one too, gives no operator.
std::optional<TOrviValueOperator> OperatorOfText(const QString &AText)
{
    for (int op = vroEqual; op <= vroNotEqual; ++op)
        if (OperatorTexts[op] == AText)
            return TOrviValueOperator(op);
    return std::nullopt;
}

// Strings can only be equal or unequal; the other types take every operator but "<>". Of the ten
// texts a string field is therefore offered two and a number or date nine.
bool IsAcceptedOperator(TOrviValueOperator AOperator, TOrviValueBindDataType ADataType)
{
    if (ADataType == vbtString)
        return AOperator == vroEqual || AOperator == vroNotEqual;
    return AOperator != vroNotEqual;
}

QStringList OfferedOperators(TOrviValueBindDataType ADataType)
{
    QStringList texts;
    for (int op = vroEqual; op <= vroNotEqual; ++op)
        if (IsAcceptedOperator(TOrviValueOperator(op), ADataType))
            texts << OperatorTexts[op];
    return texts;
}

// Outer blanks are ignored and the number is read in the C locale: " 12.5 " gives 12.5, while an
// empty text or "abc" gives no value.
std::optional<double> NumberOf(const QString &AText)
{
    bool ok = false;
    const double value = AText.trimmed().toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

} // namespace ValueColorViewP

namespace ValueColorP = ValueColorViewP;

TValueColorView::TValueColorView(QWidget *AOwner) : TOrviBaseDlg(AOwner)
{
    setWindowTitle(QStringLiteral("颜色设置"));
    resize(449, 351);
    CreateControls();
}

TValueColorView::~TValueColorView() = default;

void TValueColorView::CreateControls()
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(CreateDefColorPanel());
    layout->addWidget(CreateRangeToolBar());
    layout->addWidget(CreateBindFieldPanel());
    layout->addWidget(CreateRangeColorGrid(), 1);
    std::tie(btnOk, btnCancel) = ChartEditorControls::AddButtonPanel(
        *this, *layout, "pnl1", {"btnOk", QStringLiteral("确定")}, {"btnCancel", QStringLiteral("取消")});
    // A failed Save leaves the dialog open, with the offending cell made current by Fail.
    connect(btnOk, &QPushButton::clicked, this, [this] {
        if (Save())
            done(mrOk);
    });
    connect(btnCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
    connect(btnMoveUp, &QToolButton::clicked, this, [this] { FRangeColorGridCtrller->MoveUpSelectRow(); });
    connect(btnMoveDown, &QToolButton::clicked, this, [this] { FRangeColorGridCtrller->MoveDownSelectRow(); });
    connect(btnDel, &QToolButton::clicked, this, [this] { DeleteSelectedRanges(); });
}

QWidget *TValueColorView::CreateDefColorPanel()
{
    auto *pnlDefColor = new QWidget(this);
    pnlDefColor->setObjectName(QStringLiteral("pnlDefColor"));
    auto *defColor = new QHBoxLayout(pnlDefColor);
    defColor->addWidget(new QLabel(QStringLiteral("默认颜色"), pnlDefColor));
    edtDefColor = new TOrviChartColorEdit(pnlDefColor, TOrviColorEditItems::StandardAndSystem);
    edtDefColor->setObjectName(QStringLiteral("edtDefColor"));
    edtDefColor->OnChange = [this] { SetChanged(); };
    defColor->addWidget(edtDefColor, 1);
    return pnlDefColor;
}

QWidget *TValueColorView::CreateRangeToolBar()
{
    auto *toolBar1 = new QToolBar(this);
    toolBar1->setObjectName(QStringLiteral("toolBar1"));
    toolBar1->addWidget(new QLabel(QStringLiteral("区间颜色设置"), toolBar1));
    btnMoveUp = ChartEditorControls::AddToolButton(*toolBar1, "btnMoveUp", QStringLiteral("上移"));
    btnMoveDown = ChartEditorControls::AddToolButton(*toolBar1, "btnMoveDown", QStringLiteral("下移"));
    btnDel = ChartEditorControls::AddToolButton(*toolBar1, "btnDel", QStringLiteral("删除"));
    return toolBar1;
}

QWidget *TValueColorView::CreateBindFieldPanel()
{
    auto *pnl2 = new QWidget(this);
    pnl2->setObjectName(QStringLiteral("pnl2"));
    auto *bindField = new QHBoxLayout(pnl2);
    bindField->addWidget(new QLabel(QStringLiteral("比较数据项"), pnl2));
    cbbBindField = new QComboBox(pnl2);
    cbbBindField->setObjectName(QStringLiteral("cbbBindField"));
    bindField->addWidget(cbbBindField, 1);
    // The activated signal fires for a user's choice but not for setCurrentIndex, so filling the
    // list does not rebind the field. The exception is caught here because ChooseBindField can
    // throw on an operator text, and exceptions must not leave a slot into Qt's event loop.
    connect(cbbBindField, &QComboBox::activated, this, [this](int AIndex) {
        try {
            ChooseBindField(AIndex);
        } catch (const std::exception &E) {
            ShowException(E);
        }
    });
    return pnl2;
}

// The ranges' grid: operator, the two values and the colour, a range a row.
QWidget *TValueColorView::CreateRangeColorGrid()
{
    gridRangeColor = new TVornDataGrid(this);
    gridRangeColor->setObjectName(QStringLiteral("gridRangeColor"));
    TVornDataGrid &grid = *gridRangeColor;
    grid.SetShowHeaderMenu(false);
    grid.SetShowDefaultPopupMenu(false);
    // Column indexes run from 0 to FColColor. The titles and cell types start at FColOpertor,
    // hence the col - 1 when they are looked up.
    grid.SetColCount(FColColor + 1);
    grid.SetRowCount(11);
    const QString titles[] = {QStringLiteral("比较"), QStringLiteral("值1"), QStringLiteral("值2"),
                              QStringLiteral("颜色")};
    const TGxCellType types[] = {cellDropDownList, cellTextBox, cellTextBox, cellEllipsisBtn};
    for (int col = FColOpertor; col <= FColColor; ++col) {
        grid.Columns(col).SetTitle(titles[col - 1]);
        grid.Columns(col).SetCellType(types[col - 1]);
        grid.Columns(col).SetCellItems(nullptr);
    }
    grid.Columns(FColColor).Style().SetLocked(true);
    ConnectRangeColorGrid(grid);
    return gridRangeColor;
}

void TValueColorView::ConnectRangeColorGrid(TVornDataGrid &AGrid)
{
    // The operators are worked out on each request, so the drop-down follows the field bound at
    // that moment and needs no refill after a change of field.
    AGrid.OnCellGetComboItems = [this](TGxCustomGrid *, std::int32_t ACol, std::int32_t ARow, QStringList &AItems) {
        if (ACol == FColOpertor && ARow >= 1)
            AItems = ValueColorP::OfferedOperators(DataType());
    };
    // The operators accepted for strings compare with a single value, so the second value cannot
    // be edited while the data type is string.
    AGrid.OnCellCanEdit = [this](TGxCustomGrid *, const QPoint &ACoord, bool &ACanEdit) {
        if (ACoord.x() == FColRightValue && DataType() == vbtString)
            ACanEdit = false;
    };
    // ReadOperator throws on an unknown operator text; the error is shown here rather than passed
    // into the grid's event code.
    AGrid.OnCellValueChanged2 = [this](TGxCustomGrid *, std::int32_t ACol, std::int32_t ARow) {
        try {
            CellValueChanged(ACol, ARow);
        } catch (const std::exception &E) {
            ShowException(E);
        }
    };
    AGrid.OnCellButtonClick = [this](TGxCustomGrid *, std::int32_t ACol, std::int32_t ARow) {
        if (ACol == FColColor && ARow >= 1)
            ColorButtonClick(ARow);
    };
}

// The caller's object is passed to InitView as const and written only by the Assign below, so
// cancelling needs no undo.
bool TValueColorView::Execute(TOrviValueColor &AValueColor, const IOrviBizClass *ASrcBizClass)
{
    TValueColorView view;
    view.InitView(AValueColor, ASrcBizClass);
    if (!view.ShowDlg())
        return false;
    AValueColor.Assign(*view.FOperateValueColor);
    return true;
}

// The order matters: the clone must exist before the field list and the controller read it, and
// the controller before FillGrid, which binds each row through it. The business class must not be
// null and is kept as a pointer, so it must outlive the use of the view.
void TValueColorView::InitView(const TOrviValueColor &AValueColor, const IOrviBizClass *ASrcBizClass)
{
    if (!ASrcBizClass)
        throw EOrviDevMethodParamIsNullException(QStringLiteral("TValueColorView"), QStringLiteral("InitView"),
                                                 QStringLiteral("ASrcBizClass"));
    const TOrviDlgUpdateBracket bracket(*this);
    FSrcBizClass = ASrcBizClass;
    FBinBizObj = ASrcBizClass->GetBizClassPropDefine();
    FOperateValueColor = AValueColor.Clone();
    edtDefColor->SetColor(FOperateValueColor->DefColor);
    FillBindFieldList(*ASrcBizClass);
    FRangeColorGridCtrller = std::make_unique<TRangeColorGridCtrller>(gridRangeColor);
    FRangeColorGridCtrller->InitObjManager(&FOperateValueColor->RangeColorList());
    FRangeColorGridCtrller->OnChanged = [this] { SetChanged(); };
    // Empties the cells of a removed row. Without the bracket, each cleared cell would count as an
    // edit, and CellValueChanged would go on to look up or create a range for the row being
    // emptied. The colour is held in the cell's background, so it is reset apart from the texts.
    FRangeColorGridCtrller->OnRemoveRowData = [this](int ARow) {
        const TOrviDlgUpdateBracket emptying(*this);
        for (int col = FColOpertor; col <= FColRightValue; ++col)
            gridRangeColor->GetCells(col, ARow).SetAsString(QString());
        gridRangeColor->GetCells(FColColor, ARow).GetStyle().SetBgColor(plat::clNone);
    };
    FillGrid();
}

void TValueColorView::FillBindFieldList(const IOrviBizClass &ASrcBizClass)
{
    cbbBindField->clear();
    // The first entry carries no item data. ChooseBindField reads that as a null field and so
    // unbinds the value colour.
    cbbBindField->addItem(QStringLiteral("当前系列"));
    for (int i = 0; i < ASrcBizClass.GetBasePropDefineCount(); ++i) {
        TOrviField *field = ASrcBizClass.GetBasePropDefine(i);
        cbbBindField->addItem(field->Caption(), QVariant::fromValue(static_cast<void *>(field)));
    }
    int selected = 0;
    if (const TOrviField *bound = FOperateValueColor->Field()) {
        selected = cbbBindField->findText(bound->Caption(), Qt::MatchFixedString | Qt::MatchCaseSensitive);
        if (selected < 1)
            selected = cbbBindField->count() > 1 ? 1 : 0;
    }
    cbbBindField->setCurrentIndex(selected);
}

// Row 0 is the heading, so range i is shown in row i + 1. There are at least ten rows below the
// heading: 3 ranges give max(4, 11) = 11 rows, 14 ranges give 15.
void TValueColorView::FillGrid()
{
    TVornDataGrid &grid = *gridRangeColor;
    TRangeColorList &ranges = FOperateValueColor->RangeColorList();
    const TOrviGridUpdateBracket bracket(grid);
    grid.SetRowCount(1);
    grid.SetRowCount(std::max(ranges.Count() + 1, 11));
    for (int i = 0; i < ranges.Count(); ++i)
        ShowRange(i + 1, *ranges.Items(i));
}

// The type is derived from the bound field at each call rather than stored, so a new binding takes
// effect in the next check or parse. The grid's callbacks may ask before InitView has made the
// clone, and then the field is taken as null.
TOrviValueBindDataType TValueColorView::DataType() const
{
    return TOrviValueColor::GetBindDataType(FOperateValueColor ? FOperateValueColor->Field() : nullptr, vbtFloat);
}

// Without a bound field the values count as numbers.
bool TValueColorView::ShowsNumbers() const
{
    const TOrviField *field = FOperateValueColor->Field();
    return !field || NumericFieldTypes.Contains(field->FieldType());
}

// Fifteen significant digits keep a number such as 1234567.5 whole, where the default of six would
// show 1.23457e+06, and still show 0.1 without binary rounding digits. Strings and dates appear in
// their quoted form.
QString TValueColorView::ValueText(const TOrviColorCompareValue &AValue) const
{
    return ShowsNumbers() ? QString::number(AValue.AsFloat(), 'g', 15) : AValue.AsQuotedString();
}

// Binds the row to the range and writes all four cells from it. The cast is there because the
// controller binds mutable items; this method itself does not change the range.
void TValueColorView::ShowRange(int ARow, const TOrviValueColorItem &AItem)
{
    const TOrviDlgUpdateBracket bracket(*this);
    TVornDataGrid &grid = *gridRangeColor;
    FRangeColorGridCtrller->BindObjItem(ARow, const_cast<TOrviValueColorItem *>(&AItem));
    grid.GetCells(FColOpertor, ARow).SetAsString(ValueColorP::OperatorTexts[AItem.ValueOperator]);
    grid.GetCells(FColLeftValue, ARow).SetAsString(ValueText(AItem.LeftValue()));
    grid.GetCells(FColRightValue, ARow).SetAsString(AItem.HasValue2() ? ValueText(AItem.RightValue()) : QString());
    grid.GetCells(FColColor, ARow).GetStyle().SetBgColor(AItem.Color);
}

// Returns the range bound to the row, or creates one for an empty row. AIsNew tells the caller to
// show the whole row afterwards, since the cells the user did not touch do not yet show the new
// range's values.
TOrviValueColorItem &TValueColorView::RangeOfRow(int ARow, bool &AIsNew)
{
    AIsNew = false;
    if (TOrviValueColorItem *item = FRangeColorGridCtrller->FindBindData(ARow))
        return *item;
    AIsNew = true;
    auto item = std::make_unique<TOrviValueColorItem>();
    // The colour is picked before the item enters the list, so the search for a free colour does
    // not meet the new item itself.
    item->Color = NewRangeColor();
    TOrviValueColorItem &range = *item;
    // The list takes over ownership through release. The reference taken above stays valid because
    // the item itself does not move, and the controller supplies the list position that fits the
    // row.
    FOperateValueColor->RangeColorList().Insert(FRangeColorGridCtrller->GetInsertIndex(ARow), item.release());
    FRangeColorGridCtrller->BindObjItem(ARow, &range);
    return range;
}

// Returns the first palette colour used neither as the default nor by a range. If the default is
// the first colour and a range has the second, the third is returned; when all are taken, the
// first is used again. The palette must not be empty.
plat::TColor TValueColorView::NewRangeColor() const
{
    const std::vector<plat::TColor> &palette = ChartSeriesPalette();
    const TRangeColorList &ranges = FOperateValueColor->RangeColorList();
    // The default is read from the edit control because a changed default reaches the clone only
    // in Save.
    const plat::TColor defColor = edtDefColor->Color();
    for (plat::TColor color : palette) {
        const bool taken = color == defColor || std::any_of(ranges.begin(), ranges.end(), [color](const auto *AItem) {
                               return AItem->Color == color;
                           });
        if (!taken)
            return color;
    }
    return palette.front();
}

// The item is assigned only after the text was recognised, so a throw leaves its operator
// unchanged.
void TValueColorView::ReadOperator(int ARow, TOrviValueColorItem &AItem)
{
    const QString text = gridRangeColor->GetCells(FColOpertor, ARow).GetAsString();
    const std::optional<TOrviValueOperator> op = ValueColorP::OperatorOfText(text);
    if (!op)
        throw EOrviException(QStringLiteral("[%1]不是有效的操作符, 请检查!").arg(text));
    AItem.ValueOperator = *op;
}

// Parses the cell by the current data type and may correct the cell as well, within a bracket so
// that the correction does not come back as another edit.
void TValueColorView::ReadValue(int ACol, int ARow, TOrviColorCompareValue &AValue)
{
    TGxCell &cell = gridRangeColor->GetCells(ACol, ARow);
    const TOrviDlgUpdateBracket bracket(*this);
    const QString text = cell.GetAsString();
    switch (DataType()) {
    case vbtString:
        if (ACol == FColRightValue) {
            cell.SetAsString(QString());
            AValue.SetAsString(QString());
            return;
        }
        // The cell is brought into the quoted form that ShowRange also uses. A text already in
        // that form is left alone.
        AValue.SetAsString(text);
        if (AValue.AsQuotedString() != text)
            cell.SetAsString(AValue.AsQuotedString());
        return;
    case vbtFloat:
        if (const std::optional<double> number = ValueColorP::NumberOf(text)) {
            AValue.SetAsFloat(*number);
        } else {
            // Text that is not a number empties the cell besides storing 0. CheckValue reads the
            // cell, not the stored value, so Save reports a missing value instead of silently
            // accepting a zero the user never typed.
            cell.SetAsString(QString());
            AValue.SetAsFloat(0);
        }
        return;
    // The text is taken as it stands; whether it is a date is decided only in CheckValue.
    case vbtDateTime: AValue.SetAsString(text); return;
    }
}

// Handles a user's edit of the operator or a value. Ignored are the code's own writes, the heading
// row, the colour column, which ColorButtonClick handles, and events from before InitView has
// created the controller.
void TValueColorView::CellValueChanged(int ACol, int ARow)
{
    if (IsUpdating() || ACol == FColColor || ARow < 1 || !FRangeColorGridCtrller)
        return;
    bool isNew = false;
    TOrviValueColorItem &range = RangeOfRow(ARow, isNew);
    if (ACol == FColOpertor)
        ReadOperator(ARow, range);
    else if (ACol == FColLeftValue)
        ReadValue(ACol, ARow, range.LeftValue());
    else if (ACol == FColRightValue)
        ReadValue(ACol, ARow, range.RightValue());
    // This must follow the reading above: showing the range first would overwrite the text just
    // typed. Typing 5 as the first value of an empty row thus stores 5, then fills in the new
    // range's operator and colour.
    if (isNew)
        ShowRange(ARow, range);
    gridRangeColor->InvalidateRow(ARow, 1);
    // Editing the last row adds another, so that an empty row remains below it. With 11 rows the
    // last index is 10, and an edit there makes 12.
    if (ARow == gridRangeColor->RowCount() - 1) {
        const TOrviDlgUpdateBracket bracket(*this);
        gridRangeColor->SetRowCount(gridRangeColor->RowCount() + 1);
    }
    SetChanged();
}

void TValueColorView::ColorButtonClick(int ARow)
{
    const std::optional<QColor> chosen = plat::Dialogs().ChooseColor(plat::ToQColor(FLastDialogColor));
    // Leaving before RangeOfRow keeps a cancelled choice from creating a range in an empty row.
    if (!chosen)
        return;
    FLastDialogColor = plat::FromQColor(*chosen);
    bool isNew = false;
    TOrviValueColorItem &range = RangeOfRow(ARow, isNew);
    // The chosen colour replaces the one NewRangeColor gave a new range. It is also remembered as
    // the starting colour for the next time the dialog opens.
    range.Color = FLastDialogColor;
    if (isNew) {
        ShowRange(ARow, range);
    } else {
        const TOrviDlgUpdateBracket bracket(*this);
        gridRangeColor->GetCells(FColColor, ARow).GetStyle().SetBgColor(range.Color);
    }
    gridRangeColor->InvalidateRow(ARow, 1);
    SetChanged();
}

// Rebinds the value colour and then reads every bound row again from its cells, because the same
// text can mean something else under the new type. Going from number to string, 5 becomes its
// quoted form and the second value is cleared; going to number, a text such as abc is emptied. An
// operator the new type does not accept stays until CheckRange refuses it.
void TValueColorView::ChooseBindField(int AIndex)
{
    if (IsUpdating() || AIndex < 0)
        return;
    auto *field = static_cast<TOrviField *>(cbbBindField->itemData(AIndex).value<void *>());
    // Binding comes first because ReadValue below asks DataType, which looks at the bound field.
    FOperateValueColor->BindField(field ? FBinBizObj : nullptr, field);
    for (int row = 1; row < gridRangeColor->RowCount(); ++row) {
        TOrviValueColorItem *range = FRangeColorGridCtrller->FindBindData(row);
        if (!range)
            continue;
        ReadOperator(row, *range);
        ReadValue(FColLeftValue, row, range->LeftValue());
        ReadValue(FColRightValue, row, range->RightValue());
        range->Color = gridRangeColor->GetCells(FColColor, row).GetStyle().BgColor();
    }
    SetChanged();
}

void TValueColorView::DeleteSelectedRanges()
{
    FRangeColorGridCtrller->RemoveSelectRowData();
}

// The cell is made current before the message appears, so the user sees which one is meant. The
// result is always false, which lets the checks return it directly.
bool TValueColorView::Fail(int ACol, int ARow, const QString &AText)
{
    gridRangeColor->ChangeCurrent(QPoint(ACol, ARow), true, true);
    ShowHintMsg(AText, QStringLiteral("提示"));
    return false;
}

bool TValueColorView::CheckValue(int ACol, int ARow, const QString &AWhich)
{
    const QString text = gridRangeColor->GetCells(ACol, ARow).GetAsString();
    if (text.isEmpty())
        return Fail(ACol, ARow, QStringLiteral("第%1行的%2不能为空!").arg(ARow).arg(AWhich));
    switch (DataType()) {
    case vbtString:
        // A quoted empty string passes the test for an empty cell, so the content is tested once
        // more without its quotes.
        if (TOrviColorCompareValue::DequotedStrValue(text).isEmpty())
            return Fail(ACol, ARow, QStringLiteral("第%1行的%2不能为空字符串!").arg(ARow).arg(AWhich));
        return true;
    case vbtFloat:
        if (!ValueColorP::NumberOf(text))
            return Fail(ACol, ARow,
                        QStringLiteral("第%1行的%2不是有效的%3!").arg(ARow).arg(AWhich, QStringLiteral("数值")));
        return true;
    case vbtDateTime: {
        double moment = 0;
        // A moment of exactly 0 is refused along with text that cannot be converted.
        if (!TOrviFormatDateTime::TryStrToDateTime(TOrviColorCompareValue::DequotedStrValue(text), moment) ||
            moment == 0)
            return Fail(ACol, ARow,
                        QStringLiteral("第%1行的%2不是有效的%3!").arg(ARow).arg(AWhich, QStringLiteral("日期")));
        return true;
    }
    }
    return true;
}

// The operator is checked first, since the data type may have changed after it was chosen. The
// second value is checked only if the range uses one, so a plain ">" may leave that cell empty.
bool TValueColorView::CheckRange(int ARow, const TOrviValueColorItem &AItem)
{
    if (!ValueColorP::IsAcceptedOperator(AItem.ValueOperator, DataType()))
        return Fail(FColOpertor, ARow, QStringLiteral("第%1行的操作符和绑定字段数据类型不匹配!").arg(ARow));
    if (!CheckValue(FColLeftValue, ARow, QStringLiteral("值1")))
        return false;
    return !AItem.HasValue2() || CheckValue(FColRightValue, ARow, QStringLiteral("值2"));
}

// Stops at the first faulty row, so one message appears per attempt. Rows without a range are
// skipped, and gaps between filled rows do no harm.
bool TValueColorView::Check()
{
    for (int row = 1; row < gridRangeColor->RowCount(); ++row)
        if (const TOrviValueColorItem *range = FRangeColorGridCtrller->FindBindData(row);
            range && !CheckRange(row, *range))
            return false;
    return true;
}

// Only the default colour is still to be copied, as the ranges were changed in the clone while
// editing. The caller's object is not touched here; Execute assigns it after the dialog has
// closed.
bool TValueColorView::Save()
{
    if (!Check())
        return false;
    FOperateValueColor->DefColor = edtDefColor->Color();
    SetIsChanged(false);
    return true;
}
