/*
 * Fills a tree from the catalogue and loads a template's tables only when its node is opened. What
 * a node is follows from its contents: a note marks a template, data holds a table map, and a
 * second note marks a load in progress. A double click either accepts the current node or, for an
 * unopened template, sets FNeedTriggeDbClick and expands it; the delay load then finishes the
 * accept. Subclasses decide what accepting means in AcceptCurrentNode. Set the page service, the
 * buffer and the template-only flag before the tree is built and used.
 */
#include "TableSelectBaseView.h"

#include "GxFixedCellStyle.h"
#include "GxTree.h"
#include "GxTreeNode.h"
#include "OrviCatalogTree.h"
#include "OrviImageList.h"
#include "OrviPrompterController.h"
#include "OrviTableMap.h"
#include "OrviTemplateBuffer.h"
#include "OrviTemplateHelper.h"
#include "OrviTreeNodeActionHelper.h"
#include "OrviUserTemplate.h"
#include "VornTreeView.h"

#include <QtCore/QScopeGuard>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace {

// Kept in a node's second note while its tables load; IsLoadingNode compares against it.
const QString TableSelectLoadingMark = QStringLiteral("loading");
const QString TableSelectQueryHint = QStringLiteral("输入模板名称可以过滤查询");
constexpr int TableSelectTemplateImage = 1;
constexpr int TableSelectVertTableImage = 16, TableSelectHorzTableImage = 17;
constexpr int TableSelectLocalViewHeight = 100;

} // namespace

TTableSelectBaseView::TTableSelectBaseView(QWidget *AOwner)
    : TOrviDropDownBaseView(AOwner), pnlTool(new QWidget(this)), edtQuery(new QLineEdit(pnlTool)),
      btnSelect(new QPushButton(pnlTool)), pnlCatalog(new QWidget(this)), tvTable(new TVornTreeView(pnlCatalog)),
      FTreeNodeActionHelper(std::make_unique<TOrviTreeNodeActionHelper>())
{
    BuildLayout();
    InitTreeEvents();
}

// Defaulted here, where the classes held by the unique_ptr members are complete; the header only
// forward-declares them.
TTableSelectBaseView::~TTableSelectBaseView() = default;

void TTableSelectBaseView::BuildLayout()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *tool = new QHBoxLayout(pnlTool);
    tool->setContentsMargins(2, 2, 2, 2);
    edtQuery->setPlaceholderText(TableSelectQueryHint);
    btnSelect->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    tool->addWidget(edtQuery);
    tool->addWidget(btnSelect);
    auto *catalog = new QVBoxLayout(pnlCatalog);
    catalog->setContentsMargins(0, 0, 0, 0);
    catalog->addWidget(tvTable);
    layout->addWidget(pnlTool);
    layout->addWidget(pnlCatalog, 1);
    tvTable->SetVisualStyle(vsExcel2010);
    tvTable->SetAllowEdit(false);
    tvTable->SetShowDefaultPopupMenu(false);
    tvTable->SetHotTrack(false);
    tvTable->SetShowNodeIcon(false);
    resize(300, 400);
}

void TTableSelectBaseView::InitTreeEvents()
{
    FTreeNodeActionHelper->Init(
        *tvTable, [](TGxCustomTreeGrid *, TGxTreeNode *ANode) {
            if (ANode && IsTemplateNode(*ANode))
                ANode->Expand();
        },
        false, false, false);
    // Taken after Init, so a handler the helper has installed is kept. The assignment below
    // replaces OnMouseDown, and without this call-through the helper's handling would be lost.
    const auto helperDown = tvTable->OnMouseDown;
    tvTable->OnMouseDown = [this, helperDown](TGxCustomGrid *AGrid, Qt::MouseButton AButton, plat::TShiftState AShift,
                                              int X, int Y) {
        if (helperDown)
            helperDown(AGrid, AButton, AShift, X, Y);
        // The double click is read from the press itself, after the helper has had its turn.
        if (AButton == Qt::LeftButton && AShift.testFlag(plat::ssDouble))
            tvTableDblClick();
    };
    tvTable->OnTreeNodeDelayLoad = [this](TGxCustomTreeGrid *, TGxTreeNode *ANode) { tvTableTreeNodeDelayLoad(ANode); };
}

void TTableSelectBaseView::InitTemplateBuffer(TOrviUserTemplateBuffer *ABuffer, bool AOwned)
{
    if (!AOwned) {
        // Switching to a borrowed buffer frees the one owned so far, unless it is the same object;
        // then the view goes on owning it and the pointer stays valid.
        if (FOwnTemplatBuffer.get() != ABuffer)
            FOwnTemplatBuffer.reset();
        FTempBuffer = ABuffer;
        return;
    }
    InitTemplateBuffer(std::unique_ptr<TOrviUserTemplateBuffer>(ABuffer));
}

void TTableSelectBaseView::InitTemplateBuffer(std::unique_ptr<TOrviUserTemplateBuffer> ABuffer)
{
    // The raw pointer is taken before the move, which leaves ABuffer null.
    FTempBuffer = ABuffer.get();
    FOwnTemplatBuffer = std::move(ABuffer);
}

void TTableSelectBaseView::InitCatalogTree()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restore = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
    // This removes a local template node too, so AppendLocalTemplateView belongs after this call.
    // The loaded flag stays false until the end, so a build cut short by an exception is tried
    // again by EnsureInitCatalogTree.
    tvTable->Tree().Clear();
    FHasLoadCatalog = false;
    TOrviCatalogTree catalog;
    catalog.Init(FBizPageService);
    catalog.SetTemplateName(QStringLiteral("folder"));
    catalog.SetIsFullLoad(true);
    catalog.LoadTree();
    tvTable->SetImageList(catalog.ImgList());
    // The root gets no node of its own; its children become the top level.
    if (TOrviCatalogNode *root = catalog.RootCatalogNode())
        AddCatalogChildren(*root, nullptr);
    // Needs the image list set above, because the prompter is handed tvTable's list when it is
    // created.
    InitPrompterController();
    FHasLoadCatalog = true;
}

void TTableSelectBaseView::EnsureInitCatalogTree()
{
    if (!FHasLoadCatalog)
        InitCatalogTree();
}

// Development entries never show; templates show when the view lets them.
void TTableSelectBaseView::AddCatalogChildren(TOrviCatalogNode &ACatalogNode, TGxTreeNode *AParent)
{
    for (int index = 0; index < ACatalogNode.ChildCount(); ++index) {
        TOrviCatalogNode &item = *ACatalogNode.CatalogChild(index);
        // Skipped before the recursion, so everything below a development entry is left out with
        // it.
        if (item.CatalogType == lctDev)
            continue;
        if (item.IsTemplate) {
            if (CanListTemplate(item))
                AddTemplateNode(AParent, item.TemplateName, item.ImageIndex());
            continue;
        }
        // A folder is added even if none of its templates end up listed.
        TGxTreeNode *folder = tvTable->Tree().AddNode(AParent);
        folder->SetCaption(item.Caption());
        folder->SetImageIndex(item.ImageIndex());
        AddCatalogChildren(item, folder);
    }
}

TGxTreeNode *TTableSelectBaseView::AddTemplateNode(TGxTreeNode *AParent, const QString &AName, int AImageIndex,
                                                   int AIndex)
{
    TGxTreeNode *node = tvTable->Tree().AddNode(AParent, AIndex);
    node->SetCaption(AName);
    // The note is what makes this a template node, and it is the key for FindTemplate later.
    node->SetNote(AName);
    node->SetImageIndex(AImageIndex);
    // Lets the node be opened before it has children, which is what starts the delay load. The
    // flag is read here, so changing it later doesn't affect nodes already built.
    node->SetSupposeHasChildren(!FOnlyShowTemplateName);
    return node;
}

void TTableSelectBaseView::AddTemplateTables(TGxTreeNode &ANode, const TOrviUserTemplate &ATemplate)
{
    TOrviTableMap *master = ATemplate.GetMasterTableMap();
    // The master table gets no row of its own: picking the template node means picking its master.
    // With maps M, A and B and master M, the node carries M and gets A and B as children.
    ANode.SetData(master);
    for (TOrviTableMap *table : ATemplate.TableMaps()) {
        if (table == master)
            continue;
        // Table nodes get no note, so GetNodeTemplate climbs past them to the template node.
        TGxTreeNode *child = tvTable->Tree().AddNode(&ANode);
        child->SetCaption(table->Caption());
        child->SetImageIndex(table->FillDirection == lfdHorz ? TableSelectHorzTableImage : TableSelectVertTableImage);
        child->SetData(table);
    }
}

void TTableSelectBaseView::InitPrompterController()
{
    // Created once, since a second pass would connect the edit and button signals again. Later
    // catalogue builds refill the same tree.
    if (FPrompterController)
        return;
    FPrompterController = std::make_unique<TOrviPrompterController>();
    FPrompterController->InitDataSrc(
        &tvTable->Tree(), tvTable->ImageList(),
        [this](TOrviNavigateTreeViewAutoPrompter *, TGxTreeNode *AParent, bool &IsFilter, bool &IsContinue) {
            PrompterFilter(AParent, IsFilter, IsContinue);
        },
        {});
    FPrompterController->InitQueryCtrl(
        *edtQuery, [this](QObject *, QString &AText) { AText = edtQuery->text(); },
        [this](const TOrviPrompterTrigger &ATrigger) {
            // Typing and the button fire the same trigger.
            connect(edtQuery, &QLineEdit::textChanged, this, ATrigger);
            connect(btnSelect, &QPushButton::clicked, this, ATrigger);
        });
    FPrompterController->OnSelect = [this](TOrviNavigateTreeViewAutoPrompter *, TGxTreeNode *, TGxTreeNode *ASrcNode) {
        GotoPrompterNode(ASrcNode);
    };
}

void TTableSelectBaseView::tvTableDblClick()
{
    TGxTreeNode *node = tvTable->CurNode();
    if (node && IsTemplateNode(*node) && node->SupposeHasChildren() && !node->HasChildren()) {
        // Must be set before Expand, because the load that Expand starts reads it to decide
        // whether to accept. In template-only mode nodes don't suppose children, so the double
        // click goes straight to AcceptCurrentNode.
        FNeedTriggeDbClick = true;
        node->Expand();
        return;
    }
    AcceptCurrentNode();
}

void TTableSelectBaseView::tvTableTreeNodeDelayLoad(TGxTreeNode *ANode)
{
    const TGxTreeNode *current = tvTable->CurNode();
    // Folders, table nodes and local templates have nothing to load. The loading tests keep a
    // second load from starting on the same node, or on another one while the current node is
    // loading.
    if (!ANode || !IsTemplateNode(*ANode) || IsLocalNode(ANode) || IsLoadingNode(*ANode) ||
        (current && IsLoadingNode(*current)))
        return;
    TOrviUserTemplate *templ = nullptr;
    {
        ANode->SetNote2(TableSelectLoadingMark);
        // The inner block ends the mark before AcceptCurrentNode runs below; with the mark still
        // set, TOrviSimpleTableSelectView would take the node as loading and return without
        // accepting.
        const auto unmark = qScopeGuard([ANode] { ANode->SetNote2(QString()); });
        templ = FTempBuffer ? FTempBuffer->FindTemplate(ANode->Note()) : nullptr;
        if (templ)
            AddTemplateTables(*ANode, *templ);
    }
    // A template that failed to load has been reported once; accepting it
    // would only ask the buffer again.
    if (!templ)
        FNeedTriggeDbClick = false;
    if (FNeedTriggeDbClick)
        AcceptCurrentNode();
}

TGxTreeNode *TTableSelectBaseView::AddLocalTemplateNode(TOrviUserTemplate &ATemplate, const QString &AAlias)
{
    FLocalTemplate = &ATemplate;
    // Index 0 without a parent puts the node ahead of the catalogue's top level.
    TGxTreeNode *node = tvTable->Tree().AddNode(nullptr, 0);
    node->SetCaption(AAlias);
    node->SetNote(AAlias);
    node->SetImageIndex(TableSelectTemplateImage);
    AddTemplateTables(*node, ATemplate);
    FLocalTemplateNode = node;
    FLocalNodeList.push_back(node);
    // Runs after AddTemplateTables, since only then do the children exist. A template with a
    // master and two more tables gives three entries.
    for (int index = 0; index < node->ChildCount(); ++index)
        FLocalNodeList.push_back(node->Items(index));
    return node;
}

// The rows down to the next top-level node stay in view.
void TTableSelectBaseView::AppendLocalTemplateView(TOrviUserTemplate &ATemplate, const QString &AAlias)
{
    TGxTreeNode *node = AddLocalTemplateNode(ATemplate, AAlias);
    // Expanded before the next node's index is read, so that the table rows are counted in. With
    // TreeRow() 1 and an index of 3 the locked row is 4; if no node follows, nothing is locked.
    node->Expand();
    if (const TGxTreeNode *next = node->NextSibling())
        tvTable->SetViewLockRow(tvTable->TreeRow() + next->MajorIndex());
}

void TTableSelectBaseView::InitLocalTemplateView(TOrviUserTemplate &ATemplate, const QString &AAlias)
{
    pnlTool->hide();
    tvTable->SetRowVisible(0, false);
    tvTable->Tree().Clear();
    // The list holds bare node pointers, so it is emptied together with the tree and refilled by
    // AddLocalTemplateNode.
    FLocalNodeList.clear();
    AddLocalTemplateNode(ATemplate, AAlias)->Expand();
    SetHeight(TableSelectLocalViewHeight);
}

void TTableSelectBaseView::SetShowBorder(bool AValue)
{
    // False is ignored: a border once shown can't be taken away again.
    if (!AValue || FShowBorder)
        return;
    FShowBorder = true;
    // The frame is the view's own grey background showing through this one-pixel margin.
    layout()->setContentsMargins(1, 1, 1, 1);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(128, 128, 128));
    setPalette(colours);
    setAutoFillBackground(true);
    pnlTool->setAutoFillBackground(true);
    // Child widgets inherit their parent's palette, so the tool panel is given the application's
    // colours back; otherwise it would turn grey as well.
    pnlTool->setPalette(QApplication::palette(pnlTool));
}

bool TTableSelectBaseView::IsTemplateNode(const TGxTreeNode &ANode)
{
    return !ANode.Note().isEmpty();
}

bool TTableSelectBaseView::IsLoadingNode(const TGxTreeNode &ANode)
{
    return ANode.Note2() == TableSelectLoadingMark;
}

bool TTableSelectBaseView::IsLocalNode(const TGxTreeNode *ANode) const
{
    // Compares node addresses and never looks into the node; null is not local.
    return ANode && std::find(FLocalNodeList.begin(), FLocalNodeList.end(), ANode) != FLocalNodeList.end();
}

TOrviUserTemplate *TTableSelectBaseView::GetNodeTemplate(const TGxTreeNode *ANode) const
{
    // Tested first because a local node's note is an alias, not a name to ask the buffer for.
    if (IsLocalNode(ANode))
        return FLocalTemplate;
    // A table node under template "T1" has no note, so the walk moves to its parent and looks up
    // "T1". From a folder it runs out at the top and gives null.
    for (const TGxTreeNode *node = ANode; node; node = node->Parent()) {
        if (IsTemplateNode(*node))
            return FTempBuffer ? FTempBuffer->FindTemplate(node->Note()) : nullptr;
    }
    return nullptr;
}

TOrviTableMap *TTableSelectBaseView::GetNodeTableMap(const TGxTreeNode *ANode)
{
    // The cast relies on table maps being the only thing this class stores as node data. Folders
    // and templates not yet loaded have none.
    return ANode ? static_cast<TOrviTableMap *>(ANode->Data()) : nullptr;
}

void TTableSelectBaseView::showEvent(QShowEvent *AEvent)
{
    TOrviDropDownBaseView::showEvent(AEvent);
    // Virtual hook, called after the base class has handled the event.
    RefreshOnShow();
}

void TTableSelectBaseView::RefreshOnShow()
{
    edtQuery->setPlaceholderText(TableSelectQueryHint);
    tvTable->setFocus();
}

void TTableSelectBaseView::MakeCurrentNode(TGxTreeNode &ANode)
{
    if (TGxTreeNode *parent = ANode.Parent())
        parent->Expand();
    // The row is worked out after the parent has opened, as opening it can shift the indexes.
    tvTable->ChangeCurrent(QPoint(tvTable->TreeColumn(), tvTable->TreeRow() + ANode.MajorIndex()), true, true);
}

void TTableSelectBaseView::GotoPrompterNode(TGxTreeNode *ASrcNode)
{
    if (ASrcNode)
        MakeCurrentNode(*ASrcNode);
}

bool TTableSelectBaseView::GetNodeSelection(const TGxTreeNode *ANode, TOrviUserTemplate *&ATemplate,
                                            TOrviTableMap *&ATableMap, QString &ATablePath) const
{
    // Both pointers are overwritten even when the result is false; the path is written only on
    // success.
    ATemplate = GetNodeTemplate(ANode);
    ATableMap = GetNodeTableMap(ANode);
    if (!ATemplate || !ATableMap)
        return false;
    const QString owner = IsLocalNode(ANode) ? QStringLiteral("本模板") : ATemplate->GetName();
    TOrviTemplateFuncHelper::BuildOwnerTablePath(ATemplate, ATableMap, ATablePath, owner);
    return true;
}

TGxTreeNode *TTableSelectBaseView::FindNode(const QString &AText, TNodeKey AKey) const
{
    const TGxTree &tree = tvTable->Tree();
    for (int index = 0; index < tree.Count(); ++index) {
        TGxTreeNode *node = tree.FindItem(index);
        // With duplicates the first in tree order wins. Searching notes finds template nodes only,
        // unless AText is empty: that matches the first node without a note, such as a folder.
        if ((AKey == nkNote ? node->Note() : node->Caption()) == AText)
            return node;
    }
    return nullptr;
}

void TTableSelectBaseView::PrompterFilter(TGxTreeNode *, bool &, bool &IsContinueSubWhenFilter)
{
    // IsFilter is left as the caller passed it.
    IsContinueSubWhenFilter = true;
}

bool TTableSelectBaseView::CanListTemplate(const TOrviCatalogNode &)
{
    // AddCatalogChildren asks this after dropping development entries, so an override can hide
    // more templates but can't bring those back.
    return true;
}
