/*
 * Builds the chart style page and the dialog that reuses it to change one series' type. The page
 * reads the style centre once, in its constructor, making a panel per category and then a list row
 * per panel, so list row, panel position and category index are the same number. The current row
 * decides which panel is not hidden. Save takes the checked action of that panel's tool bar, maps
 * it back to a theme and applies it to the chart. The dialog creates its page in InitView, which
 * has to run before OK can succeed or StylePage can be used.
 */
#include "frmGridChartStylePage.h"

#include "ChartEditorControls_p.h"
#include "GxGridChartShape.h"
#include "OrviChartDataBind.h"
#include "OrviMessageLayer.h"
#include "OrviShapeSeriesStyleCenter.h"

#include <QtGui/QAction>
#include <QtGui/QActionGroup>
#include <QtGui/QPixmap>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QVBoxLayout>

#include <tuple>

namespace frmGridChartStylePageP {

// Pictures keep magenta as their transparent colour.
QIcon TransparentIcon(const QImage &AImage)
{
    QPixmap picture = QPixmap::fromImage(AImage);
    // The mask matches the colour exactly: a pixel of FF00FF becomes transparent, while one of
    // FF00FE stays opaque.
    picture.setMask(picture.createMaskFromColor(QColor(0xFF, 0x00, 0xFF)));
    return QIcon(picture);
}

// Names of dynamic properties that lead from an action or a panel back to its index in the style
// centre.
const char *const StyleIndexProperty = "styleIndex";
const char *const CategoryProperty = "categoryIndex";

} // namespace frmGridChartStylePageP

namespace StyleP = frmGridChartStylePageP;

TfrmGridChartStylePage::TfrmGridChartStylePage(QWidget *AOwner) : TfrmGridChartEditorPage(AOwner)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    pnlLeft = new QWidget(this);
    pnlLeft->setObjectName(QStringLiteral("pnlLeft"));
    pnlLeft->setFixedWidth(160);
    auto *left = new QVBoxLayout(pnlLeft);
    left->setContentsMargins(0, 0, 0, 0);
    lvTypeCategories = new QListWidget(pnlLeft);
    lvTypeCategories->setObjectName(QStringLiteral("lvTypeCategories"));
    lvTypeCategories->setIconSize(QSize(20, 20));
    lvTypeCategories->setSelectionBehavior(QAbstractItemView::SelectRows);
    left->addWidget(lvTypeCategories);
    layout->addWidget(pnlLeft);
    pnlClient = new QWidget(this);
    pnlClient->setObjectName(QStringLiteral("pnlClient"));
    new QVBoxLayout(pnlClient);
    layout->addWidget(pnlClient, 1);
    CreateCategoryPanels();
    FillCategoryList();
    connect(lvTypeCategories, &QListWidget::currentRowChanged, this, [this] { ShowSelectedCategory(); });
    // The panels share one layout, so without a first selection they would all appear below each
    // other when the page is shown.
    SelectCategory(0);
}

TfrmGridChartStylePage::~TfrmGridChartStylePage() = default;

void TfrmGridChartStylePage::CreateCategoryPanels()
{
    const TOrviShapeSeriesStyleCenter &center = TOrviShapeSeriesStyleCenter::Instance();
    for (int c = 0; c < center.Count(); ++c) {
        const TOrviSeriesStyleCategory &category = center.GetStyleCategory(c);
        auto *panel = new QWidget(pnlClient);
        // The tool tip also carries the caption to FillCategoryList, which uses it as the text of
        // the list row.
        panel->setToolTip(category.StyleTypeCaption());
        panel->setProperty(StyleP::CategoryProperty, c);
        auto *panelLayout = new QVBoxLayout(panel);
        auto *toolBar = new QToolBar(panel);
        toolBar->setIconSize(QSize(48, 48));
        panelLayout->addWidget(toolBar);
        panelLayout->addStretch();
        // A group per tool bar keeps the check marks of different categories independent, so
        // switching categories loses no choice.
        auto *group = new QActionGroup(toolBar);
        group->setExclusive(true);
        for (int s = 0; s < category.Count(); ++s) {
            const TOrviSeriesStyleTheme &style = category.GetStyle(s);
            QAction *item = toolBar->addAction(QString());
            item->setCheckable(true);
            item->setChecked(s == 0);
            item->setActionGroup(group);
            const bool hasPicture = !style.StyleImage().isNull();
            if (hasPicture)
                item->setIcon(StyleP::TransparentIcon(style.StyleImage()));
            // An item without a picture can still be checked, but -1 makes CheckedStyle return
            // null for it. Three styles of which the second has no picture are stored as 0, -1, 2.
            item->setProperty(StyleP::StyleIndexProperty, hasPicture ? s : -1);
        }
        pnlClient->layout()->addWidget(panel);
        FSeriesStylePanelList.push_back(panel);
    }
}

void TfrmGridChartStylePage::FillCategoryList()
{
    lvTypeCategories->clear();
    const TOrviShapeSeriesStyleCenter &center = TOrviShapeSeriesStyleCenter::Instance();
    for (QWidget *panel : FSeriesStylePanelList) {
        const int index = panel->property(StyleP::CategoryProperty).toInt();
        auto *item = new QListWidgetItem(StyleP::TransparentIcon(center.GetStyleCategory(index).StyleImage()),
                                         panel->toolTip(), lvTypeCategories);
        item->setData(Qt::UserRole, index);
    }
}

void TfrmGridChartStylePage::SelectCategory(int AIndex)
{
    lvTypeCategories->setCurrentRow(AIndex);
    // currentRowChanged is silent when the row was already current, so the panels are brought into
    // line here as well. An index outside the list leaves no current row, which hides all panels.
    ShowSelectedCategory();
}

void TfrmGridChartStylePage::ShowSelectedCategory()
{
    const int shown = lvTypeCategories->currentRow();
    for (std::size_t i = 0; i < FSeriesStylePanelList.size(); ++i)
        FSeriesStylePanelList[i]->setVisible(int(i) == shown);
}

int TfrmGridChartStylePage::ShownCategory() const
{
    // isHidden looks at the panel's own state, so the answer is right even while the page or its
    // form is not on screen yet; isVisible would be false then.
    for (int i = int(FSeriesStylePanelList.size()) - 1; i >= 0; --i)
        if (!FSeriesStylePanelList[std::size_t(i)]->isHidden())
            return i;
    return -1;
}

QToolBar &TfrmGridChartStylePage::CategoryToolBar(int AIndex) const
{
    // An index without a panel throws std::out_of_range, so callers pass a value such as
    // ShownCategory only after checking it for -1.
    return *FSeriesStylePanelList.at(std::size_t(AIndex))->findChild<QToolBar *>();
}

const TOrviSeriesStyleTheme *TfrmGridChartStylePage::CheckedStyle(int AIndex) const
{
    const TOrviSeriesStyleCategory &category = TOrviShapeSeriesStyleCenter::Instance().GetStyleCategory(AIndex);
    for (QAction *item : CategoryToolBar(AIndex).actions()) {
        if (!item->isChecked())
            continue;
        const int styleIndex = item->property(StyleP::StyleIndexProperty).toInt();
        // The first checked action decides, and the exclusive group allows no second one. The
        // range check turns the -1 of a picture-less item into null.
        return styleIndex >= 0 && styleIndex < category.Count() ? &category.GetStyle(styleIndex) : nullptr;
    }
    return nullptr;
}

bool TfrmGridChartStylePage::GetIsSelectHorzTheme() const
{
    const int shown = ShownCategory();
    return shown >= 0 && TOrviShapeSeriesStyleCenter::Instance().GetStyleCategory(shown).IsHorzShape();
}

bool TfrmGridChartStylePage::Save()
{
    const int shown = ShownCategory();
    // The member is overwritten before the check, so a refused Save leaves SeriesStyle null even
    // if an earlier one had succeeded.
    FSeriesStyle = shown >= 0 ? CheckedStyle(shown) : nullptr;
    if (!FSeriesStyle) {
        ShowHintMsg(QStringLiteral("请选择图例类型！"), QStringLiteral("提示"));
        return false;
    }
    // A page without a chart still saves: the style is then only kept for SeriesStyle.
    if (Shape())
        FSeriesStyle->ApplyStyle(*Shape());
    return true;
}

// ---------------------------------------------------------------- series type dialog

TfrmGridChartChangeSeriesTypeForm::TfrmGridChartChangeSeriesTypeForm(QWidget *AOwner) : TApiView(AOwner)
{
    setWindowTitle(QStringLiteral("更改系列类型"));
    resize(645, 310);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    pnlChartStyle = new QWidget(this);
    pnlChartStyle->setObjectName(QStringLiteral("pnlChartStyle"));
    layout->addWidget(pnlChartStyle, 1);
    std::tie(btnOk, btnCancel) = ChartEditorControls::AddButtonPanel(
        *this, *layout, "pnlBottom", {"btnOk", QStringLiteral("确定(&O)")}, {"btnCancel", QStringLiteral("取消(&C)")});
    // The dialog closes with mrOk only after a successful Save, so a refused choice leaves it open
    // for another try. Before InitView there is no page and the click does nothing.
    connect(btnOk, &QPushButton::clicked, this, [this] {
        if (FChartStylePage && FChartStylePage->Save())
            done(mrOk);
    });
    connect(btnCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

TfrmGridChartChangeSeriesTypeForm::~TfrmGridChartChangeSeriesTypeForm() = default;

void TfrmGridChartChangeSeriesTypeForm::InitView(GxShapeBases::TGxGridChartShape &AShape,
                                                 const TGxCustomValueSeries &ASeries)
{
    FChartStylePage = &CreateEditorPageInForm<TfrmGridChartStylePage>(*pnlChartStyle);
    FChartStylePage->SetShape(&AShape);
    FSeries = &ASeries;
    int subIndex = -1;
    // A negative category means that no style matches the series; the page then stays on category
    // 0, which its constructor selected. Only the category is preselected, so the checked item in
    // it is still the first.
    const int category = TOrviShapeSeriesStyleCenter::Instance().FindStyleIndexBySeries(ASeries, subIndex);
    if (category >= 0)
        FChartStylePage->SelectCategory(category);
}

bool TfrmGridChartChangeSeriesTypeForm::Execute(QWidget *AOwner, GxShapeBases::TGxGridChartShape &AShape,
                                                const TGxCustomValueSeries &ACurrentSeries,
                                                std::unique_ptr<TGxCustomValueSeries> &ANewSeries)
{
    TfrmGridChartChangeSeriesTypeForm form(AOwner);
    form.InitView(AShape, ACurrentSeries);
    // When the dialog is not confirmed, ANewSeries keeps whatever the caller had in it.
    if (!form.ShowDlg())
        return false;
    // SeriesStyle cannot be null here, because OK ends the dialog only when Save has set it.
    ANewSeries = form.StylePage().SeriesStyle()->CreateValueSeries(AShape);
    // Only the binding is taken from the current series. A caller that wants its colours or title
    // kept has to carry them over itself.
    ANewSeries->Bind().Assign(ACurrentSeries.Bind());
    return true;
}
