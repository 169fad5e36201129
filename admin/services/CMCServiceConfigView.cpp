/*
 * Edits the cases of the service record in place: each case tab carries a pointer to its case in
 * CaseList, and the condition, template and caption are written to that case as soon as they are
 * confirmed. The two check boxes reach the record only in BeforeSave. UpdateFormView builds the
 * tabs from the list, and adding, deleting and dragging keep list and tabs in step. Qt's tab
 * signals also come from the view's own calls, so an update scope or FFixingTabs holds the
 * handlers off while the tabs are rebuilt.
 */
#include "CMCServiceConfigView.h"

#include "ExpressView.h"
#include "OrviException.h"
#include "OrviExpressViewBuilder.h"
#include "OrviMessageLayer.h"
#include "OrviServiceControls_p.h"
#include "OrviTemplateSelectView.h"
#include "OrviUpdateController.h"
#include "OrviUpdateScope.h"
#include "OrviUserTemplate.h"
#include "StringBoxView.h"
#include "WidgetKit.h"

#include <JsonNode.h>

#include <QtGui/QMouseEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace {

const char16_t *const IVRVariableCaptions[] = {u"主叫号码", u"被叫号码", u"CallID", u"用户按键", u"来电归属地", u"呼叫方向"};

// The template "ivr变量": one master table of text fields, each named as
// it is captioned.
plat::JsonPtr IVRVariablesJo()
{
    plat::JsonPtr fields = plat::TJsonNode::Array();
    for (const char16_t *caption : IVRVariableCaptions) {
        plat::JsonPtr field = plat::TJsonNode::Object();
        field->SetString(QStringLiteral("caption"), QString::fromUtf16(caption));
        field->SetString(QStringLiteral("name"), QString::fromUtf16(caption));
        field->SetInteger(QStringLiteral("type"), 0);
        field->SetString(QStringLiteral("fieldKind"), QStringLiteral("dataField"));
        fields->Append(field);
    }
    // The fields go into the fieldMapList of the one table and the table into the tableMapList of
    // the document, which IVRVariables hands to ReadFromJson.
    plat::JsonPtr table = plat::TJsonNode::Object();
    table->SetString(QStringLiteral("name"), QStringLiteral("tableDefine0"));
    table->SetString(QStringLiteral("tableCaption"), QStringLiteral("ivr变量"));
    table->Set(QStringLiteral("fieldMapList"), fields);
    plat::JsonPtr tables = plat::TJsonNode::Array();
    tables->Append(table);
    plat::JsonPtr document = plat::TJsonNode::Object();
    document->SetString(QStringLiteral("templateName"), QStringLiteral("ivr变量"));
    document->SetString(QStringLiteral("caption"), QStringLiteral("ivr变量"));
    document->Set(QStringLiteral("tableMapList"), tables);
    return document;
}

} // namespace

TCMCServiceConfigView::TCMCServiceConfigView(QWidget *AOwner) : TOrviSystemServiceView(AOwner)
{
    setWindowTitle(QStringLiteral("呼叫中心服务"));
    auto *layout = new QVBoxLayout(this);
    chkNetPhone = OrviNamed(new QCheckBox(QStringLiteral("启用网络电话"), this), "chkNetPhone");
    chkIVR = OrviNamed(new QCheckBox(QStringLiteral("启用IVR"), this), "chkIVR");
    layout->addWidget(chkNetPhone);
    layout->addWidget(chkIVR);
    layout->addWidget(CreateCaseArea(), 1);
    AddDialogButtons(*layout);

    // toggled is also emitted by setChecked, so when one handler changes the other box, that box's
    // handler runs too.
    connect(chkNetPhone, &QCheckBox::toggled, this, [this](bool AChecked) { NetPhoneToggled(AChecked); });
    connect(chkIVR, &QCheckBox::toggled, this, [this](bool AChecked) { IVRToggled(AChecked); });
}

TCMCServiceConfigView::~TCMCServiceConfigView() = default;

QWidget *TCMCServiceConfigView::CreateCaseArea()
{
    using namespace WidgetKit;
    auto *area = new QWidget(this);
    tabCases = Named<QTabBar>(*area, "tabCases");
    tabCases->setMovable(true);
    tabCases->installEventFilter(this);
    QGroupBox *condition = Group(*area, "pnlCondition", QStringLiteral("执行条件"));
    mmoCondition = Named<QPlainTextEdit>(*condition, "mmoCondition");
    // The text changes only through EditCondition, which writes the case and this box together.
    mmoCondition->setReadOnly(true);
    btnCondition = Captioned<QToolButton>(*condition, "btnCondition", QStringLiteral("..."));
    auto *conditionLayout = new QHBoxLayout(condition);
    conditionLayout->addWidget(mmoCondition, 1);
    conditionLayout->addWidget(btnCondition, 0, Qt::AlignTop);
    const TButtonEdit templateEdit = ButtonEdit(*area, "edtTemplate", "btnTemplate");
    edtTemplate = templateEdit.Edit;
    edtTemplate->setPlaceholderText(QStringLiteral("双击我选择"));
    btnTemplate = templateEdit.Button;
    auto *layout = new QVBoxLayout(area);
    layout->addWidget(tabCases);
    layout->addWidget(condition, 1);
    layout->addWidget(Row(*area, "pnlTemplate", {Label(*area, QStringLiteral("流程模板")), edtTemplate, btnTemplate}));

    mnuCases = new QMenu(this);
    actNewCase = mnuCases->addAction(QStringLiteral("新建"));
    actRenameCase = mnuCases->addAction(QStringLiteral("重命名Case"));
    actDeleteCase = mnuCases->addAction(QStringLiteral("删除"));
    connect(actNewCase, &QAction::triggered, this, [this] { NewCase(); });
    connect(actRenameCase, &QAction::triggered, this, [this] { RenameCase(); });
    connect(actDeleteCase, &QAction::triggered, this, [this] { DeleteCase(); });
    // currentChanged comes for selections made by code as well as by the user, hence the guards in
    // TabChanged.
    connect(tabCases, &QTabBar::currentChanged, this, [this](int AIndex) { TabChanged(AIndex); });
    connect(tabCases, &QTabBar::tabMoved, this, [this] { TabMoved(); });
    connect(btnCondition, &QToolButton::clicked, this, [this] { EditCondition(); });
    connect(btnTemplate, &QToolButton::clicked, this, [this] { PickTemplate(); });
    OnDoubleClick(*edtTemplate, [this] { PickTemplate(); });
    return area;
}

std::unique_ptr<TOrviServiceDefine> TCMCServiceConfigView::CreateServiceDefine()
{
    return std::make_unique<TCMCServiceConfig>();
}

void TCMCServiceConfigView::UpdateFormView()
{
    RebuildTabs();
    tabCases->setCurrentIndex(0);
    // The first tab is already current after RebuildTabs, so setCurrentIndex(0) may emit nothing;
    // the case is therefore shown directly.
    ShowCase(0);
    // The order matters: ticking the IVR box can tick the telephony box through IVRToggled, so the
    // telephony box is set second and the record's value wins. For a disabled service with IVR
    // enabled, both boxes end up clear, even when the handlers are held off by an update.
    chkIVR->setChecked(CMCConfig().IVRConfig().Enabled);
    chkNetPhone->setChecked(ServiceForm().ServiceEnable());
    if (!chkNetPhone->isChecked())
        chkIVR->setChecked(false);
}

void TCMCServiceConfigView::RebuildTabs()
{
    // Without the scope TabChanged would act on a half-built bar: until "*" is added, NewCaseTab
    // names the last case tab, and selecting the first inserted tab would add another case while
    // the list is being walked.
    const TOrviUpdateScope update(GetUpdateCtrl());
    while (tabCases->count() > 0)
        tabCases->removeTab(0);
    // At least one case is kept, so tab 0 is a case and not "*"; UpdateFormView and DeleteCase
    // select tab 0 relying on this.
    if (CaseList().Count() == 0)
        CaseList().AddCaseWithCaption();
    for (TOrviProcessBindCase *item : CaseList())
        InsertCaseTab(tabCases->count(), *item);
    tabCases->addTab(QStringLiteral("*"));
}

// Also the number of case tabs, which makes it the bound of the loops over them: with two cases
// their tabs are 0 and 1, and the result is 2.
int TCMCServiceConfigView::NewCaseTab() const
{
    return tabCases->count() - 1;
}

// "*" has no tab data and an index out of range yields an invalid variant; both come out as null.
// The pointer is borrowed from CaseList, so a tab must not outlive its case.
TOrviProcessBindCase *TCMCServiceConfigView::TabCase(int AIndex) const
{
    return static_cast<TOrviProcessBindCase *>(tabCases->tabData(AIndex).value<void *>());
}

TOrviProcessBindCase *TCMCServiceConfigView::CurrentCase() const
{
    return TabCase(tabCases->currentIndex());
}

// insertTab can emit currentChanged before the pointer is set, as it does for the first tab of an
// empty bar. Both callers hold an update scope for that reason.
void TCMCServiceConfigView::InsertCaseTab(int AIndex, TOrviProcessBindCase &ACase)
{
    tabCases->insertTab(AIndex, ACase.Caption);
    tabCases->setTabData(AIndex, QVariant::fromValue<void *>(&ACase));
}

// Compares addresses, not captions, so cases with equal captions are told apart. The result is -1
// when no tab carries the case.
int TCMCServiceConfigView::TabOfCase(const TOrviProcessBindCase &ACase) const
{
    for (int index = 0; index < NewCaseTab(); ++index)
        if (TabCase(index) == &ACase)
            return index;
    return -1;
}

void TCMCServiceConfigView::ShowCase(int AIndex)
{
    const TOrviProcessBindCase *item = TabCase(AIndex);
    // On "*" the edits keep what they show.
    if (!item)
        return;
    const TOrviUpdateScope update(GetUpdateCtrl());
    mmoCondition->setPlainText(item->Condition);
    edtTemplate->setText(item->TemplateName);
}

void TCMCServiceConfigView::TabChanged(int AIndex)
{
    // The index is -1 when the bar has run empty.
    if (FFixingTabs || GetUpdateCtrl().IsUpdating() || AIndex < 0)
        return;
    if (AIndex == NewCaseTab())
        AddCase();
    else
        ShowCase(AIndex);
}

// A new case with a generated caption, its tab before "*", shown.
void TCMCServiceConfigView::AddCase()
{
    TOrviProcessBindCase *item = CaseList().AddCaseWithCaption();
    // Taken before the insertion: with "*" at 2 the new case gets tab 2 and "*" moves to 3.
    const int index = NewCaseTab();
    {
        // Selecting the new tab would otherwise come back through TabChanged; the case is shown
        // below instead.
        const TOrviUpdateScope update(GetUpdateCtrl());
        InsertCaseTab(index, *item);
        tabCases->setCurrentIndex(index);
    }
    ShowCase(index);
}

void TCMCServiceConfigView::NewCase()
{
    AddCase();
    ControlChanged();
}

void TCMCServiceConfigView::RenameCase()
{
    TOrviProcessBindCase *item = CurrentCase();
    // The caption is handed to the dialog as the starting text and returned in the same variable.
    // The null test comes first, so no dialog opens on "*". A cancelled dialog or a caption of
    // blanks changes nothing.
    QString caption = item ? item->Caption : QString();
    if (!item || !TStringBoxView::Execute(QStringLiteral("情况重命名"), QStringLiteral("请输入新的情况名称"), caption)
        || caption.trimmed().isEmpty())
        return;
    item->Caption = caption.trimmed();
    tabCases->setTabText(tabCases->currentIndex(), item->Caption);
    ControlChanged();
}

void TCMCServiceConfigView::DeleteCase()
{
    TOrviProcessBindCase *item = CurrentCase();
    if (!item)
        return;
    // The last remaining case keeps its tab and is only emptied, which preserves the rule that tab
    // 0 is a case.
    if (CaseList().Count() == 1) {
        item->Clear();
        ShowCase(tabCases->currentIndex());
    } else if (const int tab = tabCases->currentIndex(); CaseList().Remove(item) < 0) {
        ShowWarningMsg(QStringLiteral("删除情况失败"), QStringLiteral("警告"));
    } else {
        {
            // Removing the current tab makes a neighbour current. With the last case tab removed
            // that can be "*", and without the scope TabChanged would answer the deletion by
            // adding a new case.
            const TOrviUpdateScope update(GetUpdateCtrl());
            tabCases->removeTab(tab);
            tabCases->setCurrentIndex(0);
        }
        ShowCase(0);
    }
    ControlChanged();
}

// The tab "*" goes back to the end; the cases follow the order of their tabs.
void TCMCServiceConfigView::TabMoved()
{
    if (FFixingTabs)
        return;
    // moveTab emits tabMoved again; the flag stops that recursion and also keeps TabChanged quiet
    // while "*" travels.
    FFixingTabs = true;
    // A tab without a case is "*". If a drag left the order A, *, B, it is found at 1 and moved to
    // 2, giving A, B, *.
    for (int index = 0; index < tabCases->count(); ++index)
        if (!TabCase(index) && index != NewCaseTab())
            tabCases->moveTab(index, NewCaseTab());
    FFixingTabs = false;
    // Places are settled from the front, so earlier ones stay put. For the list A, B, C and the
    // tabs C, A, B, the first step moves C from 2 to 0 and the remaining steps find their cases in
    // place. "*" must already be last, since the loop expects a case on every tab before it.
    for (int index = 0; index < NewCaseTab(); ++index)
        CaseList().Move(CaseList().IndexOf(TabCase(index)), index);
    ControlChanged();
}

// A press on "*" only selects it, so that it never starts a drag (and a
// drag shows the case of its tab, whatever the order); the popup menu
// opens on the right button released after a press on a tab.
bool TCMCServiceConfigView::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    if (AWatched != tabCases)
        return TOrviSystemServiceView::eventFilter(AWatched, AEvent);
    const auto *mouse = dynamic_cast<QMouseEvent *>(AEvent);
    // Events other than mouse events go on to the tab bar untouched.
    if (!mouse)
        return false;
    const int tab = tabCases->tabAt(mouse->position().toPoint());
    if (AEvent->type() == QEvent::MouseButtonPress) {
        FMouseDownOnTab = tab >= 0;
        // On an empty bar tabAt and NewCaseTab are both -1, so the test for tab >= 0 is needed
        // before comparing them. Returning true withholds the press from the bar; the selection
        // made here leads through TabChanged to AddCase.
        if (mouse->button() == Qt::LeftButton && tab >= 0 && tab == NewCaseTab()) {
            tabCases->setCurrentIndex(tab);
            return true;
        }
    } else if (AEvent->type() == QEvent::MouseButtonRelease && mouse->button() == Qt::RightButton
               && FMouseDownOnTab) {
        mnuCases->popup(mouse->globalPosition().toPoint());
    }
    return false;
}

// Built on the first call and kept for the life of the view, as the variables are fixed.
const TOrviUserTemplate &TCMCServiceConfigView::IVRVariables()
{
    if (!FIVRVariables) {
        FIVRVariables = std::make_unique<TOrviUserTemplate>();
        FIVRVariables->ReadFromJson(IVRVariablesJo());
    }
    return *FIVRVariables;
}

void TCMCServiceConfigView::EditCondition()
{
    TOrviProcessBindCase *item = CurrentCase();
    if (!item)
        return;
    // One editor serves all cases and gets the variables once, when it is built. If building
    // fails, the condition stays as it is.
    if (!FExpressView) {
        if (!TOrviExpressViewBuilder::BuildExpressView(this, CreateBizPageService(), false, etServerScript,
                                                       FExpressView))
            return;
        TOrviExpressViewBuilder::UpdateDataSrcToExpressView(*FExpressView, IVRVariables(), true, true);
    }
    // Set on every call, because the editor may still hold the condition of another case.
    FExpressView->SetExpressStr(item->Condition);
    if (!FExpressView->ShowDlg())
        return;
    item->Condition = FExpressView->ExpressStr();
    mmoCondition->setPlainText(item->Condition);
    ControlChanged();
}

void TCMCServiceConfigView::PickTemplate()
{
    TOrviProcessBindCase *item = CurrentCase();
    if (!item)
        return;
    if (!FTemplateSelectView) {
        FTemplateSelectView = std::make_unique<TOrviTemplateSelectView>(this, CreateBizPageService());
        FTemplateSelectView->UpdateTitle(QStringLiteral("请选择流程模板"));
    }
    TOrviUserTemplate *chosen = nullptr;
    // The case changes only when the dialog was accepted and a template came back.
    if (!FTemplateSelectView->SelectTemplate(item->TemplateName, chosen) || !chosen)
        return;
    // Name and ID are taken from the same template and must change together: the name is what
    // ShowCase displays and CheckForm tests.
    item->TemplateName = chosen->GetName();
    item->TemplateID = chosen->FormID();
    edtTemplate->setText(item->TemplateName);
    ControlChanged();
}

void TCMCServiceConfigView::NetPhoneToggled(bool AChecked)
{
    if (GetUpdateCtrl().IsUpdating())
        return;
    // Together with IVRToggled this keeps IVR from being ticked without telephony. The chain ends
    // after one step: clearing telephony clears IVR, and IVRToggled(false) touches no other box.
    if (!AChecked)
        chkIVR->setChecked(false);
    ControlChanged();
}

void TCMCServiceConfigView::IVRToggled(bool AChecked)
{
    if (GetUpdateCtrl().IsUpdating())
        return;
    if (AChecked)
        chkNetPhone->setChecked(true);
    ControlChanged();
}

bool TCMCServiceConfigView::CheckForm()
{
    // With telephony off, cases may be saved without a template. The IVR box plays no part in the
    // check.
    if (!chkNetPhone->isChecked())
        return true;
    for (const TOrviProcessBindCase *item : CaseList()) {
        if (!item->TemplateName.isEmpty())
            continue;
        const int tab = TabOfCase(*item);
        if (tab < 0)
            throw EOrviException(QStringLiteral("%1情况页未找到，请重试!").arg(item->Caption));
        // ShowCase is called as well, since setCurrentIndex emits nothing if the tab is already
        // current. The case is on screen before the message box opens.
        tabCases->setCurrentIndex(tab);
        ShowCase(tab);
        edtTemplate->setFocus();
        ShowHintMsg(QStringLiteral("%1的流程模板为空，请检查!").arg(item->Caption), QStringLiteral("提示"));
        return false;
    }
    return true;
}

// The cases need no step here, as their edits went into the list when they were made.
void TCMCServiceConfigView::BeforeSave()
{
    ServiceForm().SetServiceEnable(chkNetPhone->isChecked());
    CMCConfig().IVRConfig().Enabled = chkIVR->isChecked();
}
