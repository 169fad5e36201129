#pragma once
// Keeps a sheet form's chart shapes in step with its data: a full render
// after the form loads, and after value changes a render of the charts'
// changed classes, debounced by a 400 ms single-shot timer on the main loop
// so that a burst of changes renders once. Main thread only.

#include "OrviChartManager.h"
#include "OrviUpdateController.h"

#include <QtCore/QStringList>

#include <functional>
#include <memory>

class QTimer;
class TOrviDataTable;
class TOrviDataTableList;

// The data table of one business class (owned by the caller), or null.
using TOrviGetDataSrcTableProc = std::function<TOrviDataTable *(const QString &ADataSrcClass)>;
// Fills the list with the data tables of every class.
using TOrviGetAllDataSrcTableProc = std::function<void(TOrviDataTableList &ADataTableList)>;

// The chart shapes of the template on the form's sheets.
class TOrviInnerChartShapeViewController : public TOrviChartManager
{
public:
    using TOrviChartManager::TOrviChartManager;

    // Every chart, in order, renders for the template's name.
    virtual void Render(const TOrviDataTableList &ADataTableList, bool IsClearValue);
    // Keeps the template and collects the charts of the sheets again.
    void UpdateTemplate(const IOrviBizTemplate *ATemplate) override;
    // The charts go; the sheets stay for the next UpdateTemplate.
    void DropCharts() { FChartShapeList.clear(); }
};

class TOrviChartShapeViewController : public TOrviUpdateController
{
public:
    TOrviChartShapeViewController(const IOrviBizTemplate *ATemplate, const TOrviSheetInfoList *ASheetInfoList,
                                  TOrviGetDataSrcTableProc AGetDataTableProc,
                                  TOrviGetAllDataSrcTableProc AGetAllDataTableProc);
    // For a test's own inner controller, initialised here with the sheets.
    TOrviChartShapeViewController(std::unique_ptr<TOrviInnerChartShapeViewController> AInnerController,
                                  const IOrviBizTemplate *ATemplate, const TOrviSheetInfoList *ASheetInfoList,
                                  TOrviGetDataSrcTableProc AGetDataTableProc,
                                  TOrviGetAllDataSrcTableProc AGetAllDataTableProc);
    ~TOrviChartShapeViewController() override;

    void UpdateTemplate(const IOrviBizTemplate *ATemplate);
    bool HasChart() const { return FInnerController->HasChart(); }
    // Renders every chart now from all classes, old values cleared.
    void ForceRender();
    void ForceRender(const TOrviDataTableList &ADataTableList, bool IsClearValue);
    // Debounced, by the class's name: a class that no chart binds changes nothing.
    void RenderByBizTable(const QString &ABizClassName);
    // Debounced full render.
    void RenderAll();
    // Forgets the template; the charts go.
    void Clear();

    TOrviInnerChartShapeViewController &InnerController() const { return *FInnerController; }
    // Null before the first debounced request.
    QTimer *RenderTimer() const { return FRenderTimer.get(); }
    const QStringList &WaitingClasses() const { return FDataSrcClassList; }

private:
    void RestartTimer();
    void RenderTimerTimer();
    void RenderWaitingClasses();

    const IOrviBizTemplate *FTemplate;
    std::unique_ptr<QTimer> FRenderTimer;
    bool FIsTimerRenderAll = false;
    TOrviGetDataSrcTableProc FGetDataTableProc;
    TOrviGetAllDataSrcTableProc FGetAllDataTableProc;
    QStringList FDataSrcClassList;
    std::unique_ptr<TOrviInnerChartShapeViewController> FInnerController;
};
