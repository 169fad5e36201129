/*
 * Builds, reads and prints a tree of named values. AddItem creates the path that a dotted name
 * describes, and SetValue stores a typed value in the node it returns. Reading goes through
 * GetPropValue, which looks among the direct children and answers through RefValue with a plain
 * value or an object. FOwner leads the other way, from a node up to the root, so that an error can
 * name the full path.
 */
#include "OrviDataObj.h"

#include "FormatSettings.h"
#include "OrviException.h"

#include <QtCore/QStringList>

TOrviDataObj::TOrviDataObj(TOrviDataObj *AOwner) : FOwner(AOwner)
{
}

TOrviDataObj::~TOrviDataObj() = default;

TOrviDataObj *TOrviDataObj::FindItem(const QString &AName, Qt::CaseSensitivity ACase) const
{
    for (const TItem &item : FItems) {
        if (item.Name.compare(AName, ACase) == 0)
            return item.Object.get();
    }
    return nullptr;
}

TOrviDataObj &TOrviDataObj::NewItem(const QString &AName)
{
    // Each child sits behind its own pointer, so references handed out earlier stay valid when the
    // vector grows.
    FItems.push_back({AName, std::make_unique<TOrviDataObj>(this)});
    return *FItems.back().Object;
}

TOrviDataObj &TOrviDataObj::AddItem(const QString &AName)
{
    if (TOrviDataObj *item = FindItem(AName, Qt::CaseSensitive))
        return *item;
    const qsizetype dot = AName.indexOf(u'.');
    if (dot < 0)
        return NewItem(AName);
    const QString first = AName.left(dot);
    TOrviDataObj *item = FindItem(first, Qt::CaseSensitive);
    // On an empty root, a.x.y creates a here, then a handles x.y and x handles y; a later a.z
    // reuses a.
    return (item ? *item : NewItem(first)).AddItem(AName.mid(dot + 1));
}

TOrviDataObj &TOrviDataObj::AddItem(const QString &AName, const TGxFormulaValue &AValue)
{
    TOrviDataObj &item = AddItem(AName);
    item.SetValue(AValue);
    return item;
}

void TOrviDataObj::SetValue(long double AValue)
{
    FValue = NumberValue(fvNumber, AValue);
}

void TOrviDataObj::SetValue(const QString &AValue)
{
    FValue = TextValue(AValue);
}

void TOrviDataObj::SetValue(bool AValue)
{
    FValue = BooleanValue(AValue);
}

void TOrviDataObj::SetDateValue(double AValue)
{
    FValue = NumberValue(fvDate, AValue);
}

void TOrviDataObj::SetDateTimeValue(double AValue)
{
    FValue = NumberValue(fvDateTime, AValue);
}

void TOrviDataObj::GetPropValue(const QString &APropCaption, TGxFormulaValue &AResult)
{
    // AddItem tells A from a while this lookup does not, so of two such items the one added first
    // answers.
    TOrviDataObj *item = FindItem(APropCaption, Qt::CaseInsensitive);
    if (!item)
        RaiseOrviErrorFmt(QStringLiteral("变量 %1 未定义！"), GetPropName(APropCaption));
    AResult = item->RefValue();
}

void TOrviDataObj::Invoke(const QString &, std::span<const TGxFormulaValue>, TGxFormulaValue &AResult)
{
    AResult = ErrorValue(5);
}

const QString &TOrviDataObj::NameOf(const TOrviDataObj &AItem) const
{
    for (const TItem &item : FItems) {
        // Matched by address, because a node does not store its own name.
        if (item.Object.get() == &AItem)
            return item.Name;
    }
    static const QString none;
    return none;
}

QString TOrviDataObj::GetPropName(const QString &AName) const
{
    if (!FOwner)
        return AName;
    // Each level puts its own name in front until the nameless root is reached: y below a.x
    // becomes x.y, then a.x.y.
    return FOwner->GetPropName(FOwner->NameOf(*this) + u'.' + AName);
}

TGxFormulaValue TOrviDataObj::RefValue()
{
    // Children take precedence: a value set on a node that has items is kept but not returned
    // here.
    if (FItems.empty())
        return FValue;
    TGxFormulaValue value;
    value.ValueType = fvObject;
    value.VObject = this;
    return value;
}

QString TOrviDataObj::AsString() const
{
    switch (FValue.ValueType) {
    case fvNull:
        return QStringLiteral("Null");
    case fvNumber:
        return plat::FormatGeneral(FValue.VNumber);
    case fvString:
        return FValue.VString;
    case fvBoolean:
        return FValue.VBoolean ? QStringLiteral("True") : QStringLiteral("False");
    case fvError:
        return QStringLiteral("Error(%1)").arg(FValue.VErrorCode);
    case fvObject:
        return QStringLiteral("<Object>");
    case fvDate:
        return plat::DateToStr(double(FValue.VNumber));
    case fvDateTime:
        return plat::DateTimeToStr(double(FValue.VNumber));
    default:
        return {};
    }
}

QString TOrviDataObj::VarDefine(const QString &ANameSpace) const
{
    if (FItems.empty())
        return ANameSpace + u'=' + AsString();
    QStringList definitions;
    // An empty namespace adds no leading dot, so the paths printed from a root start with the
    // child's name.
    for (const TItem &item : FItems)
        definitions.append(item.Object->VarDefine(ANameSpace.isEmpty() ? item.Name : ANameSpace + u'.' + item.Name));
    return definitions.join(u',');
}
