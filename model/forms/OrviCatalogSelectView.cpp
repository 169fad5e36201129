#include "OrviCatalogSelectView.h"

#include "GxTree.h"
#include "GxTreeNode.h"
#include "OrviAppNavigateSkin.h"
#include "OrviCatalogTree.h"
#include "OrviImageList.h"
#include "VornTreeView.h"

namespace OrviCatalogSelectViewImpl {

constexpr int PickerWidth = 350;
const QString FolderTemplateName = QStringLiteral("folder");

} // namespace OrviCatalogSelectViewImpl

using namespace OrviCatalogSelectViewImpl;

TOrviCatalogSelectView::TOrviCatalogSelectView(QWidget *AOwner) : TOrviDropTreeView(AOwner) {}

std::unique_ptr<TOrviCatalogSelectView> TOrviCatalogSelectView::Build(TOrviLoadNodeEvent ALoadNodeProc,
                                                                      TOrviSelectItemEvent ASelectNodeProc)
{
    auto view = std::make_unique<TOrviCatalogSelectView>();
    view->SetWidth(PickerWidth);
    view->OnSelectNode = std::move(ASelectNodeProc);
    view->OnLoadNode = std::move(ALoadNodeProc);
    return view;
}

std::unique_ptr<TOrviCatalogSelectView>
TOrviCatalogSelectView::BuildCatalogSelectView(const TOrviBizPageService &ABizPageService,
                                               TOrviSelectItemEvent ASelectNodeProc)
{
    return BuildCatalogSelectView(ABizPageService, TOrviLoadNodeEvent(), std::move(ASelectNodeProc));
}

std::unique_ptr<TOrviCatalogSelectView>
TOrviCatalogSelectView::BuildCatalogSelectView(const TOrviBizPageService &ABizPageService,
                                               TOrviLoadNodeEvent ALoadNodeProc, TOrviSelectItemEvent ASelectNodeProc)
{
    auto view = Build(std::move(ALoadNodeProc), std::move(ASelectNodeProc));
    view->InitView(ABizPageService);
    return view;
}

std::unique_ptr<TOrviCatalogSelectView>
TOrviCatalogSelectView::BuildCatalogSelectView(const TOrviCatalogTree &ACatalogTree, TOrviLoadNodeEvent ALoadNodeProc,
                                               TOrviSelectItemEvent ASelectNodeProc)
{
    auto view = Build(std::move(ALoadNodeProc), std::move(ASelectNodeProc));
    view->InitView(ACatalogTree);
    return view;
}

void TOrviCatalogSelectView::InitView(const TOrviBizPageService &ABizPageService)
{
    TOrviCatalogTree tree;
    tree.Init(ABizPageService);
    tree.SetTemplateName(FolderTemplateName);
    tree.LoadTree();
    InitView(tree);
}

void TOrviCatalogSelectView::InitView(const TOrviCatalogTree &ACatalogTree)
{
    TVornTreeView &grid = TreeView();
    grid.SetImageList(ACatalogTree.ImgList());
    grid.Tree().Clear();
    grid.SetBgColor(TOrviAppNavigateSkin::GetDefSkinTreeColor());
    grid.SetColor(TOrviAppNavigateSkin::GetDefSkinTreeColor());
    CopyFolders(*ACatalogTree.VirtualRoot(), *grid.Tree().VirtualRoot());
}

void TOrviCatalogSelectView::CopyFolders(const TGxTreeNode &ASource, TGxTreeNode &ATarget) const
{
    for (int i = 0; i < ASource.ChildCount(); ++i) {
        const auto &folder = static_cast<const TOrviCatalogNode &>(*ASource.Items(i));
        if (!folder.IsFolder() || !CanShow(folder))
            continue;
        TGxTreeNode *row = ATarget.AddChild();
        row->SetCaption(folder.Caption());
        row->SetNote(folder.FormID);
        row->SetImageIndex(folder.ImageIndex());
        CopyFolders(folder, *row);
    }
}

bool TOrviCatalogSelectView::CanShow(const TOrviCatalogNode &AFolder) const
{
    bool canHandle = true;
    if (OnLoadNode)
        OnLoadNode(AFolder.FormID, canHandle);
    return canHandle;
}

bool TOrviCatalogSelectView::GetCatalogCaption(const QString &ACatalogId, QString &ACaption) const
{
    const TGxTree &tree = TreeView().Tree();
    for (int i = 0; i < tree.Count(); ++i) {
        const TGxTreeNode *row = tree.FindItem(i);
        if (row->Note() == ACatalogId) {
            ACaption = row->Caption();
            return true;
        }
    }
    ACaption.clear();
    return false;
}
