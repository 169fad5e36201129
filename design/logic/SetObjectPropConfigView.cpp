/*
 * Edits which controls an action targets and which expressions their properties receive. The view
 * picks a class, then targets by a list of names or by a condition; the property editor shows that
 * class's properties as a tree and turns leaves into dotted paths and back. Class, match type and
 * condition go into the procedure as they change, while names and expressions live in the grids
 * until SaveOwn. InitParam fills the class list that InitOwnView searches, and InitProcedure must
 * set the procedure before InitOwnView reads it.
 */
#include "SetObjectPropConfigView.h"

#include "ErrorView.h"
#include "ExpressView.h"
#include "GxDataGridColumn.h"
#include "GxGridStyle.h"
#include "GxTree.h"
#include "GxTreeGrid.h"
#include "GxTreeNode.h"
#include "OrviCallerIntf.h"
#include "OrviControlIntfs.h"
#include "OrviCtrlPropProcedures.h"
#include "OrviMessageLayer.h"
#include "OrviProcedureViewControls_p.h"
#include "OrviPtysRegister.h"
#include "OrviSelectListView.h"
#include "OrviUpdateScope.h"
#include "WidgetKit.h"
#include "GxCustomDataGrid.h"

#include "GxImageRecord.h"

#include <QtGui/QPainter>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QVBoxLayout>

#include <set>
#include <utility>

namespace SetObjectPropConfigViewP {

// Light blue behind a leaf that holds an expression.
const TColor AssignedLeafColor = 0xFFEEEE;
const TColor White = 0xFFFFFF;
// The names are the one data row below the hidden header row.
constexpr int NamesRow = 1;

// A names cell's picture, stretched over the cell: image 0 plain, image 1
// the current name's highlight.
TGxGraphic NameCellPicture(const QColor &AFill, const QColor &ABorder)
{
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(AFill);
    QPainter painter(&image);
    painter.setPen(ABorder);
    // An outline drawn with a pen reaches one pixel past the rectangle's size, so it is shrunk by
    // one: 15 by 15 here, covering pixels 0 to 15 of the image.
    painter.drawRect(image.rect().adjusted(0, 0, -1, -1));
    return {ikPng, image, {}};
}

bool IsShownProperty(const TOrviClassPty &AProperty)
{
    // Tested for each node at any depth, so a property left out here takes its sub-properties with
    // it.
    return !AProperty.OnlyRead() && AProperty.Describe() != u"名称" && AProperty.Describe() != u"数据项";
}

} // namespace SetObjectPropConfigViewP

TOrviPropEditor::TOrviPropEditor(TSetObjectPropConfigView &AOwnerView)
    : FOwnerView(AOwnerView), FPropertyGrid(AOwnerView.PropertyGrid())
{
    FPropertyGrid.OnCellGetColor = [this](TGxCustomGrid *, const QPoint &ACell, TColor &AColor) {
        // Rows above TreeRow are headings and keep the colour they came with.
        if (ACell.y() < FPropertyGrid.TreeRow())
            return;
        const bool assigned = IsLeafRow(ACell.y()) && !FPropertyGrid.GetCells(FExpressionCol, ACell.y()).GetText().isEmpty();
        AColor = assigned ? SetObjectPropConfigViewP::AssignedLeafColor : SetObjectPropConfigViewP::White;
    };
    FPropertyGrid.OnCellValueChanged2 = [this](TGxCustomGrid *, std::int32_t ACol, std::int32_t) {
        if (ACol == FExpressionCol)
            OrviProcedureViewControls::ChangedUnlessFilling(FOwnerView);
    };
    FPropertyGrid.OnCellButtonClick = [this](TGxCustomGrid *, std::int32_t ACol, std::int32_t ARow) {
        if (ACol != FExpressionCol || !IsLeafRow(ARow))
            return;
        ShowingException([this, ARow] {
            QString text = FPropertyGrid.GetCells(FExpressionCol, ARow).GetText();
            // The text goes in as the starting expression and is written back when the call
            // returns true; otherwise the cell keeps its old text.
            if (FOwnerView.EditByParamExpressView(text))
                FPropertyGrid.GetCells(FExpressionCol, ARow).SetText(text);
        });
    };
}

bool TOrviPropEditor::IsLeafRow(int ARow) const
{
    // Rows without a node, such as headings, count as no leaf, so callers may pass any row.
    const TGxTreeNode *node = FPropertyGrid.GetRowNode(ARow);
    return node && !node->HasChildren();
}

void TOrviPropEditor::InitView(TOrviClassInfo *AClassInfo)
{
    FPropertyGrid.Tree().Clear();
    // Leaves just the heading rows, which is also the whole result for a null class.
    FPropertyGrid.SetRowCount(FPropertyGrid.TreeRow());
    if (!AClassInfo)
        return;
    AClassInfo->EnumPropertysEx([this](TOrviClassPty *AProperty) { AddProperty(nullptr, *AProperty); });
    // RowCount is read again on each pass, so rows that Expand may add are visited too.
    for (int row = FPropertyGrid.TreeRow(); row < FPropertyGrid.RowCount(); ++row)
        if (TGxTreeNode *node = FPropertyGrid.GetRowNode(row); node && node->HasChildren()) {
            // A group's caption covers both columns, since expressions belong to leaves.
            FPropertyGrid.Merge(QRect(QPoint(FPropNameCol, row), QPoint(FExpressionCol, row)));
            node->Expand();
        }
}

void TOrviPropEditor::AddProperty(TGxTreeNode *AParent, TOrviClassPty &AProperty)
{
    if (!SetObjectPropConfigViewP::IsShownProperty(AProperty))
        return;
    TGxTreeNode *node = FPropertyGrid.Tree().AddNode(AParent);
    // The caption doubles as the key: PathOf and FindPath work on captions, so changing a
    // property's description changes the path under which its expression is stored. Captions must
    // hold no dot, because FindPath splits there.
    node->SetCaption(AProperty.Describe());
    AProperty.EnumPropertys([this, node](TOrviClassPty *ASub) { AddProperty(node, *ASub); });
    node->Collapse();
}

QString TOrviPropEditor::PathOf(TGxTreeNode &ANode) const
{
    QStringList path;
    // Climbs from the node and stops below the virtual root, putting each caption in front. A leaf
    // "Size" under "Font" gives "Font.Size".
    for (TGxTreeNode *node = &ANode; node && node != FPropertyGrid.TreeVirtualRoot(); node = node->Parent())
        path.prepend(node->Caption());
    return path.join(u'.');
}

// The reverse of PathOf, one level per segment. "Font.Size" first takes "Font" with "Size" left
// over, then "Size" with nothing left, which ends the loop. Among siblings with equal captions the
// first wins. An unknown segment or an empty path gives null.
TGxTreeNode *TOrviPropEditor::FindPath(const QString &APath) const
{
    TGxTreeNode *node = FPropertyGrid.TreeVirtualRoot();
    QString rest = APath;
    while (node && !rest.isEmpty()) {
        const int dot = rest.indexOf(u'.');
        const QString segment = dot < 0 ? rest : rest.left(dot);
        rest = dot < 0 ? QString() : rest.mid(dot + 1);
        TGxTreeNode *found = nullptr;
        for (int i = 0; i < node->ChildCount() && !found; ++i)
            if (node->Items(i)->Caption() == segment)
                found = node->Items(i);
        node = found;
    }
    // An empty path never leaves the virtual root, which is no property.
    return node == FPropertyGrid.TreeVirtualRoot() ? nullptr : node;
}

void TOrviPropEditor::UpdateView(const TOrviNameValueItemManager &AList)
{
    // Items whose path leads nowhere or to a group have no expression cell and are passed over.
    // The rows must already be built by InitView for the same class.
    for (int i = 0; i < AList.Count(); ++i)
        if (TGxTreeNode *node = FindPath(AList.Items(i).Name); node && !node->HasChildren())
            FPropertyGrid.GetCells(FExpressionCol, node->RowIndex()).SetText(AList.Items(i).Value);
}

void TOrviPropEditor::Save(TOrviNameValueItemManager &AList) const
{
    // The list is rebuilt from the grid, in row order, and an empty expression gives no item.
    // Clearing a cell is thus how an assignment is removed.
    AList.Clear();
    for (int row = FPropertyGrid.TreeRow(); row < FPropertyGrid.RowCount(); ++row) {
        const QString expression = FPropertyGrid.GetCells(FExpressionCol, row).GetText();
        if (IsLeafRow(row) && !expression.isEmpty())
            AList.AddItem(PathOf(*FPropertyGrid.GetRowNode(row)), expression);
    }
}

void TOrviPropEditor::RemoveSelect()
{
    // The selection is visited cell by cell; the set reduces it to rows, so two selected cells of
    // row 4 clear that row once. Any selected column will do, since the expression cell is what
    // gets cleared.
    std::set<int> rows;
    FPropertyGrid.Selection().ForAll([&rows](TGxCell &ACell) { rows.insert(ACell.GetRow()); });
    for (const int row : rows)
        if (row >= FPropertyGrid.TreeRow())
            FPropertyGrid.GetCells(FExpressionCol, row).SetText(QString());
    FOwnerView.DoChanged();
}

TSetObjectPropConfigView::TSetObjectPropConfigView(QWidget *AOwner)
    : TCaptionedProcedureView(AOwner, QStringLiteral("设置控件属性"))
{
    using namespace WidgetKit;
    cbbObjClass = Named<QComboBox>(*this, "cbbObjClass");
    rbByName = Captioned<QRadioButton>(*this, "rbByName", QStringLiteral("选择目标控件"));
    rbByCondition = Captioned<QRadioButton>(*this, "rbByCondition", QStringLiteral("根据条件匹配控件"));
    // Checked before the handlers are connected, as FOperateProcedure is still null here and
    // MatchTypeChanged writes to it.
    rbByName->setChecked(true);
    layout()->addWidget(
        Row(*this, "pnlTop", {Label(*this, QStringLiteral("控件类型")), cbbObjClass, rbByName, rbByCondition}));
    pgcMatchType = Named<QStackedWidget>(*this, "pgcMatchType");
    // Page 0 holds the names and page 1 the condition; InitOwnView and MatchTypeChanged select the
    // pages by these numbers.
    pgcMatchType->addWidget(CreateNamesPage());
    auto *conditionPage = Named<QWidget>(*pgcMatchType, "tsByCondition");
    (new QVBoxLayout(conditionPage))
        ->addWidget(OrviProcedureViewControls::AddConditionPanel(*this, *conditionPage, QStringLiteral("匹配条件： "),
                                                                 mmoCondition));
    pgcMatchType->addWidget(conditionPage);
    layout()->addWidget(pgcMatchType);
    CreatePropertyGrid();
    connect(cbbObjClass, &QComboBox::currentIndexChanged, this, [this] {
        if (!UpdateCtrl().IsUpdating())
            ClassChanged();
    });
    // One button is enough: the two exclude each other, so this one toggles in both directions.
    connect(rbByCondition, &QRadioButton::toggled, this, [this] {
        if (!UpdateCtrl().IsUpdating())
            MatchTypeChanged();
    });
    connect(mmoCondition, &QPlainTextEdit::textChanged, this, [this] {
        // Written at once while typing, so SaveOwn has no need to store the condition.
        if (!UpdateCtrl().IsUpdating())
            FOperateProcedure->MatchCondition = mmoCondition->toPlainText();
    });
}

// The target controls by name: a one-row grid of names, dragged to reorder.
QWidget *TSetObjectPropConfigView::CreateNamesPage()
{
    using namespace WidgetKit;
    auto *namesPage = Named<QWidget>(*pgcMatchType, "tsByNames");
    auto *add = Captioned<QToolButton>(*namesPage, "btnAddByName", QStringLiteral("添加"));
    auto *clear = Captioned<QToolButton>(*namesPage, "btnClearNames", QStringLiteral("清空"));
    // Sets gridByNames, which the layout below takes in.
    CreateNamesGrid(*namesPage);
    auto *namesLayout = new QVBoxLayout(namesPage);
    namesLayout->addWidget(Row(*namesPage, "pnlNameTools", {add, clear}));
    namesLayout->addWidget(gridByNames);
    connect(add, &QToolButton::clicked, this, [this] { ShowingException([this] { AddNames(); }); });
    connect(clear, &QToolButton::clicked, this, [this] { ClearNames(); });
    return namesPage;
}

void TSetObjectPropConfigView::CreateNamesGrid(QWidget &APage)
{
    gridByNames = WidgetKit::Named<TVornDataGrid>(APage, "gridByNames");
    // Two rows: the hidden row 0 and NamesRow.
    gridByNames->SetRowCount(SetObjectPropConfigViewP::NamesRow + 1);
    gridByNames->SetRowVisible(0, false);
    // Column 0 holds no name; names start at column 1, so an empty list still has one column.
    gridByNames->SetColCount(1);
    gridByNames->SetShowGridLine(false);
    gridByNames->SetShowDefaultPopupMenu(false);
    gridByNames->SetOptionsEx(gridByNames->OptionsEx() + TGridOptionsEx{goxHideHorzScrollBar, goxHideVertScrollBar});
    // The order of the pairs fixes the image numbers that ShowCurrentName uses: plain first,
    // highlight second.
    for (const auto &[fill, border] : {std::pair{QColor(0xF4, 0xF4, 0xF4), QColor(0xC8, 0xC8, 0xC8)},
                                       std::pair{QColor(0xD6, 0xE8, 0xFF), QColor(0x5B, 0x9B, 0xD5)}}) {
        const TGxGraphic picture = SetObjectPropConfigViewP::NameCellPicture(fill, border);
        gridByNames->AddImage(&picture);
    }
    gridByNames->setFixedHeight(60);
    auto *namesMenu = WidgetKit::Named<QMenu>(*gridByNames, "pmNames");
    QAction *deleteName = namesMenu->addAction(QStringLiteral("删除"));
    deleteName->setObjectName(QStringLiteral("actDeleteName"));
    connect(deleteName, &QAction::triggered, this, [this] { DeleteCurrentName(); });
    gridByNames->OnMouseDown = [this](TGxCustomGrid *, Qt::MouseButton AButton, plat::TShiftState, int X, int Y) {
        // Remembers where a drag may start, or -1 when the press misses the names, which makes
        // DropName do nothing.
        if (AButton == Qt::LeftButton)
            FMovedCol = NameColAt(QPoint(X, Y));
    };
    gridByNames->OnMouseUp = [this, namesMenu](TGxCustomGrid *, Qt::MouseButton AButton, plat::TShiftState, int X,
                                               int Y) {
        if (AButton == Qt::LeftButton)
            DropName(NameColAt(QPoint(X, Y)));
        else if (AButton == Qt::RightButton && NameColAt(QPoint(X, Y)) >= 0)
            namesMenu->popup(gridByNames->viewport()->mapToGlobal(QPoint(X, Y)));
    };
    gridByNames->SetOnCurrentChanged([this](TGxCustomGrid *, std::int32_t, std::int32_t) { ShowCurrentName(); });
}

// The class's properties as a tree, each leaf with its expression.
void TSetObjectPropConfigView::CreatePropertyGrid()
{
    using namespace WidgetKit;
    auto *removeProp = Captioned<QToolButton>(*this, "btnRemoveProp", QStringLiteral("删除"));
    treeGridProperty = Named<TVornTreeGrid>(*this, "treeGridProperty");
    treeGridProperty->SetColCount(3);
    // Column 1 carries the tree with the property names, locked against typing; column 2 takes the
    // expressions.
    treeGridProperty->SetTreeColumn(1);
    treeGridProperty->SetColWidths(1, 200);
    treeGridProperty->SetColWidths(2, 240);
    treeGridProperty->Columns(1).SetTitle(QStringLiteral("属性"));
    treeGridProperty->Columns(1).Style().SetLocked(true);
    treeGridProperty->Columns(2).SetTitle(QStringLiteral("值"));
    treeGridProperty->Columns(2).SetCellType(cellEllipsisBtn);
    // Expressions stay as typed: "true" is no boolean here.
    treeGridProperty->Columns(2).Style().SetFormatString(QStringLiteral("@"));
    layout()->addWidget(Row(*this, "pnlPropTools", {removeProp}));
    static_cast<QVBoxLayout *>(layout())->addWidget(treeGridProperty, 1);
    // The editor's constructor hooks the property grid's events, so the grid has to exist first.
    FPropEditor = std::make_unique<TOrviPropEditor>(*this);
    connect(removeProp, &QToolButton::clicked, this, [this] { FPropEditor->RemoveSelect(); });
}

TSetObjectPropConfigView::~TSetObjectPropConfigView() = default;

void TSetObjectPropConfigView::InitParam(IOrviCaller *ACaller, TOrviDataSpecHelper *ADataSpecHelper,
                                         TOrviClientFormula *AClientFormula,
                                         TOrviTemplatePrivilegeList *APrivilegeManager, IOrviBizTemplate *ATemplate)
{
    // Filling the combo box changes its index, which would call ClassChanged and write to a
    // procedure that may not be set yet. The scope holds that off until the method ends.
    const TOrviUpdateScope update(UpdateCtrl());
    // Null when the caller is no form designer; the class list then stays empty.
    FFormDesignerInfo = dynamic_cast<IOrviFormDesignerInfo *>(ACaller);
    FObjectClassList.clear();
    cbbObjClass->clear();
    if (FFormDesignerInfo)
        FFormDesignerInfo->GetComponentClasses(IsFormList(), FObjectClassList);
    // Each line reads "class=title", and the part after the first "=" is shown. One item per line
    // keeps the combo index equal to the list index, on which ClassNameAt relies.
    for (const QString &line : std::as_const(FObjectClassList))
        cbbObjClass->addItem(line.section(u'=', 1));
    // A combo box selects its first item by itself when filled; no class is chosen until the
    // procedure is shown.
    cbbObjClass->setCurrentIndex(-1);
    TCaptionedProcedureView::InitParam(ACaller, ADataSpecHelper, AClientFormula, APrivilegeManager, ATemplate);
}

void TSetObjectPropConfigView::InitProcedure(TOrviClientProcedure &AProcedure)
{
    FOperateProcedure = &dynamic_cast<TOrviSetObjectPropProcedure &>(AProcedure);
    TCaptionedProcedureView::InitProcedure(AProcedure);
}

QString TSetObjectPropConfigView::ClassNameAt(int AIndex) const
{
    // The part before the first "=": "A=B" gives "A". Index -1, no selection, gives an empty name.
    return AIndex < 0 ? QString() : FObjectClassList.at(AIndex).section(u'=', 0, 0);
}

TOrviClassInfo *TSetObjectPropConfigView::ClassInfoOf(const QString &AClassName) const
{
    if (AClassName.isEmpty())
        return nullptr;
    // The register is asked first; failing that, the first control the designer returns for the
    // name supplies the class info. Null means no properties can be shown, and InitView then
    // leaves the tree empty.
    if (TOrviClassInfo *info = TOrviPtyEditorsRegister::EditorsManager()->FindClassInfo(AClassName))
        return info;
    // The designer lists its classes by kind: its controls know their registered class.
    std::vector<IOrviCtrlSupport *> controls;
    bool isSingleton = false;
    if (!FFormDesignerInfo || !FFormDesignerInfo->GetComponentsFromClassName(AClassName, controls, isSingleton) ||
        controls.empty() || !controls.front()->GetClassInfo())
        return nullptr;
    return controls.front()->GetClassInfo()->GetClassInfoObject();
}

void TSetObjectPropConfigView::ShowClass()
{
    FPropEditor->InitView(ClassInfoOf(ClassNameAt(cbbObjClass->currentIndex())));
}

void TSetObjectPropConfigView::InitOwnView()
{
    // Finds the first listed class with the stored name, ignoring case, or leaves -1.
    int index = -1;
    for (int i = 0; i < FObjectClassList.size() && index < 0; ++i)
        if (ClassNameAt(i).compare(FOperateProcedure->ObjectClassName, Qt::CaseInsensitive) == 0)
            index = i;
    cbbObjClass->setCurrentIndex(index);
    // Remembers whether the stored class is in the list. If not, the grid stays empty and SaveOwn
    // must not write that emptiness over the stored values.
    FShowsClass = index >= 0;
    // Builds the rows that UpdateView then fills with expressions.
    ShowClass();
    if (FShowsClass)
        FPropEditor->UpdateView(FOperateProcedure->AssignList);
    const bool byCondition = FOperateProcedure->MatchType == omtByCondition;
    (byCondition ? rbByCondition : rbByName)->setChecked(true);
    // Set directly because checking a button that is already checked emits no signal.
    pgcMatchType->setCurrentIndex(byCondition ? 1 : 0);
    mmoCondition->setPlainText(FOperateProcedure->MatchCondition);
    ShowNames(FOperateProcedure->ObjectNames);
}

void TSetObjectPropConfigView::ClassChanged()
{
    const QString className = ClassNameAt(cbbObjClass->currentIndex());
    // Choosing the same class again must not wipe its names and expressions.
    if (className == FOperateProcedure->ObjectClassName)
        return;
    FOperateProcedure->ObjectClassName = className;
    // Names and property paths belong to the old class and mean nothing for the new one.
    FOperateProcedure->ObjectNames.clear();
    FOperateProcedure->AssignList.Clear();
    // The view now shows the procedure's class, so SaveOwn may write again, even if the former
    // class was not in the list.
    FShowsClass = true;
    ShowNames({});
    ShowClass();
    DoChanged();
}

void TSetObjectPropConfigView::MatchTypeChanged()
{
    const bool byCondition = rbByCondition->isChecked();
    // Stored at once; SaveOwn reads it to decide whether the names are written.
    FOperateProcedure->MatchType = byCondition ? omtByCondition : omtByName;
    pgcMatchType->setCurrentIndex(byCondition ? 1 : 0);
    DoChanged();
}

void TSetObjectPropConfigView::ShowNames(const QStringList &ANames)
{
    // One more than the names, for column 0: three names give four columns, with the names in 1 to
    // 3.
    gridByNames->SetColCount(int(ANames.size()) + 1);
    for (int i = 0; i < ANames.size(); ++i) {
        TGxCell &cell = gridByNames->GetCells(i + 1, SetObjectPropConfigViewP::NamesRow);
        cell.SetText(ANames.at(i));
        // Names are changed by adding, dragging and deleting, not by typing.
        cell.GetStyle().SetLocked(true);
        cell.GetStyle().SetImageAlign(iaStretch);
    }
    ShowCurrentName();
}

void TSetObjectPropConfigView::ShowCurrentName()
{
    // Rewrites the picture of each name, because the highlight is kept in the cells and the former
    // current one has to lose it.
    for (int col = 1; col < gridByNames->ColCount(); ++col)
        gridByNames->GetCells(col, SetObjectPropConfigViewP::NamesRow)
            .SetImageIndex(col == gridByNames->CurCol() ? 1 : 0);
}

QStringList TSetObjectPropConfigView::Names() const
{
    QStringList result;
    // Reads in column order, so the order reached by dragging is the order stored.
    for (int col = 1; col < gridByNames->ColCount(); ++col)
        result << gridByNames->GetCells(col, SetObjectPropConfigViewP::NamesRow).GetText();
    return result;
}

int TSetObjectPropConfigView::NameColAt(const QPoint &APos) const
{
    const QPoint cell = gridByNames->PtToCoord(APos);
    // Gives -1 for anything but a name, including column 0 and the space past the last column.
    return cell.y() == SetObjectPropConfigViewP::NamesRow && cell.x() >= 1 && cell.x() < gridByNames->ColCount() ? cell.x() : -1;
}

void TSetObjectPropConfigView::DropName(int ACol)
{
    // The start is reset even if the drop is refused, so it can't be used by a later release.
    const int from = std::exchange(FMovedCol, -1);
    if (from < 0 || ACol < 0 || ACol == from)
        return;
    TGxCell &source = gridByNames->GetCells(from, SetObjectPropConfigViewP::NamesRow);
    TGxCell &target = gridByNames->GetCells(ACol, SetObjectPropConfigViewP::NamesRow);
    const QString name = source.GetText();
    // The two names trade places and those between stay: dragging A onto C in A, B, C gives C, B,
    // A.
    source.SetText(target.GetText());
    target.SetText(name);
    // Widths are swapped as well, so each name keeps its own.
    const int width = gridByNames->GetColWidths(from);
    gridByNames->SetColWidths(from, gridByNames->GetColWidths(ACol));
    gridByNames->SetColWidths(ACol, width);
    gridByNames->ChangeCurrent(QPoint(ACol, SetObjectPropConfigViewP::NamesRow), false, true);
    DoChanged();
}

void TSetObjectPropConfigView::AddNames()
{
    const int index = cbbObjClass->currentIndex();
    if (index < 0) {
        ShowHintMsg(QStringLiteral("请选择目标控件类型"), QStringLiteral("提示"));
        return;
    }
    std::vector<IOrviCtrlSupport *> controls;
    bool isSingleton = false;
    // A false answer ends quietly. Without a designer the list stays empty and the hint below
    // appears.
    if (FFormDesignerInfo && !FFormDesignerInfo->GetComponentsFromClassName(ClassNameAt(index), controls, isSingleton))
        return;
    if (controls.empty()) {
        ShowHintMsg(QStringLiteral("没有控件可以选择"), QStringLiteral("提示"));
        return;
    }
    QStringList texts;
    for (IOrviCtrlSupport *control : controls)
        texts << (control->GetCaption().isEmpty() ? control->GetName() : control->GetCaption());
    const QStringList current = Names();
    // A singleton class needs no choice and its controls are taken directly. Otherwise the dialog
    // gets the texts together with the names already in the grid, and a false return changes
    // nothing.
    if (!isSingleton &&
        !TOrviSelectListView::Execute(QStringLiteral("添加") + cbbObjClass->currentText(), &texts, ltString, &current))
        return;
    // Replaces the whole list rather than appending, so the new texts must include any names that
    // are to stay.
    ShowNames(texts);
    DoChanged();
}

void TSetObjectPropConfigView::ClearNames()
{
    ShowNames({});
    // Cleared in the procedure at once, while other name edits wait for SaveOwn.
    FOperateProcedure->ObjectNames.clear();
    DoChanged();
}

void TSetObjectPropConfigView::DeleteCurrentName()
{
    // Column 0 may be current but holds no name and must remain.
    if (gridByNames->CurCol() >= 1 && gridByNames->CurCol() < gridByNames->ColCount())
        gridByNames->DeleteCol(gridByNames->CurCol(), 1);
    // After the deletion another name may be current, so the pictures are set anew.
    ShowCurrentName();
    DoChanged();
}

void TSetObjectPropConfigView::InitExpressView(TExpressView &AView)
{
    TCaptionedProcedureView::InitExpressView(AView);
    const QString className = ClassNameAt(cbbObjClass->currentIndex());
    // With no class chosen the expression editor keeps just what the base view gives it.
    if (!FFormDesignerInfo || className.isEmpty())
        return;
    if (IOrviBizClass *bizClass = FFormDesignerInfo->GetComponentBizClass(className))
        AView.UpdateSelectData(*bizClass, QStringLiteral("目标控件"));
}

void TSetObjectPropConfigView::SaveOwn()
{
    // What the view could not show stays as stored.
    if (!FShowsClass)
        return;
    // When matching by condition, the stored names are left untouched.
    if (FOperateProcedure->MatchType == omtByName)
        FOperateProcedure->ObjectNames = Names();
    FPropEditor->Save(FOperateProcedure->AssignList);
}
