/*
 * Shows the parameters of an interface as grid rows and converts them from and to binding text.
 * UpdateView fills the rows by parameter name, EditValue sends one value through the expression
 * editor, and Confirm passes the joined text to OnGetStringEvent. Edits live in the grid until
 * then, so cancelling merely hides the popup and reports nothing.
 */
#include "ParamManagerView.h"

#include "ExpressView.h"
#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "OrviFieldParam.h"
#include "OrviGridHelper.h"
#include "OrviParamBindManager.h"
#include "WidgetKit.h"

#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

// These indexes follow the order in which the constructor gives the columns to ColumnGrid.
enum TParamCol { pmName = 1, pmValue = 2 };

} // namespace

TParamManagerView::TParamManagerView(QWidget *AOwner) : TOrviDropDownBaseView(AOwner)
{
    setWindowTitle(QStringLiteral("参数设置"));
    resize(420, 240);
    gridParam = WidgetKit::ColumnGrid(*this, "gridParam",
                                                 {{"name", u"参数名", cellDefault, 140},
                                                  {"value", u"值", cellEllipsisBtn, 240}},
                                                 {"name", "value"});
    TGridBaseImp::SetGridAllStringCell(*gridParam);
    gridParam->SetCurCol(pmValue);
    auto *ok = WidgetKit::Captioned<QPushButton>(*this, "btnOK", QStringLiteral("确定"));
    auto *cancel = WidgetKit::Captioned<QPushButton>(*this, "btnCancel", QStringLiteral("取消"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(gridParam, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    gridParam->OnCellButtonClick = [this](TGxCustomGrid *, std::int32_t ACol, std::int32_t ARow) {
        if (ACol == pmValue)
            EditValue(ARow);
    };
    connect(ok, &QPushButton::clicked, this, [this] { Confirm(); });
    connect(cancel, &QPushButton::clicked, this, [this] { hide(); });
}

TParamManagerView::~TParamManagerView() = default;

void TParamManagerView::UpdateView(const TOrviFieldParamManager &AParams, const QString &ABindingText)
{
    TOrviParamBindManager bindings;
    bindings.ReadExpression(ABindingText);
    gridParam->BeginUpdate();
    // One extra row holds the header: three parameters give 4 rows with data in 1 to 3, and none
    // leaves the header alone.
    gridParam->SetRowCount(AParams.Count() + 1);
    for (int i = 0; i < AParams.Count(); ++i) {
        const QString name = AParams.Items(i)->Name();
        const TOrviParamBind *bind = bindings.FindParam(name);
        gridParam->GetCells(pmName, i + 1).SetText(name);
        // A parameter without a binding is written as blank, which also clears a value left from
        // an earlier use of the popup.
        gridParam->GetCells(pmValue, i + 1).SetText(bind ? bind->Value : QString());
    }
    gridParam->EndUpdate();
}

QString TParamManagerView::BindingText() const
{
    TOrviParamBindManager bindings;
    // Starts at 1 to skip the header row.
    for (int row = 1; row < gridParam->RowCount(); ++row)
        bindings.AddParamBind(gridParam->GetCells(pmName, row).GetText(), gridParam->GetCells(pmValue, row).GetText(),
                              false);
    return bindings.ToExpression();
}

void TParamManagerView::EditValue(int ARow)
{
    TExpressView *view = OnGetExpressView ? OnGetExpressView() : nullptr;
    if (!view || ARow < 1)
        return;
    // The popup is out of the way while the editor runs, and comes back whether or not the edit
    // was confirmed.
    hide();
    view->SetExpressionType(etServerScript);
    view->SetExpressStr(gridParam->GetCells(pmValue, ARow).GetText());
    const bool confirmed = view->ShowDlg();
    show();
    if (!confirmed)
        return;
    gridParam->GetCells(pmValue, ARow).SetText(view->ExpressStr().trimmed());
    // Two rows mean the header and a single parameter, so nothing else is left to fill in and the
    // popup confirms itself. With two parameters RowCount is 3 and it stays open.
    if (gridParam->RowCount() == 2)
        Confirm();
}

void TParamManagerView::Confirm()
{
    // The cell editor is closed before BindingText reads the cells.
    gridParam->HideEditor(true);
    if (OnGetStringEvent)
        OnGetStringEvent(BindingText());
    hide();
}
