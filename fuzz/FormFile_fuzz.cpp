// fuzz-libraries: client
//
// Reads the input as a form file of a small order template the way a load
// does: its members renamed back through a mapping, then built into the
// data tables that a form's list takes. Every question about a member the
// template lacks is answered "跳过". The errors the builder raises on
// purpose (a refused value, a silent abort) are fine; crashes are not.

#include "Exception.h"
#include "FuzzApplication.h"
#include "OrviFormDataTableBuilder.h"
#include "OrviFormFileValueConvert.h"
#include "OrviImportMapConfig.h"
#include "OrviModalForm.h"
#include "OrviRangeForm.h"
#include "OrviUserTemplate.h"

#include <QtWidgets/QDialog>

#include <cstdint>

namespace {

constexpr char TemplateJson[] = R"({"templateName":"订单","tableMapList":[
 {"name":"tableDefine0","tableCaption":"订单","fillDirection":0,"fieldMapList":[
  {"caption":"客户","name":"f1","type":0,"col":1,"row":1},{"caption":"数量","name":"f2","type":1,"col":2,"row":1},
  {"caption":"金额","name":"f3","type":2,"col":3,"row":1},{"caption":"日期","name":"f4","type":4,"col":4,"row":1},
  {"caption":"完成","name":"f5","type":3,"col":5,"row":1}]},
 {"name":"tableDefine1","tableCaption":"明细","fillDirection":1,"gridRange":"1;3;2;5","fieldMapList":[
  {"caption":"商品","name":"f1","type":0,"col":1,"row":3},{"caption":"数量","name":"f2","type":1,"col":2,"row":3}]}]})";

constexpr char LoadForm[] = R"({"className":"订单","customer":"客户","lines":{"className":"明细","qty":"数量"}})";

struct TFixture
{
    TFixture()
    {
        FuzzApplication();
        SetShowModalForm([](QDialog &) { return 1; });
        Template.ReadFromJson(plat::TJsonNode::ParseUtf8(TemplateJson));
        Mapping.SetClassDefine(Template.GetBizClassPropDefine());
        TOrviImportMapJson::ReadLoadForm(Mapping, Template, plat::TJsonNode::ParseUtf8(LoadForm));
    }

    TOrviUserTemplate Template;
    TOrviImportMapConfigItem Mapping;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *AData, std::size_t ASize)
{
    static TFixture fixture;
    const plat::JsonPtr file = plat::TJsonNode::ParseUtf8(QByteArrayView(AData, qsizetype(ASize)));
    if (!file || !file->IsKind(plat::TJsonKind::Object))
        return 0;
    for (const plat::JsonPtr &data : {file, TOrviFormFileValueConvert::Convert(file, fixture.Mapping, false)}) {
        try {
            TOrviFormDataTableList tables;
            tables.InitDataTableList(TOrviFormDataTableBuilder::Execute(fixture.Template, data));
        } catch (const Exception &) {
        }
    }
    return 0;
}
