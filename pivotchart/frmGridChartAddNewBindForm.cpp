/*
 * Runs the dialog in which the user adds new series to a chart. Execute builds the form on the
 * stack, InitView fills the upper pane with the style page and the lower pane with a checkable
 * field tree, and Confirm decides whether the form may close with OK. The result is read from the
 * live controls by ExtractSeriesInfo after the dialog has ended, so it has to run while the form
 * still exists.
 */
#include "frmGridChartAddNewBindForm.h"

#include "ChartEditorControls_p.h"
#include "GxGridChartShape.h"
#include "GxTree.h"
#include "GxTreeNode.h"
#include "OrviMessageLayer.h"
#include "VornTreeView.h"
#include "frmGridChartStylePage.h"

#include <QtWidgets/QPushButton>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QVBoxLayout>

#include <tuple>

TfrmGridChartAddNewBindForm::TfrmGridChartAddNewBindForm(QWidget *AOwner) : TApiView(AOwner)
{
    setWindowTitle(QStringLiteral("增加新图例"));
    resize(599, 442);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *splitter = new QSplitter(Qt::Vertical, this);
    pnlSeriesType = new QWidget(splitter);
    pnlSeriesType->setObjectName(QStringLiteral("pnlSeriesType"));
    pnlField = new QWidget(splitter);
    pnlField->setObjectName(QStringLiteral("pnlField"));
    auto *field = new QVBoxLayout(pnlField);
    field->setContentsMargins(0, 0, 0, 0);
    tvTableMap = new TVornTreeView(pnlField);
    tvTableMap->setObjectName(QStringLiteral("tvTableMap"));
    field->addWidget(tvTableMap);
    splitter->addWidget(pnlSeriesType);
    splitter->addWidget(pnlField);
    layout->addWidget(splitter, 1);
    std::tie(btnOk, btnCancel) = ChartEditorControls::AddButtonPanel(
        *this, *layout, "pnlTool", {"btnOk", QStringLiteral("确定(&O)")}, {"btnCancel", QStringLiteral("取消(&C)")});
    connect(btnOk, &QPushButton::clicked, this, [this] { Confirm(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

TfrmGridChartAddNewBindForm::~TfrmGridChartAddNewBindForm() = default;

// Fields is emptied first, so a cancelled dialog leaves it empty, while ASeriesStyle keeps the
// caller's old value. A confirmed dialog still returns false if the page has no style.
bool TfrmGridChartAddNewBindForm::Execute(QWidget *AOwner, IOrviBizTemplate *ATemplate,
                                          GxShapeBases::TGxGridChartShape &AShape, TOrviDefineFieldArray &Fields,
                                          const TOrviSeriesStyleTheme *&ASeriesStyle)
{
    Fields.clear();
    TfrmGridChartAddNewBindForm form(AOwner);
    form.InitView(ATemplate, AShape);
    if (!form.ShowDlg())
        return false;
    form.ExtractSeriesInfo(ASeriesStyle, Fields);
    return ASeriesStyle && !Fields.empty();
}

// Needed before the form is shown: until then FChartStylePage is null, Confirm does nothing and
// StylePage() has nothing to refer to.
void TfrmGridChartAddNewBindForm::InitView(IOrviBizTemplate *ATemplate, GxShapeBases::TGxGridChartShape &AShape)
{
    FTemplate = ATemplate;
    FShape = &AShape;
    FChartStylePage = &CreateEditorPageInPanel<TfrmGridChartStylePage>(*pnlSeriesType);
    FChartStylePage->SetShape(&AShape);
    FTemplateFieldTreeBuilder.BuildTemplateFieldTree(ATemplate, *tvTableMap, NumericFieldTypes, true, true, false,
                                                     true);
}

// Walks the tree by index and skips checked nodes that aren't fields, such as a table heading.
// With one table and two of its fields checked, the result has two nodes.
std::vector<TGxTreeNode *> TfrmGridChartAddNewBindForm::CheckedFieldNodes() const
{
    std::vector<TGxTreeNode *> nodes;
    const TGxTree &tree = tvTableMap->Tree();
    for (int i = 0; i < tree.Count(); ++i)
        if (TOrviBizTemplateTreeBuilder::IsFieldNode(tree.Items(i)) && tree.Items(i)->Checked())
            nodes.push_back(tree.Items(i));
    return nodes;
}

// The style page is asked first, so the hint about a missing field appears only once the style has
// been accepted. Either failure leaves the dialog open with the user's choices.
void TfrmGridChartAddNewBindForm::Confirm()
{
    if (!FChartStylePage || !FChartStylePage->Save())
        return;
    if (CheckedFieldNodes().empty()) {
        ShowHintMsg(QStringLiteral("请选择至少一个数据项"), QStringLiteral("提示"));
        return;
    }
    done(mrOk);
}

// Appends to Fields without clearing it; Execute does that beforehand.
void TfrmGridChartAddNewBindForm::ExtractSeriesInfo(const TOrviSeriesStyleTheme *&ASeriesStyle,
                                                    TOrviDefineFieldArray &Fields) const
{
    ASeriesStyle = FChartStylePage ? FChartStylePage->SeriesStyle() : nullptr;
    for (TGxTreeNode *node : CheckedFieldNodes())
        Fields.push_back(
            {TOrviBizTemplateTreeBuilder::GetFieldTableMapClassObj(node), TOrviBizTemplateTreeBuilder::GetField(node)});
}
