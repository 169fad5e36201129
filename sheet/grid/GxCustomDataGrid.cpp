#include "GxCustomDataGrid.h"

#include "CellClassManager.h"
#include "GxCellGroups.h"
#include "GxComboItems.h"
#include "GxDataGridColumn.h"
#include "GxDataHeaderCell.h"
#include "GxExceptionReporter.h"
#include "GxFooterGrid.h"
#include "GxFormulaFunction.h"
#include "GxFormulaName.h"
#include "GxGridCalcExpress.h"
#include "GxGridCommander.h"
#include "GxGridExcelRW.h"
#include "GxGridFormulas.h"
#include "GxGridRange.h"
#include "GxGridStyle.h"
#include "GxGridTextDocument.h"
#include "VornSheetPageSetup.h"

#include <QtCore/QLoggingCategory>
#include <QtGui/QContextMenuEvent>
#include <QtWidgets/QMenu>

#include <algorithm>

namespace {

Q_LOGGING_CATEGORY(lcGxDataGrid, "quill.sheet.datagrid")

} // namespace

TGxCustomDataGrid::TGxCustomDataGrid(QWidget *AParent) : TGxCustomDataGrid(AParent, nullptr)
{
}

TGxCustomDataGrid::TGxCustomDataGrid(QWidget *AParent, TGxGridFormulas *ASharedFormulas)
    : TGxCustomGrid(AParent), FPageSetup(std::make_unique<TVornSheetPageSetup>(*this)),
      FCellGroups(std::make_unique<TGxCellGroups>(*this))
{
    FPrintRange = &FPageSetup->PrintRange();
    if (ASharedFormulas) {
        FGridFormulas = ASharedFormulas;
    } else {
        FOwnFormulas = std::make_unique<TGxDataGridFormulas>(*this);
        FGridFormulas = FOwnFormulas.get();
    }
    FDefaultPopupMenu = std::make_unique<QMenu>();
    FDefaultPopupMenu->setObjectName(QStringLiteral("DefaultPopupMenu"));
    FPopupMenu = FDefaultPopupMenu.get();
    CellClass().SetDefaultFixedCellClass(&GetDefaultFixedCellClass());
    SetDefaultFixedRowHeight(19);
    SetOptionsEx(OptionsEx() + TGridOptionsEx{goxSupportFormula, goxAutoCalculate});
}

// The clipboard keeps the rendered copy before the reset gives it up; the
// footer goes first (its cells hand their codes back to these formulas),
// then the cells, while the formulas still exist.
TGxCustomDataGrid::~TGxCustomDataGrid()
{
    FlushClipboard();
    FCellGroups->Clear();
    std::unique_ptr<TGxFooterGrid> footer(std::exchange(FFooter, nullptr));
    footer.reset();
    ClearColumnFormulas();
    Reset();
}

void TGxCustomDataGrid::SetGridFormulas(std::unique_ptr<TGxGridFormulas> AFormulas)
{
    FOwnFormulas = std::move(AFormulas);
    FGridFormulas = FOwnFormulas.get();
}

void TGxCustomDataGrid::SetPageSetup(const TGxCustomPageSetup &AValue)
{
    FPageSetup->Assign(AValue);
}

TGxCellType TGxCustomDataGrid::GetCellTypes(std::int32_t ACol, std::int32_t ARow)
{
    return TGxCellType(GetCells(ACol, ARow).GetCellType());
}

bool TGxCustomDataGrid::CanSetCellType(std::int32_t, std::int32_t, TGxCellType)
{
    return true;
}

void TGxCustomDataGrid::SetCellTypes(std::int32_t ACol, std::int32_t ARow, TGxCellType ACellType)
{
    if (!CanSetCellType(ACol, ARow, ACellType))
        return;
    if (ACellType == cellDefault) {
        CellClass().Clear(ACol, ARow);
        return;
    }
    const TGxCellClass *cellClass = TGxCellTypeManager::CellClass(ACellType);
    if (!cellClass) {
        qCWarning(lcGxDataGrid) << "no cell class for kind" << int(ACellType);
        return;
    }
    CellClass().SetCellClass(ACol, ARow, *cellClass);
    TGxCell &cell = GetCells(ACol, ARow);
    const QString format = TGxDataGridColumn::DefaultFormatOf(ACellType);
    if (!format.isEmpty() && cell.GetRealStyle(uaFormat).FormatString().isEmpty())
        cell.GetStyle().SetFormatString(format);
}

TGxCell *TGxCustomDataGrid::GetFooterCells(std::int32_t ACol, std::int32_t ARow)
{
    return FFooter ? &FFooter->GetCells(ACol, ARow + FFooter->FixedRowCount()) : nullptr;
}

TGxDataGridColumn &TGxCustomDataGrid::Columns(std::int32_t ACol)
{
    return static_cast<TGxDataGridColumn &>(GetColumns(ACol));
}

std::unique_ptr<TGxGridColumn> TGxCustomDataGrid::CreateColumnObject(std::int32_t ACol)
{
    return std::make_unique<TGxDataGridColumn>(*this, ACol);
}

TGxDataGridColumn &TGxCustomDataGrid::ColumnByName(const QString &AColName)
{
    TGxDataGridColumn *column = nullptr;
    if (!FindColumnByName(AColName, column))
        throw EPlainError(QStringLiteral("can not find column [%1]").arg(AColName));
    return *column;
}

bool TGxCustomDataGrid::FindColumnByName(const QString &AColName, TGxDataGridColumn *&AColumn) const
{
    AColumn = nullptr;
    if (AColName.isEmpty())
        return false;
    for (std::int32_t col = 0; col < ColCount(); ++col) {
        TGxGridColumn *column = ColumnIfAny(col);
        if (column && column->ColName.compare(AColName, Qt::CaseInsensitive) == 0) {
            AColumn = static_cast<TGxDataGridColumn *>(column);
            return true;
        }
    }
    return false;
}

namespace {

QAction *GxFindMenuItem(QMenu &AMenu, const QString &ACaption)
{
    const QList<QAction *> actions = AMenu.actions();
    const auto found = std::find_if(actions.begin(), actions.end(),
                                    [&ACaption](QAction *AAction) { return AAction->text() == ACaption; });
    return found == actions.end() ? nullptr : *found;
}

// The submenu under AItem, made when the item has none yet.
QMenu &GxSubMenu(QMenu &AParent, QAction &AItem)
{
    if (!AItem.menu()) {
        auto sub = std::make_unique<QMenu>(AItem.text(), &AParent);
        AItem.setMenu(sub.release()); // owned by its parent menu
    }
    return *AItem.menu();
}

} // namespace

QAction *TGxCustomDataGrid::AddPopupMenu(const QString &APath, std::function<void(QAction *)> AExecuter, int ATag,
                                         bool AChecked)
{
    if (!FPopupMenu)
        throw EPlainError(QStringLiteral("PopupMenu is nil"));
    const QStringList parts = APath.split(u'\\');
    QMenu *menu = FPopupMenu;
    QAction *item = nullptr;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0)
            menu = &GxSubMenu(*menu, *item);
        const QString &part = parts[i];
        item = part == QStringView(MenuSeparator) ? menu->addSeparator() : GxFindMenuItem(*menu, part);
        if (!item)
            item = menu->addAction(part);
    }
    if (AExecuter)
        QObject::connect(item, &QAction::triggered, item, [AExecuter, item] { AExecuter(item); });
    item->setData(ATag);
    item->setCheckable(AChecked || item->isCheckable());
    item->setChecked(AChecked);
    return item;
}

void TGxCustomDataGrid::RemovePopupMenum(const QString &APath)
{
    if (!FPopupMenu)
        return;
    QMenu *menu = FPopupMenu;
    QAction *item = nullptr;
    for (const QString &part : APath.split(u'\\')) {
        if (item && !(menu = item->menu()))
            return;
        if (!(item = GxFindMenuItem(*menu, part)))
            return;
    }
    if (item && item->menu() && item->menu()->parent() == menu)
        std::unique_ptr<QMenu> owned(item->menu());
    else if (item)
        std::unique_ptr<QAction> owned(item);
}

void TGxCustomDataGrid::SetShowDefaultPopupMenu(bool AValue)
{
    if (AValue == FShowDefaultPopupMenu)
        return;
    FShowDefaultPopupMenu = AValue;
    if (AValue)
        FPopupMenu = FDefaultPopupMenu.get();
    else if (FPopupMenu == FDefaultPopupMenu.get())
        FPopupMenu = nullptr;
}

void TGxCustomDataGrid::SetShowHeaderMenu(bool AValue)
{
    if (AValue == FShowHeaderMenu)
        return;
    FShowHeaderMenu = AValue;
    if (AValue && !FHeaderMenu)
        CreateHeaderMenu();
    InvalidateRow(FixedRowCount() - 1, 1);
}

void TGxCustomDataGrid::CreateHeaderMenu()
{
    FHeaderMenu = std::make_unique<QMenu>();
    for (const auto &[caption, tag] : {std::pair{u"升序", HeaderMenuAscendingTag}, {u"降序", HeaderMenuDescendingTag}}) {
        QAction *item = FHeaderMenu->addAction(QString::fromUtf16(caption));
        item->setData(tag);
        QObject::connect(item, &QAction::triggered, item, [this, item] { HeaderMenuClicked(item); });
    }
}

void TGxCustomDataGrid::HeaderMenuClicked(QAction *AItem)
{
    SortByColumn(CurCol(), AItem->data().toInt() == HeaderMenuAscendingTag);
}

void TGxCustomDataGrid::SortByColumn(std::int32_t ACol, bool AAscending)
{
    SortRow(ACol, AAscending);
}

bool TGxCustomDataGrid::DoHeaderMenuClick(std::int32_t ACol)
{
    bool handled = false;
    if (OnHeaderMenuClick)
        OnHeaderMenuClick(this, ACol, handled);
    return handled;
}

void TGxCustomDataGrid::SetCommander(std::unique_ptr<TGxGridCommander> ACommander)
{
    FGridCommander = std::move(ACommander);
}

void TGxCustomDataGrid::contextMenuEvent(QContextMenuEvent *AEvent)
{
    if (FPopupMenu)
        FPopupMenu->popup(AEvent->globalPos());
    else
        TGxCustomGrid::contextMenuEvent(AEvent);
}

void TGxCustomDataGrid::Loaded()
{
    TGxCustomGrid::Loaded();
    if (FShowHeaderMenu)
        CreateHeaderMenu();
    if (FFooter) {
        FFooter->SetVisualStyle(VisualStyle());
        FFooter->SetFixedCellStyle(FixedCellStyle());
        FFooter->SetGridLineColor(GridLineColor());
    }
}

long double TGxCustomDataGrid::SumCol(std::int32_t ACol) const
{
    long double sum = 0;
    for (std::int32_t row = FixedRowCount(); row < RowCount(); ++row) {
        long double value = 0;
        if (TryCellValue(ACol, row, value))
            sum += value;
    }
    return sum;
}

long double TGxCustomDataGrid::AvgCol(std::int32_t ACol) const
{
    const std::int32_t rows = ClientRowCount();
    return rows > 0 ? SumCol(ACol) / rows : 0;
}

void TGxCustomDataGrid::DefineFunction(const QString &AName, const QString &AParamTypes, std::int32_t AMinParamCount,
                                       std::int32_t AMaxParamCount, const QString &AResultType)
{
    FGridFormulas->UserFunctions()->AddFunction(AName, AParamTypes, AMinParamCount, AMaxParamCount, AResultType);
}

void TGxCustomDataGrid::DoCallFunction(TGxFormulaFunctionCaller &ACaller, TGxFormulaValue &AResult)
{
    if (OnCallFunction)
        OnCallFunction(this, ACaller, AResult);
}

void TGxCustomDataGrid::DoCellGetComboItems(std::int32_t ACol, std::int32_t ARow, TGxComboItems &AItems)
{
    if (OnCellGetComboItems2) {
        OnCellGetComboItems2(this, ACol, ARow, AItems);
        return;
    }
    if (!OnCellGetComboItems)
        return;
    QStringList strings;
    for (std::int32_t i = 0; i < AItems.GetCount(); ++i)
        strings << AItems.Item(i).Value;
    OnCellGetComboItems(this, ACol, ARow, strings);
    AItems.Clear();
    for (const QString &text : std::as_const(strings))
        AItems.Add(text);
}

void TGxCustomDataGrid::DoCellComboBoxCloseUp(std::int32_t ACol, std::int32_t ARow, TGxComboItems &AItems)
{
    if (OnCellComboBoxCloseUp)
        OnCellComboBoxCloseUp(this, ACol, ARow, AItems);
}

const TGxCellClass &TGxCustomDataGrid::GetDefaultFixedCellClass() const
{
    return TGxDataHeaderCell2::Class();
}

// Footer ------------------------------------------------------------------------

std::int32_t TGxCustomDataGrid::FooterRowCount() const
{
    return FFooter ? FFooter->RowCount() - FFooter->FixedRowCount() : 0;
}

void TGxCustomDataGrid::SetFooterRowCount(std::int32_t AValue)
{
    if (!FFooter && AValue > 0) {
        auto footer = std::make_unique<TGxFooterGrid>(*this);
        FFooter = footer.release(); // a child of the viewport; deleted first by the destructor
        FFooter->SetFixedColCount(FixedColCount());
        FFooter->SetVisualStyle(VisualStyle());
        FFooter->SetFixedCellStyle(FixedCellStyle());
        FFooter->SetColCount(ColCount());
        FFooter->SetViewLockCol(ViewLockCol());
        FFooter->SetGridLineColor(GridLineColor());
        FFooter->SetOptions(Options().Contains(goUnequalRowHeight) ? TGridOptions{goUnequalRowHeight} : TGridOptions{});
        for (std::int32_t col = 0; col < ColCount(); ++col)
            FFooter->SetColWidths(col, ColWidths().SavedWidth(col));
        FFooter->show();
    }
    if (FFooter) {
        FFooter->SetRowCount(AValue + FFooter->FixedRowCount());
        PlaceFooter();
    }
    UpdateScrollBar(true, false);
}

// At the bottom of the viewport, as tall as its rows.
void TGxCustomDataGrid::PlaceFooter()
{
    if (!FFooter)
        return;
    const std::int32_t height = FFooter->RowHeights().SummTo(0, FFooter->RowCount());
    FFooter->setGeometry(0, viewport()->height() - height, viewport()->width(), height);
    FFooter->SetLeftCol(LeftCol());
}

IGxCellRangePtr TGxCustomDataGrid::GetRange(std::int32_t ALeft, std::int32_t ATop, std::int32_t ARight,
                                            std::int32_t ABottom)
{
    return IGxCellRangePtr(new TGxCellRange(*this, ALeft, ATop, ARight, ABottom));
}

IGxCellRangePtr TGxCustomDataGrid::GetRange(const QRect &ARect)
{
    return GetRange(ARect.left(), ARect.top(), ARect.right(), ARect.bottom());
}

std::int32_t TGxCustomDataGrid::GetFooterHeight() const
{
    return FFooter ? FFooter->ClientHeight() : 0;
}

void TGxCustomDataGrid::resizeEvent(QResizeEvent *AEvent)
{
    TGxCustomGrid::resizeEvent(AEvent);
    PlaceFooter();
}

void TGxCustomDataGrid::ColWidthChanged(std::int32_t ACol, std::int32_t AWidth)
{
    if (FFooter)
        FFooter->SetColWidths(ACol, AWidth);
    TGxCustomGrid::ColWidthChanged(ACol, AWidth);
}

void TGxCustomDataGrid::Scrolled(std::int32_t APos, bool AIsHorz)
{
    if (FFooter && AIsHorz)
        FFooter->SetLeftCol(APos);
    TGxCustomGrid::Scrolled(APos, AIsHorz);
}

void TGxCustomDataGrid::ViewLockColChanged()
{
    if (FFooter)
        FFooter->SetViewLockCol(ViewLockCol());
}

void TGxCustomDataGrid::ColCountChanged(std::int32_t AOld, std::int32_t AValue)
{
    TGxCustomGrid::ColCountChanged(AOld, AValue);
    if (FFooter)
        FFooter->SetColCount(AValue);
    for (const auto &area : FGridFormulaAreas) {
        if (area->RangeType() == zrtFullRow)
            area->SetRight(AValue - 1);
    }
    RebuildAreaIndex();
}

void TGxCustomDataGrid::RowCountChanged(std::int32_t AOld, std::int32_t AValue)
{
    TGxCustomGrid::RowCountChanged(AOld, AValue);
    for (const auto &area : FGridFormulaAreas) {
        if (area->RangeType() == zrtFullColumn)
            area->SetBottom(AValue - 1);
    }
    RebuildAreaIndex();
    if (OnRowCountChange)
        OnRowCountChange(this, AOld, AValue);
}

// TVornDataGrid -----------------------------------------------------------------

TVornDataGrid::TVornDataGrid(QWidget *AParent) : TGxCustomDataGrid(AParent)
{
    CreateDefaultPopupMenu();
}

void TVornDataGrid::CreateDefaultPopupMenu()
{
    SetCommander(std::make_unique<TGxGridCommander>(*this));
    GridCommander()->FillPopupMenu();
}

TGxGridTextDocument &TGxCustomDataGrid::TextDoc()
{
    if (!FTextDoc)
        FTextDoc = std::make_unique<TGxGridTextDocument>(*this);
    return *FTextDoc;
}

std::unique_ptr<TGxGridExcelRW> TGxCustomDataGrid::CreateExcelRW() const
{
    return std::make_unique<TGxGridExcelRW>();
}
