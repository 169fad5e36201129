/*
 * Edits an automatic number: an ordered list of parts, shown as grid rows with a kind and a value,
 * beside a caption, options and parameters. UpdateFormView fills the controls from
 * FAutoCodeDefine; edits then live in the grid alone, from which the example is rebuilt after each
 * change. CheckForm judges those rows and BeforeSave turns them back into the definition's part
 * list. Row 0 of the grid is the header, so part i stands in row i + 1. Code that writes cells
 * does so inside a TOrviViewUpdateScope, which keeps the grid's change handler from answering its
 * own writes.
 */
#include "AutoCodeDesignView.h"

#include "DataDesignControls_p.h"
#include "FieldParamView.h"
#include "GxCell.h"
#include "GxFormulaEnvironment.h"
#include "OrviDesignerScopes_p.h"
#include "OrviDlgButtonPanel.h"
#include "OrviFieldParam.h"
#include "OrviMessageLayer.h"
#include "OrviFormPersister.h"
#include "OrviResetAutoCodeAction.h"
#include "OrviViewUtils.h"
#include "OrviDataSpecResult.h"
#include "OrviRunSpecManager.h"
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
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace AutoCodeDesignViewP {

// Column 0 holds no part data, so the grid has ValueCol + 1 = 3 columns.
constexpr int KindCol = 1;
constexpr int ValueCol = 2;

} // namespace AutoCodeDesignViewP

using namespace AutoCodeDesignViewP;

TAutoCodeDesignView::TAutoCodeDesignView(QWidget *AOwner) : TOrviDataSpecWithParamDesignView(FAutoCodeDefine, AOwner)
{
    setWindowTitle(QStringLiteral("设计数据接口-自动编号"));
    resize(610, 404);
    auto *layout = new QVBoxLayout(this);
    auto *rows = new QFormLayout;
    edtCaption = new QLineEdit(this);
    edtCaption->setObjectName(QStringLiteral("edtCaption"));
    cbbAccess = new QComboBox(this);
    cbbAccess->setObjectName(QStringLiteral("cbbAccess"));
    rows->addRow(QStringLiteral("名称："), edtCaption);
    rows->addRow(QStringLiteral("访问权限："), cbbAccess);
    layout->addLayout(rows);
    auto *example = new QGroupBox(QStringLiteral("编号示例"), this);
    lblExample = new QLabel(example);
    lblExample->setObjectName(QStringLiteral("lblExample"));
    lblExample->setStyleSheet(QStringLiteral("color: navy"));
    (new QVBoxLayout(example))->addWidget(lblExample);
    layout->addWidget(example);
    pgcCode = new QTabWidget(this);
    pgcCode->setObjectName(QStringLiteral("pgcCode"));
    auto *codePage = new QWidget(pgcCode);
    CreateCodeGrid(*codePage);
    pgcCode->addTab(codePage, QStringLiteral("自动编号组成"));
    tsParam = new QWidget(pgcCode);
    tsParam->setObjectName(QStringLiteral("tsParam"));
    pgcCode->addTab(tsParam, QStringLiteral("自定义参数"));
    // The parameter page is set up when its tab is chosen, so code outside this handler has to
    // allow for ParamView() being null.
    connect(pgcCode, &QTabWidget::currentChanged, this, [this] {
        if (pgcCode->currentWidget() == tsParam)
            InitParamView(*tsParam, FAutoCodeDefine.GetParamManager());
    });
    layout->addWidget(pgcCode, 1);
    // Two short options share a line, so the part grid keeps more rows.
    auto *options = new QHBoxLayout;
    layout->addLayout(options);
    chkCreateOnSave = WidgetKit::Laid(*options,
                                      WidgetKit::Captioned<QCheckBox>(*this, "chkCreateOnSave",
                                                                      QStringLiteral("保存表单时才产生(默认属性)")));
    // Hidden but still in use: UpdateFormView sets it and BeforeSave stores it, so a new
    // definition is saved with this option on.
    chkCreateOnSave->hide();
    chkProtected = WidgetKit::Laid(*options,
                                   WidgetKit::Captioned<QCheckBox>(*this, "chkProtected",
                                                                   QStringLiteral("允许其他设计者修改删除")));
    chkSeqenceByText = WidgetKit::Laid(*options,
                                       WidgetKit::Captioned<QCheckBox>(*this, "chkSeqenceByText",
                                                                       QStringLiteral("为组成文本独立生成序号")));
    options->addStretch();
    chkKeepContinuous = WidgetKit::Laid(*layout,
                                        WidgetKit::Captioned<QCheckBox>(*this, "chkKeepContinuous",
                                                                        QStringLiteral("强制编号连续（此选项会有较大的性能损耗，不是特别必要，建议不要勾选）")));
    // The toggled signal also fires when UpdateFormView sets the boxes, which it does inside an
    // update scope. The caption below uses textEdited, which answers typing only. The hidden box
    // is left out, as the user cannot change it.
    for (QCheckBox *box : {chkProtected, chkSeqenceByText, chkKeepContinuous})
        connect(box, &QCheckBox::toggled, this, &TAutoCodeDesignView::MarkChanged);
    connect(edtCaption, &QLineEdit::textEdited, this, &TAutoCodeDesignView::MarkChanged);
    auto *buttons = new TOrviDlgButtonPanel(this, QStringLiteral("pnlButtons"));
    btnOK = buttons->AddButton(QStringLiteral("btnOK"), QStringLiteral("确定"));
    btnCancel = buttons->AddButton(QStringLiteral("btnCancel"), QStringLiteral("取消"));
    connect(btnOK, &QPushButton::clicked, this, [this] { Save(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { CloseView(); });
    layout->addWidget(buttons);
    CreateResetGroup();
}

// Builds the controls for giving the sequence a new current number. Return in the edit clicks the
// button, so both ways go through ResetNumber and its checks.
void TAutoCodeDesignView::CreateResetGroup()
{
    auto *group = new QGroupBox(QStringLiteral("顺序号重置"), this);
    group->setObjectName(QStringLiteral("grpReset"));
    auto *layout = new QVBoxLayout(group);
    lblCurNumber = new QLabel(group);
    edtStartNumber = new QLineEdit(group);
    edtStartNumber->setObjectName(QStringLiteral("edtStartNumber"));
    // Allows digits only, which rules out signs and spaces but not an empty text, a zero or a
    // number too large for int; ResetNumber catches those.
    edtStartNumber->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), edtStartNumber));
    btnReset = new QPushButton(QStringLiteral("重置"), group);
    btnReset->setObjectName(QStringLiteral("btnReset"));
    for (QWidget *control : {static_cast<QWidget *>(lblCurNumber), static_cast<QWidget *>(edtStartNumber),
                             static_cast<QWidget *>(btnReset)})
        layout->addWidget(control);
    connect(edtStartNumber, &QLineEdit::returnPressed, btnReset, &QPushButton::click);
    connect(btnReset, &QPushButton::clicked, this, &TAutoCodeDesignView::ResetNumber);
    group->hide();
}

void TAutoCodeDesignView::ShowCurNumber()
{
    lblCurNumber->setText(QStringLiteral("当前顺序号是%1, 请输入新序号值").arg(FAutoCodeDefine.CurSeqenceNumber()));
}

// Asks, checks the form, then the number, and only then saves the definition together with a reset
// action that carries the new start. Each early return leaves before anything is sent.
void TAutoCodeDesignView::ResetNumber()
{
    try {
        // The question comes first: after a No, CheckForm does not run and shows no hints.
        if (!QueryYesNoMsg(QStringLiteral("确定重置新序号值吗?"), QStringLiteral("询问")) || !CheckForm())
            return;
        bool isNumber = false;
        // An empty text or one beyond the int range, such as 99999999999, leaves isNumber false.
        // "0" converts but fails the test for a positive number, while "0012" gives 12.
        const int start = edtStartNumber->text().toInt(&isNumber);
        if (!isNumber || start <= 0)
            return FocusEditWithHint(edtStartNumber, QStringLiteral("请输入大于0的顺序号"));
        const TOrviResetAutoCodeAction action(start);
        TOrviActionForm form(FAutoCodeDefine, action);
        TOrviFormSaver::SaveForm(*this, Url(), form);
        UpdateUrlAfterSave();
    } catch (const std::exception &E) {
        // Qt does not support exceptions leaving a slot, so a failed save is shown here.
        ShowException(E);
    }
}

// Shows the caption and current number from the definition again once the reset is saved; the part
// grid is left as it is.
void TAutoCodeDesignView::UpdateUrlAfterSave()
{
    const TOrviViewUpdateScope update(*this);
    edtCaption->setText(FAutoCodeDefine.Caption);
    ShowCurNumber();
}

TAutoCodeDesignView::~TAutoCodeDesignView() = default;

void TAutoCodeDesignView::CreateCodeGrid(QWidget &AParent)
{
    // Edge to edge, as the parameter page, so the grid keeps its rows.
    auto *layout = new QVBoxLayout(&AParent);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *bar = new QToolBar(&AParent);
    using DataDesignControls::AddToolButton;
    connect(AddToolButton(*bar, "btnAdd", QStringLiteral("添加")), &QToolButton::clicked, this,
            &TAutoCodeDesignView::AddCodeRow);
    connect(AddToolButton(*bar, "btnDelete", QStringLiteral("删除")), &QToolButton::clicked, this,
            &TAutoCodeDesignView::DeleteCodeRow);
    connect(AddToolButton(*bar, "btnUp", QStringLiteral("上移")), &QToolButton::clicked, this, [this] { MoveCodeRow(-1); });
    connect(AddToolButton(*bar, "btnDown", QStringLiteral("下移")), &QToolButton::clicked, this, [this] { MoveCodeRow(1); });
    layout->addWidget(bar);
    gridCode = new TVornDataGrid(&AParent);
    gridCode->setObjectName(QStringLiteral("gridCode"));
    gridCode->SetShowDefaultPopupMenu(false);
    gridCode->SetShowHeaderMenu(false);
    gridCode->SetColCount(ValueCol + 1);
    // The header and one empty row, ready for the first part.
    gridCode->SetRowCount(2);
    DataDesignControls::AddColumn(*gridCode, KindCol, QStringLiteral("组成类别"), 120, cellDropDownList);
    // The position of a caption in this list is the value of its kind. WriteRow and ReadRow
    // convert by that position, so the list and TOrviAutoCodeKind must keep the same order.
    gridCode->Columns(KindCol).CellItems() = TOrviAutoCodeRows::KindCaptions();
    DataDesignControls::AddColumn(*gridCode, ValueCol, QStringLiteral("选项"), 200, cellDefault);
    // Only edits made outside an update are handled. Without the test, the cells written by
    // KindChanged or MoveCodeRow would call CodeCellChanged again.
    gridCode->OnCellValueChanged2 = [this](TGxCustomGrid *, std::int32_t ACol, std::int32_t ARow) {
        if (!GetUpdateCtrl().IsUpdating())
            CodeCellChanged(ACol, ARow);
    };
    // Value choices depend on the row's kind, so they are worked out when the list is opened.
    // Fetching the system variables may throw, and the error is shown here instead of passing
    // through the grid's event.
    gridCode->OnCellGetComboItems = [this](TGxCustomGrid *, std::int32_t ACol, std::int32_t ARow, QStringList &AItems) {
        if (ACol != ValueCol)
            return;
        try {
            ValueItems(ARow, AItems);
        } catch (const std::exception &E) {
            ShowException(E);
        }
    };
    layout->addWidget(gridCode);
}

void TAutoCodeDesignView::UpdateFormView()
{
    const TOrviViewUpdateScope update(*this);
    const bool isNew = IsNewSpec();
    edtCaption->setText(FAutoCodeDefine.Caption);
    // A new definition starts with this option and the separate sequence by text switched on; an
    // existing one shows what it stores.
    chkCreateOnSave->setChecked(FAutoCodeDefine.IsCreateOnSave || isNew);
    chkProtected->setChecked(FAutoCodeDefine.IsProtected);
    chkSeqenceByText->setChecked(FAutoCodeDefine.SeqenceByText || isNew);
    chkKeepContinuous->setChecked(FAutoCodeDefine.KeepContinuous);
    // The grid has to be loaded before UpdateExample below, which reads the rows and not the
    // definition.
    LoadCodeGrid();
    if (ParamView())
        ParamView()->UpdateParamView(&FAutoCodeDefine.GetParamManager());
    ShowCurNumber();
    InitAccessPrivilege(cbbAccess);
    UpdateExample();
}

void TAutoCodeDesignView::LoadCodeGrid()
{
    TOrviList<TOrviAutoCodeFormat> &parts = FAutoCodeDefine.FormatList();
    // One row for the header and one spare row at the end: three parts give five rows, with the
    // parts in rows 1 to 3 and row 4 for the next one.
    gridCode->SetRowCount(parts.Count() + 2);
    for (int i = 0; i < parts.Count(); ++i)
        WriteRow(i + 1, TOrviAutoCodeRows::FromFormat(*parts.Items(i)));
}

// Writes all that a row's kind decides: caption, editor type and value. The value cell's note
// keeps the number of the kind the value was written for, which KindChanged needs later. Call it
// inside an update scope.
void TAutoCodeDesignView::WriteRow(int ARow, const TOrviAutoCodeRow &APart)
{
    gridCode->GetCells(KindCol, ARow).SetAsString(TOrviAutoCodeRows::KindCaptions().value(APart.Kind));
    gridCode->SetCellTypes(ValueCol, ARow, TOrviAutoCodeRows::IsTypedKind(APart.Kind) ? cellDefault : cellDropDownList);
    TGxCell &value = gridCode->GetCells(ValueCol, ARow);
    value.SetAsString(APart.Value);
    value.SetNote(QString::number(APart.Kind));
}

TOrviAutoCodeRow TAutoCodeDesignView::ReadRow(int ARow)
{
    // An unknown or empty caption gives -1 and the first caption gives 0; both are read as
    // ackNone, so a half-filled row is still readable.
    const qsizetype kind = TOrviAutoCodeRows::KindCaptions().indexOf(gridCode->GetCells(KindCol, ARow).GetAsString());
    return {kind > 0 ? TOrviAutoCodeKind(kind) : ackNone, gridCode->GetCells(ValueCol, ARow).GetAsString()};
}

// Includes rows without a kind, such as the spare one, so that an index in the result always
// stands for grid row index + 1. CheckForm relies on this to find the failed row.
std::vector<TOrviAutoCodeRow> TAutoCodeDesignView::ReadRows()
{
    std::vector<TOrviAutoCodeRow> result;
    for (int row = 1; row < gridCode->RowCount(); ++row)
        result.push_back(ReadRow(row));
    return result;
}

// Runs after the kind cell has its new text, so the old kind is known only from the value cell's
// note. Choosing the same kind again keeps the value; moving from a date to a parameter clears it,
// as a date format is no parameter name.
void TAutoCodeDesignView::KindChanged(int ARow)
{
    const TOrviAutoCodeKind kind = ReadRow(ARow).Kind;
    TGxCell &value = gridCode->GetCells(ValueCol, ARow);
    const bool keepsValue = kind != ackNone && value.Note() == QString::number(kind);
    WriteRow(ARow, {kind, keepsValue ? value.GetAsString() : QString()});
}

void TAutoCodeDesignView::CodeCellChanged(int ACol, int ARow)
{
    {
        const TOrviViewUpdateScope update(*this);
        if (ACol == KindCol)
            KindChanged(ARow);
        // Keeps a spare row at the end. With three rows, giving row 2 a kind makes a fourth; a
        // value typed in a row without a kind adds none.
        if (ARow == gridCode->RowCount() - 1 && ReadRow(ARow).Kind != ackNone)
            gridCode->SetRowCount(gridCode->RowCount() + 1);
    }
    // Called after the scope has closed, so the example and the change mark are not handled as
    // part of an update.
    GridEdited();
}

void TAutoCodeDesignView::GridEdited()
{
    UpdateExample();
    MarkChanged();
}

// Adds an empty row and moves to its kind cell. It is no edit yet: a row without a kind changes
// neither the example nor the stored parts, so GridEdited is not called.
void TAutoCodeDesignView::AddCodeRow()
{
    gridCode->SetRowCount(gridCode->RowCount() + 1);
    gridCode->ChangeCurrent(QPoint(KindCol, gridCode->RowCount() - 1), true, true);
}

void TAutoCodeDesignView::DeleteCodeRow()
{
    // With two rows or fewer, nothing is deleted, so the grid keeps at least one row below the
    // header.
    if (!QueryYesNoMsg(QStringLiteral("是否删除选中行"), QStringLiteral("询问")) || gridCode->RowCount() <= 2)
        return;
    const int row = gridCode->CurRow();
    if (row < 1)
        return;
    gridCode->DeleteRow(row, 1);
    // After deleting the last row, the current position would lie past the end. Deleting row 4 of
    // five rows leaves rows 0 to 3, so row 3 becomes current; at least two rows remain, so this
    // never lands on the header.
    if (row >= gridCode->RowCount())
        gridCode->ChangeCurrent(QPoint(gridCode->CurCol(), row - 1), true, true);
    GridEdited();
}

// Swaps the current row with its neighbour, -1 for up and 1 for down. Swapping through ReadRow and
// WriteRow also renews each row's editor type and note, which copying the texts alone would not.
void TAutoCodeDesignView::MoveCodeRow(int ADelta)
{
    const int row = gridCode->CurRow();
    const int target = row + ADelta;
    // Row 0 is the header, so neither end of the swap may be below 1; from row 1 upwards, or from
    // the last row downwards, nothing happens.
    if (gridCode->RowCount() < 3 || row < 1 || target < 1 || target >= gridCode->RowCount())
        return;
    {
        const TOrviViewUpdateScope update(*this);
        const TOrviAutoCodeRow moved = ReadRow(row);
        WriteRow(row, ReadRow(target));
        WriteRow(target, moved);
    }
    // The selection follows the moved part, so pressing the button again moves the same part on.
    gridCode->ChangeCurrent(QPoint(gridCode->CurCol(), target), true, true);
    GridEdited();
}

// Fills the choices for one value cell. Kinds not named here leave AItems as it came in.
void TAutoCodeDesignView::ValueItems(int ARow, QStringList &AItems)
{
    switch (ReadRow(ARow).Kind) {
    case ackDate:
        AItems = TOrviAutoCodeRows::DateFormats();
        break;
    case ackSystemVar:
        // The empty first entry lets the user clear the value.
        AItems = QStringList{QString()} + SystemVariables();
        break;
    case ackParam:
        // Read from the definition's parameters at each opening, so added or renamed ones show at
        // once. Parameters without a name cannot be referred to and are skipped.
        for (const TOrviFieldParam *param : FAutoCodeDefine.GetParamManager())
            if (!param->Name().isEmpty())
                AItems << param->Name();
        break;
    default:
        break;
    }
}

// Fetched at first use and then kept for the life of this view. If the fetch throws, nothing is
// kept and the next opening tries again; a null result is kept as an empty list.
const QStringList &TAutoCodeDesignView::SystemVariables()
{
    if (!FSysVarList) {
        QStringList names;
        const QString url = GetResourceRule(QStringLiteral("systemVariableList"));
        // No empty entry is asked for, because ValueItems puts its own in front.
        if (const TOrviDropListSpecResult *result = GetFuncRunManager().GetDropListSpecByUrl(url, QString(), nullptr))
            result->GetValueList(names, TOrviDropListSpecResult::TAddEmptyFirst::No);
        FSysVarList = names;
    }
    return *FSysVarList;
}

// Built from the grid rows, so it shows edits not yet saved. The time comes from the formula
// environment, the same clock formulas use.
void TAutoCodeDesignView::UpdateExample()
{
    lblExample->setText(TOrviAutoCodeRows::BuildExample(ReadRows(), TGxFormulaEnvironment::Current().Now()));
}

// Stops at the first problem and tells the user about it: caption, then rows, then parameters,
// then the content of each part.
bool TAutoCodeDesignView::CheckForm()
{
    if (!CheckCaption(edtCaption))
        return false;
    if (gridCode->RowCount() <= 1) {
        ShowHintMsg(QStringLiteral("未有数据列项,请添加数据列项"), QStringLiteral("提示"));
        return false;
    }
    if (!CheckParams())
        return false;
    int failedRow = -1;
    const QString hint = TOrviAutoCodeRows::CheckRows(ReadRows(), failedRow);
    if (hint.isEmpty())
        return true;
    // failedRow counts from 0 without the header, so a failure in part 0 selects grid row 1. The
    // value cell is made current before the hint appears.
    gridCode->ChangeCurrent(QPoint(ValueCol, failedRow + 1), true, true);
    ShowHintMsg(hint, QStringLiteral("提示"));
    return false;
}

// Copies the controls into the definition, including the hidden option. It does no checking of its
// own, so CheckForm should have passed first.
void TAutoCodeDesignView::BeforeSave()
{
    FAutoCodeDefine.Caption = edtCaption->text().trimmed();
    FAutoCodeDefine.IsCreateOnSave = chkCreateOnSave->isChecked();
    FAutoCodeDefine.IsProtected = chkProtected->isChecked();
    FAutoCodeDefine.SeqenceByText = chkSeqenceByText->isChecked();
    FAutoCodeDefine.KeepContinuous = chkKeepContinuous->isChecked();
    ReadAccessPrivilege(cbbAccess);
    TOrviList<TOrviAutoCodeFormat> &parts = FAutoCodeDefine.FormatList();
    // The list is rebuilt from nothing in grid order, which is how moves and deletions reach it.
    // Rows for which ToFormat gives null, such as those without a kind, are skipped; the list
    // takes over each part made.
    parts.Clear();
    for (const TOrviAutoCodeRow &row : ReadRows())
        if (std::unique_ptr<TOrviAutoCodeFormat> part = TOrviAutoCodeRows::ToFormat(row))
            parts.Add(std::move(part));
}

void TAutoCodeDesignView::ShowParamPage()
{
    // Changing the tab fires currentChanged, and that handler sets up the parameter page.
    pgcCode->setCurrentWidget(tsParam);
}

// Keeps the parts in step with a renamed parameter, since they refer to it by name. Only rows of
// kind ackParam are changed: a fixed text that happens to equal the old name stays.
void TAutoCodeDesignView::ParamNameChanged(const QString &ANewName, const QString &AOldName)
{
    {
        const TOrviViewUpdateScope update(*this);
        for (int row = 1; row < gridCode->RowCount(); ++row)
            if (const TOrviAutoCodeRow part = ReadRow(row); part.Kind == ackParam && part.Value == AOldName)
                WriteRow(row, {ackParam, ANewName});
    }
    UpdateExample();
}
