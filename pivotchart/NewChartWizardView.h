#pragma once
// "创建图例向导": makes a new chart for a sheet grid in two steps, a chart
// style (the style page) and then the fields whose values the chart shows
// (the bind page). Each step keeps its page while the wizard lives, so
// going back and forth keeps the bind page's table, rows and colours; only
// the series are made again, in the style chosen last.

#include "ApiView.h"

#include <memory>

class IOrviBizTemplate;
class QPushButton;
class TGxCustomGrid;
class TGxCustomValueSeries;
class TNewChartWizardView;
class TOrviObjectField;
class TfrmGridChartBindBasePage;
class TfrmGridChartBindPage;
class TfrmGridChartStylePage;

namespace GxShapeBases {
class TGxGridChartShape;
} // namespace GxShapeBases

// One step of the wizard with its page.
class TOrviPageStep
{
public:
    explicit TOrviPageStep(TNewChartWizardView &AContext) : FContext(AContext) {}
    virtual ~TOrviPageStep() = default;
    TOrviPageStep(const TOrviPageStep &) = delete;
    TOrviPageStep &operator=(const TOrviPageStep &) = delete;

    // Shows the page and sets the buttons.
    virtual void Update() {}
    // The next button.
    virtual void StepForward() {}
    // The previous button.
    virtual void StepBack() {}

protected:
    TNewChartWizardView &FContext;
};

class TOrviBindPageStep;

class TOrviStylePageStep : public TOrviPageStep
{
public:
    explicit TOrviStylePageStep(TNewChartWizardView &AContext);
    ~TOrviStylePageStep() override;

    void Update() override;
    // The chosen style is applied to the chart before the bind step shows.
    void StepForward() override;
    // The chosen category is a horizontal one.
    bool GetIsHorzTheme() const;
    TfrmGridChartStylePage &Page() const { return *FChartStylePage; }
    TOrviBindPageStep *NextStep() const { return FNextStep.get(); }

private:
    std::unique_ptr<TfrmGridChartStylePage> FChartStylePage;
    std::unique_ptr<TOrviBindPageStep> FNextStep;
};

class TOrviBindPageStep : public TOrviPageStep
{
public:
    TOrviBindPageStep(TNewChartWizardView &AContext, TOrviStylePageStep &APrevStep);
    ~TOrviBindPageStep() override;

    // Builds the Excel 2013 shape theme (horizontal after a horizontal
    // style) and checks the rows checked before again.
    void Update() override;
    // Closes the wizard with OK when the bind page saves.
    void StepForward() override;
    void StepBack() override;
    TfrmGridChartBindPage &Page() const { return *FChartBindPage; }

    bool FIsHorzTheme = false;

private:
    TOrviStylePageStep &FPrevStep;
    std::unique_ptr<TfrmGridChartBindPage> FChartBindPage;
};

class TNewChartWizardView : public TApiView
{
    Q_OBJECT
public:
    explicit TNewChartWizardView(QWidget *AOwner = nullptr);
    ~TNewChartWizardView() override;

    // A new chart for AGrid, not yet on it; none when the user gave up.
    // Without a table the bind step lists the form's own fields.
    static std::shared_ptr<GxShapeBases::TGxGridChartShape>
    Execute(QWidget *AOwner, IOrviBizTemplate *ATemplate, TOrviObjectField *ADefDataSrcDefine, TGxCustomGrid &AGrid);

    // The style step comes first whatever ShowStylePage says.
    void InitView(IOrviBizTemplate *ATemplate, TOrviObjectField *ADefDataSrcDefine,
                  GxShapeBases::TGxGridChartShape &AChartShape, bool ShowStylePage);
    void UpdateStep(TOrviPageStep &AStep);
    TOrviPageStep *CurPage() const { return FCurPage; }
    TOrviStylePageStep *FirstStep() const { return FFirstStep.get(); }

    GxShapeBases::TGxGridChartShape &Shape() const { return *FShape; }
    IOrviBizTemplate *Template() const { return FTemplate; }
    TOrviObjectField *DefDataSrcDefine() const { return FDefDataSrcDefine; }
    // Where the steps put their pages.
    QWidget &PageHost() const { return *pnlPages; }
    // A new series of the style chosen on the style page; none without one.
    void QueryCreateNewSeries(TfrmGridChartBindBasePage &ASender, GxShapeBases::TGxGridChartShape &AShape,
                              std::unique_ptr<TGxCustomValueSeries> &ANewSeries);

    // Closing other than with OK asks first; No keeps the wizard open.
    void done(int AResult) override;

    QWidget *pnlPages = nullptr;
    QPushButton *btnGoToPrevPage = nullptr;
    QPushButton *btnGoToNextPage = nullptr;

private:
    std::unique_ptr<TOrviStylePageStep> FFirstStep;
    TOrviPageStep *FCurPage = nullptr;
    GxShapeBases::TGxGridChartShape *FShape = nullptr;
    IOrviBizTemplate *FTemplate = nullptr;
    TOrviObjectField *FDefDataSrcDefine = nullptr;
};
