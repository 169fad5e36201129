// The cell-type page of the format-cells dialog: sixteen cell kinds with
// their options and a live 3 x 3 preview grid.

#include "GxGridStyleDialog.h"

#include "CodePage.h"
#include "CommonDialogs.h"
#include "Exception.h"
#include "FormatSettings.h"
#include "GxCell.h"
#include "GxCellStyleScan_p.h"
#include "GxCheckBoxCell.h"
#include "GxComboBoxCell.h"
#include "GxCustomDataGrid.h"
#include "GxExceptionReporter.h"
#include "GxFont.h"
#include "GxGridRoutines.h"
#include "GxGridSelection.h"
#include "GxGridStyle.h"
#include "GxGridStyleDialog_p.h"
#include "GxIntList.h"
#include "GxMultiColumnCell.h"
#include "GxNumberSpinCell.h"

#include <QtCore/QFile>
#include <QtCore/QSaveFile>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStackedWidget>

using namespace GxGridStyleDialog;

namespace {

// Shared by the preview button and by cells newly turned into buttons in ApplyCellKind, so both
// get the same background.
constexpr TColor BtnFaceColor = 0xFF00000F; // clBtnFace
// 1,048,576 bytes. Both size checks use "greater than", so a file of exactly this length is still
// loaded.
constexpr qint64 MaxItemsFileSize = 1024 * 1024;
constexpr std::int32_t PreviewCol = 1, PreviewRow = 1;

// One row ties together a list entry, a cell kind and an options page. The row's index doubles as
// the row of lstCellType and the index in pgcCellType, so a single number moves between all three.
struct TCellKindRow
{
    const char16_t *Item;
    TGxCellType Kind;
    // Read through QLatin1String as the page's object name, so it has to stay within Latin-1; the
    // two char16_t texts carry the Chinese captions.
    const char *Page;
    const char16_t *Caption;
};

// Order matters: TCellKindPage names some of these positions, so inserting or moving a row means
// renumbering that enum too. cellDropDownList has no row of its own because it shares the combo
// box page and is told apart there by a check box.
constexpr TCellKindRow CellKindRows[] = {
    {u"常规", cellDefault, "tsCellTyleComm", u"常规"},
    {u"文本框", cellTextBox, "tsCellTyleText", u"文本"},
    {u"复选框", cellCheckBox, "tsCellTyleCheckBox", u"复选框"},
    {u"单选框", cellRadioBox, "tsCellTyleRadioCheck", u"单选框"},
    {u"组合框", cellComboBox, "tsCellTyleComboBox", u"组合框"},
    {u"数字旋钮", cellNumberSpin, "tsCellTypeNumberSpin", u"数字旋钮"},
    {u"图表型", cellChart, "tsCellTypeChart", u"图表"},
    {u"组合按钮", cellEllipsisBtn, "tsCellTypeEllipsisBtn", u"组合按钮"},
    {u"图片型", cellImageBox, "tsCellTypeImage", u"图片"},
    {u"日期选择框", cellCalendar, "tsCellTypeDate", u"日期"},
    {u"日期时间选择框", cellCalendarTime, "tsCellTypeDateTime", u"日期时间"},
    {u"财务金额型", cellCurrency, "tsCellTypeCurrency", u"财务"},
    {u"按钮", cellButton, "tsCellTypeButton", u"按钮型"},
    {u"超链接", cellHyperlink, "tsCellTypeHyperLink", u"超链接"},
    {u"多选框", cellMultiCheckBox, "tsCellTypeMultiCheckBox", u"多选框"},
    {u"密码框", cellPasswordBox, "tsCellTypePasswordBox", u"密码框"},
};
constexpr int CellKindCount = int(std::size(CellKindRows));

// Positions in CellKindRows for the pages the code treats specially. The first six count up from
// 0, so ckSpin is 5; then ckButton is set to 12 and ckMultiCheck to 14 to skip the rows between
// that need no name.
enum TCellKindPage : int { ckDefault, ckText, ckCheckBox, ckRadio, ckCombo, ckSpin, ckButton = 12, ckMultiCheck = 14 };

int RowOfKind(TGxCellType AKind)
{
    // The table would not find this kind, and the fallback below would then show a drop-down list
    // as a plain cell.
    if (AKind == cellDropDownList)
        return ckCombo;
    for (int row = 0; row < CellKindCount; ++row)
        if (CellKindRows[row].Kind == AKind)
            return row;
    // A kind that is missing from the table is shown on the plain page instead of giving an
    // invalid index.
    return ckDefault;
}

// The memo's lines as a list of lines reads them: no line for an empty
// memo, none for a final line break.
QStringList MemoLines(const QPlainTextEdit &AMemo)
{
    // split yields at least one element: "" gives one empty string, which is removed and leaves no
    // lines, while "a\nb\n" gives "a", "b" and "", which becomes two lines.
    QStringList lines = AMemo.toPlainText().split(u'\n');
    // Just one trailing empty string goes, so "a\n\n" still keeps its blank second line as an
    // item.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// A positive integer, else 1 (the edit then shows "1").
int PositiveIntOrOne(QLineEdit &AEdit)
{
    bool ok = false;
    // toInt clears ok for text that is no number and also for one too large for int, so both end
    // in the fallback of 1.
    const int value = AEdit.text().toInt(&ok);
    if (ok && value > 0)
        return value;
    // Changes the dialog as well as the result: setText emits textChanged when the text differs,
    // which reaches the handler connected to the edit.
    AEdit.setText(QStringLiteral("1"));
    return 1;
}

// A number, else 1 (the edit then shows "1").
double StepOrOne(QLineEdit &AEdit)
{
    // Only text that does not parse is replaced. Unlike PositiveIntOrOne, this applies no test of
    // sign or size to a parsed number.
    if (const std::optional<long double> value = plat::TryStrToFloat(AEdit.text()))
        return double(*value);
    AEdit.setText(QStringLiteral("1"));
    return 1;
}

// Loading and saving both ask for this one request, so the two dialogs offer the same text-file
// filter.
plat::TFileRequest ItemsFileRequest()
{
    return {QStringLiteral("文本文档(*.txt)|*.txt"), QString(), QStringLiteral("txt"), QString()};
}

// The Exception is built only to be handed to the reporter and is not thrown, so callers go on to
// return normally with the memo as it was.
void ReportItemsFileError(const QString &AMessage) { ReportGxException(Exception(AMessage)); }

} // namespace

// The order is fixed: the stack must exist before its pages are added, and the pages before the
// item controls and the grid, which look up their parents by page index.
void TGxGridStyleDialog::CreateCellTypePage(QWidget &APage)
{
    FCellType.lstCellType = At(new QListWidget(&APage), 8, 8, 110, 262);
    for (const TCellKindRow &row : CellKindRows)
        FCellType.lstCellType->addItem(QString::fromUtf16(row.Item));
    FCellType.pgcCellType = At(new QStackedWidget(&APage), 126, 8, 370, 262);
    CreateCellTypeSubPages();
    CreateItemControls();
    // There is a single preview grid for all kinds. It starts on the text page, and
    // lstCellTypeClick moves it to whichever page is chosen.
    auto *grid = new TVornDataGrid(FCellType.pgcCellType->widget(ckText));
    grid->SetColCount(3);
    grid->SetRowCount(3);
    grid->SetDefaultColWidth(73);
    // Three columns of 73 take 219 of the 240 pixels. The top at 150 lies just below the item
    // controls, whose lowest panel ends at 128 + 21 = 149.
    grid->setGeometry(0, 150, 240, 100);
    FCellType.gridCellType = grid;
}

// Adding the pages in table order is what makes a stack index equal a row of CellKindRows;
// ActiveCellKind and the ck constants depend on it.
void TGxGridStyleDialog::CreateCellTypeSubPages()
{
    for (const TCellKindRow &row : CellKindRows) {
        // Created without a parent because addWidget hands the page to the stack, which then owns
        // it.
        auto *page = new QWidget;
        page->setObjectName(QLatin1String(row.Page));
        Caption(*page, QString::fromUtf16(row.Caption), 0, 0);
        FCellType.pgcCellType->addWidget(page);
    }
    // Valid only after the loop above, since widget() returns null for an index that has no page
    // yet and the result is dereferenced.
    const auto page = [this](int ARow) -> QWidget & { return *FCellType.pgcCellType->widget(ARow); };
    Caption(page(ckDefault), QStringLiteral("常规单元格，没有任何单元格类型"), 0, 24);
    FCellType.chkCellTypeWrapText = At(new QCheckBox(QStringLiteral("自动换行(&W)"), &page(ckText)), 0, 24, 200, 17);
    Caption(page(ckCheckBox), QStringLiteral("标题内容:"), 0, 26);
    FCellType.edtCheckBoxTitle = At(new QLineEdit(&page(ckCheckBox)), 70, 22, 200, 21);
    FCellType.chkIsDropItemList = At(new QCheckBox(QStringLiteral("内容不允许被编辑"), &page(ckCombo)), 0, 128, 200, 17);
    CreateSpinControls(page(ckSpin));
    Caption(page(ckButton), QStringLiteral("标题"), 0, 26);
    FCellType.edtBtnCaption = At(new QLineEdit(&page(ckButton)), 40, 22, 200, 21);
}

// Only the number spin is offered: the date and time buttons and the unit box are created but
// hidden, which leaves rbNumberSpin, already checked, as the one visible choice.
void TGxGridStyleDialog::CreateSpinControls(QWidget &APage)
{
    FCellType.rbDateSpin = At(new QRadioButton(QStringLiteral("日期旋钮"), &APage), 0, 22, 90, 17);
    FCellType.rbTimeSpin = At(new QRadioButton(QStringLiteral("时间旋钮"), &APage), 96, 22, 90, 17);
    FCellType.rbNumberSpin = At(new QRadioButton(QStringLiteral("数字旋钮"), &APage), 192, 22, 90, 17);
    FCellType.rbNumberSpin->setChecked(true);
    FCellType.rbDateSpin->hide();
    FCellType.rbTimeSpin->hide();
    Caption(APage, QStringLiteral("步进值"), 0, 50);
    FCellType.edtSetpValue = At(new QLineEdit(QStringLiteral("1"), &APage), 50, 46, 100, 21);
    FCellType.cbbSpinUnit = At(new QComboBox(&APage), 160, 46, 80, 20);
    FCellType.cbbSpinUnit->addItems({QStringLiteral("秒"), QStringLiteral("分钟"), QStringLiteral("小时"), QStringLiteral("天")});
    FCellType.cbbSpinUnit->hide();
    // The extra "." goes with the fractional steps that StepOrOne reads; the column count edit
    // gets no such character because it holds a whole number.
    new TGxDigitKeyFilter(*FCellType.edtSetpValue, QStringLiteral("."));
}

// The memo with its buttons and the column count exist once and serve the radio, multi-check and
// combo pages. They start on the radio page and PlaceItemControls moves them, so the typed lines
// survive a switch between these kinds.
void TGxGridStyleDialog::CreateItemControls()
{
    QWidget &radio = *FCellType.pgcCellType->widget(ckRadio);
    FCellType.pnlItems = At(new QWidget(&radio), 0, 20, 370, 106);
    Caption(*FCellType.pnlItems, QStringLiteral("输入需要添加内容项:"), 0, 0);
    FCellType.mmoItems = At(new QPlainTextEdit(FCellType.pnlItems), 0, 16, 280, 88);
    FCellType.btnLoadItems = At(new QPushButton(QStringLiteral("加载文件"), FCellType.pnlItems), 288, 16, 75, 23);
    FCellType.btnSaveFile = At(new QPushButton(QStringLiteral("保存文件"), FCellType.pnlItems), 288, 46, 75, 23);
    FCellType.btnCellTypeRefresh = At(new QPushButton(QStringLiteral("应用"), FCellType.pnlItems), 288, 76, 75, 23);
    // A panel apart from pnlItems, so that it can be hidden on the combo page, where
    // chkIsDropItemList sits at the same position, 0, 128.
    FCellType.pnlColumnCount = At(new QWidget(&radio), 0, 128, 200, 21);
    Caption(*FCellType.pnlColumnCount, QStringLiteral("分"), 0, 3);
    FCellType.edtRadioColumnCount = At(new QLineEdit(QStringLiteral("1"), FCellType.pnlColumnCount), 16, 0, 40, 21);
    Caption(*FCellType.pnlColumnCount, QStringLiteral("栏显示"), 60, 3);
    // The callback runs the same refresh as btnCellTypeRefresh, so the preview can also be renewed
    // from within this edit.
    new TGxDigitKeyFilter(*FCellType.edtRadioColumnCount, {}, [this] { btnCellTypeRefreshClick(); });
}

void TGxGridStyleDialog::ConnectCellTypePage()
{
    connect(FCellType.lstCellType, &QListWidget::currentRowChanged, this, [this] { lstCellTypeClick(); });
    // clicked is emitted for user actions and not by setChecked, so this handler needs no check of
    // what MarkModified returns.
    connect(FCellType.chkCellTypeWrapText, &QCheckBox::clicked, this, [this](bool AChecked) {
        MarkModified(FModify.CellType);
        FCellType.gridCellType->GetCells(PreviewCol, PreviewRow).GetStyle().SetWrapText(AChecked);
    });
    connect(FCellType.edtCheckBoxTitle, &QLineEdit::textChanged, this, [this](const QString &AText) {
        // A false result means the change is not to be handled as an edit by the user, so the
        // preview is left alone.
        if (!MarkModified(FModify.CellType))
            return;
        // The preview may hold another kind while the title changes, for instance when options are
        // loaded before the page is prepared; the cast then gives null and the text waits in the
        // edit for PreparePreviewCell.
        if (auto *cell = dynamic_cast<TGxCheckBoxCell *>(&PreviewCell()))
            cell->SetCaption(AText);
        FCellType.gridCellType->update();
    });
    // Typing items, ticking the drop-down box or changing the count only marks the page. The
    // preview catches up at the next btnCellTypeRefreshClick.
    connect(FCellType.mmoItems, &QPlainTextEdit::textChanged, this, Marker(FModify.CellType));
    connect(FCellType.chkIsDropItemList, &QCheckBox::stateChanged, this, Marker(FModify.CellType));
    connect(FCellType.edtRadioColumnCount, &QLineEdit::textChanged, this, Marker(FModify.CellType));
    connect(FCellType.btnCellTypeRefresh, &QPushButton::clicked, this, [this] { btnCellTypeRefreshClick(); });
    connect(FCellType.rbNumberSpin, &QRadioButton::clicked, this, [this] { NumberSpinClick(); });
    connect(FCellType.edtSetpValue, &QLineEdit::textChanged, this, [this] {
        if (MarkModified(FModify.CellType))
            Updating([this] {
                const float step = float(StepOrOne(*FCellType.edtSetpValue));
                if (auto *cell = dynamic_cast<TGxNumberSpinCell *>(&PreviewCell()))
                    cell->SetStep(step);
            });
    });
    connect(FCellType.edtBtnCaption, &QLineEdit::textChanged, this, [this](const QString &AText) {
        // The result is ignored on purpose of flow: a caption set by code goes to the preview cell
        // just like a typed one, which PrepareButtonPreview has to allow for.
        MarkModified(FModify.CellType);
        FCellType.gridCellType->GetCells(PreviewCol, PreviewRow).SetText(AText);
    });
    connect(FCellType.btnLoadItems, &QPushButton::clicked, this, [this] { btnLoadItemsClick(); });
    connect(FCellType.btnSaveFile, &QPushButton::clicked, this, [this] { btnSaveFileClick(); });
}

// Looked up on each call instead of being stored, so a caller gets the cell as it stands after any
// change of kind.
TGxCell &TGxGridStyleDialog::PreviewCell() const { return FCellType.gridCellType->GetCells(PreviewCol, PreviewRow); }

void TGxGridStyleDialog::LoadCellTypePage()
{
    if (!BeginPageLoad(gspCellType))
        return;
    // Height 0 collapses the row below the preview cell.
    FCellType.gridCellType->SetRowHeights(2, 0);
    TGxMixedValue<TGxCellType> kind;
    GxScanCells(*FCurGrid, *FSelectColList, *FSelectRowList, [&](const TGxScannedCell &ACell) {
        kind.Take(FCurGrid->GetCellTypes(ACell.Col, ACell.Row));
        // The scan needs to go on only while one kind has been seen; a second, different kind
        // settles the answer.
        return !kind.Mixed();
    });
    const TGxCell *first = FirstCell();
    // Must be set before the options are loaded and the page is prepared, because both may copy it
    // into the button caption. With no first cell it is empty.
    FCurGridCurrentCellText = first ? first->GetText() : QString();
    if (kind.Mixed()) {
        // A selection of several kinds opens on the plain page and loads no options, since no
        // single cell could speak for it.
        FCellType.lstCellType->setCurrentRow(ckDefault);
    } else {
        FCellType.lstCellType->setCurrentRow(RowOfKind(kind.Value()));
        LoadCellTypeOptions(kind.Value());
    }
    // Called directly because setCurrentRow emits no signal when the row was already current, and
    // the preview would then keep its former state.
    lstCellTypeClick();
}

// The options of the cell at the first selected column and row.
void TGxGridStyleDialog::LoadCellTypeOptions(TGxCellType AKind)
{
    // Items(0) below needs an entry in both lists.
    if (FSelectColList->Count() == 0 || FSelectRowList->Count() == 0)
        return;
    const auto col = std::int32_t(FSelectColList->Items(0)), row = std::int32_t(FSelectRowList->Items(0));
    TGxCell &cell = FCurGrid->GetCells(col, row);
    // One item per line, the form in which MemoLines takes them apart again when they are applied.
    const auto itemsToMemo = [&] {
        QStringList items;
        for (std::int32_t i = 0; i < cell.GetItemCount(); ++i)
            items << cell.GetItem(i);
        FCellType.mmoItems->setPlainText(items.join(u'\n'));
    };
    switch (AKind) {
    case cellCheckBox: FCellType.edtCheckBoxTitle->setText(FCurGrid->GetCheckBoxCells(col, row).Caption()); break;
    case cellComboBox:
    case cellDropDownList:
        // On the shared combo page this box is all that separates the two kinds, so it must match
        // the loaded cell or ActiveCellKind would apply the other one.
        FCellType.chkIsDropItemList->setChecked(AKind == cellDropDownList);
        itemsToMemo();
        break;
    case cellNumberSpin:
        FCellType.edtSetpValue->setText(plat::FloatToStrF(FCurGrid->GetNumberSpinCells(col, row).Step(), plat::TFloatFormat::ffGeneral, 15, 0));
        break;
    case cellRadioBox:
    case cellMultiCheckBox:
        FCellType.edtRadioColumnCount->setText(QString::number(FCurGrid->GetMultiColumnCells(col, row).ColumnCount()));
        itemsToMemo();
        break;
    case cellButton:
        // The caption is a cell's own text, so it is loaded and open to editing only when the
        // selection is a single cell.
        FCellType.edtBtnCaption->setText(FIsSelectionACell ? FCurGridCurrentCellText : QString());
        FCellType.edtBtnCaption->setEnabled(FIsSelectionACell);
        break;
    default: break;
    }
}

TGxCellType TGxGridStyleDialog::ActiveCellKind() const
{
    // Taken from the visible page, not from the list. On page 4 the check box decides between
    // cellDropDownList and cellComboBox; any other page reads its table row, so page 14 gives
    // cellMultiCheckBox.
    const int row = FCellType.pgcCellType->currentIndex();
    if (row == ckCombo)
        return FCellType.chkIsDropItemList->isChecked() ? cellDropDownList : cellComboBox;
    return CellKindRows[row].Kind;
}

void TGxGridStyleDialog::lstCellTypeClick()
{
    const int row = FCellType.lstCellType->currentRow();
    // With no current item the row is -1, which would index before the start of CellKindRows.
    if (row < 0)
        return;
    MarkModified(FModify.CellType);
    // Has to come before PreparePreviewCell, which can call btnCellTypeRefreshClick, and that
    // reads the current page to decide how to fill the cell.
    FCellType.pgcCellType->setCurrentIndex(row);
    TVornDataGrid &preview = *FCellType.gridCellType;
    // Undoes the hiding done by PrepareButtonPreview when the previous choice was the button page.
    preview.Selection().SetVisible(true);
    // The plain page shows only its caption, so the grid stays behind on the page it was on.
    if (row != ckDefault) {
        preview.setParent(FCellType.pgcCellType->widget(row));
        // setParent hides a widget that changes its parent, so it has to be shown again.
        preview.show();
    }
    PreparePreviewCell(CellKindRows[row].Kind);
}

void TGxGridStyleDialog::PlaceItemControls(QWidget &APage, bool AColumnCount)
{
    FCellType.pnlItems->setParent(&APage);
    // Needed after the move for the same reason as the grid: a reparented widget is hidden.
    FCellType.pnlItems->show();
    FCellType.pnlColumnCount->setParent(&APage);
    FCellType.pnlColumnCount->setVisible(AColumnCount);
}

void TGxGridStyleDialog::PreparePreviewCell(TGxCellType AKind)
{
    TVornDataGrid &preview = *FCellType.gridCellType;
    const auto setKind = [&] { preview.SetCellTypes(PreviewCol, PreviewRow, AKind); };
    // Fetches the cell anew at each use, so that code after setKind works on the cell as it is
    // then and not on a reference taken earlier.
    const auto cell = [&]() -> TGxCell & { return preview.GetCells(PreviewCol, PreviewRow); };
    QWidget &page = *FCellType.pgcCellType->widget(RowOfKind(AKind));
    switch (AKind) {
    case cellDefault: return;
    case cellTextBox:
        setKind();
        preview.SetRowHeights(PreviewRow, 34);
        cell().SetText(QStringLiteral("文本框，勾选自动换行复选框，当单元格文本超过一行长度时会自动换行"));
        break;
    case cellCheckBox:
        setKind();
        preview.SetRowHeights(PreviewRow, 17);
        preview.GetCheckBoxCells(PreviewCol, PreviewRow).SetChecked(true);
        // Taken from the edit, so a title loaded or typed before survives a visit to another kind.
        preview.GetCheckBoxCells(PreviewCol, PreviewRow).SetCaption(FCellType.edtCheckBoxTitle->text());
        break;
    case cellRadioBox:
    case cellMultiCheckBox:
        // Content left by the previous kind is dropped before the switch; the refresh below then
        // fills the cell from the memo.
        cell().Clear();
        setKind();
        PlaceItemControls(page, true);
        btnCellTypeRefreshClick();
        break;
    // No setKind here, because AKind is cellComboBox even when the drop-down box is ticked. The
    // refresh sets the kind from ActiveCellKind, which takes the box into account.
    case cellComboBox:
        preview.SetRowHeights(PreviewRow, 17);
        PlaceItemControls(page, false);
        cell().SetText(QString());
        btnCellTypeRefreshClick();
        break;
    case cellNumberSpin:
        cell().Clear();
        setKind();
        preview.SetRowHeights(PreviewRow, 26);
        NumberSpinClick();
        break;
    case cellChart:
        setKind();
        preview.SetRowHeights(PreviewRow, 17);
        break;
    case cellEllipsisBtn:
        setKind();
        preview.SetRowHeights(PreviewRow, 17);
        cell().SetText(QStringLiteral("按钮框"));
        break;
    case cellImageBox: setKind(); break;
    case cellCalendar:
    case cellCalendarTime:
        cell().Clear();
        setKind();
        preview.SetRowHeights(PreviewRow, 17);
        break;
    case cellCurrency:
        cell().SetAsInteger(8888888);
        setKind();
        preview.SetRowHeights(PreviewRow, 34);
        break;
    case cellButton:
        setKind();
        PrepareButtonPreview();
        break;
    case cellHyperlink:
        // A sample link is supplied only for an empty cell; existing text stays as the link's
        // text.
        if (cell().GetText().isEmpty())
            cell().SetText(QStringLiteral("https://www.example.com/"));
        setKind();
        cell().GetStyle().Font().SetColor(0xFF0000);
        // The underline is added to the styles already set, so bold or italic would remain.
        // ApplyCellKind treats the real cells the same way.
        cell().GetStyle().Font().SetStyle(cell().GetStyle().FontStyle() + TFontStyles{fsUnderline});
        break;
    case cellPasswordBox:
        cell().Clear();
        setKind();
        cell().SetText(QStringLiteral("password"));
        // The password page is neither an item page nor the combo page, so this call only selects
        // the preview cell and repaints.
        btnCellTypeRefreshClick();
        break;
    default: break;
    }
    preview.update();
}

void TGxGridStyleDialog::PrepareButtonPreview()
{
    TVornDataGrid &preview = *FCellType.gridCellType;
    preview.SetRowHeights(PreviewRow, 17);
    const bool one = OtherPageAllowed();
    // May fire textChanged, whose handler writes the caption into the preview cell.
    FCellType.edtBtnCaption->setText(one ? FCurGridCurrentCellText : QString());
    FCellType.edtBtnCaption->setEnabled(one);
    TGxCell &cell = preview.GetCells(PreviewCol, PreviewRow);
    // Set after the edit, since clearing the edit could have blanked the cell; without a caption
    // to edit, the preview then still shows 按钮.
    cell.SetText(one ? FCellType.edtBtnCaption->text() : QStringLiteral("按钮"));
    cell.GetStyle().SetBgColor(BtnFaceColor);
    preview.Selection().SetVisible(false);
}

// Limits the count to the number of items and writes the result back to the edit. A count of 5
// with three lines becomes 3; with no lines at all it stays 5.
int TGxGridStyleDialog::ItemColumnCount()
{
    int count = PositiveIntOrOne(*FCellType.edtRadioColumnCount);
    const qsizetype lines = MemoLines(*FCellType.mmoItems).size();
    if (lines > 0 && lines < count) {
        count = int(lines);
        FCellType.edtRadioColumnCount->setText(QString::number(count));
    }
    return count;
}

void TGxGridStyleDialog::btnCellTypeRefreshClick()
{
    TVornDataGrid &preview = *FCellType.gridCellType;
    const QStringList lines = MemoLines(*FCellType.mmoItems);
    const int page = FCellType.pgcCellType->currentIndex();
    if (page == ckRadio || page == ckMultiCheck) {
        TGxMultiColumnCell &cell = preview.GetMultiColumnCells(PreviewCol, PreviewRow);
        // Cleared first so that repeated refreshes replace the items instead of piling them up.
        cell.ClearItems();
        cell.SetColumnCount(ItemColumnCount());
        for (const QString &line : lines)
            cell.AddItem(line);
        // 17 pixels for each item: three lines give 51, and an empty memo still gives 17, so the
        // row does not vanish.
        preview.SetRowHeights(PreviewRow, 17 * std::max<int>(1, int(lines.size())));
    } else if (page == ckCombo) {
        // The kind is set before the combo cell is fetched, and this is where a ticked drop-down
        // box reaches the preview.
        preview.SetCellTypes(PreviewCol, PreviewRow, ActiveCellKind());
        TGxComboBoxCell &cell = preview.GetComboBoxCells(PreviewCol, PreviewRow);
        cell.ClearItems();
        for (const QString &line : lines)
            cell.AddItem(line);
    }
    preview.Selection().Select(QRect(PreviewCol, PreviewRow, 1, 1), false);
    preview.update();
}

void TGxGridStyleDialog::NumberSpinClick()
{
    // StepOrOne can rewrite the step edit, so the work runs inside Updating as it does in that
    // edit's own handler.
    Updating([this] {
        TGxNumberSpinCell &cell = FCellType.gridCellType->GetNumberSpinCells(PreviewCol, PreviewRow);
        cell.GetStyle().SetFormatString(QString());
        cell.SetStep(float(StepOrOne(*FCellType.edtSetpValue)));
        FCellType.cbbSpinUnit->hide();
    });
}

void TGxGridStyleDialog::ApplyCellType()
{
    // An untouched page must leave the cells alone, or a selection of several kinds would be
    // turned into whatever page is showing.
    if (!FModify.CellType)
        return;
    const int page = FCellType.pgcCellType->currentIndex();
    // Worked out once before the loop, because ItemColumnCount may correct the edit. Kinds without
    // columns get 1 and do not use it.
    const int columns = page == ckRadio || page == ckMultiCheck ? ItemColumnCount() : 1;
    const TGxCellType kind = ActiveCellKind();
    // The selection is each chosen column crossed with each chosen row: two columns and three rows
    // make six cells.
    for (int c = 0; c < FSelectColList->Count(); ++c)
        for (int r = 0; r < FSelectRowList->Count(); ++r) {
            const auto col = std::int32_t(FSelectColList->Items(c)), row = std::int32_t(FSelectRowList->Items(r));
            const TGxCell &cell = FCurGrid->GetCells(col, row);
            // Of a merged block only the main cell is changed; the cells it covers are skipped.
            if (!cell.United() || FCurGrid->IsUnionMainCell(cell))
                ApplyCellKind(col, row, kind, columns);
        }
}

void TGxGridStyleDialog::ApplyCellKind(std::int32_t ACol, std::int32_t ARow, TGxCellType AKind, int AColumnCount)
{
    const QStringList lines = MemoLines(*FCellType.mmoItems);
    const auto setItems = [&](TGxCell &ACell) {
        ACell.ClearItems();
        for (const QString &line : lines)
            ACell.AddItem(line);
    };
    // The button is left out so that its case can still see the cell's former kind. For the others
    // the kind must be set here, before their options are written below.
    if (AKind != cellButton)
        FCurGrid->SetCellTypes(ACol, ARow, AKind);
    switch (AKind) {
    case cellTextBox:
        FCurGrid->GetCells(ACol, ARow).GetStyle().SetWrapText(FCellType.chkCellTypeWrapText->isChecked());
        FHasSavedWrapText = true;
        break;
    case cellCheckBox: FCurGrid->GetCheckBoxCells(ACol, ARow).SetCaption(FCellType.edtCheckBoxTitle->text()); break;
    case cellRadioBox:
    case cellMultiCheckBox:
        FCurGrid->GetMultiColumnCells(ACol, ARow).SetColumnCount(AColumnCount);
        setItems(FCurGrid->GetCells(ACol, ARow));
        break;
    case cellComboBox:
    case cellDropDownList: setItems(FCurGrid->GetCells(ACol, ARow)); break;
    case cellNumberSpin:
        FCurGrid->GetNumberSpinCells(ACol, ARow).SetStep(float(StepOrOne(*FCellType.edtSetpValue)));
        break;
    case cellButton:
        // The button background is given only to a cell that becomes a button now; one that
        // already was a button keeps the colour it has.
        if (FCurGrid->GetCellTypes(ACol, ARow) != cellButton) {
            FCurGrid->SetCellTypes(ACol, ARow, cellButton);
            FCurGrid->GetCells(ACol, ARow).GetStyle().SetBgColor(BtnFaceColor);
        }
        // Under the opposite condition PrepareButtonPreview empties and disables the caption edit,
        // and writing it would blank the text of the cells.
        if (OtherPageAllowed())
            FCurGrid->GetCells(ACol, ARow).SetText(FCellType.edtBtnCaption->text());
        break;
    case cellHyperlink: {
        TGxGridStyle &style = FCurGrid->GetCells(ACol, ARow).GetStyle();
        style.Font().SetColor(0xFF0000);
        style.Font().SetStyle(style.FontStyle() + TFontStyles{fsUnderline});
        break;
    }
    // Kinds such as the chart, image and date boxes have no options here; setting the kind above
    // was enough.
    default: break;
    }
}

// At most 1 MiB, decoded by its byte-order mark, else as ANSI text; a file
// that cannot be read or is larger is refused and the memo keeps its text.
void TGxGridStyleDialog::btnLoadItemsClick()
{
    const std::optional<QString> path = plat::Dialogs().OpenFile(ItemsFileRequest());
    if (!path)
        return;
    QFile file(*path);
    if (!file.open(QIODevice::ReadOnly))
        return ReportItemsFileError(QStringLiteral("无法读取文件 %1").arg(*path));
    // Refuses an oversized file before any of it is read into memory.
    if (file.size() > MaxItemsFileSize)
        return ReportItemsFileError(QStringLiteral("文件 %1 超过 1 MB，未加载").arg(*path));
    // One byte more than the limit is requested, so that a file which grew after the size check,
    // or reports no true size, is still caught by the next test.
    const QByteArray bytes = file.read(MaxItemsFileSize + 1);
    if (bytes.size() > MaxItemsFileSize)
        return ReportItemsFileError(QStringLiteral("文件 %1 超过 1 MB，未加载").arg(*path));
    QString text = GxDecodeText(bytes);
    // The pairs must go first: "a\r\nb" becomes "a\nb", whereas replacing single "\r" first would
    // produce "a\n\nb" and an extra blank item.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    // Marks the page through the memo's textChanged; the preview shows the new items only after a
    // refresh.
    FCellType.mmoItems->setPlainText(text);
}

// In the ANSI code page, one line break after every line, through a
// temporary file so that a failed write leaves the old file whole.
void TGxGridStyleDialog::btnSaveFileClick()
{
    const std::optional<QString> path = plat::Dialogs().SaveFile(ItemsFileRequest());
    if (!path)
        return;
    QString text;
    // Taking the lines from MemoLines means a final line break is not doubled, and an empty memo
    // produces an empty file.
    for (const QString &line : MemoLines(*FCellType.mmoItems))
        text += line + QStringLiteral("\r\n");
    QSaveFile file(*path);
    // The tests run left to right and stop at the first failure. Only commit puts the new content
    // in place of the target, so leaving before it discards the temporary file.
    if (!file.open(QIODevice::WriteOnly) || file.write(plat::ToAnsi(text)) < 0 || !file.commit())
        ReportItemsFileError(QStringLiteral("无法保存文件 %1").arg(*path));
}
