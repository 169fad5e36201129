#include "OrviDesignCtrlSupports.h"

#include "OrviFieldMap.h"
#include "OrviTableMap.h"

#include <mutex>

namespace OrviDesignCtrlSupportsParts {

// The property registry's type codes of these classes.
constexpr int TextPty = 1;
constexpr int IntegerPty = 2;
constexpr int BooleanPty = 3;
constexpr int ColorPty = 14;

void AddPty(IClassInfoRegister *AInfo, const char16_t *AName, int AType)
{
    AddClassProperty(AInfo, QString::fromUtf16(AName), AType, false);
}

} // namespace OrviDesignCtrlSupportsParts

using namespace OrviDesignCtrlSupportsParts;

const TOrviClassRecord TOrviFieldCtrlBaseSupport::Class{"TOrviFieldCtrlBaseSupport", nullptr, nullptr};
const TOrviClassRecord TOrviFieldLabelSupport::Class{"TOrviFieldLabelSupport", &TOrviFieldCtrlBaseSupport::Class,
                                                     &TOrviFieldLabelSupport::RegisterClass};
const TOrviClassRecord TOrviFieldInputStyleSupport::Class{
    "TOrviFieldInputStyleSupport", &TOrviFieldCtrlBaseSupport::Class, &TOrviFieldInputStyleSupport::RegisterClass};
const TOrviClassRecord TOrviGridPanelSupport::Class{"TOrviGridPanelSupport", nullptr,
                                                    &TOrviGridPanelSupport::RegisterClass};
const TOrviClassRecord TOrviBrowserSupport::Class{"TOrviBrowserSupport", nullptr, &TOrviBrowserSupport::RegisterClass};
const TOrviClassRecord TOrviSelfFormSupport::Class{"TOrviSelfFormSupport", nullptr,
                                                   &TOrviSelfFormSupport::RegisterClass};

void TOrviFieldCtrlBaseSupport::InitField(const TOrviTableMap &ATable, bool IsMasterTable, const TOrviFieldMap &AField,
                                          const QString &ASuffix)
{
    if (IsMasterTable) {
        SetName(AField.Name() + ASuffix);
        SetCaption(AField.Caption());
    } else {
        SetName(ATable.Name() + u'.' + AField.Name() + ASuffix);
        SetCaption(ATable.Caption() + u'.' + AField.Caption());
    }
    SetDesc(AField.DisplayName());
}

void TOrviFieldLabelSupport::RegisterClass(IClassInfoRegister *AInfo)
{
    AddPty(AInfo, u"标题", TextPty);
}

void TOrviFieldInputStyleSupport::RegisterClass(IClassInfoRegister *AInfo)
{
    AddPty(AInfo, u"字体大小", IntegerPty);
    AddPty(AInfo, u"字体颜色", ColorPty);
    AddPty(AInfo, u"粗体", BooleanPty);
    AddPty(AInfo, u"斜体", BooleanPty);
    AddPty(AInfo, u"背景颜色", ColorPty);
    AddPty(AInfo, u"锁定", BooleanPty);
}

void TOrviGridPanelSupport::RegisterClass(IClassInfoRegister *AInfo)
{
    AddPty(AInfo, u"可视", BooleanPty);
}

void TOrviBrowserSupport::RegisterClass(IClassInfoRegister *AInfo)
{
    AddPty(AInfo, u"URL", TextPty);
}

TOrviSelfFormSupport::TOrviSelfFormSupport()
{
    SetName(QStringLiteral("selfForm"));
    SetCaption(Kind());
    SetDesc(Kind());
}

void TOrviSelfFormSupport::RegisterClass(IClassInfoRegister *AInfo)
{
    AddPty(AInfo, u"只读", BooleanPty);
}

void RegisterDesignCtrlSupports()
{
    static std::once_flag registered;
    std::call_once(registered, [] {
        struct TSupport
        {
            const TOrviClassRecord *Class;
            const char16_t *Name, *Caption;
        };
        // The names that client formulas address the design objects by.
        const TSupport supports[] = {{&TOrviFieldLabelSupport::Class, u"label", u"标签"},
                                     {&TOrviFieldInputStyleSupport::Class, u"fieldStyle", u"单元格样式"},
                                     {&TOrviGridPanelSupport::Class, u"grid", u"表格"},
                                     {&TOrviSelfFormSupport::Class, u"form", u"本表单"},
                                     {&TOrviBrowserSupport::Class, u"browser", u"浏览器"}};
        for (const TSupport &support : supports)
            RegisterPropertyClass(support.Class, QString::fromUtf16(support.Name), QString::fromUtf16(support.Caption),
                                  QStringLiteral("GridForm"));
    });
}
