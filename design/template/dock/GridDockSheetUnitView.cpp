#include "GridDockSheetUnitView.h"

#include "GxCommandManager.h"
#include "GxCustomDataGrid.h"
#include "GxShapeJson.h"
#include "OrviCmd.h"
#include "OrviGridCommand.h"
#include "OrviLayoutControlProxy.h"
#include "OrviPaddingJson.h"
#include "OrviSheetInfo.h"

#include <QtWidgets/QVBoxLayout>

namespace {

constexpr int GridViewWidth = 701;
constexpr int GridViewHeight = 420;
constexpr plat::TColor AbsentBgColor = 0; // black

const QString RangeSelectName = QStringLiteral("支持区域选择");
const QString RowSelectName = QStringLiteral("支持行选");

TGridOptions WithOption(TGridOptions AOptions, TGridOption AOption, bool AOn)
{
    return AOn ? AOptions + TGridOptions{AOption} : AOptions - TGridOptions{AOption};
}

} // namespace

TGridDockSheetUnitView::TGridDockSheetUnitView(QWidget *AOwner)
    : TTitledDockSheetUnitView(AOwner, QStringLiteral("表格布局单元"), QSize(GridViewWidth, GridViewHeight)),
      FControlProxy(std::make_unique<TOrviGridUnitViewControlProxy>(this))
{
}

TGridDockSheetUnitView::~TGridDockSheetUnitView()
{
    if (SheetList() && Grid())
        SheetList()->DeleteByName(Grid()->objectName());
}

TVornDataGrid *TGridDockSheetUnitView::Grid() const
{
    return FGridWidget ? FGrid : nullptr;
}

void TGridDockSheetUnitView::BindSheetInfo(TOrviSheetInfo *ASheetInfo)
{
    FGridExInfo = dynamic_cast<TOrviGridExInfo *>(ASheetInfo);
    FGrid = FGridExInfo ? dynamic_cast<TVornDataGrid *>(FGridExInfo->Grid()) : nullptr;
    FGridWidget = FGrid;
    if (FGrid) {
        FGrid->setParent(this);
        ContentLayout()->addWidget(FGrid);
        FGrid->SetCtl3D(false);
        FGrid->show();
    }
    FIsFileList = ASheetInfo && ASheetInfo->SheetType() == TOrviFileListSheetInfo::GetSheetType();
    TTitledDockSheetUnitView::BindSheetInfo(ASheetInfo);
}

QString TGridDockSheetUnitView::GetInnerName() const
{
    return Grid() ? Grid()->objectName() : QString();
}

QObject *TGridDockSheetUnitView::FindFormCtrl(const QString &ACtrlClassName, const QString &ACtrlName)
{
    return ACtrlClassName == u"grid" && ACtrlName == GetInnerName() ? this : nullptr;
}

void TGridDockSheetUnitView::SelectView()
{
    TDockSheetUnitView::SelectView();
    if (Grid() && !Grid()->hasFocus() && Grid()->isVisible() && Grid()->isEnabled() &&
        Grid()->focusPolicy() != Qt::NoFocus)
        Grid()->setFocus();
}

void TGridDockSheetUnitView::UpdateToRunTimeMode()
{
    TDockSheetUnitView::UpdateToRunTimeMode();
    if (FGridExInfo)
        FGridExInfo->UpdateRunTimeExInfoToGrid();
}

QMargins TGridDockSheetUnitView::GridMargins() const
{
    return ContentLayout()->contentsMargins();
}

void TGridDockSheetUnitView::SetGridMargins(const QMargins &AValue)
{
    ContentLayout()->setContentsMargins(AValue);
}

void TGridDockSheetUnitView::RunGridCommand(std::unique_ptr<TGxGridCommand> ACommand, const QString &ACaption)
{
    if (CommandManager())
        CommandManager()->ExecuteCommand(std::move(ACommand), ACaption);
    else
        TGxCommandManager::Execute(nullptr, std::move(ACommand));
}

void TGridDockSheetUnitView::SetGridFixRowVisible(bool AVisible)
{
    RunGridCommand(std::make_unique<TOrviGridFixedRowCommand>(SheetList(), *Grid(), AVisible),
                   QStringLiteral("设置表格标题行可视"));
}

void TGridDockSheetUnitView::SetGridFixColVisible(bool AVisible)
{
    RunGridCommand(std::make_unique<TOrviGridFixedColCommand>(SheetList(), *Grid(), AVisible),
                   QStringLiteral("设置表格标题列行可视"));
}

void TGridDockSheetUnitView::SetGridColor(plat::TColor AColor)
{
    RunGridCommand(std::make_unique<TOrviGridColorCommand>(SheetList(), AColor, *Grid()),
                   QStringLiteral("设置表格颜色"));
}

void TGridDockSheetUnitView::SetGridBgColor(plat::TColor AColor)
{
    RunGridCommand(std::make_unique<TOrviGridBgColorCommand>(SheetList(), AColor, *Grid()),
                   QStringLiteral("设置表格背景颜色"));
    SetColor(AColor);
}

void TGridDockSheetUnitView::SetGridBorderVisible(bool AVisible)
{
    RunGridCommand(std::make_unique<TOrviGridBorderCommand>(SheetList(), *Grid(), AVisible),
                   QStringLiteral("设置显示表格边框"));
}

QString TGridDockSheetUnitView::GetGridOptions() const
{
    QStringList names;
    if (Grid() && Grid()->Options().Contains(goRangeSelect))
        names << RangeSelectName;
    if (Grid() && Grid()->Options().Contains(goRowSelect))
        names << RowSelectName;
    return u'[' + names.join(u',') + u']';
}

void TGridDockSheetUnitView::SetGridOptions(const QString &AOptions)
{
    const TGridOptions options = WithOption(Grid()->Options(), goRangeSelect, AOptions.contains(RangeSelectName));
    Grid()->SetOptions(WithOption(options, goRowSelect, AOptions.contains(RowSelectName)));
}

void TGridDockSheetUnitView::SetHideGridLineAtRuneTime(bool AValue)
{
    if (FGridExInfo)
        FGridExInfo->SetHideGridLineAtRunTime(AValue);
}

void TGridDockSheetUnitView::SetHideTreeLineAtRuneTime(bool AValue)
{
    if (FGridExInfo)
        FGridExInfo->SetHideTreeLineAtRunTime(AValue);
}

void TGridDockSheetUnitView::SetPaddingLeft(int AValue)
{
    SetGridMargins(WithMarginSide(GridMargins(), &QMargins::setLeft, AValue));
}

void TGridDockSheetUnitView::SetPaddingTop(int AValue)
{
    SetGridMargins(WithMarginSide(GridMargins(), &QMargins::setTop, AValue));
}

void TGridDockSheetUnitView::SetPaddingRight(int AValue)
{
    SetGridMargins(WithMarginSide(GridMargins(), &QMargins::setRight, AValue));
}

void TGridDockSheetUnitView::SetPaddingBottom(int AValue)
{
    SetGridMargins(WithMarginSide(GridMargins(), &QMargins::setBottom, AValue));
}

void TGridDockSheetUnitView::SaveAlignInfoToJson(const plat::JsonPtr &AJson) const
{
    if (!AJson)
        return;
    AJson->SetString(QStringLiteral("bgColor"), GxShapeJson::ColorToHtml(Color()));
    AJson->Set(QStringLiteral("margins"), WriteSidesJson(GridMargins()));
}

void TGridDockSheetUnitView::LoadAlignInfoFromJson(const plat::JsonPtr &AJson)
{
    if (!AJson)
        return;
    SetColor(GxShapeJson::HtmlToColor(AJson->GetString(QStringLiteral("bgColor")), AbsentBgColor));
    if (const std::optional<QMargins> margins = ReadSidesJson(AJson->Get(QStringLiteral("margins"))))
        SetGridMargins(*margins);
}

void RegisterGridDockSheetUnitView()
{
    for (const QString &type : {TOrviDataGridSheetInfo::GetSheetType(), TOrviFileListSheetInfo::GetSheetType()})
        if (!TDockSheetUnitViewRegister::IsRegistered(type))
            TDockSheetUnitViewRegister::RegistView(
                type, [](QWidget *AOwner) { return std::make_unique<TGridDockSheetUnitView>(AOwner); });
}
