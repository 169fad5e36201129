// The column grid, the data source editor, the expression view and the
// category tree editor of the list select designer.

#include "ListSelectDataSpecDesignView.h"

#include "DataDesignControls_p.h"
#include "GxCheckBoxCell.h"
#include "GxEditor.h"
#include "JoinOnDataSrcDefineView.h"
#include "OrviDataSpecHelper.h"
#include "OrviDesignerScopes_p.h"
#include "OrviFieldTypeHelper.h"
#include "OrviGridHelper.h"
#include "OrviJoinOnDataSrcDefine.h"
#include "OrviListSelectDataSrcExpressionView.h"
#include "OrviMessageLayer.h"
#include "OrviNameHelper.h"
#include "OrviTemplateTableLoader.h"
#include "OrviUserTemplate.h"
#include "SortTreeDefineView.h"

#include <JsonNode.h>

#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace ListSelectDataSpecDesignFieldsP {

// The position in this list is the stored sort type: 0 不排序, 1 升序, 2 降序. WriteFieldRow and
// FieldCellChanged both convert by index, so reordering the captions changes what existing fields
// mean.
const QStringList SortCaptions{QStringLiteral("不排序"), QStringLiteral("升序"), QStringLiteral("降序")};

} // namespace ListSelectDataSpecDesignFieldsP

using namespace ListSelectDataSpecDesignFieldsP;

void TListSelectDataSpecDesignView::CreateFieldPage(QWidget &APage)
{
    auto *layout = new QVBoxLayout(&APage);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *bar = new QToolBar(&APage);
    using DataDesignControls::AddToolButton;
    using DataDesignControls::ShowingErrors;
    connect(AddToolButton(*bar, "btnAddField", QStringLiteral("添加数据项")), &QToolButton::clicked, this,
            [this] { ShowingErrors([this] { AddField(); }); });
    connect(AddToolButton(*bar, "btnDeleteField", QStringLiteral("删除数据项")), &QToolButton::clicked, this,
            [this] { ShowingErrors([this] { DeleteFields(); }); });
    connect(AddToolButton(*bar, "btnUp", QStringLiteral("上移")), &QToolButton::clicked, this,
            [this] { ShowingErrors([this] { MoveField(-1); }); });
    connect(AddToolButton(*bar, "btnDown", QStringLiteral("下移")), &QToolButton::clicked, this,
            [this] { ShowingErrors([this] { MoveField(1); }); });
    layout->addWidget(bar);
    CreateFieldGrid(APage);
    layout->addWidget(gridField, 1);
}

// Row 0 holds the titles and data starts at row 1. FuzzyCol has to stay the highest column
// constant because the column count is taken from it.
void TListSelectDataSpecDesignView::CreateFieldGrid(QWidget &AParent)
{
    gridField = new TVornDataGrid(&AParent);
    gridField->setObjectName(QStringLiteral("gridField"));
    gridField->SetShowDefaultPopupMenu(false);
    gridField->SetShowHeaderMenu(false);
    gridField->SetColCount(FuzzyCol + 1);
    gridField->SetRowCount(1);
    using DataDesignControls::AddColumn;
    AddColumn(*gridField, CaptionCol, QStringLiteral("列名"), 100, cellDefault);
    AddColumn(*gridField, ExpressionCol, QStringLiteral("表达式"), 200, cellEllipsisBtn);
    AddColumn(*gridField, TypeCol, QStringLiteral("数据类型"), 80, cellDropDownList);
    gridField->Columns(TypeCol).ColName = QStringLiteral("fieldType");
    TOrviFieldTypeHelper::GetFieldTypeDisplayList(gridField->Columns(TypeCol).CellItems());
    AddColumn(*gridField, WidthCol, QStringLiteral("宽度"), 50, cellDefault);
    AddColumn(*gridField, HiddenCol, QStringLiteral("隐藏"), 40, cellCheckBox);
    AddColumn(*gridField, SortCol, QStringLiteral("排序"), 60, cellDropDownList);
    gridField->Columns(SortCol).CellItems() = SortCaptions;
    AddColumn(*gridField, ReturnValueCol, QStringLiteral("返回值"), 50, cellCheckBox);
    AddColumn(*gridField, FuzzyCol, QStringLiteral("支持\n模糊查询"), 60, cellCheckBox);
    // The fuzzy-search title takes two lines.
    gridField->SetRowHeights(0, 2 * gridField->GetRowHeights(0));
    TGridBaseImp::SetGridPasteValueMode(*gridField);
    // An expression can't be typed into its cell; it changes through the cell's button and
    // EditFieldExpression.
    gridField->OnCellCanEdit = [](TGxCustomGrid *, const QPoint &ACoord, bool &ACanEdit) {
        ACanEdit = ACoord.x() != ExpressionCol;
    };
    // Code writes cells too, inside a TOrviViewUpdateScope. The IsUpdating test keeps those writes
    // from being handled as user edits.
    gridField->OnCellValueChanged2 = [this](TGxCustomGrid *, std::int32_t ACol, std::int32_t ARow) {
        if (!GetUpdateCtrl().IsUpdating())
            DataDesignControls::ShowingErrors([this, ACol, ARow] { FieldCellChanged(ACol, ARow); });
    };
    gridField->OnEditKeyPress = [this](TGxCustomGrid *, QChar &AKey) {
        if (gridField->CurCol() == CaptionCol)
            TOrviNameHelper::EditNameKeyPress(gridField->Editor().SelStart(), AKey);
    };
    gridField->OnCellButtonClick = [this](TGxCustomGrid *, std::int32_t, std::int32_t ARow) {
        DataDesignControls::ShowingErrors([this, ARow] { EditFieldExpression(ARow); });
    };
    gridField->OnSelectionChange = [this](TGxCustomGrid *, const QRect &) { MarkChanged(); };
}

// Field i goes to row i + 1, so three fields make four rows with the title row. MoveField counts
// on this offset.
void TListSelectDataSpecDesignView::LoadFieldGrid()
{
    const TOrviViewUpdateScope update(*this);
    const TOrviListFieldManager &fields = FDataSpecDefine.FieldList();
    gridField->SetRowCount(fields.Count() + 1);
    for (int i = 0; i < fields.Count(); ++i)
        WriteFieldRow(i + 1, *fields.Items(i));
}

// Binds the row to its field through the Data pointer, which RowField reads back, so a row has to
// be written again when its field changes place. Callers hold an update scope while the cells are
// filled.
void TListSelectDataSpecDesignView::WriteFieldRow(int ARow, TOrviListField &AField)
{
    gridField->GetRowObject(ARow).Data = &AField;
    gridField->GetCells(CaptionCol, ARow).SetAsString(AField.Caption());
    gridField->GetCells(ExpressionCol, ARow).SetAsString(AField.Expression);
    gridField->GetCells(TypeCol, ARow).SetAsString(TOrviFieldTypeHelper::GetFieldTypeCaption(AField.FieldType()));
    gridField->GetCells(WidthCol, ARow).SetAsString(QString::number(AField.Width));
    gridField->GetCheckBoxCells(HiddenCol, ARow).SetChecked(!AField.Visible);
    // value() gives an empty text for a sort type outside 0 to 2.
    gridField->GetCells(SortCol, ARow).SetAsString(SortCaptions.value(AField.SortType));
    gridField->GetCheckBoxCells(ReturnValueCol, ARow).SetChecked(AField.IsReturnValue);
    gridField->GetCheckBoxCells(FuzzyCol, ARow).SetChecked(AField.IsSupportFuzzySearch);
}

TOrviListField *TListSelectDataSpecDesignView::RowField(int ARow) const
{
    if (ARow < 1 || ARow >= gridField->RowCount())
        return nullptr;
    return static_cast<TOrviListField *>(gridField->GetRowObject(ARow).Data);
}

// Searches by address, since captions may repeat while the user is still editing. Gives -1 for a
// field without a row.
int TListSelectDataSpecDesignView::FieldRow(const TOrviListField &AField) const
{
    for (int row = 1; row < gridField->RowCount(); ++row)
        if (RowField(row) == &AField)
            return row;
    return -1;
}

// Carries one user edit into the field object at once, so BeforeSave has no grid columns to
// collect.
void TListSelectDataSpecDesignView::FieldCellChanged(int ACol, int ARow)
{
    TOrviListField *field = RowField(ARow);
    if (!field)
        return;
    const QString text = gridField->GetCells(ACol, ARow).GetAsString();
    switch (ACol) {
    case CaptionCol:
        field->SetCaption(TOrviNameHelper::FixedName(text));
        // The stored name can differ from the typed text. The cell then has to show the stored
        // one, and the update scope keeps this write from coming back here.
        if (field->Caption() != text) {
            const TOrviViewUpdateScope update(*this);
            gridField->GetCells(CaptionCol, ARow).SetAsString(field->Caption());
        }
        break;
    case TypeCol:
        field->SetFieldType(TOrviFieldTypeHelper::GetFieldType(text));
        break;
    case WidthCol:
        field->Width = text.toInt();
        break;
    case HiddenCol:
        field->Visible = !gridField->GetCheckBoxCells(HiddenCol, ARow).Checked();
        break;
    case SortCol:
        // indexOf gives -1 for a text outside the list, which max turns into 0, the unsorted type.
        field->SortType = std::max(0, int(SortCaptions.indexOf(text)));
        break;
    case ReturnValueCol:
        ReturnValueChecked(ARow);
        break;
    case FuzzyCol:
        field->IsSupportFuzzySearch = gridField->GetCheckBoxCells(FuzzyCol, ARow).Checked();
        break;
    default:
        // The expression column ends here without a change mark; its edits are reported through
        // FieldChanged.
        return;
    }
    MarkChanged();
}

// Makes this column act like radio buttons: with row 2 checked, checking row 3 clears row 2 in
// both field and cell. Unchecking may leave no return value, and BeforeSave then picks the first
// field. ARow must have a field, which FieldCellChanged has tested.
void TListSelectDataSpecDesignView::ReturnValueChecked(int ARow)
{
    const bool checked = gridField->GetCheckBoxCells(ReturnValueCol, ARow).Checked();
    RowField(ARow)->IsReturnValue = checked;
    if (!checked)
        return;
    const TOrviViewUpdateScope update(*this);
    for (int row = 1; row < gridField->RowCount(); ++row)
        if (row != ARow) {
            RowField(row)->IsReturnValue = false;
            gridField->GetCheckBoxCells(ReturnValueCol, row).SetChecked(false);
        }
}

// Expects the field to be in the list already, as its last item, so that row and index keep
// matching. A grid of four rows, titles included, gets it at row 4.
void TListSelectDataSpecDesignView::FieldAdded(TOrviListField &AField)
{
    const int row = gridField->RowCount();
    {
        const TOrviViewUpdateScope update(*this);
        gridField->SetRowCount(row + 1);
        WriteFieldRow(row, AField);
    }
    MarkChanged();
}

// Refreshes the expression cell alone. A field without a row still marks the view as changed.
void TListSelectDataSpecDesignView::FieldChanged(TOrviListField &AField)
{
    if (const int row = FieldRow(AField); row > 0) {
        const TOrviViewUpdateScope update(*this);
        gridField->GetCells(ExpressionCol, row).SetAsString(AField.Expression);
    }
    MarkChanged();
}

void TListSelectDataSpecDesignView::DeleteFields()
{
    if (!QueryYesNoMsg(QStringLiteral("是否删除选中行"), QStringLiteral("询问")))
        return;
    const int current = gridField->CurRow();
    {
        const TOrviViewUpdateScope update(*this);
        TGridBaseImp::DoSthInGridRow(
            *gridField,
            [this](TGxCustomGrid &, std::int32_t ARow) {
                // The field is looked up before its row goes, because the row is what leads to it.
                // A negative result means nothing was removed, and the row stays.
                if (FDataSpecDefine.FieldList().Remove(RowField(ARow)) < 0) {
                    ShowHintMsg(QStringLiteral("删除失败！"), QStringLiteral("提示"));
                    return false;
                }
                gridField->DeleteRow(ARow, 1);
                return true;
            },
            false);
    }
    // Keeps the cursor near its old place: deleting row 3 of 3 leaves a RowCount of 3, so row 2 is
    // chosen. With no fields left this is 0, the title row.
    const int row = std::min(current, gridField->RowCount() - 1);
    gridField->ChangeCurrent(QPoint(gridField->CurCol(), row), true, true);
    MarkChanged();
}

// Callers pass -1 or 1, so rewriting the two swapped rows is enough. A larger step would also
// shift the rows between them.
void TListSelectDataSpecDesignView::MoveField(int ADelta)
{
    const int row = gridField->CurRow();
    const int target = row + ADelta;
    if (gridField->RowCount() <= 2 || row < 1 || target < 1 || target >= gridField->RowCount())
        return;
    // Rows count from 1 and list indexes from 0: moving row 3 up has target 2 and calls Move(2,
    // 1).
    FDataSpecDefine.FieldList().Move(row - 1, target - 1);
    {
        const TOrviViewUpdateScope update(*this);
        WriteFieldRow(row, *FDataSpecDefine.FieldList().Items(row - 1));
        WriteFieldRow(target, *FDataSpecDefine.FieldList().Items(target - 1));
    }
    gridField->ChangeCurrent(QPoint(gridField->CurCol(), target), true, true);
    MarkChanged();
}

// The data source.

TOrviTemplateTableLoader &TListSelectDataSpecDesignView::TemplateTableLoader()
{
    if (!FTemplateTableLoader) {
        FTemplateTableLoader = std::make_unique<TOrviTemplateTableLoader>(OwnerTemplate());
        FTemplateTableLoader->Init(CreateBizPageService());
    }
    return *FTemplateTableLoader;
}

// Builds the data source editor at first need and leaves an existing one alone, so callers may ask
// repeatedly.
void TListSelectDataSpecDesignView::EnsureDataSrcDefineView()
{
    if (FDataSrcDefineView)
        return;
    try {
        TOrviJoinOnDataSrcDefine &source = FDataSpecDefine.DataSrcConfigEx();
        // Building the editor may alter the definition. Comparing its JSON before and after finds
        // that, and the view then counts as changed without any user edit.
        const QString before = source.SaveToJson()->AsJson();
        FDataSrcDefineView =
            TJoinOnDataSrcDefineView::Build(*tsDataSrc, OwnerTemplate(), source, TemplateTableLoader(), {});
        FDataSrcDefineView->OnDataSrcChanged = [this](IOrviBizTemplate *, IOrviBizClass *, TOrviDataSrcOperation) {
            MarkChanged();
        };
        if (source.SaveToJson()->AsJson() != before)
            SetIsChanged(true);
    } catch (const std::exception &) {
        ShowWarningMsg(QStringLiteral("加载数据源出错, 请尝试重新打开本视图!"), QStringLiteral("警告"));
        CloseView();
    }
}

// Tells whether the expression view can open. It needs at least one data source and a data source
// editor that could be built.
bool TListSelectDataSpecDesignView::CheckDataSrcReady()
{
    StopFormEdit();
    TOrviJoinOnDataSrcDefine &source = FDataSpecDefine.DataSrcConfigEx();
    // An empty definition owned by a template starts from that template's master table, so the
    // user needn't add a source first.
    if (IsOwnedByTemplate() && source.Count() == 0)
        source.AddTableJoin(OwnerTemplate(), OwnerTemplate()->GetMasterTableMap(), OwnTemplateAlias);
    if (source.Count() > 0) {
        EnsureDataSrcDefineView();
        return FDataSrcDefineView;
    }
    pgcContent->setCurrentWidget(tsDataSrc);
    ShowHintMsg(QStringLiteral("请选添加数据源!"), QStringLiteral("提示"));
    // Changing the page builds the editor through ContentPageChanged, but no signal comes if the
    // page was already current, so it is asked for here too.
    EnsureDataSrcDefineView();
    return false;
}

TOrviListSelectDataSrcExpressionView &TListSelectDataSpecDesignView::DataExpressView()
{
    // The new view reaches the member after InitView, so an exception on the way leaves the member
    // empty and the next call starts afresh.
    if (!FDataExpressView) {
        auto view = std::make_unique<TOrviListSelectDataSrcExpressionView>(this);
        view->InitEditObsever(this);
        view->InitBizPageService(CreateBizPageService());
        if (IsOwnerFormTemplate())
            view->InitLocalTemplate(OwnerTemplate(), OwnTemplateAlias);
        view->InitListSelectDefine(FDataSpecDefine);
        view->InitView();
        FDataExpressView = std::move(view);
    } else if (FIsNeedUpdateFieldViewDataSrcConfig) {
        // UpdateUrlAfterSave raises the flag; the kept view gets the definition again once.
        FDataExpressView->InitListSelectDefine(FDataSpecDefine);
        FIsNeedUpdateFieldViewDataSrcConfig = false;
    }
    return *FDataExpressView;
}

// Runs AEdit while the expression view borrows the one data source editor, a widget that can sit
// in one place at a time. It goes back to its page as soon as AEdit returns, so AEdit has to
// finish its work before that. Without a ready data source AEdit isn't run.
template <class TEdit>
void TListSelectDataSpecDesignView::WithDataExpressView(TEdit AEdit)
{
    if (!CheckDataSrcReady())
        return;
    TOrviListSelectDataSrcExpressionView &view = DataExpressView();
    view.UpdateDataSrcView(FDataSrcDefineView);
    AEdit(view);
    if (FDataSrcDefineView)
        tsDataSrc->layout()->addWidget(FDataSrcDefineView);
}

void TListSelectDataSpecDesignView::AddField()
{
    WithDataExpressView([](TOrviListSelectDataSrcExpressionView &AView) { AView.EditField(nullptr); });
    MarkChanged();
}

void TListSelectDataSpecDesignView::EditFieldExpression(int ARow)
{
    if (TOrviListField *field = RowField(ARow))
        WithDataExpressView([field](TOrviListSelectDataSrcExpressionView &AView) { AView.EditField(field); });
}

void TListSelectDataSpecDesignView::EditFilter()
{
    WithDataExpressView([this](TOrviListSelectDataSrcExpressionView &AView) {
        // A false result leaves both the memo and the change mark as they were.
        if (!AView.EditFilter())
            return;
        mmoFilter->setPlainText(FDataSpecDefine.Filter);
        MarkChanged();
    });
}

// The category tree.

TOrviDataSpecHelper &TListSelectDataSpecDesignView::DataSpecHelper()
{
    // One helper serves the category tree editor and the formula page. Both receive its address,
    // so it has to outlive them.
    if (!FDataSpecHelper) {
        FDataSpecHelper = std::make_unique<TOrviDataSpecHelper>();
        FDataSpecHelper->InitPageService(CreateBizPageService());
    }
    return *FDataSpecHelper;
}

void TListSelectDataSpecDesignView::EnsureSortTreeView()
{
    // Refilled at each call because fields may have been added, moved or deleted since. The tree
    // editor was given the address of this list, so the same object is reused.
    FSortTreeFiledList.assign(FDataSpecDefine.FieldList().begin(), FDataSpecDefine.FieldList().end());
    if (FSortTreeDefineView) {
        FSortTreeDefineView->UpdateBindFieldGrid();
        return;
    }
    auto *view = new TSortTreeDefineView(tsSortTree);
    // Makes the view an embedded widget instead of a window of its own. Changing the flags can
    // hide a widget, hence the show() further down.
    view->setWindowFlags(Qt::Widget);
    view->InitBizPageService(CreateBizPageService());
    view->InitView(OwnerTemplate(), &FDataSpecDefine.SortTreeDefine(), &FSortTreeFiledList, &DataSpecHelper());
    view->VisiblePanel(false);
    // Set after InitView, so loading the tree can't mark a change through it.
    view->FOnChanged = [this] { MarkChanged(); };
    tsSortTree->layout()->addWidget(view);
    view->show();
    FSortTreeDefineView = view;
}

// Checks the grid and stops at the first problem. Having no return value passes here, since
// BeforeSave supplies one.
bool TListSelectDataSpecDesignView::CheckFieldRows()
{
    // Row 0 means there is no cell to go to, as with an empty grid, so the cursor stays put.
    const auto fail = [this](int ACol, int ARow, const QString &AHint) {
        pgcContent->setCurrentWidget(tsField);
        if (ARow > 0)
            gridField->ChangeCurrent(QPoint(ACol, ARow), true, true);
        ShowHintMsg(AHint, QStringLiteral("提示"));
        return false;
    };
    if (gridField->RowCount() <= 1)
        return fail(CaptionCol, 0, QStringLiteral("未有数据列项,请添加数据列项"));
    int returnRows = 0;
    for (int row = 1; row < gridField->RowCount(); ++row) {
        if (gridField->GetCells(CaptionCol, row).GetAsString().trimmed().isEmpty())
            return fail(CaptionCol, row, QStringLiteral("第%1行,请输入列名!").arg(row + 1));
        returnRows += gridField->GetCheckBoxCells(ReturnValueCol, row).Checked() ? 1 : 0;
    }
    if (returnRows > 1)
        return fail(ReturnValueCol, gridField->CurRow(), QStringLiteral("只能有一个默认返回值!"));
    // Compares each row with those above it, ignoring case and outer spaces, so "Name" in row 1
    // and " name" in row 3 clash and row 3 is shown. Blank captions were refused earlier and can't
    // appear as duplicates.
    for (int row = 2; row < gridField->RowCount(); ++row) {
        const QString caption = gridField->GetCells(CaptionCol, row).GetAsString().trimmed();
        for (int earlier = 1; earlier < row; ++earlier)
            if (gridField->GetCells(CaptionCol, earlier).GetAsString().trimmed().compare(caption, Qt::CaseInsensitive) == 0)
                return fail(CaptionCol, row, QStringLiteral("存在相同的字段名[%1],请检查!").arg(caption));
    }
    return true;
}
