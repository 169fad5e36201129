#pragma once
// "增加新图例": picks a chart style and any number of numeric fields of the
// template, each with its table, for the chart editing dialog to add one
// series per field.

#include "ApiView.h"
#include "OrviBizTemplateTreeBuilder.h"

#include <vector>

class QPushButton;
class TOrviField;
class TOrviObjectField;
class TOrviSeriesStyleTheme;
class TVornTreeView;
class TfrmGridChartStylePage;

namespace GxShapeBases {
class TGxGridChartShape;
} // namespace GxShapeBases

struct TOrviDefineFieldRec
{
    TOrviObjectField *TableDefine = nullptr;
    TOrviField *Field = nullptr;
};
using TOrviDefineFieldArray = std::vector<TOrviDefineFieldRec>;

class TfrmGridChartAddNewBindForm : public TApiView
{
    Q_OBJECT
public:
    explicit TfrmGridChartAddNewBindForm(QWidget *AOwner = nullptr);
    ~TfrmGridChartAddNewBindForm() override;

    // True only when a style was chosen and at least one field checked.
    static bool Execute(QWidget *AOwner, IOrviBizTemplate *ATemplate, GxShapeBases::TGxGridChartShape &AShape,
                        TOrviDefineFieldArray &Fields, const TOrviSeriesStyleTheme *&ASeriesStyle);

    void InitView(IOrviBizTemplate *ATemplate, GxShapeBases::TGxGridChartShape &AShape);
    // The chosen style, and the checked fields in tree row order.
    void ExtractSeriesInfo(const TOrviSeriesStyleTheme *&ASeriesStyle, TOrviDefineFieldArray &Fields) const;
    // The style page's Save, then closes with OK when a field is checked.
    void Confirm();

    TfrmGridChartStylePage &StylePage() const { return *FChartStylePage; }
    TVornTreeView &TableMap() const { return *tvTableMap; }

    QWidget *pnlSeriesType = nullptr;
    QWidget *pnlField = nullptr;
    TVornTreeView *tvTableMap = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;

private:
    std::vector<TGxTreeNode *> CheckedFieldNodes() const;

    GxShapeBases::TGxGridChartShape *FShape = nullptr;
    IOrviBizTemplate *FTemplate = nullptr;
    TfrmGridChartStylePage *FChartStylePage = nullptr;
    TOrviBizTemplateTreeBuilder FTemplateFieldTreeBuilder;
};
