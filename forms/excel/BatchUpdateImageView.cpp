/*
 * Collects rows of match text and picture path in a grid and hands them in blocks to a worker
 * pool. Setup comes first, then a loader fills the grid, StartBatch copies the rows into tasks,
 * and results come back by row number through the Mark and Set methods. A row's state lives in its
 * cells, so a later start can tell the tasks which rows are already done. A set FPool is what
 * counts as running; EndBatch, a pause, a confirmed close and the destructor all clear it through
 * StopBatch.
 */
#include "BatchUpdateImageView.h"

#include "GxCanvas.h"
#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "GxDataGridColumn.h"
#include "GxGridRowColumn.h"
#include "GxGridStyle.h"
#include "OrviBatchUploadTask.h"
#include "OrviBizViewIntf.h"
#include "OrviBizViewUrl.h"
#include "OrviDlgButtons.h"
#include "OrviException.h"
#include "OrviFieldControlConfig.h"
#include "OrviFieldMap.h"
#include "OrviFolderChoice.h"
#include "OrviFormPersister.h"
#include "OrviGridHelper.h"
#include "OrviImportDataToBizGridHelper.h"
#include "OrviReporter.h"
#include "OrviThread.h"
#include "OrviThreadPool.h"

#include <QtCore/QDir>
#include <QtGui/QPainter>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace BatchUpdateImageViewImpl {

// Row colours carry red in the low byte, so 0x0000FF is pure red and 0x408000 is a green with some
// blue.
constexpr std::uint32_t BatchRowWhite = 0xFFFFFF;
constexpr std::uint32_t BatchRowSucceeded = 0x408000;
constexpr std::uint32_t BatchRowFailed = 0x0000FF;
const QColor BatchProgressBarColor(0, 128, 0);

// Only the part after the last dot counts, in any case: "a.b.PNG" passes, "a.png.txt" does not.
bool IsBatchPictureFile(const QFileInfo &AFile)
{
    const QString suffix = AFile.suffix().toLower();
    return suffix == u"png" || suffix == u"jpg" || suffix == u"jpeg";
}

// The grid cells keep small integers in their data pointer.
int BatchCellNumber(const TGxCell &ACell)
{
    // A null pointer reads as 0, which callers take as "not succeeded" or "no progress".
    return int(reinterpret_cast<std::intptr_t>(ACell.Data()));
}

// The pointer is only a container for the number and must not be dereferenced or freed.
// ImagePathCol cells hold the success mark this way, ProgressCol cells the percentage.
void SetBatchCellNumber(TGxCell &ACell, int AValue)
{
    ACell.SetData(reinterpret_cast<void *>(std::intptr_t(AValue)));
}

} // namespace BatchUpdateImageViewImpl

using namespace BatchUpdateImageViewImpl;

// InitGrid works on gridData, which CreateControls makes, so the order of the two calls is fixed.
TBatchUpdateImageView::TBatchUpdateImageView(QWidget *AOwner) : TOrviBaseDlg(AOwner)
{
    setWindowTitle(QStringLiteral("批量上传图片"));
    resize(760, 520);
    CreateControls();
    InitGrid();
}

// The batch context holds a plain pointer to this view, so callbacks have to be switched off
// before the view goes.
TBatchUpdateImageView::~TBatchUpdateImageView()
{
    StopBatch();
}

// The two field maps are kept as pointers and must outlive the modal dialog. The result also
// counts rows that succeeded in a batch the user paused later.
bool TBatchUpdateImageView::Execute(IOrviBizView &ABizView, const TOrviFieldMap *AMatchField,
                                    const TOrviFieldMap *AImageField)
{
    TBatchUpdateImageView view;
    view.Setup(ABizView, AMatchField, AImageField);
    view.ShowDlg();
    return view.HasSuccUploaded();
}

void TBatchUpdateImageView::Setup(IOrviBizView &ABizView, const TOrviFieldMap *AMatchField,
                                  const TOrviFieldMap *AImageField)
{
    if (!AMatchField)
        RaiseOrviError(QStringLiteral("批量上传图片操作配置中匹配数据项为空, 请联系设计人员检查!"));
    if (!AImageField)
        RaiseOrviError(QStringLiteral("批量上传图片操作配置中图片数据项为空, 请联系设计人员检查!"));
    if (AImageField->FieldType() != lftImage)
        RaiseOrviError(QStringLiteral("批量上传图片操作配置中[%1]不是图形数据项, 请联系设计人员检查!")
                           .arg(AImageField->Caption()));
    // This can raise too, so it runs with the other checks, before the fields and the service are
    // taken over.
    ReadUploadLimit(*AImageField);
    FMatchField = AMatchField;
    FImageField = AImageField;
    FTemplateName = ABizView.TemplateName();
    FBizPageService = ABizView.CreateBizPageService();
    FFormListQueryUrl = TOrviFormUrl::GetUri(TOrviBizPageServiceUrl::GetQueryRuleUri(FBizPageService),
                                             QStringLiteral("templateName"), OrviUrlPathSegment(FTemplateName));
    // The titles name the actual fields, and the bound names tie both columns to them.
    // ImageDataCol and ProgressCol stay unbound.
    gridData->Columns(MatchDataCol).SetTitle(AMatchField->Caption() + QStringLiteral("(匹配项)"));
    gridData->Columns(ImagePathCol).SetTitle(AImageField->Caption() + QStringLiteral("(图片文件路经)"));
    gridData->Columns(MatchDataCol).BindFieldName = AMatchField->Name();
    gridData->Columns(ImagePathCol).BindFieldName = AImageField->Name();
    FPages->setCurrentIndex(0);
}

// Leaves FUploadLimit empty when originals are uploaded, and otherwise filled with a width and
// height of at least 1.
void TBatchUpdateImageView::ReadUploadLimit(const TOrviFieldMap &AImageField)
{
    const auto *config = dynamic_cast<const TOrviImageInputConfigBase *>(AImageField.ControlConfig().InputConfig());
    // The cast gives null both for a missing input config and for one of another kind; the default
    // limit then applies unchecked.
    if (!config) {
        FUploadLimit = TOrviUploadLimit();
        return;
    }
    if (config->IsUseOriginal) {
        FUploadLimit.reset();
        return;
    }
    const TOrviUploadLimit limit = config->UploadLimit ? *config->UploadLimit : TOrviUploadLimit();
    // One bad side is enough: 800 by 0 raises. The member is assigned only afterwards, so a
    // refused limit leaves the earlier one in place.
    if (limit.LimitWidth < 1 || limit.LimitHeight < 1)
        RaiseOrviError(QStringLiteral("图片上传尺寸不能为0,请联系设计人员检查!"));
    FUploadLimit = limit;
}

// Null means there is no limit. Otherwise the pointer leads into the member, so it should not be
// kept across another Setup.
const TOrviUploadLimit *TBatchUpdateImageView::UploadLimit() const
{
    return FUploadLimit ? &*FUploadLimit : nullptr;
}

void TBatchUpdateImageView::CreateControls()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    FPages = new QStackedWidget(this);
    // The order gives the page numbers used elsewhere: Setup shows page 0, the wizard, and
    // ShowDataPanel page 1, the data.
    FPages->addWidget(CreateWizard());
    FPages->addWidget(CreateDataPanel());
    layout->addWidget(FPages);
}

QWidget *TBatchUpdateImageView::CreateWizard()
{
    auto *wizard = new QWidget(this);
    wizard->setObjectName(QStringLiteral("pnlWizard"));
    auto *layout = new QVBoxLayout(wizard);
    layout->addStretch();
    auto *byExcel = new QPushButton(QStringLiteral("从Excel文件中加载"), wizard);
    byExcel->setObjectName(QStringLiteral("btnByExcel"));
    auto *byImageFile = new QPushButton(QStringLiteral("从文件夹中加载"), wizard);
    byImageFile->setObjectName(QStringLiteral("btnByImageFile"));
    layout->addWidget(byExcel, 0, Qt::AlignHCenter);
    // The Excel button ends 10 pixels above the middle, the folder button
    // starts 10 pixels below it.
    layout->addSpacing(20);
    layout->addWidget(byImageFile, 0, Qt::AlignHCenter);
    layout->addStretch();
    auto *hint = new QLabel(QStringLiteral("从Excel文件中加载: 通过匹配数据项列与图片文件路经列来指定要批量上传的数据\n\n"
                                           "从文件夹中加载: 指定一个文件路经, 遍历循环文件夹中所有的图片，构成批量上传的数据"),
                            wizard);
    hint->setWordWrap(true);
    layout->addWidget(hint);
    // The wizard buttons pass false, so they load without the question about clearing; the toolbar
    // buttons of the data panel pass true.
    connect(byExcel, &QPushButton::clicked, this, [this] { LoadByExcel(false); });
    connect(byImageFile, &QPushButton::clicked, this, [this] { LoadByImageFile(false); });
    return wizard;
}

QWidget *TBatchUpdateImageView::CreateDataPanel()
{
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pnlData"));
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *bar = new QToolBar(panel);
    btnByImageFile2 = OrviAddToolButton(*bar, QStringLiteral("btnByImageFile2"), QStringLiteral("从文件夹中加载"));
    btnByExcel2 = OrviAddToolButton(*bar, QStringLiteral("btnByExcel2"), QStringLiteral("从Excel文件中加载"));
    btnInsertBottomRow = OrviAddToolButton(*bar, QStringLiteral("btnInsertBottomRow"), QStringLiteral("向下插入行"));
    btnInsertFilterDataRow =
        OrviAddToolButton(*bar, QStringLiteral("btnInsertFilterDataRow"), QStringLiteral("向下插入行"));
    btnDelRow = OrviAddToolButton(*bar, QStringLiteral("btnDelRow"), QStringLiteral("删除行"));
    btnExecute = new QPushButton(QStringLiteral("开始上传"), bar);
    btnExecute->setObjectName(QStringLiteral("btnExecute"));
    bar->addWidget(btnExecute);
    layout->addWidget(bar);
    auto *splitter = new QSplitter(Qt::Vertical, panel);
    gridData = new TVornDataGrid(splitter);
    gridData->setObjectName(QStringLiteral("gridData"));
    mmoLog = new QPlainTextEdit(splitter);
    mmoLog->setObjectName(QStringLiteral("mmoLog"));
    mmoLog->setReadOnly(true);
    splitter->addWidget(gridData);
    splitter->addWidget(mmoLog);
    layout->addWidget(splitter, 1);
    connect(btnByImageFile2, &QToolButton::clicked, this, [this] { LoadByImageFile(true); });
    connect(btnByExcel2, &QToolButton::clicked, this, [this] { LoadByExcel(true); });
    connect(btnInsertBottomRow, &QToolButton::clicked, this, [this] { InsertBottomRow(); });
    connect(btnInsertFilterDataRow, &QToolButton::clicked, this, [this] { InsertFilterDataRow(); });
    connect(btnDelRow, &QToolButton::clicked, this, [this] { DeleteSelectedRows(); });
    connect(btnExecute, &QPushButton::clicked, this, [this] { ExecuteClick(); });
    return panel;
}

void TBatchUpdateImageView::InitGrid()
{
    TVornDataGrid &grid = *gridData;
    grid.SetColCount(ProgressCol + 1);
    // Row 0 is the title row, so a row count of 1 means no data, and data rows run from 1 to
    // RowCount − 1.
    grid.SetRowCount(1);
    grid.Columns(ImageDataCol).SetTitle(QStringLiteral("附件信息"));
    grid.Columns(ProgressCol).SetTitle(QStringLiteral("状态"));
    grid.SetColWidths(MatchDataCol, 150);
    grid.SetColWidths(ImageDataCol, 120);
    grid.SetColWidths(ImagePathCol, 300);
    grid.SetColWidths(ProgressCol, 200);
    // The tasks work on texts copied at the start, so edits are refused until the batch is over.
    grid.OnCellCanEdit = [this](TGxCustomGrid *, const QPoint &, bool &ACanEdit) {
        if (IsRunning())
            ACanEdit = false;
    };
    grid.OnDrawCell = [this](TGxCustomGrid *, TGxCanvas &ACanvas, const QRect &ARect, const QPoint &ACoord,
                             TGqCustomDrawStage AStage, bool &ADefaultDraw) {
        ADefaultDraw = true;
        // The bar is painted after the cell itself, since the cell's own painting would otherwise
        // cover it. Other columns and the title row are left alone.
        if (AStage != cdPostPaint || ACoord.x() != ProgressCol || ACoord.y() < 1)
            return;
        const QRect bar = ProgressBarRect(ACoord.y(), ARect);
        if (!bar.isEmpty())
            ACanvas.Painter().fillRect(bar, BatchProgressBarColor);
    };
}

QRect TBatchUpdateImageView::ProgressBarRect(int ARow, const QRect &ACellRect)
{
    if (ARow < 1 || ARow >= gridData->RowCount() || IsRowSucceeded(*gridData, ARow))
        return QRect();
    // Values above 100 are capped so that the bar cannot run past its cell. At 35 percent a cell
    // 200 pixels wide gets a bar of 200 * 35 / 100 = 70 pixels.
    const int progress = std::min(BatchCellNumber(gridData->GetCells(ProgressCol, ARow)), 100);
    if (progress <= 0)
        return QRect();
    return QRect(ACellRect.topLeft(), QSize(ACellRect.width() * progress / 100, ACellRect.height()));
}

bool TBatchUpdateImageView::IsRowSucceeded(TVornDataGrid &AGrid, int ARow)
{
    return BatchCellNumber(AGrid.GetCells(ImagePathCol, ARow)) == 1;
}

QString TBatchUpdateImageView::CellText(int ACol, int ARow) const
{
    return gridData->GetCells(ACol, ARow).GetAsString();
}

// True means that loading may go on. The grid is cleared here only after a yes; without the
// question, or without data rows, it is left as it is.
bool TBatchUpdateImageView::AskClear(bool IsAskClear)
{
    if (!IsAskClear || gridData->RowCount() <= 1)
        return true;
    if (OrviReporter().AskYesNo(QStringLiteral("重新加载数据会清空当前的数据，确认要重新载加吗?")) != TOrviAnswer::Yes)
        return false;
    gridData->SetRowCount(1);
    return true;
}

void TBatchUpdateImageView::ShowDataPanel()
{
    FPages->setCurrentIndex(1);
}

void TBatchUpdateImageView::LoadByImageFile(bool IsAskClear)
{
    if (!AskClear(IsAskClear))
        return;
    QString folder;
    if (!OrviChooseFolder(folder))
        return;
    LoadFromFolder(folder);
    ShowDataPanel();
}

void TBatchUpdateImageView::LoadByExcel(bool IsAskClear)
{
    if (!AskClear(IsAskClear))
        return;
    TOrviImportDataToBizGridHelper::Import({FMatchField, FImageField}, *gridData, MatchDataCol);
    ShowDataPanel();
}

void TBatchUpdateImageView::LoadFromFolder(const QString &AFolder)
{
    // The folder is put in front of each file name below, so it needs exactly one closing slash:
    // "D:/pics" becomes "D:/pics/".
    const QString folder = AFolder.endsWith(u'/') ? AFolder : AFolder + u'/';
    QFileInfoList files = QDir(folder).entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    files.removeIf([](const QFileInfo &AFile) { return !IsBatchPictureFile(AFile); });
    // Going down to the title row first drops the rows of an earlier load instead of resizing
    // them. Three pictures then give a row count of 4, and no pictures leave just the titles.
    gridData->SetRowCount(1);
    gridData->SetRowCount(int(files.size()) + 1);
    for (int i = 0; i < files.size(); ++i) {
        // The match value is the name without its last suffix, so "A.01.jpg" is matched as "A.01".
        gridData->GetCells(MatchDataCol, i + 1).SetAsString(files[i].completeBaseName());
        gridData->GetCells(ImagePathCol, i + 1).SetAsString(folder + files[i].fileName());
    }
}

void TBatchUpdateImageView::InsertBottomRow()
{
    const int current = gridData->CurRow();
    // Without data rows, without a current data row or with the last row current, the new row is
    // appended. With five data rows, row 5 appends while row 2 goes through InsertRow.
    if (gridData->RowCount() <= 1 || current >= gridData->RowCount() - 1 || current < 1)
        gridData->SetRowCount(gridData->RowCount() + 1);
    else
        gridData->InsertRow(current, 1, true);
}

// Unlike InsertBottomRow, a current last row goes through InsertRow here too, and the flag passed
// is false.
void TBatchUpdateImageView::InsertFilterDataRow()
{
    const int current = gridData->CurRow();
    if (gridData->RowCount() <= 1 || current < 1)
        gridData->SetRowCount(gridData->RowCount() + 1);
    else
        gridData->InsertRow(current, 1, false);
}

void TBatchUpdateImageView::DeleteSelectedRows()
{
    if (gridData->RowCount() <= 1)
        return;
    if (OrviReporter().AskYesNo(QStringLiteral("是否删除选中行")) != TOrviAnswer::Yes)
        return;
    TOrviGridHelper::DeleteSelectedDataRows(*gridData);
}

// One button both starts and pauses. A pause drops the batch, so the next click begins a new one
// over all rows rather than resuming the old.
void TBatchUpdateImageView::ExecuteClick()
{
    if (IsRunning()) {
        StopBatch();
        SetToolbarRunning(false);
    } else {
        StartBatch();
    }
}

void TBatchUpdateImageView::DeleteEmptyRows()
{
    // Runs from the bottom up, so a deletion shifts only rows already looked at. A row with either
    // text filled in stays.
    for (int row = gridData->RowCount() - 1; row >= 1; --row)
        if (CellText(MatchDataCol, row).isEmpty() && CellText(ImagePathCol, row).isEmpty())
            gridData->DeleteRow(row, 1);
}

void TBatchUpdateImageView::StartBatch()
{
    SetToolbarRunning(true);
    // Has to come before the blocks are built, because they carry row numbers that a later
    // deletion would shift.
    DeleteEmptyRows();
    FPool = spNew<TOrviThreadPool>(WorkerCount);
    FCaller = spNew<TOrviCaller>();
    auto context = std::make_shared<TOrviBatchImageContext>();
    context->View = this;
    context->Caller = FCaller;
    context->Pool = FPool.get();
    context->BizPageService = FBizPageService;
    context->TemplateName = FTemplateName;
    context->FormListQueryUrl = FFormListQueryUrl;
    context->MatchFieldName = FMatchField ? FMatchField->Name() : QString();
    context->ImageFieldName = FImageField ? FImageField->Name() : QString();
    context->UploadLimit = FUploadLimit;
    // All tasks of this batch share the one context and the one observer.
    const auto observer = spNew<TOrviTaskFinishObserver>(context);
    std::vector<TOrviBatchImageRow> block;
    for (int row = 1; row < gridData->RowCount(); ++row) {
        // The note and the success mark of an earlier attempt travel along, so a task can see what
        // was already achieved for the row.
        block.push_back({row, CellText(MatchDataCol, row), CellText(ImagePathCol, row),
                         gridData->GetCells(ImageDataCol, row).Note(), IsRowSucceeded(*gridData, row)});
        // The second condition sends the last, shorter block: 23 rows give blocks of 10, 10 and 3.
        // The exchange hands the rows over and leaves an empty vector for the next block.
        if (int(block.size()) == BlockRowCount || row == gridData->RowCount() - 1)
            FPool->PushTask(spNew<TOrviFormListLoadTask>(context, observer, std::exchange(block, {})), 0);
    }
}

void TBatchUpdateImageView::StopBatch()
{
    // Callbacks are stopped first, so that ending the pool cannot bring further ones. The null
    // checks make a call harmless before the first start or after an earlier stop.
    if (FCaller)
        FCaller->SetAllowCallBack(false);
    if (FPool) {
        FPool->Terminate();
        FPool->ClearTasks();
    }
    // From here on IsRunning is false. FCaller stays set until the next start replaces it.
    FPool = nullptr;
}

// The parameter hides the method of the same name. The buttons that change rows are locked because
// tasks refer to rows by number; btnExecute stays usable, as it is the pause button.
void TBatchUpdateImageView::SetToolbarRunning(bool IsRunning)
{
    for (QToolButton *button : {btnByImageFile2, btnByExcel2, btnInsertBottomRow, btnInsertFilterDataRow, btnDelRow})
        button->setEnabled(!IsRunning);
    btnExecute->setText(IsRunning ? QStringLiteral("暂停") : QStringLiteral("开始上传"));
}

void TBatchUpdateImageView::DoCloseQuery(TOrviBaseDlg *ASender, bool &ACanClose)
{
    if (IsRunning()) {
        if (OrviReporter().AskYesNo(QStringLiteral("还有图片正在上传，是否直接退出")) != TOrviAnswer::Yes) {
            ACanClose = false;
            return;
        }
        // The batch may have ended by itself while the question was open; StopBatch copes with a
        // pool that is already gone.
        StopBatch();
    }
    TOrviBaseDlg::DoCloseQuery(ASender, ACanClose);
}

// Compares identity: a task left over from an earlier batch carries another caller and gets false,
// as does a null caller.
bool TBatchUpdateImageView::RunsBatch(const TOrviCaller *ACaller) const
{
    return ACaller && ACaller == FCaller.get();
}

void TBatchUpdateImageView::AddLogLine(const QString &ALine)
{
    QTextCursor cursor(mmoLog->document());
    cursor.movePosition(QTextCursor::Start);
    // The newest line goes on top. The first line gets no line break, so the log does not end in
    // an empty line.
    cursor.insertText(mmoLog->document()->isEmpty() ? ALine : ALine + u'\n');
}

void TBatchUpdateImageView::SetRowStatus(int ARow, const QString &AMsg)
{
    // The row number dates from the start of the batch, so a message for a row beyond the present
    // grid is dropped. The other row setters do the same.
    if (ARow < gridData->RowCount())
        gridData->GetCells(ProgressCol, ARow).SetAsString(AMsg);
}

void TBatchUpdateImageView::SetRowProgress(int ARow, int AProgress)
{
    if (ARow >= gridData->RowCount())
        return;
    // The number sits beside the status text in the same cell. The repaint makes OnDrawCell draw
    // the bar at its new width.
    SetBatchCellNumber(gridData->GetCells(ProgressCol, ARow), AProgress);
    gridData->update();
}

void TBatchUpdateImageView::SetRowColor(int ARow, std::uint32_t AColor)
{
    if (ARow < gridData->RowCount())
        gridData->GetRowObject(ARow).Style().SetBgColor(AColor);
}

// Wipes what a failed earlier attempt left in the row: its message, its bar and its red
// background.
void TBatchUpdateImageView::MarkRowStarting(int ARow)
{
    SetRowStatus(ARow, QStringLiteral("正在开始上传"));
    SetRowProgress(ARow, 0);
    SetRowColor(ARow, BatchRowWhite);
}

// The success mark is not set, so the next start hands the row over as still to do.
void TBatchUpdateImageView::MarkRowError(int ARow, const QString &AMsg)
{
    SetRowStatus(ARow, AMsg);
    SetRowColor(ARow, BatchRowFailed);
}

void TBatchUpdateImageView::SetRowFormID(int ARow, const QString &AFormID)
{
    if (ARow < gridData->RowCount())
        gridData->GetRowObject(ARow).Tag = AFormID;
}

void TBatchUpdateImageView::SetRowAttachment(int ARow, const QString &AAttachmentInfo)
{
    if (ARow >= gridData->RowCount())
        return;
    gridData->GetCells(ImageDataCol, ARow).SetNote(AAttachmentInfo);
    // A full bar means only that the picture is uploaded; the row counts as done once
    // MarkRowSucceeded sets its mark.
    SetRowProgress(ARow, 100);
}

void TBatchUpdateImageView::MarkRowSucceeded(int ARow)
{
    if (ARow >= gridData->RowCount())
        return;
    SetRowStatus(ARow, QStringLiteral("成功"));
    // This mark also ends the bar, since ProgressBarRect gives an empty rectangle for succeeded
    // rows.
    SetBatchCellNumber(gridData->GetCells(ImagePathCol, ARow), 1);
    SetRowColor(ARow, BatchRowSucceeded);
    // Never reset, so one success is enough for Execute to return true, whatever later batches do.
    FHasSuccUploaded = true;
}

void TBatchUpdateImageView::EndBatch()
{
    StopBatch();
    AddLogLine(QStringLiteral("批量上传结束"));
    // One unmarked row turns this false; a grid without data rows keeps it true. The verdict is
    // logged second and so stands above the closing line.
    bool allSucceeded = true;
    for (int row = 1; row < gridData->RowCount(); ++row)
        allSucceeded = allSucceeded && IsRowSucceeded(*gridData, row);
    AddLogLine(allSucceeded ? QStringLiteral("所有记录已经成功上传")
                            : QStringLiteral("有未成功的上传记录，可以重新点击【开始上传】进行重新上传"));
    SetToolbarRunning(false);
}
