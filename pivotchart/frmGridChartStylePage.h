#pragma once
// The chart style page: the style centre's categories in a list on the
// left and, for the category on show, its styles as checkable tool bar
// items (one checked per category, so that each category keeps its own
// choice). Save applies the style checked in the category on show to the
// page's chart. "更改系列类型" embeds the page to give one series another
// type, keeping its data binding.

#include "ApiView.h"
#include "frmGridChartEditorPage.h"

#include <memory>
#include <vector>

class QListWidget;
class QPushButton;
class QToolBar;
class TGxCustomValueSeries;
class TOrviSeriesStyleCategory;
class TOrviSeriesStyleTheme;

class TfrmGridChartStylePage : public TfrmGridChartEditorPage
{
    Q_OBJECT
public:
    explicit TfrmGridChartStylePage(QWidget *AOwner = nullptr);
    ~TfrmGridChartStylePage() override;

    // The style checked in the category on show becomes SeriesStyle and is
    // applied to the chart; without one "请选择图例类型！" and false.
    bool Save() override;
    // The style of the last successful Save; none before.
    const TOrviSeriesStyleTheme *SeriesStyle() const { return FSeriesStyle; }
    // The category on show is a horizontal one.
    bool GetIsSelectHorzTheme() const;
    // Shows the category at the index of the style centre.
    void SelectCategory(int AIndex);
    // The index of the category on show; -1 for none.
    int ShownCategory() const;
    // The tool bar of a category's panel.
    QToolBar &CategoryToolBar(int AIndex) const;
    // The style the checked item of the category stands for; none when the
    // item has no picture.
    const TOrviSeriesStyleTheme *CheckedStyle(int AIndex) const;

    QWidget *pnlLeft = nullptr;
    QListWidget *lvTypeCategories = nullptr;
    QWidget *pnlClient = nullptr;

private:
    void CreateCategoryPanels();
    void FillCategoryList();
    void ShowSelectedCategory();

    std::vector<QWidget *> FSeriesStylePanelList;
    const TOrviSeriesStyleTheme *FSeriesStyle = nullptr;
};

// "更改系列类型": a series of another style for one series of a chart.
class TfrmGridChartChangeSeriesTypeForm : public TApiView
{
    Q_OBJECT
public:
    explicit TfrmGridChartChangeSeriesTypeForm(QWidget *AOwner = nullptr);
    ~TfrmGridChartChangeSeriesTypeForm() override;

    // On OK ANewSeries is a series of the chosen style bound as
    // ACurrentSeries is; the caller puts it in the chart.
    static bool Execute(QWidget *AOwner, GxShapeBases::TGxGridChartShape &AShape,
                        const TGxCustomValueSeries &ACurrentSeries, std::unique_ptr<TGxCustomValueSeries> &ANewSeries);

    // The style page shows the category of the series' style.
    void InitView(GxShapeBases::TGxGridChartShape &AShape, const TGxCustomValueSeries &ASeries);
    TfrmGridChartStylePage &StylePage() const { return *FChartStylePage; }

    QWidget *pnlChartStyle = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;

private:
    TfrmGridChartStylePage *FChartStylePage = nullptr;
    const TGxCustomValueSeries *FSeries = nullptr;
};
