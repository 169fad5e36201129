#include "GridColVisibleSetView.h"

#include "GxCell.h"
#include "GxCellTypes.h"
#include "GxCustomDataGrid.h"
#include "GxDataGridColumn.h"
#include "GxGridRowColumn.h"
#include "GxGridStyle.h"
#include "GxTreeGrid.h"
#include "OrviBizColGridMap.h"
#include "OrviBizField.h"
#include "OrviException.h"
#include "OrviModalForm.h"
#include "OrviMultiBizObjectSet.h"
#include "OrviReporter.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

// Data-grid columns.

TOrviColumnWrapper::TOrviColumnWrapper(TGxDataGridColumn &AColumn, const QString &AMark, bool IsReadOnly)
    : FMark(AMark), FIsReadOnly(IsReadOnly), FColumn(AColumn)
{
}

bool TOrviColumnWrapper::GetVisible() const
{
    return FColumn.Grid().GetColVisible(FColumn.ColIndex());
}

int TOrviColumnWrapper::GetWidth() const
{
    return FColumn.Grid().ColWidths().SavedWidth(FColumn.ColIndex());
}

void TOrviColumnWrapper::SetVisible(bool AValue)
{
    FColumn.Grid().SetColVisible(FColumn.ColIndex(), AValue);
}

void TOrviColumnWrapper::SetWidth(int AValue)
{
    FColumn.Grid().SetColWidths(FColumn.ColIndex(), AValue);
}

QString TOrviColumnWrapper::GetTitle() const
{
    return FColumn.Title();
}

bool TOrviColumnWrapper::GetMark(QString &AMark) const
{
    AMark = FMark;
    return !FMark.isEmpty();
}

TOrviGxGridWrapper::TOrviGxGridWrapper(TGxCustomDataGrid &AGrid) : FGrid(AGrid)
{
    const auto *tree = dynamic_cast<const TVornTreeGrid *>(&AGrid);
    for (std::int32_t col = AGrid.FixedColCount(); col < AGrid.ColCount(); ++col) {
        const bool isTreeCol = tree && tree->TreeColumn() == col;
        FColList.push_back(std::make_unique<TOrviColumnWrapper>(
            AGrid.Columns(col), isTreeCol ? QStringLiteral("树列") : QString(), isTreeCol));
    }
}

TOrviGxGridWrapper::~TOrviGxGridWrapper() = default;

void TOrviGxGridWrapper::BeginUpdate()
{
    FGrid.BeginUpdate();
}

void TOrviGxGridWrapper::EndUpdate()
{
    FGrid.EndUpdate();
}

// Detail-table columns.

bool TOrviGridColumnWrapper::GetVisible() const
{
    return FGridMapItem.GetVisible();
}

int TOrviGridColumnWrapper::GetWidth() const
{
    throw EOrviDevMethodNoImpException(QStringLiteral("OrviGridColumnWrapper"), QStringLiteral("GetWidth"));
}

void TOrviGridColumnWrapper::SetWidth(int)
{
    throw EOrviDevMethodNoImpException(QStringLiteral("OrviGridColumnWrapper"), QStringLiteral("SetWidth"));
}

void TOrviGridColumnWrapper::SetVisible(bool AValue)
{
    FGridMapItem.UpdateVisible(AValue);
}

QString TOrviGridColumnWrapper::GetTitle() const
{
    return FGridMapItem.BizField()->FriendlyName();
}

TOrviMultiBizFieldVisibleSetView::TOrviMultiBizFieldVisibleSetView(TOrviMultiBizObjectSet &AOwner) : FOwner(AOwner)
{
    for (const auto &item : AOwner.BizColMap())
        FColList.push_back(std::make_unique<TOrviGridColumnWrapper>(*item));
}

TOrviMultiBizFieldVisibleSetView::~TOrviMultiBizFieldVisibleSetView() = default;

void TOrviMultiBizFieldVisibleSetView::BeginUpdate()
{
    FOwner.BeginUpdate();
}

void TOrviMultiBizFieldVisibleSetView::EndUpdate()
{
    FOwner.EndUpdate();
}

bool TOrviMultiBizFieldVisibleSetView::Execute(TOrviMultiBizObjectSet &AOwner)
{
    TOrviMultiBizFieldVisibleSetView columns(AOwner);
    return TGridColVisibleSetView::Execute(AOwner.FormDataGrid(), columns, false);
}

// The dialog.

TGridColVisibleSetView::TGridColVisibleSetView(QWidget *AOwner, TOrviGrid &AGrid, bool IsNeedSetWidth)
    : TOrviDropDownBaseView(AOwner), FGrid(AGrid), FIsNeedSetWidth(IsNeedSetWidth)
{
    setWindowTitle(QStringLiteral("列可视化设置"));
    gridList = new TVornDataGrid(this);
    gridList->setObjectName(QStringLiteral("gridList"));
    const auto button = [this](const char *AName, const char16_t *ACaption) {
        auto *made = new QPushButton(QString::fromUtf16(ACaption), this);
        made->setObjectName(QLatin1String(AName));
        return made;
    };
    btnVisibleAll = button("btnVisibleAll", u"全显示");
    btnConvertVisible = button("btnConvertVisible", u"反选");
    btnOK = button("btnOK", u"确定");
    btnClick = button("btnClick", u"取消");
    auto *buttons = new QHBoxLayout;
    for (QPushButton *made : {btnVisibleAll, btnConvertVisible, btnOK, btnClick})
        buttons->addWidget(made);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(gridList);
    layout->addLayout(buttons);
    connect(btnVisibleAll, &QPushButton::clicked, this, &TGridColVisibleSetView::VisibleAll);
    connect(btnConvertVisible, &QPushButton::clicked, this, &TGridColVisibleSetView::ConvertVisible);
    connect(btnOK, &QPushButton::clicked, this, [this] { SaveGridVisible(); });
    connect(btnClick, &QPushButton::clicked, this, &QDialog::reject);
}

TGridColVisibleSetView::~TGridColVisibleSetView() = default;

bool TGridColVisibleSetView::Execute(QWidget *AOwner, TGxCustomDataGrid &AGrid, bool IsNeedSetWidth)
{
    TOrviGxGridWrapper columns(AGrid);
    return Execute(AOwner, columns, IsNeedSetWidth);
}

bool TGridColVisibleSetView::Execute(QWidget *AOwner, TOrviGrid &AGrid, bool IsNeedSetWidth)
{
    TGridColVisibleSetView view(AOwner, AGrid, IsNeedSetWidth);
    view.InitView();
    return ShowModalForm(view) == QDialog::Accepted;
}

void TGridColVisibleSetView::InitView()
{
    gridList->SetColCount(FWidthCol + 1);
    gridList->SetColVisible(FWidthCol, FIsNeedSetWidth);
    gridList->SetRowCount(FGrid.GetColCount() + 1);
    gridList->GetCells(FCaptionCol, 0).SetText(QStringLiteral("列名"));
    gridList->GetCells(FVisibleCol, 0).SetText(QStringLiteral("显示"));
    gridList->GetCells(FWidthCol, 0).SetText(QStringLiteral("列宽"));
    for (int row = 1; row <= FGrid.GetColCount(); ++row) {
        const TOrviColumn &column = FGrid.GetCol(row - 1);
        QString mark;
        if (column.GetMark(mark))
            gridList->GetCells(0, row).SetText(QStringLiteral("%1(%2)").arg(row).arg(mark));
        gridList->SetCellTypes(FVisibleCol, row, cellCheckBox);
        TGxCell &check = gridList->GetCells(FVisibleCol, row);
        check.GetStyle().SetLocked(column.GetIsReadOnly());
        check.SetValue(column.GetVisible());
        gridList->GetCells(FCaptionCol, row).SetText(column.GetTitle());
        if (FIsNeedSetWidth)
            gridList->GetCells(FWidthCol, row).SetText(QString::number(column.GetWidth()));
    }
}

bool TGridColVisibleSetView::SaveGridVisible()
{
    const int rows = FGrid.GetColCount();
    std::vector<int> widths(std::size_t(rows), 0);
    for (int row = 1; FIsNeedSetWidth && row <= rows; ++row) {
        bool ok = false;
        widths[std::size_t(row - 1)] = gridList->GetCells(FWidthCol, row).GetText().trimmed().toInt(&ok);
        if (!ok) {
            gridList->SetCurCol(FWidthCol);
            gridList->SetCurRow(row);
            OrviReporter().ShowMessage(TOrviMsgKind::Information, QStringLiteral("列宽必须为数字"));
            return false;
        }
    }
    bool anyVisible = false;
    for (int row = 1; row <= rows; ++row)
        anyVisible = anyVisible || gridList->GetCells(FVisibleCol, row).GetAsBoolean();
    if (!anyVisible) {
        OrviReporter().ShowMessage(TOrviMsgKind::Information, QStringLiteral("请至少保留一列显示!"));
        return false;
    }
    FGrid.BeginUpdate();
    try {
        for (int row = 1; row <= rows; ++row) {
            TOrviColumn &column = FGrid.GetCol(row - 1);
            column.SetVisible(gridList->GetCells(FVisibleCol, row).GetAsBoolean());
            if (FIsNeedSetWidth)
                column.SetWidth(widths[std::size_t(row - 1)]);
        }
    } catch (...) {
        FGrid.EndUpdate();
        throw;
    }
    FGrid.EndUpdate();
    accept();
    return true;
}

void TGridColVisibleSetView::VisibleAll()
{
    for (int row = 1; row < gridList->RowCount(); ++row)
        gridList->GetCells(FVisibleCol, row).SetValue(true);
}

void TGridColVisibleSetView::ConvertVisible()
{
    for (int row = 1; row < gridList->RowCount(); ++row) {
        TGxCell &check = gridList->GetCells(FVisibleCol, row);
        check.SetValue(!check.GetAsBoolean());
    }
}
