#pragma once
// The folder picker: a drop-down tree of the folders of a catalogue tree
// (loaded from the server for the template "folder", or copied from a
// given tree). Every row is a folder, its catalogue id in the row's note;
// entries never appear. A load filter is asked for each folder before it
// is shown, and a folder it refuses is left out with everything below it,
// so that a folder cannot be moved under itself. The rows take the
// navigation skin's tree colour. Main thread only.

#include "OrviDropTreeView.h"

#include <functional>
#include <memory>

class TGxTreeNode;
class TOrviBizPageService;
class TOrviCatalogNode;
class TOrviCatalogTree;

class TOrviCatalogSelectView : public TOrviDropTreeView
{
    Q_OBJECT
public:
    // Asked for every folder before it is shown: CanHandle comes in true.
    using TOrviLoadNodeEvent = std::function<void(const QString &AID, bool &CanHandle)>;

    explicit TOrviCatalogSelectView(QWidget *AOwner = nullptr);

    // Without an owner, 350 wide. The page-service kinds load the folders
    // from the server and raise its errors.
    static std::unique_ptr<TOrviCatalogSelectView> BuildCatalogSelectView(const TOrviBizPageService &ABizPageService,
                                                                          TOrviSelectItemEvent ASelectNodeProc);
    static std::unique_ptr<TOrviCatalogSelectView> BuildCatalogSelectView(const TOrviBizPageService &ABizPageService,
                                                                          TOrviLoadNodeEvent ALoadNodeProc,
                                                                          TOrviSelectItemEvent ASelectNodeProc);
    static std::unique_ptr<TOrviCatalogSelectView> BuildCatalogSelectView(const TOrviCatalogTree &ACatalogTree,
                                                                          TOrviLoadNodeEvent ALoadNodeProc,
                                                                          TOrviSelectItemEvent ASelectNodeProc);

    // The folders of the template "folder" as the server has them now.
    void InitView(const TOrviBizPageService &ABizPageService);
    // Replaces the rows with the tree's folders that pass the filter.
    void InitView(const TOrviCatalogTree &ACatalogTree);
    // The caption of the first row (in flat order) whose note is exactly
    // the id; false and "" when no shown folder has it.
    bool GetCatalogCaption(const QString &ACatalogId, QString &ACaption) const;

    TOrviLoadNodeEvent OnLoadNode;

private:
    static std::unique_ptr<TOrviCatalogSelectView> Build(TOrviLoadNodeEvent ALoadNodeProc,
                                                         TOrviSelectItemEvent ASelectNodeProc);
    void CopyFolders(const TGxTreeNode &ASource, TGxTreeNode &ATarget) const;
    bool CanShow(const TOrviCatalogNode &AFolder) const;
};
