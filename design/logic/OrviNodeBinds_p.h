#pragma once
// The node binds of the client formula editor's trees: an event node (a
// fixed, state or call-centre event, made on first use, or a root without
// event), a group of event objects with its objects, a code block and the
// script node. What differs between the groups (their event, captions,
// icons, how a new object is made and asked for) is the group's
// TOrviGroupInfo; the builder fills it from its tables.

#include "OrviEventTreeBuilder.h"

#include <functional>

class IOrviBizClass;
class IOrviCaller;
class IOrviFormDesignerInfo;
class TOrviCtrlDefineEventHelper;
class TOrviField;
class TOrviFormCtrlDefine;
struct TOrviCtrlDefineInfo;

namespace OrviNodeBindsP {

using TEventCreator = std::function<TOrviClientEventHandler *(TOrviClientFormula &)>;

// What the objects of a group are.
enum class TOrviObjKind { Fields, Table, ToolBtn, Timer, ShortCut, Clipboard, Device, Registered };

struct TOrviGroupInfo
{
    QString EventName;
    QString Caption;
    int ImageIndex = -1;
    int ObjImageIndex = -1;
    TOrviObjKind Kind = TOrviObjKind::Fields;
    // The objects' word on the tool bar ("按钮"; a register item's class caption).
    QString ObjWord;
    // Makes the handler of a new object; none for register groups.
    TEventCreator Creator;
    // The register item of a register group.
    const TOrviEventTypeRegisterItem *Item = nullptr;
};

// The caller's designer face; raises "调用方不支持IOrviFormDesignerInfo…" without one.
IOrviFormDesignerInfo &RequireDesignerInfo(IOrviCaller *ACaller);

// What an event node stands for.
enum class TOrviEventNodeKind { Root, Fixed, Voip };

class TOrviEventNodeBind : public TOrviNodeBind
{
public:
    TOrviEventNodeBind(TOrviEventTreeBuilder &AOwner, TGxTreeNode &ANode, TOrviClientEventHandler *AEvent,
                       TOrviEventNodeKind AKind, QString ACaption, int AImageIndex, QString APageEvent,
                       TEventCreator ACreator = {});

    void LoadInfo() override;
    QString UpdateNodeCaption() override { return SetNodeCaption(FCaption, FImageIndex); }
    std::unique_ptr<TOrviClientDefineBaseView> GetPropertyPageView() override { return EventPage(FPageEvent); }
    void UpdateToolBar() override;

private:
    TOrviEventNodeKind FKind;
    QString FCaption;
    int FImageIndex;
    QString FPageEvent;
    TEventCreator FCreator;
};

class TOrviGroupNodeBind : public TOrviNodeBind
{
public:
    TOrviGroupNodeBind(TOrviEventTreeBuilder &AOwner, TGxTreeNode &ANode, TOrviGroupInfo AInfo);

    const TOrviGroupInfo &Info() const { return FInfo; }
    QString UpdateNodeCaption() override { return SetNodeCaption(FInfo.Caption, FInfo.ImageIndex); }
    std::unique_ptr<TOrviClientDefineBaseView> GetPropertyPageView() override;
    void UpdateToolBar() override;
    TOrviNodeBind *AddEventNode() override;
    TOrviNodeBind *AddSysEventNode() override;
    // The node of a registered object (id, caption) added to the formula.
    TOrviNodeBind &AddRegisteredObj(const QString &AObjID, const QString &AObjName);
    // The object node of that id; none without one.
    TOrviNodeBind *FindRegisteredObj(const QString &AObjID) const;

private:
    // The handler of a new object, asked for where the kind needs it; none when cancelled.
    TOrviClientEventHandler *NewObjEvent();
    TOrviNodeBind *AddRegisteredObjs();
    // The system controls the group can hold; none for a group without.
    std::unique_ptr<TOrviCtrlDefineEventHelper> SysCtrlList() const;
    // Removes the unnamed objects and the system controls not chosen, last
    // to first; false at the first failure.
    bool RemoveUnchosenSysCtrls(const TOrviCtrlDefineEventHelper &AList,
                                const std::vector<const TOrviCtrlDefineInfo *> &AChosen, bool &AChanged);

    TOrviGroupInfo FInfo;
};

// An object raising its group's event: a form control (its define view), a
// field list or a table ("onFieldEvent"), a registered object (its class).
class TOrviEventObjNodeBind : public TOrviNodeBind
{
public:
    TOrviEventObjNodeBind(TOrviEventTreeBuilder &AOwner, TGxTreeNode &ANode, TOrviClientEventHandler *AEvent,
                          TOrviGroupNodeBind &AGroup);

    QString UpdateNodeCaption() override;
    std::unique_ptr<TOrviClientDefineBaseView> GetPropertyPageView() override;
    void UpdateToolBar() override;
    TOrviNodeBind *AddEventNode() override { return FGroup.AddEventNode(); }
    TOrviNodeBind *AddSysEventNode() override { return FGroup.AddSysEventNode(); }
    bool EditEventObj() override;
    bool DelNode() override;
    bool MoveTo(bool IsUp) override;
    // Removes the object's handler and node; AFailure (shown as "警告") when
    // the formula no longer holds the handler.
    bool RemoveObj(const QString &AFailure);

private:
    TOrviFormCtrlDefine *CtrlDefine() const;
    QString DeleteQuestion() const;
    QString DeleteFailure() const;

    TOrviGroupNodeBind &FGroup;
};

class TOrviBlockNodeBind : public TOrviNodeBind
{
public:
    TOrviBlockNodeBind(TOrviEventTreeBuilder &AOwner, TGxTreeNode &ANode, TOrviClientEventHandler *AEvent,
                       TOrviClientCodeBlock *ABlock);

    TOrviClientCodeBlock *Block() const { return FBlock; }
    void SetBlock(TOrviClientCodeBlock &ABlock) { FBlock = &ABlock; }
    QString UpdateNodeCaption() override;
    std::unique_ptr<TOrviClientDefineBaseView> GetPropertyPageView() override;
    void UpdateToolBar() override;
    TOrviNodeBind *AddCodeBlock(bool IsAddRefBlock) override;
    TOrviNodeBind *PasteCodeBlock() override;
    void CopyCodeBlock() override;
    bool DelNode() override;
    bool MoveTo(bool IsUp) override;

private:
    TOrviNodeBind *EventBind() const;

    TOrviClientCodeBlock *FBlock;
};

class TOrviScriptNodeBind : public TOrviNodeBind
{
public:
    using TOrviNodeBind::TOrviNodeBind;

    QString UpdateNodeCaption() override { return SetNodeCaption(QStringLiteral("表单函数"), 31); }
    std::unique_ptr<TOrviClientDefineBaseView> GetPropertyPageView() override;
};

} // namespace OrviNodeBindsP
