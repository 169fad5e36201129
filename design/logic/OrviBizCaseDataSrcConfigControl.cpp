/*
 * Keeps a tree of data sources editable in a grid, one node and one TSrcRow per source, where a
 * child's condition may refer to its ancestors. UpdateSrcObjFinderGrid copies a manager's sources
 * into rows; after that the cells hold the name, source text, condition and multi-record mark, and
 * SaveDataSrc rebuilds the manager from them. Cell writes made by the code run inside
 * TOrviUpdateScope, so that CellValueChanged reacts to the user's edits alone. FAddParentNode
 * carries the purpose of a selection across the popup views: a node there means "add below it",
 * null means "replace the current row". InitDataSrcTreeGrid has to come first, since the other
 * methods work on the grid it stores.
 */
#include "OrviBizCaseDataSrcConfigControl.h"

#include "ExpressView.h"
#include "GxCell.h"
#include "GxCheckBoxCell.h"
#include "GxDataGridColumn.h"
#include "GxEditor.h"
#include "GxGridStyle.h"
#include "GxTreeGrid.h"
#include "GxTreeNode.h"
#include "OrviAssignFieldController.h"
#include "OrviBizClass.h"
#include "OrviBizViewClipboard.h"
#include "ErrorView.h"
#include "OrviDataSpecDefineManager.h"
#include "OrviDataSpecHelper.h"
#include "OrviExpressionHelper.h"
#include "OrviFieldParam.h"
#include "OrviGridHelper.h"
#include "OrviListDataSpecDefine.h"
#include "OrviMessageLayer.h"
#include "OrviNameHelper.h"
#include "OrviResponseCheck.h"
#include "OrviSrcObjectFinder.h"
#include "OrviTableMap.h"
#include "OrviTemplateFunctions.h"
#include "OrviTemplateBuffer.h"
#include "OrviUpdateController.h"
#include "OrviUpdateScope.h"
#include "OrviUserTemplate.h"
#include "ParamManagerView.h"
#include "TableSelectView.h"

#include <QtCore/QTimer>

#include <stdexcept>

// What a grid row needs beyond its cells. FRows owns it and the tree node holds a plain pointer to
// it. For an edited row Source gives the kind and the identity of an interface, while name,
// condition and mark, and a table's path, are read from the cells.
struct TOrviBizCaseDataSrcConfigControl::TSrcRow
{
    // A copy of the source; with its children only while it is read-only.
    std::unique_ptr<TOrviSrcObjectFinder> Source;
    // Not owned: it comes from the template buffer or from FTemplateConverter. Null while the
    // source is unresolved, and CheckConfig and GetVarNameList then pass over the row.
    TOrviUserTemplate *Template = nullptr;
    // For a data interface this is the first table of the template converted from its definition,
    // null when that has no tables.
    TOrviTableMap *Table = nullptr;
    // A data interface's definition, when it was found.
    TOrviListSelectDefine *Define = nullptr;
    // Not checked against the server: stored back as it was read.
    bool IsReadOnly = false;
    // The last accepted variable name.
    QString AcceptedName;

    // Decides which class Source may be cast to; the static_casts in this control depend on this
    // test.
    bool IsTable() const { return Source->SrcObjType() == u"table"; }
};

namespace {

// A copy made through the source's JSON, of the kind it names.
std::unique_ptr<TOrviSrcObjectFinder> CloneSource(const TOrviSrcObjectFinder &ASource, bool IsIncludeSub)
{
    // The root's reader takes a list and creates the class matching each entry, so the single
    // source is wrapped in a list of one.
    TOrviSrcObjectFinderRoot holder;
    const plat::JsonPtr list = plat::TJsonNode::Array();
    list->Append(ASource.SaveToJson());
    holder.ReadSubSources(list);
    if (holder.Count() == 0)
        throw std::runtime_error("data source without kind");
    // Ownership has to leave the holder here, because the holder and what it still owns end with
    // this function.
    std::unique_ptr<TOrviSrcObjectFinder> copy = holder.Extract(holder.First());
    if (!IsIncludeSub)
        copy->Clear();
    return copy;
}

} // namespace

// The timer is a child of this control, so Qt deletes it along with the control.
TOrviBizCaseDataSrcConfigControl::TOrviBizCaseDataSrcConfigControl(TOrviUpdateController &AUpdateCtrler)
    : FUpdateCtrler(AUpdateCtrler), FTemplateConverter(std::make_unique<TOrviListSelectTemplateConverter>()),
      FParamPopupDelay(new QTimer(this))
{
    // Each start() begins the 600 ms again, so two interfaces chosen 300 ms apart lead to one
    // timeout, 900 ms after the first choice.
    FParamPopupDelay->setSingleShot(true);
    FParamPopupDelay->setInterval(600);
    // A chosen interface with parameters gets them bound; one without has no condition.
    connect(FParamPopupDelay, &QTimer::timeout, this, [this] {
        const int row = Grid().CurRow();
        if (RowWithParams(row)) {
            EditParams(row);
        } else if (RowAt(row)) {
            TOrviUpdateScope guard(FUpdateCtrler);
            Grid().GetCells(dcCondition, row).SetText(QString());
        }
    });
}

// Defined here because destroying the rows in FRows needs the complete TSrcRow, which the header
// cannot see.
TOrviBizCaseDataSrcConfigControl::~TOrviBizCaseDataSrcConfigControl() = default;

void TOrviBizCaseDataSrcConfigControl::InitDataSrcTreeGrid(TVornTreeGrid &AGrid)
{
    FDataSrcTreeGrid = &AGrid;
    AGrid.SetShowDefaultPopupMenu(false);
    AGrid.SetShowHeaderMenu(false);
    // dcIsTable must stay the last column: the column count here and the locking loop in
    // ShowRowTexts both end with it.
    AGrid.SetColCount(dcIsTable + 1);
    AGrid.SetTreeColumn(dcVarName);
    AGrid.SetExpandRowCount(0);
    const struct
    {
        int Col;
        const char16_t *Title;
        TGxCellType Type;
        int Width;
    } columns[] = {{dcVarName, u"变量名", cellDefault, 160},
                   {dcSrcObject, u"数据源", cellEllipsisBtn, 200},
                   {dcCondition, u"数据源查询条件", cellEllipsisBtn, 260},
                   {dcMultiRecord, u"多记录", cellCheckBox, 60},
                   {dcIsTable, u"表数据类型", cellCheckBox, 60}};
    for (const auto &column : columns) {
        AGrid.Columns(column.Col).SetTitle(QString::fromUtf16(column.Title));
        AGrid.Columns(column.Col).SetCellType(column.Type);
        AGrid.SetColWidths(column.Col, column.Width);
    }
    // The condition is not typed in: it comes from the filter or parameter editor behind the
    // cell's button, and those call Changed themselves.
    AGrid.Columns(dcCondition).Style().SetLocked(true);
    // Hidden but still filled in; the code asks IsTable() for the kind, not this column.
    AGrid.SetColVisible(dcIsTable, false);
    AGrid.OnCellValueChanged2 = [this](TGxCustomGrid *, std::int32_t ACol, std::int32_t ARow) {
        CellValueChanged(ACol, ARow);
    };
    // Typed characters are filtered in the name column only; the caret position goes along because
    // the filter is told where the key would land.
    AGrid.OnEditKeyPress = [this](TGxCustomGrid *, QChar &AKey) {
        if (Grid().CurCol() == dcVarName)
            TOrviNameHelper::EditNameKeyPress(Grid().Editor().SelStart(), AKey);
    };
    TGridBaseImp::SetGridPasteValueMode(AGrid);
    // The clicked row is made current first, since both editors work on the current row and take
    // no row number.
    AGrid.OnCellButtonClick = [this](TGxCustomGrid *, std::int32_t ACol, std::int32_t ARow) {
        Grid().SetCurRow(ARow);
        if (ACol == dcCondition)
            EditSrcObjCondition();
        else if (ACol == dcSrcObject)
            EditDataSrcObj();
    };
}

// Null for no node as well as for a node without row data; callers read null as "no data source
// here".
TOrviBizCaseDataSrcConfigControl::TSrcRow *TOrviBizCaseDataSrcConfigControl::RowOf(const TGxTreeNode *ANode) const
{
    return ANode ? static_cast<TSrcRow *>(ANode->Data()) : nullptr;
}

TOrviBizCaseDataSrcConfigControl::TSrcRow *TOrviBizCaseDataSrcConfigControl::RowAt(int ARow) const
{
    return RowOf(NodeAt(ARow));
}

// MajorIndex counts the nodes from the top of the tree: with the tree starting at grid row 1,
// index 3 is grid row 4. The result holds only until a node above is added or removed.
int TOrviBizCaseDataSrcConfigControl::RowOfNode(const TGxTreeNode &ANode) const
{
    return Grid().TreeRow() + ANode.MajorIndex();
}

// Null for header rows and rows past the last node. With TreeRow 1 and three nodes, rows 1 to 3
// have a node, while row 4 gives 4 - 1 = 3 >= 3 and so null.
TGxTreeNode *TOrviBizCaseDataSrcConfigControl::NodeAt(int ARow) const
{
    if (ARow < Grid().TreeRow() || ARow - Grid().TreeRow() >= Grid().Tree().Count())
        return nullptr;
    return Grid().GetRowNode(ARow);
}

TGxTreeNode &TOrviBizCaseDataSrcConfigControl::ParentOf(const TGxTreeNode &ANode) const
{
    return ParentOrRoot(ANode.Parent());
}

// Null stands for the top level, so callers can walk the children of the result without a special
// case.
TGxTreeNode &TOrviBizCaseDataSrcConfigControl::ParentOrRoot(TGxTreeNode *AParent) const
{
    return AParent ? *AParent : *Grid().TreeVirtualRoot();
}

void TOrviBizCaseDataSrcConfigControl::Changed()
{
    Q_EMIT CaseChanged();
}

// ASrcObjManager is kept for SaveDataSrc and must live until then; null just empties the grid.
void TOrviBizCaseDataSrcConfigControl::UpdateSrcObjFinderGrid(TOrviDataSrcManager *ASrcObjManager)
{
    FDataSrcManager = ASrcObjManager;
    TOrviUpdateScope guard(FUpdateCtrler);
    Grid().FlushClipboard();
    Grid().BeginUpdate();
    // The nodes go before FRows is cleared, because their data pointers lead into it.
    Grid().Tree().Clear();
    FRows.clear();
    // It may point at one of the nodes just deleted.
    FAddParentNode = nullptr;
    if (ASrcObjManager) {
        bool isErrorShown = false;
        // One flag serves the whole recursive load, so a server that is down gives one message and
        // not one per source. It is a local, hence the reset right after the load.
        FLoadError = &isErrorShown;
        AddSourceRows(*Grid().TreeVirtualRoot(), ASrcObjManager->VirtualRoot());
        FLoadError = nullptr;
    }
    Grid().EndUpdate();
    FHasChanged = false;
}

// Shows the sources of AList under AParent; the ones whose table is gone
// are removed from AList after their siblings.
void TOrviBizCaseDataSrcConfigControl::AddSourceRows(TGxTreeNode &AParent, TOrviSrcObjectFinder &AList)
{
    // Collected first, since removing from AList inside the loop would disturb the iteration over
    // it.
    std::vector<TOrviSrcObjectFinder *> missing;
    for (TOrviSrcObjectFinder *source : AList) {
        TOrviUserTemplate *srcTemplate = nullptr;
        TOrviTableMap *table = nullptr;
        TOrviListSelectDefine *define = nullptr;
        const bool isTable = source->SrcObjType() == u"table";
        const TResolve resolved =
            isTable ? ResolveTable(static_cast<TOrviTableSrcObjectFinder *>(source)->SrcObject, srcTemplate, table)
                    : ResolveSpec(*static_cast<TOrviQueryFuncDataSrcObjFinder *>(source), define);
        // The children of a missing source are not visited either; they go with it.
        if (resolved == TResolve::Missing) {
            missing.push_back(source);
            continue;
        }
        // The conversion gives an interface the same template and table shape as a table source,
        // so the expression editors can offer its fields in the same way.
        if (define) {
            srcTemplate = FTemplateConverter->ConvertToTemplate(define);
            table = srcTemplate && srcTemplate->TableMaps().Count() > 0 ? srcTemplate->TableMaps().Items(0) : nullptr;
        }
        // A source that could not be checked is copied with its children, for which no rows are
        // made; SaveNode later writes the whole branch back as it was.
        const bool isReadOnly = resolved == TResolve::Kept;
        TGxTreeNode &node = AddSourceRow(AParent, CloneSource(*source, isReadOnly), srcTemplate, table);
        RowOf(&node)->Define = define;
        RowOf(&node)->IsReadOnly = isReadOnly;
        // AddSourceRow has already shown the texts, but before Define and IsReadOnly were known;
        // this second pass brings the definition's caption and the locking.
        ShowRowTexts(node);
        if (!isReadOnly)
            AddSourceRows(node, *source);
    }
    // This changes the loaded manager at once, without waiting for SaveDataSrc.
    for (TOrviSrcObjectFinder *source : missing)
        AList.Remove(source);
}

// The own template's interfaces are at hand; the others are asked of the
// server, whose error answer 404 says the interface is gone.
TOrviBizCaseDataSrcConfigControl::TResolve
TOrviBizCaseDataSrcConfigControl::ResolveSpec(const TOrviQueryFuncDataSrcObjFinder &ASource,
                                              TOrviListSelectDefine *&ADefine) const
{
    // With no source template, or when the function of that name is not a list selection, the own
    // interface counts as Missing.
    if (ASource.TemplateID().compare(u"self", Qt::CaseInsensitive) == 0) {
        ADefine = FSrcTemplate ? dynamic_cast<TOrviListSelectDefine *>(
                                     FSrcTemplate->Functions().Find(ASource.DataSpecName()))
                               : nullptr;
        return ADefine ? TResolve::Found : TResolve::Missing;
    }
    // Without the helper nobody can be asked, so the source is kept unchecked and not dropped.
    if (!FDataSpecHelper)
        return TResolve::Kept;
    try {
        ADefine = FDataSpecHelper->GetSpecDefineManager().GetListSelectSpecDefine(ASource.TemplateID(),
                                                                                   ASource.DataSpecName());
        return ADefine ? TResolve::Found : TResolve::Missing;
    } catch (const std::exception &E) {
        // Only code 404 is a definite "gone". A timeout or another code gives Kept, otherwise a
        // broken connection would cost the user the configured sources.
        const auto *answer = dynamic_cast<const EOrviErrorAnswerException *>(&E);
        if (answer && answer->Code == 404)
            return TResolve::Missing;
        ShowLoadErrorOnce(E);
        return TResolve::Kept;
    }
}

// Missing only on a definite answer: the server has no such template, or
// the loaded template has no such table. Any other failure is shown once.
TOrviBizCaseDataSrcConfigControl::TResolve
TOrviBizCaseDataSrcConfigControl::ResolveTable(const QString &ASrcObject, TOrviUserTemplate *&ATemplate,
                                               TOrviTableMap *&ATableMap) const
{
    TOrviUserTemplateBuffer *buffer = FTableSelectView ? FTableSelectView->TemplateBuffer() : nullptr;
    // The buffer comes from the table selection view; without one the path stays unchecked and its
    // row becomes read-only.
    if (!buffer)
        return TResolve::Kept;
    try {
        return buffer->GetTableMapByPath(ASrcObject, ATemplate, ATableMap) ? TResolve::Found : TResolve::Missing;
    } catch (const std::exception &E) {
        // The buffer remembers whether its last failure meant that the template does not exist, so
        // this must be asked before any further use of the buffer.
        if (buffer->LastFailureMissing())
            return TResolve::Missing;
        ShowLoadErrorOnce(E);
        return TResolve::Kept;
    }
}

void TOrviBizCaseDataSrcConfigControl::ShowLoadErrorOnce(const std::exception &E) const
{
    // FLoadError is set only during a load, a paste or a reload. Elsewhere, as in the lookup of
    // DataSpecChosen, the failure passes without a message.
    if (FLoadError && !*FLoadError) {
        *FLoadError = true;
        ShowException(E);
    }
}

// Adds the row as the last child of AParent. It writes cells, so the caller must hold an update
// scope; the other fields of TSrcRow are left to the caller.
TGxTreeNode &TOrviBizCaseDataSrcConfigControl::AddSourceRow(TGxTreeNode &AParent,
                                                            std::unique_ptr<TOrviSrcObjectFinder> ASource,
                                                            TOrviUserTemplate *ATemplate, TOrviTableMap *ATableMap)
{
    auto row = std::make_unique<TSrcRow>();
    row->Source = std::move(ASource);
    row->Template = ATemplate;
    row->Table = ATableMap;
    // Empty for a newly added source, which VarNameEdited takes to mean that no old name needs
    // replacing.
    row->AcceptedName = row->Source->VarName;
    TGxTreeNode *node = AParent.AddChild();
    // The pointer stays valid when the unique_ptr moves into FRows and when FRows grows, because
    // the row itself does not move.
    node->SetData(row.get());
    FRows.push_back(std::move(row));
    ShowRowTexts(*node);
    return *node;
}

// Fills the cells from the row's Source. It suits fresh rows only: later edits live in the cells,
// and calling it then would overwrite them with the older values.
void TOrviBizCaseDataSrcConfigControl::ShowRowTexts(TGxTreeNode &ANode)
{
    const TSrcRow &row = *RowOf(&ANode);
    const int gridRow = RowOfNode(ANode);
    ANode.SetCaption(row.Source->VarName);
    QString source;
    QString condition;
    if (row.IsTable()) {
        const auto &table = static_cast<const TOrviTableSrcObjectFinder &>(*row.Source);
        source = table.SrcObject;
        condition = table.FilterStr;
    } else {
        const auto &spec = static_cast<const TOrviQueryFuncDataSrcObjFinder &>(*row.Source);
        // The definition's current caption wins over the one stored with the source, which serves
        // when no definition was found.
        source = row.Define ? row.Define->Caption : spec.DataSpecCaption();
        // The parameter bindings are shown as one expression text; SaveNode reads the same text
        // back with ReadExpression.
        condition = spec.ParamBindManager().ToExpression();
    }
    Grid().GetCells(dcSrcObject, gridRow).SetText(source);
    Grid().GetCells(dcCondition, gridRow).SetText(condition);
    Grid().GetCheckBoxCells(dcMultiRecord, gridRow).SetChecked(row.Source->IsChildSrc);
    Grid().GetCheckBoxCells(dcIsTable, gridRow).SetChecked(row.IsTable());
    if (row.IsReadOnly)
        for (int col = dcVarName; col <= dcIsTable; ++col)
            Grid().GetCells(col, gridRow).GetStyle().SetLocked(true);
}

void TOrviBizCaseDataSrcConfigControl::SaveDataSrc()
{
    if (!FDataSrcManager)
        return;
    // The manager can be emptied before it is refilled because the rows hold copies of its
    // sources, not the sources themselves.
    FDataSrcManager->Clear();
    SaveChildren(*Grid().TreeVirtualRoot(), FDataSrcManager->VirtualRoot());
    FHasChanged = false;
}

void TOrviBizCaseDataSrcConfigControl::SaveChildren(const TGxTreeNode &ANode, TOrviSrcObjectFinder &AList) const
{
    for (int i = 0; i < ANode.ChildCount(); ++i)
        SaveNode(*ANode.Items(i), AList);
}

// A data interface row without its template id or name is left out.
void TOrviBizCaseDataSrcConfigControl::SaveNode(const TGxTreeNode &ANode, TOrviSrcObjectFinder &AList) const
{
    const TSrcRow *row = RowOf(&ANode);
    if (!row)
        return;
    // Starting from a copy keeps what the grid does not show, such as an interface's template id;
    // the cells then overwrite the rest. A read-only row is taken whole, children included.
    std::unique_ptr<TOrviSrcObjectFinder> source = CloneSource(*row->Source, row->IsReadOnly);
    if (!row->IsReadOnly) {
        const int gridRow = RowOfNode(ANode);
        const QString condition = Grid().GetCells(dcCondition, gridRow).GetText();
        source->VarName = Grid().GetCells(dcVarName, gridRow).GetText();
        source->IsChildSrc = Grid().GetCheckBoxCells(dcMultiRecord, gridRow).Checked();
        if (row->IsTable()) {
            auto &table = static_cast<TOrviTableSrcObjectFinder &>(*source);
            table.SrcObject = Grid().GetCells(dcSrcObject, gridRow).GetText();
            table.FilterStr = condition;
        } else {
            auto &spec = static_cast<TOrviQueryFuncDataSrcObjFinder &>(*source);
            // Returning here also leaves out the rows below this one, since the children are saved
            // further down.
            if (spec.TemplateID().isEmpty() || spec.DataSpecName().isEmpty())
                return;
            spec.ParamBindManager().ReadExpression(condition);
        }
        // The children must be in place before the source is moved into AList, after which this
        // pointer is empty.
        SaveChildren(ANode, *source);
    }
    AList.Add(std::move(source));
}

// Warns and does not forbid: it returns false only when the user answers no to a question. A table
// row lacking both name and condition raises two questions, one after the other.
bool TOrviBizCaseDataSrcConfigControl::CheckConfig()
{
    for (int gridRow = Grid().TreeRow(); gridRow < Grid().TreeRow() + Grid().Tree().Count(); ++gridRow) {
        const TSrcRow *row = RowAt(gridRow);
        if (!row || !row->Template)
            continue;
        const QString source = Grid().GetCells(dcSrcObject, gridRow).GetText();
        // The cell in question is made current first, so that the user sees it behind the question
        // and stands on it after a no.
        const auto ask = [&](int ACol, const QString &AFormat) {
            Grid().ChangeCurrent(QPoint(ACol, gridRow), true, true);
            return QueryYesNoMsg(AFormat.arg(source), QStringLiteral("询问"));
        };
        if (Grid().GetCells(dcVarName, gridRow).GetText().trimmed().isEmpty() &&
            !ask(dcVarName, QStringLiteral("数据源对象%1未设置变量名,请检查! 是否继续操作?")))
            return false;
        // An interface without parameters has nothing to bind, so its empty condition is not asked
        // about.
        const bool needsCondition = row->IsTable() || RowWithParams(gridRow);
        if (needsCondition && Grid().GetCells(dcCondition, gridRow).GetText().trimmed().isEmpty() &&
            !ask(dcCondition, QStringLiteral("数据源对象%1未设置查询条件,请检查! 是否继续操作?")))
            return false;
    }
    return true;
}

// Blank names are included, and callers have to test for them. The node pointers hold only until
// the tree changes.
std::vector<std::pair<QString, TGxTreeNode *>> TOrviBizCaseDataSrcConfigControl::GetVarNameList() const
{
    std::vector<std::pair<QString, TGxTreeNode *>> result;
    for (int gridRow = Grid().TreeRow(); gridRow < Grid().TreeRow() + Grid().Tree().Count(); ++gridRow)
        if (const TSrcRow *row = RowAt(gridRow); row && row->Template)
            result.emplace_back(Grid().GetCells(dcVarName, gridRow).GetText(), NodeAt(gridRow));
    return result;
}

// RowOf needs no null test here, as GetVarNameList returns only nodes with a row; sources without
// a table or a name are not offered.
void TOrviBizCaseDataSrcConfigControl::AppendSrcObjToExpressView(TExpressView &AExpressView) const
{
    for (const auto &[name, node] : GetVarNameList())
        if (const TSrcRow *row = RowOf(node); row->Table && !name.trimmed().isEmpty())
            AExpressView.UpdateSelectData(*row->Table, name);
}

// Brackets removed, fixed, then "1" appended while another row has the
// name or any row shows it as its source, and while it is the
// destination template's name.
QString TOrviBizCaseDataSrcConfigControl::MakeVarName(const TGxTreeNode *ANode, const QString &ACandidate) const
{
    QString name = TOrviNameHelper::FixedName(TOrviNameHelper::DelBracketsStr(ACandidate));
    // Without a destination template no name clashes with it.
    const auto isDestName = [this](const QString &AName) {
        return FDestTemplate && FDestTemplate->GetName().compare(AName, Qt::CaseInsensitive) == 0;
    };
    // Both tests repeat because a "1" added for one can break the other. With rows A and A11 and a
    // destination template A1, candidate A becomes A1 (row A), A11 (the template), then A111 (row
    // A11).
    do {
        while (IsNameTaken(ANode, name))
            name += u'1';
        if (isDestName(name))
            name += u'1';
    } while (IsNameTaken(ANode, name) || isDestName(name));
    return name;
}

// Ignores case. The row's own name is skipped but its own source text is not: a source shown as
// Orders with a blank name falls back to Orders, finds it taken, and becomes Orders1.
bool TOrviBizCaseDataSrcConfigControl::IsNameTaken(const TGxTreeNode *ANode, const QString &AName) const
{
    for (int gridRow = Grid().TreeRow(); gridRow < Grid().TreeRow() + Grid().Tree().Count(); ++gridRow) {
        const bool isOther = NodeAt(gridRow) != ANode;
        const auto same = [&](int ACol) {
            return Grid().GetCells(ACol, gridRow).GetText().compare(AName, Qt::CaseInsensitive) == 0;
        };
        if ((isOther && same(dcVarName)) || same(dcSrcObject))
            return true;
    }
    return false;
}

// Runs after the user leaves a changed name. The text is corrected to a free name first, then the
// conditions below and the listeners are told of the change from the last accepted name.
void TOrviBizCaseDataSrcConfigControl::VarNameEdited(int ARow)
{
    TGxTreeNode *node = NodeAt(ARow);
    TSrcRow *row = RowOf(node);
    if (!row)
        return;
    const QString typed = Grid().GetCells(dcVarName, ARow).GetText();
    const QString name =
        MakeVarName(node, typed.trimmed().isEmpty() ? Grid().GetCells(dcSrcObject, ARow).GetText() : typed);
    {
        // Writing the corrected name back would otherwise raise another value change and enter
        // this method again.
        TOrviUpdateScope guard(FUpdateCtrler);
        node->SetCaption(name);
        Grid().GetCells(dcVarName, ARow).SetText(name);
    }
    // An exact comparison, so changing only the case, such as a to A, also counts as a rename.
    if (name != row->AcceptedName) {
        // A first name has no references to carry over, so it is reported by CaseChanged alone.
        if (!row->AcceptedName.isEmpty()) {
            FHasChanged = true;
            ReplaceInDescendants(*node, row->AcceptedName, name);
            Q_EMIT VarNameChanged(name, row->AcceptedName);
        }
        Changed();
        // Stored last, because the replacement and the signal above still need the old name.
        row->AcceptedName = name;
    }
}

void TOrviBizCaseDataSrcConfigControl::ReplaceInDescendants(TGxTreeNode &ANode, const QString &AOldName,
                                                            const QString &ANewName)
{
    TOrviUpdateScope guard(FUpdateCtrler);
    // Descendants follow their node without gaps. For a node at index 2 whose last descendant is
    // at 5, the conditions at 3, 4 and 5 are rewritten.
    const int last = ANode.LastPosterityMajorIndex();
    for (int index = ANode.MajorIndex() + 1; index <= last; ++index) {
        TGxCell &condition = Grid().GetCells(dcCondition, Grid().TreeRow() + index);
        condition.SetText(TOrviExpressionHelper::ReplaceObjName(condition.GetText(), AOldName, ANewName));
    }
}

// A source with children has to deliver many records, and siblings may have one such source at
// most. The first sibling with children therefore bars ANode from that role; null means the role
// is free.
TGxTreeNode *TOrviBizCaseDataSrcConfigControl::BlockingSibling(TGxTreeNode &ANode) const
{
    TGxTreeNode &parent = ParentOf(ANode);
    for (int i = 0; i < parent.ChildCount(); ++i)
        if (TGxTreeNode *sibling = parent.Items(i); sibling != &ANode && sibling->HasChildren())
            return sibling;
    return nullptr;
}

void TOrviBizCaseDataSrcConfigControl::ClearSiblingsMultiRecord(TGxTreeNode &ANode)
{
    TGxTreeNode &parent = ParentOf(ANode);
    for (int i = 0; i < parent.ChildCount(); ++i)
        if (TGxTreeNode *sibling = parent.Items(i); sibling != &ANode)
            SetMultiRecord(*sibling, false);
}

bool TOrviBizCaseDataSrcConfigControl::CanInsertSubDataSrc(TGxTreeNode *ADataSrcNode) const
{
    // The top level is exempt, and a node that already has children gains no new role through
    // another one.
    if (!ADataSrcNode || ADataSrcNode == Grid().TreeVirtualRoot() || ADataSrcNode->HasChildren())
        return true;
    const TGxTreeNode *sibling = BlockingSibling(*ADataSrcNode);
    if (!sibling)
        return true;
    ShowHintMsg(QStringLiteral("同级节点[%1]已是多记录节点, 同级只允许有一个多记录节点, 请检查！")
                    .arg(Grid().GetCells(dcVarName, RowOfNode(*sibling)).GetText()),
                QStringLiteral("提示"));
    return false;
}

// Finds where a new source goes. False means the place was refused and the user has already been
// told; with no current row both levels lead to the top level.
bool TOrviBizCaseDataSrcConfigControl::TargetParent(TSrcLevel ALevel, TGxTreeNode *&AParent) const
{
    TGxTreeNode *current = Grid().CurNode();
    AParent = Grid().TreeVirtualRoot();
    if (!RowOf(current))
        return true;
    if (ALevel == TSrcLevel::Sibling) {
        AParent = &ParentOf(*current);
        return true;
    }
    if (!CanInsertSubDataSrc(current))
        return false;
    AParent = current;
    return true;
}

// Sets the mark without entering MultiRecordChanged, which would apply the sibling rule again for
// every sibling being cleared.
void TOrviBizCaseDataSrcConfigControl::SetMultiRecord(TGxTreeNode &ANode, bool AValue)
{
    TOrviUpdateScope guard(FUpdateCtrler);
    Grid().GetCheckBoxCells(dcMultiRecord, RowOfNode(ANode)).SetChecked(AValue);
}

// After a child was added: the parent delivers many records, its siblings
// no longer do (the top level is exempt).
void TOrviBizCaseDataSrcConfigControl::AdjustParent(TGxTreeNode &AParent)
{
    if (&AParent == Grid().TreeVirtualRoot())
        return;
    SetMultiRecord(AParent, true);
    ClearSiblingsMultiRecord(AParent);
}

// The first direct child that is ticked, or null; deeper levels have their own mark and are not
// searched.
TGxTreeNode *TOrviBizCaseDataSrcConfigControl::MultiRecordChild(TGxTreeNode &AParent) const
{
    for (int i = 0; i < AParent.ChildCount(); ++i)
        if (Grid().GetCheckBoxCells(dcMultiRecord, RowOfNode(*AParent.Items(i))).Checked())
            return AParent.Items(i);
    return nullptr;
}

// Enforces one mark per level. Unticking a source with children is undone; ticking a leaf is
// undone when a sibling has children, and otherwise takes the mark from the sibling that had it.
// Unticking a leaf just stands.
void TOrviBizCaseDataSrcConfigControl::MultiRecordChanged(int ARow)
{
    TGxTreeNode *node = NodeAt(ARow);
    if (!node)
        return;
    if (node->HasChildren()) {
        SetMultiRecord(*node, true);
    } else if (Grid().GetCheckBoxCells(dcMultiRecord, ARow).Checked()) {
        if (BlockingSibling(*node)) {
            SetMultiRecord(*node, false);
        } else {
            ClearSiblingsMultiRecord(*node);
        }
    }
    Changed();
}

void TOrviBizCaseDataSrcConfigControl::CellValueChanged(int ACol, int ARow)
{
    // Values the code sets itself arrive here too and are dropped; without this, loading a source
    // would rename it.
    if (FUpdateCtrler.IsUpdating())
        return;
    if (ACol == dcVarName)
        VarNameEdited(ARow);
    else if (ACol == dcMultiRecord)
        MultiRecordChanged(ARow);
}

void TOrviBizCaseDataSrcConfigControl::SelectTableSrc(TOrviUserTemplate *ATemplate, TOrviTableMap *ATableMap,
                                                      const QString &ATablePath)
{
    // With a parent a new row is added below it; without one the current row gets the table,
    // unless it already has that very table.
    TGxTreeNode *parent = FAddParentNode;
    TGxTreeNode *node = parent ? nullptr : Grid().CurNode();
    if (!parent && (!RowOf(node) || RowOf(node)->Table == ATableMap))
        return;
    {
        TOrviUpdateScope guard(FUpdateCtrler);
        if (parent) {
            node = &AddSourceRow(*parent, std::make_unique<TOrviTableSrcObjectFinder>(), ATemplate, ATableMap);
            AdjustParent(*parent);
        }
        TSrcRow &row = *RowOf(node);
        // An interface row turns into a table row here, and Source must be of the matching class
        // before anything casts it.
        if (!row.IsTable())
            row.Source = std::make_unique<TOrviTableSrcObjectFinder>();
        row.Template = ATemplate;
        row.Table = ATableMap;
        const int gridRow = RowOfNode(*node);
        Grid().GetCells(dcSrcObject, gridRow).SetText(ATablePath);
        Grid().GetCheckBoxCells(dcIsTable, gridRow).SetChecked(true);
        // An existing name is kept, since conditions may refer to it. The source cell is already
        // filled, so MakeVarName counts the path as taken: a path Orders gives the name Orders1.
        if (Grid().GetCells(dcVarName, gridRow).GetText().isEmpty()) {
            row.AcceptedName = MakeVarName(node, ATablePath);
            node->SetCaption(row.AcceptedName);
        }
        Grid().ChangeCurrent(QPoint(dcCondition, gridRow), true, true);
    }
    Changed();
    // Asked only for an added source and after the update scope has ended; replacing a table keeps
    // the filter text in place.
    if (parent && QueryYesNoMsg(QStringLiteral("是否要设置过滤条件?"), QStringLiteral("询问")))
        EditTableFilter(RowOfNode(*node));
}

// Offers the destination's master and the sources visible from this row, then stores the edited
// text. Nothing happens without an expression view from the host or without a resolved table, and
// a cancelled dialog leaves the cell as it was.
void TOrviBizCaseDataSrcConfigControl::EditTableFilter(int ARow)
{
    TSrcRow *row = RowAt(ARow);
    TExpressView *view = OnGetExpressView ? OnGetExpressView() : nullptr;
    if (!view || !row || !row->Template || !row->Table)
        return;
    view->SetCaption(QStringLiteral("过滤条件表达式"));
    view->SetExpressionType(etServerWhere);
    if (FDestTemplate && FDestTemplate->GetMasterBizClass())
        view->UpdateSelectData(*FDestTemplate, *FDestTemplate->GetMasterBizClass());
    AppendVisibleSources(*view, *NodeAt(ARow));
    view->SetExpressStr(Grid().GetCells(dcCondition, ARow).GetText());
    if (!view->ShowDlg())
        return;
    {
        TOrviUpdateScope guard(FUpdateCtrler);
        Grid().GetCells(dcCondition, ARow).SetText(view->ExpressStr().trimmed());
    }
    Changed();
}

void TOrviBizCaseDataSrcConfigControl::DelDataSrcRow()
{
    TGxTreeNode *node = Grid().CurNode();
    if (!RowOf(node))
        return;
    {
        TOrviUpdateScope guard(FUpdateCtrler);
        // The row's TSrcRow stays in FRows until the next load; ReloadSpec goes through FRows and
        // so clears the pointers of such rows too.
        node->Delete(true);
    }
    Changed();
}

void TOrviBizCaseDataSrcConfigControl::CopyDataSrc(bool IsIncludeSub) const
{
    const TGxTreeNode *node = Grid().CurNode();
    if (!RowOf(node))
        return;
    TOrviDataSrcManager copy;
    // Going through SaveNode copies the cells as they stand, including edits not yet saved to the
    // manager.
    SaveNode(*node, copy.VirtualRoot());
    // The count can be 0, as SaveNode leaves out an interface without id or name, and First()
    // needs a source.
    if (!IsIncludeSub && copy.Count() > 0)
        copy.VirtualRoot().First()->Clear();
    TOrviBizViewClipboard::SaveDataSrc(copy);
}

namespace {

// Flattens the tree, each parent ahead of its children. The pointers still belong to AList.
void CollectSources(TOrviSrcObjectFinder &AList, std::vector<TOrviSrcObjectFinder *> &ASources)
{
    for (TOrviSrcObjectFinder *source : AList) {
        ASources.push_back(source);
        CollectSources(*source, ASources);
    }
}

} // namespace

void TOrviBizCaseDataSrcConfigControl::MakePastedNamesUnique(TOrviDataSrcManager &APasted) const
{
    std::vector<TOrviSrcObjectFinder *> sources;
    CollectSources(APasted.VirtualRoot(), sources);
    // A name must be free both in the grid and among the other pasted sources, otherwise a renamed
    // source could collide with one pasted beside it.
    const auto isTaken = [&](const TOrviSrcObjectFinder *ASource, const QString &AName) {
        for (const auto &[name, node] : GetVarNameList())
            if (name.compare(AName, Qt::CaseInsensitive) == 0)
                return true;
        return std::any_of(sources.begin(), sources.end(), [&](const TOrviSrcObjectFinder *AOther) {
            return AOther != ASource && AOther->VarName.compare(AName, Qt::CaseInsensitive) == 0;
        });
    };
    for (TOrviSrcObjectFinder *source : sources) {
        QString name = source->VarName;
        while (isTaken(source, name))
            name += u'1';
        if (name == source->VarName)
            continue;
        // References inside the pasted conditions follow the new name. If the grid has A, a pasted
        // A becomes A1 and a child's filter on A then reads A1. This comes before the assignment,
        // while VarName still holds the old name.
        APasted.ReplaceObjName(source->VarName, name);
        source->VarName = name;
    }
}

void TOrviBizCaseDataSrcConfigControl::PasteDataSrc(TGxTreeNode *AParentNode)
{
    TGxTreeNode &parent = ParentOrRoot(AParentNode);
    if (!CanInsertSubDataSrc(&parent))
        return;
    TOrviDataSrcManager pasted;
    if (!TOrviBizViewClipboard::LoadDataSrc(pasted) || pasted.Count() == 0)
        return;
    // Names are settled before any row exists; later the grid would already contain the pasted
    // names and each would clash with itself.
    MakePastedNamesUnique(pasted);
    TOrviSrcObjectFinder &first = *pasted.VirtualRoot().First();
    // If the level already has a multi-record source, a pasted one with children cannot join it,
    // and a pasted leaf gives up its mark. Looking at the first source is enough for what
    // CopyDataSrc stores, which is one source at the top.
    if (const TGxTreeNode *multi = MultiRecordChild(parent)) {
        if (first.Count() > 0) {
            ShowHintMsg(QStringLiteral("数据源节点[%1]是多记录节点，无法粘贴带有子节点的数据源, 请检查！")
                            .arg(Grid().GetCells(dcVarName, RowOfNode(*multi)).GetText()),
                        QStringLiteral("提示"));
            return;
        }
        first.IsChildSrc = false;
    }
    {
        TOrviUpdateScope guard(FUpdateCtrler);
        bool isErrorShown = false;
        FLoadError = &isErrorShown;
        // Pasted sources are resolved as on a load, so those whose table or interface is gone get
        // no row.
        AddSourceRows(parent, pasted.VirtualRoot());
        FLoadError = nullptr;
        AdjustParent(parent);
    }
    Changed();
}

// Null unless the row has a definition with at least one parameter, so a non-null result means
// EditParams may be called for it.
const TOrviBizCaseDataSrcConfigControl::TSrcRow *TOrviBizCaseDataSrcConfigControl::RowWithParams(int ARow) const
{
    const TSrcRow *row = RowAt(ARow);
    return row && row->Define && row->Define->GetParamManager().Count() > 0 ? row : nullptr;
}

void TOrviBizCaseDataSrcConfigControl::EditSrcObjCondition()
{
    const int row = Grid().CurRow();
    const TSrcRow *source = RowAt(row);
    if (!source || source->IsReadOnly)
        return;
    if (source->IsTable())
        EditTableFilter(row);
    else if (RowWithParams(row))
        EditParams(row);
    else
        ShowHintMsg(QStringLiteral("此数据源未有参数可赋值!"), QStringLiteral("提示"));
}

// ARow must have a definition, which both callers check through RowWithParams, and must be the
// current row, because the answer is written to the current row.
void TOrviBizCaseDataSrcConfigControl::EditParams(int ARow)
{
    if (!FParamManagerView) {
        FParamManagerView = std::make_unique<TParamManagerView>();
        // Asks for the callback at the time of use, so one assigned or replaced after the view was
        // created still takes effect.
        FParamManagerView->OnGetExpressView = [this] { return OnGetExpressView ? OnGetExpressView() : nullptr; };
        FParamManagerView->OnGetStringEvent = [this](const QString &AText) {
            {
                TOrviUpdateScope guard(FUpdateCtrler);
                Grid().GetCells(dcCondition, Grid().CurRow()).SetText(AText);
            }
            Changed();
        };
    }
    // The expression view is optional here: without one the parameter view still opens, only
    // nothing is prepared for it.
    if (TExpressView *view = OnGetExpressView ? OnGetExpressView() : nullptr) {
        view->SetCaption(QStringLiteral("参数绑定表达式"));
        view->SetExpressionType(etServerWhere);
        // The destination's master is offered only when it is not itself the table being filled.
        if (const IOrviBizClass *master = FDestTemplate ? FDestTemplate->GetMasterBizClass() : nullptr;
            master && master != FDestTableMap)
            view->UpdateSelectData(*FDestTemplate, *master);
        AppendVisibleSources(*view, *NodeAt(ARow));
    }
    FParamManagerView->UpdateView(RowAt(ARow)->Define->GetParamManager(), Grid().GetCells(dcCondition, ARow).GetText());
    FParamManagerView->PopupAtCell(Grid().GetCells(dcCondition, ARow));
}

void TOrviBizCaseDataSrcConfigControl::AddDataSpecSrc(TGxTreeNode *AParentNode)
{
    if (!FDataSpecHelper)
        return;
    // Even for the top level this is a node, the virtual root, and not null; DataSpecChosen would
    // take null as a wish to replace the current row.
    FAddParentNode = &ParentOrRoot(AParentNode);
    if (IOrviDataSpecSelectView *view = SpecSelectView())
        view->Execute(nullptr);
}

IOrviDataSpecSelectView *TOrviBizCaseDataSrcConfigControl::SpecSelectView()
{
    if (!FDataSpecHelper)
        return nullptr;
    // The callbacks are registered on the first call only, while the type filter below is set
    // again on each call.
    if (!FHasUpdateDataSpecView) {
        FHasUpdateDataSpecView = true;
        FDataSpecHelper->UpdateSepcSelectView(
            [this](const IOrviTemplateFuncInfo &AFuncInfo, const QString &) {
                ShowingException([&] { DataSpecChosen(AFuncInfo); });
            },
            [this](const IOrviTemplateFuncInfo &AFuncInfo, const QString &) {
                ShowingException([&] { ReloadSpec(AFuncInfo.GetTemplateID(), AFuncInfo.GetDataSpecName()); });
            });
    }
    IOrviDataSpecSelectView *view = FDataSpecHelper->GetSpecSelectView();
    if (view)
        view->FilterSpecType(lrtListSelect);
    return view;
}

void TOrviBizCaseDataSrcConfigControl::EditDataSrcObj()
{
    TGxTreeNode *node = Grid().CurNode();
    const TSrcRow *row = RowOf(node);
    if (!row || row->IsReadOnly)
        return;
    // Marks the coming choice as a replacement, clearing what an earlier AddDataSpecSrc may have
    // left.
    FAddParentNode = nullptr;
    if (!row->IsTable()) {
        // The row's present interface is handed to the selection view as the current choice.
        const auto &spec = static_cast<const TOrviQueryFuncDataSrcObjFinder &>(*row->Source);
        TOrviInnerQueryFuncDataSrc current;
        current.SetTemplateID(spec.TemplateID());
        current.DataSpecName = spec.DataSpecName();
        current.DataSpecType = lrtListSelect;
        if (IOrviDataSpecSelectView *view = SpecSelectView())
            view->Execute(&current);
        return;
    }
    if (!FTableSelectView)
        return;
    if (OnNoticeSelectTableSrc)
        OnNoticeSelectTableSrc();
    TGxCell &cell = Grid().GetCells(dcSrcObject, RowOfNode(*node));
    FTableSelectView->SelectNodeByTablePath(cell.GetText(), false);
    FTableSelectView->PopupAtCell(cell);
}

void TOrviBizCaseDataSrcConfigControl::DataSpecChosen(const IOrviTemplateFuncInfo &AFuncInfo)
{
    TGxTreeNode *parent = FAddParentNode;
    // An empty name means the choice was cleared: the current row is deleted, while an addition is
    // simply dropped.
    if (AFuncInfo.GetDataSpecName().isEmpty()) {
        if (!parent)
            DelDataSrcRow();
        return;
    }
    Changed();
    // A temporary source that only carries the two keys ResolveSpec looks up. The outcome is not
    // tested: if define stays null, the row still takes the caption from AFuncInfo.
    TOrviQueryFuncDataSrcObjFinder probe;
    probe.SetTemplateID(AFuncInfo.GetTemplateID());
    probe.SetDataSpecName(AFuncInfo.GetDataSpecName());
    TOrviListSelectDefine *define = nullptr;
    ResolveSpec(probe, define);
    TGxTreeNode *node = parent ? nullptr : Grid().CurNode();
    // Choosing the same definition again keeps the row with its parameter bindings. An unresolved
    // one is null and does not count as the same.
    if (!parent && (!RowOf(node) || (define && RowOf(node)->Define == define)))
        return;
    {
        TOrviUpdateScope guard(FUpdateCtrler);
        if (parent) {
            node = &AddSourceRow(*parent, std::make_unique<TOrviQueryFuncDataSrcObjFinder>(), nullptr, nullptr);
            AdjustParent(*parent);
            // The parameter editor started by the timer works on the current row, so the new row
            // must be it.
            Grid().SetCurRow(RowOfNode(*node));
        }
        ShowChosenSpec(*node, AFuncInfo, define);
    }
    FParamPopupDelay->start();
}

void TOrviBizCaseDataSrcConfigControl::ShowChosenSpec(TGxTreeNode &ANode, const IOrviTemplateFuncInfo &AFuncInfo,
                                                      TOrviListSelectDefine *ADefine)
{
    TSrcRow &row = *RowOf(&ANode);
    // A fresh source drops the bindings and the kind of the old one; only the variable name is
    // carried over.
    auto spec = std::make_unique<TOrviQueryFuncDataSrcObjFinder>();
    spec->SetTemplateID(AFuncInfo.GetTemplateID());
    spec->SetTemplateName(AFuncInfo.GetTemplateName());
    spec->SetDataSpecName(AFuncInfo.GetDataSpecName());
    spec->SetDataSpecCaption(AFuncInfo.GetDataSpecCaption());
    spec->SetDataSpecType(AFuncInfo.GetDataSpecType());
    spec->VarName = row.Source->VarName;
    row.Source = std::move(spec);
    row.Define = ADefine;
    row.Template = ADefine ? FTemplateConverter->ConvertToTemplate(ADefine) : nullptr;
    row.Table = row.Template && row.Template->TableMaps().Count() > 0 ? row.Template->TableMaps().Items(0) : nullptr;
    const int gridRow = RowOfNode(ANode);
    const QString caption = ADefine ? ADefine->Caption : AFuncInfo.GetDataSpecCaption();
    // The name is made before the source cell is filled, unlike in SelectTableSrc, so the caption
    // itself is still free: a new row for Stock is named Stock if nothing else uses it.
    if (Grid().GetCells(dcVarName, gridRow).GetText().isEmpty()) {
        row.AcceptedName = MakeVarName(&ANode, caption);
        ANode.SetCaption(row.AcceptedName);
    }
    Grid().GetCells(dcSrcObject, gridRow).SetText(caption);
    // The old text bound the parameters of the previous interface and does not fit the new one.
    Grid().GetCells(dcCondition, gridRow).SetText(QString());
    Grid().GetCheckBoxCells(dcMultiRecord, gridRow).SetChecked(false);
    Grid().GetCheckBoxCells(dcIsTable, gridRow).SetChecked(false);
}

// The ancestors from the top down, then the siblings in order; the row
// itself only as a table, offering its template.
void TOrviBizCaseDataSrcConfigControl::AppendVisibleSources(TExpressView &AView, TGxTreeNode &ANode) const
{
    std::vector<TGxTreeNode *> visible;
    // Inserting at the front turns the upward walk round: for A > B > C, starting at C, B is met
    // first and A second, and the list becomes A, B.
    for (TGxTreeNode *up = ANode.Parent(); up && up != Grid().TreeVirtualRoot(); up = up->Parent())
        visible.insert(visible.begin(), up);
    TGxTreeNode &parent = ParentOf(ANode);
    for (int i = 0; i < parent.ChildCount(); ++i)
        visible.push_back(parent.Items(i));
    for (TGxTreeNode *node : visible) {
        const TSrcRow *row = RowOf(node);
        if (!row || !row->Table || !row->Template)
            continue;
        const QString name = Grid().GetCells(dcVarName, RowOfNode(*node)).GetText();
        // Its own table is offered without a variable name, as a filter speaks of the table's
        // fields directly. An interface row skips itself, since its condition only assigns
        // parameters.
        if (node == &ANode && row->IsTable())
            AView.UpdateSelectData(*row->Template, *row->Table);
        else if (node != &ANode && !name.trimmed().isEmpty())
            AView.UpdateSelectData(*row->Table, name);
    }
}

void TOrviBizCaseDataSrcConfigControl::RefreshSelectDataSrcRow()
{
    const TSrcRow *row = RowOf(Grid().CurNode());
    // Tables and rows without a definition have nothing to fetch again.
    if (!row || row->IsTable() || !row->Define)
        return;
    const auto &spec = static_cast<const TOrviQueryFuncDataSrcObjFinder &>(*row->Source);
    ReloadSpec(spec.TemplateID(), spec.DataSpecName());
}

void TOrviBizCaseDataSrcConfigControl::ReloadSpec(const QString &ATemplateId, const QString &ASpecName)
{
    // Tables are ruled out before the cast, which is valid for interface sources only.
    const auto matches = [&](const TSrcRow *ARow) {
        if (!ARow || ARow->IsTable())
            return false;
        const auto &spec = static_cast<const TOrviQueryFuncDataSrcObjFinder &>(*ARow->Source);
        return spec.TemplateID().compare(ATemplateId, Qt::CaseInsensitive) == 0 &&
               spec.DataSpecName().compare(ASpecName, Qt::CaseInsensitive) == 0;
    };
    // Freeing the kept definition and template leaves every row of them to reload.
    FTemplateConverter->DeleItem(ATemplateId, ASpecName);
    for (const auto &row : FRows)
        if (matches(row.get()) && row->Define) {
            // Must precede RemoveBuffer below, as it still reads the definition. Setting the three
            // pointers to null keeps rows that shared the definition from holding freed objects.
            FTemplateConverter->DeleItem(*row->Define);
            row->Define = nullptr;
            row->Template = nullptr;
            row->Table = nullptr;
        }
    // The own template's interfaces come from FSrcTemplate and not from the helper's buffer, so
    // there is nothing to remove for "self".
    if (ATemplateId.compare(u"self", Qt::CaseInsensitive) != 0 && FDataSpecHelper)
        FDataSpecHelper->GetSpecDefineManager().RemoveBuffer(ASpecName, lrtListSelect);
    bool isErrorShown = false;
    FLoadError = &isErrorShown;
    for (int gridRow = Grid().TreeRow(); gridRow < Grid().TreeRow() + Grid().Tree().Count(); ++gridRow) {
        TSrcRow *row = RowAt(gridRow);
        if (!matches(row) || row->IsReadOnly)
            continue;
        // If the interface is gone or cannot be reached, Define stays null and the row remains
        // with its former caption, but without a template or table.
        ResolveSpec(static_cast<const TOrviQueryFuncDataSrcObjFinder &>(*row->Source), row->Define);
        row->Template = row->Define ? FTemplateConverter->ConvertToTemplate(row->Define) : nullptr;
        row->Table = row->Template && row->Template->TableMaps().Count() > 0 ? row->Template->TableMaps().Items(0)
                                                                             : nullptr;
        // Only the caption is refreshed; the variable name and the bound parameters stay as the
        // user left them.
        if (row->Define) {
            TOrviUpdateScope guard(FUpdateCtrler);
            Grid().GetCells(dcSrcObject, gridRow).SetText(row->Define->Caption);
        }
    }
    FLoadError = nullptr;
}
