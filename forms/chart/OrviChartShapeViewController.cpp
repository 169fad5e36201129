#include "OrviChartShapeViewController.h"

#include "OrviBizClass.h"
#include "OrviDataTable.h"

#include <QtCore/QTimer>

namespace OrviChartShapeViewControllerParts {

constexpr int RenderDelayMs = 400;

} // namespace OrviChartShapeViewControllerParts

void TOrviInnerChartShapeViewController::Render(const TOrviDataTableList &ADataTableList, bool IsClearValue)
{
    const QString templateName = FTemplate ? FTemplate->GetName() : QString();
    for (const std::shared_ptr<IGxGridChartShape> &shape : FChartShapeList)
        shape->Render(ADataTableList, templateName, IsClearValue);
}

void TOrviInnerChartShapeViewController::UpdateTemplate(const IOrviBizTemplate *ATemplate)
{
    FTemplate = ATemplate;
    Init(FSheetInfoList);
}

TOrviChartShapeViewController::TOrviChartShapeViewController(const IOrviBizTemplate *ATemplate,
                                                             const TOrviSheetInfoList *ASheetInfoList,
                                                             TOrviGetDataSrcTableProc AGetDataTableProc,
                                                             TOrviGetAllDataSrcTableProc AGetAllDataTableProc)
    : TOrviChartShapeViewController(std::make_unique<TOrviInnerChartShapeViewController>(ATemplate), ATemplate,
                                    ASheetInfoList, std::move(AGetDataTableProc), std::move(AGetAllDataTableProc))
{
}

TOrviChartShapeViewController::TOrviChartShapeViewController(
    std::unique_ptr<TOrviInnerChartShapeViewController> AInnerController, const IOrviBizTemplate *ATemplate,
    const TOrviSheetInfoList *ASheetInfoList, TOrviGetDataSrcTableProc AGetDataTableProc,
    TOrviGetAllDataSrcTableProc AGetAllDataTableProc)
    : FTemplate(ATemplate), FGetDataTableProc(std::move(AGetDataTableProc)),
      FGetAllDataTableProc(std::move(AGetAllDataTableProc)), FInnerController(std::move(AInnerController))
{
    FInnerController->Init(ASheetInfoList);
}

TOrviChartShapeViewController::~TOrviChartShapeViewController() = default;

void TOrviChartShapeViewController::UpdateTemplate(const IOrviBizTemplate *ATemplate)
{
    FTemplate = ATemplate;
    FInnerController->UpdateTemplate(ATemplate);
}

void TOrviChartShapeViewController::ForceRender()
{
    TOrviDataTableList tables(TOrviDataTableList::TOwnership::Own);
    if (FGetAllDataTableProc)
        FGetAllDataTableProc(tables);
    FInnerController->Render(tables, true);
}

void TOrviChartShapeViewController::ForceRender(const TOrviDataTableList &ADataTableList, bool IsClearValue)
{
    FInnerController->Render(ADataTableList, IsClearValue);
}

void TOrviChartShapeViewController::RenderByBizTable(const QString &ABizClassName)
{
    if (!FIsTimerRenderAll) {
        if (!FInnerController->HasBindData(ABizClassName))
            return;
        if (!FDataSrcClassList.contains(ABizClassName))
            FDataSrcClassList << ABizClassName;
    }
    RestartTimer();
}

void TOrviChartShapeViewController::RenderAll()
{
    FIsTimerRenderAll = true;
    RestartTimer();
}

void TOrviChartShapeViewController::Clear()
{
    FTemplate = nullptr;
    if (FRenderTimer)
        FRenderTimer->stop();
    FIsTimerRenderAll = false;
    FDataSrcClassList.clear();
    FInnerController->Clear();
    FInnerController->DropCharts();
}

void TOrviChartShapeViewController::RestartTimer()
{
    if (!FRenderTimer) {
        FRenderTimer = std::make_unique<QTimer>();
        FRenderTimer->setSingleShot(true);
        FRenderTimer->setInterval(OrviChartShapeViewControllerParts::RenderDelayMs);
        QObject::connect(FRenderTimer.get(), &QTimer::timeout, [this] { RenderTimerTimer(); });
    }
    FRenderTimer->stop();
    FRenderTimer->start();
}

void TOrviChartShapeViewController::RenderTimerTimer()
{
    FRenderTimer->stop();
    if (FIsTimerRenderAll) {
        FIsTimerRenderAll = false;
        FDataSrcClassList.clear();
        ForceRender();
        return;
    }
    if (!FDataSrcClassList.isEmpty())
        RenderWaitingClasses();
}

void TOrviChartShapeViewController::RenderWaitingClasses()
{
    const IOrviBizClass *master = FTemplate ? FTemplate->GetMasterBizClass() : nullptr;
    if (master && !FDataSrcClassList.contains(master->GetName()))
        FDataSrcClassList << master->GetName();
    TOrviDataTableList tables(TOrviDataTableList::TOwnership::Own);
    if (FGetDataTableProc)
        for (const QString &className : FDataSrcClassList)
            if (TOrviDataTable *table = FGetDataTableProc(className))
                tables.Add(table);
    if (tables.Count() > 0)
        FInnerController->Render(tables, false);
    FDataSrcClassList.clear();
}
