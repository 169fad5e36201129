#pragma once
// A template's own data interfaces ("functions" of the template document, data
// interfaces in messages): an owning list of definitions, each naming the
// list as its owner, with the seed from which new interfaces are named
// ("func_code" and a number for an auto number, and so on by kind).
//
//     {"nameSeed": integer, "itemList": [data interface objects]}

#include "JsonNode.h"
#include "OrviDataSpecDefine.h"
#include "OrviList.h"

#include <QtCore/QString>

#include <memory>

class TOrviTemplatePrivilegeList;

class TOrviTemplateFunctions : public TOrviList<TOrviDataSpecDefine>
{
public:
    // The privilege list is borrowed and handed to every interface read.
    explicit TOrviTemplateFunctions(TOrviTemplatePrivilegeList *APrivilegeList);

    int NameSeed() const { return FNameSeed; }
    // Empties the list; the seed goes back to 1.
    void Clear() override;
    // Names the interface from its kind and the seed (replacing its name),
    // appends it and answers its index.
    int Add(std::unique_ptr<TOrviDataSpecDefine> ASpec);
    // Ignoring case; null when absent.
    TOrviDataSpecDefine *Find(const QString &AName) const;
    // Raises "模板中定义的数据接口未能找到, 内部标识<name>".
    TOrviDataSpecDefine *Get(const QString &AName) const;
    // Another interface than the named one (names compared exactly) has the caption, ignoring case.
    bool IsCaptionExist(const QString &AName, const QString &ACaption) const;

    // Clears first. Without "nameSeed" the seed is 0; elements without
    // "type" are skipped; the reader's errors propagate.
    void ReadFromJson(const plat::JsonPtr &AFunctionsJo);
    plat::JsonPtr SaveToJson() const;
    void Assign(const TOrviTemplateFunctions &ASource);
    std::unique_ptr<TOrviTemplateFunctions> Clone() const;

    // The prefix of generated names of a kind ("func_" for an unknown kind).
    static QString NamePrefix(TOrviDataSpecType AType);

private:
    QString NewName(TOrviDataSpecType AType);

    int FNameSeed = 1;
    TOrviTemplatePrivilegeList *FPrivilegeList;
};
