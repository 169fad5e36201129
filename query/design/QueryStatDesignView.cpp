/*
 * Builds the designer page of a statistics template, with tabs for data sources, columns and
 * filter, all editing the one FTemplateForm. Opening reads the template, loads the style sheet and
 * then fills the grids; user actions pass through Guarded, change the template and end in Changed;
 * the save steps check, complete and post it. A field is shown both as a row of gridField and as a
 * column of gridTempStyle, each holding a raw pointer to it in Data, so adding, deleting or moving
 * a field has to touch the list, the row and the column together. Grid fills run inside a
 * TOrviViewUpdateScope, which makes Guarded drop the change events they raise.
 */
#include "QueryStatDesignView.h"

#include "DataDesignControls_p.h"
#include "ErrorView.h"
#include "ExpressView.h"
#include "FieldParamView.h"
#include "OrviExceptionMessage.h"
#include "GxCell.h"
#include "GxCheckBoxCell.h"
#include "GxCustomDataGrid.h"
#include "GxCustomGridPrinter.h"
#include "GxGridStyle.h"
#include "GxGridStyleDialog.h"
#include "GxPrintGridRange.h"
#include "GxDataGridColumn.h"
#include "GxEditor.h"
#include "GxGridRowColumn.h"
#include "JoinOnDataSrcDefineView.h"
#include "OrviBizContentProcess.h"
#include "OrviBizViewBroadcastMsg.h"
#include "OrviBizViewUrl.h"
#include "OrviClientFormula.h"
#include "OrviClientFormulaHelper.h"
#include "OrviDesignerScopes_p.h"
#include "OrviExpressionHelper.h"
#include "OrviExpressViewBuilder.h"
#include "OrviFieldParam.h"
#include "OrviFieldTypeHelper.h"
#include "OrviFormPersister.h"
#include "OrviGridHelper.h"
#include "OrviJoinOnDataSrcDefine.h"
#include "OrviMessageLayer.h"
#include "OrviNameHelper.h"
#include "OrviPivotTableConfig.h"
#include "OrviQueryStatTemplate.h"
#include "OrviSrcTemplate.h"
#include "UserTemplatePrivilegeView.h"
#include "OrviTemplateAnswer_p.h"
#include "OrviTemplatePrivilege.h"
#include "OrviTemplateTableLoader.h"
#include "OrviToolbarDycBtnUpdateHelper.h"
#include "OrviPrintParams.h"
#include "PivotTableConfigView.h"
#include "SheetSettingView.h"
#include "StatTemplateInfoView.h"
#include "WidgetKit.h"
#include "VornSheetPageSetup.h"

#include <GxFormulaValue.h>

#include <QtCore/QBuffer>
#include <QtGui/QAction>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace QueryStatDesignViewP {

// The position in each list is the stored number: FillFieldRow reads the caption by SortType or
// AggFunc, and FieldCellChanged stores indexOf. "降序", for example, is SortType 2. Reordering or
// inserting captions would change the meaning of saved templates.
const QStringList SortCaptions = {QStringLiteral("不排序"), QStringLiteral("升序"), QStringLiteral("降序")};
const QStringList AggCaptions = {QStringLiteral("无"),     QStringLiteral("合计"),   QStringLiteral("计数"),
                                 QStringLiteral("平均数"), QStringLiteral("最大值"), QStringLiteral("最小值")};

QAction *AddTool(QToolBar &ABar, const QString &ACaption, const char *AName)
{
    QAction *action = ABar.addAction(ACaption);
    action->setObjectName(QString::fromLatin1(AName));
    return action;
}

// The layout reparents the bar and the body to the new page, so the page owns them from here on.
// The stretch of 1 gives the spare height to the body.
QWidget *WithToolBar(QWidget &AOwner, QToolBar *ABar, QWidget *ABody)
{
    auto *page = new QWidget(&AOwner);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ABar);
    layout->addWidget(ABody, 1);
    return page;
}

} // namespace QueryStatDesignViewP

TQueryStatDesignView::TQueryStatDesignView(QWidget *AOwner)
    : TOrviTemplateDesignBaseView(AOwner), printer1(std::make_unique<TVornGridPrinter>())
{
    setWindowTitle(QStringLiteral("查询统计模板定义"));
    CreateControls();
}

TQueryStatDesignView::~TQueryStatDesignView() = default;

// The gate for user actions and control events. It drops them while the view is filling its own
// controls and before a template is read, which is why the actions behind it use FTemplateForm
// without a null test. A std::exception is shown here and does not reach the Qt event loop.
void TQueryStatDesignView::Guarded(const std::function<void()> &AAction)
{
    if (GetUpdateCtrl().IsUpdating() || !FTemplateForm)
        return;
    try {
        AAction();
    } catch (const std::exception &E) {
        ShowException(E);
    }
}

// Controls.

void TQueryStatDesignView::CreateControls()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    toolBarComm = WidgetKit::Named<QToolBar>(*this, "toolBarComm");
    CreateToolBar();
    layout->addWidget(toolBarComm);
    pgcContent = WidgetKit::Named<QTabWidget>(*this, "pgcContent");
    tsDataSrc = WidgetKit::Named<QWidget>(*pgcContent, "tsDataSrc");
    new QVBoxLayout(tsDataSrc);
    pgcContent->addTab(tsDataSrc, QStringLiteral("数据源"));
    tsField = CreateFieldPage();
    pgcContent->addTab(tsField, QStringLiteral("数据列"));
    tsParam = CreateParamPage();
    pgcContent->addTab(tsParam, QStringLiteral("过滤条件"));
    pgcContent->setCurrentWidget(tsField);
    layout->addWidget(pgcContent, 1);
    // Connected after the tabs are added and the first page is chosen, so building the page raises
    // no PageChanged. The data source and parameter views are left out here and made when their
    // tabs are first opened.
    connect(pgcContent, &QTabWidget::currentChanged, this, [this](int AIndex) { Guarded([=, this] { PageChanged(AIndex); }); });
}

void TQueryStatDesignView::CreateToolBar()
{
    using QueryStatDesignViewP::AddTool;
    QToolBar &bar = *toolBarComm;
    QAction *save = AddTool(bar, QStringLiteral("保存"), "actSave");
    save->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
    connect(save, &QAction::triggered, this, [this] { Guarded([this] { Save(); }); });
    QAction *info = AddTool(bar, QStringLiteral("模板信息"), "actTemplateInfo");
    info->setMenu(new QMenu(this));
    // The page number is copied into the slot by the init capture, since the slot runs long after
    // the loop and its pairs are gone.
    for (const auto &[caption, page] : {std::pair(u"基本设置", lstBase), std::pair(u"总表设置", lstFormList)})
        connect(info->menu()->addAction(QString::fromUtf16(caption)), &QAction::triggered, this,
                [this, page = page] { Guarded([this, page] { EditTemplateInfo(page); }); });
    connect(info, &QAction::triggered, this, [this] { Guarded([this] { EditTemplateInfo(lstBase); }); });
    connect(AddTool(bar, QStringLiteral("填表公式"), "actClientFormula"), &QAction::triggered, this,
            [this] { Guarded([this] { EditClientFormula(); }); });
    connect(AddTool(bar, QStringLiteral("权限"), "actPrivilege"), &QAction::triggered, this,
            [this] { Guarded([this] { EditPrivileges(); }); });
    actDebug = AddTool(bar, QStringLiteral("调试"), "actDebug");
    connect(actDebug, &QAction::triggered, this, [this] { Guarded([this] { OpenFormList(); }); });
    QAction *help = AddTool(bar, QStringLiteral("帮助"), "actHelp");
    help->setMenu(new QMenu(this));
    // An entry without an address in the settings is not offered.
    for (const auto &[caption, tag] : {std::pair(u"视频教程", 3), std::pair(u"帮助文档", 1), std::pair(u"我要提问", 2)}) {
        QAction *entry = help->menu()->addAction(QString::fromUtf16(caption));
        entry->setVisible(!TOrviBizFormToolDycBtnUpdateHelper::HelpPageAddress(tag).isEmpty());
        connect(entry, &QAction::triggered, this, [this, tag = tag] {
            // Not passed through Guarded, so help also opens before a template is read. It needs
            // nothing but the page service, and without one the click does nothing.
            if (TOrviPageService *service = GetPageService())
                TOrviBizFormToolDycBtnUpdateHelper::OpenHelpPage(*service, tag);
        });
    }
    // With no entry left visible the button would open an empty menu, so it is hidden too.
    help->setVisible(std::ranges::any_of(help->menu()->actions(), &QAction::isVisible));
}

QWidget *TQueryStatDesignView::CreateFieldPage()
{
    using QueryStatDesignViewP::AddTool;
    auto *page = new QWidget(pgcContent);
    page->setObjectName(QStringLiteral("tsField"));
    auto *bar = WidgetKit::Named<QToolBar>(*page, "toolBarField");
    connect(AddTool(*bar, QStringLiteral("添加数据项"), "actAddField"), &QAction::triggered, this,
            [this] { Guarded([this] { AddField(); }); });
    connect(AddTool(*bar, QStringLiteral("删除数据项"), "actDelField"), &QAction::triggered, this,
            [this] { Guarded([this] { DeleteFields(); }); });
    connect(AddTool(*bar, QStringLiteral("上移"), "actMoveUp"), &QAction::triggered, this,
            [this] { Guarded([this] { MoveField(gridField->CurRow(), true); }); });
    connect(AddTool(*bar, QStringLiteral("下移"), "actMoveDown"), &QAction::triggered, this,
            [this] { Guarded([this] { MoveField(gridField->CurRow(), false); }); });
    // The order of these columns has to agree with the fc constants, by which the rest of the view
    // addresses the cells. The drop-down lists just below are already attached through them.
    gridField = WidgetKit::ColumnGrid(*page, "gridField",
                                                 {{"caption", u"列名", cellDefault, 120},
                                                  {"expression", u"表达式", cellEllipsisBtn, 240},
                                                  {"fieldType", u"数据类型", cellDropDownList, 80},
                                                  {"width", u"宽度", cellDefault, 50},
                                                  {"hide", u"隐藏", cellCheckBox, 40},
                                                  {"sortType", u"排序", cellDropDownList, 70},
                                                  {"aggFunc", u"汇总类型", cellDropDownList, 70}});
    TOrviFieldTypeHelper::GetFieldTypeDisplayList(gridField->Columns(fcFieldType).CellItems());
    gridField->Columns(fcSort).CellItems() = QueryStatDesignViewP::SortCaptions;
    gridField->Columns(fcAggFunc).CellItems() = QueryStatDesignViewP::AggCaptions;
    gridField->OnCellValueChanged2 = [this](TGxCustomGrid *, std::int32_t ACol, std::int32_t ARow) {
        Guarded([=, this] { FieldCellChanged(ACol, ARow); });
    };
    // Names take identifier characters only, as they are typed.
    gridField->OnEditKeyPress = [this](TGxCustomGrid *, QChar &AKey) {
        if (gridField->CurCol() == fcCaption)
            TOrviNameHelper::EditNameKeyPress(gridField->Editor().SelStart(), AKey);
    };
    gridField->OnCellButtonClick = [this](TGxCustomGrid *, std::int32_t, std::int32_t ARow) {
        Guarded([=, this] { EditFieldExpression(ARow); });
    };
    pgcStyle = WidgetKit::Named<QTabWidget>(*page, "pgcStyle");
    pgcStyle->addTab(CreateStylePage(*pgcStyle), QStringLiteral("列表模板样式"));
    pgcStyle->addTab(CreatePivotPage(*pgcStyle), QStringLiteral("透视表配置"));
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(bar);
    layout->addWidget(gridField, 1);
    layout->addWidget(pgcStyle, 1);
    return page;
}

QWidget *TQueryStatDesignView::CreateStylePage(QWidget &AOwner)
{
    using QueryStatDesignViewP::AddTool;
    auto *bar = WidgetKit::Named<QToolBar>(AOwner, "toolBarStyle");
    for (const auto &[caption, name, align] : {std::tuple(u"左对齐", "actAlignLeft", haLeft),
                                                std::tuple(u"居中", "actAlignCenter", haCenter),
                                                std::tuple(u"右对齐", "actAlignRight", haRight)})
        connect(AddTool(*bar, QString::fromUtf16(caption), name), &QAction::triggered, this,
                [this, align = align] { Guarded([this, align] { AlignStyleColumns(align); }); });
    connect(AddTool(*bar, QStringLiteral("设置列样式"), "actColStyle"), &QAction::triggered, this,
            [this] { Guarded([this] { EditColumnStyle(); }); });
    connect(AddTool(*bar, QStringLiteral("设置表头"), "actSetHeader"), &QAction::triggered, this,
            [this] { Guarded([this] { EditHeader(); }); });
    for (const auto &[caption, name, isUp] : {std::tuple(u"左移列", "actMoveColLeft", true),
                                               std::tuple(u"右移列", "actMoveColRight", false)})
        connect(AddTool(*bar, QString::fromUtf16(caption), name), &QAction::triggered, this, [this, isUp = isUp] {
            // The style columns stand side by side where the grid rows stand one above the other,
            // so left means up. The current column is turned into its grid row first; a fixed or
            // unbound column gives row 0, the header, which MoveField refuses.
            Guarded([this, isUp] { MoveField(FieldRowOfStyleCol(gridTempStyle->CurCol()), isUp); });
        });
    connect(AddTool(*bar, QStringLiteral("打印预览"), "actPreview"), &QAction::triggered, this, [this] {
        Guarded([this] {
            // The print range depends on the number of header rows, which the header dialog can
            // change, so it is set up anew before each preview and each printing.
            PrepareStylePrint();
            TOrviGridPrinterHelper::Preview(*gridTempStyle, *printer1);
        });
    });
    connect(AddTool(*bar, QStringLiteral("打印"), "actPrint"), &QAction::triggered, this, [this] {
        Guarded([this] {
            PrepareStylePrint();
            printer1->PrintWithDialog();
        });
    });
    connect(AddTool(*bar, QStringLiteral("恢复默认"), "actResetStyle"), &QAction::triggered, this, [this] {
        Guarded([this] {
            // ResetStyleGrid does not report a change itself, because LoadStyleGrid also uses it
            // while opening a template. A reset asked for by the user is therefore marked here.
            ResetStyleGrid();
            Changed();
        });
    });
    gridTempStyle = WidgetKit::Named<TVornDataGrid>(AOwner, "gridTempStyle");
    // A column dragged wider or narrower in the sheet also has to reach the field's Width and the
    // width cell of its grid row.
    gridTempStyle->OnColWidthChange = [this](TGxCustomGrid *, std::int32_t ACol, std::int32_t) {
        Guarded([=, this] { StyleColWidthChanged(ACol); });
    };
    return QueryStatDesignViewP::WithToolBar(AOwner, bar, gridTempStyle);
}

QWidget *TQueryStatDesignView::CreatePivotPage(QWidget &AOwner)
{
    using QueryStatDesignViewP::AddTool;
    auto *bar = WidgetKit::Named<QToolBar>(AOwner, "toolBarPivot");
    connect(AddTool(*bar, QStringLiteral("添加配置"), "actAddPivot"), &QAction::triggered, this,
            [this] { Guarded([this] { AddPivotConfig(); }); });
    connect(AddTool(*bar, QStringLiteral("编辑配置"), "actEditPivot"), &QAction::triggered, this,
            [this] { Guarded([this] { EditPivotConfig(); }); });
    connect(AddTool(*bar, QStringLiteral("删除"), "actDelPivot"), &QAction::triggered, this,
            [this] { Guarded([this] { DeletePivotConfigs(); }); });
    connect(AddTool(*bar, QStringLiteral("上移"), "actPivotUp"), &QAction::triggered, this,
            [this] { Guarded([this] { MovePivotConfig(gridPivotTableConfig->CurRow(), true); }); });
    connect(AddTool(*bar, QStringLiteral("下移"), "actPivotDown"), &QAction::triggered, this,
            [this] { Guarded([this] { MovePivotConfig(gridPivotTableConfig->CurRow(), false); }); });
    // Column 0 is the grid's own, so the caption is column 1 and the default tick column 2. The
    // pivot methods below use these numbers directly.
    gridPivotTableConfig = WidgetKit::ColumnGrid(
        AOwner, "gridPivotTableConfig", {{"caption", u"名称", cellDefault, 200}, {"isDefault", u"默认", cellCheckBox, 50}});
    gridPivotTableConfig->OnEditKeyPress = [this](TGxCustomGrid *, QChar &AKey) {
        if (gridPivotTableConfig->CurCol() == 1)
            TOrviNameHelper::EditNameKeyPress(gridPivotTableConfig->Editor().SelStart(), AKey);
    };
    gridPivotTableConfig->OnCellValueChanged2 = [this](TGxCustomGrid *, std::int32_t ACol, std::int32_t ARow) {
        Guarded([=, this] { PivotCellChanged(ACol, ARow); });
    };
    return QueryStatDesignViewP::WithToolBar(AOwner, bar, gridPivotTableConfig);
}

QWidget *TQueryStatDesignView::CreateParamPage()
{
    auto *page = WidgetKit::Named<QWidget>(*pgcContent, "tsParam");
    chkIsDistinct = WidgetKit::Captioned<QCheckBox>(*page, "chkIsDistinct", QStringLiteral("重复数据只显示一次"));
    // toggled also fires when FillView sets the box from the template. The update scope there
    // makes Guarded drop it, so opening a template does not mark it as changed.
    connect(chkIsDistinct, &QCheckBox::toggled, this, [this](bool AChecked) {
        Guarded([=, this] {
            FTemplateForm->IsDistinct = AChecked;
            Changed();
        });
    });
    mmoFilter = WidgetKit::Named<QPlainTextEdit>(*page, "mmoFilter");
    // The text is a mirror of FTemplateForm->Filter. It changes through EditFilter, a parameter
    // rename or a refill, and typing here would not reach the template.
    mmoFilter->setReadOnly(true);
    auto *edit = WidgetKit::Captioned<QToolButton>(*page, "btnEditFilter", QStringLiteral("编辑"));
    connect(edit, &QToolButton::clicked, this, [this] { Guarded([this] { EditFilter(); }); });
    pnlParam = WidgetKit::Named<QWidget>(*page, "pnlParam");
    // The panel gets its layout now, although it stays empty until EnsureParamView adds the
    // parameter view to it.
    new QVBoxLayout(pnlParam);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(chkIsDistinct);
    layout->addWidget(pnlParam, 2);
    layout->addWidget(WidgetKit::Row(*page, "pnlFilter", {new QLabel(QStringLiteral("过滤条件："), page), edit}));
    layout->addWidget(mmoFilter, 1);
    return page;
}

void TQueryStatDesignView::PageChanged(int AIndex)
{
    if (pgcContent->widget(AIndex) == tsDataSrc)
        EnsureDataSrcView();
    else if (pgcContent->widget(AIndex) == tsParam)
        EnsureParamView();
}

// Builds the parameter view once, on the first visit to its tab. Until then FParamView is null,
// and the code that ends edits, checks or refreshes the parameters has to test for that.
void TQueryStatDesignView::EnsureParamView()
{
    if (FParamView)
        return;
    auto *view = new TFieldParamView(pnlParam);
    // Keeps the view an embedded child of the panel; with window flags it would open as a window
    // of its own.
    view->setWindowFlags(Qt::Widget);
    view->InitBizPageService(CreateBizPageService());
    view->VisibleDataSpecCol(true);
    view->VisibleCaptionCol(false);
    view->SetToolBar(false);
    view->InitParamView(&FTemplateForm->GetParamManager());
    // The callbacks are attached after InitParamView, so the first fill cannot reach Changed. This
    // one brings the tab to the front when a check fails, as the save may have been started from
    // another page.
    view->OnCheckParamError = [this] { pgcContent->setCurrentWidget(tsParam); };
    view->OnParamNameChanged = [this](const QString &ANewName, const QString &AOldName) {
        RenameFilterParam(ANewName, AOldName);
    };
    view->OnChanged = [this] { Changed(); };
    pnlParam->layout()->addWidget(view);
    FParamView = view;
}

// Keeps the filter in step with a renamed parameter. Both names get the "自定义参数." prefix before the
// replacement: renaming a to b looks for 自定义参数.a, so that a data column called a is not what is
// searched for.
void TQueryStatDesignView::RenameFilterParam(const QString &ANewName, const QString &AOldName)
{
    const QString object = QStringLiteral("自定义参数.");
    FTemplateForm->Filter = TOrviExpressionHelper::ReplaceObjName(FTemplateForm->Filter, object + AOldName, object + ANewName);
    mmoFilter->setPlainText(FTemplateForm->Filter);
}

// Opening.

void TQueryStatDesignView::LoadSrcTemplate()
{
    if (FSrcTemplate)
        return;
    // Loaded into a local first and handed over at the end. If the loading throws, FSrcTemplate
    // stays empty and the next call tries again, where a half-loaded template would be taken as
    // ready.
    auto srcTemplate = std::make_unique<TOrviSrcTemplate>();
    TOrviFormReader::LoadTemplate(*this, *FTemplateForm, *srcTemplate);
    FSrcTemplate = std::move(srcTemplate);
}

// The template object is made once and read in place, so pointers to it stay valid when the
// content is read again. The source template is loaded after the JSON because it is looked up for
// this template, and the privileges have to be complete before AdjustSysEvents uses them.
TOrviBaseTemplate &TQueryStatDesignView::ReadTemplate(const plat::JsonPtr &AContent)
{
    if (!FTemplateForm)
        FTemplateForm = std::make_unique<TOrviQueryStatTemplate>();
    FTemplateForm->ReadFromJson(AContent);
    // Saved as read, the keys after the fault would be lost.
    if (!FTemplateForm->ReadError().isEmpty())
        ShowWarningMsg(QStringLiteral("模板数据读取不完整: ") + FTemplateForm->ReadError(), QStringLiteral("警告"));
    LoadSrcTemplate();
    const bool isNew = FTemplateForm->IsNew();
    if (isNew) {
        // A new template takes its privileges from the source template. A saved one already has
        // its own, so the branch below appends to them and does not build the list afresh.
        FSrcTemplate->PrivilegeMap().BuildPrivilegeList(FTemplateForm->PrivilegeManager());
        FTemplateForm->ReadInitCatalog(AContent->Get(QStringLiteral("initValueList")));
        FTemplateForm->IsShowInCatalog = true;
    } else {
        FSrcTemplate->PrivilegeMap().AppendPrivilegeList(FTemplateForm->PrivilegeManager());
    }
    AdjustSysEvents();
    UpdateCaption(isNew ? QStringLiteral("新建查询统计") : QStringLiteral("查询统计:") + FTemplateForm->GetName());
    // Debugging opens the form list by the template's name, which a new template does not have on
    // the server yet. UpdateAfterSave shows the button again.
    actDebug->setVisible(!isNew);
    return *FTemplateForm;
}

// Brings the system events of the fill-in formulas in line with the current privileges. The stored
// JSON is read into a temporary formula, adjusted there and written out again. A template without
// formulas is left as it is.
void TQueryStatDesignView::AdjustSysEvents()
{
    if (!FTemplateForm->ClientFormula())
        return;
    TOrviClientFormula formula;
    formula.InitTableMapHelper(FTemplateForm.get(), FTemplateForm.get(), FTemplateForm.get());
    formula.InitPrivilegeManager(&FTemplateForm->PrivilegeManager());
    formula.ReadFromJson(FTemplateForm->ClientFormula());
    TOrviClientFormulaHelper::AdjustStatQuerySysEvents(&FTemplateForm->PrivilegeManager(), formula, false);
    const plat::JsonPtr saved = formula.SaveToJson();
    // The members are set one by one on the existing object, so keys that TOrviClientFormula does
    // not write out survive the round trip, and other holders of the object see the new values.
    for (const plat::TJsonMember &member : saved->Members())
        FTemplateForm->ClientFormula()->Set(member.Key, member.Value);
}

TOrviCatalogUpdateInfo TQueryStatDesignView::CatalogInfo(const TOrviBaseTemplate &) const
{
    return TemplateCatalogInfoOf(*FTemplateForm);
}

// The sheet has to come first. FillFieldGrid binds its columns to the fields and reads the hidden
// state from them, so with the old sheet still in place the ticks would be wrong.
void TQueryStatDesignView::UpdateTemplateView()
{
    LoadStyleGrid();
    FillView();
}

void TQueryStatDesignView::LoadStyleGrid()
{
    // A template without a style file gets the default sheet of its fields.
    if (TOrviFileLoader::StyleFileAddresses(*this, *FTemplateForm).isEmpty()) {
        ResetStyleGrid();
        return;
    }
    TOrviFileLoader::LoadStyleFile(*this, *FTemplateForm, *gridTempStyle, FirstAccessType());
}

// The scope spans the whole refill, so the events of the check box and the grids are not taken for
// user edits. UpdateAfterSave uses the same refill.
void TQueryStatDesignView::FillView()
{
    const TOrviViewUpdateScope update(*this);
    mmoFilter->setPlainText(FTemplateForm->Filter);
    chkIsDistinct->setChecked(FTemplateForm->IsDistinct);
    FillFieldGrid();
    FillPivotGrid();
}

// The field grid and the style sheet.

void TQueryStatDesignView::FillFieldGrid()
{
    const TOrviListFieldManager &fields = FTemplateForm->FieldList();
    // Going down to the header row first discards the old rows together with their Data pointers,
    // which may point to fields that no longer exist.
    gridField->SetRowCount(1);
    gridField->SetRowCount(fields.Count() + 1);
    for (int i = 0; i < fields.Count(); ++i) {
        // Bound before the row is filled, because FillFieldRow finds the style column by this
        // pointer to decide on the hidden tick.
        BindStyleColumn(gridTempStyle->FixedColCount() + i, *fields.Items(i));
        FillFieldRow(i + 1, *fields.Items(i));
    }
}

// A loaded sheet can have fewer columns than there are fields. The fields left over stay unbound,
// StyleColOf gives -1 for them and their edits then change the template alone. The pointer is
// borrowed; the field manager owns the field.
void TQueryStatDesignView::BindStyleColumn(int ACol, TOrviListField &AField)
{
    if (ACol < gridTempStyle->ColCount())
        gridTempStyle->GetColumns(ACol).Data = &AField;
}

void TQueryStatDesignView::FillFieldRow(int ARow, TOrviListField &AField)
{
    gridField->GetRowObject(ARow).Data = &AField;
    gridField->GetCells(fcCaption, ARow).SetAsString(AField.Caption());
    gridField->GetCells(fcExpression, ARow).SetAsString(AField.Expression);
    gridField->GetCells(fcFieldType, ARow).SetAsString(TOrviFieldTypeHelper::GetFieldTypeCaption(AField.FieldType()));
    gridField->GetCells(fcWidth, ARow).SetAsString(QString::number(AField.Width));
    // Ticked means hidden: what the saved list shows is the style column's visibility.
    const int col = StyleColOf(&AField);
    gridField->GetCheckBoxCells(fcHide, ARow).SetChecked(col >= 0 ? !gridTempStyle->GetColVisible(col) : !AField.Visible);
    // value gives an empty text for a number outside the list, where an index operator would run
    // past its end.
    gridField->GetCells(fcSort, ARow).SetAsString(QueryStatDesignViewP::SortCaptions.value(AField.SortType));
    gridField->GetCells(fcAggFunc, ARow).SetAsString(QueryStatDesignViewP::AggCaptions.value(AField.AggFunc));
}

// Null for the header row 0 and for rows outside the grid. Callers rely on this and pass in
// neighbour rows or 0 without checking them first.
TOrviListField *TQueryStatDesignView::RowField(int ARow) const
{
    if (ARow < 1 || ARow >= gridField->RowCount())
        return nullptr;
    return static_cast<TOrviListField *>(gridField->GetRowObject(ARow).Data);
}

// Searches by pointer and not by position, since the columns can stand in another order than the
// fields after the header dialog. The null test in the loop matters: without it a null field would
// match the first unbound column.
int TQueryStatDesignView::StyleColOf(const TOrviListField *AField) const
{
    for (int col = gridTempStyle->FixedColCount(); AField && col < gridTempStyle->ColCount(); ++col)
        if (gridTempStyle->GetColumns(col).Data == AField)
            return col;
    return -1;
}

// The way back from a sheet column to a grid row, with 0 for "none": fixed columns and columns out
// of range give 0 directly, and an IndexOf of -1 becomes 0 by the + 1. Row 0 is the header, so
// RowField turns it into null.
int TQueryStatDesignView::FieldRowOfStyleCol(int ACol) const
{
    if (ACol < gridTempStyle->FixedColCount() || ACol >= gridTempStyle->ColCount())
        return 0;
    const auto *field = static_cast<const TOrviListField *>(gridTempStyle->GetColumns(ACol).Data);
    return FTemplateForm->FieldList().IndexOf(field) + 1;
}

// Writes one edited cell into the field and, for caption, width and visibility, on into the style
// column. styleCol is -1 when the sheet has no column for the field, and the sheet is then left
// alone.
void TQueryStatDesignView::FieldCellChanged(int ACol, int ARow)
{
    TOrviListField *field = RowField(ARow);
    if (!field)
        return;
    const QString text = gridField->GetCells(ACol, ARow).GetAsString().trimmed();
    const int styleCol = StyleColOf(field);
    if (ACol == fcCaption) {
        CaptionChanged(*field, ARow);
    } else if (ACol == fcFieldType) {
        field->SetFieldType(TOrviFieldTypeHelper::GetFieldType(text));
    } else if (ACol == fcWidth) {
        field->Width = text.toInt();
        if (styleCol >= 0)
            gridTempStyle->SetColWidths(styleCol, field->Width);
    } else if (ACol == fcHide) {
        field->Visible = !gridField->GetCheckBoxCells(ACol, ARow).Checked();
        if (styleCol >= 0)
            gridTempStyle->SetColVisible(styleCol, field->Visible);
    } else if (ACol == fcSort) {
        // indexOf gives -1 for a text that is not in the list, such as an emptied cell, and max
        // turns that into 0, "不排序". "降序" gives 2. The aggregate below falls back to "无" in the
        // same way.
        field->SortType = std::max(0, int(QueryStatDesignViewP::SortCaptions.indexOf(text)));
    } else if (ACol == fcAggFunc) {
        field->AggFunc = TOrviAggFunc(std::max(0, int(QueryStatDesignViewP::AggCaptions.indexOf(text))));
    }
    Changed();
}

void TQueryStatDesignView::CaptionChanged(TOrviListField &AField, int ARow)
{
    TGxCell &cell = gridField->GetCells(fcCaption, ARow);
    const QString typed = cell.GetAsString().trimmed();
    const QString caption = TOrviNameHelper::FixedName(typed);
    AField.BareSetCaption(caption);
    // Compared with the raw cell text, not the trimmed one, so a cell holding " abc " is rewritten
    // as well. The scope keeps that write from coming back here as another edit.
    if (caption != cell.GetAsString()) {
        const TOrviViewUpdateScope update(*this);
        cell.SetAsString(caption);
    }
    SetHeaderTitle(StyleColOf(&AField), caption);
}

void TQueryStatDesignView::SetHeaderTitle(int AStyleCol, const QString &ATitle)
{
    // Only a plain one-row header follows the field; a designed one stays.
    if (AStyleCol < 0 || gridTempStyle->FixedRowCount() != 1)
        return;
    TGxCell &header = gridTempStyle->GetCells(AStyleCol, 0);
    // The bounds count cells. A title merged over two columns has a width of 2 and belongs to no
    // single field, so it keeps its text.
    if (gridTempStyle->GetCellBounds(header).width() == 1)
        header.SetAsString(ATitle);
}

// Carries a width changed in the sheet into the field and its grid row. The scope stops the
// written cell from running FieldCellChanged, which would set the same column width again. A fixed
// column has no field and is ignored.
void TQueryStatDesignView::StyleColWidthChanged(int ACol)
{
    const int row = FieldRowOfStyleCol(ACol);
    if (TOrviListField *field = RowField(row)) {
        field->Width = gridTempStyle->GetColWidths(ACol);
        const TOrviViewUpdateScope update(*this);
        gridField->GetCells(fcWidth, row).SetAsString(QString::number(field->Width));
        Changed();
    }
}

void TQueryStatDesignView::AlignStyleColumns(int AAlign)
{
    const QRect selection = gridTempStyle->Selection().Bounds();
    // The selection may begin in the fixed columns, so the loop starts no further left than the
    // first field column. right() is inclusive: a selection of columns 2 and 3 has left 2, width 2
    // and right 3. The alignment is set on the column style, not on single cells.
    for (int col = std::max(selection.left(), gridTempStyle->FixedColCount()); col <= selection.right(); ++col)
        gridTempStyle->GetColumns(col).Style().SetHorzAlign(TGxGridHorzAlign(AAlign));
    gridTempStyle->update();
    Changed();
}

void TQueryStatDesignView::EditColumnStyle()
{
    const QRect selection = gridTempStyle->Selection().Bounds();
    // Stretches the selection over the full height of its columns, header included, before the
    // dialog opens, so that the style is chosen for whole columns and not for the few cells that
    // were marked.
    gridTempStyle->Selection().Select(QRect(selection.left(), 0, selection.width(), gridTempStyle->RowCount()), false);
    if (TGxGridStyleDialog::Execute(*gridTempStyle))
        Changed();
}

void TQueryStatDesignView::EditHeader()
{
    if (!TSheetSettingView::Execute(gridTempStyle))
        return;
    // Titles go back to the fields from a header of at most one row. With more rows, row 0 may
    // hold group titles that would overwrite the captions.
    if (gridTempStyle->FixedRowCount() <= 1)
        SyncHeaderTitles();
    Changed();
}

// Here the sheet leads, the reverse of CaptionChanged: the title becomes the field's caption, and
// the field moves to the position of its column. The closing FillFieldGrid rebuilds the rows in
// the new order and binds the columns again.
void TQueryStatDesignView::SyncHeaderTitles()
{
    const TOrviViewUpdateScope update(*this);
    TOrviListFieldManager &fields = FTemplateForm->FieldList();
    for (int col = gridTempStyle->FixedColCount(); col < gridTempStyle->ColCount(); ++col) {
        auto *field = static_cast<TOrviListField *>(gridTempStyle->GetColumns(col).Data);
        TGxCell &header = gridTempStyle->GetCells(col, 0);
        // Unbound columns and merged titles name no single field, so neither caption nor position
        // is taken from them.
        if (!field || gridTempStyle->GetCellBounds(header).width() != 1)
            continue;
        field->BareSetCaption(header.GetAsString());
        // With one fixed column, column 3 becomes list position 2. Going from left to right
        // matters: when each column has its field, positions further left are already settled and
        // a later field is moved in behind them.
        fields.Move(fields.IndexOf(field), col - gridTempStyle->FixedColCount());
    }
    FillFieldGrid();
}

void TQueryStatDesignView::PrepareStylePrint()
{
    TVornSheetPageSetup &setup = gridTempStyle->PageSetup();
    setup.CenterHorzAlign = false;
    TGxPrintGridRange &range = setup.PrintRange();
    range.SetIsPrintAll(false);
    // The header rows are printed as title rows and so are left out of the body. With a two-row
    // header the titles are rows 0 and 1 and the body starts at row 2.
    range.TopRow = gridTempStyle->FixedRowCount();
    range.TopTitleRow = 0;
    range.TopTitleRowCount = gridTempStyle->FixedRowCount();
    printer1->SetGrid(gridTempStyle);
    if (printer1->DocumentName.isEmpty())
        printer1->DocumentName = FTemplateForm->GetName();
}

// Makes a plain sheet of one header row and one data row, with a column for each field beside the
// leading one: three fields give four columns. Whatever was designed before is cleared. The
// columns are bound at once, so StyleColOf works on the new sheet.
void TQueryStatDesignView::ResetStyleGrid()
{
    const TOrviListFieldManager &fields = FTemplateForm->FieldList();
    TVornDataGrid &grid = *gridTempStyle;
    grid.ClearAll();
    grid.SetColCount(fields.Count() + 1);
    grid.SetRowCount(2);
    for (int i = 0; i < fields.Count(); ++i) {
        TOrviListField &field = *fields.Items(i);
        const int col = grid.FixedColCount() + i;
        grid.GetCells(col, 0).SetAsString(field.Caption());
        grid.SetColWidths(col, field.Width);
        BindStyleColumn(col, field);
    }
}

// The style column is added and bound before the grid row, because FillFieldRow reads the hidden
// state from it. A sheet of four columns gets the new field at index 4.
void TQueryStatDesignView::AddFieldRow(TOrviListField &AField)
{
    const int col = gridTempStyle->ColCount();
    gridTempStyle->SetColCount(col + 1);
    gridTempStyle->GetCells(col, 0).SetAsString(AField.Caption());
    gridTempStyle->SetColWidths(col, AField.Width);
    BindStyleColumn(col, AField);
    const TOrviViewUpdateScope update(*this);
    gridField->SetRowCount(gridField->RowCount() + 1);
    FillFieldRow(gridField->RowCount() - 1, AField);
}

void TQueryStatDesignView::AddField()
{
    if (!EnsureDataSrc() || !TQueryStatDesignHooks::FieldExpressionEditor)
        return;
    TOrviListFieldManager &fields = FTemplateForm->FieldList();
    // The field joins the template before the editor opens and is taken out, and so freed, when
    // the editor is cancelled. Grid and sheet learn of it after the confirmation, so a cancel has
    // nothing to undo there. The true tells the editor that the field is new.
    TOrviListField *field = fields.AddField();
    if (!TQueryStatDesignHooks::FieldExpressionEditor(*this, *field, true)) {
        fields.Remove(field);
        return;
    }
    AddFieldRow(*field);
    Changed();
}

// The editor changes the field itself, so after a confirmation only the expression cell has to be
// refreshed, inside a scope so that it does not count as another edit.
void TQueryStatDesignView::EditFieldExpression(int ARow)
{
    TOrviListField *field = RowField(ARow);
    if (!field || !EnsureDataSrc() || !TQueryStatDesignHooks::FieldExpressionEditor)
        return;
    if (!TQueryStatDesignHooks::FieldExpressionEditor(*this, *field, false))
        return;
    const TOrviViewUpdateScope update(*this);
    gridField->GetCells(fcExpression, ARow).SetAsString(field->Expression);
    Changed();
}

void TQueryStatDesignView::DeleteFields()
{
    std::vector<std::int32_t> rows;
    TGridBaseImp::GetSelectRows(*gridField, rows);
    // Rows are deleted from the bottom up, so a deletion does not shift the rows still to come:
    // with 2 and 5 selected, 5 goes first and 2 stays valid. The sorting also puts repeated rows
    // side by side, which unique needs.
    std::sort(rows.begin(), rows.end(), std::greater<>());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    // Every selected field is known before the first is freed.
    std::vector<std::pair<int, TOrviListField *>> chosen;
    for (const std::int32_t row : rows)
        if (TOrviListField *field = RowField(row))
            chosen.emplace_back(row, field);
    const TOrviViewUpdateScope update(*this);
    for (const auto &[row, field] : chosen) {
        if (FTemplateForm->FieldList().IndexOf(field) < 0) {
            ShowHintMsg(QStringLiteral("删除失败！"), QStringLiteral("提示"));
            continue;
        }
        // The style column is found through the field's pointer, so it has to go before Remove
        // frees the field. The column and the row both hold that pointer and must not outlive it.
        if (const int col = StyleColOf(field); col >= 0)
            gridTempStyle->DeleteCol(col, 1);
        gridField->DeleteRow(row, 1);
        FTemplateForm->FieldList().Remove(field);
    }
    // Brings the cursor back when its row is gone. After deleting the last of three fields the
    // grid has 3 rows, and a cursor still on row 3 moves to row 2. With the header alone left
    // there is no row to move to.
    if (gridField->RowCount() > 1 && gridField->CurRow() >= gridField->RowCount())
        gridField->ChangeCurrent(QPoint(gridField->CurCol(), gridField->RowCount() - 1), true, true);
    Changed();
}

// Swaps a field with its neighbour in the list, the sheet and the grid. RowField gives null for a
// neighbour beyond either end, so moving the top row up or the bottom row down does nothing. Fewer
// than 3 rows means fewer than two fields.
void TQueryStatDesignView::MoveField(int ARow, bool IsUp)
{
    const int other = IsUp ? ARow - 1 : ARow + 1;
    TOrviListField *field = RowField(ARow);
    TOrviListField *neighbour = RowField(other);
    if (gridField->RowCount() < 3 || !field || !neighbour)
        return;
    TOrviListFieldManager &fields = FTemplateForm->FieldList();
    fields.Move(fields.IndexOf(field), fields.IndexOf(neighbour));
    const int col = StyleColOf(field);
    const int otherCol = StyleColOf(neighbour);
    // The sheet follows when both fields have a column in it. Otherwise the list and the grid
    // change without it.
    if (col >= 0 && otherCol >= 0) {
        gridTempStyle->MoveCol(col, otherCol);
        gridTempStyle->ChangeCurrent(QPoint(otherCol, gridTempStyle->CurRow()), true, true);
    }
    const TOrviViewUpdateScope update(*this);
    // The two rows are filled crosswise, which swaps their texts and their Data pointers without
    // moving grid rows. For row 3 moved up, row 3 now shows the neighbour and row 2 the moved
    // field, and the cursor goes along to row 2.
    FillFieldRow(ARow, *neighbour);
    FillFieldRow(other, *field);
    gridField->ChangeCurrent(QPoint(gridField->CurCol(), other), true, true);
    Changed();
}

void TQueryStatDesignView::SelectFieldRow(int ARow)
{
    // The page is switched first because the checks can find a faulty row while another tab is in
    // front.
    pgcContent->setCurrentWidget(tsField);
    gridField->ChangeCurrent(QPoint(fcCaption, ARow), true, true);
}

// Pivot views.

void TQueryStatDesignView::FillPivotGrid()
{
    const TOrviPivotTableConfigManager &views = FTemplateForm->PivotTableConfigManager();
    const TOrviViewUpdateScope update(*this);
    gridPivotTableConfig->SetRowCount(1);
    gridPivotTableConfig->SetRowCount(views.Count() + 1);
    for (int i = 0; i < views.Count(); ++i) {
        TOrviPivotTableConfig &view = views.Items(i);
        gridPivotTableConfig->GetRowObject(i + 1).Data = &view;
        gridPivotTableConfig->GetCells(1, i + 1).SetAsString(view.Caption());
        gridPivotTableConfig->GetCheckBoxCells(2, i + 1).SetChecked(views.DefualtView() == &view);
    }
}

TOrviPivotTableConfig *TQueryStatDesignView::PivotRowConfig(int ARow) const
{
    if (ARow < 1 || ARow >= gridPivotTableConfig->RowCount())
        return nullptr;
    return static_cast<TOrviPivotTableConfig *>(gridPivotTableConfig->GetRowObject(ARow).Data);
}

// Ticking a row makes its config the default; clearing the tick of the current default leaves
// none, and BeforeSaveForm then picks the first. The whole grid is refilled because a new default
// also unticks another row, and because FixedName may have altered the typed caption.
void TQueryStatDesignView::PivotCellChanged(int ACol, int ARow)
{
    TOrviPivotTableConfig *view = PivotRowConfig(ARow);
    if (!view)
        return;
    TOrviPivotTableConfigManager &views = FTemplateForm->PivotTableConfigManager();
    if (ACol == 1) {
        view->SetCaption(TOrviNameHelper::FixedName(gridPivotTableConfig->GetCells(1, ARow).GetAsString().trimmed()));
    } else if (gridPivotTableConfig->GetCheckBoxCells(2, ARow).Checked()) {
        views.SetDefualtView(view);
    } else if (views.DefualtView() == view) {
        views.SetDefualtView(nullptr);
    }
    FillPivotGrid();
    Changed();
}

void TQueryStatDesignView::AddPivotConfig()
{
    std::vector<TOrviField *> fields;
    for (TOrviListField *field : FTemplateForm->FieldList())
        fields.push_back(field);
    // The new config stays with this method until the dialog is confirmed. A cancel frees it and
    // leaves the template untouched. The field helper is set before the dialog, which already
    // works on the config.
    auto view = std::make_unique<TOrviPivotTableConfig>();
    view->InitFieldHelper(FTemplateForm.get());
    if (!TPivotTableConfigView::Execute(fields, *view))
        return;
    FTemplateForm->PivotTableConfigManager().Add(std::move(view));
    FillPivotGrid();
    Changed();
}

// The dialog works directly on the config of the current row. The header row, which is current
// when the grid is empty, gives null and leads to the hint.
void TQueryStatDesignView::EditPivotConfig()
{
    TOrviPivotTableConfig *view = PivotRowConfig(gridPivotTableConfig->CurRow());
    if (!view) {
        ShowHintMsg(QStringLiteral("请先添加配置再编辑"), QStringLiteral("提示"));
        return;
    }
    std::vector<TOrviField *> fields;
    for (TOrviListField *field : FTemplateForm->FieldList())
        fields.push_back(field);
    if (!TPivotTableConfigView::Execute(fields, *view))
        return;
    FillPivotGrid();
    Changed();
}

void TQueryStatDesignView::DeletePivotConfigs()
{
    std::vector<std::int32_t> rows;
    TGridBaseImp::GetSelectRows(*gridPivotTableConfig, rows);
    // The configs are collected before the first one is removed, since the rows go on pointing to
    // removed configs until FillPivotGrid. A row selected twice is taken once, so no config is
    // removed a second time. An empty choice ends without the question.
    std::vector<TOrviPivotTableConfig *> chosen;
    for (const std::int32_t row : rows)
        if (TOrviPivotTableConfig *view = PivotRowConfig(row); view && std::ranges::count(chosen, view) == 0)
            chosen.push_back(view);
    if (chosen.empty() || !QueryYesNoMsg(QStringLiteral("是否要删除选中项?"), QStringLiteral("询问")))
        return;
    for (TOrviPivotTableConfig *view : chosen)
        FTemplateForm->PivotTableConfigManager().Remove(view);
    FillPivotGrid();
    Changed();
}

void TQueryStatDesignView::MovePivotConfig(int ARow, bool IsUp)
{
    const int other = IsUp ? ARow - 1 : ARow + 1;
    if (!PivotRowConfig(ARow) || !PivotRowConfig(other))
        return;
    // Grid rows start at 1 and configs at 0: moving row 3 up exchanges the configs 2 and 1.
    // Neighbours outside the grid were refused above. The cursor follows the moved config
    // afterwards.
    FTemplateForm->PivotTableConfigManager().Exchange(ARow - 1, other - 1);
    FillPivotGrid();
    gridPivotTableConfig->ChangeCurrent(QPoint(gridPivotTableConfig->CurCol(), other), true, true);
    Changed();
}

// The filter, the data sources and the other editors.

void TQueryStatDesignView::EditFilter()
{
    if (!EnsureDataSrc() || !TQueryStatDesignHooks::FilterEditor)
        return;
    // The editor gets a copy, so a cancelled dialog leaves the template's filter as it was.
    QString filter = FTemplateForm->Filter;
    if (!TQueryStatDesignHooks::FilterEditor(*this, filter))
        return;
    FTemplateForm->Filter = filter;
    mmoFilter->setPlainText(filter);
    Changed();
}

// Builds the data source view once. When Build throws, the warning is shown here,
// FDataSrcDefineView stays empty and the next visit to the tab tries again.
void TQueryStatDesignView::EnsureDataSrcView()
{
    if (FDataSrcDefineView)
        return;
    try {
        if (!FTemplateTableLoader) {
            // Kept as a member because the view is given a reference to the loader and goes on
            // living after this method.
            FTemplateTableLoader = std::make_unique<TOrviTemplateTableLoader>();
            FTemplateTableLoader->Init(CreateBizPageService());
        }
        TOrviJoinOnDataSrcDefine &config = FTemplateForm->DataSrcConfigEx();
        // Building the view can alter the definition it is given. Comparing its JSON before and
        // after catches that and marks the template as changed, even though the user has not
        // edited anything.
        const QString before = config.SaveToJson()->AsJson();
        // A statistics has no tables of its own to join.
        FDataSrcDefineView = TJoinOnDataSrcDefineView::Build(*tsDataSrc, nullptr, config, *FTemplateTableLoader, {});
        FDataSrcDefineView->setWindowTitle(QStringLiteral("数据源设置"));
        tsDataSrc->layout()->addWidget(FDataSrcDefineView);
        FDataSrcDefineView->OnChanged = [this](TOrviBaseDlg *) { Changed(); };
        if (config.SaveToJson()->AsJson() != before)
            Changed();
    } catch (const std::exception &E) {
        ShowWarningMsg(QStringLiteral("加载数据源出错") + ExceptionMessage(E), QStringLiteral("警告"));
    }
}

// Answers true when the source view already exists and holds a source. In the other cases it
// brings up the data source tab and answers false, and the caller drops its action, which the user
// then starts again from there.
bool TQueryStatDesignView::EnsureDataSrc()
{
    StopFormEdit();
    if (FDataSrcDefineView && FTemplateForm->DataSrcConfigEx().Count() > 0)
        return true;
    pgcContent->setCurrentWidget(tsDataSrc);
    if (FTemplateForm->DataSrcConfigEx().Count() == 0)
        ShowHintMsg(QStringLiteral("请选添加数据源!"), QStringLiteral("提示"));
    // Switching the tab builds the view through PageChanged, but no signal comes when the tab was
    // already in front. This call covers that case and does nothing if the view exists.
    EnsureDataSrcView();
    return false;
}

// Open edits are ended before the dialog, so that it reads the values just typed and not the
// earlier ones. The other editors below do the same.
void TQueryStatDesignView::EditTemplateInfo(int APage)
{
    TOrviTableMap &catalog = GetCatalogTreeTable();
    StopFormEdit();
    if (TStatTemplateInfoView::Execute(CreateBizPageService(), &catalog, TOrviStatTemplatePageType(APage), *FTemplateForm,
                                       &MasterExpressView()))
        Changed();
}

TExpressView &TQueryStatDesignView::MasterExpressView()
{
    // Over the result fields: the row styles and the lock condition speak of
    // "本表单" and the statistics' columns.
    if (!FMasterExpressView)
        FMasterExpressView = TOrviExpressViewBuilder::CreateSelfFormExpressView(nullptr, CreateBizPageService(), *FTemplateForm,
                                                                               etClientValue, true);
    return *FMasterExpressView;
}

void TQueryStatDesignView::EditClientFormula()
{
    if (!TOrviTemplateDesignerHooks::ClientFormulaEditor)
        return;
    StopFormEdit();
    // Made at the first use and kept, so later openings of the editor use the same helper. param
    // holds borrowed pointers to it and to the template, both members that outlive the call.
    if (!FDataSpecHelper) {
        FDataSpecHelper = std::make_unique<TOrviDataSpecHelper>();
        FDataSpecHelper->InitPageService(CreateBizPageService());
    }
    TOrviClientFormulaViewParam param;
    param.Caller = this;
    // A bit set with one bit for each capability; here just the one for lcbCommitNewForm is on.
    param.Capablitys = TOrviLogicCapablitys(1) << lcbCommitNewForm;
    param.DataSpecHelper = FDataSpecHelper.get();
    param.ClientFormula = FTemplateForm->ClientFormula();
    param.BizTemplate = FTemplateForm.get();
    param.PrivilegeManager = &FTemplateForm->PrivilegeManager();
    param.BizPageService = CreateBizPageService();
    if (TOrviTemplateDesignerHooks::ClientFormulaEditor(param, nullptr, nullptr))
        Changed();
}

void TQueryStatDesignView::EditPrivileges()
{
    LoadSrcTemplate();
    TOrviTableMap *roleTable = nullptr;
    TOrviTableMap *policyTable = nullptr;
    // The role and policy tables come from the source template. Without them there is nothing to
    // grant, and the editor does not open.
    if (!TOrviSrcTemplateHelper::FindPrivilegeTables(*FSrcTemplate, roleTable, policyTable))
        return;
    StopFormEdit();
    if (TUserTemplatePrivilegeView::Execute(CreateBizPageService(), FTemplateForm.get(), 3, nullptr, policyTable,
                                            roleTable, FTemplateForm->PrivilegeManager()))
        Changed();
}

void TQueryStatDesignView::OpenFormList()
{
    // CanClose is asked after the opener is known to exist, so a designer without one does not
    // trouble the user with closing questions.
    if (!TOrviTemplateDesignerHooks::FormOpener || !CanClose())
        return;
    TOrviTemplateDesignerHooks::FormOpener(*this, TOrviFormUrl::GetFormListUri(nullptr, *this, FTemplateForm->GetName()));
}

// Ends the cell edits that are still open, so the template is up to date for whoever reads it
// next. The parameter view is missing until its tab has been opened.
void TQueryStatDesignView::StopFormEdit()
{
    gridField->HideEditor(true);
    if (FParamView)
        FParamView->FinishEdit();
}

// Saving.

bool TQueryStatDesignView::CheckForm()
{
    TOrviTableMap &catalog = GetCatalogTreeTable();
    return CheckColumnNames() && CheckUniqueColumnNames() &&
           TStatTemplateInfoView::CheckTemplateInfo(CreateBizPageService(), &catalog, *FTemplateForm, &MasterExpressView()) &&
           CheckDataSrc() &&
           (!FParamView || FParamView->CheckParamInfo());
}

bool TQueryStatDesignView::CheckColumnNames()
{
    for (int row = 1; row < gridField->RowCount(); ++row) {
        if (gridField->GetCells(fcCaption, row).GetAsString().trimmed().isEmpty()) {
            SelectFieldRow(row);
            // Row 0 is the header, so the row number equals the field's place counted from 1 and
            // can be shown to the user as it is.
            ShowHintMsgFmt(QStringLiteral("第%1行列名不能为空!请检查!"), QStringLiteral("提示"), row);
            return false;
        }
    }
    return true;
}

bool TQueryStatDesignView::CheckUniqueColumnNames()
{
    QStringList seen;
    for (int row = 1; row < gridField->RowCount(); ++row) {
        const QString name = gridField->GetCells(fcCaption, row).GetAsString().trimmed();
        // Names that differ in case alone, such as Total and total, count as the same. CheckForm
        // has refused empty names before this, so two blank captions are not reported here as
        // duplicates.
        if (seen.contains(name, Qt::CaseInsensitive)) {
            SelectFieldRow(row);
            ShowHintMsgFmt(QStringLiteral("存在相同的数据项名[%1],请检查!"), QStringLiteral("提示"), name);
            return false;
        }
        seen << name;
    }
    return true;
}

bool TQueryStatDesignView::CheckDataSrc()
{
    // The tab is brought up first, so that a complaint from the view's Save appears beside the
    // data it concerns. Without a built view there are no pending edits, and the sources as read
    // are enough.
    pgcContent->setCurrentWidget(tsDataSrc);
    if (FTemplateForm->DataSrcConfigEx().Count() > 0)
        return !FDataSrcDefineView || FDataSrcDefineView->Save();
    ShowHintMsg(QStringLiteral("未添加数据源，请先添加"), QStringLiteral("提示"));
    AddField();
    return false;
}

void TQueryStatDesignView::BeforeSaveForm()
{
    // The field names are put in order before BuildTableMap, so that the table map is built over
    // the final names and matches the fields that are saved.
    FTemplateForm->FieldList().FixedUpFieldName();
    FTemplateForm->SetIsSingleTemp(true);
    FTemplateForm->BuildTableMap(*gridTempStyle);
    TOrviPivotTableConfigManager &views = FTemplateForm->PivotTableConfigManager();
    // A template with pivot configs is not saved without a default: when the user has cleared the
    // tick, the first config takes its place.
    if (views.Count() > 0 && !views.DefualtView())
        views.SetDefualtView(&views.Items(0));
}

// Supplies the template's JSON under either of the two names; other names answer false. The text
// is made at the moment of asking, so it includes what BeforeSaveForm has changed by then.
bool TQueryStatDesignView::FindData(const QString &AName, TGxFormulaValue &AData)
{
    if ((AName != u"formJson" && AName != u"x-orvi-form-data") || !FTemplateForm)
        return false;
    AData = TGxFormulaValue();
    AData.ValueType = fvString;
    AData.VString = FTemplateForm->SaveToJsonStr();
    return true;
}

std::unique_ptr<QIODevice> TQueryStatDesignView::GetStyleStream(const QString &, QString &AContentType,
                                                                QString &AFileName)
{
    auto stream = std::make_unique<QBuffer>();
    stream->open(QIODevice::ReadWrite);
    gridTempStyle->SaveToStream(*stream, true);
    // After writing, the buffer stands at its end, and a reader would get no data. Going back to
    // the start lets the caller, who takes over the stream, read the whole sheet.
    stream->seek(0);
    AContentType = QStringLiteral("application/x-orvi-style-vorn");
    AFileName = FTemplateForm->GetName() + QStringLiteral(".vorn");
    return stream;
}

TOrviBaseTemplate &TQueryStatDesignView::PostTemplate()
{
    TOrviTemplateAnswer answer(*FTemplateForm);
    TOrviFormSaver::SaveTemplate(*this, answer);
    return *FTemplateForm;
}

// Refills the page from the template as it stands after the save and binds rows and columns to its
// current fields. The source and parameter views are handed their parts again if they exist; one
// built later reads them by itself.
void TQueryStatDesignView::UpdateAfterSave()
{
    FillView();
    UpdateCaption(QStringLiteral("查询统计:") + FTemplateForm->GetName());
    actDebug->setVisible(true);
    if (FDataSrcDefineView)
        FDataSrcDefineView->UpdateDataSrcDefine(FTemplateForm->DataSrcConfigEx());
    if (FParamView)
        FParamView->UpdateParamView(&FTemplateForm->GetParamManager());
}

void TQueryStatDesignView::BroadcastTemplateSaved(const TOrviBaseTemplate &ATemplate)
{
    // An empty FOldTemplateName marks a template saved for the first time, which has no open pages
    // under an earlier name. The base class broadcast is for the later saves.
    if (!FOldTemplateName.isEmpty()) {
        TOrviTemplateDesignBaseView::BroadcastTemplateSaved(ATemplate);
        return;
    }
    // A first save only tells its catalogue.
    try {
        TOrviBizViewMsgBroadcaster broadcaster;
        InitViewBroadcaster(broadcaster);
        if (!ATemplate.CatalogID.isEmpty())
            broadcaster.BroadcastUpdateCatalog(QStringLiteral("folder"), ATemplate.CatalogID);
    } catch (const std::exception &) {
        // The template is saved; the other pages catch up when they reload.
    }
}

void TQueryStatDesignView::DoObserveViewMsg(const TOrviBizViewBroadcastMsg &AMsg)
{
    TOrviTemplateDesignBaseView::DoObserveViewMsg(AMsg);
    // Of interest here is the deletion of the template being edited, so a page that is not loaded
    // or was not saved yet ignores the message. The type test also makes the cast below valid.
    if (!IsLoad() || FOldTemplateName.isEmpty() || AMsg.GetMsgType() != bctDelTemplate)
        return;
    if (static_cast<const TOrviDelTempateBroadcastMsg &>(AMsg).FTemplateName == FOldTemplateName) {
        // Set before CloseView, so that the closing already knows the template was deleted.
        SetHasDelCmd(true);
        CloseView();
    }
}

void RegisterQueryStatDesignView()
{
    RegisterContentTypeView<TQueryStatDesignView>();
}
