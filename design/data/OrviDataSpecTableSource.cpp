/*
 * Lets a designer choose a source table and edit the filter on it, and moves both between the
 * widgets and the stored definition. A table arrives from a stored path or from the picker, and
 * both routes end in TakeOverTable, which rebuilds the filter grid from the table's fields and
 * empties the old filter. So the two Create methods must run first, then LoadTable, then
 * LoadFilter; SaveFilter reads the widgets back. Edits are reported through Changed, which
 * FIsFilling mutes while code fills the widgets.
 */
#include "OrviDataSpecTableSource.h"

#include "DataDesignControls_p.h"
#include "DataSpecGridRows_p.h"
#include "ExpressView.h"
#include "GxCell.h"
#include "OrviDataSpecDesignBaseView.h"
#include "OrviDataSpecFilter.h"
#include "OrviExpressViewBuilder.h"
#include "OrviExpressionHelper.h"
#include "OrviFieldMap.h"
#include "OrviFieldParam.h"
#include "OrviMessageLayer.h"
#include "OrviTableMap.h"
#include "OrviTemplateBuffer.h"
#include "OrviUserTemplate.h"
#include "TableSelectView.h"

#include <QtGui/QAction>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

namespace OrviDataSpecTableSourceP {

// Row 0 is not a field row: the field with index i sits in row i + 1, and loops over the grid
// start at 1.
constexpr int FieldCol = 1;
constexpr int OperatorCol = 2;
constexpr int Value1Col = 3;
constexpr int Value2Col = 4;

// The "比较" choices in operator order.
const QStringList &OperatorCaptions()
{
    // A caption's index is the stored operator number: LoadFilter looks the caption up by it and
    // SaveFilter casts the index back, so ">=" at index 3 is operator 3. Reordering or inserting
    // entries would change what stored filters mean.
    static const QStringList captions{QStringLiteral("="),    QStringLiteral("<>"),     QStringLiteral(">"),
                                      QStringLiteral(">="),   QStringLiteral("<"),      QStringLiteral("<="),
                                      QStringLiteral("介于"), QStringLiteral("在之外"), QStringLiteral("形如"),
                                      QStringLiteral("有值"), QStringLiteral("无值")};
    return captions;
}

// Double clicks open the picker.
class TDblClickFilter : public QObject
{
public:
    TDblClickFilter(QObject *AParent, std::function<void()> AOnDblClick)
        : QObject(AParent), FOnDblClick(std::move(AOnDblClick))
    {
    }

protected:
    bool eventFilter(QObject *, QEvent *AEvent) override
    {
        // Other events pass on to the watched widget. The double click is consumed, so the line
        // edit does not also select a word.
        if (AEvent->type() != QEvent::MouseButtonDblClick)
            return false;
        FOnDblClick();
        return true;
    }

private:
    std::function<void()> FOnDblClick;
};

} // namespace OrviDataSpecTableSourceP

using namespace OrviDataSpecTableSourceP;

// As a child of the designer this object is deleted with it. The parameter manager is held by
// reference and must stay alive while the expression editor can be opened.
TOrviDataSpecTableSource::TOrviDataSpecTableSource(TOrviDataSpecDesignBaseView &ADesigner,
                                                   TOrviFieldParamManager &AParams)
    : QObject(&ADesigner), FDesigner(ADesigner), FParams(AParams)
{
}

// Defined here, where the picker and the template buffer are complete types; the header only
// forward-declares them, and unique_ptr needs the full type to delete its object.
TOrviDataSpecTableSource::~TOrviDataSpecTableSource() = default;

QWidget *TOrviDataSpecTableSource::CreateTableRow(QWidget &AParent)
{
    auto *row = new QWidget(&AParent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("数据表:"), row));
    edtTable = new QLineEdit(row);
    edtTable->setObjectName(QStringLiteral("edtTable"));
    edtTable->setReadOnly(true);
    edtTable->installEventFilter(new TDblClickFilter(edtTable, [this] { PickTable(); }));
    layout->addWidget(edtTable, 1);
    btnTable = new QPushButton(QStringLiteral("..."), row);
    btnTable->setObjectName(QStringLiteral("btnTable"));
    btnTable->setFixedWidth(28);
    connect(btnTable, &QPushButton::clicked, this, &TOrviDataSpecTableSource::PickTable);
    layout->addWidget(btnTable);
    return row;
}

QWidget *TOrviDataSpecTableSource::CreateFilterPage(QWidget &AParent, const QString &AExpressionCaption)
{
    auto *page = new QWidget(&AParent);
    auto *layout = new QVBoxLayout(page);
    auto *kinds = new QHBoxLayout;
    rbExpression = new QRadioButton(AExpressionCaption, page);
    rbExpression->setObjectName(QStringLiteral("rbExpression"));
    // Checked before the toggled signal is connected below, so building the page neither reports a
    // change nor asks for the parameter panel.
    rbExpression->setChecked(true);
    rbItems = new QRadioButton(QStringLiteral("过滤项"), page);
    rbItems->setObjectName(QStringLiteral("rbItems"));
    kinds->addWidget(rbExpression);
    kinds->addWidget(rbItems);
    kinds->addStretch();
    layout->addLayout(kinds);
    pgcFilter = new QStackedWidget(page);
    auto *expressionPage = new QWidget(pgcFilter);
    auto *expression = new QVBoxLayout(expressionPage);
    auto *condition = new QHBoxLayout;
    condition->addWidget(new QLabel(QStringLiteral("过滤条件："), expressionPage));
    mmoFilter = new QPlainTextEdit(expressionPage);
    mmoFilter->setObjectName(QStringLiteral("mmoFilter"));
    mmoFilter->setReadOnly(true);
    mmoFilter->setMaximumHeight(60);
    condition->addWidget(mmoFilter, 1);
    btnEditFilter = new QPushButton(QStringLiteral("编辑"), expressionPage);
    btnEditFilter->setObjectName(QStringLiteral("btnEditFilter"));
    connect(btnEditFilter, &QPushButton::clicked, this, &TOrviDataSpecTableSource::EditExpression);
    condition->addWidget(btnEditFilter);
    expression->addLayout(condition);
    expression->addWidget(new QLabel(QStringLiteral("参数面板"), expressionPage));
    pnlParam = new QWidget(expressionPage);
    pnlParam->setObjectName(QStringLiteral("pnlParam"));
    expression->addWidget(pnlParam, 1);
    // Added first and therefore index 0; the filter grid becomes index 1. ShowFilterPage relies on
    // this order.
    pgcFilter->addWidget(expressionPage);
    auto *itemPage = new QWidget(pgcFilter);
    CreateFilterGrid(*itemPage);
    pgcFilter->addWidget(itemPage);
    layout->addWidget(pgcFilter, 1);
    // Radio buttons under one parent exclude each other, so watching this one covers both
    // directions and reports a switch once.
    connect(rbExpression, &QRadioButton::toggled, this, [this](bool AChecked) {
        ShowFilterPage(AChecked);
        Changed();
    });
    return page;
}

void TOrviDataSpecTableSource::CreateFilterGrid(QWidget &AParent)
{
    auto *layout = new QVBoxLayout(&AParent);
    layout->setContentsMargins(0, 0, 0, 0);
    gridFilter = new TVornDataGrid(&AParent);
    gridFilter->setObjectName(QStringLiteral("gridFilter"));
    gridFilter->SetShowDefaultPopupMenu(false);
    gridFilter->SetShowHeaderMenu(false);
    gridFilter->SetDefaultPasteMode(pmPasteValue);
    gridFilter->SetColCount(Value2Col + 1);
    // No field rows until TakeOverTable sizes the grid for a table.
    gridFilter->SetRowCount(1);
    using DataDesignControls::AddColumn;
    AddColumn(*gridFilter, FieldCol, QStringLiteral("字段名"), 120, cellDefault);
    AddColumn(*gridFilter, OperatorCol, QStringLiteral("比较"), 70, cellDropDownList);
    gridFilter->Columns(OperatorCol).CellItems() = OperatorCaptions();
    AddColumn(*gridFilter, Value1Col, QStringLiteral("取值1"), 110, cellDefault);
    AddColumn(*gridFilter, Value2Col, QStringLiteral("取值2"), 110, cellDefault);
    gridFilter->OnCellValueChanged2 = [this](TGxCustomGrid *, std::int32_t, std::int32_t) { Changed(); };
    // A row with an operator is a filter item.
    DataSpecGridRows::PaintFlaggedRows(*gridFilter, [this](int ARow) {
        return !gridFilter->GetCells(OperatorCol, ARow).GetAsString().isEmpty();
    });
    auto *clear = new QAction(QStringLiteral("取消选中过滤条件"), gridFilter);
    clear->setObjectName(QStringLiteral("actClearFilter"));
    connect(clear, &QAction::triggered, this, &TOrviDataSpecTableSource::ClearRowFilter);
    gridFilter->addAction(clear);
    // Qt then builds the context menu from the widget's actions, here the clear action; the grid's
    // own popup menu was turned off above.
    gridFilter->setContextMenuPolicy(Qt::ActionsContextMenu);
    layout->addWidget(gridFilter);
}

QStringList TOrviDataSpecTableSource::FieldCaptions() const
{
    QStringList captions;
    for (int i = 0; FSrcTable && i < FSrcTable->Count(); ++i)
        captions << FSrcTable->Items(i)->Caption();
    return captions;
}

void TOrviDataSpecTableSource::TakeOverTable(TOrviUserTemplate *ATemplate, TOrviTableMap *ATable)
{
    // Taking the current table again does nothing, so picking it a second time keeps the filter. A
    // null table leaves the current one in place.
    if (!ATable || ATable == FSrcTable)
        return;
    FTemplate = ATemplate;
    // Set before the calls below, because TablePath and FieldCaptions both read it.
    FSrcTable = ATable;
    FIsFilling = true;
    edtTable->setText(TablePath());
    const QStringList captions = FieldCaptions();
    // A table with 3 fields gives 4 rows, the fields in rows 1 to 3.
    gridFilter->SetRowCount(int(captions.size()) + 1);
    for (int i = 0; i < captions.size(); ++i) {
        gridFilter->GetCells(FieldCol, i + 1).SetAsString(captions[i]);
        // Rows are reused from the previous table, so its operators and values must be emptied or
        // they would become filter items on the new fields.
        for (int col : {OperatorCol, Value1Col, Value2Col})
            gridFilter->GetCells(col, i + 1).SetAsString(QString());
    }
    mmoFilter->clear();
    if (FExpressView)
        FExpressView->ClearSelectData(true);
    FIsFilling = false;
    // Called after filling has ended, so edits made by the handler are reported again.
    if (OnTableChanged)
        OnTableChanged();
}

bool TOrviDataSpecTableSource::LoadTable(const QString &ATablePath)
{
    if (ATablePath.isEmpty())
        return false;
    // An interface of a form template finds its table through the designer; the template buffer
    // and the warning below belong to the catalogue case.
    if (FDesigner.IsOwnerFormTemplate()) {
        TakeOverTable(FDesigner.OwnerTemplate(), FDesigner.GetOwnerTableMap(ATablePath));
        return FSrcTable;
    }
    TOrviUserTemplate *templ = nullptr;
    TOrviTableMap *table = nullptr;
    if (!ResolveTablePath(ATablePath, templ, table)) {
        ShowWarningMsg(QStringLiteral("未找到数据对象[%1],请联系开发人员检查!").arg(ATablePath), QStringLiteral("警告"));
        return false;
    }
    TakeOverTable(templ, table);
    return true;
}

// A template the server cannot give resolves nothing, as a missing table.
bool TOrviDataSpecTableSource::ResolveTablePath(const QString &ATablePath, TOrviUserTemplate *&ATemplate,
                                                TOrviTableMap *&ATable)
{
    try {
        // A successful lookup that yields a null table also counts as not found, so on true ATable
        // can be used without a check.
        return UserTemplateBuffer().GetTableMapByPath(ATablePath, ATemplate, ATable) && ATable;
    } catch (const std::exception &) {
        return false;
    }
}

QString TOrviDataSpecTableSource::TablePath() const
{
    if (!FSrcTable)
        return QString();
    if (FDesigner.IsOwnerFormTemplate())
        return FDesigner.GetOwnerTablePath(FSrcTable);
    // This const method does not create the buffer. Without one, a catalogue table has no path to
    // look up and the result is empty.
    return FUserTemplateBuffer ? FUserTemplateBuffer->GetTablePath(FSrcTable) : QString();
}

void TOrviDataSpecTableSource::LoadFilter(TOrviDataSpecFilterManager &AFilter)
{
    // Setting the radio buttons fires toggled, which would otherwise mark a freshly loaded
    // designer as changed.
    FIsFilling = true;
    rbExpression->setChecked(AFilter.IsUseFilterExpression);
    rbItems->setChecked(!AFilter.IsUseFilterExpression);
    // Called directly because toggled does not fire when the state stays the same: the button
    // starts checked, so loading an expression filter would otherwise not ask for the parameter
    // panel.
    ShowFilterPage(AFilter.IsUseFilterExpression);
    if (AFilter.IsUseFilterExpression)
        mmoFilter->setPlainText(AFilter.FilterExpression);
    // Items are shown in the grid in expression mode too, so they are there when the user switches
    // over. An item whose field has no row in the grid is not shown.
    for (const TOrviDataSpecFilterItem *item : AFilter.ItemFilter()) {
        for (int row = 1; row < gridFilter->RowCount(); ++row) {
            // Rows are matched by field caption, which is also what SaveFilter stores in Field.
            if (gridFilter->GetCells(FieldCol, row).GetAsString() != item->Field)
                continue;
            // An operator number outside the list gives an empty caption, and the row then does
            // not count as a filter item.
            gridFilter->GetCells(OperatorCol, row).SetAsString(OperatorCaptions().value(item->FilterOperator));
            if (item->HasValue1())
                gridFilter->GetCells(Value1Col, row).SetAsString(item->Value1());
            if (item->HasValue2())
                gridFilter->GetCells(Value2Col, row).SetAsString(item->Value2());
        }
    }
    FIsFilling = false;
}

void TOrviDataSpecTableSource::SaveFilter(TOrviDataSpecFilterManager &AFilter)
{
    AFilter.IsUseFilterExpression = IsExpressionFilter();
    TOrviDataSpecFilter &items = AFilter.ItemFilter();
    // Only the active kind is written: here the stored items stay as they were, and in item mode
    // below the stored expression does.
    if (AFilter.IsUseFilterExpression) {
        AFilter.FilterExpression = mmoFilter->toPlainText().trimmed();
        return;
    }
    items.Clear();
    for (int row = 1; row < gridFilter->RowCount(); ++row) {
        // An empty operator cell is not in the list and gives -1, so rows the user left alone are
        // skipped, even if they hold values.
        const qsizetype op = OperatorCaptions().indexOf(gridFilter->GetCells(OperatorCol, row).GetAsString());
        if (op < 0)
            continue;
        auto *item = new TOrviDataSpecFilterItem;
        item->Field = gridFilter->GetCells(FieldCol, row).GetAsString();
        item->FilterOperator = TOrviDataSpecFilterOperator(op);
        // Both values are stored whatever the operator, an unused one as an empty string.
        item->Values = {gridFilter->GetCells(Value1Col, row).GetAsString(),
                        gridFilter->GetCells(Value2Col, row).GetAsString()};
        items.Add(item);
    }
}

bool TOrviDataSpecTableSource::IsExpressionFilter() const
{
    return rbExpression->isChecked();
}

void TOrviDataSpecTableSource::ShowFilterPage(bool AExpression)
{
    pgcFilter->setCurrentIndex(AExpression ? 0 : 1);
    // Asks each time the page is shown, so the handler must cope with repeated calls;
    // InitParamView does so by returning early once its view exists.
    if (AExpression && OnShowParamPanel)
        OnShowParamPanel(*pnlParam);
}

TOrviUserTemplateBuffer &TOrviDataSpecTableSource::UserTemplateBuffer()
{
    // Made on first use and then kept. LoadTable and the picker share this one buffer, so
    // TablePath can look up a table from either.
    if (!FUserTemplateBuffer)
        FUserTemplateBuffer = std::make_unique<TOrviUserTemplateBuffer>(FDesigner.CreateBizPageService());
    return *FUserTemplateBuffer;
}

TTableSelectView &TOrviDataSpecTableSource::TableSelectView()
{
    if (FTableSelectView)
        return *FTableSelectView;
    FTableSelectView = std::make_unique<TTableSelectView>();
    TTableSelectView &view = *FTableSelectView;
    view.InitBizPageService(FDesigner.CreateBizPageService());
    // TakeOverTable itself does not report an edit, since loading uses it too; a pick by the user
    // is one, so Changed follows here.
    const TOrviSelectTableEvent picked = [this](TOrviUserTemplate *ATemplate, TOrviTableMap *ATable, const QString &) {
        TakeOverTable(ATemplate, ATable);
        Changed();
    };
    if (FDesigner.IsOwnerFormTemplate()) {
        view.SetShowBorder(true);
        view.OnSelectTable = picked;
        view.InitLocalTemplateView(*FDesigner.OwnerTemplate(), QStringLiteral("本模板"));
    } else {
        view.InitPopupView(picked, &UserTemplateBuffer(), false);
    }
    return view;
}

void TOrviDataSpecTableSource::PickTable()
{
    TTableSelectView &view = TableSelectView();
    // The catalogue picker opens at the current template, taken as the part of the path before the
    // first dot: "A.B" locates "A". With no table the name is empty.
    if (!FDesigner.IsOwnerFormTemplate())
        view.LocateTemplateNode(edtTable->text().section(u'.', 0, 0));
    view.PopupDef(*edtTable);
}

void TOrviDataSpecTableSource::EditExpression()
{
    // Closes an open cell editor before the dialog takes over.
    StopEdit();
    if (!TOrviExpressViewBuilder::BuildExpressView(&FDesigner, FDesigner.CreateBizPageService(), true, etServerWhere,
                                                   FExpressView))
        return;
    FExpressView->OnGetTemplateAlias = [this](const IOrviBizTemplate &ATemplate, QString &AAlias) {
        return FDesigner.GetTemplateAlias(dynamic_cast<const TOrviUserTemplate *>(&ATemplate), AAlias);
    };
    // Without a table the editor still opens, but gets no field data from here.
    if (FTemplate && FSrcTable)
        FExpressView->UpdateSelectData(*FTemplate, *FSrcTable);
    // Collected afresh on each opening, so parameters added or removed since the last time are
    // taken into account.
    const std::vector<TOrviFieldParam *> params(FParams.begin(), FParams.end());
    FExpressView->UpdateCustomParamData(&params);
    FExpressView->SetExpressionType(etServerWhere);
    FExpressView->SetExpressStr(mmoFilter->toPlainText());
    // A cancelled dialog leaves the expression as it was and reports no change.
    if (!FExpressView->ShowDlg())
        return;
    mmoFilter->setPlainText(FExpressView->ExpressStr());
    Changed();
}

void TOrviDataSpecTableSource::ClearRowFilter()
{
    const int row = gridFilter->CurRow();
    // With no field row current, or no operator in it, there is no filter item to clear and
    // nothing to report.
    if (row < 1 || gridFilter->GetCells(OperatorCol, row).GetAsString().isEmpty())
        return;
    // Muted so that emptying three cells reports one change, after the row is complete. The field
    // name stays.
    FIsFilling = true;
    for (int col : {OperatorCol, Value1Col, Value2Col})
        gridFilter->GetCells(col, row).SetAsString(QString());
    FIsFilling = false;
    Changed();
}

void TOrviDataSpecTableSource::StopEdit()
{
    gridFilter->HideEditor(true);
}

void TOrviDataSpecTableSource::RenameParam(const QString &ANewName, const QString &AOldName)
{
    if (ANewName.isEmpty())
        return;
    // The prefix is part of the replaced name: renaming A to B turns "自定义参数.A" into "自定义参数.B".
    // Replacing the bare name could hit a field called A.
    const QString param = QStringLiteral("自定义参数.%1");
    mmoFilter->setPlainText(
        TOrviExpressionHelper::ReplaceObjName(mmoFilter->toPlainText(), param.arg(AOldName), param.arg(ANewName)));
}

void TOrviDataSpecTableSource::Changed()
{
    // The single gate for edit reports: while FIsFilling is set, writes by code are not passed on
    // as user edits.
    if (!FIsFilling && OnChanged)
        OnChanged();
}
