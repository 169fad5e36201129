// fuzz-libraries: client
//
// Reads the input as a client formula of a small template (a master table
// with a state field and a detail table with two fields), then writes it,
// reads that text into a new formula and writes again. Reading merges
// handlers kept once per formula, so only the second trip must give the
// same text as the first. Assigning, saving with the unused blocks freed
// and looking up controls must not fail either.

#include "LogicRegistration.h"
#include "OrviClientFormula.h"
#include "OrviUserTemplate.h"

#include <JsonNode.h>

#include <cstdint>
#include <cstdlib>

namespace {

const char TemplateText[] = R"({"classTemplateName":"单","templateName":"单","caption":"单","type":"form",
"tableMapList":[
 {"name":"tableDefine0","tableCaption":"单","fillDirection":0,"version":1,"fieldMapList":[
   {"caption":"名称","name":"f1","type":0,"fieldKind":"dataField","col":2,"row":1},
   {"caption":"状态","name":"f2","type":0,"fieldKind":"stateField"}]},
 {"name":"tableDefine1","tableCaption":"明细","fillDirection":1,"version":1,"gridRange":"1;3;2;5","fieldMapList":[
   {"caption":"数量","name":"f1","type":1,"col":1,"row":3},
   {"caption":"单价","name":"f2","type":2,"col":2,"row":3}]}]})";

TOrviUserTemplate &FuzzTemplate()
{
    static TOrviUserTemplate bizTemplate;
    static const bool isRead = [] {
        bizTemplate.ReadFromJson(plat::TJsonNode::Parse(QString::fromUtf8(TemplateText)));
        return true;
    }();
    (void)isRead;
    return bizTemplate;
}

QString Trip(const plat::JsonPtr &AJson)
{
    TOrviUserTemplate &bizTemplate = FuzzTemplate();
    TOrviClientFormula formula;
    formula.InitTableMapHelper(&bizTemplate, &bizTemplate, &bizTemplate);
    formula.InitPrivilegeManager(&bizTemplate.PrivilegeManager());
    formula.ReadFromJson(AJson);
    return formula.SaveToJson(false)->AsJson();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *AData, std::size_t ASize)
{
    RegisterLogic();
    TOrviUserTemplate &bizTemplate = FuzzTemplate();
    TOrviClientFormula formula;
    formula.InitTableMapHelper(&bizTemplate, &bizTemplate, &bizTemplate);
    formula.ReadFromJson(plat::TJsonNode::ParseUtf8(QByteArrayView(AData, qsizetype(ASize))));
    (void)formula.FindCtrlDefine(QStringLiteral("orviField"), QStringLiteral("tableDefine1.f1"));
    (void)formula.FindCtrlDefine(QStringLiteral("orviTimer"), QStringLiteral("timerForm_1"));
    (void)formula.Clone();

    const QString first = Trip(plat::TJsonNode::Parse(formula.SaveToJson(false)->AsJson()));
    if (Trip(plat::TJsonNode::Parse(first)) != first)
        std::abort();
    (void)formula.SaveToJson(true);
    return 0;
}
