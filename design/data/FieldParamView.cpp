/*
 * Shows a borrowed parameter list in a grid and writes each edit straight back into the parameter
 * behind the row. Row 0 is the heading, so list index and grid row differ by one, and adding,
 * deleting and moving must change list and grid together. The grid's change event leads to
 * ParamCellChanged; code that writes cells itself brackets the writes with BeginUpdate and
 * EndUpdate, so that they are not taken for user edits. Validation reads the list, not the cells,
 * so a pending edit has to be finished first. A data interface is picked in a separate view, whose
 * choice comes back through a callback.
 */
#include "FieldParamView.h"

#include "DataDesignControls_p.h"
#include "GxCheckBoxCell.h"
#include "GxEditor.h"
#include "GxGridStyle.h"
#include "OrviDataSpecCatalogManager.h"
#include "OrviDataSpecHelper.h"
#include "OrviDataSrcDefineCreator.h"
#include "OrviExceptionMessage.h"
#include "OrviFieldParam.h"
#include "OrviFieldTypeHelper.h"
#include "OrviGridHelper.h"
#include "OrviMessageLayer.h"
#include "OrviQueryFuncDataSrc.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <exception>

namespace FieldParamViewP {

// Starts at 1, leaving column 0 without a parameter value. The last entry is 6, so CreateParamGrid
// asks for DataSpecCol + 1 = 7 columns.
enum TParamCol { NameCol = 1, CaptionCol, TypeCol, MustFillCol, DefValueCol, DataSpecCol };

constexpr TColor ErrorRowColor = 0x0000FF;

// Which texts of two rows may not be equal: the names, or the captions.
struct TParamTextRule
{
    TParamCol Col;
    const char16_t *EmptyHint;
    // Takes two row numbers, the earlier row first; EmptyHint takes one.
    const char16_t *RepeatedHint;
};

constexpr TParamTextRule NameRule{NameCol, u"第%1行, 参数名为空值!", u"第%1行与第%2行, 参数名重复!"};
constexpr TParamTextRule CaptionRule{CaptionCol, u"第%1行, 参数显示名为空值!", u"第%1行与第%2行, 参数显示名重复!"};

QString RuleText(const TOrviFieldParam &AParam, const TParamTextRule &ARule)
{
    return ARule.Col == NameCol ? AParam.Name() : AParam.Caption();
}

// The first row breaking ARule and its hint; empty when none does.
QString FindRuleError(const TOrviFieldParamManager &AParams, const TParamTextRule &ARule, int &ARow)
{
    // Compares each text with the earlier rows only, so a pair is tested once and the later row is
    // the one reported. For the names "A", "B", "a" the third row fails against the first: ARow is
    // 3 and the hint names rows 1 and 3.
    for (int i = 0; i < AParams.Count(); ++i) {
        // Set before the tests, so after a pass it holds the last row; callers must go by the
        // returned hint, not by ARow.
        ARow = i + 1;
        const QString text = RuleText(*AParams.Items(i), ARule);
        if (text.isEmpty())
            return QString::fromUtf16(ARule.EmptyHint).arg(ARow);
        for (int j = 0; j < i; ++j)
            if (RuleText(*AParams.Items(j), ARule).compare(text, Qt::CaseInsensitive) == 0)
                return QString::fromUtf16(ARule.RepeatedHint).arg(j + 1).arg(ARow);
    }
    return {};
}

} // namespace FieldParamViewP

using namespace FieldParamViewP;

TFieldParamView::TFieldParamView(QWidget *AOwner) : TOrviBizPageServiceView(AOwner)
{
    resize(606, 410);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // CreateToolBar and CreateParamGrid set the member pointers, so each has to run before its
    // widget is added to the layout.
    CreateToolBar();
    layout->addWidget(ToolBar1);
    CreateParamGrid();
    layout->addWidget(gridParam, 1);
    pnlFieldBar = new QWidget(this);
    pnlFieldBar->setObjectName(QStringLiteral("pnlFieldBar"));
    auto *bar = new QHBoxLayout(pnlFieldBar);
    bar->addStretch();
    btnClose = new QPushButton(QStringLiteral("确定"), pnlFieldBar);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    bar->addWidget(btnClose);
    layout->addWidget(pnlFieldBar);
}

// Defined here because the header only declares TOrviDataSpecHelper, and destroying the unique_ptr
// needs the complete type.
TFieldParamView::~TFieldParamView() = default;

void TFieldParamView::CreateToolBar()
{
    using DataDesignControls::AddToolButton;
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    btnAdd = AddToolButton(*ToolBar1, "btnAdd", QStringLiteral("添加参数"));
    btnDel = AddToolButton(*ToolBar1, "btnDel", QStringLiteral("删除参数"));
    btnParamUp = AddToolButton(*ToolBar1, "btnParamUp", QStringLiteral("上移"));
    btnParamDown = AddToolButton(*ToolBar1, "btnParamDown", QStringLiteral("下移"));
    using DataDesignControls::ShowingErrors;
    connect(btnAdd, &QToolButton::clicked, this, [this] { ShowingErrors([this] { AddParam(); }); });
    connect(btnDel, &QToolButton::clicked, this, [this] { ShowingErrors([this] { DeleteParams(); }); });
    connect(btnParamUp, &QToolButton::clicked, this, [this] { ShowingErrors([this] { MoveParam(-1); }); });
    connect(btnParamDown, &QToolButton::clicked, this, [this] { ShowingErrors([this] { MoveParam(1); }); });
}

void TFieldParamView::CreateParamGrid()
{
    gridParam = new TVornDataGrid(this);
    gridParam->setObjectName(QStringLiteral("gridParam"));
    gridParam->SetShowDefaultPopupMenu(false);
    gridParam->SetShowHeaderMenu(false);
    gridParam->SetColCount(DataSpecCol + 1);
    // Just the heading row; FillParamGrid adds one row for each parameter.
    gridParam->SetRowCount(1);
    using DataDesignControls::AddColumn;
    AddColumn(*gridParam, NameCol, QStringLiteral("参数名"), 118, cellDefault);
    AddColumn(*gridParam, CaptionCol, QStringLiteral("参数标题名"), 92, cellDefault);
    AddColumn(*gridParam, TypeCol, QStringLiteral("数据类型"), 73, cellDropDownList);
    gridParam->Columns(TypeCol).ColName = QStringLiteral("fieldType");
    // The same list serves three uses: the drop-down, the text WriteParamRow shows for a type, and
    // the index ParamCellChanged turns back into a type. Its order must therefore agree with
    // GetSelectIndex and GetFieldType.
    TOrviFieldTypeHelper::GetFieldTypeDisplayList(gridParam->Columns(TypeCol).CellItems());
    AddColumn(*gridParam, MustFillCol, QStringLiteral("必填"), 52, cellCheckBox);
    AddColumn(*gridParam, DefValueCol, QStringLiteral("默认值"), 90, cellDefault);
    AddColumn(*gridParam, DataSpecCol, QStringLiteral("数据规范"), 114, cellEllipsisBtn);
    // Hidden until a host asks for it through VisibleDataSpecCol.
    gridParam->SetColVisible(DataSpecCol, false);
    TGridBaseImp::SetGridPasteValueMode(*gridParam);
    gridParam->OnCellValueChanged2 = [this](TGxCustomGrid *, std::int32_t ACol, std::int32_t ARow) {
        // Without this test, filling the grid would write every cell back into its parameter and
        // report changes nobody made.
        if (!IsUpdating())
            DataDesignControls::ShowingErrors([this, ACol, ARow] { ParamCellChanged(ACol, ARow); });
    };
    gridParam->OnEditKeyPress = [this](TGxCustomGrid *, QChar &AKey) {
        // Only names are filtered while typing. The key is passed by reference, so the helper can
        // alter it before the editor sees it.
        if (gridParam->CurCol() == NameCol)
            TOrviNameHelper::EditNameKeyPress(gridParam->Editor().SelStart(), AKey);
    };
    // The column and row are not needed: only the data interface column has a button, and
    // PickDataSpec works on the current row.
    gridParam->OnCellButtonClick = [this](TGxCustomGrid *, std::int32_t, std::int32_t) {
        DataDesignControls::ShowingErrors([this] { PickDataSpec(); });
    };
}

void TFieldParamView::InitBizPageService(const TOrviBizPageService &ABizPageService)
{
    TOrviBizPageServiceView::InitBizPageService(ABizPageService);
    auto helper = std::make_unique<TOrviDataSpecHelper>();
    helper->InitPageService(ABizPageService);
    // Called for its effect, not its result: a catalogue that cannot be loaded raises here, while
    // the page is being set up.
    helper->GetSpecCatalogManager();
    helper->UpdateSepcSelectView(
        [this](const IOrviTemplateFuncInfo &AFuncInfo, const QString &) { DataSpecSelected(AFuncInfo); }, {});
    // Stored last, so if a step above throws, FSpecHelper keeps its former value. On first use
    // that is null, which the other methods treat as having no catalogue.
    FSpecHelper = std::move(helper);
}

void TFieldParamView::InitParamView(TOrviFieldParamManager *AParamManager)
{
    UpdateParamView(AParamManager);
}

// A null list is allowed and leaves only the heading row.
void TFieldParamView::UpdateParamView(TOrviFieldParamManager *AParamManager)
{
    FParamManager = AParamManager;
    FillParamGrid();
}

void TFieldParamView::FillParamGrid()
{
    BeginUpdate();
    gridParam->BeginUpdate();
    // A fresh grid: rows marked as failing lose their colour.
    gridParam->SetRowCount(1);
    // With three parameters this gives 4 rows, and with no list 1. In the latter case the loop
    // below does not run, so FParamManager is not dereferenced.
    gridParam->SetRowCount((FParamManager ? FParamManager->Count() : 0) + 1);
    for (int row = 1; row < gridParam->RowCount(); ++row)
        WriteParamRow(row, *FParamManager->Items(row - 1));
    gridParam->EndUpdate();
    EndUpdate();
}

void TFieldParamView::WriteParamRow(int ARow, TOrviFieldParam &AParam)
{
    // A plain pointer into the list, which RowParam casts back. It must be renewed whenever a row
    // comes to show another parameter, as MoveParam does, or edits would land in the wrong one.
    gridParam->GetRowObject(ARow).Data = &AParam;
    gridParam->GetCells(NameCol, ARow).SetAsString(AParam.Name());
    gridParam->GetCells(CaptionCol, ARow).SetAsString(AParam.Caption());
    gridParam->GetCells(TypeCol, ARow)
        .SetAsString(gridParam->Columns(TypeCol).CellItems().value(TOrviFieldTypeHelper::GetSelectIndex(AParam.FieldType())));
    gridParam->GetCheckBoxCells(MustFillCol, ARow).SetChecked(AParam.MustFill);
    gridParam->GetCells(DefValueCol, ARow).SetAsString(AParam.DefValue);
    WriteDataSpecCell(ARow, AParam);
}

void TFieldParamView::WriteDataSpecCell(int ARow, const TOrviFieldParam &AParam)
{
    QString caption;
    // A failed caption lookup is shown in the row itself and not passed on, so one bad data
    // interface does not stop the remaining rows from being filled. Without a helper the cell
    // stays empty.
    try {
        if (FSpecHelper)
            FSpecHelper->GetSpecCatalogManager().GetDataSpecCaption(AParam.DataSpecMap().DataSrc(), caption);
    } catch (const std::exception &E) {
        gridParam->GetRowObject(ARow).Style().SetBgColor(ErrorRowColor);
        caption = QStringLiteral("[Error]") + ExceptionMessage(E);
    }
    gridParam->GetCells(DataSpecCol, ARow).SetAsString(caption);
}

// Null for the heading row and for rows outside the grid; callers test for it before using the
// parameter.
TOrviFieldParam *TFieldParamView::RowParam(int ARow) const
{
    if (ARow < 1 || ARow >= gridParam->RowCount())
        return nullptr;
    return static_cast<TOrviFieldParam *>(gridParam->GetRowObject(ARow).Data);
}

// Copies the edited cell into its parameter and then raises OnChanged. The data interface column
// falls to the default branch, since its cell is only a caption; the source itself is set by
// DataSpecSelected.
void TFieldParamView::ParamCellChanged(int ACol, int ARow)
{
    TOrviFieldParam *param = RowParam(ARow);
    if (!param)
        return;
    const QString text = gridParam->GetCells(ACol, ARow).GetAsString();
    switch (ACol) {
    case NameCol:
        ParamNameEdited(ARow, *param);
        break;
    case CaptionCol:
        param->SetCaption(text.trimmed());
        break;
    case TypeCol:
        param->SetFieldType(TOrviFieldTypeHelper::GetFieldType(int(gridParam->Columns(TypeCol).CellItems().indexOf(text))));
        break;
    case MustFillCol:
        param->MustFill = gridParam->GetCheckBoxCells(MustFillCol, ARow).Checked();
        break;
    case DefValueCol:
        // Kept exactly as typed, unlike name and caption, which are trimmed.
        param->DefValue = text;
        break;
    default:
        break;
    }
    Changed();
}

void TFieldParamView::ParamNameEdited(int ARow, TOrviFieldParam &AParam)
{
    // Must be read before SetName, as the rename event needs the old name.
    const QString oldName = AParam.Name();
    const QString typed = gridParam->GetCells(NameCol, ARow).GetAsString().trimmed();
    AParam.SetName(TOrviNameHelper::FixedName(typed));
    // FixedName may have altered the name, and then the cell is brought in line with it. The
    // bracket keeps this write from running ParamCellChanged a second time.
    if (typed != AParam.Name()) {
        BeginUpdate();
        gridParam->GetCells(NameCol, ARow).SetAsString(AParam.Name());
        EndUpdate();
    }
    // Giving a parameter its first name is not a rename, so no event is raised for it. For a
    // rename this event comes before OnChanged, which ParamCellChanged raises afterwards.
    if (!oldName.isEmpty() && OnParamNameChanged)
        OnParamNameChanged(AParam.Name(), oldName);
}

void TFieldParamView::FinishEdit()
{
    gridParam->HideEditor(true);
}

void TFieldParamView::VisibleCaptionCol(bool AVisible)
{
    gridParam->SetColVisible(CaptionCol, AVisible);
}

void TFieldParamView::VisibleDataSpecCol(bool AVisible)
{
    gridParam->SetColVisible(DataSpecCol, AVisible);
}

// Affects pnlFieldBar with its button; ToolBar1 above the grid is not touched.
void TFieldParamView::SetToolBar(bool AVisible)
{
    pnlFieldBar->setVisible(AVisible);
}

void TFieldParamView::Changed() const
{
    if (OnChanged)
        OnChanged();
}

// Adding does not raise OnChanged; that follows with the first cell the user edits. Until the
// parameter has a name, CheckParamInfo refuses the list.
void TFieldParamView::AddParam()
{
    if (!FParamManager)
        return;
    FinishEdit();
    BeginUpdate();
    // The old row count is the index of the new last row: with two parameters there are 3 rows,
    // and the third parameter goes into row 3.
    const int row = gridParam->RowCount();
    gridParam->SetRowCount(row + 1);
    WriteParamRow(row, *FParamManager->Add(std::make_unique<TOrviFieldParam>()));
    EndUpdate();
}

void TFieldParamView::DeleteParams()
{
    if (!FParamManager || !QueryYesNoMsg(QStringLiteral("是否删除参数"), QStringLiteral("询问")))
        return;
    const int current = gridParam->CurRow();
    BeginUpdate();
    TGridBaseImp::DoSthInGridRow(
        *gridParam,
        [this](TGxCustomGrid &, std::int32_t ARow) {
            // The list comes first, because RowParam needs the row to still be there. A negative
            // answer means nothing was removed, so the grid row is kept as well.
            if (FParamManager->Remove(RowParam(ARow)) < 0) {
                ShowHintMsg(QStringLiteral("删除参数失败！"), QStringLiteral("提示"));
                return false;
            }
            gridParam->DeleteRow(ARow, 1);
            return true;
        },
        false);
    EndUpdate();
    // Keeps the cursor at its place or moves it to the last remaining row. With 5 rows and the
    // cursor on 4, deleting that row leaves 4 rows, so row 3 becomes current.
    const int row = current < gridParam->RowCount() ? current : gridParam->RowCount() - 1;
    gridParam->ChangeCurrent(QPoint(gridParam->CurCol(), row), true, true);
    Changed();
}

void TFieldParamView::MoveParam(int ADelta)
{
    const int row = gridParam->CurRow();
    const int target = row + ADelta;
    const int count = FParamManager ? FParamManager->Count() : 0;
    // Both rows must lie in 1 to count, which rules out the heading and steps past either end. In
    // the first row, a step of -1 gives target 0 and nothing happens.
    if (count < 2 || row < 1 || row > count || target < 1 || target > count)
        return;
    FParamManager->Move(row - 1, target - 1);
    BeginUpdate();
    // Rewriting two rows is enough because the step is 1 and the neighbours simply trade places. A
    // larger step would shift the rows in between, and these would have to be written too.
    WriteParamRow(row, *FParamManager->Items(row - 1));
    WriteParamRow(target, *FParamManager->Items(target - 1));
    EndUpdate();
    gridParam->ChangeCurrent(QPoint(gridParam->CurCol(), target), true, true);
    Changed();
}

QString TFieldParamView::FindParamError(int &ACol, int &ARow)
{
    if (!FParamManager)
        return {};
    for (const TParamTextRule &rule : {NameRule, CaptionRule}) {
        // A hidden caption column is not checked, since the user could not see or correct the
        // failing cell. CaptionRule comes last, so leaving the loop skips nothing else.
        if (rule.Col == CaptionCol && !gridParam->GetColVisible(CaptionCol))
            break;
        ACol = rule.Col;
        if (QString hint = FindRuleError(*FParamManager, rule, ARow); !hint.isEmpty())
            return hint;
    }
    return {};
}

// Checks the parameters themselves, so text still in the cell editor is not seen; FinishEdit comes
// before it. The host's handler runs before the cell is made current and the hint appears.
bool TFieldParamView::CheckParamInfo()
{
    int col = NameCol;
    int row = 1;
    const QString hint = FindParamError(col, row);
    if (hint.isEmpty())
        return true;
    if (OnCheckParamError) {
        OnCheckParamError();
        gridParam->ChangeCurrent(QPoint(col, row), true, true);
        ShowHintMsg(hint, QStringLiteral("提示"));
    }
    return false;
}

void TFieldParamView::PickDataSpec()
{
    const TOrviFieldParam *param = RowParam(gridParam->CurRow());
    // A row without a parameter, or a view without a catalogue, leaves this null and the click has
    // no effect.
    IOrviDataSpecSelectView *view = param && FSpecHelper ? FSpecHelper->GetSpecSelectView() : nullptr;
    if (!view)
        return;
    // The picker is known only by its interface, so the title is set just when the object is also
    // a widget.
    if (auto *window = dynamic_cast<QWidget *>(view))
        window->setWindowTitle(QStringLiteral("数据规范选择"));
    // Opens with the parameter's present source; a choice arrives in DataSpecSelected, registered
    // in InitBizPageService.
    view->Execute(param->DataSpecMap().DataSrc());
}

void TFieldParamView::DataSpecSelected(const IOrviTemplateFuncInfo &AFuncInfo)
{
    // Goes by the row that is current when the choice arrives, not by one remembered from
    // PickDataSpec, so the cursor must not move in between.
    const int row = gridParam->CurRow();
    TOrviFieldParam *param = RowParam(row);
    if (!param)
        return;
    // An empty name means that no data interface was chosen: the source is cleared and the cell
    // emptied.
    const bool isFunc = !AFuncInfo.GetDataSpecName().isEmpty();
    param->DataSpecMap().SetDataSrc(isFunc ? TOrviDataSrcDefineCreator::CreateQueryFuncDataSrc(&AFuncInfo, true) : nullptr);
    BeginUpdate();
    gridParam->GetCells(DataSpecCol, row).SetAsString(isFunc ? AFuncInfo.GetDataSpecCaption() : QString());
    EndUpdate();
}
