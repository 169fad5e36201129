#pragma once
// The builders that lay system controls into a client formula: each knows
// one event ("onToolBarBtnClick", "onFormListToolBarBtnClick",
// "onDeviceNotify"), a table of the system controls of a page kind and, for
// a control of its table, the handler the formula needs: the one it has
// already, else a new one running the control's built-in block. A builder
// lives for one adjustment; the formula and the privilege list are
// borrowed, and so are the handlers of its group.

#include <QtCore/QString>

#include <vector>

class TOrviClientFormula;
class TOrviCtrlEventHandler;
class TOrviTemplatePrivilegeList;
struct TOrviCtrlDefineInfo;

// Handlers of one control event, in formula order.
class TOrviCtrlEventGroup
{
public:
    void Add(TOrviCtrlEventHandler *AHandler) { FItems.push_back(AHandler); }
    int Count() const { return int(FItems.size()); }
    TOrviCtrlEventHandler *Items(int AIndex) const { return FItems.at(std::size_t(AIndex)); }
    // The first handler whose control has that name, exactly; none otherwise.
    TOrviCtrlEventHandler *FindEventByBtnName(const QString &ACtrlName) const;

private:
    std::vector<TOrviCtrlEventHandler *> FItems;
};

class TOrviCtrlDefineEventHelper
{
public:
    virtual ~TOrviCtrlDefineEventHelper() = default;

    const TOrviTemplatePrivilegeList *PrivilegeManager() const { return FPrivilegeManager; }
    TOrviClientFormula &ClientFormula() const { return *FClientFormula; }
    const TOrviCtrlEventGroup &EventGroup() const { return FEventGroup; }

    // Groups the formula's handlers of the builder's event, then fills the table.
    void InitParam(const TOrviTemplatePrivilegeList *APrivilegeManager, TOrviClientFormula &AClientFormula);
    // The formula's handler of that system control; none for a name the
    // table lacks, or when the control needs a privilege the list lacks.
    virtual TOrviCtrlEventHandler *AddCtrlEvent(const QString &ACtrlName) = 0;

    int SysCtrlCount() const { return int(FSysCtrlDefineList.size()); }
    const TOrviCtrlDefineInfo &GetSysCtrl(int AIndex) const { return *FSysCtrlDefineList.at(std::size_t(AIndex)); }
    // The first row of that name, exactly; none otherwise.
    const TOrviCtrlDefineInfo *FindCtrlDefineInfo(const QString &ACtrlName) const;
    bool IsSysCtrl(const QString &ACtrlName) const { return FindCtrlDefineInfo(ACtrlName); }
    bool HasAdded(const TOrviCtrlDefineInfo &ABtnDefineInfo) const;
    // Whether ASysCtrlList holds a control of that name, exactly.
    static bool IsInList(const QString &ACtrlName, const std::vector<const TOrviCtrlDefineInfo *> &ASysCtrlList);

protected:
    virtual QString GetBtnEventName() const = 0;
    // Appends the rows of the builder's table.
    virtual void InitCtrlList() = 0;
    void AddSysCtrl(const TOrviCtrlDefineInfo &AInfo) { FSysCtrlDefineList.push_back(&AInfo); }
    TOrviCtrlEventGroup &Group() { return FEventGroup; }

private:
    TOrviCtrlEventGroup FEventGroup;
    // The rows live in the builders' static tables or in the device register.
    std::vector<const TOrviCtrlDefineInfo *> FSysCtrlDefineList;
    const TOrviTemplatePrivilegeList *FPrivilegeManager = nullptr;
    TOrviClientFormula *FClientFormula = nullptr;
};

class TOrviToolBarBtnHelper : public TOrviCtrlDefineEventHelper
{
public:
    // AdjustToolBarBtnClickEvent inserting at the front.
    TOrviCtrlEventHandler *AddCtrlEvent(const QString &ACtrlName) override;
    // The handler of the button, IsNew telling whether it was added now. A
    // button added carries a copy of its row and runs the row's built-in
    // block; its privilege is the list's privilege of the row's type, or
    // without a list the type as a name.
    TOrviCtrlEventHandler *AdjustToolBarBtnClickEvent(const QString &ACtrlName, bool &IsNew, bool InsertFirst);

protected:
    virtual TOrviCtrlEventHandler *NewBtnEvent(bool IsInsertFirst) = 0;

private:
    // The privilege the row needs is granted (no list: always).
    bool IsGranted(const TOrviCtrlDefineInfo &AInfo) const;
    void InitBtn(TOrviCtrlEventHandler &AHandler, const TOrviCtrlDefineInfo &AInfo) const;
};

class TOrviFormToolbarBtnHelper : public TOrviToolBarBtnHelper
{
public:
    // The column buttons.
    bool HasHorzFill = false;
    // No attachment, lock, navigation, new or save buttons.
    bool IsNonpersistent = false;

protected:
    QString GetBtnEventName() const override { return QStringLiteral("onToolBarBtnClick"); }
    void InitCtrlList() override;
    TOrviCtrlEventHandler *NewBtnEvent(bool IsInsertFirst) override;
};

class TOrviFormlistToolbarBtnHelper : public TOrviToolBarBtnHelper
{
public:
    // The button of a new child record.
    bool IsTreeDisplay = false;

protected:
    QString GetBtnEventName() const override { return QStringLiteral("onFormListToolBarBtnClick"); }
    void InitCtrlList() override;
    TOrviCtrlEventHandler *NewBtnEvent(bool IsInsertFirst) override;
};

class TOrviStatQuerySysToolBarBtnHelper : public TOrviFormlistToolbarBtnHelper
{
protected:
    void InitCtrlList() override;
};

// The built-in devices of the device register.
class TOrviDeviceEventHelper : public TOrviCtrlDefineEventHelper
{
public:
    // A new handler gets the device's control name, caption, description,
    // device name and data name.
    TOrviCtrlEventHandler *AddCtrlEvent(const QString &ACtrlName) override;

protected:
    QString GetBtnEventName() const override { return QStringLiteral("onDeviceNotify"); }
    void InitCtrlList() override;
};
