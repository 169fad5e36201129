/*
 * Edits a drop-down list whose values come either from a typed grid or from a table, with one
 * stacked page for each. UpdateFormView copies FDataSpecDefine into the controls; CheckForm judges
 * them and BeforeSave writes them back, both only for the source the radio buttons name.
 * UpdateUrlAfterSave then shows the stored result again. Loading runs inside a
 * TOrviViewUpdateScope, so that filling the grid is not taken for typing. FTableSource supplies
 * the table and filter controls and reports a new table to TableChanged.
 */
#include "DropListDataSpecDesignView.h"

#include "DataDesignControls_p.h"
#include "DataSpecGridRows_p.h"
#include "FieldParamView.h"
#include "GxCell.h"
#include "OrviDataSpecTableSource.h"
#include "OrviDesignerScopes_p.h"
#include "OrviDevHabit.h"
#include "OrviMessageLayer.h"
#include "OrviTableMap.h"
#include "OrviViewUtils.h"
#include "WidgetKit.h"

#include <QtCore/QRegularExpression>
#include <QtGui/QAction>
#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace DropListDataSpecDesignViewP {

constexpr int KeyCol = 1;
constexpr int DisplayCol = 2;
constexpr int DefaultDropDownCount = 8;

} // namespace DropListDataSpecDesignViewP

using namespace DropListDataSpecDesignViewP;
using WidgetKit::Captioned;
using WidgetKit::Named;

// The table source is made before the pages because CreateTablePage asks it for controls. Its
// callback may run only once the field combos exist, since TableChanged fills them without a
// check.
TDropListDataSpecDesignView::TDropListDataSpecDesignView(QWidget *AOwner)
    : TOrviDataSpecWithParamDesignView(FDataSpecDefine, AOwner),
      FTableSource(CreateTableSource([this] { TableChanged(); }))
{
    setWindowTitle(QStringLiteral("设计数据接口-下拉列表"));
    resize(720, 524);
    auto *layout = new QVBoxLayout(this);
    auto *pages = new QTabWidget(this);
    pages->addTab(CreateBasePage(), QStringLiteral("基本设置"));
    // Kept for the designer's page order; it carries nothing.
    pages->setTabVisible(pages->addTab(Named<QWidget>(*pages, "tsApply"), QStringLiteral("应用于")), false);
    layout->addWidget(pages, 1);
    AddDlgButtons(*layout, btnTest, btnOK, btnCancel);
    // rbFixed was checked before its signal was connected, so the matching page and the disabled
    // chkDontInherited are set by hand.
    ShowValuePage(false);
}

TDropListDataSpecDesignView::~TDropListDataSpecDesignView() = default;

QWidget *TDropListDataSpecDesignView::CreateBasePage()
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    auto *rows = new QFormLayout;
    edtCaption = Named<QLineEdit>(*page, "edtCaption");
    cbbAccess = Named<QComboBox>(*page, "cbbAccess");
    rows->addRow(QStringLiteral("名称："), edtCaption);
    rows->addRow(QStringLiteral("访问权限："), cbbAccess);
    layout->addLayout(rows);
    auto *groups = new QHBoxLayout;
    auto *source = new QGroupBox(QStringLiteral("数据来源"), page);
    auto *sourceLayout = new QHBoxLayout(source);
    rbFixed = Captioned<QRadioButton>(*source, "rbFixed", QStringLiteral("固定取值"));
    rbTable = Captioned<QRadioButton>(*source, "rbTable", QStringLiteral("来自数据表"));
    chkDontInherited = Captioned<QCheckBox>(*source, "chkDontInherited", QStringLiteral("不继承数据源的策略限制"));
    rbFixed->setChecked(true);
    for (QWidget *control : {static_cast<QWidget *>(rbFixed), static_cast<QWidget *>(rbTable),
                             static_cast<QWidget *>(chkDontInherited)})
        sourceLayout->addWidget(control);
    groups->addWidget(source);
    auto *rules = new QGroupBox(QStringLiteral("默认规范方式"), page);
    auto *rulesLayout = new QHBoxLayout(rules);
    chkAllowInput = Captioned<QCheckBox>(*rules, "chkAllowInput", QStringLiteral("填报允许手工输入"));
    edtDropDownCount = Named<QLineEdit>(*rules, "edtDropDownCount");
    edtDropDownCount->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), edtDropDownCount));
    edtDropDownCount->setFixedWidth(50);
    chkProtected = Captioned<QCheckBox>(*rules, "chkProtected", QStringLiteral("允许其他设计者修改删除"));
    chkProtected->hide();
    rulesLayout->addWidget(chkAllowInput);
    rulesLayout->addWidget(new QLabel(QStringLiteral("下拉菜单显示数"), rules));
    rulesLayout->addWidget(edtDropDownCount);
    rulesLayout->addWidget(chkProtected);
    groups->addWidget(rules);
    layout->addLayout(groups);
    pgcValue = Named<QStackedWidget>(*page, "pgcValue");
    // ShowValuePage relies on this order: index 0 is the fixed values, 1 the table.
    pgcValue->addWidget(CreateFixedPage(*pgcValue));
    pgcValue->addWidget(CreateTablePage(*pgcValue));
    layout->addWidget(pgcValue, 1);
    // The two radio buttons exclude each other, so rbFixed toggles on either change of source and
    // rbTable needs no handler.
    connect(rbFixed, &QRadioButton::toggled, this, [this](bool AChecked) {
        ShowValuePage(!AChecked);
        MarkChanged();
    });
    for (QCheckBox *box : {chkDontInherited, chkAllowInput, chkProtected})
        connect(box, &QCheckBox::toggled, this, &TDropListDataSpecDesignView::MarkChanged);
    // textEdited reports typing only, so filling the edits by setText does not come through here;
    // toggled above also fires when code sets a box.
    for (QLineEdit *edit : {edtCaption, edtDropDownCount})
        connect(edit, &QLineEdit::textEdited, this, &TDropListDataSpecDesignView::MarkChanged);
    return page;
}

QWidget *TDropListDataSpecDesignView::CreateFixedPage(QWidget &AParent)
{
    auto *page = new QWidget(&AParent);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *bar = new QToolBar(page);
    using DataDesignControls::AddToolButton;
    connect(AddToolButton(*bar, "btnInsert", QStringLiteral("插入行")), &QToolButton::clicked, this,
            &TDropListDataSpecDesignView::InsertRow);
    connect(AddToolButton(*bar, "btnDelete", QStringLiteral("删除行")), &QToolButton::clicked, this,
            &TDropListDataSpecDesignView::DeleteRow);
    connect(AddToolButton(*bar, "btnUp", QStringLiteral("上移")), &QToolButton::clicked, this, [this] { MoveRow(-1); });
    connect(AddToolButton(*bar, "btnDown", QStringLiteral("下移")), &QToolButton::clicked, this, [this] { MoveRow(1); });
    layout->addWidget(bar);
    gridFixedValue = new TVornDataGrid(page);
    gridFixedValue->setObjectName(QStringLiteral("gridFixedValue"));
    gridFixedValue->SetShowDefaultPopupMenu(false);
    gridFixedValue->SetShowHeaderMenu(false);
    gridFixedValue->SetDefaultPasteMode(pmPasteValue);
    gridFixedValue->SetColCount(DisplayCol + 1);
    gridFixedValue->SetRowCount(2);
    DataDesignControls::AddColumn(*gridFixedValue, KeyCol, QStringLiteral("值"), 200, cellDefault);
    DataDesignControls::AddColumn(*gridFixedValue, DisplayCol, QStringLiteral("显示值"), 300, cellDefault);
    // Cells written while the view is updating are skipped; otherwise loading the last item would
    // add a row and mark the view changed.
    gridFixedValue->OnCellValueChanged2 = [this](TGxCustomGrid *, std::int32_t, std::int32_t ARow) {
        if (!GetUpdateCtrl().IsUpdating())
            FixedCellChanged(ARow);
    };
    auto *above = new QAction(QStringLiteral("向上插入行"), gridFixedValue);
    connect(above, &QAction::triggered, this, &TDropListDataSpecDesignView::InsertRowAbove);
    auto *below = new QAction(QStringLiteral("向下插入行"), gridFixedValue);
    connect(below, &QAction::triggered, this, &TDropListDataSpecDesignView::InsertRowBelow);
    gridFixedValue->addActions({above, below});
    gridFixedValue->setContextMenuPolicy(Qt::ActionsContextMenu);
    layout->addWidget(gridFixedValue);
    return page;
}

QWidget *TDropListDataSpecDesignView::CreateTablePage(QWidget &AParent)
{
    auto *page = new QWidget(&AParent);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(FTableSource->CreateTableRow(*page));
    auto *fields = new QHBoxLayout;
    cbbValueField = Named<QComboBox>(*page, "cbbValueField");
    cbbSortField = Named<QComboBox>(*page, "cbbSortField");
    cbbSortType = Named<QComboBox>(*page, "cbbSortType");
    // The item order is the stored value: SaveTableSettings casts the index to TOrviFieldSortType,
    // and LoadTableSettings uses that value as the index. The items are added before the signal is
    // connected, so the automatic selection of the first marks nothing.
    cbbSortType->addItems({QStringLiteral("不排序"), QStringLiteral("升序"), QStringLiteral("降序")});
    const std::pair<const char *, QComboBox *> combos[] = {
        {"取值:", cbbValueField}, {"排序数据项:", cbbSortField}, {"排序方式:", cbbSortType}};
    for (const auto &[caption, combo] : combos) {
        fields->addWidget(new QLabel(QString::fromUtf8(caption), page));
        fields->addWidget(combo, 1);
        connect(combo, &QComboBox::currentIndexChanged, this, &TDropListDataSpecDesignView::MarkChanged);
    }
    layout->addLayout(fields);
    auto *filter = new QTabWidget(page);
    filter->addTab(FTableSource->CreateFilterPage(*filter, QStringLiteral("表达式过滤")), QStringLiteral("过滤设置"));
    layout->addWidget(filter, 1);
    return page;
}

void TDropListDataSpecDesignView::ShowValuePage(bool AFromTable)
{
    pgcValue->setCurrentIndex(AFromTable ? 1 : 0);
    chkDontInherited->setEnabled(AFromTable);
    if (AFromTable && FTableSource->IsExpressionFilter())
        FTableSource->OnShowParamPanel(*FTableSource->pnlParam);
}

void TDropListDataSpecDesignView::InitBizView(TOrviStringResponse &AData, const plat::JsonPtr &AContent,
                                              const QString &ABookmark)
{
    TOrviDataSpecWithParamDesignView::InitBizView(AData, AContent, ABookmark);
    UpdateCaption(windowTitle());
}

void TDropListDataSpecDesignView::UpdateFormView()
{
    // Held to the end of the method, so that signals and cell writes of the whole fill, ShowSource
    // included, count as loading and not as edits.
    const TOrviViewUpdateScope update(*this);
    edtCaption->setText(FDataSpecDefine.Caption);
    chkAllowInput->setChecked(FDataSpecDefine.IsAllowInput);
    chkProtected->setChecked(FDataSpecDefine.IsProtected);
    edtDropDownCount->setText(QString::number(FDataSpecDefine.DropDownCount));
    chkDontInherited->setChecked(FDataSpecDefine.DontInheritedPolicy);
    InitAccessPrivilege(cbbAccess);
    InitTestButton(btnTest);
    ShowSource();
    if (ParamView())
        ParamView()->UpdateParamView(&FDataSpecDefine.GetParamManager());
    if (TOrviDevHabit::GetIsDeveloper())
        setWindowTitle(windowTitle() + u'(' + FDataSpecDefine.GetName() + u')');
}

void TDropListDataSpecDesignView::ShowSource()
{
    const bool fromTable = FDataSpecDefine.IsDataFromTable;
    (fromTable ? rbTable : rbFixed)->setChecked(true);
    // Needed although rbFixed's handler does the same: toggled stays silent when the button
    // already was in the wanted state.
    ShowValuePage(fromTable);
    if (fromTable)
        LoadTableSettings();
    else
        LoadFixedValues();
}

void TDropListDataSpecDesignView::LoadFixedValues()
{
    const OrviDataSpecDefine::TOrviKeyValueManager &items = FDataSpecDefine.FixedValueListDefine();
    // One row for the titles plus one per item: item 0 goes to row 1, and three items make 4 rows.
    // An empty list leaves only the titles, a case InsertRow handles apart.
    gridFixedValue->SetRowCount(items.Count() + 1);
    for (int i = 0; i < items.Count(); ++i) {
        gridFixedValue->GetCells(KeyCol, i + 1).SetAsString(items.Items(i)->Key);
        gridFixedValue->GetCells(DisplayCol, i + 1).SetAsString(items.Items(i)->Value);
    }
}

void TDropListDataSpecDesignView::LoadTableSettings()
{
    TOrviDropListTableValueDefine &table = FDataSpecDefine.TableValueDefine();
    // The table comes first, because the field names below are looked up in combos that
    // TableChanged fills. When loading fails, combos and filter are left as they are.
    if (!FTableSource->LoadTable(table.TablePath))
        return;
    // findText gives -1 for a field the table does not have, which leaves the combo without a
    // choice; CheckTable then asks for a value field.
    cbbValueField->setCurrentIndex(cbbValueField->findText(table.ValueField));
    cbbSortField->setCurrentIndex(cbbSortField->findText(table.SortFiled));
    cbbSortType->setCurrentIndex(table.SortType);
    FTableSource->LoadFilter(table.Filter());
}

void TDropListDataSpecDesignView::TableChanged()
{
    const QStringList captions = FTableSource->FieldCaptions();
    for (QComboBox *combo : {cbbValueField, cbbSortField}) {
        const QSignalBlocker block(combo);
        combo->clear();
        combo->addItems(captions);
        // Adding items to an empty combo selects the first; -1 undoes that, so CheckTable can tell
        // whether a value field was chosen.
        combo->setCurrentIndex(-1);
    }
}

void TDropListDataSpecDesignView::FixedCellChanged(int ARow)
{
    // An edit in the last row appends a blank one: with 4 rows, a value in row 3 makes the count 5
    // and leaves row 4 free.
    if (ARow == gridFixedValue->RowCount() - 1)
        gridFixedValue->SetRowCount(gridFixedValue->RowCount() + 1);
    MarkChanged();
}

void TDropListDataSpecDesignView::InsertRow()
{
    // With the titles alone there is no item row to insert at, so the first one comes from raising
    // the row count.
    if (gridFixedValue->RowCount() < 2)
        gridFixedValue->SetRowCount(2);
    else
        DataSpecGridRows::InsertAtCurrentRow(*gridFixedValue);
    MarkChanged();
}

void TDropListDataSpecDesignView::InsertRowAbove()
{
    DataSpecGridRows::InsertAtCurrentRow(*gridFixedValue);
    MarkChanged();
}

void TDropListDataSpecDesignView::InsertRowBelow()
{
    const int row = gridFixedValue->CurRow();
    // On the last row, below means at the end: with 4 rows and row 3 current, the count becomes 5
    // and the new row is 4. A grid with titles only takes this branch too, as row 0 is then the
    // last.
    if (row >= gridFixedValue->RowCount() - 1)
        gridFixedValue->SetRowCount(gridFixedValue->RowCount() + 1);
    else
        gridFixedValue->InsertRow(std::max(1, row), 1, true);
    MarkChanged();
}

void TDropListDataSpecDesignView::DeleteRow()
{
    if (!QueryYesNoMsg(QStringLiteral("是否删除选中行"), QStringLiteral("询问")))
        return;
    DataSpecGridRows::DeleteCurrentRow(*gridFixedValue);
    MarkChanged();
}

void TDropListDataSpecDesignView::MoveRow(int ADelta)
{
    DataSpecGridRows::MoveCurrentRow(*gridFixedValue, ADelta);
    MarkChanged();
}

// Returns nothing, so CheckFixedValues adds its false with a comma operator.
void TDropListDataSpecDesignView::FailFixedRow(int ACol, int ARow, const QString &AHint)
{
    gridFixedValue->ChangeCurrent(QPoint(ACol, ARow), true, true);
    ShowHintMsg(AHint, QStringLiteral("提示"));
}

// Keys and display values are compared ignoring case, untrimmed.
bool TDropListDataSpecDesignView::CheckFixedValues()
{
    TVornDataGrid &grid = *gridFixedValue;
    const auto text = [&grid](int ACol, int ARow) { return grid.GetCells(ACol, ARow).GetAsString(); };
    // The first earlier row with the same text, or 0, which no item row can have because the
    // titles hold it. With "a" in row 1 and "A" in row 3, the key check of row 3 gets 1 and names
    // both rows.
    const auto earlier = [&](int ACol, int ARow) {
        for (int row = 1; row < ARow; ++row)
            if (text(ACol, row).compare(text(ACol, ARow), Qt::CaseInsensitive) == 0)
                return row;
        return 0;
    };
    for (int row = 1; row < grid.RowCount(); ++row) {
        const QString key = text(KeyCol, row);
        const QString display = text(DisplayCol, row);
        // Empty cells do not count as duplicates, so several blank rows may stand in the grid.
        if (const int first = key.isEmpty() ? 0 : earlier(KeyCol, row))
            return FailFixedRow(KeyCol, row, QStringLiteral("在行%1与行%2,Key值出现重复项").arg(first).arg(row)), false;
        // An empty first key is refused once some key follows below it. When no row has a key this
        // test passes, and a wholly blank grid is saved as an empty list.
        if (row == 1 && key.isEmpty() && grid.RowCount() > 2) {
            for (int below = 2; below < grid.RowCount(); ++below)
                if (!text(KeyCol, below).isEmpty())
                    return ShowHintMsg(QStringLiteral("Key值列表没有值,请检查!"), QStringLiteral("提示")), false;
        }
        if (const int first = display.isEmpty() ? 0 : earlier(DisplayCol, row))
            return FailFixedRow(DisplayCol, row, QStringLiteral("在行%1与行%2,Value值出现重复项").arg(first).arg(row)),
                   false;
        // SaveFixedValues drops rows with a blank key, so a display value without one would be
        // lost. A key of spaces counts as blank in both places.
        if (!display.trimmed().isEmpty() && key.trimmed().isEmpty())
            return FailFixedRow(KeyCol, row, QStringLiteral("行%1,Key值为空!").arg(row)), false;
    }
    return true;
}

bool TDropListDataSpecDesignView::CheckTable()
{
    if (!FTableSource->Table()) {
        ShowHintMsg(QStringLiteral("请选择一个表!"), QStringLiteral("提示"));
        // The picker opens at once, but the check still fails; a table picked now is judged at the
        // next attempt, when a value field must be chosen too.
        FTableSource->PickTable();
        return false;
    }
    if (cbbValueField->currentIndex() < 0) {
        cbbValueField->setFocus();
        ShowHintMsg(QStringLiteral("请选择取值数据项!"), QStringLiteral("提示"));
        return false;
    }
    return !FTableSource->IsExpressionFilter() || CheckParams();
}

bool TDropListDataSpecDesignView::CheckForm()
{
    if (!CheckCaption(edtCaption))
        return false;
    // Only the chosen source is checked, so half-filled settings on the other page do not block
    // saving.
    return rbFixed->isChecked() ? CheckFixedValues() : CheckTable();
}

void TDropListDataSpecDesignView::BeforeSave()
{
    FDataSpecDefine.Caption = edtCaption->text().trimmed();
    FDataSpecDefine.IsDataFromTable = !rbFixed->isChecked();
    FDataSpecDefine.IsAllowInput = chkAllowInput->isChecked();
    FDataSpecDefine.IsProtected = chkProtected->isChecked();
    bool isNumber = false;
    const int count = edtDropDownCount->text().toInt(&isNumber);
    // 12 stays 12; an empty edit, 0, 1.5 or a number too large for int gives 8.
    FDataSpecDefine.DropDownCount = isNumber && count >= 1 ? count : DefaultDropDownCount;
    FDataSpecDefine.DontInheritedPolicy = chkDontInherited->isChecked();
    ReadAccessPrivilege(cbbAccess);
    // The settings of the source not chosen are left in the definition as they were, so changing
    // the source does not erase them.
    if (rbFixed->isChecked())
        SaveFixedValues();
    else
        SaveTableSettings();
}

void TDropListDataSpecDesignView::SaveFixedValues()
{
    OrviDataSpecDefine::TOrviKeyValueManager &items = FDataSpecDefine.FixedValueListDefine();
    items.Clear();
    for (int row = 1; row < gridFixedValue->RowCount(); ++row) {
        const QString key = gridFixedValue->GetCells(KeyCol, row).GetAsString();
        // Leaves out blank rows, among them the spare one FixedCellChanged appends. The key is
        // stored as typed, the display value trimmed.
        if (!key.trimmed().isEmpty())
            items.AddItem(key, gridFixedValue->GetCells(DisplayCol, row).GetAsString().trimmed());
    }
}

void TDropListDataSpecDesignView::SaveTableSettings()
{
    TOrviDropListTableValueDefine &table = FDataSpecDefine.TableValueDefine();
    table.TablePath = FTableSource->TablePath();
    table.ValueField = cbbValueField->currentText();
    table.SortFiled = cbbSortField->currentText();
    // A combo without a choice has index -1, which is raised to 0, the entry "不排序".
    table.SortType = TOrviFieldSortType(std::max(0, cbbSortType->currentIndex()));
    FTableSource->SaveFilter(table.Filter());
}

void TDropListDataSpecDesignView::UpdateUrlAfterSave()
{
    const TOrviViewUpdateScope update(*this);
    edtCaption->setText(FDataSpecDefine.Caption);
    // What was stored can differ from the form: keys in rows 1 and 3 with row 2 blank come back in
    // rows 1 and 2.
    ShowSource();
}

void TDropListDataSpecDesignView::StopFormEdit()
{
    // Edits still open in the grid and the table source are ended before the base class does its
    // part.
    gridFixedValue->HideEditor(true);
    FTableSource->StopEdit();
    TOrviDataSpecWithParamDesignView::StopFormEdit();
}

void TDropListDataSpecDesignView::ParamNameChanged(const QString &ANewName, const QString &AOldName)
{
    FTableSource->RenameParam(ANewName, AOldName);
}
