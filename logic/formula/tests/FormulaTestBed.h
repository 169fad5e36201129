#pragma once
// A client formula of the sales-order template, with its field finder,
// field-map expression and privilege list, and small JSON helpers.

#include "OrviClientCodeBlock.h"
#include "OrviClientFormula.h"
#include "OrviFieldMap.h"
#include "OrviTableMap.h"
#include "OrviTemplatePrivilege.h"
#include "logic/LogicTestBed.h"

namespace formulatest {

class TFormulaFixture : public logictest::TLogicFixture
{
protected:
    TFormulaFixture()
    {
        Formula.InitTableMapHelper(&Template, &Template, &Template);
        Formula.InitPrivilegeManager(&Template.PrivilegeManager());
    }

    static plat::JsonPtr Json(const QString &AText) { return plat::TJsonNode::Parse(AText); }
    // A formula text whose "eventList" is AEvents and whose blocks are 块1 and 块2.
    static plat::JsonPtr WithBlocks(const QString &AEvents)
    {
        return Json(QStringLiteral(R"({"version":1,"codeBlockList":[)"
                                   R"({"codeTemplateType":"conditionBlock","caption":"块1"},)"
                                   R"({"codeTemplateType":"conditionBlock","caption":"块2"}],"eventList":)") +
                    AEvents + u'}');
    }
    QString Saved() { return Formula.SaveToJson(true)->AsJson(); }
    TOrviTableMap &Details() { return *Template.FindTableMapByCaption(QStringLiteral("订单明细")); }
    void DeleteDetailField(const QString &ACaption)
    {
        auto *field = dynamic_cast<TOrviFieldMap *>(Details().FindBasePropDefineByCaption(ACaption));
        ASSERT_TRUE(field);
        ASSERT_TRUE(Details().Remove(field));
    }

    TOrviClientFormula Formula;
};

} // namespace formulatest
