/*
 * Builds the process designer page and keeps the BPMN drawing in step with the business
 * definitions, which are joined to it by element id. Palette actions, page buttons and element
 * selection run through Guarded, so they do nothing during an update or before a rule is loaded. A
 * selection goes from the project's callback to the shape type manager, whose procedure fetches
 * the element's definition and fills its page. Edits to start templates and flow conditions go
 * into the definition and call Changed; edits to the drawing are also found at idle by comparing
 * BPMN text. The start event's form template is shared by the start and task pages.
 */
#include "ProcessRuleView.h"

#include "BizFormulaManageView.h"
#include "ErrorView.h"
#include "ExpressView.h"
#include "GxBasicGraphicContext.h"
#include "GxCustomDataGrid.h"
#include "OrviBPMNBase.h"
#include "OrviBPMNFlow.h"
#include "OrviBPMNProject.h"
#include "OrviBPMNShapeTypeManager.h"
#include "OrviBizContentProcess.h"
#include "OrviBizFormula.h"
#include "OrviCatalogSelector.h"
#include "OrviDataSpecHelper.h"
#include "OrviDateTimeEdit.h"
#include "OrviDesignerScopes_p.h"
#include "OrviDrawPanel.h"
#include "OrviExpressViewBuilder.h"
#include "OrviFieldMap.h"
#include "OrviMessageLayer.h"
#include "OrviNameValueItem.h"
#include "OrviProcessBizEventViewControllers.h"
#include "OrviProcessRuleDefine.h"
#include "OrviSrcTemplate.h"
#include "OrviTableMap.h"
#include "OrviTaskBizDefine.h"
#include "OrviTemplateBuffer.h"
#include "OrviTemplateSelectView.h"
#include "OrviUserTemplate.h"
#include "OrviVariableConfigHelper.h"
#include "ProcessTaskView.h"
#include "WidgetKit.h"

#include <QtCore/QAbstractEventDispatcher>
#include <QtCore/QEvent>
#include <QtGui/QAction>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <set>

namespace ProcessRuleViewP {

// Takes the flow's id, not the condition's text: the text stays in the connection definition, and
// the drawing carries just this call that names the flow.
const QString ConditionFormat = QStringLiteral(
    "${var_orvi_flowListeren.isCondition('%1',var_orvi_processTemplateId,var_orvi_processDefinitionId,"
    "var_orvi_varMap,var_orvi_current_account)}");
const QString ConditionExpressionName = QStringLiteral("conditionExpression");

// The inner edit is read-only, so its text changes through SetText alone and always stands for
// something chosen in a dialog. The caller still has to set OnButtonClick.
TOrviButtonEdit *AddButtonEdit(QWidget &AParent, QLayout &ALayout, const char *AName, const QString &AHint)
{
    auto *edit = new TOrviButtonEdit(&AParent);
    edit->setObjectName(QString::fromLatin1(AName));
    edit->Edit()->setReadOnly(true);
    edit->Edit()->setPlaceholderText(AHint);
    ALayout.addWidget(edit);
    return edit;
}

void AddNote(QWidget &AParent, QLayout &ALayout, const QString &ANote)
{
    WidgetKit::Laid(ALayout, WidgetKit::Label(AParent, QStringLiteral("说明:")));
    WidgetKit::Laid(ALayout, WidgetKit::Label(AParent, ANote))->setWordWrap(true);
}

// Gives 0 for a null shape or one without data. No palette type has that value (the lowest is
// 1001), so comparing the result with a type is simply false and callers need no null test of
// their own.
int BPMNTypeOf(IOrviBPMNShape *ABPMN)
{
    const TspRef<IOrviBPMNData> data = ABPMN ? ABPMN->GetBPMNData() : nullptr;
    return data ? data->GetBPMNType() : 0;
}

} // namespace ProcessRuleViewP

using namespace ProcessRuleViewP;

// The order matters: the project is built on FDrawPanel, so the controls come first, and
// HookProject needs the project. The widget pointers have no initial values, so nothing may touch
// them before CreateControls has run.
TProcessRuleView::TProcessRuleView(QWidget *AOwner)
    : TOrviTemplateDesignBaseView(AOwner), FBPMNShapeTypeManager(std::make_unique<TOrviBPMNShapeTypeManager>()),
      FCatalogSelector(std::make_unique<TOrviCatalogSelector>()),
      FVariableConfigHelper(std::make_unique<TOrviVariableConfigHelper>())
{
    setWindowTitle(QStringLiteral("流程定义"));
    CreateControls();
    FProject = std::make_unique<TOrviBPMNProject>(FDrawPanel);
    HookProject();
    CreateShapeTypes();
    FVariableConfigHelper->OnChanged = [this] { Changed(); };
    // Does not run inside Guarded, hence the same two tests here. Caption and id are stored
    // together so that they keep naming the same catalog.
    FCatalogSelector->OnSelectCatalog = [this](const QString &ACaption, const QString &AId) {
        if (GetUpdateCtrl().IsUpdating() || !FProcessRuleDefine)
            return;
        edtCatalog->SetText(ACaption);
        FProcessRuleDefine->Catalog = ACaption;
        FProcessRuleDefine->CatalogID = AId;
    };
    // The dispatcher emits this each time the event loop is about to wait, which is very often, so
    // DoApplicationIdle must return quickly when nothing moved. Passing this as context ends the
    // connection with the view.
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
            [this] { DoApplicationIdle(); });
}

// Members are destroyed in reverse order of declaration, which would take FProcessRuleDefine and
// FBPMNShapeTypeManager away before FProject. The project's callbacks use both, so it is released
// here while they still exist.
TProcessRuleView::~TProcessRuleView()
{
    // The project hears of the panel's shapes until it goes.
    FProject.reset();
}

// Skips the action silently during an update, when controls are being filled by code rather than
// by the user, and before a rule is loaded, so actions may use FProcessRuleDefine without a test.
// A std::exception is shown here, because it must not travel through Qt's event handling.
void TProcessRuleView::Guarded(const std::function<void()> &AAction)
{
    if (GetUpdateCtrl().IsUpdating() || !FProcessRuleDefine)
        return;
    try {
        AAction();
    } catch (const std::exception &E) {
        ShowException(E);
    }
}

// Controls.

void TProcessRuleView::CreateControls()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    tbMain = new QToolBar(this);
    tbMain->setObjectName(QStringLiteral("tbMain"));
    tbMain->setIconSize(QSize(32, 32));
    layout->addWidget(tbMain);
    auto *splitter = new QSplitter(Qt::Horizontal, this);
    layout->addWidget(splitter, 1);
    FDrawPanel = new TOrviDrawPanel(splitter);
    FDrawPanel->setObjectName(QStringLiteral("FDrawPanel"));
    FDrawPanel->SetNeedAxis(true);
    FDrawPanel->SetIsShowControlBox(true);
    FDrawPanel->SetStatus(ssDesign);
    splitter->addWidget(FDrawPanel);
    splitter->addWidget(CreateRulePanel(*splitter));
    // Index 0 is the draw panel, which takes the extra width when the window grows; the rule panel
    // beside it keeps its own.
    splitter->setStretchFactor(0, 1);
    CreateToolBar();
}

void TProcessRuleView::CreateToolBar()
{
    tbMain->addWidget(new QLabel(QStringLiteral("元素:"), tbMain));
    const std::pair<const char16_t *, int> palette[] = {{u"开始", pstStartEvent},
                                                        {u"任务", pstUserTask},
                                                        {u"时间事件", pstTimerEvent},
                                                        {u"判断", pstExclusiveGateway},
                                                        {u"结束", pstEndEvent}};
    for (const auto &[caption, type] : palette) {
        QAction *action = tbMain->addAction(QString::fromUtf16(caption));
        // The timer event has an action but it stays hidden; CreateShapeTypes registers no page or
        // delete procedure for that type.
        action->setVisible(type != pstTimerEvent);
        // The type is captured by value because palette is a local array, gone by the time the
        // action is triggered.
        connect(action, &QAction::triggered, this, [this, type = type] { Guarded([=, this] { AddPaletteShape(type); }); });
    }
    // An expanding empty widget pushes the actions added after it to the far end of the toolbar.
    auto *spacer = new QWidget(tbMain);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    tbMain->addWidget(spacer);
    connect(tbMain->addAction(QStringLiteral("删除")), &QAction::triggered, this,
            [this] { Guarded([this] { DeleteSelection(); }); });
    connect(tbMain->addAction(QStringLiteral("保存")), &QAction::triggered, this, [this] { Guarded([this] { Save(); }); });
    // Leaving is not guarded, so the page can be closed even when no rule was loaded.
    connect(tbMain->addAction(QStringLiteral("退出")), &QAction::triggered, this, [this] { CloseView(); });
}

QWidget *TProcessRuleView::CreateRulePanel(QWidget &AParent)
{
    auto *panel = new QWidget(&AParent);
    auto *layout = new QVBoxLayout(panel);
    auto *info = new QGroupBox(QStringLiteral("流程信息"), panel);
    auto *infoLayout = new QVBoxLayout(info);
    WidgetKit::Laid(*infoLayout, WidgetKit::Label(*info, QStringLiteral("名称:")));
    edtName = new QLineEdit(info);
    edtName->setObjectName(QStringLiteral("edtName"));
    edtName->setPlaceholderText(QStringLiteral("输入流程定义名称"));
    infoLayout->addWidget(edtName);
    // Filling the box from code emits textChanged as well; without this test that would count as
    // an edit by the user.
    connect(edtName, &QLineEdit::textChanged, this, [this] {
        if (!GetUpdateCtrl().IsUpdating())
            Changed();
    });
    WidgetKit::Laid(*infoLayout, WidgetKit::Label(*info, QStringLiteral("目录:")));
    edtCatalog = AddButtonEdit(*info, *infoLayout, "edtCatalog", QStringLiteral("双击选择目录"));
    edtCatalog->OnButtonClick = [this] { Guarded([this] { SelectCatalog(); }); };
    edtCatalog->Edit()->installEventFilter(this);
    connect(WidgetKit::Laid(*infoLayout, WidgetKit::Captioned<QPushButton>(*info, "btnPrivilege", QStringLiteral("权限设置"))),
            &QPushButton::clicked, this,
            [this] { Guarded([this] { EditPrivileges(); }); });
    btnPublish = WidgetKit::Laid(*infoLayout,
        WidgetKit::Captioned<QPushButton>(*info, "btnPublish", QStringLiteral("发布")));
    connect(btnPublish, &QPushButton::clicked, this, [this] { Guarded([this] { Publish(); }); });
    layout->addWidget(info);
    auto *element = new QGroupBox(QStringLiteral("元素信息"), panel);
    auto *elementLayout = new QVBoxLayout(element);
    lblElementTitle = WidgetKit::Laid(*elementLayout, WidgetKit::Label(*element, QStringLiteral("元素信息")));
    pgcElement = new QTabWidget(element);
    // The page follows the element selected in the drawing. With the tabs hidden, the user cannot
    // bring up a page that does not match FSelectBPMNId.
    pgcElement->tabBar()->hide();
    tsStartEvent = CreateStartEventPage();
    // Holds an empty layout until ShowTaskPage creates the task view in it.
    tsTask = new QWidget(pgcElement);
    new QVBoxLayout(tsTask);
    tsGateway = new QWidget(pgcElement);
    tsFlow = CreateFlowPage();
    tsProject = new QWidget(pgcElement);
    for (const auto &[page, caption] : {std::pair(tsStartEvent, u"开始事件"), std::pair(tsTask, u"任务"),
                                        std::pair(tsGateway, u"网关"), std::pair(tsFlow, u"连接线"),
                                        std::pair(tsProject, u"流程定义")})
        pgcElement->addTab(page, QString::fromUtf16(caption));
    elementLayout->addWidget(pgcElement, 1);
    layout->addWidget(element, 1);
    return panel;
}

QWidget *TProcessRuleView::CreateStartEventPage()
{
    auto *page = new QWidget(pgcElement);
    auto *layout = new QVBoxLayout(page);
    WidgetKit::Laid(*layout, WidgetKit::Label(*page, QStringLiteral("选择流程开始模板")));
    edtStartTemplate = AddButtonEdit(*page, *layout, "edtStartTemplate", QString());
    edtStartTemplate->OnButtonClick = [this] { Guarded([this] { SelectStartTemplate(); }); };
    connect(WidgetKit::Laid(*layout, WidgetKit::Captioned<QPushButton>(*page, "btnStartBizFormula", QStringLiteral("业务公式"))),
            &QPushButton::clicked, this,
            [this] { Guarded([this] { EditStartEventBizFormula(); }); });
    WidgetKit::Laid(*layout, WidgetKit::Label(*page, QStringLiteral("数据传递")));
    gridStartVariable = new TVornDataGrid(page);
    gridStartVariable->setObjectName(QStringLiteral("gridStartVariable"));
    layout->addWidget(gridStartVariable, 1);
    auto *buttons = new QHBoxLayout;
    // These two buttons work on whatever ShowStartEventPage last bound the helper to. They do not
    // call Changed themselves, since the helper's OnChanged does so.
    connect(WidgetKit::Laid(*buttons, WidgetKit::Captioned<QPushButton>(*page, "btnAddStartVariable", QStringLiteral("添加"))),
            &QPushButton::clicked, this,
            [this] { Guarded([this] { FVariableConfigHelper->Add(); }); });
    connect(WidgetKit::Laid(*buttons, WidgetKit::Captioned<QPushButton>(*page, "btnDelStartVariable", QStringLiteral("删除"))),
            &QPushButton::clicked, this,
            [this] { Guarded([this] { FVariableConfigHelper->Delete(); }); });
    layout->addLayout(buttons);
    AddNote(*page, *layout,
            QStringLiteral("开始流程后，会计算赋值表达式，并把结果保存到流程变量中，可以把这些值传递给后续任务的表单。"));
    return page;
}

QWidget *TProcessRuleView::CreateFlowPage()
{
    auto *page = new QWidget(pgcElement);
    auto *layout = new QVBoxLayout(page);
    WidgetKit::Laid(*layout, WidgetKit::Label(*page, QStringLiteral("当以下条件满足时向下执行")));
    // Read-only, so its text comes from SelectFlow and SetFlowCondition, and EditFlowCondition can
    // take it as the condition of the shown flow.
    mmoCondition = new QPlainTextEdit(page);
    mmoCondition->setObjectName(QStringLiteral("mmoCondition"));
    mmoCondition->setReadOnly(true);
    layout->addWidget(mmoCondition, 1);
    auto *buttons = new QHBoxLayout;
    connect(WidgetKit::Laid(*buttons, WidgetKit::Captioned<QPushButton>(*page, "btnClearCondition", QStringLiteral("清空"))),
            &QPushButton::clicked, this,
            [this] { Guarded([this] { ClearFlowCondition(); }); });
    connect(WidgetKit::Laid(*buttons, WidgetKit::Captioned<QPushButton>(*page, "btnEditCondition", QStringLiteral("编辑"))),
            &QPushButton::clicked, this,
            [this] { Guarded([this] { EditFlowCondition(); }); });
    layout->addLayout(buttons);
    return page;
}

// The catalog box is read-only, so a double click on it opens the selector just as its button
// does. The event is still passed to the base class, and the line edit handles it as usual.
bool TProcessRuleView::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    if (AWatched == edtCatalog->Edit() && AEvent->type() == QEvent::MouseButtonDblClick)
        Guarded([this] { SelectCatalog(); });
    return TOrviTemplateDesignBaseView::eventFilter(AWatched, AEvent);
}

QLineEdit &TProcessRuleView::NameEdit() const
{
    return *edtName;
}

// Surrounding blanks do not count: " A " gives "A", and a name of blanks alone gives an empty
// string.
QString TProcessRuleView::TemplateName() const
{
    return edtName->text().trimmed();
}

// Elements.

void TProcessRuleView::CreateShapeTypes()
{
    // Each catalog takes two procedures: the first shows the page when a shape is selected
    // (SelectShape looks it up), the second removes the shape's definition when it is deleted
    // (looked up in OnDeleteBPMNShape). A new element kind needs an entry here, or selecting it
    // just shows the project page.
    TOrviBPMNShapeTypeManager &types = *FBPMNShapeTypeManager;
    // Shared by start and end events, whose definitions both live in the event manager.
    const auto deleteEvent = [this](IOrviBPMNShape *ABPMN) {
        FProcessRuleDefine->ProcessItemBizInfo().EventManager().DelByID(ABPMN->GetBPMNId());
    };
    types.AddCatalog(QStringLiteral("开始事件"), [this](IOrviBPMNShape *ABPMN) { ShowStartEventPage(ABPMN); },
                     [this, deleteEvent](IOrviBPMNShape *ABPMN) {
                         deleteEvent(ABPMN);
                         // The view only forgets the template and does not delete it. Clearing the
                         // flag as well makes EnsureStartEventTemplate look again once a new start
                         // event is drawn.
                         FStartEventTemplate = nullptr;
                         FStartEventTemplateTaken = false;
                     })
        .AddShapeType(pstStartEvent, QStringLiteral("开始"));
    types.AddCatalog(QStringLiteral("结束事件"),
                     [this](IOrviBPMNShape *ABPMN) {
                         // An end event has no settings of its own, so it borrows the empty
                         // project page under another title. FSelectBPMNId still holds its id,
                         // which tells the two cases apart.
                         ShowElementPage(tsProject, QStringLiteral("结束事件"), ABPMN->GetBPMNId());
                     },
                     deleteEvent)
        .AddShapeType(pstEndEvent, QStringLiteral("结束"));
    types.AddCatalog(QStringLiteral("任务"), [this](IOrviBPMNShape *ABPMN) { ShowTaskPage(ABPMN); },
                     [this](IOrviBPMNShape *ABPMN) {
                         FProcessRuleDefine->ProcessItemBizInfo().TaskManager().DelByID(ABPMN->GetBPMNId());
                     })
        .AddShapeType(pstUserTask, QStringLiteral("任务"));
    types.AddCatalog(QStringLiteral("网关"),
                     [this](IOrviBPMNShape *ABPMN) {
                         ShowElementPage(tsGateway, QStringLiteral("网关"), ABPMN->GetBPMNId());
                     },
                     [](IOrviBPMNShape *) {})
        .AddShapeType(pstExclusiveGateway, QStringLiteral("判断"));
}

void TProcessRuleView::HookProject()
{
    TOrviBPMNProject &project = *FProject;
    project.OnBeforDelBPMNShape = [this](IOrviBPMNShape *ABPMN, bool &ACanDel) { AskDeleteShape(ABPMN, ACanDel); };
    project.OnBeforDelBPMNFlow = [](IOrviBPMNFlow *, bool &ACanDel) {
        ACanDel = QueryYesNoMsg(QStringLiteral("是否删除连线"), QStringLiteral("询问"));
    };
    // The shape is still readable here, and its type picks the procedure that removes its
    // definition. Types without a procedure still mark the rule as changed.
    project.OnDeleteBPMNShape = [this](IOrviBPMNShape *ABPMN) {
        if (const TOrviBPMNShapeProc proc = FBPMNShapeTypeManager->FindShapeDelProc(BPMNTypeOf(ABPMN)))
            proc(ABPMN);
        Changed();
    };
    // FCurConnectionBizDefine points into the connection manager, so it is cleared before DelByID
    // removes the definition; otherwise ShownFlow would read through a dangling pointer.
    project.OnDeleteBPMNFlow = [this](IOrviBPMNFlow *AFlow) {
        if (FCurConnectionBizDefine && FCurConnectionBizDefine->LinkItemId == AFlow->GetBPMNId())
            FCurConnectionBizDefine = nullptr;
        FProcessRuleDefine->ProcessItemBizInfo().ConnectionManager().DelByID(AFlow->GetBPMNId());
        Changed();
    };
    project.OnSelectBPMNShape = [this](IOrviBPMNShape *ABPMN) { Guarded([=, this] { SelectShape(ABPMN); }); };
    project.OnSelectBPMNFlow = [this](IOrviBPMNFlow *AFlow) { Guarded([=, this] { SelectFlow(AFlow); }); };
    // Needs no guard: showing the project page touches just the title, the tab and FSelectBPMNId,
    // none of which depend on a loaded rule.
    project.OnSelectProject = [this](TOrviBPMNProject *) { ShowProjectPage(); };
}

void TProcessRuleView::AskDeleteShape(IOrviBPMNShape *ABPMN, bool &ACanDel)
{
    QString catalog = FBPMNShapeTypeManager->GetShapeCatalogCaption(BPMNTypeOf(ABPMN));
    if (catalog.isEmpty())
        catalog = QStringLiteral("任务");
    // A user task captioned "A" asks "是否删除任务[A]". Both values go into one arg call, so a "%1" or
    // "%2" inside a caption is left as it is and not replaced.
    ACanDel = QueryYesNoMsg(QStringLiteral("是否删除%1[%2]").arg(catalog, ABPMN->GetCaption()), QStringLiteral("询问"));
}

void TProcessRuleView::AddPaletteShape(int AShapeType)
{
    // The view holds one start template and one start definition, so a rule may have one start
    // event. A second click on the palette leads back to the existing one and does not count as a
    // change.
    if (AShapeType == pstStartEvent) {
        TOrviBPMNIdList starts;
        FProject->EnumBPMN(pstStartEvent, &starts);
        if (!starts.empty()) {
            FProject->SetSelectShape(FProject->GetBPMNShape(starts.front().Id));
            return;
        }
    }
    // No shape comes back when the project refuses the type or position; then neither the
    // selection nor the changed state moves.
    if (TOrviBPMNBase *shape = FProject->AddBPMNShape(AShapeType, 10, 10, false)) {
        FProject->SetSelectShape(shape);
        Changed();
    }
}

// Changed is not called here, because the project's delete callbacks do that for what was really
// removed. The project page comes up afterwards, as the page on view may belong to an element that
// is gone.
void TProcessRuleView::DeleteSelection()
{
    FProject->DeleteBPMN();
    ShowProjectPage();
}

// The one place that sets title, page and FSelectBPMNId, so the three agree. An empty id means the
// project itself, and ReselectElement reads it that way.
void TProcessRuleView::ShowElementPage(QWidget *APage, const QString &ATitle, const QString &AId)
{
    lblElementTitle->setText(ATitle);
    pgcElement->setCurrentWidget(APage);
    FSelectBPMNId = AId;
}

void TProcessRuleView::ShowProjectPage()
{
    ShowElementPage(tsProject, QStringLiteral("流程定义"), QString());
}

void TProcessRuleView::SelectShape(IOrviBPMNShape *ABPMN)
{
    if (const TOrviBPMNShapeProc proc = FBPMNShapeTypeManager->FindShapeUpdateProc(BPMNTypeOf(ABPMN)))
        proc(ABPMN);
    else
        ShowProjectPage();
}

void TProcessRuleView::SelectFlow(IOrviBPMNFlow *AFlow)
{
    ShowElementPage(tsFlow, QStringLiteral("连接线"), AFlow->GetBPMNId());
    // The result is used without a null test, here as on the start and task pages, so GetByID has
    // to hand back a definition even for a newly drawn element. FindByID, whose result
    // GetVariableTemplate tests, is the call for elements that may have none.
    FCurConnectionBizDefine = FProcessRuleDefine->ProcessItemBizInfo().ConnectionManager().GetByID(AFlow->GetBPMNId());
    mmoCondition->setPlainText(FCurConnectionBizDefine->Condtion);
}

void TProcessRuleView::EnsureStartEventTemplate()
{
    if (FStartEventTemplateTaken)
        return;
    // Set before the attempt, so a template that fails to load is not tried again at each
    // selection. Deleting the start event clears the flag; choosing a template sets it along with
    // the new one.
    FStartEventTemplateTaken = true;
    TOrviEventBizDefine *start = FindStartEventBizDefine();
    if (!start || start->FormTemplateName.isEmpty())
        return;
    try {
        FStartEventTemplate = GetTemplateBuffer().GetTemplate(start->FormTemplateName);
    } catch (const std::exception &) {
        // The failure shows in the box and nowhere else: the definition keeps its
        // FormTemplateName, and FStartEventTemplate stays null, which the pages treat as no
        // template chosen.
        edtStartTemplate->SetText(QStringLiteral("加载%1出错").arg(start->FormTemplateName));
    }
}

void TProcessRuleView::ShowStartEventPage(IOrviBPMNShape *ABPMN)
{
    ShowElementPage(tsStartEvent, QStringLiteral("开始事件"), ABPMN->GetBPMNId());
    TOrviEventBizDefine &start = *FProcessRuleDefine->ProcessItemBizInfo().EventManager().GetByID(ABPMN->GetBPMNId());
    // Comes before EnsureStartEventTemplate, which may replace the name with its load error; the
    // other way round the name would hide the message.
    edtStartTemplate->SetText(start.FormTemplateName);
    EnsureStartEventTemplate();
    FVariableConfigHelper->Init(*gridStartVariable, start.VariableConfig(),
                                [this](TExpressView *&AExpressView) { return GetStartVariableExpressView(AExpressView); });
}

// Asked for when the expression of a start variable is edited. The expressions can draw on the
// fields of the start form's master table, so without a start template it gives a hint and returns
// false.
bool TProcessRuleView::GetStartVariableExpressView(TExpressView *&AExpressView)
{
    if (!FStartEventTemplate) {
        ShowHintMsg(QStringLiteral("请先选择开始流程模板,再进行设置变量的赋值表达式"), QStringLiteral("提示"));
        return false;
    }
    AExpressView = GetExpressView();
    if (!AExpressView)
        return false;
    AExpressView->SetExpressionType(etServerScript);
    AExpressView->UpdateSelectData(*FStartEventTemplate, *FStartEventTemplate->GetMasterTableMap());
    return true;
}

void TProcessRuleView::ShowTaskPage(IOrviBPMNShape *ABPMN)
{
    ShowElementPage(tsTask, QStringLiteral("任务"), ABPMN->GetBPMNId());
    EnsureStartEventTemplate();
    TOrviTaskBizDefine &task = *FProcessRuleDefine->ProcessItemBizInfo().TaskManager().GetByID(ABPMN->GetBPMNId());
    // The drawing owns the caption; the definition's copy is refreshed each time the task is
    // shown, so a renamed shape carries its new name over.
    task.Caption = ABPMN->GetCaption();
    // One task view serves all tasks. It is created with the first one shown, belongs to tsTask as
    // its Qt child, and UpdateView then points it at the selected task. The start template passed
    // to it may be null.
    if (!FTaskView) {
        FTaskView = new TProcessTaskView(tsTask);
        tsTask->layout()->addWidget(FTaskView);
        FTaskView->InitParam(CreateBizPageService(), *this);
        FTaskView->OnTaskChanged = [this](TProcessTaskView &) { Changed(); };
    }
    FTaskView->UpdateView(FStartEventTemplate, task);
}

void TProcessRuleView::ReselectElement()
{
    // Looked up before the selection is dropped, because dropping it may show the project page and
    // so empty FSelectBPMNId. The id may name a shape or a flow, so both are tried.
    IOrviBPMNShape *shown = FSelectBPMNId.isEmpty() ? nullptr : FProject->GetBPMNShape(FSelectBPMNId);
    if (!shown)
        shown = FSelectBPMNId.isEmpty() ? nullptr : FProject->GetBPMNFlow(FSelectBPMNId);
    // Clearing the selection first makes choosing the same element again a real change of
    // selection, so that its page is filled anew from the definition.
    FProject->SetSelectShape(nullptr);
    if (shown)
        FProject->SetSelectShape(shown);
}

// The start event.

TOrviEventBizDefine *TProcessRuleView::FindStartEventBizDefine()
{
    TOrviEventBizDefineManager &events = FProcessRuleDefine->ProcessItemBizInfo().EventManager();
    TOrviEventBizDefine *start = nullptr;
    // Runs from the end because entries are deleted on the way: a deletion moves just the entries
    // after it, which have been visited. With start, vanished and end entries at 0, 1 and 2, the
    // end entry is passed over, the vanished one deleted, and index 0 still is the start.
    for (int i = events.Count() - 1; i >= 0; --i) {
        IOrviBPMNShape *shape = FProject->GetBPMNShape(events.Items(i).LinkItemId);
        if (!shape)
            events.DelByID(events.Items(i).LinkItemId);
        else if (!start && BPMNTypeOf(shape) == pstStartEvent)
            start = &events.Items(i);
    }
    return start;
}

void TProcessRuleView::SelectStartTemplate()
{
    // Asks just when a template is already in place, since the first choice has nothing to lose.
    if (FStartEventTemplate &&
        !QueryYesNoMsg(QStringLiteral("更换开始事件对应的模板，会重新定义整个流程, 确定吗"), QStringLiteral("询问")))
        return;
    TOrviUserTemplate *chosen = SelectFormTemplate();
    TOrviEventBizDefine *start = FindStartEventBizDefine();
    if (!chosen || !start)
        return;
    // The formulas were written against the old form, so they go when another template is chosen.
    // Picking the same one again keeps the start event's own.
    if (chosen != FStartEventTemplate)
        start->BizFormula().Clear();
    FStartEventTemplate = chosen;
    // Without this, the next page shown would load the template again by name.
    FStartEventTemplateTaken = true;
    edtStartTemplate->SetText(chosen->GetName());
    start->FormTemplateName = chosen->GetName();
    ClearStartTemplateUsers();
    Changed();
}

// Tasks that show the start event's form have formulas tied to it, so a change of start template
// empties them. Tasks with a form of their own keep theirs.
void TProcessRuleView::ClearStartTemplateUsers()
{
    TOrviTaskBizDefineManager &tasks = FProcessRuleDefine->ProcessItemBizInfo().TaskManager();
    for (int i = 0; i < tasks.Count(); ++i)
        if (tasks.Items(i).FormConfig().IsUseStartEventForm) {
            tasks.Items(i).BizFormula().Clear();
            tasks.Items(i).SetClientFormula(nullptr);
        }
}

void TProcessRuleView::EditStartEventBizFormula()
{
    if (!FStartEventTemplate) {
        ShowHintMsg(QStringLiteral("请先选择流程开始模板!"), QStringLiteral("提示"));
        return;
    }
    TOrviEventBizDefine *start = FindStartEventBizDefine();
    if (!start) {
        ShowHintMsg(QStringLiteral("没有找到开始事件对象"), QStringLiteral("提示"));
        return;
    }
    // The controller works on the definition's own formulas and not on a copy, which is why
    // Changed follows however the dialog ends.
    TOrviProcessEventBizFormulaViewController controller(start->BizFormula());
    controller.InitParam(FStartEventTemplate, CreateBizPageService(), &DataSpecHelper(), {});
    TBizFormulaManageView::Execute(controller);
    Changed();
}

TOrviDataSpecHelper &TProcessRuleView::DataSpecHelper()
{
    if (!FDataSpecHelper) {
        FDataSpecHelper = std::make_unique<TOrviDataSpecHelper>();
        FDataSpecHelper->InitPageService(CreateBizPageService());
    }
    return *FDataSpecHelper;
}

// Flows.

IOrviBPMNFlow *TProcessRuleView::ShownFlow() const
{
    // Null when no flow was selected yet or when the drawing no longer has it, so callers must
    // test it before changing the condition.
    return FCurConnectionBizDefine ? FProject->GetBPMNFlow(FCurConnectionBizDefine->LinkItemId) : nullptr;
}

// Writes the condition to the memo, the definition and the drawing together. For flow "f1" and
// condition "a > 1", memo and definition get "a > 1" while the drawing gets ConditionFormat with
// 'f1' in it; an empty condition empties all three. ShownFlow must not be null, which both callers
// check first.
void TProcessRuleView::SetFlowCondition(const QString &ACondition)
{
    IOrviBPMNFlow *flow = ShownFlow();
    mmoCondition->setPlainText(ACondition);
    FCurConnectionBizDefine->Condtion = ACondition;
    flow->GetBPMNData()->SetPropertyValue(
        ConditionExpressionName, TOrviVariant(ACondition.isEmpty() ? QString() : ConditionFormat.arg(flow->GetBPMNId())));
    // Needed even though the idle check watches the drawing: going from "a > 1" to "a > 2" writes
    // the same expression for the flow, so the BPMN text would not differ.
    Changed();
}

void TProcessRuleView::EditFlowCondition()
{
    IOrviBPMNFlow *flow = ShownFlow();
    TExpressView *view = flow ? GetExpressView() : nullptr;
    if (!view)
        return;
    try {
        OrviCheckFlowId(flow->GetBPMNId());
        // Fills the editor with the variables that can be set by the time this flow is reached.
        // The template is the view's shared one, so it must be used before GetVariableTemplate is
        // called again.
        const TOrviUserTemplate &variables = GetVariableTemplate(flow);
        view->UpdateSelectData(variables, *variables.GetMasterTableMap());
        view->SetExpressionType(etServerScript);
        view->SetExpressStr(mmoCondition->toPlainText());
        // Cancelling leaves the condition alone. Accepting blanks trims to an empty string, which
        // clears it just as ClearFlowCondition does.
        if (view->ShowDlg())
            SetFlowCondition(view->ExpressStr().trimmed());
    } catch (const std::exception &E) {
        HandleException(QStringLiteral("编辑出错!"), E);
    }
}

void TProcessRuleView::ClearFlowCondition()
{
    if (ShownFlow())
        SetFlowCondition(QString());
}

// Variable templates.

void TProcessRuleView::AddVariables(TOrviTableMap &ATable, const TOrviNameValueItemManager &AVariables)
{
    for (int i = 0; i < AVariables.Count(); ++i) {
        const QString &name = AVariables.Items(i).Name;
        // A variable known under the same name is taken once: a start event with "a" and "b" and a
        // task with "b" and "c" give three fields. The variable's name is the field's caption,
        // while the field's own name is generated.
        if (ATable.FindFieldMapByCaption(name))
            continue;
        std::unique_ptr<TOrviFieldMap> field = ATable.CreateDataField();
        field->SetName(ATable.GetUnqiueName(true));
        field->SetCaption(name);
        ATable.Add(std::move(field));
    }
}

// Returns the one template the view owns, emptied and filled again on each call, so a reference
// from an earlier call shows the new content. The start event's variables go in first, whatever
// the element.
TOrviUserTemplate &TProcessRuleView::GetVariableTemplate(IOrviBPMNShape *ABPMN)
{
    if (!FVariableTemplate) {
        FVariableTemplate = std::make_unique<TOrviUserTemplate>();
        FVariableTemplate->SetName(QStringLiteral("流程变量"));
    }
    TOrviTableMap &table = *FVariableTemplate->GetMasterTableMap();
    table.Clear();
    if (TOrviEventBizDefine *start = FindStartEventBizDefine())
        AddVariables(table, start->VariableConfig());
    TOrviBPMNIdList pending;
    // Walks the drawing backwards from the element, with pending as the list of elements still to
    // visit. Each step adds the predecessors of the one just taken.
    FProject->EnumBeforBPMN(ABPMN, &pending);
    std::set<QString> seen;
    const TOrviTaskBizDefineManager &tasks = FProcessRuleDefine->ProcessItemBizInfo().TaskManager();
    while (!pending.empty()) {
        const QString id = pending.back().Id;
        pending.pop_back();
        // Flows may loop back, and without this the walk would never end. With start, A, gateway,
        // B and a flow from the gateway back to A, the walk from B visits the gateway, then A, and
        // skips the gateway when A names it again.
        if (!seen.insert(id).second)
            continue;
        IOrviBPMNShape *element = FProject->GetBPMNShape(id);
        if (!element)
            continue;
        // Gateways, events and tasks without a definition add no variables, but the walk still
        // goes on through them to what lies before.
        if (const TOrviTaskBizDefine *task = BPMNTypeOf(element) == pstUserTask ? tasks.FindByID(id) : nullptr)
            AddVariables(table, task->VariableManager());
        FProject->EnumBeforBPMN(element, &pending);
    }
    return *FVariableTemplate;
}

// IOrviProcessRuleContext.

TOrviUserTemplateBuffer &TProcessRuleView::GetTemplateBuffer()
{
    // Created on first use and kept for the view's lifetime. The select view gets this same
    // buffer, so templates picked in the dialog and those loaded by name come from one source.
    if (!FTemplateBuffer)
        FTemplateBuffer = std::make_unique<TOrviUserTemplateBuffer>(CreateBizPageService());
    return *FTemplateBuffer;
}

TOrviUserTemplate &TProcessRuleView::GetTaskVariableTemplate(const QString &ATaskId)
{
    return GetVariableTemplate(FProject->GetBPMNShape(ATaskId));
}

// Appends to AList without clearing it. An empty id excludes nothing and gives every task. The
// pointers lead to the manager's own definitions and must not be kept past a deletion.
void TProcessRuleView::GetOtherTasks(std::vector<TOrviTaskBizDefine *> &AList, const QString &ATaskId)
{
    const TOrviTaskBizDefineManager &tasks = FProcessRuleDefine->ProcessItemBizInfo().TaskManager();
    for (int i = 0; i < tasks.Count(); ++i)
        if (ATaskId.isEmpty() || tasks.Items(i).LinkItemId != ATaskId)
            AList.push_back(&tasks.Items(i));
}

TOrviUserTemplate *TProcessRuleView::SelectFormTemplate()
{
    if (!FTemplateSelectView) {
        FTemplateSelectView =
            std::make_unique<TOrviTemplateSelectView>(this, CreateBizPageService(), &GetTemplateBuffer(), false);
        FTemplateSelectView->UpdateTitle(QStringLiteral("表单模板选择"));
    }
    TOrviUserTemplate *chosen = nullptr;
    // Null stands for a cancelled dialog, and SelectStartTemplate then leaves everything as it
    // was.
    return FTemplateSelectView->SelectTemplate(chosen) ? chosen : nullptr;
}

// The editor is shared by start variables, flow conditions and the users of the context, so it may
// still hold the settings of its last use. Callers set expression type and select data each time.
// Null means that it could not be built.
TExpressView *TProcessRuleView::GetExpressView()
{
    if (!TOrviExpressViewBuilder::BuildExpressView(this, CreateBizPageService(), false, FExpressView))
        return nullptr;
    FExpressView->SetCaption(QStringLiteral("表达式编辑器"));
    return FExpressView;
}

// Throws instead of returning null, so callers can use the table directly. AMissingName serves the
// message alone: "角色" gives "源模板中未找到角色对象，请检查!".
TOrviTableMap &TProcessRuleView::SrcTable(const QString &ATableName, const QString &AMissingName)
{
    LoadSrcTemplate();
    TOrviTableMap *table = FSrcTemplate->FindTableMapByName(ATableName);
    if (!table)
        throw EOrviException(QStringLiteral("源模板中未找到%1对象，请检查!").arg(AMissingName));
    return *table;
}

// A missing table and a missing "name" field give the same message, so the text alone does not
// tell which of the two is absent.
TOrviFieldMap &TProcessRuleView::GetRoleNameField()
{
    TOrviTableMap &role = SrcTable(QStringLiteral("role"), QStringLiteral("角色"));
    TOrviFieldMap *name = role.FindFieldMap(QStringLiteral("name"));
    if (!name)
        throw EOrviException(QStringLiteral("源模板中未找到角色对象，请检查!"));
    return *name;
}

QString TProcessRuleView::GetRoleObjIdFieldName()
{
    return SrcTable(QStringLiteral("role"), QStringLiteral("角色")).ObjIdFieldName;
}

TOrviFieldMap &TProcessRuleView::GetAccountField()
{
    TOrviTableMap &actor = SrcTable(QStringLiteral("actor"), QStringLiteral("actor"));
    TOrviFieldMap *account = actor.FindFieldMap(QStringLiteral("account"));
    if (!account)
        throw EOrviException(QStringLiteral("源模板中未找到%1对象，请检查!").arg(QStringLiteral("actor")));
    return *account;
}

// Change detection.

void TProcessRuleView::DoApplicationIdle()
{
    // The cheap tests come first, as this runs at each idle moment. Once the rule counts as
    // changed there is nothing left to find out, and without an earlier text there is nothing to
    // compare with.
    if (!FProcessRuleDefine || GetIsChanged() || FOldBPMNData.isEmpty())
        return;
    const auto *context = dynamic_cast<const TGxBasicGraphicContext *>(FDrawPanel->GraphicContext());
    if (context && context->Revision() == FComparedRevision)
        return;
    // Noted before the comparison, so a scene change that leaves the text alone costs one export.
    // If the revision goes from 41 to 42, the text is written once and later idle moments return
    // above until 43. A context of another kind has no revision, and the text is then compared
    // each time.
    FComparedRevision = context ? context->Revision() : 0;
    const QByteArray current = FProject->AsXML();
    if (QString::fromUtf8(current).compare(QString::fromUtf8(FOldBPMNData), Qt::CaseInsensitive) == 0)
        return;
    // The new text becomes the one to compare with, so the same edit is not reported a second
    // time.
    FOldBPMNData = current;
    Changed();
}

void RegisterProcessRuleView()
{
    RegisterContentTypeView<TProcessRuleView>();
}
