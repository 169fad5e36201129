/*
 * Fills a TOrviChartEditors record with two functions that open the chart dialogs and installs it
 * through SetOrviChartEditors, from where TGxGridChartShape::Design calls the first.
 */
#include "ChartEditorRegistration.h"

#include "ChartDefineConfigView.h"
#include "GxGridChartShape.h"
#include "NewChartWizardView.h"
#include "OrviBizClass.h"
#include "OrviChartEditors.h"

void RegisterChartEditors()
{
    TOrviChartEditors editors;
    // The editors only read the template, though their pickers take it unqualified.
    editors.DefineChart = [](IGxGridChartShape &AShape, const IOrviBizTemplate *ATemplate) {
        // The dialog needs the concrete shape class. Another implementation of the interface gives
        // null here and the answer is false, the same as a cancelled dialog.
        auto *shape = dynamic_cast<GxShapeBases::TGxGridChartShape *>(&AShape);
        return shape && TChartDefineConfigView::Execute(nullptr, const_cast<IOrviBizTemplate *>(ATemplate), *shape);
    };
    editors.NewChart = [](const IOrviBizTemplate *ATemplate, TGxCustomGrid &AGrid,
                          TOrviObjectField *ADataSrcClass) -> std::shared_ptr<IGxGridChartShape> {
        return TNewChartWizardView::Execute(nullptr, const_cast<IOrviBizTemplate *>(ATemplate), ADataSrcClass, AGrid);
    };
    SetOrviChartEditors(std::move(editors));
}
