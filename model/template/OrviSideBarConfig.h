#pragma once
// Bars above and left of a form list or a form that show the form list or
// a new form of another template. Stored as an array of the set bars, top
// first: {"type", "align", and unless the type is "none": "object", "width",
// "height", "params", "splitter" {"width", "color"} (when set)}. Older
// templates keep an object {"topBar", "leftBar"}.

#include "JsonNode.h"
#include "OrviEnumNames.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>

enum TOrviSideBarType : std::uint8_t { sbtFormList, sbtNewForm, sbtNone };
inline constexpr TOrviEnumName<TOrviSideBarType> OrviSideBarTypeWords[] = {
    {sbtFormList, u"formList"}, {sbtNewForm, u"newForm"}, {sbtNone, u"none"}};

enum TOrviBarAlign : std::uint8_t { lbaTop, lbaLeft };
inline constexpr TOrviEnumName<TOrviBarAlign> OrviBarAlignWords[] = {{lbaTop, u"top"}, {lbaLeft, u"left"}};

class TOrviSideBarTypeHelper
{
public:
    TOrviSideBarTypeHelper() = delete;
    // Raises EOrviNotHandleEnumException ("保存边栏打开方式") outside the enumeration.
    static QString ToStr(TOrviSideBarType ASideBarType);
    // The word ignoring case, else ADef.
    static TOrviSideBarType ToEnum(const QString &ASideBarTypeStr, TOrviSideBarType ADef);
};

class TOrviSideBarSplitter
{
public:
    QString Width;
    QString Color;
    bool IsEmpty() const { return Width.isEmpty() && Color.isEmpty(); }
};

class TOrviSideBarItem
{
public:
    explicit TOrviSideBarItem(TOrviBarAlign AAlign);
    ~TOrviSideBarItem();

    TOrviSideBarType SideBarType = sbtFormList;
    // The template name.
    QString SideBarObject;
    QString Params;
    // As the designer wrote them: a number or "auto".
    QString Width;
    QString Height;
    TOrviBarAlign Align;

    // Made on first use with the navigation skin's width "5" and colour "#31A66B".
    TOrviSideBarSplitter &Splitter();
    bool HasSplitter() const { return bool(FSplitter); }
    // A bar of type none counts as set: it says that there is no bar.
    bool IsEmpty() const { return SideBarObject.isEmpty() && SideBarType != sbtNone; }

    // Empties the template, makes the type form list and drops the splitter.
    void Clear();
    void Assign(const TOrviSideBarItem &ASrc);
    // An array stands for its first element. A value that is neither array
    // nor object raises "加载边栏配置出错: 不是正确的数组JSON格式串".
    void ReadFromJson(const plat::JsonPtr &AItemJo);
    plat::JsonPtr SaveToJson() const;

private:
    std::unique_ptr<TOrviSideBarSplitter> FSplitter;
};

class TOrviSideBarConfig
{
public:
    TOrviSideBarItem &Top() { return FTop; }
    TOrviSideBarItem &Left() { return FLeft; }
    const TOrviSideBarItem &Top() const { return FTop; }
    const TOrviSideBarItem &Left() const { return FLeft; }
    bool IsEmpty() const { return FTop.IsEmpty() && FLeft.IsEmpty(); }

    void Clear();
    void Assign(const TOrviSideBarConfig &ASrc);
    void ReadFromJson(const plat::JsonPtr &AConfigJo);
    plat::JsonPtr SaveToJson() const;

private:
    TOrviSideBarItem FTop{lbaTop};
    TOrviSideBarItem FLeft{lbaLeft};
};
