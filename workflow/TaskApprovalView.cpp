/*
 * Fills in one approval record for a task and gives it to the opener. LoadForm takes the task ID
 * and the default result and checks the return field's binding, so it has to succeed before
 * SelectReturnTask, which dereferences FReturnToField. The widgets then hold the user's input,
 * except for the return task, whose code stays in FReturnToTaskcode while the line edit shows its
 * name. BeforeSave copies that state into the record, and BuildReturnData later takes the record's
 * table out of the form for the opener.
 */
#include "TaskApprovalView.h"

#include "DataListSelectView.h"
#include "ErrorView.h"
#include "OrviDataRow.h"
#include "OrviDataSpecResult.h"
#include "OrviDataTable.h"
#include "OrviDataTableHelper.h"
#include "OrviException.h"
#include "OrviFieldMap.h"
#include "OrviMessageLayer.h"
#include "OrviParamValueList.h"
#include "OrviQueryInfo.h"
#include "OrviRangeForm.h"
#include "OrviRunSpecManager.h"
#include "OrviTableMap.h"
#include "OrviUserTemplate.h"

#include <QtGui/QMouseEvent>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

namespace TaskApprovalViewModule {

// This text is compared with the incoming m_approval_results, shown as the combo's second item and
// saved back through currentText(), so changing it changes the stored value as well as the label.
const QString Failed = QStringLiteral("不通过");

} // namespace TaskApprovalViewModule

TTaskApprovalView::TTaskApprovalView(QWidget *AOwner) : TOrviMasterFormDlg(AOwner)
{
    setWindowTitle(QStringLiteral("审批"));
    CreateControls();
}

TTaskApprovalView::~TTaskApprovalView() = default;

void TTaskApprovalView::CreateControls()
{
    auto *fields = new QFormLayout;
    cbbApprovalResult = new QComboBox(this);
    cbbApprovalResult->setObjectName(QStringLiteral("cbbApprovalResult"));
    // The order matters: LoadForm and ApplyResultRule treat index 1 as failed.
    cbbApprovalResult->addItems({QStringLiteral("通过"), TaskApprovalViewModule::Failed});
    fields->addRow(QStringLiteral("执行意见"), cbbApprovalResult);
    lblReturnTo = new QLabel(QStringLiteral("退回到"), this);
    auto *returnTo = new QHBoxLayout;
    edtBtnReturnTo = new QLineEdit(this);
    edtBtnReturnTo->setObjectName(QStringLiteral("edtBtnReturnTo"));
    edtBtnReturnTo->setReadOnly(true);
    // QLineEdit has no double-click signal, so eventFilter catches the event to open the same pick
    // as the button.
    edtBtnReturnTo->installEventFilter(this);
    btnReturnTo = new QToolButton(this);
    btnReturnTo->setObjectName(QStringLiteral("btnReturnTo"));
    btnReturnTo->setText(QStringLiteral("..."));
    returnTo->addWidget(edtBtnReturnTo);
    returnTo->addWidget(btnReturnTo);
    fields->addRow(lblReturnTo, returnTo);
    mmoSignComment = new QPlainTextEdit(this);
    mmoSignComment->setObjectName(QStringLiteral("mmoSignComment"));
    // Tab leaves the comment for the buttons, as in the other dialogs' memos.
    mmoSignComment->setTabChangesFocus(true);
    fields->addRow(QStringLiteral("意见内容"), mmoSignComment);
    btnOk = new QPushButton(QStringLiteral("确定"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    resize(420, 260);
    connect(cbbApprovalResult, &QComboBox::currentIndexChanged, this, [this] { ApplyResultRule(); });
    connect(btnReturnTo, &QToolButton::clicked, this, [this] { SelectReturnTaskShown(); });
    connect(btnOk, &QPushButton::clicked, this, [this] { Save(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { CloseDlg(mrCancel); });
}

void TTaskApprovalView::LoadForm(const plat::JsonPtr &AFormJson)
{
    // Cleared first so that a null form, or one without an initial value object, ends in the
    // exception below instead of keeping an earlier task's ID.
    FTaskID.clear();
    const plat::JsonPtr initValues = AFormJson ? AFormJson->Get(QStringLiteral("initValueList")) : plat::JsonPtr();
    FDefApprovalResultIndex = 0;
    if (initValues && initValues->IsKind(plat::TJsonKind::Object)) {
        FTaskID = initValues->GetString(QStringLiteral("m_task_id"));
        FDefApprovalResultIndex =
            initValues->GetString(QStringLiteral("m_approval_results")) == TaskApprovalViewModule::Failed ? 1 : 0;
    }
    if (FTaskID.isEmpty())
        throw EOrviException(QStringLiteral("任务ID未在初始值中找到，请联系开发人员检查!"));
    TOrviMasterFormDlg::LoadForm(AFormJson);
    TOrviTableMap *master = MasterForm().Template() ? MasterForm().Template()->GetMasterTableMap() : nullptr;
    FReturnToField = master ? master->FindFieldMap(QStringLiteral("m_return_to_taskcode")) : nullptr;
    if (!FReturnToField || !FReturnToField->HasSpec() || !FReturnToField->SpecMap()->DataSrc())
        throw EOrviException(QStringLiteral("回退任务数据项未绑定填写规范，请联系开发人员检查!"));
    // SelectReturnTask hands this field's data source to the list-select helper, so another kind
    // of spec is refused here, before the user can click.
    if (FReturnToField->SpecMap()->DataSpecType() != lrtListSelect)
        throw EOrviException(QStringLiteral("回退任务数据项未绑定的不是列表填写规范，请联系开发人员检查!"));
}

void TTaskApprovalView::UpdateFormView()
{
    cbbApprovalResult->setCurrentIndex(FDefApprovalResultIndex);
    // setCurrentIndex emits nothing when the index is already current, as with the default 0 on a
    // fresh combo, so the return row would stay visible without this direct call.
    ApplyResultRule();
}

void TTaskApprovalView::ApplyResultRule()
{
    const bool isFailed = cbbApprovalResult->currentIndex() == 1;
    lblReturnTo->setVisible(isFailed);
    edtBtnReturnTo->setVisible(isFailed);
    btnReturnTo->setVisible(isFailed);
}

// Asks for one row and keeps its key for saving and its name for display. When the helper returns
// false or no row comes back, the earlier pick stays as it was.
void TTaskApprovalView::SelectReturnTask()
{
    TOrviRunSpecManager &runSpecManager = GetFuncRunManager();
    if (!FReturnToQueryInfo)
        FReturnToQueryInfo = std::make_unique<TOrviListSelectQueryInfo>(false);
    FReturnToQueryInfo->ParamValueList().SetValue(QStringLiteral("任务ID"), FTaskID);
    TOrviListSelectSpecResult *result = nullptr;
    std::vector<std::unique_ptr<TOrviDataRow>> rows;
    if (!TOrviListSelectHepler::GetListSelect(CreateBizPageService(), runSpecManager,
                                              *FReturnToField->SpecMap()->DataSrc(), FReturnToQueryInfo.get(),
                                              result, rows, false) ||
        rows.empty())
        return;
    const TOrviFormDataTable &table = *result->DataTable();
    const int key = table.FindDataColumnIndexByFieldCaption(QStringLiteral("任务Key"));
    const int name = table.FindDataColumnIndexByFieldCaption(QStringLiteral("任务名称"));
    // A caption that is not found has a negative index and yields an empty string, so nothing of
    // the earlier pick remains beside the new one.
    FReturnToTaskcode = key >= 0 ? rows.front()->GetAsString(key) : QString();
    edtBtnReturnTo->setText(name >= 0 ? rows.front()->GetAsString(name) : QString());
}

// From a click: a failed run or dialog is shown, not raised into the event loop.
void TTaskApprovalView::SelectReturnTaskShown()
{
    try {
        SelectReturnTask();
    } catch (const std::exception &E) {
        ShowException(E);
    }
}

bool TTaskApprovalView::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    if (AWatched == edtBtnReturnTo && AEvent->type() == QEvent::MouseButtonDblClick) {
        SelectReturnTaskShown();
        // Consumes the double-click, so the line edit does not also select a word.
        return true;
    }
    return TOrviMasterFormDlg::eventFilter(AWatched, AEvent);
}

void TTaskApprovalView::BeforeSave()
{
    TOrviMasterForm &record = MasterForm();
    record.ClearData();
    record.SetStrPropValue(QStringLiteral("m_task_id"), FTaskID);
    record.SetStrPropValue(QStringLiteral("m_approval_results"), cbbApprovalResult->currentText());
    record.SetStrPropValue(QStringLiteral("m_approval_comments"), mmoSignComment->toPlainText().trimmed());
    record.SetStrPropValue(QStringLiteral("m_return_to_taskcode"), FReturnToTaskcode);
}

// The saved record comes back from the server with its field names only;
// the opener reads it by the template's captions.
std::unique_ptr<TOrviDataTable> TTaskApprovalView::TakeRecord()
{
    const TOrviTableMap *master = MasterForm().Template() ? MasterForm().Template()->GetMasterTableMap() : nullptr;
    std::unique_ptr<TOrviDataTable> saved = MasterForm().PopDataTable();
    // Without a template there are no captions to apply, and without a row there is nothing to
    // copy, so the table goes back as it is; it may be null, which BuildReturnData checks.
    if (!master || !saved || saved->GetDataRowCount() == 0)
        return saved;
    auto record = std::make_unique<TOrviDataTable>();
    TOrviDataTableHelper::GetTableBaseInfo(*record, *master, TOrviClientIdColumn::Omit);
    TOrviDataRow &row = *record->AddDataRow();
    for (int col = 0; col < record->GetDataColumnCount(); ++col) {
        // Columns are matched by field name because their order may differ between the template
        // and the saved table; a template column without a match is left unset.
        const int source = saved->FindDataColumnIndex(record->DataColumns(col)->FieldName());
        if (source >= 0)
            row.SetAsString(col, saved->DataRows(0)->GetAsString(source));
    }
    return record;
}

void TTaskApprovalView::BuildReturnData()
{
    IOrviFormReturnDataReservoir *reservoir = ReturnDataReservoir();
    std::unique_ptr<TOrviDataTable> table = TakeRecord();
    if (!reservoir || !table)
        return;
    // The reference is taken before the move: moving the unique_ptr passes on ownership but leaves
    // the table at the same address, so master is still valid as the first argument.
    TOrviDataTable &master = *table;
    reservoir->SaveDataTable(master, std::move(table));
}
