#include "OrviFavoritesForm.h"

#include "FileLog.h"
#include "OrviFavorite.h"
#include "OrviFavoriteCombos.h"
#include "OrviLocalPages.h"
#include "OrviMainApp.h"
#include "OrviPageApp.h"
#include "OrviViewContainer.h"

#include <QtCore/QEvent>
#include <QtGui/QDropEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QMenu>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

#include <functional>

namespace OrviFavoritesFormImpl {

const QString BlankUrl = QStringLiteral("quillgrid://blank");
constexpr int NodeRole = Qt::UserRole;
constexpr int ImageRole = Qt::UserRole + 1;
const QColor Silver(0xC0, 0xC0, 0xC0);

void SetNode(QTreeWidgetItem &AItem, TOrviFavorite &ANode, int AImage)
{
    AItem.setData(0, NodeRole, QVariant::fromValue<void *>(&ANode));
    AItem.setData(0, ImageRole, AImage);
}

void Paint(QWidget &AWidget, bool AWhite)
{
    QPalette palette = AWidget.palette();
    palette.setColor(QPalette::Base, AWhite ? QColor(Qt::white) : Silver);
    AWidget.setPalette(palette);
}

// Drops inside the tree and the list go to the form, which decides.
class TDropTree final : public QTreeWidget
{
public:
    TDropTree(QWidget *AParent, std::function<void(QDropEvent &)> AOnDrop)
        : QTreeWidget(AParent), FOnDrop(std::move(AOnDrop))
    {
    }

protected:
    void dropEvent(QDropEvent *AEvent) override
    {
        FOnDrop(*AEvent);
        AEvent->setDropAction(Qt::IgnoreAction);
        AEvent->accept();
    }

private:
    std::function<void(QDropEvent &)> FOnDrop;
};

} // namespace OrviFavoritesFormImpl

using namespace OrviFavoritesFormImpl;

TOrviFavoritesForm::TOrviFavoritesForm(QWidget *AOwner) : TOrviLocalForm(AOwner)
{
    setObjectName(QStringLiteral("TOrviFavoritesForm"));
    setWindowTitle(QStringLiteral("收藏夹管理"));
    setAutoFillBackground(true);
    setPalette(QPalette(Qt::white));
    CreateControls();
}

TOrviFavoritesForm::~TOrviFavoritesForm() = default;

void TOrviFavoritesForm::CreateControls()
{
    auto *layout = new QVBoxLayout(this);
    auto *buttons = new QHBoxLayout;
    btnNewFolder = new QPushButton(QStringLiteral("新建文件夹"), this);
    btnSave = new QPushButton(QStringLiteral("保存"), this);
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    buttons->addWidget(btnNewFolder);
    buttons->addStretch(1);
    buttons->addWidget(btnSave);
    buttons->addWidget(btnCancel);
    auto *splitter = new QSplitter(this);
    splitter->setObjectName(QStringLiteral("spl1"));
    tvFolders = new TDropTree(splitter, [this](QDropEvent &AEvent) {
        QTreeWidgetItem *target = tvFolders->itemAt(AEvent.position().toPoint());
        if (!target)
            return;
        if (AEvent.source() == lvFavorites && lvFavorites->currentItem())
            DropRowOnFolder(lvFavorites->indexOfTopLevelItem(lvFavorites->currentItem()), *target);
        else if (AEvent.source() == tvFolders && tvFolders->currentItem())
            DropFolder(*tvFolders->currentItem(), *target);
    });
    tvFolders->setHeaderHidden(true);
    tvFolders->setIndentation(19);
    tvFolders->setDragDropMode(QAbstractItemView::DragDrop);
    lvFavorites = new TDropTree(splitter, [this](QDropEvent &AEvent) {
        QTreeWidgetItem *target = lvFavorites->itemAt(AEvent.position().toPoint());
        if (target && AEvent.source() == lvFavorites && lvFavorites->currentItem())
            DropRow(lvFavorites->indexOfTopLevelItem(lvFavorites->currentItem()),
                    lvFavorites->indexOfTopLevelItem(target));
    });
    lvFavorites->setHeaderLabels({QStringLiteral("名称"), QStringLiteral("地址")});
    lvFavorites->setRootIsDecorated(false);
    lvFavorites->header()->setMinimumSectionSize(100);
    lvFavorites->setDragDropMode(QAbstractItemView::DragDrop);
    lvFavorites->setEditTriggers(QAbstractItemView::NoEditTriggers);
    splitter->setStretchFactor(1, 1);
    pnlEdit = new QWidget(this);
    auto *edit = new QHBoxLayout(pnlEdit);
    imgIconIndex = new QComboBox(pnlEdit);
    InitPageIcons(*imgIconIndex);
    edtName = new QLineEdit(pnlEdit);
    edtUrl = new QLineEdit(pnlEdit);
    edit->addWidget(new QLabel(QStringLiteral("名称"), pnlEdit));
    edit->addWidget(imgIconIndex);
    edit->addWidget(edtName, 1);
    edit->addWidget(new QLabel(QStringLiteral("地址"), pnlEdit));
    edit->addWidget(edtUrl, 2);
    layout->addLayout(buttons);
    layout->addWidget(splitter, 1);
    layout->addWidget(pnlEdit);
    connect(btnNewFolder, &QPushButton::clicked, this, &TOrviFavoritesForm::NewFolder);
    connect(btnSave, &QPushButton::clicked, this, &TOrviFavoritesForm::Save);
    connect(btnCancel, &QPushButton::clicked, this, &TOrviFavoritesForm::Cancel);
    connect(edtName, &QLineEdit::textEdited, this, &TOrviFavoritesForm::NameEdited);
    connect(edtUrl, &QLineEdit::textEdited, this, &TOrviFavoritesForm::UrlEdited);
    connect(imgIconIndex, &QComboBox::activated, this, &TOrviFavoritesForm::IconChosen);
    connect(tvFolders, &QTreeWidget::currentItemChanged, this, [this] {
        if (FMode == TMode::Page || FMode == TMode::Window)
            ShowFolder(nullptr);
    });
    connect(tvFolders, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *AItem) {
        if (TOrviFavorite *node = NodeOf(AItem); node && AItem != FRoot && !FFilling)
            node->SetCaption(AItem->text(0));
    });
    connect(lvFavorites, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *AItem) { ShowItem(FMode == TMode::Dialog ? FFavorite : NodeOf(AItem)); });
    tvFolders->installEventFilter(this);
    lvFavorites->installEventFilter(this);
    CreateMenus();
}

void TOrviFavoritesForm::CreateMenus()
{
    pmFolders = new QMenu(this);
    pmFolders->addAction(QStringLiteral("新建收藏夹(&F)"), this, &TOrviFavoritesForm::NewFolder);
    FRenameFolder = pmFolders->addAction(QStringLiteral("修改收藏夹名称"), this, [this] {
        if (tvFolders->currentItem() && tvFolders->currentItem() != FRoot)
            tvFolders->editItem(tvFolders->currentItem());
    });
    FDeleteFolder = pmFolders->addAction(QStringLiteral("删除(&D)"), this, &TOrviFavoritesForm::DeleteFolder);
    pmFavorites = new QMenu(this);
    FAddFavorite = pmFavorites->addAction(QStringLiteral("添加收藏(&N)"), this, &TOrviFavoritesForm::NewBookmark);
    FDeleteFavorite = pmFavorites->addAction(QStringLiteral("删除(&D)"), this, &TOrviFavoritesForm::DeleteRow);
    for (QTreeWidget *view : {tvFolders, lvFavorites})
        view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tvFolders, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &APos) { PmFolders().popup(tvFolders->viewport()->mapToGlobal(APos)); });
    connect(lvFavorites, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &APos) { PmFavorites().popup(lvFavorites->viewport()->mapToGlobal(APos)); });
}

QMenu &TOrviFavoritesForm::PmFolders()
{
    const bool below = tvFolders->currentItem() && tvFolders->currentItem() != FRoot;
    FRenameFolder->setEnabled(below);
    FDeleteFolder->setEnabled(below);
    return *pmFolders;
}

QMenu &TOrviFavoritesForm::PmFavorites()
{
    FAddFavorite->setEnabled(tvFolders->currentItem() != nullptr);
    FDeleteFavorite->setEnabled(lvFavorites->currentItem() != nullptr);
    return *pmFavorites;
}

// The Delete key without modifiers deletes the chosen folder or row.
bool TOrviFavoritesForm::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    if (AEvent->type() == QEvent::KeyPress) {
        const auto &key = static_cast<const QKeyEvent &>(*AEvent);
        if (key.key() == Qt::Key_Delete && key.modifiers() == Qt::NoModifier) {
            if (AWatched == tvFolders)
                DeleteFolder();
            else if (AWatched == lvFavorites && tvFolders->currentItem())
                DeleteRow();
            return AWatched == tvFolders || AWatched == lvFavorites;
        }
    }
    return TOrviLocalForm::eventFilter(AWatched, AEvent);
}

TOrviFavorite *TOrviFavoritesForm::NodeOf(const QTreeWidgetItem *AItem)
{
    return AItem ? static_cast<TOrviFavorite *>(AItem->data(0, NodeRole).value<void *>()) : nullptr;
}

// The tree view holds the copy's folders; bookmarks are copied too but are
// no nodes of the tree.
void TOrviFavoritesForm::Start(TOrviFavorite &AFavorites, TMode AMode, const TOrviFavorite *ASelected)
{
    FFavorites = &AFavorites;
    FMode = AMode;
    FFilling = true;
    FCopy = std::make_unique<TOrviFavorite>(TOrviFavorite::FolderIcon);
    tvFolders->clear();
    FRoot = new QTreeWidgetItem(tvFolders, {FCopy->Caption()});
    SetNode(*FRoot, *FCopy, OrviFavoritesRootImage);
    FFavorite = nullptr;
    CopyFolder(AFavorites, *FCopy, *FRoot, ASelected);
    FRoot->setExpanded(true);
    if (!tvFolders->currentItem())
        tvFolders->setCurrentItem(FRoot);
    FFilling = false;
    if (AMode == TMode::Dialog)
        MakeDialog();
    ShowFolder(FFavorite);
}

void TOrviFavoritesForm::CopyFolder(const TOrviFavorite &ASource, TOrviFavorite &ACopy, QTreeWidgetItem &AItem,
                                    const TOrviFavorite *ASelected)
{
    for (int index = 0; index < ASource.GetCount(); ++index) {
        const TOrviFavorite &item = *ASource.Item(index);
        TOrviFavorite *copy = nullptr;
        QTreeWidgetItem *folderItem = &AItem;
        if (item.GetIsFolder()) {
            copy = ACopy.AddFolder(item.Caption(), -1);
            copy->SetIconIndex(item.IconIndex());
            folderItem = AddFolderItem(AItem, *copy);
            CopyFolder(item, *copy, *folderItem, ASelected);
        } else {
            copy = ACopy.AddItem(item.Url(), item.Caption(), -1, item.IconIndex());
        }
        if (&item == ASelected) {
            FFavorite = copy;
            tvFolders->setCurrentItem(folderItem);
            folderItem->setExpanded(true);
        }
    }
}

// The folder nodes below AItem carry the folders of ANode, in order.
void TOrviFavoritesForm::Rebind(QTreeWidgetItem &AItem, TOrviFavorite &ANode)
{
    SetNode(AItem, ANode, ANode.IconIndex());
    int child = 0;
    for (int index = 0; index < ANode.GetCount() && child < AItem.childCount(); ++index)
        if (TOrviFavorite &item = *ANode.Item(index); item.GetIsFolder())
            Rebind(*AItem.child(child++), item);
}

QTreeWidgetItem *TOrviFavoritesForm::AddFolderItem(QTreeWidgetItem &AParent, TOrviFavorite &AFolder)
{
    auto *item = new QTreeWidgetItem(&AParent, {AFolder.Caption()});
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    SetNode(*item, AFolder, AFolder.IconIndex());
    return item;
}

void TOrviFavoritesForm::MakeDialog()
{
    setParent(parentWidget(), Qt::Dialog);
    resize(433, 525);
    if (const QWidget *owner = parentWidget())
        move(owner->mapToGlobal(owner->rect().center()) - rect().center());
    lvFavorites->hide();
    findChild<QSplitter *>(QStringLiteral("spl1"))->setHandleWidth(0);
    layout()->removeWidget(pnlEdit);
    static_cast<QVBoxLayout *>(layout())->insertWidget(0, pnlEdit);
}

TOrviFavorite *TOrviFavoritesForm::FolderNode() const
{
    return NodeOf(tvFolders->currentItem());
}

// The list shows the chosen folder's items, ASelected (else the first) chosen.
void TOrviFavoritesForm::ShowFolder(const TOrviFavorite *ASelected)
{
    FFilling = true;
    lvFavorites->clear();
    const TOrviFavorite *folder = FolderNode();
    QTreeWidgetItem *chosen = nullptr;
    for (int index = 0; folder && index < folder->GetCount(); ++index) {
        TOrviFavorite &item = *folder->Item(index);
        auto *row = new QTreeWidgetItem(lvFavorites, {item.Caption(), item.Url()});
        SetNode(*row, item, item.IconIndex());
        if (&item == ASelected)
            chosen = row;
    }
    if (!chosen)
        chosen = lvFavorites->topLevelItem(0);
    FFilling = false;
    lvFavorites->setCurrentItem(chosen);
    ShowItem(FMode == TMode::Dialog ? FFavorite : NodeOf(chosen));
}

// The three inputs show ANode without their handlers hearing it; only a
// bookmark's icon and address can be changed.
void TOrviFavoritesForm::ShowItem(TOrviFavorite *ANode)
{
    const QSignalBlocker name(edtName), url(edtUrl), icon(imgIconIndex);
    const bool bookmark = ANode && !ANode->GetIsFolder();
    imgIconIndex->setCurrentIndex(ANode ? ANode->IconIndex() + 1 : 0);
    imgIconIndex->setEnabled(bookmark);
    edtName->setText(ANode ? ANode->Caption() : QString());
    edtName->setEnabled(ANode != nullptr);
    edtUrl->setText(bookmark ? ANode->Url() : QString());
    edtUrl->setEnabled(bookmark);
    Paint(*edtName, ANode != nullptr);
    Paint(*edtUrl, bookmark);
    Paint(*imgIconIndex, bookmark);
}

TOrviFavorite *TOrviFavoritesForm::EditedNode() const
{
    return FMode == TMode::Dialog ? FFavorite : NodeOf(lvFavorites->currentItem());
}

void TOrviFavoritesForm::NameEdited()
{
    if (TOrviFavorite *node = EditedNode()) {
        node->SetCaption(edtName->text());
        UpdateRow(*node);
    }
}

void TOrviFavoritesForm::UrlEdited()
{
    if (TOrviFavorite *node = EditedNode()) {
        const QString url = edtUrl->text().trimmed();
        node->SetUrl(url.isEmpty() ? BlankUrl : url);
        UpdateRow(*node);
    }
}

void TOrviFavoritesForm::IconChosen()
{
    if (TOrviFavorite *node = EditedNode()) {
        node->SetIconIndex(imgIconIndex->currentIndex() - 1);
        UpdateRow(*node);
    }
}

void TOrviFavoritesForm::UpdateRow(const TOrviFavorite &ANode)
{
    for (int row = 0; row < lvFavorites->topLevelItemCount(); ++row)
        if (QTreeWidgetItem *item = lvFavorites->topLevelItem(row); NodeOf(item) == &ANode) {
            item->setText(0, ANode.Caption());
            item->setText(1, ANode.Url());
            item->setData(0, ImageRole, ANode.IconIndex());
        }
}

QTreeWidgetItem *TOrviFavoritesForm::ItemOf(const TOrviFavorite *ANode) const
{
    for (QTreeWidgetItemIterator item(tvFolders); *item; ++item)
        if (NodeOf(*item) == ANode)
            return *item;
    return nullptr;
}

void TOrviFavoritesForm::NewFolder()
{
    QTreeWidgetItem *parent = tvFolders->currentItem();
    if (!parent)
        return;
    QTreeWidgetItem *item = AddFolderItem(*parent, *NodeOf(parent)->AddFolder(QStringLiteral("新文件夹"), -1));
    parent->setExpanded(true);
    tvFolders->setCurrentItem(item);
    tvFolders->setFocus();
    tvFolders->editItem(item);
}

void TOrviFavoritesForm::DeleteFolder()
{
    QTreeWidgetItem *item = tvFolders->currentItem();
    if (!item || item == FRoot)
        return;
    NodeOf(item)->Delete();
    delete item;
}

bool TOrviFavoritesForm::DropFolder(QTreeWidgetItem &ADragged, QTreeWidgetItem &ATarget)
{
    QTreeWidgetItem *parent = ADragged.parent();
    if (&ADragged == &ATarget || &ADragged == FRoot || !parent)
        return false;
    QTreeWidgetItem *newParent = &ATarget;
    int index = -1;
    if (&ATarget == parent) {
        // One level out: before the parent's next sibling, else last.
        newParent = parent->parent();
        if (!newParent)
            return false;
        const int next = newParent->indexOfChild(parent) + 1;
        index = next < newParent->childCount() ? next : -1;
    } else if (NodeOf(&ADragged)->HasNode(NodeOf(&ATarget))) {
        return false;
    }
    const TOrviFavorite *before = index < 0 ? nullptr : NodeOf(newParent->child(index));
    TOrviFavorite *copy = NodeOf(&ADragged)->ChangeOwner(NodeOf(newParent));
    // The copy keeps the place the tree shows.
    if (before)
        copy->ChangeIndex(NodeOf(newParent)->IndexOf(before));
    parent->removeChild(&ADragged);
    index < 0 ? newParent->addChild(&ADragged) : newParent->insertChild(index, &ADragged);
    Rebind(ADragged, *copy);
    return true;
}

void TOrviFavoritesForm::NewBookmark()
{
    TOrviFavorite *folder = FolderNode();
    if (!folder || !folder->GetIsFolder())
        return;
    ShowFolder(folder->AddItem(BlankUrl, QStringLiteral("新收藏"), -1, -1));
}

void TOrviFavoritesForm::DeleteRow()
{
    TOrviFavorite *node = NodeOf(lvFavorites->currentItem());
    if (!node)
        return;
    if (node->GetIsFolder()) {
        delete ItemOf(node);
        node->Delete();
        ShowFolder(nullptr);
        return;
    }
    node->Delete();
    delete lvFavorites->currentItem();
}

void TOrviFavoritesForm::DropRow(int ARow, int ATargetRow)
{
    TOrviFavorite *node = NodeOf(lvFavorites->topLevelItem(ARow));
    if (!node || ARow == ATargetRow || ATargetRow < 0)
        return;
    node->ChangeIndex(ATargetRow);
    ShowFolder(node);
}

bool TOrviFavoritesForm::DropRowOnFolder(int ARow, QTreeWidgetItem &ATarget)
{
    TOrviFavorite *node = NodeOf(lvFavorites->topLevelItem(ARow));
    if (!node || node->GetIsFolder())
        return false;
    node->ChangeOwner(NodeOf(&ATarget));
    ShowFolder(nullptr);
    return true;
}

void TOrviFavoritesForm::Save()
{
    if (FMode == TMode::Dialog && FFavorite) {
        TOrviFavorite *folder = FolderNode();
        FFavorite = FFavorite->ChangeOwner(folder ? folder : FCopy.get());
    }
    FFavorites->BeginUpdate();
    FFavorites->Assign(*FCopy);
    FFavorites->EndUpdate();
    try {
        FFavorites->SaveToFile();
    } catch (const std::exception &E) {
        WriteLog(QString::fromUtf8(E.what()), TLogLevel::Error);
        return;
    }
    Finish(QDialog::Accepted);
}

void TOrviFavoritesForm::Cancel()
{
    Finish(QDialog::Rejected);
}

void TOrviFavoritesForm::Finish(int AResult)
{
    switch (FMode) {
    case TMode::Dialog: done(AResult); return;
    case TMode::Window: close(); return;
    case TMode::Page:
        if (auto *page = dynamic_cast<IOrviPageWindow *>(parentWidget()))
            page->PageApp().ClosePage();
        return;
    }
}

void TOrviFavoritesForm::changeEvent(QEvent *AEvent)
{
    if (AEvent->type() == QEvent::ActivationChange && FMode == TMode::Window && isVisible() && !isActiveWindow())
        close();
    TOrviLocalForm::changeEvent(AEvent);
}

void TOrviFavoritesForm::Execute(QWidget &APageForm)
{
    auto *form = new TOrviFavoritesForm(&APageForm);
    form->Start(OrviFavorites(), TMode::Page, nullptr);
    if (auto *page = dynamic_cast<IOrviPageWindow *>(&APageForm)) {
        page->PageApp().SetCaption(form->windowTitle());
        page->PageApp().UpdateIcon(OrviFavoritesRootImage);
        page->PageApp().UpdateState(2);
    }
    form->FillPage(APageForm);
}

int TOrviFavoritesForm::ExecuteDlg(QWidget *AOwner, TOrviFavorite &AFavorites, TOrviFavorite &ANode)
{
    TOrviFavoritesForm form(AOwner);
    form.Start(AFavorites, TMode::Dialog, &ANode);
    return form.exec();
}

int TOrviFavoritesForm::ExecuteDlg(QWidget *AOwner, TOrviFavorite &AFavorites, int AIconIndex,
                                   const QString &ACaption, const QString &AUrl)
{
    TOrviFavoritesForm form(AOwner);
    form.Start(AFavorites, TMode::Dialog, nullptr);
    form.FFavorite = form.FCopy->AddItem(AUrl, ACaption, -1, AIconIndex);
    form.ShowItem(form.FFavorite);
    return form.exec();
}

int TOrviFavoritesForm::ExecuteDlg(QWidget *AOwner, TOrviFavorite &AFavorites, int AIconIndex,
                                   const QString &ACaption, const QString &AUrl, TOrviFavorite &ANode)
{
    TOrviFavoritesForm form(AOwner);
    form.Start(AFavorites, TMode::Dialog, &ANode);
    if (form.FFavorite)
        form.FFavorite->Initialize(AUrl, ACaption, AIconIndex);
    form.ShowItem(form.FFavorite);
    return form.exec();
}

void TOrviFavoritesForm::Edit(TOrviFavorite &AFavorites, const QString &AUrl, int AIconIndex, const QString &ACaption)
{
    setParent(parentWidget(), Qt::Window);
    Start(AFavorites, TMode::Window, nullptr);
    FFavorite = FCopy->AddItem(AUrl, ACaption, -1, AIconIndex);
    ShowFolder(FFavorite);
    show();
    raise();
    activateWindow();
}

void RegisterFavoritesPage()
{
    RegisterLocalPage([](QWidget &AOwner) { TOrviFavoritesForm::Execute(AOwner); }, QStringLiteral("quillgrid://favorites"));
}
