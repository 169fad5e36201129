/*
 * Runs the two-step wizard that sets up a new chart: a style page, then a page that binds fields.
 * The wizard holds the chart, the template and the current step, and its two buttons call
 * whichever step is current. The style step owns the bind step and creates it on the first move
 * forward; both edit the same chart through the wizard. When the bind page needs a series, it asks
 * back through the wizard, which makes one from the style selected on the first page.
 */
#include "NewChartWizardView.h"

#include "ChartEditorControls_p.h"
#include "GxGridChartShape.h"
#include "OrviBizClass.h"
#include "OrviChartShapeTheme.h"
#include "OrviMessageLayer.h"
#include "OrviSeriesStyleTheme.h"
#include "frmGridChartBindPage.h"
#include "frmGridChartStylePage.h"

#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <tuple>

// ---------------------------------------------------------------- style step

TOrviStylePageStep::TOrviStylePageStep(TNewChartWizardView &AContext) : TOrviPageStep(AContext)
{
    FChartStylePage.reset(&CreateEditorPageInForm<TfrmGridChartStylePage>(FContext.PageHost()));
    // The step reads the chart from the wizard, so InitView has to set it before creating the
    // step.
    FChartStylePage->SetShape(&FContext.Shape());
}

// Defaulted here, where the page and the bind step are complete types that unique_ptr can delete.
TOrviStylePageStep::~TOrviStylePageStep() = default;

void TOrviStylePageStep::Update()
{
    FChartStylePage->show();
    FContext.btnGoToNextPage->setText(QStringLiteral("下一步(&N)"));
    FContext.btnGoToPrevPage->setEnabled(false);
}

void TOrviStylePageStep::StepForward()
{
    // When the page does not save, the wizard stays on this step and the bind step is neither
    // created nor updated.
    if (!FChartStylePage->Save())
        return;
    // Created once and then reused, which is how the bind page keeps its contents when the user
    // goes back and forth.
    if (!FNextStep)
        FNextStep = std::make_unique<TOrviBindPageStep>(FContext, *this);
    // Set before UpdateStep, because the bind step's Update builds the shape theme from this flag.
    // It is set on each move forward, since the user may have gone back and chosen another style.
    FNextStep->FIsHorzTheme = GetIsHorzTheme();
    FContext.UpdateStep(*FNextStep);
    // Hidden only after the next page is shown, so the host is not left blank in between.
    FChartStylePage->hide();
}

bool TOrviStylePageStep::GetIsHorzTheme() const
{
    return FChartStylePage->GetIsSelectHorzTheme();
}

// ---------------------------------------------------------------- bind step

TOrviBindPageStep::TOrviBindPageStep(TNewChartWizardView &AContext, TOrviStylePageStep &APrevStep)
    : TOrviPageStep(AContext),
      FPrevStep(APrevStep)
{
    FChartBindPage.reset(&CreateEditorPageInForm<TfrmGridChartBindPage>(FContext.PageHost()));
    FChartBindPage->SetShape(&FContext.Shape());
    FChartBindPage->SetDataSrcTemplate(FContext.Template());
    FChartBindPage->InitDefDataSrcClass(FContext.DefDataSrcDefine());
    // The page outlives no step: this step owns it, so the captured pointer is valid whenever the
    // page calls back.
    FChartBindPage->OnQueryCreateNewSeries = [this](TfrmGridChartBindBasePage &ASender,
                                                    GxShapeBases::TGxGridChartShape &AShape,
                                                    std::unique_ptr<TGxCustomValueSeries> &ANewSeries) {
        FContext.QueryCreateNewSeries(ASender, AShape, ANewSeries);
    };
}

TOrviBindPageStep::~TOrviBindPageStep() = default;

void TOrviBindPageStep::Update()
{
    FChartBindPage->show();
    FContext.btnGoToNextPage->setText(QStringLiteral("完成(&F)"));
    FContext.btnGoToPrevPage->setEnabled(true);
    // The theme is built again on each entry, ahead of the preview refresh below, so that the
    // preview shows the chart with the theme matching the latest style.
    TOrviChartShapeThemeBuilder::Build<TOrviExcel2013ShapeTheme>(FContext.Shape(), FIsHorzTheme);
    FChartBindPage->show();
    FChartBindPage->ResetCheckedMarksInGrid();
    FChartBindPage->RefreshPreview(true);
}

void TOrviBindPageStep::StepForward()
{
    // The wizard closes only if the page saved; otherwise the user stays on the bind page.
    if (FChartBindPage->Save())
        FContext.done(mrOk);
}

void TOrviBindPageStep::StepBack()
{
    // The marks are cleared while leaving and set again by Update on return, so the series are
    // made anew in the style then selected.
    FChartBindPage->ClearCheckedMarksInGrid();
    FContext.UpdateStep(FPrevStep);
    FChartBindPage->hide();
}

// ---------------------------------------------------------------- wizard

TNewChartWizardView::TNewChartWizardView(QWidget *AOwner) : TApiView(AOwner)
{
    setWindowTitle(QStringLiteral("创建图例向导"));
    resize(755, 441);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    pnlPages = new QWidget(this);
    pnlPages->setObjectName(QStringLiteral("pnlPages"));
    layout->addWidget(pnlPages, 1);
    // The returned pair follows the order of the two button descriptions, so the previous button
    // must be named first.
    std::tie(btnGoToPrevPage, btnGoToNextPage) = ChartEditorControls::AddButtonPanel(
        *this, *layout, "pnlTool", {"btnGoToPrevPage", QStringLiteral("上一步(&P)")},
        {"btnGoToNextPage", QStringLiteral("下一步(&N)")});
    btnGoToPrevPage->setEnabled(false);
    // The current step is looked up at each click, so one connection serves both steps. Before
    // InitView there is none and a click does nothing.
    connect(btnGoToNextPage, &QPushButton::clicked, this, [this] {
        if (FCurPage)
            FCurPage->StepForward();
    });
    connect(btnGoToPrevPage, &QPushButton::clicked, this, [this] {
        if (FCurPage)
            FCurPage->StepBack();
    });
}

TNewChartWizardView::~TNewChartWizardView()
{
    // The pages go before the wizard's own children.
    FFirstStep.reset();
}

std::shared_ptr<GxShapeBases::TGxGridChartShape> TNewChartWizardView::Execute(QWidget *AOwner,
                                                                              IOrviBizTemplate *ATemplate,
                                                                              TOrviObjectField *ADefDataSrcDefine,
                                                                              TGxCustomGrid &AGrid)
{
    TNewChartWizardView wizard(AOwner);
    auto shape = std::make_shared<GxShapeBases::TGxGridChartShape>(AGrid);
    wizard.InitView(ATemplate, ADefDataSrcDefine, *shape, true);
    // Any result other than OK gives an empty pointer, and the chart is released with the local
    // variable.
    if (!wizard.ShowDlg())
        return nullptr;
    return shape;
}

void TNewChartWizardView::InitView(IOrviBizTemplate *ATemplate, TOrviObjectField *ADefDataSrcDefine,
                                   GxShapeBases::TGxGridChartShape &AChartShape, bool ShowStylePage)
{
    Q_UNUSED(ShowStylePage);
    FShape = &AChartShape;
    FTemplate = ATemplate;
    // A given data source wins; without one the template's own definition is used, and with
    // neither it stays null.
    FDefDataSrcDefine = ADefDataSrcDefine || !ATemplate ? ADefDataSrcDefine : ATemplate->GetBizClassPropDefine();
    // Comes after the three fields are set, because the steps read them from the wizard while they
    // are constructed.
    FFirstStep = std::make_unique<TOrviStylePageStep>(*this);
    UpdateStep(*FFirstStep);
}

void TNewChartWizardView::UpdateStep(TOrviPageStep &AStep)
{
    // Set before Update, so that the wizard already names the new step as current while that step
    // prepares its page.
    FCurPage = &AStep;
    AStep.Update();
}

void TNewChartWizardView::QueryCreateNewSeries(TfrmGridChartBindBasePage &ASender,
                                               GxShapeBases::TGxGridChartShape &AShape,
                                               std::unique_ptr<TGxCustomValueSeries> &ANewSeries)
{
    Q_UNUSED(ASender);
    // With no style selected the caller gets a null series and has to cope with it; whatever
    // ANewSeries held before is freed either way.
    const TOrviSeriesStyleTheme *style = FFirstStep ? FFirstStep->Page().SeriesStyle() : nullptr;
    ANewSeries = style ? style->CreateValueSeries(AShape) : nullptr;
}

void TNewChartWizardView::done(int AResult)
{
    if (AResult != mrOk &&
        !QueryYesNoMsg(QStringLiteral("关闭窗口将放弃您所做的修改！是否要放弃？"), QStringLiteral("询问"))) {
        // Resets the modal result and skips the base call, so a refused close leaves the dialog
        // running. OK bypasses the question altogether.
        TApiView::SetModalResult(mrNone);
        return;
    }
    TApiView::done(AResult);
}
