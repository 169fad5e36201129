/*
 * Builds the pivot's grid, controller and configuration panel and connects them: a change reported
 * by the panel sets the controller's options, fields and position, then refreshes the grid.
 * CreateGridAndControler has to run before a change arrives, and before CreateConfigView if the
 * panel is to dock in the splitter. Subclasses adapt the menu, the panel and the refresh through
 * the virtual methods.
 */
#include "OrviPivotTableShowHelper.h"

#include "GxCustomDataGrid.h"
#include "GxFixedCellStyle.h"
#include "OrviPivotDataTable.h"
#include "OrviPivotTableConfig.h"
#include "OrviPivotTableControler.h"
#include "PivotTableConfigView.h"

#include <algorithm>

#include <QtGui/QCursor>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QMenu>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QVBoxLayout>

namespace OrviPivotTableShowHelperParts {

// The embedded panel refuses to close, by its close box or by Escape.
class TCloseRefuser : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override
    {
        if (AEvent->type() == QEvent::Close) {
            // A close event starts out accepted, so swallowing it alone would still let the widget
            // close; ignoring it makes the close fail.
            AEvent->ignore();
            return true;
        }
        if (AEvent->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(AEvent)->key() == Qt::Key_Escape)
            return true;
        return QObject::eventFilter(AWatched, AEvent);
    }
};

} // namespace OrviPivotTableShowHelperParts

TOrviPivotTableShowHelper::TOrviPivotTableShowHelper()
{
    // During construction the call reaches this class's version, even when a subclass overrides
    // it.
    CreatePivotTableConfig();
}

TOrviPivotTableShowHelper::~TOrviPivotTableShowHelper()
{
    // The pointer is null if a parent widget has already destroyed the panel, and the delete then
    // does nothing.
    delete FPivotTableConfigView.data();
}

TPivotTableConfigView *TOrviPivotTableShowHelper::PivotTableConfigView() const
{
    return FPivotTableConfigView;
}

void TOrviPivotTableShowHelper::CreatePivotTableConfig()
{
    FPivotTableConfig = std::make_unique<TOrviPivotTableConfig>();
}

void TOrviPivotTableShowHelper::CreateGridAndControler(QWidget &APanel, IOrviDataTable &ADataSrc)
{
    auto *layout = APanel.layout() ? APanel.layout() : new QVBoxLayout(&APanel);
    layout->setContentsMargins(0, 0, 0, 0);
    FSplitter = new QSplitter(Qt::Horizontal, &APanel);
    layout->addWidget(FSplitter);
    FPivotTableGrid = new TVornDataGrid(FSplitter);
    FPivotTableGrid->SetVisualStyle(vsExcel2010);
    FPivotTableGrid->SetShowHeaderMenu(false);
    FPivotTableGrid->SetShowDefaultPopupMenu(false);
    FPivotTableGrid->OnMouseUp = [this](TGxCustomGrid *, Qt::MouseButton AButton, plat::TShiftState, int X, int Y) {
        if (AButton == Qt::RightButton)
            GridMouseUp(X, Y);
    };
    FPivotTableControler = std::make_unique<TOrviPivotTableControler>(*FPivotTableGrid, ADataSrc);
}

void TOrviPivotTableShowHelper::GridMouseUp(int X, int Y)
{
    if (!FPopupMenu)
        FPopupMenu = std::make_unique<QMenu>();
    // The menu is reused, so without clearing, each right click would add the items again.
    FPopupMenu->clear();
    DoPopupMenu(*FPopupMenu);
    if (!FPopupMenu->isEmpty())
        FPopupMenu->popup(FPivotTableGrid->viewport()->mapToGlobal(QPoint(X, Y)));
}

void TOrviPivotTableShowHelper::DoPopupMenu(QMenu &)
{
}

void TOrviPivotTableShowHelper::DoSysConfigChanged(const QString &)
{
}

void TOrviPivotTableShowHelper::CreateConfigView(QWidget &AOwner, bool IsFloating)
{
    auto *view = new TPivotTableConfigView(&AOwner);
    FPivotTableConfigView = view;
    view->OnConfigChanged = [this](TOrviPivotTableConfig &AConfig) { DoConfigChanged(AConfig); };
    view->OnSysConfigChanged = [this](const QString &ASysConfig) { DoSysConfigChanged(ASysConfig); };
    // The view is the filter's parent, so the filter is freed with it.
    view->installEventFilter(new OrviPivotTableShowHelperParts::TCloseRefuser(view));
    if (IsFloating) {
        view->setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        view->SetCaption(QStringLiteral("透视表配置"));
        // A floating panel is left unshown here; only the docked path below calls show.
        return;
    }
    view->setWindowFlags(Qt::Widget);
    if (FSplitter) {
        FSplitter->addWidget(view);
        // An owner 1000 wide gives 730 to the grid and 270 to the panel; below 271 the grid's
        // share stays at 1 instead of reaching zero or less.
        FSplitter->setSizes({std::max(1, AOwner.width() - 270), 270});
    }
    view->resize(270, view->height());
    view->show();
}

void TOrviPivotTableShowHelper::DoConfigChanged(TOrviPivotTableConfig &AConfig)
{
    // The compact flag goes first because the subtotal setter combines its value with it. Going
    // from compact to plain titles without subtotals, the reverse order would still see the old
    // compact flag and keep subtotals on.
    FPivotTableControler->SetIsCompactRowTitle(AConfig.IsCompactRowTitle());
    FPivotTableControler->SetIsShowRowSubtotal(AConfig.IsShowRowSubtotal());
    FPivotTableControler->SetIsMergeRowTitleCells(AConfig.IsMergeRowTitleCells());
    FPivotTableControler->UpdateFieldSet(AConfig);
    FPivotTableControler->UpdatePosition(1, 0);
    RefreshPivotTableGridData();
}

void TOrviPivotTableShowHelper::RefreshPivotTableGridData()
{
    FPivotTableControler->Refresh();
}

void TOrviPivotTableShowHelper::UpdatePrvotConfigView(const std::vector<TOrviField *> &AFieldList)
{
    if (FPivotTableConfigView)
        FPivotTableConfigView->InitView(AFieldList, *FPivotTableConfig);
}
