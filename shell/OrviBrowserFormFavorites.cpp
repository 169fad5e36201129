// The browser window's favourites: the bar and the star button's popup.

#include "OrviBookmarkForm.h"
#include "OrviBrowser.h"
#include "OrviBrowserForm.h"
#include "OrviBrowserForm_p.h"
#include "OrviFavorite.h"
#include "OrviMainApp.h"
#include "OrviPage.h"
#include "OrviProtocol.h"

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QToolBar>

void TOrviBrowserForm::UpdateFavoritesBar()
{
    const TOrviFavorite &root = OrviFavorites();
    toolbarFavorite->setUpdatesEnabled(false);
    for (QMenu *menu : toolbarFavorite->findChildren<QMenu *>(Qt::FindDirectChildrenOnly))
        delete menu;
    toolbarFavorite->clear();
    FillFavorites(*toolbarFavorite, root);
    toolbarFavorite->setUpdatesEnabled(true);
    toolbarFavorite->setVisible(root.GetCount() > 0);
    pnlBookmark->setFixedHeight(root.GetCount() > 0 ? toolbarFavorite->sizeHint().height() + 2 : 2);
}

// A folder with items becomes a sub-menu (image 7), a bookmark an item
// with its icon that opens its address in a new tab.
void TOrviBrowserForm::FillFavorites(QWidget &ATarget, const TOrviFavorite &AFolder)
{
    for (int index = 0; index < AFolder.GetCount(); ++index) {
        const TOrviFavorite &item = *AFolder.Item(index);
        if (item.GetIsFolder() && item.GetCount() == 0)
            continue;
        auto *action = new QAction(item.Caption(), &ATarget);
        if (item.GetIsFolder()) {
            action->setData(TOrviFavorite::FolderIcon);
            auto *menu = OrviBrowserFormImpl::DrawnMenu(new QMenu(toolbarFavorite));
            FillFavorites(*menu, item);
            action->setMenu(menu);
        } else {
            action->setData(item.IconIndex());
            action->setToolTip(item.Url());
            connect(action, &QAction::triggered, this,
                    [this, url = item.Url()] { NewPageOnRequest({url, QString(), QString(), QStringLiteral("F")}); });
        }
        ATarget.addAction(action);
    }
}

void TOrviBrowserForm::FavoriteStar()
{
    const int tab = FChromeTabs->currentIndex();
    if (tab < 0)
        return;
    const TOrviPage *page = FBrowser->TabPage(tab);
    const QString url = page ? TOrviProtocol::UrlDecode(page->Url()) : urlBox->text().trimmed();
    if (url.isEmpty())
        return;
    if (!FBookmarkForm)
        FBookmarkForm = std::make_unique<TOrviBookmarkForm>(this);
    TOrviFavorite &favorites = OrviFavorites();
    if (TOrviFavorite *item = favorites.FindItem(url))
        FBookmarkForm->Edit(favorites, *item);
    else
        FBookmarkForm->New(favorites, url, FChromeTabs->Image(tab), FChromeTabs->tabText(tab));
}
