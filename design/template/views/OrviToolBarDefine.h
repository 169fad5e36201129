#pragma once
// The designed form's toolbars as the template design view shows them: a
// form template defines its buttons in the client formula, each with the
// name of the toolbar that carries it. A definition gathers the buttons of
// one toolbar name, in the order they were added (borrowed from the
// formula); the manager holds the definitions in creation order and fills
// the content layout's toolbars from them. Toolbar names compare exactly.
// Buttons already on a toolbar are found by name and moved, never made
// again; every button shows disabled, since nothing runs in the designer.
// Main thread only.

#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

class TOrviFormContent;
class TOrviToolBar;
class TOrviToolBarBtn;
class TOrviToolBarBtnDefine;

class TOrviToolBarDefine
{
public:
    explicit TOrviToolBarDefine(const QString &AToolBar) : FToolBar(AToolBar) {}

    const QString &ToolBar() const { return FToolBar; }
    const std::vector<const TOrviToolBarBtnDefine *> &Btns() const { return FBtns; }
    void Add(const TOrviToolBarBtnDefine *ABtn) { FBtns.push_back(ABtn); }

private:
    QString FToolBar;
    std::vector<const TOrviToolBarBtnDefine *> FBtns;
};

// One rebuild of a toolbar, inside its update bracket: the buttons put
// take their places from AStartPosition on; the buttons it had before and
// that were not put again are deleted when it finishes, after which the
// toolbar is laid out, each button pushed to it and the toolbar hidden
// when it shows nothing.
class TOrviToolBarRebuild
{
public:
    TOrviToolBarRebuild(TOrviToolBar &AToolBar, int AStartPosition);
    ~TOrviToolBarRebuild();
    TOrviToolBarRebuild(const TOrviToolBarRebuild &) = delete;
    TOrviToolBarRebuild &operator=(const TOrviToolBarRebuild &) = delete;

    void Put(const QString &ABtnName, const QString &ACaption, const QString &AGroup, std::int32_t AImgIndex);
    void Put(const TOrviToolBarBtnDefine &ABtn);
    void Finish();

private:
    TOrviToolBar &FToolBar;
    int FPosition;
    std::unordered_set<const TOrviToolBarBtn *> FUnconfirmed;
    bool FFinished = false;
};

class TOrviToolBarDefineManager
{
public:
    // The content layout is borrowed.
    explicit TOrviToolBarDefineManager(TOrviFormContent *AContentLayout) : FContentLayout(AContentLayout) {}

    // The definition of that toolbar name, appended when there is none.
    TOrviToolBarDefine &GetToolBarDefine(const QString &AToolBar);
    bool HasToolBar(const QString &AToolBar) const;
    // Hides every toolbar of the content layout without a definition, then
    // rebuilds each defined toolbar from position 0; a name the layout has
    // no toolbar for is passed over.
    void BuildToolBar() const;

    // Puts the toolbar's button of that name (moved, or made when there is
    // none) at AAddPosition with these settings, shown and disabled whatever
    // its definition says; the position then moves on by one.
    static TOrviToolBarBtn &AddToolBarBtn(TOrviToolBar &AToolBar, int &AAddPosition, const QString &ABtnName,
                                          const QString &ACaption, const QString &AGroup, std::int32_t AImgIndex);

private:
    TOrviFormContent *FContentLayout;
    std::vector<std::unique_ptr<TOrviToolBarDefine>> FDefines;
};
