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

class IOrviBizView;
class QAction;
class QToolBar;
class TOrviBizField;
class TOrviPageService;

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

protected:
    QToolBar *ToolBar() const { return FToolBarComm; }
    // The dynamic button of that name kept through the running update, or
    // none.
    QAction *KeepDycBtn(const QString &ABtnName);

private:
    QAction *FindDycBtn(const QString &ABtnName) const;
    QAction *CreateBtn(int AIndex, const QString &ABtnName, const TOrviBtnClass &ABtnClass);
    void MoveBtn(QAction *AItem, int AIndex);

    QToolBar *FToolBarComm = nullptr;
    std::vector<QAction *> FDycCreatItemList;
    // Between BeginUpdate and EndUpdate: the items not yet re-added.
    std::unique_ptr<std::vector<QAction *>> FNoUseItemList;
};

// The buttons of business pages: one per state field of the template, and
// "设计模板" and "帮助". Its adding operations belong between BeginUpdate and
// EndUpdate.
class TOrviBizFormToolDycBtnUpdateHelper : public TOrviToolbar2000DycBtnUpdateHelper
{
public:
    void InitBizView(IOrviBizView *ABizView) { FBizView = ABizView; }

    // Named after the field, captioned with its caption, enabled only when
    // the field can be edited.
    QAction *AddStateBtn(int AIndex, TOrviBizField *AStateField, int AImgIndex, TOrviBtnClick AOnClick);
    // The state button of the field of exactly that name, or none.
    QAction *FindBtnByFieldName(const QString &AFieldName) const;
    TOrviBizField *StateField(const QAction *AItem) const;
    int StateBtnCount() const { return int(FStateBtnList.size()); }
    void RemoveItem(QAction *AItem) override;

    // Opens the template's design page in this page.
    void AddDesignTemplateBtn();
    // "视频教程", "帮助文档" and "我要提问": the addresses of the "Help"
    // settings, each opened in a new page; an empty one opens nothing.
    void AddHelperBtn();
    // The "Help" address of the entry's tag (1 "Document", 2 "Question", 3
    // "Video") in a new page; nothing for an empty one or another tag.
    static void OpenHelpPage(TOrviPageService &APageService, int ATag);
    // That address; empty for none or another tag.
    static QString HelpPageAddress(int ATag);

private:
    void DesignTemplate();
    void OpenHelp(int ATag);

    IOrviBizView *FBizView = nullptr;
    std::vector<std::pair<QAction *, TOrviBizField *>> FStateBtnList;
};
