/*
 * Shows the detail tables of one form as grid tabs and reuses those tabs for the next form. Init
 * has to run first, since it supplies the view and the tab control the other methods work on.
 * RenderDetail loads the form, fills a tab per detail table, then drops tabs whose table the
 * template lacks. The grid's object name ties these steps together.
 */
#include "OrviDetailFormViewControl.h"

#include "GxCustomDataGrid.h"
#include "GxFixedCellStyle.h"
#include "OrviBizViewIntf.h"
#include "OrviDataTable.h"
#include "OrviException.h"
#include "OrviFormDetailFiller.h"
#include "OrviFormPersister.h"
#include "OrviRangeForm.h"
#include "OrviSession.h"
#include "OrviTableMap.h"
#include "OrviUserTemplate.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QTabWidget>

TOrviDetailFormViewControl::TOrviDetailFormViewControl() : FFormDetailFiller(std::make_unique<TOrviFormDetailFiller>())
{}

TOrviDetailFormViewControl::~TOrviDetailFormViewControl() = default;

void TOrviDetailFormViewControl::Init(IOrviBizView *AMasterBizView, QTabWidget *APageView)
{
    FMasterBizView = AMasterBizView;
    FPgcView = APageView;
    // Deleting a page also takes it out of the tab widget, so count() falls with each pass and the
    // loop ends.
    while (FPgcView->count() > 0)
        delete FPgcView->widget(0);
}

void TOrviDetailFormViewControl::RenderDetail(const QString &ATemplateName, const QString &AFormID, bool IsDontShowZero)
{
    FTemplateName = ATemplateName;
    try {
        TOrviRangeForm form;
        // Loading comes before any change to the tabs, so a failure here leaves the previous
        // form's tabs in place, though FTemplateName already holds the new name.
        TOrviFormReader::LoadForm(*FMasterBizView, ATemplateName, AFormID, form);
        RenderTables(form, IsDontShowZero);
        FreeLostTabs(form);
    } catch (std::exception &E) {
        if (OnShowDetailError)
            OnShowDetailError();
        ReraiseWithContext(QStringLiteral("打开表单出错，请重新打开!"), E, TOrviAppend::Append);
    }
}

void TOrviDetailFormViewControl::RenderTables(TOrviRangeForm &AForm, bool IsDontShowZero)
{
    TOrviUserTemplate *formTemplate = AForm.Template();
    if (!formTemplate)
        return;
    const TspRef<IOrviSessionInfo> session = FMasterBizView->GetSessionInfo();
    for (int i = 0; i < formTemplate->TableMaps().Count(); ++i) {
        TOrviTableMap &table = *formTemplate->TableMaps().Items(i);
        if (table.IsEmpty() || &table == formTemplate->GetMasterTableMap())
            continue;
        TOrviDataTable *rows = AForm.DataTableList().Find(table.Caption());
        FFormDetailFiller->RenderData(*session, FTemplateName + table.Name(), table, rows,
                                      TableGrid(table, IsDontShowZero));
    }
}

TGxCustomDataGrid *TOrviDetailFormViewControl::FindGrid(const QString &ATableMapName) const
{
    for (int i = 0; i < FPgcView->count(); ++i)
        if (auto *grid = FPgcView->widget(i)->findChild<TGxCustomDataGrid *>(ATableMapName))
            return grid;
    return nullptr;
}

TGxCustomDataGrid &TOrviDetailFormViewControl::TableGrid(const TOrviTableMap &ATableMap, bool IsDontShowZero)
{
    TGxCustomDataGrid *grid = FindGrid(ATableMap.Name());
    if (!grid) {
        auto *tab = new QWidget;
        auto *layout = new QVBoxLayout(tab);
        layout->setContentsMargins(0, 1, 0, 0);
        auto *detailGrid = new TVornDataGrid(tab);
        // FindGrid and FreeLostTabs identify the tab by this name; without it the next render
        // could not find the grid again.
        detailGrid->setObjectName(ATableMap.Name());
        detailGrid->SetRowCount(1);
        detailGrid->SetAllowEdit(false);
        detailGrid->SetShowDefaultPopupMenu(false);
        detailGrid->SetVisualStyle(vsExcel2010);
        detailGrid->SetOptions(detailGrid->Options() + TGridOptions{goColMoving});
        detailGrid->SetOptionsEx(detailGrid->OptionsEx() + TGridOptionsEx{goxColMovePrior});
        detailGrid->SetZebraRowColor(true);
        layout->addWidget(detailGrid);
        FPgcView->addTab(tab, ATableMap.Caption());
        grid = detailGrid;
    }
    // Set outside the branch so that a reused grid follows the current choice too.
    grid->SetDontShowZero(IsDontShowZero);
    return *grid;
}

void TOrviDetailFormViewControl::FreeLostTabs(const TOrviRangeForm &AForm)
{
    const TOrviUserTemplate *formTemplate = AForm.Template();
    // Runs from the last tab down because a deletion shifts later tabs: removing tab 1 of 0 to 2
    // moves tab 2, already checked, to index 1. Without a template no tab is kept.
    for (int i = FPgcView->count() - 1; i >= 0; --i) {
        const auto *grid = FPgcView->widget(i)->findChild<TGxCustomDataGrid *>();
        const bool kept = grid && formTemplate && formTemplate->FindTableMapByName(grid->objectName());
        if (!kept)
            delete FPgcView->widget(i);
    }
}
