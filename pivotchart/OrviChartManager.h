#pragma once
// The chart managers. A template's sheets may hold any number of chart
// shapes over several grids: the chart manager collects them in grid order,
// keeps them fixed up against the template and answers whether any chart
// depends on a table or a field. The designer's manager adds what the
// template designer needs: charts in design mode showing sample values,
// creating a chart with the new-chart wizard, editing and deleting the
// selected chart, and storing every binding by name before the template
// changes. The charts belong to their grids; a manager holds references to
// them, and one removed from its grid by other means stays until the next
// Init. The template and the sheet list are borrowed. Main thread only.

#include "GxGridChartShape.h"

#include <QtCore/QString>

#include <memory>
#include <vector>

class IOrviBizTemplate;
class TGxCustomGrid;
class TOrviField;
class TOrviObjectField;
class TOrviSheetInfoList;

class TOrviChartManager
{
public:
    explicit TOrviChartManager(const IOrviBizTemplate *ATemplate);
    virtual ~TOrviChartManager();
    TOrviChartManager(const TOrviChartManager &) = delete;
    TOrviChartManager &operator=(const TOrviChartManager &) = delete;

    virtual void AddChartShape(std::shared_ptr<IGxGridChartShape> AShape);
    // Collects the chart shapes of every grid of the sheets, each grid's in
    // its shape order, and fixes them up.
    virtual void Init(const TOrviSheetInfoList *ASheetInfoList);
    // Keeps the template and fixes every chart up against it.
    virtual void UpdateTemplate(const IOrviBizTemplate *ATemplate);
    // Forgets the template; the charts stay.
    void Clear();

    int Count() const { return int(FChartShapeList.size()); }
    bool HasChart() const { return Count() > 0; }
    // Raises EListError outside the list.
    IGxGridChartShape &GetShape(int AIndex) const;

    // Whether a chart depends on the field: any field of a table laid out
    // once (the master table) as soon as a chart exists, a field of an
    // extended table when a series binds it as value or label field.
    // ADataSrcClass is then the table's definition.
    bool HasBindData(const TOrviField *AField, TOrviObjectField *&ADataSrcClass) const;
    bool HasBindData(const TOrviField *AField) const;
    // A chart binds the table; false for none.
    bool HasBindData(const TOrviObjectField *ADataSrcClass) const;
    // A series stores the table name; false for the empty name.
    bool HasBindData(const QString &ADataSrcClassName) const;

protected:
    void RemoveChartShape(const IGxGridChartShape *AShape);
    // Whether any chart dropped series.
    bool FixupAll();

    void CollectCharts(const TGxCustomGrid &AGrid);

    const TOrviSheetInfoList *FSheetInfoList = nullptr;
    const IOrviBizTemplate *FTemplate;
    std::vector<std::shared_ptr<IGxGridChartShape>> FChartShapeList;
};

class TOrviChartShapeDefineManager : public TOrviChartManager, public IGxChartShapeObserver
{
public:
    using TOrviChartManager::TOrviChartManager;

    // The chart also switches into design mode.
    void AddChartShape(std::shared_ptr<IGxGridChartShape> AShape) override;
    // Then every chart shows 5 sample values.
    void Init(const TOrviSheetInfoList *ASheetInfoList) override;
    // The charts show sample values again only when one dropped series.
    void UpdateTemplate(const IOrviBizTemplate *ATemplate) override;
    // Keeps the template and collects the charts of the same sheets again.
    void Update(const IOrviBizTemplate *ATemplate);

    // The new-chart wizard (OrviChartEditors.h) for the grid: its chart is
    // put on the grid at (50, 50) sized 300 x 300 with sample values.
    // Answers whether a chart was made.
    bool NewChart(TGxCustomGrid &AGrid, TOrviObjectField *ADataSrdClass);
    // The first selected chart of the grid (other selected shapes are passed
    // over) in the chart definition dialog; true when the user confirmed.
    bool EditSelectChart(TGxCustomGrid &AGrid);
    // The first selected chart of the grid leaves the manager and the grid;
    // false when no chart is selected.
    bool DelSelectChart(TGxCustomGrid &AGrid);
    // Every chart stores the names and captions of what it binds.
    void SaveToFixup();

    void ChartViewDbClick(IGxGridChartShape &AShape) override;

private:
    void FillSampleValues();
};
