/*
 * Edits four kinds of file procedure by moving values between widgets and the procedure object.
 * Each constructor builds the widgets and connects their signals, an init step (InitOwnView or
 * InnerInitView) copies the stored values in, and a save step (SaveOwn or Save) copies trimmed
 * text back, so the widgets hold the pending edits in between. The upload view also owns a newly
 * picked folder source until it is saved. The upload and camera views describe their result rows
 * by filling a temp table with fields. The Excel import keeps its match list as grid rows and
 * rebuilds the stored list from them on saving.
 */
#include "FileProcedureViews.h"

#include "ErrorView.h"
#include "OrviDataSpecHelper.h"
#include "OrviDataSrcSpecPicker.h"
#include "OrviDeviceProcedures.h"
#include "OrviFileHelperControllor.h"
#include "OrviFileProcedure.h"
#include "OrviGridHelper.h"
#include "OrviImportProcedures.h"
#include "OrviMessageLayer.h"
#include "OrviProcedureViewControls_p.h"
#include "OrviQueryFuncDataSrc.h"
#include "OrviQuickEdit_p.h"
#include "OrviSystemTemplate.h"
#include "OrviTableMap.h"
#include "OrviTemplateSelectView.h"
#include "OrviTemplateHelper.h"
#include "OrviUpdateScope.h"
#include "OrviUploadFileProcedure.h"
#include "OrviUserTemplate.h"
#include "WidgetKit.h"

#include "GxCell.h"
#include "GxCustomDataGrid.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace FileProcedureViewsP {

using WidgetKit::Captioned;
using WidgetKit::Label;
using WidgetKit::Named;

// The quoted-string expression of the platform's file box.
QString FileBoxExpression()
{
    // The escaped quotes belong to the value. The upload view's InnerInitView shows this text when
    // no name is stored and its Save writes the same text, so both must keep using this one
    // function.
    return QStringLiteral("\"fileBox\"");
}

// The filter edit with "常用过滤" and "演示过滤效果" beside it, on one row.
QWidget *AddFilterRow(QWidget &AView, const QString &ALabel, const char *AEditName, const char *ATestName,
                      QLineEdit *&AEdit, std::initializer_list<TOrviFilerType> AFilterSet = {})
{
    // AEdit is an output: the caller's member pointer is set here, so callers connect to the
    // edit's signals only after this call.
    AEdit = Named<QLineEdit>(AView, AEditName);
    auto *helper = Captioned<QToolButton>(AView, "btnFileHelper", QStringLiteral("常用过滤"));
    auto *test = Captioned<QPushButton>(AView, ATestName, QStringLiteral("演示过滤效果"));
    // AFilterSet stays empty for the attachment and upload views; the Excel import passes
    // {ftExcel}.
    TOrviFileHelperControllor::InitCtrl(*AEdit, *helper, test, AFilterSet);
    QWidget *row = WidgetKit::Row(AView, "", {Label(AView, ALabel), AEdit, helper, test});
    // Stretch 1 on the edit alone gives it the row's spare width. The cast relies on
    // WidgetKit::Row laying its widgets out in a box layout.
    static_cast<QBoxLayout *>(row->layout())->setStretchFactor(AEdit, 1);
    return row;
}

// A section title of the upload view.
QLabel *SectionTitle(QWidget &AView, const QString &ATitle)
{
    QLabel *title = Label(AView, ATitle);
    title->setStyleSheet(QStringLiteral("font-weight: bold"));
    return title;
}

} // namespace FileProcedureViewsP

TFileProcedureView::TFileProcedureView(QWidget *AOwner) : TCaptionedProcedureView(AOwner, QStringLiteral("文件处理"))
{
    using namespace FileProcedureViewsP;
    // This text and the hidden filter panel are the state before a procedure is set; InitProcedure
    // replaces the text and shows the panel.
    lblDesc = Label(*this, QStringLiteral("如果文件未绑定参数，或者未有值，将会让用户选择文件路径"));
    lblDesc->setObjectName(QStringLiteral("lblDesc"));
    layout()->addWidget(lblDesc);
    edtBtnFileName = AddExpressionEdit(QStringLiteral("文件"), "edtBtnFileName", "btnFileName");
    pnlFilter = Named<QWidget>(*this, "pnlFilter");
    auto *filter = new QVBoxLayout(pnlFilter);
    filter->setContentsMargins(0, 0, 0, 0);
    // The caption takes a line of its own above the row, which is why AddFilterRow gets an empty
    // label here.
    filter->addWidget(Label(*pnlFilter, QStringLiteral("文件类型过滤: (只允许上传指定类型的文件)")));
    filter->addWidget(AddFilterRow(*pnlFilter, QString(), "edtFilter", "btnTest", edtFilter));
    pnlFilter->hide();
    layout()->addWidget(pnlFilter);
    Body().addStretch();
    // textChanged fires for setText as well as for typing, so the fill in InitOwnView also ends up
    // in this handler. Calling DoChanged here directly would report a change each time a procedure
    // is loaded.
    connect(edtFilter, &QLineEdit::textChanged, this,
            [this] { OrviProcedureViewControls::ChangedUnlessFilling(*this); });
}

// A procedure of another kind makes the reference cast throw std::bad_cast before the base class
// has taken it, so the view keeps its earlier state.
void TFileProcedureView::InitProcedure(TOrviClientProcedure &AProcedure)
{
    // Only the add-attachment kind is registered for this view.
    TCaptionedProcedureView::InitProcedure(dynamic_cast<TOrviAddAttachmentProcedure &>(AProcedure));
    setWindowTitle(QStringLiteral("添加附件"));
    lblDesc->setText(QStringLiteral("  添加指定文件到附件"));
    pnlFilter->show();
}

void TFileProcedureView::InitOwnView()
{
    const auto &procedure = Operated<TOrviAddAttachmentProcedure>();
    edtBtnFileName->setText(procedure.FileName);
    edtFilter->setText(procedure.Filter);
}

// Both texts are trimmed, so " *.txt " is stored as "*.txt" and an entry of spaces alone becomes
// an empty string.
void TFileProcedureView::SaveOwn()
{
    auto &procedure = Operated<TOrviAddAttachmentProcedure>();
    procedure.FileName = edtBtnFileName->text().trimmed();
    procedure.Filter = edtFilter->text().trimmed();
}

TUploadFileProcedureView::TUploadFileProcedureView(QWidget *AOwner)
    : TProcedureViewOf(AOwner, QStringLiteral("查看文件"))
{
    using namespace FileProcedureViewsP;
    auto *body = static_cast<QVBoxLayout *>(layout());
    body->addWidget(SectionTitle(*this, QStringLiteral("  上传到网盘目录")));
    rbFolderPath = Captioned<QRadioButton>(*this, "rbFolderPath", QStringLiteral("指定路经"));
    rbDynamic = Captioned<QRadioButton>(*this, "rbDynamic", QStringLiteral("让用户动态选择"));
    // Checked before ApplyModeLayout runs at the end of the constructor, so a view that has no
    // procedure yet starts with the path row visible and the data source row hidden.
    rbFolderPath->setChecked(true);
    body->addWidget(WidgetKit::Row(*this, "pnlMode", {rbFolderPath, rbDynamic}));
    edtBtnFolderPath = OrviProcedureViewControls::AddExpressionEdit(*this, QStringLiteral("路径"), "edtBtnFolderPath",
                                                                    "btnFolderPath");
    edtBtnFolderPath->setPlaceholderText(QStringLiteral("请输入文件路径"));
    OrviProcedureViewControls::EditOnDoubleClick(*edtBtnFolderPath);
    // AddExpressionEdit returns just the edit, so its row is reached as the parent widget.
    // ApplyModeLayout has to hide that whole row; hiding the edit alone would leave the rest of it
    // on screen.
    pnlFolderPath = edtBtnFolderPath->parentWidget();
    const WidgetKit::TButtonEdit dataSrc =
        WidgetKit::ButtonEdit(*this, "edtBtnDataSrc", "btnDataSrc");
    edtBtnDataSrc = dataSrc.Edit;
    edtBtnDataSrc->setPlaceholderText(QStringLiteral("请选择目录树数据源"));
    pnlDataSrc = WidgetKit::Row(*this, "pnlDataSrc",
                                           {Label(*this, QStringLiteral("目录树")), edtBtnDataSrc, dataSrc.Button});
    static_cast<QBoxLayout *>(pnlDataSrc->layout())->setStretchFactor(edtBtnDataSrc, 1);
    body->addWidget(pnlDataSrc);
    connect(dataSrc.Button, &QToolButton::clicked, this, [this] { PickFolderDataSrc(); });
    WidgetKit::OnDoubleClick(*edtBtnDataSrc, [this] { PickFolderDataSrc(); });
    // This row is created and filled but hidden below. Save writes the fixed file box expression
    // and does not read this edit.
    edtBtnFileSysName = OrviProcedureViewControls::AddExpressionEdit(*this, QStringLiteral("文件系统名"),
                                                                     "edtBtnFileSysName", "btnFileSysName");
    edtBtnFileSysName->setPlaceholderText(QStringLiteral("请输入文件系统名称"));
    OrviProcedureViewControls::EditOnDoubleClick(*edtBtnFileSysName);
    edtBtnFileSysName->parentWidget()->hide();
    body->addWidget(SectionTitle(*this, QStringLiteral("  允许上传的文件类型")));
    body->addWidget(AddFilterRow(*this, QStringLiteral("过滤文本"), "edtFileFilter", "btnTestFilerDlg", edtFileFilter));
    body->addStretch();
    connect(edtFileFilter, &QLineEdit::textChanged, this,
            [this] { OrviProcedureViewControls::ChangedUnlessFilling(*this); });
    // clicked is emitted for a user's click but not for setChecked. InnerInitView can therefore
    // set the mode without reporting a change, and for the same reason it has to call
    // ApplyModeLayout itself.
    for (QRadioButton *mode : {rbFolderPath, rbDynamic})
        connect(mode, &QRadioButton::clicked, this, [this] {
            ApplyModeLayout();
            DoChanged();
        });
    ApplyModeLayout();
}

// Defined here because the header only forward-declares TOrviQueryFuncDataSrc, and the unique_ptr
// in FOwnChoice needs the complete type to delete it.
TUploadFileProcedureView::~TUploadFileProcedureView() = default;

void TUploadFileProcedureView::InnerInitView()
{
    const TOrviUploadFileDataSrcDefine &define = FOperateProcedure->DataSrcDefine();
    edtName->setText(FOperateProcedure->Caption);
    edtBtnFileSysName->setText(define.FileSystemName().isEmpty() ? FileProcedureViewsP::FileBoxExpression()
                                                                 : define.FileSystemName());
    edtBtnFolderPath->setText(define.FolderPath());
    // Stays empty when there is no folder source or no spec helper, and setting it below then
    // clears the caption left by a procedure shown earlier.
    QString caption;
    if (define.FolderPathDataSrc() && DataSpecHelper())
        TOrviTemplateFuncHelper::GetDataSpecDefineCaption(dynamic_cast<TOrviUserTemplate *>(SrcTemplate()),
                                                      DataSpecHelper()->GetSpecCatalogManager(), caption,
                                                      define.FolderPathDataSrc());
    edtBtnDataSrc->setText(caption);
    // An unsaved pick from the previous procedure is dropped here. FSelectDataSrc may have pointed
    // at it, so the next line must follow without any use of the pointer in between.
    FOwnChoice.reset();
    // From here FSelectDataSrc borrows the procedure's source and FOwnChoice is empty. The mode is
    // derived from it: a source means dynamic mode, null means path mode.
    FSelectDataSrc = define.FolderPathDataSrc();
    (FSelectDataSrc ? rbDynamic : rbFolderPath)->setChecked(true);
    edtFileFilter->setText(define.Filter());
    ApplyModeLayout();
}

bool TUploadFileProcedureView::IsDynamicMode() const
{
    return rbDynamic->isChecked();
}

// Exactly one of the two rows is set visible. The hidden one keeps its content, so switching modes
// back and forth loses nothing that was typed or picked.
void TUploadFileProcedureView::ApplyModeLayout()
{
    pnlFolderPath->setVisible(!IsDynamicMode());
    pnlDataSrc->setVisible(IsDynamicMode());
}

void TUploadFileProcedureView::PickFolderDataSrc()
{
    // The picker lives for this call alone and works through the callbacks: it asks for the
    // current source, hands over ownership of a new one, and reports the caption to show.
    // Capturing this is fine because the view outlives the local picker.
    TOrviDataSrcSpecPicker picker;
    picker.CurrentSrc = [this] { return FSelectDataSrc; };
    picker.OnReplace = [this](std::unique_ptr<TOrviQueryFuncDataSrc> AChoice) { ReplaceChoice(std::move(AChoice)); };
    // The caption callback reports a change even when ReplaceChoice has kept the old source
    // because the same interface was picked again.
    picker.OnShowCaption = [this](const QString &ACaption) {
        edtBtnDataSrc->setText(ACaption);
        DoChanged();
    };
    picker.Pick(DataSpecHelper(), {lrtTreeSelect});
}

// Takes ownership in every case: a choice that is not kept is destroyed when the function returns.
void TUploadFileProcedureView::ReplaceChoice(std::unique_ptr<TOrviQueryFuncDataSrc> AChoice)
{
    // The same interface again keeps the choice, with its bindings.
    if (!AChoice || (FSelectDataSrc && FSelectDataSrc->IsSame(AChoice.get())))
        return;
    // The assignment destroys the previous own pick, which FSelectDataSrc may still point at, so
    // the pointer is renewed right after. It is read from FOwnChoice because AChoice is null once
    // moved.
    FOwnChoice = std::move(AChoice);
    FSelectDataSrc = FOwnChoice.get();
}

// Checks the value of the active mode and ignores the other: an empty path passes in dynamic mode,
// a missing source passes in path mode. A path of spaces counts as empty, since Save would trim it
// to nothing.
bool TUploadFileProcedureView::CheckSave()
{
    if (IsDynamicMode() && !FSelectDataSrc) {
        edtBtnDataSrc->setFocus();
        ShowHintMsg(QStringLiteral("请选择目录树数据源"), QStringLiteral("提示"));
        return false;
    }
    if (!IsDynamicMode() && edtBtnFolderPath->text().trimmed().isEmpty()) {
        edtBtnFolderPath->setFocus();
        ShowHintMsg(QStringLiteral("请输入文件路经"), QStringLiteral("提示"));
        return false;
    }
    return true;
}

QObject *TUploadFileProcedureView::Save()
{
    TOrviUploadFileDataSrcDefine &define = FOperateProcedure->DataSrcDefine();
    FOperateProcedure->Caption = edtName->text().trimmed();
    define.SetFileSystemName(FileProcedureViewsP::FileBoxExpression());
    define.SetFilter(edtFileFilter->text().trimmed());
    if (IsDynamicMode()) {
        // Without a new pick the procedure already holds the loaded source and nothing has to be
        // written. After the move FOwnChoice is null, while FSelectDataSrc still points at the
        // same object, which now belongs to the procedure.
        if (FOwnChoice)
            define.SetFolderPathDataSrc(std::move(FOwnChoice));
    } else {
        define.SetFolderPath(edtBtnFolderPath->text().trimmed());
        // In path mode the view lets go of the procedure's source: the pointer becomes the view's
        // own unsaved pick, or null. If it is null and the user returns to dynamic mode, CheckSave
        // asks for a source again.
        FSelectDataSrc = FOwnChoice.get();
    }
    DoChanged();
    return nullptr;
}

IOrviBizClass *TUploadFileProcedureView::GetDataSrcClass()
{
    // The lambda only adds fields to the table it is given; TempTable supplies that table and the
    // returned class. The size is added apart from the text fields because it has a numeric type.
    return TempTable([](TOrviTempTableMap &ATable) {
        const std::pair<const char16_t *, const char16_t *> textFields[] = {{u"m_filesys_name", u"文件系统"},
                                                                            {u"m_file_name", u"文件名"},
                                                                            {u"m_file_type", u"类型"},
                                                                            {u"m_file_id", u"文件ID"}};
        for (const auto &[name, caption] : textFields)
            TOrviSystemTemplate::AddDataTextField(&ATable, QString::fromUtf16(name), QString::fromUtf16(caption));
        TOrviSystemTemplate::AddDataField(&ATable, QStringLiteral("m_file_size"), lftBigInt, QStringLiteral("大小"));
    });
}

TCameraScanProcedureView::TCameraScanProcedureView(QWidget *AOwner)
    : TProcedureViewOf(AOwner, QStringLiteral("查看文件"))
{
    auto *body = static_cast<QVBoxLayout *>(layout());
    mmoDesc = WidgetKit::Named<QPlainTextEdit>(*this, "mmoDesc");
    mmoDesc->setReadOnly(true);
    mmoDesc->setStyleSheet(QStringLiteral("background-color: #ffffe1"));
    body->addWidget(mmoDesc);
}

void TCameraScanProcedureView::InnerInitView()
{
    QString title;
    QString description;
    // The title is an output the call requires, but it is not shown. When the call returns false
    // the text box keeps what it had.
    if (FOperateProcedure->GetDescription(title, description))
        mmoDesc->setPlainText(description);
}

QObject *TCameraScanProcedureView::Save()
{
    DoChanged();
    return nullptr;
}

IOrviBizClass *TCameraScanProcedureView::GetDataSrcClass()
{
    return TempTable([](TOrviTempTableMap &ATable) {
        TOrviSystemTemplate::AddDataTextField(&ATable, QStringLiteral("扫描内容"), QStringLiteral("扫描内容"));
    });
}

namespace FileProcedureViewsP {

// Grid columns count from 1 in the order CreateMatchPage lists them: pattern is 1, match is 2,
// templateName is 3. Inserting or reordering columns there requires changing these constants, or
// loading and saving would use the wrong cells.
constexpr int PatternCol = 1;
constexpr int TemplateNameCol = 3;

} // namespace FileProcedureViewsP

TBatchImportFormFromExcelProcedureView::TBatchImportFormFromExcelProcedureView(QWidget *AOwner)
    : TCaptionedProcedureViewOf(AOwner, QStringLiteral("从Excel导入表单"))
{
    using namespace FileProcedureViewsP;
    btnEdtFileName = AddExpressionEdit(QStringLiteral("文件"), "btnEdtFileName", "btnFileName");
    btnEdtFileName->setPlaceholderText(QStringLiteral("请输入导入的Excel文件表达式"));
    btnEdtUrlParam = AddExpressionEdit(QStringLiteral("表单Url参数"), "btnEdtUrlParam", "btnUrlParam");
    btnEdtUrlParam->setPlaceholderText(QStringLiteral("请输入新建表单的Url参数表达式"));
    // CreateMatchPage adds the tab widget to the layout itself, so the place of this call decides
    // that the grid sits between the two expression rows and the filter row.
    CreateMatchPage();
    layout()->addWidget(AddFilterRow(*this, QStringLiteral("自定义过滤"), "edtFilter", "btnTest", edtFilter, {ftExcel}));
    auto *note = Label(*this, QStringLiteral("匹配规则：优先使用匹配列表进行匹配，匹配不上使用模板名称列表进行匹配，"
                                             "再匹配不上则使用模板显示名称进行匹配"));
    note->setWordWrap(true);
    layout()->addWidget(note);
    connect(edtFilter, &QLineEdit::textChanged, this,
            [this] { OrviProcedureViewControls::ChangedUnlessFilling(*this); });
}

// Defined where TOrviTemplateNameSelectView is complete, as the unique_ptr holding it requires.
TBatchImportFormFromExcelProcedureView::~TBatchImportFormFromExcelProcedureView() = default;

void TBatchImportFormFromExcelProcedureView::CreateMatchPage()
{
    using namespace FileProcedureViewsP;
    auto *pages = Named<QTabWidget>(*this, "pgcMatch");
    auto *page = Named<QWidget>(*pages, "tsTemplateMatch");
    pages->addTab(page, QStringLiteral("模板名称匹配列表"));
    auto *panel = new QVBoxLayout(page);
    auto *bar = Named<QToolBar>(*page, "tbrMatch");
    auto *add = Captioned<QToolButton>(*bar, "btnAdd", QStringLiteral("添加"));
    auto *remove = Captioned<QToolButton>(*bar, "btnDelete", QStringLiteral("删除"));
    auto *up = Captioned<QToolButton>(*bar, "btnUp", QStringLiteral("上移"));
    auto *down = Captioned<QToolButton>(*bar, "btnDown", QStringLiteral("下移"));
    // A toolbar shows or hides a widget through the action that addWidget returns, so the
    // visibility is set on that action. Add and remove are shown; up and down are connected below
    // but stay hidden.
    for (QToolButton *button : {add, remove, up, down})
        bar->addWidget(button)->setVisible(button == add || button == remove);
    panel->addWidget(bar);
    gridTemplateMath = WidgetKit::ColumnGrid(*page, "gridTemplateMath",
                                                        {{"pattern", u"正则表达式", cellDefault, 160},
                                                         {"match", u"匹配", cellDefault, 40},
                                                         {"templateName", u"模板名称", cellEllipsisBtn, 160}},
                                                        {"match"});
    panel->addWidget(gridTemplateMath, 1);
    static_cast<QVBoxLayout *>(layout())->addWidget(pages, 1);
    gridTemplateMath->OnCellButtonClick = [this](TGxCustomGrid *, std::int32_t ACol, std::int32_t ARow) {
        if (ACol == TemplateNameCol)
            ShowingException([this, ARow] { PickTemplate(ARow); });
    };
    gridTemplateMath->OnCellValueChanged2 = [this](TGxCustomGrid *, std::int32_t, std::int32_t) {
        OrviProcedureViewControls::ChangedUnlessFilling(*this);
    };
    // Appends one empty row without calling DoChanged. SaveOwn skips a row that is still empty, so
    // the procedure's content has not changed yet.
    connect(add, &QToolButton::clicked, this,
            [this] { gridTemplateMath->SetRowCount(gridTemplateMath->RowCount() + 1); });
    connect(remove, &QToolButton::clicked, this, [this] { DeleteSelectedRows(); });
    connect(up, &QToolButton::clicked, this, [this] { MoveSelectedRows(true); });
    connect(down, &QToolButton::clicked, this, [this] { MoveSelectedRows(false); });
}

void TBatchImportFormFromExcelProcedureView::InitOwnView()
{
    using namespace FileProcedureViewsP;
    const auto &procedure = Operated<TOrviBatchImportFormFromExcelProcedure>();
    btnEdtFileName->setText(procedure.FileName);
    btnEdtUrlParam->setText(procedure.FUrlParam);
    edtFilter->setText(procedure.Filter);
    const TOrviNameValueItemManager &matches = procedure.FTemplateMatchList;
    // Row 0 is the header, so 3 matches give 4 rows, with items 0 to 2 in rows 1 to 3. An empty
    // list leaves the header alone, and rows beyond the new count from an earlier procedure are
    // cut off.
    gridTemplateMath->SetRowCount(matches.Count() + 1);
    for (int i = 0; i < matches.Count(); ++i) {
        gridTemplateMath->GetCells(PatternCol, i + 1).SetText(matches.Items(i).Name);
        gridTemplateMath->GetCells(TemplateNameCol, i + 1).SetText(matches.Items(i).Value);
    }
}

void TBatchImportFormFromExcelProcedureView::PickTemplate(int ARow)
{
    // The select view is created on the first pick and reused for later ones. The cell's present
    // name goes in as the starting value, and the cell is written only when the call returns true.
    if (!FTemplateSelectView)
        FTemplateSelectView = std::make_unique<TOrviTemplateNameSelectView>(this, GetBizPageService());
    TGxCell &cell = gridTemplateMath->GetCells(FileProcedureViewsP::TemplateNameCol, ARow);
    QString name = cell.GetText();
    if (FTemplateSelectView->SelectTemplate(name))
        cell.SetText(name);
}

void TBatchImportFormFromExcelProcedureView::DeleteSelectedRows()
{
    // The row numbers are gathered before anything is deleted and then used from the last to the
    // first, because a deletion shifts the rows below it. With rows 2 and 4 selected, deleting 2
    // first would turn row 4 into row 3.
    const std::vector<std::int32_t> rows = OrviQuickEdit::SelectedDataRows(*gridTemplateMath);
    {
        const TOrviUpdateScope update(UpdateCtrl());
        for (auto row = rows.rbegin(); row != rows.rend(); ++row)
            gridTemplateMath->DeleteRow(*row, 1);
    }
    DoChanged();
}

void TBatchImportFormFromExcelProcedureView::MoveSelectedRows(bool IsUp)
{
    {
        // The braces end the update scope before DoChanged, so the whole move is reported once,
        // after the grid has settled. Only grid rows move here; the procedure gets the new order
        // in SaveOwn.
        const TOrviUpdateScope update(UpdateCtrl());
        if (IsUp)
            TOrviGridHelper::MoveSelectionRowUp(*gridTemplateMath);
        else
            TOrviGridHelper::MoveSelectionRowDown(*gridTemplateMath);
    }
    DoChanged();
}

void TBatchImportFormFromExcelProcedureView::SaveOwn()
{
    using namespace FileProcedureViewsP;
    auto &procedure = Operated<TOrviBatchImportFormFromExcelProcedure>();
    procedure.FileName = btnEdtFileName->text().trimmed();
    procedure.FUrlParam = btnEdtUrlParam->text().trimmed();
    procedure.Filter = edtFilter->text().trimmed();
    // The list is rebuilt from the grid instead of being patched, which is how deletions and moves
    // reach it. Rows ("^A", "T1"), ("^B", "") and ("", "T2") store just the first pair; the
    // incomplete rows remain in the grid.
    procedure.FTemplateMatchList.Clear();
    for (int row = 1; row < gridTemplateMath->RowCount(); ++row) {
        const QString pattern = gridTemplateMath->GetCells(PatternCol, row).GetText().trimmed();
        const QString templateName = gridTemplateMath->GetCells(TemplateNameCol, row).GetText().trimmed();
        if (!pattern.isEmpty() && !templateName.isEmpty())
            procedure.FTemplateMatchList.AddItem(pattern, templateName);
    }
}
