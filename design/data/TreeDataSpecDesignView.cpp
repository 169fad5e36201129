/*
 * Edits a data interface whose choices are shown as a tree built from one table. UpdateFormView
 * loads FDataSpecDefine into the controls; on saving, CheckForm tests the input and BeforeSave
 * writes the controls back. Choosing a table runs TableChanged, which empties the level grid and
 * refills the field boxes, so a table has to be loaded before any field is selected. The tree is
 * built by grouping levels, by code lengths or by parent links, and only the settings of the
 * chosen kind are checked and saved. Code that fills controls holds a TOrviViewUpdateScope, so
 * that the handlers can tell it from a user's edit.
 */
#include "TreeDataSpecDesignView.h"

#include "DataDesignControls_p.h"
#include "DataSpecGridRows_p.h"
#include "FieldParamView.h"
#include "GxCell.h"
#include "OrviDataSpecTableSource.h"
#include "OrviDesignerScopes_p.h"
#include "OrviMessageLayer.h"
#include "OrviUserTemplate.h"
#include "WidgetKit.h"

#include <QtCore/QRegularExpression>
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
#include <QtWidgets/QVBoxLayout>

namespace TreeDataSpecDesignViewP {

// Row 0 of the level grid holds the captions, so the levels start at row 1.
constexpr int GroupCol = 1;
constexpr int LevelValueCol = 2;
constexpr int SortCol = 3;
// Smallest view size that can be saved. The boxes are corrected when editing ends, and BeforeSave
// applies the limits once more.
constexpr int MinWidth = 200;
constexpr int MinHeight = 250;
// A group row to save carries this note in its grouping cell.
const QString LevelRowNote = QStringLiteral("1");

// The position of a caption is the numeric value of its TOrviFieldSortType: 0 no sort, 1
// ascending, 2 descending. LoadGroupTree turns the type into a caption by index and
// SaveTreeSettings turns it back with indexOf, so the order must not change.
const QStringList &SortTypeCaptions()
{
    static const QStringList captions{QStringLiteral("不排序"), QStringLiteral("升序"), QStringLiteral("降序")};
    return captions;
}

// The box's number; AValue when it holds none.
int NumberOr(const QLineEdit &AEdit, int AValue)
{
    // toInt also fails on digits too large for an int, which the boxes' validator lets through:
    // 99999999999 counts as no number and gives AValue.
    bool isNumber = false;
    const int number = AEdit.text().toInt(&isNumber);
    return isNumber ? number : AValue;
}

} // namespace TreeDataSpecDesignViewP

using namespace TreeDataSpecDesignViewP;
using WidgetKit::Captioned;
using WidgetKit::Named;

// The table source gets TableChanged as its callback before any control exists. TableChanged uses
// the level grid and the field boxes, so no table may be loaded until CreateBasePage has built
// them.
TTreeDataSpecDesignView::TTreeDataSpecDesignView(QWidget *AOwner)
    : TOrviDataSpecWithParamDesignView(FDataSpecDefine, AOwner),
      FTableSource(CreateTableSource([this] { TableChanged(); }))
{
    setWindowTitle(QStringLiteral("设计数据接口-树形列表"));
    resize(921, 571);
    auto *layout = new QVBoxLayout(this);
    auto *pages = new QTabWidget(this);
    pages->addTab(CreateBasePage(), QStringLiteral("基本设置"));
    tsFormula = new QWidget(pages);
    tsFormula->setObjectName(QStringLiteral("tsFormula"));
    pages->addTab(tsFormula, QStringLiteral("填表公式"));
    // The formula parameters are passed as a function, so FormulaViewParam reads the formula and
    // the owner's template when the page asks for them and not now, before any data is loaded.
    FFormulaPage.Init(*pages, *tsFormula, [this] { return FormulaViewParam(); }, [this] { MarkChanged(); });
    layout->addWidget(pages, 1);
    AddDlgButtons(*layout, btnTest, btnOK, btnCancel);
    FTableSource->edtTable->setPlaceholderText(QStringLiteral("双击我选择表"));
    ShowTablePage();
}

TTreeDataSpecDesignView::~TTreeDataSpecDesignView() = default;

QWidget *TTreeDataSpecDesignView::CreateBasePage()
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    auto *rows = new QFormLayout;
    edtCaption = Named<QLineEdit>(*page, "edtCaption");
    cbbAccess = Named<QComboBox>(*page, "cbbAccess");
    rows->addRow(QStringLiteral("名称:"), edtCaption);
    rows->addRow(QStringLiteral("访问权限："), cbbAccess);
    layout->addLayout(rows);
    auto *groups = new QHBoxLayout;
    auto *source = new QGroupBox(QStringLiteral("数据来源"), page);
    auto *sourceLayout = new QHBoxLayout(source);
    rbTable = Captioned<QRadioButton>(*source, "rbTable", QStringLiteral("来自数据表"));
    chkDontInherited = Captioned<QCheckBox>(*source, "chkDontInherited", QStringLiteral("不继承数据源的策略限制"));
    sourceLayout->addWidget(rbTable);
    sourceLayout->addWidget(chkDontInherited);
    groups->addWidget(source);
    auto *rules = new QGroupBox(QStringLiteral("默认规范方式"), page);
    auto *rulesLayout = new QHBoxLayout(rules);
    chkOnlyLeaf = Captioned<QCheckBox>(*rules, "chkOnlyLeaf", QStringLiteral("只选最底层节点"));
    chkAllowInput = Captioned<QCheckBox>(*rules, "chkAllowInput", QStringLiteral("填报时允许手工输入"));
    edtWidth = Named<QLineEdit>(*rules, "edtWidth");
    edtHeight = Named<QLineEdit>(*rules, "edtHeight");
    rulesLayout->addWidget(chkOnlyLeaf);
    rulesLayout->addWidget(chkAllowInput);
    rulesLayout->addWidget(new QLabel(QStringLiteral("视图尺寸 宽"), rules));
    rulesLayout->addWidget(edtWidth);
    rulesLayout->addWidget(new QLabel(QStringLiteral("高"), rules));
    rulesLayout->addWidget(edtHeight);
    for (QLineEdit *edit : {edtWidth, edtHeight}) {
        edit->setFixedWidth(50);
        // The pattern also accepts an empty box. QLineEdit sends editingFinished only for
        // acceptable input, so CheckWidth and CheckHeight are still called after the user has
        // cleared a box.
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), edit));
        // textEdited is not sent for setText, so loading the sizes or correcting them to the
        // minimum does not count as an edit by itself.
        connect(edit, &QLineEdit::textEdited, this, &TTreeDataSpecDesignView::MarkChanged);
    }
    connect(edtWidth, &QLineEdit::returnPressed, edtHeight, [this] { edtHeight->setFocus(); });
    connect(edtWidth, &QLineEdit::editingFinished, this, &TTreeDataSpecDesignView::CheckWidth);
    connect(edtHeight, &QLineEdit::editingFinished, this, &TTreeDataSpecDesignView::CheckHeight);
    groups->addWidget(rules);
    layout->addLayout(groups);
    pgcValue = Named<QStackedWidget>(*page, "pgcValue");
    // Page 0 stays blank and is shown for a data interface that does not come from a table; page 1
    // holds the table settings. ShowTablePage and UpdateFormView select them by these numbers.
    pgcValue->addWidget(new QWidget(pgcValue));
    pgcValue->addWidget(CreateTablePage(*pgcValue));
    layout->addWidget(pgcValue, 1);
    // Unticking does not change the page here; UpdateFormView selects the blank page itself.
    connect(rbTable, &QRadioButton::toggled, this, [this](bool AChecked) {
        if (AChecked)
            ShowTablePage();
        MarkChanged();
    });
    // toggled is also sent when UpdateFormView sets the boxes, and this handler does not ask
    // whether the view is updating. The mark it leaves is taken back by the SetIsChanged(false) at
    // the end of UpdateFormView.
    for (QCheckBox *box : {chkDontInherited, chkOnlyLeaf, chkAllowInput})
        connect(box, &QCheckBox::toggled, this, [this] { SetIsChanged(true); });
    connect(edtCaption, &QLineEdit::textEdited, this, &TTreeDataSpecDesignView::MarkChanged);
    return page;
}

QWidget *TTreeDataSpecDesignView::CreateTablePage(QWidget &AParent)
{
    auto *page = new QWidget(&AParent);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(FTableSource->CreateTableRow(*page));
    pgcTable = Named<QTabWidget>(*page, "pgcTable");
    auto *tree = new QWidget(pgcTable);
    auto *treeLayout = new QVBoxLayout(tree);
    auto *madeBy = new QHBoxLayout;
    madeBy->addWidget(new QLabel(QStringLiteral("选择构造方式:"), tree));
    cbbMadeBy = Named<QComboBox>(*tree, "cbbMadeBy");
    // The order has to match the values of TOrviTreeMadeBy, since the index is loaded from and
    // saved to TreeMadeBy directly, and the pages of pgcMadeBy have to be added in the same order.
    cbbMadeBy->addItems({QStringLiteral("多数据项分级"), QStringLiteral("编码长度分级"), QStringLiteral("自我繁殖")});
    madeBy->addWidget(cbbMadeBy);
    madeBy->addStretch();
    treeLayout->addLayout(madeBy);
    pgcMadeBy = Named<QStackedWidget>(*tree, "pgcMadeBy");
    pgcMadeBy->addWidget(CreateGroupPage(*pgcMadeBy));
    pgcMadeBy->addWidget(CreateCodePage(*pgcMadeBy));
    pgcMadeBy->addWidget(CreateParentPage(*pgcMadeBy));
    treeLayout->addWidget(pgcMadeBy, 1);
    connect(cbbMadeBy, &QComboBox::currentIndexChanged, this, [this](int AIndex) {
        // With no choice the index is -1, which shows page 0, the grouping levels;
        // SaveTreeSettings turns -1 into the same kind.
        pgcMadeBy->setCurrentIndex(std::max(0, AIndex));
        MarkChanged();
    });
    // Has to stay the first tab: FailTreePage and CheckGroupRows bring the tree settings to the
    // front as tab 0.
    pgcTable->addTab(tree, QStringLiteral("树形构建"));
    pgcTable->addTab(FTableSource->CreateFilterPage(*pgcTable, QStringLiteral("过滤表达式")), QStringLiteral("过滤设置"));
    layout->addWidget(pgcTable, 1);
    return page;
}

QWidget *TTreeDataSpecDesignView::CreateGroupPage(QWidget &AParent)
{
    auto *page = new QWidget(&AParent);
    auto *layout = new QHBoxLayout(page);
    gridGroupTree = Named<TVornDataGrid>(*page, "gridGroupTree");
    gridGroupTree->SetShowDefaultPopupMenu(false);
    gridGroupTree->SetShowHeaderMenu(false);
    gridGroupTree->SetColCount(SortCol + 1);
    // The caption row and one empty row, the smallest state of the grid; AddGroupRow and
    // TableChanged come back to it.
    gridGroupTree->SetRowCount(2);
    using DataDesignControls::AddColumn;
    AddColumn(*gridGroupTree, GroupCol, QStringLiteral("分级数据项"), 150, cellDropDownList);
    AddColumn(*gridGroupTree, LevelValueCol, QStringLiteral("显示数据项"), 150, cellDropDownList);
    AddColumn(*gridGroupTree, SortCol, QStringLiteral("排序"), 80, cellDropDownList);
    gridGroupTree->Columns(SortCol).CellItems() = SortTypeCaptions();
    gridGroupTree->OnCellValueChanged2 = [this](TGxCustomGrid *, std::int32_t ACol, std::int32_t ARow) {
        // Cells written by code while the view is updating are skipped. Without this, loading
        // levels would run the user's edit logic, which adds rows and resets the sort of each
        // level.
        if (!GetUpdateCtrl().IsUpdating())
            GroupCellChanged(ACol, ARow);
    };
    DataSpecGridRows::PaintFlaggedRows(*gridGroupTree, [this](int ARow) {
        // Highlighting follows the same note that decides what is saved, so the user sees which
        // rows count as levels.
        return gridGroupTree->GetCells(GroupCol, ARow).Note() == LevelRowNote;
    });
    layout->addWidget(gridGroupTree, 1);
    auto *buttons = new QVBoxLayout;
    const std::pair<const char *, QString> captions[] = {{"btnDeleteLevel", QStringLiteral("删除行")},
                                                         {"btnAddLevel", QStringLiteral("添加行")},
                                                         {"btnLevelUp", QStringLiteral("上移")},
                                                         {"btnLevelDown", QStringLiteral("下移")}};
    // Runs parallel to captions: action i belongs to button i, so both lists have to be changed
    // together.
    const std::function<void()> actions[] = {[this] { DeleteGroupRow(); }, [this] { AddGroupRow(); },
                                             [this] { MoveGroupRow(-1); }, [this] { MoveGroupRow(1); }};
    for (int i = 0; i < 4; ++i) {
        QPushButton *button = Captioned<QPushButton>(*page, captions[i].first, captions[i].second);
        connect(button, &QPushButton::clicked, this, actions[i]);
        buttons->addWidget(button);
    }
    buttons->addStretch();
    layout->addLayout(buttons);
    return page;
}

// Adds a sort row to a page and returns the box for the sort field, handing out the direction box
// through ADirection. Item 1 sorts by the page's key field and item 2 by its display field;
// ShowSort and SaveTreeSettings rely on these positions. ALayout is cast to QBoxLayout, so callers
// have to pass a box layout.
QComboBox *TTreeDataSpecDesignView::AddSortCombos(QWidget &APage, QLayout &ALayout, const QString &AKeyCaption,
                                                   QComboBox *&ADirection)
{
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("排序方式:"), &APage));
    auto *sort = new QComboBox(&APage);
    sort->addItems({QStringLiteral("不排序"), AKeyCaption, QStringLiteral("按显示字段")});
    ADirection = new QComboBox(&APage);
    ADirection->addItems({QStringLiteral("升序"), QStringLiteral("降序")});
    // Shown while the direction box has index -1, which is how SortChanged and ShowSort present an
    // unsorted tree.
    ADirection->setPlaceholderText(QStringLiteral("不排序"));
    row->addWidget(sort);
    row->addWidget(ADirection);
    row->addStretch();
    static_cast<QBoxLayout &>(ALayout).addLayout(row);
    // A copy of the pointer for the lambda, which outlives this call; ADirection itself is a
    // reference to the caller's variable.
    QComboBox *direction = ADirection;
    connect(sort, &QComboBox::currentIndexChanged, this, [this, sort, direction] {
        // During loading ShowSort sets both boxes itself. Running SortChanged then would answer
        // its choice of sort field with a reset of the direction.
        if (!GetUpdateCtrl().IsUpdating())
            SortChanged(*sort, *direction);
        MarkChanged();
    });
    connect(direction, &QComboBox::currentIndexChanged, this, &TTreeDataSpecDesignView::MarkChanged);
    // Filling an empty combo box selects its first item, so the direction box would start on
    // ascending. This call clears and disables it to agree with the sort box, which starts on no
    // sort.
    SortChanged(*sort, *direction);
    return sort;
}

QWidget *TTreeDataSpecDesignView::CreateCodePage(QWidget &AParent)
{
    auto *page = new QWidget(&AParent);
    auto *layout = new QVBoxLayout(page);
    auto *rows = new QFormLayout;
    cbbCodeField = Named<QComboBox>(*page, "cbbCodeField");
    edtCodeSplitLen = Named<QLineEdit>(*page, "edtCodeSplitLen");
    cbbCodeValueField = Named<QComboBox>(*page, "cbbCodeValueField");
    rows->addRow(QStringLiteral("编码数据项:"), cbbCodeField);
    rows->addRow(QStringLiteral("各级位数:"), edtCodeSplitLen);
    rows->addRow(QStringLiteral("显示数据项:"), cbbCodeValueField);
    layout->addLayout(rows);
    cbbCodeSort = AddSortCombos(*page, *layout, QStringLiteral("按编码字段"), cbbCodeSortDir);
    cbbCodeSort->setObjectName(QStringLiteral("cbbCodeSort"));
    layout->addStretch();
    connect(edtCodeSplitLen, &QLineEdit::textEdited, this, &TTreeDataSpecDesignView::MarkChanged);
    for (QComboBox *combo : {cbbCodeField, cbbCodeValueField})
        connect(combo, &QComboBox::currentIndexChanged, this, &TTreeDataSpecDesignView::MarkChanged);
    return page;
}

QWidget *TTreeDataSpecDesignView::CreateParentPage(QWidget &AParent)
{
    auto *page = new QWidget(&AParent);
    auto *layout = new QVBoxLayout(page);
    auto *rows = new QFormLayout;
    cbbKeyField = Named<QComboBox>(*page, "cbbKeyField");
    cbbParentField = Named<QComboBox>(*page, "cbbParentField");
    cbbParentValueField = Named<QComboBox>(*page, "cbbParentValueField");
    rows->addRow(QStringLiteral("节点编号:"), cbbKeyField);
    rows->addRow(QStringLiteral("父节点编号:"), cbbParentField);
    rows->addRow(QStringLiteral("节点名称："), cbbParentValueField);
    layout->addLayout(rows);
    cbbParentSort = AddSortCombos(*page, *layout, QStringLiteral("按关键字段"), cbbParentSortDir);
    cbbParentSort->setObjectName(QStringLiteral("cbbParentSort"));
    layout->addStretch();
    for (QComboBox *combo : {cbbKeyField, cbbParentField, cbbParentValueField})
        connect(combo, &QComboBox::currentIndexChanged, this, &TTreeDataSpecDesignView::MarkChanged);
    return page;
}

void TTreeDataSpecDesignView::ShowTablePage()
{
    // Works on controls of the finished base page, so the constructor calls it only after all
    // pages exist.
    pgcValue->setCurrentIndex(1);
    if (FTableSource->IsExpressionFilter())
        FTableSource->OnShowParamPanel(*FTableSource->pnlParam);
}

void TTreeDataSpecDesignView::InitBizView(TOrviStringResponse &AData, const plat::JsonPtr &AContent,
                                          const QString &ABookmark)
{
    TOrviDataSpecWithParamDesignView::InitBizView(AData, AContent, ABookmark);
    UpdateCaption(windowTitle());
}

void TTreeDataSpecDesignView::UpdateFormView()
{
    {
        const TOrviViewUpdateScope update(*this);
        edtCaption->setText(FDataSpecDefine.Caption);
        // A new data interface starts with only the lowest nodes selectable, whatever the
        // definition holds.
        chkOnlyLeaf->setChecked(FDataSpecDefine.IsOnlySelectLeafNode || IsNewSpec());
        chkAllowInput->setChecked(FDataSpecDefine.IsAllowInput);
        edtWidth->setText(QString::number(FDataSpecDefine.ViewSize.x()));
        edtHeight->setText(QString::number(FDataSpecDefine.ViewSize.y()));
        chkDontInherited->setChecked(FDataSpecDefine.DontInheritedPolicy);
        InitAccessPrivilege(cbbAccess);
        InitTestButton(btnTest);
        // A new data interface goes to the table settings even when IsDataFromTable is not set
        // yet.
        if (IsNewSpec() || FDataSpecDefine.IsDataFromTable) {
            rbTable->setChecked(true);
            // Called directly because the button sends toggled only when its state changes; if it
            // was already ticked, its handler would not bring up the page.
            ShowTablePage();
            LoadTableSettings();
        } else {
            rbTable->setChecked(false);
            pgcValue->setCurrentIndex(0);
        }
        if (ParamView())
            ParamView()->UpdateParamView(&FDataSpecDefine.GetParamManager());
    }
    // Comes last, after the scope has closed, to drop the change marks that filling the controls
    // has set.
    SetIsChanged(false);
}

void TTreeDataSpecDesignView::LoadTableSettings()
{
    TOrviTreeTableValueDefine &table = FDataSpecDefine.GetTreeTableValueDefine();
    // The table comes first because the field boxes get their items from TableChanged. If it
    // cannot be loaded, the steps below are left out, as there would be no captions to find the
    // saved fields in.
    if (!FTableSource->LoadTable(table.TablePath))
        return;
    FTableSource->LoadFilter(table.Filter());
    cbbMadeBy->setCurrentIndex(table.TreeMadeBy);
    // Set directly as well, since the combo sends no signal when its index stays the same.
    pgcMadeBy->setCurrentIndex(table.TreeMadeBy);
    LoadGroupTree();
    const TOrviTreeMadeByCode &code = table.GetCodeTreeInfo();
    // A saved caption that the table does not offer gives -1 and leaves the box without a choice;
    // CheckChosen refuses to save in that state if this kind of tree is selected.
    cbbCodeField->setCurrentIndex(cbbCodeField->findText(code.CodeField));
    edtCodeSplitLen->setText(code.CodeSplitLen);
    cbbCodeValueField->setCurrentIndex(cbbCodeValueField->findText(code.ValueField));
    // Has to follow the two field boxes, because ShowSort finds the sort item by comparing the
    // saved sort field with their current texts.
    ShowSort(*cbbCodeSort, *cbbCodeSortDir, code.SortField, code.SortType, cbbCodeField->currentText(),
             cbbCodeValueField->currentText());
    const TOrviTreeMadeByParent &parent = table.GetParentTreeInfo();
    cbbKeyField->setCurrentIndex(cbbKeyField->findText(parent.KeyField));
    cbbParentField->setCurrentIndex(cbbParentField->findText(parent.ParentField));
    cbbParentValueField->setCurrentIndex(cbbParentValueField->findText(parent.ValueField));
    ShowSort(*cbbParentSort, *cbbParentSortDir, parent.SortField, parent.SortType, cbbKeyField->currentText(),
             cbbParentValueField->currentText());
}

void TTreeDataSpecDesignView::LoadGroupTree()
{
    const TOrviTreeMadeByGroup &levels = FDataSpecDefine.GetTreeTableValueDefine().GetGroupTreeInfo();
    // One row for the captions and one empty row after the levels: 3 levels make 5 rows, with the
    // levels in rows 1 to 3 and row 4 free for the next.
    gridGroupTree->SetRowCount(levels.Count() + 2);
    for (int i = 0; i < levels.Count(); ++i) {
        const TOrviTreeByGroupItem &level = *levels.Items(i);
        TGxCell &group = gridGroupTree->GetCells(GroupCol, i + 1);
        group.SetAsString(level.GroupField);
        // Without the note a loaded level would be neither highlighted nor written back by
        // SaveTreeSettings.
        group.SetNote(LevelRowNote);
        gridGroupTree->GetCells(LevelValueCol, i + 1).SetAsString(level.ValueField);
        // value() answers an empty text for a type outside the captions, which SaveTreeSettings
        // later stores as no sort.
        gridGroupTree->GetCells(SortCol, i + 1).SetAsString(SortTypeCaptions().value(level.SortType));
    }
}

void TTreeDataSpecDesignView::ShowSort(QComboBox &ASort, QComboBox &ADirection, const QString &ASortField,
                                       TOrviFieldSortType ASortType, const QString &AKeyField,
                                       const QString &AValueField)
{
    // No sort field is no sort, also while the field boxes have no choice.
    int sort = -1;
    if (ASortField.isEmpty())
        sort = 0;
    else if (ASortField == AKeyField)
        sort = 1;
    else if (ASortField == AValueField)
        sort = 2;
    // A sort field that is neither the key nor the display field leaves the box at -1. When both
    // boxes hold the same field, the key item wins.
    ASort.setCurrentIndex(sort);
    ADirection.setEnabled(ASortType != lftNone);
    // The direction box has no item for no sort, so its index is one less than the type:
    // descending is type 2 and index 1.
    ADirection.setCurrentIndex(ASortType == lftNone ? -1 : ASortType - 1);
}

// Follows a user's choice of sort field: any field starts ascending, no sort clears and disables
// the direction. Changing from the key to the display field therefore also puts a descending order
// back to ascending.
void TTreeDataSpecDesignView::SortChanged(QComboBox &ASort, QComboBox &ADirection)
{
    const bool sorted = ASort.currentIndex() > 0;
    ADirection.setEnabled(sorted);
    ADirection.setCurrentIndex(sorted ? 0 : -1);
}

void TTreeDataSpecDesignView::TableChanged()
{
    const QStringList captions = FTableSource->FieldCaptions();
    gridGroupTree->Columns(GroupCol).CellItems() = captions;
    gridGroupTree->Columns(LevelValueCol).CellItems() = captions;
    {
        const TOrviViewUpdateScope update(*this);
        // Going down to the caption row first drops the texts and notes of the old table's levels;
        // setting 2 straight away would keep those in row 1.
        gridGroupTree->SetRowCount(1);
        gridGroupTree->SetRowCount(2);
    }
    for (QComboBox *combo : {cbbCodeField, cbbCodeValueField, cbbKeyField, cbbParentField, cbbParentValueField}) {
        // The boxes are refilled silently, and the single MarkChanged at the end stands for the
        // whole change of table.
        const QSignalBlocker block(combo);
        combo->clear();
        combo->addItems(captions);
        // addItems selects the first field in an empty box. Clearing that makes the user choose,
        // as CheckChosen only detects a missing choice by index -1.
        combo->setCurrentIndex(-1);
    }
    MarkChanged();
}

void TTreeDataSpecDesignView::GroupCellChanged(int ACol, int ARow)
{
    {
        // The cells written below would otherwise come back into this method through
        // OnCellValueChanged2.
        const TOrviViewUpdateScope update(*this);
        // An edit in the last row uses up the empty one, so a new empty row is added below.
        if (ARow == gridGroupTree->RowCount() - 1)
            gridGroupTree->SetRowCount(gridGroupTree->RowCount() + 1);
        TGxCell &group = gridGroupTree->GetCells(GroupCol, ARow);
        // Any edit makes the row a level to save, even if only its sort was set; CheckGroupRows
        // then insists on a grouping field.
        group.SetNote(LevelRowNote);
        // Choosing a grouping field in row 2 copies its caption to the display cell of row 2 and
        // sets the sort to no sort. Choosing another display field also resets the sort, while a
        // change of the sort itself touches no other cell.
        if (ACol != SortCol && !group.GetAsString().isEmpty()) {
            if (ACol == GroupCol)
                gridGroupTree->GetCells(LevelValueCol, ARow).SetAsString(group.GetAsString());
            gridGroupTree->GetCells(SortCol, ARow).SetAsString(SortTypeCaptions().first());
        }
    }
    // The whole grid is repainted because the highlighting depends on the note set above.
    gridGroupTree->update();
    MarkChanged();
}

void TTreeDataSpecDesignView::AddGroupRow()
{
    // With at most one row below the captions, the grid is only brought to that smallest state;
    // inserting at the current row starts with 3 rows.
    if (gridGroupTree->RowCount() <= 2)
        gridGroupTree->SetRowCount(2);
    else
        DataSpecGridRows::InsertAtCurrentRow(*gridGroupTree);
    SetIsChanged(true);
}

void TTreeDataSpecDesignView::DeleteGroupRow()
{
    if (!QueryYesNoMsg(QStringLiteral("是否删除选中行"), QStringLiteral("询问")))
        return;
    DataSpecGridRows::DeleteCurrentRow(*gridGroupTree);
    SetIsChanged(true);
}

void TTreeDataSpecDesignView::MoveGroupRow(int ADelta)
{
    DataSpecGridRows::MoveCurrentRow(*gridGroupTree, ADelta);
    SetIsChanged(true);
}

void TTreeDataSpecDesignView::CheckWidth()
{
    // An empty box counts as 0 and so becomes 200, as does 150; 320 stays.
    if (NumberOr(*edtWidth, 0) < MinWidth)
        edtWidth->setText(QString::number(MinWidth));
}

void TTreeDataSpecDesignView::CheckHeight()
{
    // Unlike the width, an empty height counts as the minimum itself, which is not below the
    // limit, so the box stays empty and BeforeSave keeps the stored height.
    if (NumberOr(*edtHeight, MinHeight) < MinHeight)
        edtHeight->setText(QString::number(MinHeight));
}

void TTreeDataSpecDesignView::FailTreePage(QWidget &AFocus, const QString &AHint)
{
    // The tab is changed first, since a control on a hidden tab cannot take the focus visibly.
    pgcTable->setCurrentIndex(0);
    AFocus.setFocus();
    ShowHintMsg(AHint, QStringLiteral("提示"));
}

// Each combo needs a choice; the hint names its label without the colon.
bool TTreeDataSpecDesignView::CheckChosen(std::initializer_list<std::pair<QComboBox *, const char *>> ACombos)
{
    // Stops at the first box without a choice, so the order of the list decides which one the user
    // is sent to.
    for (const auto &[combo, label] : ACombos) {
        if (combo->currentIndex() < 0) {
            FailTreePage(*combo, QStringLiteral("请选择") + QString::fromUtf8(label));
            return false;
        }
    }
    return true;
}

// Every level to save needs its grouping field, the first row always.
bool TTreeDataSpecDesignView::CheckGroupRows()
{
    for (int row = 1; row < gridGroupTree->RowCount(); ++row) {
        const TGxCell &group = gridGroupTree->GetCells(GroupCol, row);
        // Checking row 1 even without a note ensures at least one level. Later rows without a
        // note, such as the empty last one, are passed over.
        if ((row == 1 || group.Note() == LevelRowNote) && group.GetAsString().isEmpty()) {
            pgcTable->setCurrentIndex(0);
            // Puts the cursor on the cell that lacks its field, so the user can choose it right
            // after the hint.
            gridGroupTree->ChangeCurrent(QPoint(GroupCol, row), true, true);
            ShowHintMsg(QStringLiteral("请选择并添加数据项"), QStringLiteral("提示"));
            return false;
        }
    }
    return true;
}

// Tests only the page of the chosen kind, so gaps on the other two pages do not prevent saving.
bool TTreeDataSpecDesignView::CheckTreeKind()
{
    switch (cbbMadeBy->currentIndex()) {
    case ltbParent:
        if (cbbKeyField->currentText() == cbbParentField->currentText()) {
            FailTreePage(*cbbKeyField, QStringLiteral("父关键字不能与关键数据项相同"));
            return false;
        }
        return CheckChosen({{cbbKeyField, "节点编号"}, {cbbParentField, "父节点编号"}, {cbbParentValueField, "节点名称"}});
    case ltbCode:
        if (edtCodeSplitLen->text().isEmpty()) {
            FailTreePage(*edtCodeSplitLen, QStringLiteral("各级位数不能为空"));
            return false;
        }
        return CheckChosen({{cbbCodeField, "编码数据项"}, {cbbCodeValueField, "显示数据项"}});
    // Covers the grouping levels and also an index of -1, which SaveTreeSettings stores as the
    // first kind.
    default:
        return CheckGroupRows();
    }
}

TOrviClientFormulaViewParam TTreeDataSpecDesignView::FormulaViewParam()
{
    TOrviClientFormulaViewParam param;
    param.IsTreeDisplay = true;
    param.ClientFormula = FDataSpecDefine.ClientFormula();
    // A tree select has no template of its own: its owner's, when it has one.
    param.BizTemplate = OwnerTemplate();
    param.PrivilegeManager = OwnerTemplate() ? &OwnerTemplate()->PrivilegeManager() : nullptr;
    param.BizPageService = CreateBizPageService();
    return param;
}

bool TTreeDataSpecDesignView::CheckForm()
{
    // The checks stop at the first refusal, so the user gets one hint at a time, and the formula
    // page is asked before all others.
    if (!FFormulaPage.Save())
        return false;
    if (!CheckCaption(edtCaption))
        return false;
    // A table is required even when rbTable is not ticked, so it is ticked here to bring up the
    // table page. The table chooser opens at once, but this save is refused whatever is picked,
    // and the user has to save again.
    if (!FTableSource->Table()) {
        rbTable->setChecked(true);
        ShowHintMsg(QStringLiteral("请选择一个表!"), QStringLiteral("提示"));
        FTableSource->PickTable();
        return false;
    }
    // The tree settings are looked at only once the parameters have passed.
    return CheckParams() && CheckTreeKind();
}

void TTreeDataSpecDesignView::BeforeSave()
{
    FDataSpecDefine.IsDataFromTable = rbTable->isChecked();
    FDataSpecDefine.IsOnlySelectLeafNode = chkOnlyLeaf->isChecked();
    FDataSpecDefine.IsAllowInput = chkAllowInput->isChecked();
    FDataSpecDefine.Caption = edtCaption->text();
    QPoint &size = FDataSpecDefine.ViewSize;
    // Limits the size again, because a save may come before editingFinished has corrected a box.
    // The stored size stands in for a missing number: an empty height with 300 stored stays 300,
    // while 90 becomes 250.
    size = {std::max(MinWidth, NumberOr(*edtWidth, size.x())), std::max(MinHeight, NumberOr(*edtHeight, size.y()))};
    FDataSpecDefine.DontInheritedPolicy = chkDontInherited->isChecked();
    ReadAccessPrivilege(cbbAccess);
    // For another data source the stored table settings are left as they are.
    if (rbTable->isChecked())
        SaveTreeSettings();
}

void TTreeDataSpecDesignView::SaveTreeSettings()
{
    TOrviTreeTableValueDefine &table = FDataSpecDefine.GetTreeTableValueDefine();
    // Only the settings of this kind are written further down; those of the other two kinds keep
    // their earlier values in the definition.
    table.TreeMadeBy = TOrviTreeMadeBy(std::max(0, cbbMadeBy->currentIndex()));
    table.TablePath = FTableSource->TablePath();
    FTableSource->SaveFilter(table.Filter());
    const auto sortType = [](const QComboBox &ASort, const QComboBox &ADirection) {
        // The inverse of ShowSort: direction index 0 gives type 1, ascending, and index 1 gives
        // type 2, descending. A missing direction counts as ascending, and a sort box at 0 or -1
        // gives no sort whatever the direction shows.
        return ASort.currentIndex() <= 0 ? lftNone : TOrviFieldSortType(std::max(0, ADirection.currentIndex()) + 1);
    };
    const auto sortField = [](const QComboBox &ASort, const QComboBox &AKey, const QComboBox &AValue) {
        const int index = ASort.currentIndex();
        // Stores the caption now chosen in the matching field box, so changing the key field while
        // sorting by it changes the sort field too. No sort or no choice gives an empty field,
        // which ShowSort reads as no sort.
        return index == 1 ? AKey.currentText() : index == 2 ? AValue.currentText() : QString();
    };
    switch (table.TreeMadeBy) {
    case ltbGroup: {
        TOrviTreeMadeByGroup &levels = table.GetGroupTreeInfo();
        // The levels are rebuilt from the grid in row order, so moved and deleted rows need no
        // handling of their own.
        levels.Clear();
        for (int row = 1; row < gridGroupTree->RowCount(); ++row) {
            const TGxCell &group = gridGroupTree->GetCells(GroupCol, row);
            // The note decides, not the text, which leaves out the empty last row. The sort type
            // is the position of the caption; an unknown or empty one gives -1, raised to 0 for no
            // sort.
            if (group.Note() == LevelRowNote)
                levels.AddItem(group.GetAsString(), gridGroupTree->GetCells(LevelValueCol, row).GetAsString(),
                               TOrviFieldSortType(std::max<qsizetype>(
                                   0, SortTypeCaptions().indexOf(gridGroupTree->GetCells(SortCol, row).GetAsString()))));
        }
        break;
    }
    case ltbCode: {
        TOrviTreeMadeByCode &code = table.GetCodeTreeInfo();
        code.CodeField = cbbCodeField->currentText();
        code.CodeSplitLen = edtCodeSplitLen->text();
        code.ValueField = cbbCodeValueField->currentText();
        code.SortField = sortField(*cbbCodeSort, *cbbCodeField, *cbbCodeValueField);
        code.SortType = sortType(*cbbCodeSort, *cbbCodeSortDir);
        break;
    }
    case ltbParent: {
        TOrviTreeMadeByParent &parent = table.GetParentTreeInfo();
        parent.KeyField = cbbKeyField->currentText();
        parent.ParentField = cbbParentField->currentText();
        parent.ValueField = cbbParentValueField->currentText();
        parent.SortField = sortField(*cbbParentSort, *cbbKeyField, *cbbParentValueField);
        parent.SortType = sortType(*cbbParentSort, *cbbParentSortDir);
        break;
    }
    }
}

void TTreeDataSpecDesignView::UpdateUrlAfterSave()
{
    {
        // Writing the saved caption back is no user edit; the scope ends before the base class
        // goes on.
        const TOrviViewUpdateScope update(*this);
        edtCaption->setText(FDataSpecDefine.Caption);
    }
    TOrviDataSpecWithParamDesignView::UpdateUrlAfterSave();
}

void TTreeDataSpecDesignView::StopFormEdit()
{
    // Editors of this view and of the table source are closed before the base class does its own
    // part.
    gridGroupTree->HideEditor(true);
    FTableSource->StopEdit();
    TOrviDataSpecWithParamDesignView::StopFormEdit();
}

void TTreeDataSpecDesignView::ParamNameChanged(const QString &ANewName, const QString &AOldName)
{
    // The tree settings refer to field captions and not to parameter names, so of these pages only
    // the table source is told.
    FTableSource->RenameParam(ANewName, AOldName);
}
