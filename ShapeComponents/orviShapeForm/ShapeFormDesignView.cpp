/*
 * Lets a user lay out a shape form on a draw panel and hands the result over as the template's
 * style document. The control tree, the property grid and the panel share one selection,
 * FSelectShape: a click in the tree goes to the panel, whose report comes back through
 * DoSelectChange, and tree signals are blocked while code moves the tree itself. During editing
 * the controls are attached to the template, with objects of the template behind their privilege,
 * table and field properties. CheckForm leaves them detached, holding plain names, for a save, and
 * UpdateAfterSave attaches them again. The property grid works only once BindTemplate has run with
 * a template present.
 */
#include "ShapeFormDesignView.h"

#include "CommonDialogs.h"
#include "ExpressView.h"
#include "GxDataGridColumn.h"
#include "GxGridStyle.h"
#include "GxShape.h"
#include "GxTreeGrid.h"
#include "OrviBizContentProcess.h"
#include "OrviButton.h"
#include "OrviCheckBox.h"
#include "OrviCtrlEditor.h"
#include "OrviControlIterator.h"
#include "OrviCustomDBControl.h"
#include "OrviDrawPanel.h"
#include "OrviEdit.h"
#include "OrviEventRegister.h"
#include "OrviException.h"
#include "OrviFieldMap.h"
#include "OrviFoldButton.h"
#include "OrviHelpSite.h"
#include "OrviHotControl.h"
#include "OrviHotLabel.h"
#include "OrviImageSpirit.h"
#include "OrviLabel.h"
#include "OrviListBox.h"
#include "OrviMessageLayer.h"
#include "OrviPanel.h"
#include "OrviPtysRegister.h"
#include "OrviSelectListView.h"
#include "OrviShapeFormPtyEditors.h"
#include "OrviSystemTemplate.h"
#include "OrviTabButton.h"
#include "OrviTemplatePrivilege.h"
#include "OrviUIResource.h"
#include "OrviUserTemplate.h"
#include "OrviClientFormula.h"
#include "ResourceManager.h"
#include "ShapeFormGroupBar.h"
#include "UserTemplateInfoView.h"

#include <CommonDialogs.h>

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QIODevice>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QMenu>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

#include <optional>
#include <utility>

namespace {

using GxNewShapeIntfs::TShapeRef;

// A position in ShapePalette is the palette index that AddShape, PaletteClass, GetShapeRegisterId
// and the palette nodes share.
struct TShapePaletteEntry
{
    // A function rather than a reference, so the class record is fetched when it is asked for and
    // not while static objects are still being initialised.
    const TGxShapeClass &(*ClassRecord)();
    int ImageIndex;
};

// A class that is missing here gets no palette node, and its events are not offered to the fill-in
// formulas, even if it is registered with the property editors.
const TShapePaletteEntry ShapePalette[] = {
    {&TOrviEdit::ClassRecord, 66},       {&TOrviButton::ClassRecord, 67},       {&TOrviCheckBox::ClassRecord, 118},
    {&TOrviTabButton::ClassRecord, 108}, {&TOrviFoldButton::ClassRecord, 100},  {&TOrviImageSpirit::ClassRecord, 115},
    {&TOrviLabel::ClassRecord, 125},     {&TOrviUrlLabel::ClassRecord, 115},    {&TOrviHotLabel::ClassRecord, 115},
    {&TOrviVersionLabel::ClassRecord, 122}, {&TOrviPanel::ClassRecord, 69},     {&TOrviHotControl::ClassRecord, 96},
    {&TOrviListBox::ClassRecord, 0}};

// These names are the keys by which AttachTemplate and DetachTemplate read and write the controls'
// properties, so they must match the controls' own property names to the letter.
const QString PrivilegeProperty = QStringLiteral("权限");
const QString FieldProperty = QStringLiteral("数据项");
const QString TableProperty = QStringLiteral("数据表");
// BindTemplate registers one property editor under each of these three types and the destructor
// takes the same three out again, so a new type has to be added in both places.
constexpr int PrivilegePtyType = 16;
constexpr int FieldPtyType = 17;
constexpr int TablePtyType = 18;
// 10 * 1024 * 1024 bytes. GetStyleFileStream accepts a stream of exactly this size and throws from
// one byte more.
constexpr qint64 MaxStyleFileSize = 10485760;
// LoadFile reads the whole file into memory, so this limit also bounds that buffer and the text
// decoded from it.
constexpr qint64 MaxImportFileSize = 32 * 1024 * 1024;
constexpr int PaletteDataRole = Qt::UserRole;
// Holds an IShape pointer stored as void *. The root node has no such value, which is how the rest
// of the code tells the form itself from a control.
constexpr int ControlDataRole = Qt::UserRole + 1;

// Both style files in one filter.
plat::TFileRequest StyleFileRequest()
{
    plat::TFileRequest request;
    request.Filter = QStringLiteral("样式文件(*.style;*.shapestyle)|*.style;*.shapestyle");
    request.DefaultExt = QStringLiteral("style");
    return request;
}

const TGxShapeClass &ExactClassOf(GxNewShapeIntfs::IShape *AShape)
{
    // Gives the class of the object itself and not of an ancestor, so callers can compare class
    // records by address.
    return AShape->GetObject()->ShapeClass();
}

// The controls of a walk, in walk order.
class TOrviControlCollector : public TspInterfacedObject, public IOrviControlEnumerator
{
public:
    bool Visit(IOrviUIControl *AControl) override
    {
        // The pointers are borrowed: the list is good only as long as no control in it is deleted.
        Controls.push_back(AControl);
        // False lets the walk go on, so it reaches the remaining controls.
        return false;
    }

    std::vector<IOrviUIControl *> Controls;
};

TOrviClassInfo *ControlClassInfo(IOrviUIControl *AControl)
{
    return TOrviPtyEditorsRegister::EditorsManager()->FindShapeClassInfo(&ExactClassOf(AControl));
}

// A control that may be deleted shows its name, another its caption.
QString ControlNodeText(IOrviUIControl *AControl)
{
    return AControl->GetIsCanDelete() || AControl->GetCaption().isEmpty() ? AControl->GetName()
                                                                           : AControl->GetCaption();
}

QString RootNodeText(const OrviShapeControl::TOrviShapeControl &AScene)
{
    return AScene.Caption().isEmpty() ? AScene.FormClass() : AScene.Caption();
}

// The login controls checked before a save, in order, with their captions.
struct TLoginControlCheck
{
    const char *Name;
    const char16_t *Caption;
};
const TLoginControlCheck LoginControlChecks[] = {
    {"submitBtn", u"登录按钮"}, {"userNameBox", u"用户名输入框"}, {"passwordBox", u"密码输入框"}};

bool IsLoginControlPlaced(IOrviUIControl *AControl, const QRect &AContent)
{
    // GetShape gives null for a control that was deleted or renamed, and that counts as not
    // placed.
    if (!AControl || !AControl->GetVisible())
        return false;
    // Sizes are rounded before the test, so a width of 9.5 becomes 10 and passes while 9.4 becomes
    // 9 and fails.
    const int width = qRound(AControl->GetWidth());
    const int height = qRound(AControl->GetHeight());
    if (width < 10 || height < 10)
        return false;
    const TOrviPoint position = AControl->GetPosition();
    // Only the centre has to lie in the content area, so a control may hang over the edge by
    // nearly half. With content ending at x = 794, a button 120 wide at x = 700 has its centre at
    // 760 and passes; at x = 740 the centre is 800 and it fails.
    const int x = qRound(position.X) + width / 2;
    const int y = qRound(position.Y) + height / 2;
    return AContent.contains(x, y);
}

// Where a screen point lies on the panel's drawing area; none off it.
std::optional<QPoint> DrawAreaPoint(const TOrviDrawPanel &APanel, QPoint AGlobal)
{
    // The viewport and not the panel is measured, so scroll bars and the frame do not count as
    // drawing area, and the point returned is in viewport coordinates.
    const QWidget *area = APanel.viewport();
    const QPoint at = area->mapFromGlobal(AGlobal);
    return area->rect().contains(at) ? std::optional(at) : std::nullopt;
}

} // namespace

// A tree whose node the mouse drags within the window (the desktop's drag
// and drop never reaches a page that sits in the browser's window):
// OnDragOver says whether a drop at a screen point is taken, which the
// cursor shows, and OnDragDrop takes it.
class TShapeDragTree : public QTreeWidget
{
public:
    using QTreeWidget::QTreeWidget;

    // Both handlers must be set before the user can drag, because they are called without a test
    // and an empty std::function throws. The two Bind...Drag methods set them while the tree is
    // being created.
    std::function<bool(QPoint AGlobal)> OnDragOver;
    std::function<void(QPoint AGlobal)> OnDragDrop;

protected:
    void mousePressEvent(QMouseEvent *AEvent) override
    {
        QTreeWidget::mousePressEvent(AEvent);
        // Only a left press on a node arms a drag. The base class has handled the press first, so
        // the pressed node is normally the current item by the time the drop handlers ask for it.
        if (AEvent->button() == Qt::LeftButton && itemAt(AEvent->position().toPoint()))
            FPressAt = AEvent->position().toPoint();
    }
    void mouseMoveEvent(QMouseEvent *AEvent) override
    {
        // Once the pointer has gone far enough the drag stays on until release, even if the
        // pointer comes back. With a start distance of 10, a move of 6 across and 4 down has a
        // Manhattan length of 10 and starts it.
        if (FPressAt && (AEvent->position().toPoint() - *FPressAt).manhattanLength() >= QApplication::startDragDistance())
            FIsDragging = true;
        // During a drag the base class gets no moves, since it would carry the selection along to
        // the nodes under the pointer and the dragged node would no longer be the current one.
        if (!FIsDragging)
            return QTreeWidget::mouseMoveEvent(AEvent);
        viewport()->setCursor(OnDragOver(AEvent->globalPosition().toPoint()) ? Qt::DragMoveCursor : Qt::ForbiddenCursor);
    }
    void mouseReleaseEvent(QMouseEvent *AEvent) override
    {
        FPressAt.reset();
        // The flag is cleared before a handler runs, so that the tree is out of its drag even if
        // the drop opens a dialog or rebuilds the nodes.
        if (!std::exchange(FIsDragging, false))
            return QTreeWidget::mouseReleaseEvent(AEvent);
        viewport()->unsetCursor();
        // The base class does not see this release, so the state it entered on the press has to be
        // reset by hand.
        setState(NoState);
        // The target is asked about again at the release point. OnDragDrop therefore runs only
        // where OnDragOver has just said yes, and its handlers rely on that.
        if (const QPoint at = AEvent->globalPosition().toPoint(); OnDragOver(at))
            OnDragDrop(at);
    }

private:
    std::optional<QPoint> FPressAt;
    bool FIsDragging = false;
};

// ---- persistor

TOrviShapePersistor::TOrviShapePersistor(TOrviDrawPanel &ADrawPanel) : FDrawPanel(ADrawPanel) {}

QString TOrviShapePersistor::AsJson() const
{
    return FDrawPanel.AsJson();
}

void TOrviShapePersistor::SetAsJson(const QString &AValue)
{
    FDrawPanel.SetAsJson(AValue);
}

void TOrviShapePersistor::LoadFile(const QString &AFileName)
{
    const QFileInfo info(AFileName);
    QFile file(AFileName);
    // A path that is no file, a file over the limit or one that does not open leaves the current
    // document as it is, without a message.
    if (!info.isFile() || info.size() > MaxImportFileSize || !file.open(QIODevice::ReadOnly))
        return;
    SetAsJson(QString::fromUtf8(file.readAll()));
}

bool TOrviShapePersistor::SaveFile(const QString &AFileName) const
{
    QFile file(AFileName);
    // Truncate empties an existing file before anything is written, so a failed write does not
    // leave the old content behind.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(AsJson().toUtf8()) >= 0;
}

IOrviUIControl *TOrviShapePersistor::GetShape(const QString &AName) const
{
    // Null both for an unknown name and for a shape that is no control. The pointer is not owned
    // by the caller.
    return dynamic_cast<IOrviUIControl *>(FDrawPanel.ShapeManager()->FindByName(AName).get());
}

TShapeRef TOrviShapePersistor::AddShape(int AClassId, float X, float Y, const QString &AName, bool ACanDel)
{
    // This is the range check for palette indexes; PaletteClass indexes the table without one, so
    // other callers must stay within 0 to PaletteCount() - 1.
    if (AClassId < 0 || AClassId >= PaletteCount())
        return nullptr;
    return FDrawPanel.AddShape(&PaletteClass(AClassId), X, Y, AName, ACanDel);
}

int TOrviShapePersistor::PaletteCount()
{
    return int(std::size(ShapePalette));
}

const TGxShapeClass &TOrviShapePersistor::PaletteClass(int AIndex)
{
    return ShapePalette[AIndex].ClassRecord();
}

int TOrviShapePersistor::GetShapeRegisterId(const TGxShapeClass *AShape)
{
    // Compares addresses of class records, so a class derived from a palette class is not found
    // under its ancestor and gives -1.
    for (int i = PaletteCount() - 1; i >= 0; --i)
        if (&PaletteClass(i) == AShape)
            return i;
    return -1;
}

int TOrviShapePersistor::GetShapeImageIndex(const TGxShapeClass *AShape)
{
    const int index = GetShapeRegisterId(AShape);
    // -1 stands for a class outside the palette and is passed on to callers as the image index.
    return index < 0 ? -1 : ShapePalette[index].ImageIndex;
}

int TOrviShapePersistor::GetShapeImageIndex(GxNewShapeIntfs::IShape *AShape)
{
    return GetShapeImageIndex(&ExactClassOf(AShape));
}

int TOrviShapePersistor::GetEventImageIndex(const QString &AEventName)
{
    return AEventName == u"onClick" ? 31 : 124;
}

std::vector<IOrviUIControl *> TOrviShapePersistor::Controls() const
{
    const auto collector = spNew<TOrviControlCollector>();
    OrviEnumChildControls(FDrawPanel.ShapeManager().get(), collector.get());
    return collector->Controls;
}

void TOrviShapePersistor::AttachTemplate(TOrviUserTemplate *ATemplate)
{
    // Turns the names kept in the controls into objects of the template. It has to run after each
    // load of a document, because freshly loaded controls carry names only. A name the template
    // does not know is left as it is.
    if (!ATemplate)
        return;
    for (IOrviUIControl *control : Controls()) {
        const QString privilege = control->GetPropertyValue(PrivilegeProperty).ToText();
        if (!privilege.isEmpty())
            if (TOrviTemplatePrivilege *found = ATemplate->PrivilegeManager().FindByType(privilege))
                control->SetVCLObject(PrivilegeProperty, found);
        // The table comes before the field, because the field is looked up in the table map that
        // GetControlTableMap finds for the control.
        const QString table = control->GetPropertyValue(TableProperty).ToText();
        if (!table.isEmpty())
            if (TOrviTableMap *found = ATemplate->TableMaps().FindByName(table))
                control->SetVCLObject(TableProperty, found);
        const QString field = control->GetPropertyValue(FieldProperty).ToText();
        TOrviTableMap *fieldTable = field.isEmpty() ? nullptr : GetControlTableMap(control, ATemplate);
        if (TOrviFieldMap *found = fieldTable ? fieldTable->FindFieldMap(field) : nullptr) {
            ++found->Tag;
            control->SetVCLObject(FieldProperty, found);
        }
    }
}

void TOrviShapePersistor::DetachTemplate()
{
    // The reverse of AttachTemplate: each attached object is replaced by its type or name, so that
    // no control keeps a pointer into the template while other code works on it. Where no object
    // of the expected kind is attached, the property is set to an empty text.
    for (IOrviUIControl *control : Controls()) {
        auto *privilege = dynamic_cast<TOrviTemplatePrivilege *>(control->GetVCLObject(PrivilegeProperty));
        control->SetPropertyValue(PrivilegeProperty, privilege ? privilege->PrivilegeType : QString());
        auto *field = dynamic_cast<TOrviFieldMap *>(control->GetVCLObject(FieldProperty));
        control->SetPropertyValue(FieldProperty, field ? field->Name() : QString());
        auto *table = dynamic_cast<TOrviTableMap *>(control->GetVCLObject(TableProperty));
        control->SetPropertyValue(TableProperty, table ? table->GetName() : QString());
    }
}

// ---- view: construction

TShapeFormDesignView::TShapeFormDesignView(QWidget *AOwner) : TOrviFormTemplateDesignerView(AOwner)
{
    setWindowTitle(QStringLiteral("页面设计"));
    resize(1096, 831);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    CreateToolBar();
    layout->addWidget(FToolBar);
    // The action sits on no tool bar or menu here; eventFilter triggers it when Delete is released
    // in the control tree.
    actDelete = new QAction(this);
    actDelete->setObjectName(QStringLiteral("actDelete"));
    connect(actDelete, &QAction::triggered, this, [this] { RunGuarded([this] { actDeleteExecute(); }); });
    auto *body = new QSplitter(this);
    FDrawPanel = new TOrviDrawPanel(body);
    FDrawPanel->setObjectName(QStringLiteral("drawPanel"));
    FDrawPanel->SetIsShowControlBox(true);
    FDrawPanel->SetStatus(ssDesign);
    body->addWidget(FDrawPanel);
    body->addWidget(CreateSidePanel());
    body->setStretchFactor(0, 1);
    layout->addWidget(body, 1);
    // From here on the order matters: the persistor keeps a reference to the panel, so the panel
    // must exist first, and FillPalette needs the palette tree that CreateSidePanel has made.
    FDesign = std::make_unique<TOrviShapePersistor>(*FDrawPanel);
    BindPanelEvents();
    FillPalette();
}

TShapeFormDesignView::~TShapeFormDesignView()
{
    FComponentBizClassList.clear();
    FSelectShape = nullptr;
    // The editor works on the grid and the panel, which are child widgets and go only later, in
    // the QWidget destructor, so it is released while they still exist.
    FCtrlEditor.reset();
    if (FDesign) {
        // The register is shared by the whole program and outlives this view, whereas the three
        // editors were built for this view's template, so they must not stay behind in it.
        TOrviPtyEditorsRegister *editors = TOrviPtyEditorsRegister::EditorsManager();
        for (int type : {PrivilegePtyType, FieldPtyType, TablePtyType})
            editors->UnregisterPropertyEditor(type);
    }
}

void TShapeFormDesignView::CreateToolBar()
{
    FToolBar = new QToolBar(this);
    FToolBar->setObjectName(QStringLiteral("toolBarComm"));
    QAction *save = FToolBar->addAction(QStringLiteral("保存"));
    save->setToolTip(QStringLiteral("保存页面"));
    connect(save, &QAction::triggered, this, [this] { Save(); });
    QAction *exit = FToolBar->addAction(QStringLiteral("退出"));
    connect(exit, &QAction::triggered, this, [this] { RunGuarded([this] { CloseView(mrCancel); }); });
    FToolBar->addSeparator();
    auto *info = new QToolButton(FToolBar);
    info->setText(QStringLiteral("模板信息"));
    info->setPopupMode(QToolButton::InstantPopup);
    auto *infoMenu = new QMenu(info);
    // The number is the page type that EditTemplateInfo opens. It is captured as tag = tag because
    // a structured binding cannot be captured by its plain name in C++17.
    for (const auto &[caption, tag] : {std::pair{u"基本属性", 0}, {u"边栏设置", 4}, {u"协同开发", 6}})
        connect(infoMenu->addAction(QString::fromUtf16(caption)), &QAction::triggered, this,
                [this, tag = tag] { RunGuarded([this, tag] { EditTemplateInfo(tag); }); });
    info->setMenu(infoMenu);
    // The action is kept and not the button, because a widget on a QToolBar is shown and hidden
    // through the action addWidget returns. UpdateTemplateView does so.
    FTemplateInfoAction = FToolBar->addWidget(info);
    FRebackAction = FToolBar->addAction(QStringLiteral("还原配置"));
    FRebackAction->setVisible(false);
    connect(FRebackAction, &QAction::triggered, this, [this] { RunGuarded([this] { RestoreConfig(); }); });
    connect(FToolBar->addAction(QStringLiteral("填表公式")), &QAction::triggered, this,
            [this] { RunGuarded([this] { EditClientFormula(); }); });
    connect(FToolBar->addAction(QStringLiteral("权限")), &QAction::triggered, this,
            [this] { RunGuarded([this] { EditPrivileges(nullptr); }); });
    FDebugAction = FToolBar->addAction(QStringLiteral("调试"));
    FDebugAction->setVisible(false);
    connect(FDebugAction, &QAction::triggered, this, [this] { RunGuarded([this] { OpenFormList(); }); });
    auto *style = new QToolButton(FToolBar);
    style->setText(QStringLiteral("样式"));
    style->setPopupMode(QToolButton::InstantPopup);
    auto *styleMenu = new QMenu(style);
    connect(styleMenu->addAction(QStringLiteral("导出样式")), &QAction::triggered, this, [this] {
        if (const std::optional<QString> name = plat::Dialogs().SaveFile(StyleFileRequest()))
            FDesign->SaveFile(*name);
    });
    connect(styleMenu->addAction(QStringLiteral("导入样式")), &QAction::triggered, this, [this] {
        if (const std::optional<QString> name = plat::Dialogs().OpenFile(StyleFileRequest()))
            ImportStyle(*name);
    });
    style->setMenu(styleMenu);
    FToolBar->addWidget(style);
    CreateHelpMenu();
}

void TShapeFormDesignView::CreateHelpMenu()
{
    auto *help = new QToolButton(FToolBar);
    help->setText(QStringLiteral("帮助"));
    help->setPopupMode(QToolButton::InstantPopup);
    auto *menu = new QMenu(help);
    const std::pair<const char *, const char16_t *> captions[] = {
        {"btnEdu", u"视频教程"}, {"btnWiki", u"帮助文档"}, {"btnBBS", u"我要提问"}};
    // The outer list sets the order and the captions, OrviHelpSite::HelpItems the pages. A name
    // found in only one of the two lists gives no menu item.
    for (const auto &[name, caption] : captions)
        for (const auto &[itemName, page] : OrviHelpSite::HelpItems)
            if (qstrcmp(itemName, name) == 0) {
                QAction *item = menu->addAction(QString::fromUtf16(caption));
                item->setObjectName(QString::fromLatin1(name));
                connect(item, &QAction::triggered, this,
                        [this, page = page] { OrviHelpSite::OpenHelpPage(GetPageService(), page); });
            }
    // Whether there is a help site is asked each time the menu opens, so an address that becomes
    // known after the view was built still enables the items.
    connect(menu, &QMenu::aboutToShow, this, [menu] {
        const bool hasSite = !OrviHelpSite::HelpSiteURL().isEmpty();
        for (QAction *item : menu->actions())
            item->setEnabled(hasSite);
    });
    help->setMenu(menu);
    FToolBar->addWidget(help);
}

QWidget *TShapeFormDesignView::GetMainToolBarCtrl()
{
    return FToolBar;
}

QWidget *TShapeFormDesignView::CreateSidePanel()
{
    auto *side = new QTabWidget(this);
    side->setObjectName(QStringLiteral("pnlRight"));
    side->setMinimumWidth(256);
    // The two trees and the grid come before the group bar, which takes all three by reference,
    // and ConnectSidePanel runs last because it connects both trees.
    FControlTree = NewDragTree(side, "TreeView1", &TShapeFormDesignView::BindControlTreeDrag);
    FControlTree->installEventFilter(this);
    CreatePropertyGrid(side);
    FPalette = NewDragTree(side, "tvCtrlSelect", &TShapeFormDesignView::BindPaletteDrag);
    FGroupBar = new TShapeFormGroupBar(side, *FControlTree, *FGridProperty, *FPalette);
    // A window too low for the groups scrolls them.
    auto *scroller = new QScrollArea(side);
    scroller->setObjectName(QStringLiteral("tsTableMap"));
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller->setWidgetResizable(true);
    scroller->setWidget(FGroupBar);
    side->addTab(scroller, QStringLiteral("任务栏"));
    ConnectSidePanel();
    return side;
}

QTreeWidget *TShapeFormDesignView::NewDragTree(QWidget *AParent, const char *AName,
                                               void (TShapeFormDesignView::*ABindDrag)(TShapeDragTree &))
{
    auto *tree = new TShapeDragTree(AParent);
    tree->setObjectName(QString::fromLatin1(AName));
    tree->setHeaderHidden(true);
    (this->*ABindDrag)(*tree);
    return tree;
}

// A control node goes under the node it is let go on.
void TShapeFormDesignView::BindControlTreeDrag(TShapeDragTree &ATree)
{
    // Gives null off every node, which CanDropNode refuses. The lambda may hold the tree by
    // reference because it is stored in that same tree and dies with it.
    const auto target = [&ATree](QPoint AGlobal) { return ATree.itemAt(ATree.viewport()->mapFromGlobal(AGlobal)); };
    ATree.OnDragOver = [this, target](QPoint AGlobal) { return CanDropNode(target(AGlobal)); };
    ATree.OnDragDrop = [this, target](QPoint AGlobal) {
        QTreeWidgetItem *node = target(AGlobal);
        RunGuarded([this, node] { DropNode(node); });
    };
}

// A palette node adds its control where it is let go on the drawing area.
void TShapeFormDesignView::BindPaletteDrag(TShapeDragTree &APalette)
{
    APalette.OnDragOver = [this, &APalette](QPoint AGlobal) {
        return APalette.currentItem() && DrawAreaPoint(*FDrawPanel, AGlobal);
    };
    APalette.OnDragDrop = [this, &APalette](QPoint AGlobal) {
        // Neither the current item nor the point is tested here: the tree calls this only right
        // after OnDragOver has found both at the same screen point.
        const int index = APalette.currentItem()->data(0, PaletteDataRole).toInt();
        RunGuarded([this, index, AGlobal] { AddPaletteControl(index, *DrawAreaPoint(*FDrawPanel, AGlobal)); });
    };
}

void TShapeFormDesignView::ConnectSidePanel()
{
    connect(FPalette, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *AItem) {
        RunGuarded([this, AItem] { AddPaletteControl(AItem->data(0, PaletteDataRole).toInt()); });
    });
    // The item is null when the tree loses its current node. For the root node the stored pointer
    // is null, so clicking the form's own node clears the panel's selection.
    connect(FControlTree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *AItem) {
        if (AItem)
            FDrawPanel->ShapeControl()->SetSelectedShape(
                static_cast<GxNewShapeIntfs::IShape *>(AItem->data(0, ControlDataRole).value<void *>()));
    });
}

// Data columns 100 and 130 wide, the first locked as text; no fixed row or column shows.
void TShapeFormDesignView::CreatePropertyGrid(QWidget *AParent)
{
    FGridProperty = new TVornTreeGrid(AParent);
    FGridProperty->setObjectName(QStringLiteral("gridProperty"));
    FGridProperty->SetColCount(3);
    FGridProperty->SetColWidths(1, 100);
    FGridProperty->SetColWidths(2, 130);
    FGridProperty->Columns(1).Style().SetLocked(true);
    FGridProperty->Columns(1).Style().SetFormatString(QStringLiteral("@"));
    // Column 0 and row 0 are the fixed ones; hidden, they still count, which is why the data
    // columns are 1 and 2 out of a total of 3.
    FGridProperty->SetColVisible(0, false);
    FGridProperty->SetRowVisible(0, false);
}

void TShapeFormDesignView::FillPalette()
{
    TOrviPtyEditorsRegister::EditorsManager()->EnumClasses([this](TOrviClassInfo *AInfo) {
        const TGxShapeClass *shapeClass = AInfo->ShapeClass() ? AInfo->ShapeClass()->ShapeClass : nullptr;
        const int index = shapeClass ? TOrviShapePersistor::GetShapeRegisterId(shapeClass) : -1;
        // A class that has no shape class or is not in ShapePalette could not be created by index,
        // so it gets no node.
        if (index < 0)
            return;
        auto *node = new QTreeWidgetItem(QStringList{AInfo->Describe()});
        node->setData(0, PaletteDataRole, index);
        node->setIcon(0, TResourceManager::BizViewIcon(ShapePalette[index].ImageIndex));
        // Each node goes in at the top, so the palette shows the reverse of the order in which the
        // classes are enumerated: A, B, C appear as C, B, A.
        FPalette->insertTopLevelItem(0, node);
    });
}

void TShapeFormDesignView::BindPanelEvents()
{
    // The panel reports selection, deletion and creation through these three handlers, whoever
    // caused them, which keeps the tree and the grid in step with changes made directly on the
    // panel.
    FDrawPanel->OnSelectChange = [this](TDrawPanel *, GxNewShapeIntfs::IShape *AShape) { DoSelectChange(AShape); };
    FDrawPanel->OnShapeDeleted = [this](TDrawPanel *, GxNewShapeIntfs::IShape *AShape) { DoShapeDeleted(AShape); };
    FDrawPanel->OnShapeCreated = [this](TDrawPanel *, GxNewShapeIntfs::IShape *AShape) {
        if (auto *control = dynamic_cast<IOrviUIControl *>(AShape)) {
            BuildControlTree();
            SelectControl(control);
        }
    };
}

void TShapeFormDesignView::RunGuarded(const std::function<void()> &AHandler)
{
    try {
        // Only EOrviException is turned into a message. Other exceptions pass through, and a Qt
        // signal handler is no place for them to escape, so new commands should fail with that
        // type.
        AHandler();
    } catch (const EOrviException &E) {
        HandleException(E);
    }
}

// ---- binding, loading

void TShapeFormDesignView::BindTemplate()
{
    // FCtrlEditor doubles as the mark that binding is done, so repeated calls do nothing. A call
    // without a template leaves it unset, and a later call can still bind.
    if (FCtrlEditor || !TemplateForm())
        return;
    TOrviUserTemplate *tpl = TemplateForm();
    FDesign->AttachTemplate(tpl);
    TOrviPtyEditorsRegister *editors = TOrviPtyEditorsRegister::EditorsManager();
    editors->RegisterPropertyEditor(std::make_unique<TOrviPrivilegePtyEditor>(tpl), PrivilegePtyType);
    editors->RegisterPropertyEditor(std::make_unique<TOrviFieldPtyEditor>(tpl), FieldPtyType);
    editors->RegisterPropertyEditor(std::make_unique<TOrviTablePtyEditor>(tpl), TablePtyType);
    FCtrlEditor = std::make_unique<TOrviCtrlEditor>(FGridProperty, FDrawPanel, tpl);
    // Runs when a control's name is edited in the grid. With nothing selected FSelectShape is null
    // and the root node is refreshed instead.
    FCtrlEditor->OnUpdataName = [this](TOrviCtrlEditor *) { RefreshNodeText(FSelectShape); };
}

bool TShapeFormDesignView::IsSystemTemplate() const
{
    // The template must be present here and in BuiltInDocument; neither tests for it.
    const QString name = TemplateForm()->GetName();
    return name == u"login" || name == u"about" || name == u"homePage";
}

QString TShapeFormDesignView::BuiltInDocument() const
{
    const QString name = TemplateForm()->GetName();
    if (name == u"login")
        return GetLoginUI();
    if (name == u"about")
        return GetAboutUI();
    return name == u"homePage" ? GetHomePageUI() : QString();
}

void TShapeFormDesignView::LoadStyleFile(QIODevice *AStyleFileData)
{
    BindTemplate();
    TOrviUserTemplate *tpl = TemplateForm();
    // A style file counts only if the template has a style file id other than "0" and the stream
    // holds data. A "login" template with the id "0" is therefore loaded from its built-in
    // document even when a stream is passed in.
    const bool isEmpty = !AStyleFileData || tpl->StyleFileID.isEmpty() || tpl->StyleFileID == u"0" ||
                         AStyleFileData->size() == 0;
    if (!isEmpty) {
        // The stream may arrive positioned at its end, from where readAll would return nothing.
        AStyleFileData->seek(0);
        ApplyStyleData(QString::fromUtf8(AStyleFileData->readAll()), tpl->GetName(), tpl->Caption);
    } else if (AStyleFileData == nullptr || IsSystemTemplate())
        ApplyStyleData(BuiltInDocument(), tpl->GetName(), tpl->Caption);
}

void TShapeFormDesignView::ApplyStyleData(const QString &AStyleData, const QString &AFormClass,
                                          const QString &ACaption)
{
    OrviShapeControl::TOrviShapeControl *scene = FDrawPanel->ShapeControl();
    // The selection goes first, because loading replaces the controls and the selected one would
    // be left pointing at a shape that is gone.
    scene->SetSelectedShape(nullptr);
    FDesign->SetAsJson(AStyleData);
    // BindTemplate attached only the controls that existed at that time; those of the new document
    // still carry names.
    FDesign->AttachTemplate(TemplateForm());
    // An empty class name or caption means that the document's own value stays, which
    // RestoreConfig relies on.
    if (!AFormClass.isEmpty())
        scene->SetFormClass(AFormClass);
    if (!ACaption.isEmpty())
        scene->SetCaption(ACaption);
    // Taken after the class name and the caption are set, so that these two changes do not make a
    // freshly loaded page count as edited.
    FStyleData = FDesign->AsJson();
    BuildControlTree();
    ClearSelection();
}

// ---- tree and selection

void TShapeFormDesignView::BuildControlTree()
{
    // clear() drops the current item, and the signal for it would otherwise change the panel's
    // selection while the tree is being rebuilt.
    const QSignalBlocker blocker(FControlTree);
    FControlTree->clear();
    const OrviShapeControl::TOrviShapeControl *scene = FDrawPanel->ShapeControl();
    auto *root = new QTreeWidgetItem(QStringList{RootNodeText(*scene)});
    FControlTree->addTopLevelItem(root);
    AddControlNodes(root, FDrawPanel->ShapeManager().get());
    root->setExpanded(true);
}

void TShapeFormDesignView::AddControlNodes(QTreeWidgetItem *AParent, GxNewShapeIntfs::IShape *AShape)
{
    for (int i = 0; i < AShape->GetCount(); ++i) {
        const TShapeRef child = AShape->GetChild(i);
        auto *control = dynamic_cast<IOrviUIControl *>(child.get());
        // A shape that is no control is passed over with all it contains; controls inside it do
        // not appear in the tree.
        if (!control)
            continue;
        auto *node = new QTreeWidgetItem(AParent);
        // The pointer is converted to IShape before it becomes void *, because the reading side
        // casts back to exactly IShape. With several base classes the address of IOrviUIControl
        // may differ, and storing that one would yield a wrong pointer.
        node->setData(0, ControlDataRole, QVariant::fromValue<void *>(static_cast<GxNewShapeIntfs::IShape *>(control)));
        node->setText(0, ControlNodeText(control));
        node->setIcon(0, TResourceManager::BizViewIcon(TOrviShapePersistor::GetShapeImageIndex(child.get())));
        AddControlNodes(node, child.get());
    }
}

QTreeWidgetItem *TShapeFormDesignView::FindControlNode(IOrviUIControl *AData) const
{
    if (FControlTree->topLevelItemCount() == 0)
        return nullptr;
    QTreeWidgetItem *root = FControlTree->topLevelItem(0);
    // Null stands for the form itself, here and in RefreshNodeText, so callers reach the root node
    // without a special case.
    if (!AData)
        return root;
    const void *wanted = static_cast<GxNewShapeIntfs::IShape *>(AData);
    // The walk passes the root too, but its stored pointer is null and cannot equal a control's.
    for (QTreeWidgetItemIterator it(FControlTree); *it; ++it)
        if ((*it)->data(0, ControlDataRole).value<void *>() == wanted)
            return *it;
    return nullptr;
}

void TShapeFormDesignView::RefreshNodeText(IOrviUIControl *AControl)
{
    QTreeWidgetItem *node = FindControlNode(AControl);
    if (!node)
        return;
    if (!AControl) {
        node->setText(0, RootNodeText(*FDrawPanel->ShapeControl()));
        return;
    }
    node->setText(0, ControlNodeText(AControl));
}

void TShapeFormDesignView::ClearSelection()
{
    FSelectShape = nullptr;
    // The tree follows the selection here and must not report it back to the panel as if the user
    // had clicked.
    const QSignalBlocker blocker(FControlTree);
    FControlTree->setCurrentItem(FindControlNode(nullptr));
    if (FCtrlEditor)
        FCtrlEditor->Initial(nullptr);
}

void TShapeFormDesignView::SelectControl(IOrviUIControl *AControl)
{
    if (!AControl)
        return;
    FSelectShape = AControl;
    {
        // The block ends before the grid is filled, so the tree reports clicks again even if
        // filling the grid throws.
        const QSignalBlocker blocker(FControlTree);
        FControlTree->setCurrentItem(FindControlNode(AControl));
    }
    if (FCtrlEditor)
        FCtrlEditor->Initial(dynamic_cast<IPropertySupport *>(AControl));
}

void TShapeFormDesignView::DoSelectChange(GxNewShapeIntfs::IShape *AShape)
{
    auto *control = dynamic_cast<IOrviUIControl *>(AShape);
    // Acts only on a real change. That ends the round trip in which a click in the tree selects on
    // the panel and the panel reports back, and it keeps the grid from being refilled for the
    // control it already shows.
    if (control && control != FSelectShape)
        SelectControl(control);
    else if (!control && FSelectShape)
        ClearSelection();
}

void TShapeFormDesignView::DoShapeDeleted(GxNewShapeIntfs::IShape *AShape)
{
    auto *control = dynamic_cast<IOrviUIControl *>(AShape);
    if (!control)
        return;
    // A control that stands for a table takes its table map out of the template with it. The map
    // must be read here, while the control still holds it.
    if (auto *table = dynamic_cast<TOrviTableMap *>(control->GetVCLObject(TableProperty)); table && TemplateForm())
        TemplateForm()->TableMaps().Remove(table);
    if (control == FSelectShape)
        ClearSelection();
    // Nodes hold bare pointers to their shapes, so the tree is rebuilt after a deletion rather
    // than left with a node for a shape that is gone.
    BuildControlTree();
}

IOrviUIControl *TShapeFormDesignView::AddPaletteControl(int APaletteIndex, QPoint AAt)
{
    // Gives null for an index outside the palette, in which case the tree and the selection stay
    // as they are. The empty name leaves naming to the panel.
    const TShapeRef shape = FDesign->AddShape(APaletteIndex, float(AAt.x()), float(AAt.y()), QString(), true);
    auto *control = dynamic_cast<IOrviUIControl *>(shape.get());
    if (control) {
        BuildControlTree();
        SelectControl(control);
    }
    return control;
}

void TShapeFormDesignView::actDeleteExecute()
{
    // A local copy is used because FSelectShape is cleared by DoShapeDeleted when the panel
    // reports the deletion of the selected control.
    IOrviUIControl *control = FSelectShape;
    if (!control)
        return;
    control->Delete();
    FSelectShape = nullptr;
}

IOrviUIControl *TShapeFormDesignView::NodeControl(QTreeWidgetItem *ANode)
{
    // Null for no node and for the root node, whose stored pointer is null; dynamic_cast passes a
    // null pointer through.
    return ANode ? dynamic_cast<IOrviUIControl *>(static_cast<GxNewShapeIntfs::IShape *>(ANode->data(0, ControlDataRole).value<void *>()))
                 : nullptr;
}

bool TShapeFormDesignView::CanDropNode(QTreeWidgetItem *ATarget) const
{
    QTreeWidgetItem *selected = FControlTree->currentItem();
    // The root node has no control and so cannot be dragged, and a node cannot be dropped on
    // itself.
    if (!ATarget || !NodeControl(selected) || ATarget == selected)
        return false;
    IOrviUIControl *target = NodeControl(ATarget);
    // The form accepts a drop without being a control; any other target must be a container.
    return ATarget == FindControlNode(nullptr) || (target && target->IsContainer());
}

void TShapeFormDesignView::DropNode(QTreeWidgetItem *ATarget)
{
    if (!CanDropNode(ATarget))
        return;
    // Both controls are read from their nodes before BuildControlTree, which deletes every node,
    // ATarget included. After that only the control pointers may be used.
    IOrviUIControl *control = NodeControl(FControlTree->currentItem());
    IOrviUIControl *target = NodeControl(ATarget);
    control->SetParent(target ? static_cast<GxNewShapeIntfs::IShape *>(target) : FDrawPanel->ShapeManager().get());
    BuildControlTree();
    SelectControl(control);
}

bool TShapeFormDesignView::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    if (AWatched == FControlTree && AEvent->type() == QEvent::KeyRelease) {
        auto *key = static_cast<QKeyEvent *>(AEvent);
        // Only a bare Delete counts; with Shift or Ctrl held nothing is deleted. The event is not
        // swallowed and goes on to the base class.
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier)
            actDelete->trigger();
    }
    return TOrviFormTemplateDesignerView::eventFilter(AWatched, AEvent);
}

// ---- checks and saving

bool TShapeFormDesignView::GetIsChanged()
{
    // Compares whole documents, so a change that has been undone by hand no longer counts. Each
    // call writes out the full page as JSON.
    return TOrviFormTemplateDesignerView::GetIsChanged() || FDesign->AsJson() != FStyleData;
}

void TShapeFormDesignView::StopFormEdit()
{
    TOrviFormTemplateDesignerView::StopFormEdit();
    // Moving the focus to the panel takes it away from an editor still open in the grid. It is
    // done only in the active window, as a page in the background has no focus to move.
    if (isActiveWindow() && FDrawPanel->focusPolicy() != Qt::NoFocus)
        FDrawPanel->setFocus();
}

QString TShapeFormDesignView::CheckSystemTemplate()
{
    const QSize size = FDrawPanel->ShapeControl()->CententSize();
    // Left and top inside, right and bottom (W - 5, H - 5) outside.
    const QRect content(QPoint(5, 5), QPoint(size.width() - 6, size.height() - 6));
    // The smallest size that passes is 105 by 105, since 104 - 5 = 99 is refused.
    if (size.width() - 5 < 100 || size.height() - 5 < 100)
        return QStringLiteral("界面太小将可能影响界面操作");
    if (TemplateForm()->GetName() != u"login")
        return QString();
    // The first control that fails decides the message, so the order of LoginControlChecks is the
    // order in which the user hears of them.
    for (const TLoginControlCheck &check : LoginControlChecks)
        if (!IsLoginControlPlaced(FDesign->GetShape(QString::fromLatin1(check.Name)), content))
            return QStringLiteral("[%1]错误！错误原因可能是：\n1)被设置为隐藏或删除了\n2)摆放位置或大小可能影响界面操作")
                .arg(QString::fromUtf16(check.Caption));
    return QString();
}

bool TShapeFormDesignView::CheckForm()
{
    StopFormEdit();
    // While the template information is checked the controls hold names only. They are attached
    // again whether the check passes, fails or throws, since the page stays open for editing in
    // the last two cases.
    FDesign->DetachTemplate();
    bool isInfoOk = false;
    try {
        isInfoOk = TUserTemplateInfoView::CheckTempateInfo(TemplateInfoParam(), TOrviTemplatePageTypeSet(1 << ltpBase));
    } catch (...) {
        FDesign->AttachTemplate(TemplateForm());
        throw;
    }
    FDesign->AttachTemplate(TemplateForm());
    if (!isInfoOk)
        return false;
    TOrviUserTemplate *tpl = TemplateForm();
    tpl->SetFormListViewClassID(QString());
    tpl->SetCreatorViewClassId(GetFormViewClassID());
    tpl->SetIsSingleTemp(true);
    if (IsSystemTemplate()) {
        tpl->IsNonpersistent = true;
        tpl->FormViewClassID.clear();
        // The message is shown and the save refused here, with the controls still attached, so the
        // user can go on editing.
        if (const QString message = CheckSystemTemplate(); !message.isEmpty()) {
            ShowHintMsg(message, QStringLiteral("提示"));
            return false;
        }
    } else
        tpl->FormViewClassID = QStringLiteral("shapeFormView");
    // A successful check leaves the controls detached, so the page is saved with names in place of
    // template objects. UpdateAfterSave must follow to attach them again.
    FDesign->DetachTemplate();
    return true;
}

void TShapeFormDesignView::FixupTemplate()
{
    // Binding comes first so that a page that has had no style file loaded yet still gets its
    // property editors.
    BindTemplate();
    TOrviUserTemplate *tpl = TemplateForm();
    tpl->SetTemplateType(QStringLiteral("form"));
    tpl->SetIsSingleTemp(true);
    tpl->IsNonpersistent = true;
    if (tpl->GetName() == u"login")
        TOrviSystemTemplate::FixedLoginViewField(*tpl->GetMasterTableMap());
    TOrviFormTemplateDesignerView::FixupTemplate();
}

void TShapeFormDesignView::GetStyleFileStream(QIODevice &AStream, QString &AContentType, QString &AFileName)
{
    AStream.write(FDesign->AsJson().toUtf8());
    AContentType = QStringLiteral("application/x-orvi-style-shapeform+json");
    AFileName = TemplateForm()->GetName() + QStringLiteral(".xml");
    // The size is checked after writing and covers the whole device, including anything it held
    // before. The caller must therefore drop the stream when this throws.
    if (AStream.size() > MaxStyleFileSize)
        throw EOrviTopException(QStringLiteral("当前样式文件已经超过10M, 会导致数据库备份不了!"), false);
}

void TShapeFormDesignView::UpdateAfterSave()
{
    const QString name = TemplateForm()->GetName();
    OrviShapeControl::TOrviShapeControl *scene = FDrawPanel->ShapeControl();
    // The class name and the caption are set before FStyleData is taken, so they belong to the
    // saved state and do not make the page look edited straight after a save.
    scene->SetFormClass(name);
    scene->SetCaption(name);
    FStyleData = FDesign->AsJson();
    // Keeps UpdateTemplateView from replacing the title set below with the general one.
    FIsSaved = true;
    UpdateCaption(QStringLiteral("模板定义:") + name);
    FDesign->AttachTemplate(TemplateForm());
    FDebugAction->setVisible(true);
    RefreshNodeText(nullptr);
}

void TShapeFormDesignView::UpdateTemplateView()
{
    InitDataSpecHelper();
    const bool isSystem = IsSystemTemplate();
    FRebackAction->setVisible(isSystem);
    FTemplateInfoAction->setVisible(!isSystem);
    // A template that has not been saved yet has no forms to list, so the button stays hidden
    // until UpdateAfterSave shows it.
    FDebugAction->setVisible(!TemplateForm()->IsNew() && !isSystem);
    if (!FIsSaved)
        UpdateCaption(QStringLiteral("页面设计"));
}

// ---- commands

void TShapeFormDesignView::RestoreConfig()
{
    StopFormEdit();
    if (!IsSystemTemplate())
        return;
    // The empty class name and caption keep those of the built-in document. An ordinary template
    // never gets here, as it has no such document and its page would be emptied.
    ApplyStyleData(BuiltInDocument(), QString(), QString());
    std::unique_ptr<TOrviClientFormula> formula = ReadClientFormula();
    formula->Clear();
    StoreClientFormula(*formula);
}

void TShapeFormDesignView::ImportStyle(const QString &AFileName)
{
    FDesign->LoadFile(AFileName);
    FStyleData = FDesign->AsJson();
    BuildControlTree();
    ClearSelection();
}

void TShapeFormDesignView::EditTemplateInfo(int ATag)
{
    StopFormEdit();
    // The user may change tables, fields and privileges in the dialog, so no control may hold a
    // pointer to one meanwhile. Attaching afterwards looks the names up again, and that must
    // happen on an exception as well.
    FDesign->DetachTemplate();
    try {
        if (TUserTemplateInfoView::Execute(TemplateInfoParam(), TOrviTemplatePageType(ATag), TOrviTemplatePageTypeSet(1 << ltpBase)))
            SetIsChanged(true);
    } catch (...) {
        FDesign->AttachTemplate(TemplateForm());
        throw;
    }
    FDesign->AttachTemplate(TemplateForm());
}

void TShapeFormDesignView::EditClientFormula()
{
    TOrviEventRegister events;
    TOrviPtyEditorsRegister *editors = TOrviPtyEditorsRegister::EditorsManager();
    editors->EnumClasses([&events, editors](TOrviClassInfo *AInfo) {
        const TGxShapeClass *shapeClass = AInfo->ShapeClass() ? AInfo->ShapeClass()->ShapeClass : nullptr;
        const int classImage = shapeClass ? TOrviShapePersistor::GetShapeImageIndex(shapeClass) : -1;
        // Only classes the user can place from the palette offer their events; the others would
        // name controls no form made here contains.
        if (!shapeClass || TOrviShapePersistor::GetShapeRegisterId(shapeClass) < 0)
            return;
        const QString className = editors->GetRegClassName(AInfo->ShapeClass());
        AInfo->EnumEventsEx([&](TOrviClassInfo *, TOrviClassEvent *AEvent) {
            events.RegisterEventType(TOrviEventRegister::MakeEventTypeRegisterItem(
                AEvent->EventName(), AEvent->Describe(),
                TOrviShapePersistor::GetEventImageIndex(AEvent->EventName()), className, AInfo->Describe(),
                classImage));
        });
    });
    // events is a local object, so the base class may use the pointer only for the duration of
    // this call.
    TOrviFormTemplateDesignerView::EditClientFormula(&events, nullptr);
}

// ---- designer info

int TShapeFormDesignView::ComponentSerial(GxNewShapeIntfs::IShape *AShape)
{
    // The serial is the position in FComponentIds plus one, given out on first request: the first
    // control asked about gets 1, the next 2, and asking for the first again gives 1. Entries must
    // not be removed or reordered, or serials already handed out would point to other controls.
    for (std::size_t i = 0; i < FComponentIds.size(); ++i)
        if (FComponentIds[i].get() == AShape)
            return int(i) + 1;
    FComponentIds.emplace_back(AShape);
    return int(FComponentIds.size());
}

QString TShapeFormDesignView::GetComponentIDByName(const QString &AName)
{
    IOrviUIControl *control = FDesign->GetShape(AName);
    return control ? QString::number(ComponentSerial(control)) : QString();
}

QString TShapeFormDesignView::GetComponentNameByID(const QString &AID)
{
    bool isNumber = false;
    // The text "3" leads to index 2. Text that is no number, zero, negative numbers and serials
    // not yet given out all end in an empty name.
    const qsizetype index = AID.toLongLong(&isNumber) - 1;
    if (!isNumber || index < 0 || index >= qsizetype(FComponentIds.size()))
        return QString();
    GxNewShapeIntfs::IShape *shape = FComponentIds[std::size_t(index)].get();
    // FComponentIds still lists controls deleted since, so the shape is looked up among those on
    // the form now, and the name returned is the current one.
    for (IOrviUIControl *control : FDesign->Controls())
        if (static_cast<GxNewShapeIntfs::IShape *>(control) == shape)
            return control->GetName();
    return QString();
}

bool TShapeFormDesignView::SelectComponnetID(const QString &AClassName, QStringList &AIDList)
{
    AIDList.clear();
    const TOrviClassRecord *record = TOrviPtyEditorsRegister::EditorsManager()->FindClassByName(AClassName);
    if (!record || !record->ShapeClass)
        return false;
    for (IOrviUIControl *control : FDesign->Controls())
        if (control->IsOfClass(record->ShapeClass))
            AIDList << QString::number(ComponentSerial(control)) + u'=' + control->GetName();
    // The dialog works on the list passed in, and what it leaves there is the answer; an empty
    // list gives false.
    TOrviSelectListView::Execute(QStringLiteral("请选择控件"), &AIDList, ltValue);
    return !AIDList.isEmpty();
}

// The first argument is not used. Each class appears once, as name=description, in the order in
// which its first control is met.
void TShapeFormDesignView::GetComponentClasses(bool, QStringList &AClassList)
{
    AClassList.clear();
    QStringList names;
    for (IOrviUIControl *control : FDesign->Controls()) {
        const QString name = control->GetCtrlClassName();
        TOrviClassInfo *info = ControlClassInfo(control);
        if (names.contains(name))
            continue;
        names << name;
        AClassList << name + u'=' + (info ? info->Describe() : QString());
    }
}

bool TShapeFormDesignView::GetComponentsFromClassName(const QString &AClassName,
                                                      std::vector<IOrviCtrlSupport *> &AComponentList,
                                                      bool &IsSingleton)
{
    AComponentList.clear();
    for (IOrviUIControl *control : FDesign->Controls())
        if (control->GetCtrlClassName() == AClassName)
            if (auto *support = dynamic_cast<IOrviCtrlSupport *>(control))
                AComponentList.push_back(support);
    IsSingleton = false;
    return !AComponentList.empty();
}

IOrviCtrlSupport *TShapeFormDesignView::FindComponent(const QString &AClassName, const QString &AName)
{
    IOrviUIControl *control = FDesign->GetShape(AName);
    const TOrviClassRecord *record = TOrviPtyEditorsRegister::EditorsManager()->FindClassByName(AClassName);
    // The name alone is not enough: a control that has the name but belongs to an unrelated class
    // is treated as not found.
    if (!control || !record || !record->ShapeClass || !control->IsOfClass(record->ShapeClass))
        return nullptr;
    return dynamic_cast<IOrviCtrlSupport *>(control);
}

IOrviBizClass *TShapeFormDesignView::GetComponentBizClass(const QString &AClassName)
{
    if (AClassName.isEmpty())
        return nullptr;
    // Tables are built once per class name and reused, so repeated calls return the same pointer.
    // An unknown class is not remembered and is looked up again next time.
    for (const std::unique_ptr<TOrviTempTableMap> &table : FComponentBizClassList)
        if (table->Name() == AClassName)
            return table.get();
    TOrviClassInfo *info = TOrviPtyEditorsRegister::EditorsManager()->FindClassInfo(AClassName);
    if (!info)
        return nullptr;
    auto table = std::make_unique<TOrviTempTableMap>();
    table->SetName(AClassName);
    for (int i = 0; i < info->PropertyCount(); ++i) {
        const QString name = info->Property(i)->GetPropertyName();
        // Each property of the class becomes a field whose name and caption are both the
        // property's name, so formula code can treat a control class like a table.
        std::unique_ptr<TOrviFieldMap> field = table->CreateDataField();
        field->SetName(name);
        field->SetCaption(name);
        table->Add(std::move(field));
    }
    FComponentBizClassList.push_back(std::move(table));
    // The list keeps ownership. The table itself does not move when the list grows, so the pointer
    // stays good until the view is destroyed.
    return FComponentBizClassList.back().get();
}

void RegisterShapeFormDesignView()
{
    RegisterContentTypeView<TShapeFormDesignView>();
}
