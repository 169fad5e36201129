#pragma once
// The page that opens the logic designer, as the designer's views see it:
// an IOrviCaller, asked with dynamic_cast for the optional faces below. A
// face the caller lacks is simply not offered (a view then leaves the
// settings that need it as stored). The caller outlives every view it
// opens; views borrow it. Main thread.

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <functional>
#include <vector>

class IOrviBizClass;
class IOrviCtrlSupport;

class IOrviCaller
{
public:
    virtual ~IOrviCaller() = default;
};

// The grids of the designed form's layout.
class IOrviFormLayoutInfo
{
public:
    using TGridNameCaptionProc = std::function<void(const QString &AGridName, const QString &AGridCaption)>;

    virtual ~IOrviFormLayoutInfo() = default;
    // Each grid's name with its caption, in layout order.
    virtual void GetGridNameList(const TGridNameCaptionProc &AProc) = 0;
    virtual bool HasGrid(const QString &AGridName) = 0;
};

// The designed form's tool bars.
class IOrviToolBarList
{
public:
    virtual ~IOrviToolBarList() = default;
    virtual int ToolBarCount() = 0;
    virtual QString GetToolBarName(int AIndex) = 0;
    virtual QString GetToolBarCaption(int AIndex) = 0;
    // -1 for a name no tool bar has.
    virtual int IndexOfToolBar(const QString &AName) = 0;
};

// The designed form's components, as the client formula editor asks.
class IOrviFormDesignerInfo
{
public:
    virtual ~IOrviFormDesignerInfo() = default;
    virtual bool SelectComponnetID(const QString &AClassName, QStringList &AIDList) = 0;
    virtual QString GetComponentIDByName(const QString &AName) = 0;
    virtual QString GetComponentNameByID(const QString &AID) = 0;
    virtual void GetComponentClasses(bool IsFormList, QStringList &AClassList) = 0;
    // True when components were added.
    virtual bool GetComponentsFromClassName(const QString &AClassName, std::vector<IOrviCtrlSupport *> &AList,
                                            bool &IsSingleton) = 0;
    virtual IOrviCtrlSupport *FindComponent(const QString &AClassName, const QString &AName) = 0;
    virtual IOrviBizClass *GetComponentBizClass(const QString &AClassName) = 0;
};

// What the opener lets the client formula editor offer, a bit each.
enum TOrviLogicCapablity : std::uint8_t { lcbCommitNewForm, lcbClientDataSrc };
using TOrviLogicCapablitys = std::uint32_t;
