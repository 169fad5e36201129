// The template design view's page "数据表": the table-map tree and the
// property grid of the field at the current cell (or clicked in the tree).

#include "TemplateDesignView.h"

#include "GxCell.h"
#include "GxCheckBoxCell.h"
#include "GxCustomDataGrid.h"
#include "GxGridStyle.h"
#include "OrviBizTemplateTreeBuilder.h"
#include "OrviExCellTypeInfo.h"
#include "OrviFieldMap.h"
#include "OrviFieldTypeHelper.h"
#include "OrviTableMap.h"
#include "OrviTableMapHelper.h"
#include "OrviTableMapSetHelper.h"
#include "OrviTemplateHelper.h"
#include "OrviUserTemplate.h"
#include "OrviUserTemplateDesignHelper.h"
#include "TemplateDesignStyleLayout.h"
#include "VornTreeView.h"

#include <QtWidgets/QLabel>

#include <array>

namespace TemplateDesignFieldPanelParts {

// The row numbers of the property grid, from 0 to 9, with the count last. RowLabels is indexed by
// them, and MustFillRow to TempRow must stay one unbroken run, because BuildFieldGrid turns that
// range into check boxes.
enum TFieldGridRow : int {
    TableRow, CaptionRow, TypeRow, SpecRow, MustFillRow, PrimaryKeyRow, HiddenRow, ReadOnlyRow, TempRow, InputStyleRow,
    FieldGridRowCount
};
constexpr int LabelCol = 1;
constexpr int ValueCol = 2;

// Indexed by TFieldGridRow, so both must change together. The first label is empty because row 0
// receives the table's caption when a field is shown.
const char16_t *const RowLabels[] = {u"", u"数据项显示名", u"数据类型", u"填写规范", u"必填",
                                     u"主键", u"隐藏", u"只读", u"临时", u"单元格类型"};

// An entry of the input style list. Its position is the style index passed between the captions,
// FieldInputStyleIndex and ApplyInputStyle.
struct TInputStyle
{
    const char16_t *Caption;
    TGxCellType Kind;
};

// In item order; the last, "富文本", also makes the field a rich-text memo.
constexpr std::array<TInputStyle, 14> InputStyles{{{u"常规", cellDefault},
                                                   {u"文本框", cellTextBox},
                                                   {u"复选框", cellCheckBox},
                                                   {u"单选框", cellRadioBox},
                                                   {u"下拉列表(可编辑)", cellComboBox},
                                                   {u"下拉列表(不编辑)", cellDropDownList},
                                                   {u"日期选择型", cellCalendar},
                                                   {u"日期时间选择型", cellCalendarTime},
                                                   {u"财务金额型", cellCurrency},
                                                   {u"按钮型", cellEllipsisBtn},
                                                   {u"数字旋钮", cellNumberSpin},
                                                   {u"图片型", cellImageBox},
                                                   {u"图表型", cellChart},
                                                   {u"富文本", cellTextBox}}};
// Index of the last entry of InputStyles, which must follow when the list grows. Its kind,
// cellTextBox, is also that of entry 1, so the cell kind cannot tell the two apart.
constexpr int RichTextStyle = 13;

QStringList InputStyleCaptions()
{
    QStringList captions;
    for (const TInputStyle &style : InputStyles)
        captions << QString::fromUtf16(style.Caption);
    return captions;
}

// The item of a cell kind; kinds the list lacks show as "常规".
int InputStyleOfKind(TGxCellType AKind)
{
    // Stops before the rich-text entry: a cellTextBox cell gives 1, "文本框", and cellCheckBox gives
    // 2. Rich text is recognised from the field in FieldInputStyleIndex instead.
    for (int i = 0; i < RichTextStyle; ++i)
        if (InputStyles[std::size_t(i)].Kind == AKind)
            return i;
    return 0;
}

// The number format a cell without one receives with an input style.
QString DefaultFormat(TOrviFieldType AType)
{
    // Types without a case give an empty string, so a cell of such a field is left without a
    // format.
    switch (AType) {
    case lftString:
    case lftMemo: return QStringLiteral("@");
    case lftFloat:
    case lftDouble: return QStringLiteral("0.00_");
    case lftDate: return QStringLiteral("yyyy-mm-dd");
    case lftTime: return QStringLiteral("hh:mm:ss");
    case lftTimestamp: return QStringLiteral("yyyy-mm-dd hh:mm:ss");
    default: return QString();
    }
}

QString FieldTitle(const TOrviTableMap &ATable, const TOrviFieldMap &AField)
{
    // State fields come first, whatever table they are in. The fill type is asked for cross tables
    // alone, where a field may be a row title, a column title or a value.
    if (AField.GetFieldKind() == lfkState)
        return QStringLiteral("状态数据项属性");
    if (ATable.FillDirection != lfdCross)
        return QStringLiteral("数据项属性");
    switch (TOrviTableMapHelper::GetFieldFillType(ATable, AField)) {
    case cftRow: return QStringLiteral("标题行数据项属性");
    case cftCol: return QStringLiteral("标题列数据项属性");
    case cftData: break;
    }
    return QStringLiteral("数值数据项属性");
}

// The cells an input style goes to: the field's cell, or its column
// (vertical) or row (horizontal) across the table's range.
QRect InputStyleCells(const TOrviTableMap &ATable, const TOrviFieldMap &AField)
{
    // Both corner points belong to the QRect. A vertical table with rows 2 to 5 and a field in
    // column 3 gives column 3, rows 2 to 5, four cells. Other directions give the one cell of the
    // field.
    const plat::TRect &range = ATable.GridRange;
    switch (ATable.FillDirection) {
    case lfdVect: return QRect(QPoint(AField.Col, range.Top), QPoint(AField.Col, range.Bottom));
    case lfdHorz: return QRect(QPoint(range.Left, AField.Row), QPoint(range.Right, AField.Row));
    default: return QRect(QPoint(AField.Col, AField.Row), QPoint(AField.Col, AField.Row));
    }
}

bool IsValueRow(int ARow)
{
    // The table caption and the fill specification are for display; the upper bound keeps out rows
    // beyond the enum.
    return ARow != TableRow && ARow != SpecRow && ARow < FieldGridRowCount;
}

} // namespace TemplateDesignFieldPanelParts

using namespace TemplateDesignFieldPanelParts;

void TTemplateDesignView::BuildFieldGrid()
{
    gridField = new TVornDataGrid(this);
    gridField->setObjectName(QStringLiteral("gridField"));
    TVornDataGrid &grid = *gridField;
    grid.SetColCount(ValueCol + 1);
    grid.SetRowCount(FieldGridRowCount);
    grid.SetFixedRowCount(1);
    grid.SetFixedColCount(1);
    // Column 0 is the fixed column and stays hidden, so labels and values start at column 1.
    grid.SetColVisible(0, false);
    grid.SetColWidths(LabelCol, 100);
    grid.SetColWidths(ValueCol, 150);
    grid.GetCells(ValueCol, TableRow).SetAsString(QString());
    for (int row = CaptionRow; row < FieldGridRowCount; ++row)
        grid.GetCells(LabelCol, row).SetAsString(QString::fromUtf16(RowLabels[row]));
    // Hidden rather than left out, so that the row numbers keep matching TFieldGridRow.
    grid.SetRowVisible(ReadOnlyRow, false);
    grid.SetCellTypes(ValueCol, TypeRow, cellDropDownList);
    grid.SetCellTypes(ValueCol, InputStyleRow, cellDropDownList);
    for (int row = MustFillRow; row <= TempRow; ++row)
        grid.SetCellTypes(ValueCol, row, cellCheckBox);
    // The lists are fetched when a combo cell asks for them; its row decides between field types
    // and input styles.
    grid.OnCellGetComboItems = [](TGxCustomGrid *, std::int32_t, std::int32_t ARow, QStringList &AItems) {
        if (ARow == TypeRow)
            TOrviFieldTypeHelper::GetFieldTypeDisplayList(AItems);
        else if (ARow == InputStyleRow)
            AItems = InputStyleCaptions();
    };
    // Asked anew for each cell, so the answer follows the field now shown. Editing needs the value
    // column, a value row, and a table that is still found and is no system table. The same rule
    // serves editing and modifying.
    const auto canEdit = [this](TGxCustomGrid *, const QPoint &ACoord, bool &AAllow) {
        const TOrviTableMap *table = FieldGridTable();
        AAllow = ACoord.x() == ValueCol && IsValueRow(ACoord.y()) && table &&
                 !TOrviUserTemplateDesignHelper::IsSysTable(*TemplateForm(), table);
    };
    grid.OnCellCanEdit = canEdit;
    grid.OnCellCanModify = canEdit;
    grid.OnCellValueChanged2 = [this](TGxCustomGrid *, std::int32_t ACol, std::int32_t ARow) {
        gridFieldCellValueChanged(ACol, ARow);
    };
}

// The panel remembers names, not pointers: a table that has since left the template gives null
// here instead of a dangling pointer.
TOrviTableMap *TTemplateDesignView::FieldGridTable() const
{
    return TemplateForm() ? TemplateForm()->FindTableMapByName(FFieldGridTableName) : nullptr;
}

TOrviFieldMap *TTemplateDesignView::FieldGridField() const
{
    const TOrviTableMap *table = FieldGridTable();
    return table ? table->FindFieldMap(FFieldGridFieldName) : nullptr;
}

void TTemplateDesignView::ShowFieldProperty(TOrviTableMap *ATable, TOrviFieldMap *AField)
{
    // Both names are cleared when either part is missing, so a late value change finds no table or
    // field and is dropped.
    FFieldGridTableName = ATable && AField ? ATable->Name() : QString();
    FFieldGridFieldName = ATable && AField ? AField->Name() : QString();
    gridField->setVisible(ATable && AField);
    if (!ATable || !AField) {
        pnlFieldTitle->setText(QStringLiteral("没有对应数据项"));
        return;
    }
    pnlFieldTitle->setText(FieldTitle(*ATable, *AField));
    FillFieldGrid(*ATable, *AField);
}

void TTemplateDesignView::FillFieldGrid(TOrviTableMap &ATable, TOrviFieldMap &AField)
{
    // Must run before DataSpecHelper() is used for the specification caption below.
    InitDataSpecHelper();
    TVornDataGrid &grid = *gridField;
    grid.BeginUpdate();
    // The hidden row shows the opposite of Visible: a field with Visible false appears checked.
    // ApplyFieldValue turns it round again when writing.
    const auto checks = {std::pair{MustFillRow, AField.MustFill}, {PrimaryKeyRow, AField.IsPrimaryKey},
                         {HiddenRow, !AField.Visible}, {ReadOnlyRow, AField.ReadOnly}, {TempRow, AField.IsTemp}};
    grid.GetCells(LabelCol, TableRow).SetAsString(ATable.Caption());
    grid.GetCells(ValueCol, CaptionRow).SetAsString(AField.Caption());
    grid.GetCells(ValueCol, TypeRow).SetAsString(TOrviFieldTypeHelper::GetFieldTypeCaption(AField.FieldType()));
    grid.GetCells(ValueCol, SpecRow)
        .SetAsString(TOrviTemplateFuncHelper::FieldSpecCaption(TemplateForm(), DataSpecHelper()->GetSpecCatalogManager(),
                                                               AField));
    for (const auto &[row, checked] : checks)
        grid.GetCheckBoxCells(ValueCol, row).SetChecked(checked);
    grid.GetCells(ValueCol, InputStyleRow)
        .SetAsString(QString::fromUtf16(InputStyles[std::size_t(FieldInputStyleIndex(ATable, AField))].Caption));
    // The closing call matches BeginUpdate above; an early return added between them would leave
    // the grid in its update state.
    grid.EndUpdate(true);
}

int TTemplateDesignView::FieldInputStyleIndex(const TOrviTableMap &ATable, const TOrviFieldMap &AField) const
{
    // Tested before the cell, whose text box kind would otherwise show as "文本框". All three
    // conditions are needed: single data, the rich view type and the memo type.
    if (ATable.IsSingleData() && AField.ExCellType() == ctRichView && AField.FieldType() == lftMemo)
        return RichTextStyle;
    TGxCell *cell = TOrviTableMapSetHelper::FindFieldMapedGridCell(ATable, AField, &FStyleLayout->GridManager());
    // A field without a mapped cell shows as "常规", the entry at index 0.
    if (!cell)
        return 0;
    return InputStyleOfKind(TGxCellType(cell->GetCellType()));
}

void TTemplateDesignView::gridFieldCellValueChanged(int ACol, int ARow)
{
    TOrviTableMap *table = FieldGridTable();
    TOrviFieldMap *field = FieldGridField();
    // Also ends the call when the remembered table or field is gone, so the dereferences below
    // hold.
    if (ACol != ValueCol || !table || !field)
        return;
    try {
        ApplyFieldValue(*table, *field, ARow);
    } catch (const std::exception &E) {
        HandleException(E);
        // The panel still shows the value that failed, so it is filled again with what the field
        // really holds.
        FillFieldGrid(*table, *field);
    }
    SetIsChanged(true);
}

void TTemplateDesignView::ApplyFieldValue(TOrviTableMap &ATable, TOrviFieldMap &AField, int ARow)
{
    TVornDataGrid &grid = *gridField;
    const QString text = grid.GetCells(ValueCol, ARow).GetAsString();
    // Kept as a lambda so that the check box is read in the check box cases alone; for the text
    // and list rows no such cell is asked for.
    const auto checked = [&] { return grid.GetCheckBoxCells(ValueCol, ARow).Checked(); };
    switch (ARow) {
    case CaptionRow:
        AField.SetCaption(text);
        // The tree shows the caption as well and has to be told of the new one.
        TOrviBizTemplateTreeBuilder::UpdateFieldPropCaption(&AField, *tvTableMap);
        return;
    case TypeRow: AField.SetFieldType(TOrviFieldTypeHelper::GetFieldType(text)); return;
    case MustFillRow: AField.MustFill = checked(); return;
    case PrimaryKeyRow: AField.IsPrimaryKey = checked(); return;
    case HiddenRow: AField.Visible = !checked(); return;
    case ReadOnlyRow: AField.ReadOnly = checked(); return;
    case TempRow: AField.IsTemp = checked(); return;
    // The text is turned back into its list position: "复选框" gives 2. An unknown text gives -1,
    // which ApplyInputStyle ignores.
    case InputStyleRow: ApplyInputStyle(ATable, AField, int(InputStyleCaptions().indexOf(text))); return;
    default: return;
    }
}

// A cross table's fields keep their cells.
void TTemplateDesignView::ApplyInputStyle(TOrviTableMap &ATable, TOrviFieldMap &AField, int AStyleIndex)
{
    // The negative test also protects the index into InputStyles below.
    if (AStyleIndex < 0 || ATable.FillDirection == lfdCross)
        return;
    // Done before the cells, so that DefaultFormat below already sees lftMemo and gives "@". It
    // also takes effect when the field has no grid or bound cell and the method ends early.
    if (AStyleIndex == RichTextStyle)
        ApplyRichText(AField);
    TGxCustomDataGrid *grid = TOrviTableMapSetHelper::FindFieldGrid(ATable, AField, &FStyleLayout->GridManager());
    if (!grid || !TOrviTableMapHelper::IsFieldBindCell(AField))
        return;
    // The field's whole column or row in the table's range is covered, not just its own cell, so
    // the repeated records share the input style.
    const QRect cells = InputStyleCells(ATable, AField);
    const TGxCellType kind = InputStyles[std::size_t(AStyleIndex)].Kind;
    grid->BeginUpdate();
    for (int row = cells.top(); row <= cells.bottom(); ++row)
        for (int col = cells.left(); col <= cells.right(); ++col) {
            // A new kind may bring a format of its own; the cell's own counts.
            const bool isUnformatted = grid->GetCells(col, row).GetStyle().FormatString().isEmpty();
            grid->SetCellTypes(col, row, kind);
            // An unformatted cell of a date field ends with "yyyy-mm-dd". A cell that had a format
            // before the change is not written to here.
            if (isUnformatted)
                grid->GetCells(col, row).GetStyle().SetFormatString(DefaultFormat(AField.FieldType()));
        }
    grid->EndUpdate(true);
}

void TTemplateDesignView::ApplyRichText(TOrviFieldMap &AField)
{
    // Both types must be set, as FieldInputStyleIndex tests for the pair before it shows "富文本".
    AField.SetExCellType(ctRichView);
    AField.SetFieldType(lftMemo);
    gridField->BeginUpdate();
    // The user edited the input style row, so the type row is brought in line here to show the new
    // memo type.
    gridField->GetCells(ValueCol, TypeRow).SetAsString(TOrviFieldTypeHelper::GetFieldTypeCaption(lftMemo));
    gridField->EndUpdate(true);
}

// The tree.

void TTemplateDesignView::tvTableMapNodeClick(TGxTreeNode *ANode)
{
    // Other nodes give a null field. The lookup of the table is then skipped and the cast of null
    // gives null, so the one test below covers them as well as fields that are no TOrviFieldMap.
    TOrviField *field = TOrviBizTemplateTreeBuilder::IsFieldNode(ANode) ? TOrviBizTemplateTreeBuilder::GetField(ANode)
                                                                         : nullptr;
    TOrviTableMap *table = field ? TemplateForm()->FindTableMapByField(field) : nullptr;
    auto *fieldMap = dynamic_cast<TOrviFieldMap *>(field);
    if (!table || !fieldMap)
        return;
    // Shown first: filling the panel may wait for the server, whose wait
    // must not handle the posted message before the click is done.
    ShowFieldProperty(table, fieldMap);
    // Captions are handed over instead of pointers, because the selection happens later and the
    // table or field may be gone by then.
    if (!TOrviUserTemplateDesignHelper::IsSysTable(*TemplateForm(), table))
        PostSelectFieldArea(table->Caption(), fieldMap->Caption());
}

// Looks both captions up again in the current template. A missing template, table, field or grid
// ends the call without a change.
void TTemplateDesignView::SelectFieldArea(const QString &ATableCaption, const QString &AFieldCaption)
{
    const TOrviTableMap *table = TemplateForm() ? TemplateForm()->FindTableMapByCaption(ATableCaption) : nullptr;
    const TOrviFieldMap *field = table ? table->FindFieldMapByCaption(AFieldCaption) : nullptr;
    TGxCustomDataGrid *grid =
        field ? TOrviTableMapSetHelper::FindFieldGrid(*table, *field, &FStyleLayout->GridManager()) : nullptr;
    // A grid implies that table and field were found too, so both may be dereferenced from here
    // on.
    if (!grid)
        return;
    SetActiveGrid(grid);
    grid->BeginUpdate();
    // Data fields get their area selected; for other kinds the call just makes their grid the
    // active one.
    if (field->GetFieldKind() == lfkData)
        TOrviTableMapSetHelper::SelectFieldArea(*table, *field, &FStyleLayout->GridManager());
    grid->EndUpdate(true);
}
