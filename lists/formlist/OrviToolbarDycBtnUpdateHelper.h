#pragma once
// Keeps the buttons a page creates on its tool bar across rebuilds: between
// BeginUpdate and EndUpdate the page re-adds the buttons it wants; an
// existing button of the same name is reused (and moved), a new one is
// created, and those not re-added are removed at EndUpdate. The tool bar
// owns the buttons; the helper remembers the ones it created, in creation
// order.

#include <QtCore/QString>

#include <functional>
#include <memory>
#include <vector>

class QAction;
class QToolBar;

using TOrviBtnClick = std::function<void()>;
// Makes a new button item, parented to the tool bar.
using TOrviBtnClass = std::function<QAction *(QToolBar &AToolBar)>;

class TOrviToolbar2000DycBtnUpdateHelper
{
public:
    TOrviToolbar2000DycBtnUpdateHelper() = default;
    virtual ~TOrviToolbar2000DycBtnUpdateHelper() = default;
    TOrviToolbar2000DycBtnUpdateHelper(const TOrviToolbar2000DycBtnUpdateHelper &) = delete;
    TOrviToolbar2000DycBtnUpdateHelper &operator=(const TOrviToolbar2000DycBtnUpdateHelper &) = delete;

    void InitToolBar(QToolBar *AToolBarComm) { FToolBarComm = AToolBarComm; }
    void BeginUpdate();
    // At AIndex among the tool bar's items (an index at or past the last
    // position appends, or moves an existing button to the last position).
    QAction *AddBtn(int AIndex, const QString &ABtnName, const QString &ACaption, int AImgIndex,
                    TOrviBtnClick AOnClick, const TOrviBtnClass &ABtnClass = {});
    QAction *AddBtn(const QString &ABtnName, const QString &ACaption, int AImgIndex, TOrviBtnClick AOnClick,
                    const TOrviBtnClass &ABtnClass = {});
    void EndUpdate();

    int Count() const { return int(FDycCreatItemList.size()); }
    QAction *GetDycBtn(int AIndex) const { return FDycCreatItemList.at(AIndex); }
    int GetStartIndex() const;
    // Forgets the item.
    virtual void RemoveItem(QAction *AItem);

private:
    QAction *FindDycBtn(const QString &ABtnName) const;
    QAction *CreateBtn(int AIndex, const QString &ABtnName, const TOrviBtnClass &ABtnClass);
    void MoveBtn(QAction *AItem, int AIndex);

    QToolBar *FToolBarComm = nullptr;
    std::vector<QAction *> FDycCreatItemList;
    // Between BeginUpdate and EndUpdate: the items not yet re-added.
    std::unique_ptr<std::vector<QAction *>> FNoUseItemList;
};
