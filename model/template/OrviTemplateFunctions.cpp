/*
 * Keeps a template's data interfaces in order, gives new ones names not yet in the list, and turns
 * the list to and from JSON. Add generates a name, while ReadFromJson appends directly so that
 * stored names survive. The seed travels with the list, so numbering goes on after a load. Assign
 * and Clone use the same JSON, so they carry over only what SaveToJson writes.
 */
#include "OrviTemplateFunctions.h"

#include "Exception.h"
#include "OrviModelJson_p.h"

#include <algorithm>

TOrviTemplateFunctions::TOrviTemplateFunctions(TOrviTemplatePrivilegeList *APrivilegeList)
    : FPrivilegeList(APrivilegeList)
{
}

void TOrviTemplateFunctions::Clear()
{
    TOrviList::Clear();
    FNameSeed = 1;
}

QString TOrviTemplateFunctions::NamePrefix(TOrviDataSpecType AType)
{
    static constexpr TOrviEnumName<TOrviDataSpecType> prefixes[] = {
        {lrtSystemVariant, u"func_sysvar"}, {lrtAutoCode, u"func_code"},  {lrtDropList, u"func_singlelist"},
        {lrtListSelect, u"func_list"},      {lrtTreeSelect, u"func_tree"}};
    const QString prefix = EnumToName(prefixes, AType);
    return prefix.isEmpty() ? QStringLiteral("func_") : prefix;
}

// One seed serves all kinds. With seed 1 and "func_code1" already listed, a new auto number tries
// 1, gets "func_code2" and leaves the seed at 3; a list selection added next becomes "func_list3".
QString TOrviTemplateFunctions::NewName(TOrviDataSpecType AType)
{
    const QString prefix = NamePrefix(AType);
    QString candidate = prefix + QString::number(FNameSeed);
    while (Find(candidate)) {
        ++FNameSeed;
        candidate = prefix + QString::number(FNameSeed);
    }
    ++FNameSeed;
    return candidate;
}

int TOrviTemplateFunctions::Add(std::unique_ptr<TOrviDataSpecDefine> ASpec)
{
    // Naming and owner must be set before the append, which moves ASpec away.
    ASpec->SetName(NewName(ASpec->DataSpecType()));
    ASpec->Owner = this;
    TOrviList::Add(std::move(ASpec));
    return Count() - 1;
}

TOrviDataSpecDefine *TOrviTemplateFunctions::Find(const QString &AName) const
{
    const auto found = std::find_if(begin(), end(), [&](const TOrviDataSpecDefine *ASpec) {
        return ASpec->GetName().compare(AName, Qt::CaseInsensitive) == 0;
    });
    return found == end() ? nullptr : *found;
}

TOrviDataSpecDefine *TOrviTemplateFunctions::Get(const QString &AName) const
{
    if (TOrviDataSpecDefine *define = Find(AName))
        return define;
    throw EPlainError(QStringLiteral("模板中定义的数据接口未能找到, 内部标识%1").arg(AName));
}

// Passing an interface's own name lets it keep its caption while it is being edited.
bool TOrviTemplateFunctions::IsCaptionExist(const QString &AName, const QString &ACaption) const
{
    return std::any_of(begin(), end(), [&](const TOrviDataSpecDefine *ASpec) {
        return ASpec->GetName() != AName && ASpec->Caption.compare(ACaption, Qt::CaseInsensitive) == 0;
    });
}

void TOrviTemplateFunctions::ReadFromJson(const plat::JsonPtr &AFunctionsJo)
{
    Clear();
    if (!AFunctionsJo || !AFunctionsJo->IsKind(plat::TJsonKind::Object))
        return;
    FNameSeed = int(AFunctionsJo->GetInteger(QStringLiteral("nameSeed")));
    const plat::JsonPtr items = OrviMember(AFunctionsJo, QStringLiteral("itemList"));
    if (!OrviIsArray(items))
        return;
    for (const plat::JsonPtr &item : items->Elements())
        if (std::unique_ptr<TOrviDataSpecDefine> define = TOrviDataSpecReader::ReadDataSpec(item, FPrivilegeList)) {
            define->Owner = this;
            // The base class's Add, because this class's own would replace the stored name with a
            // generated one.
            TOrviList::Add(std::move(define));
        }
}

plat::JsonPtr TOrviTemplateFunctions::SaveToJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Object();
    result->SetInteger(QStringLiteral("nameSeed"), FNameSeed);
    plat::JsonPtr items = plat::TJsonNode::Array();
    for (const TOrviDataSpecDefine *define : *this)
        items->Append(define->SaveToJson());
    result->Set(QStringLiteral("itemList"), items);
    return result;
}

void TOrviTemplateFunctions::Assign(const TOrviTemplateFunctions &ASource)
{
    ReadFromJson(ASource.SaveToJson());
}

std::unique_ptr<TOrviTemplateFunctions> TOrviTemplateFunctions::Clone() const
{
    // The clone borrows the same privilege list, which must outlive both.
    auto result = std::make_unique<TOrviTemplateFunctions>(FPrivilegeList);
    result->Assign(*this);
    return result;
}
