/*
 * Reads, copies and writes the settings of the top and left bars. The configuration clears both
 * bars, tells the array form from the older object form by the JSON kind, and lets each bar read
 * its own part. Saving produces the array form whichever form was read. A bar's splitter is a
 * separate object that exists only once it was read, copied or asked for.
 */
#include "OrviSideBarConfig.h"

#include "Exception.h"
#include "OrviException.h"
#include "OrviModelJson_p.h"

namespace OrviSideBarConfigP {

// The navigation skin's splitter colour.
constexpr plat::TColor DefaultSplitterColor = 0x31 | 0xA6 << 8 | 0x6B << 16;

// The object an item is read from: an array's first element, or no value.
plat::JsonPtr ItemObject(const plat::JsonPtr &AItemJo)
{
    plat::JsonPtr item = AItemJo;
    if (OrviIsArray(item))
        item = item->At(0);
    if (!item)
        return {};
    if (!item->IsKind(plat::TJsonKind::Object))
        throw EPlainError(QStringLiteral("加载边栏配置出错: 不是正确的数组JSON格式串"));
    return item;
}

} // namespace OrviSideBarConfigP

QString TOrviSideBarTypeHelper::ToStr(TOrviSideBarType ASideBarType)
{
    const QString word = EnumToName(OrviSideBarTypeWords, ASideBarType);
    if (word.isEmpty())
        throw EOrviNotHandleEnumException(QStringLiteral("保存边栏打开方式"), ASideBarType, OrviSideBarTypeWords);
    return word;
}

TOrviSideBarType TOrviSideBarTypeHelper::ToEnum(const QString &ASideBarTypeStr, TOrviSideBarType ADef)
{
    return NameToEnumDef(OrviSideBarTypeWords, ASideBarTypeStr, ADef);
}

TOrviSideBarItem::TOrviSideBarItem(TOrviBarAlign AAlign) : Align(AAlign) {}

TOrviSideBarItem::~TOrviSideBarItem() = default;

TOrviSideBarSplitter &TOrviSideBarItem::Splitter()
{
    // Asking for the splitter creates it, so code that only wants to know whether there is one
    // uses HasSplitter().
    if (!FSplitter) {
        FSplitter = std::make_unique<TOrviSideBarSplitter>();
        FSplitter->Width = QStringLiteral("5");
        FSplitter->Color = OrviColorText(OrviSideBarConfigP::DefaultSplitterColor);
    }
    return *FSplitter;
}

// Params, Width, Height and Align keep their values. IsEmpty() looks only at the object and the
// type, so a cleared bar counts as empty all the same.
void TOrviSideBarItem::Clear()
{
    SideBarObject.clear();
    SideBarType = sbtFormList;
    FSplitter.reset();
}

void TOrviSideBarItem::Assign(const TOrviSideBarItem &ASrc)
{
    SideBarType = ASrc.SideBarType;
    SideBarObject = ASrc.SideBarObject;
    Params = ASrc.Params;
    Width = ASrc.Width;
    Height = ASrc.Height;
    Align = ASrc.Align;
    // Copied by value, so the two bars never share a splitter; a source without one removes this
    // bar's.
    FSplitter = ASrc.FSplitter ? std::make_unique<TOrviSideBarSplitter>(*ASrc.FSplitter) : nullptr;
}

void TOrviSideBarItem::ReadFromJson(const plat::JsonPtr &AItemJo)
{
    // An absent or null value leaves the bar as it was, unlike an object, which replaces every
    // field.
    if (!AItemJo || AItemJo->IsNull())
        return;
    const plat::JsonPtr item = OrviSideBarConfigP::ItemObject(AItemJo);
    if (!item)
        return;
    // A missing or unknown type reads as a new form, although a fresh or cleared bar is a form
    // list.
    SideBarType = TOrviSideBarTypeHelper::ToEnum(item->GetString(QStringLiteral("type")), sbtNewForm);
    SideBarObject = item->GetString(QStringLiteral("object"));
    Width = item->GetString(QStringLiteral("width"));
    Height = item->GetString(QStringLiteral("height"));
    Params = item->GetString(QStringLiteral("params"));
    Align = OrviWordToEnum(OrviBarAlignWords, item->GetString(QStringLiteral("align"))).value_or(lbaLeft);
    const plat::JsonPtr splitter = OrviMember(item, QStringLiteral("splitter"));
    if (!splitter) {
        // Without this, a bar read a second time would keep the splitter of the earlier document.
        FSplitter.reset();
        return;
    }
    // Splitter() makes the object if needed, which is why FSplitter can be used directly on the
    // next line. Both default values are overwritten by what the document holds.
    Splitter().Width = splitter->GetString(QStringLiteral("width"));
    FSplitter->Color = splitter->GetString(QStringLiteral("color"));
}

plat::JsonPtr TOrviSideBarItem::SaveToJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Object();
    result->SetString(QStringLiteral("type"), TOrviSideBarTypeHelper::ToStr(SideBarType));
    result->SetString(QStringLiteral("align"), EnumToName(OrviBarAlignWords, Align));
    // A bar of type none is stored with its type and alignment alone; an object name or size it
    // still holds is not written.
    if (SideBarType == sbtNone)
        return result;
    result->SetString(QStringLiteral("object"), SideBarObject);
    result->SetString(QStringLiteral("width"), Width);
    result->SetString(QStringLiteral("height"), Height);
    result->SetString(QStringLiteral("params"), Params);
    if (FSplitter && !FSplitter->IsEmpty()) {
        plat::JsonPtr splitter = plat::TJsonNode::Object();
        splitter->SetString(QStringLiteral("width"), FSplitter->Width);
        splitter->SetString(QStringLiteral("color"), FSplitter->Color);
        result->Set(QStringLiteral("splitter"), splitter);
    }
    return result;
}

void TOrviSideBarConfig::Clear()
{
    FTop.Clear();
    FLeft.Clear();
}

void TOrviSideBarConfig::Assign(const TOrviSideBarConfig &ASrc)
{
    FTop.Assign(ASrc.FTop);
    FLeft.Assign(ASrc.FLeft);
}

void TOrviSideBarConfig::ReadFromJson(const plat::JsonPtr &AConfigJo)
{
    Clear();
    if (!AConfigJo || AConfigJo->IsNull())
        return;
    if (AConfigJo->IsKind(plat::TJsonKind::Object)) {
        FLeft.ReadFromJson(AConfigJo->Get(QStringLiteral("leftBar")));
        FTop.ReadFromJson(AConfigJo->Get(QStringLiteral("topBar")));
        // In the older form the key names the side. The alignment is set after reading because an
        // item without the word "align" reads as left, which would be wrong for the top bar.
        FLeft.Align = lbaLeft;
        FTop.Align = lbaTop;
        return;
    }
    if (!OrviIsArray(AConfigJo))
        return;
    // In the array form the element names its side, in exactly these lower-case words; elements
    // with another word are skipped. Of two elements for one side the later one wins.
    for (const plat::JsonPtr &element : AConfigJo->Elements()) {
        const QString align = element->GetString(QStringLiteral("align"));
        if (align == u"left")
            FLeft.ReadFromJson(element);
        else if (align == u"top")
            FTop.ReadFromJson(element);
    }
}

plat::JsonPtr TOrviSideBarConfig::SaveToJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Array();
    // A bar of type none is not empty in this sense, so the statement that there is no bar
    // survives saving.
    if (!FTop.IsEmpty())
        result->Append(FTop.SaveToJson());
    if (!FLeft.IsEmpty())
        result->Append(FLeft.SaveToJson());
    return result;
}
