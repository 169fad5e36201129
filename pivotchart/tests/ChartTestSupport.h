#pragma once
// Shared pieces of the chart tests: the sales order template (订单明细 is
// tableDefine1 with 商品, 数量, 单价), small order-line tables, the series
// kinds registered, and message capture.

#include "../../model/template/tests/TemplateFixture.h"
#include "Exception.h"
#include "JsonNode.h"
#include "OrviDataRow.h"
#include "OrviDataTable.h"
#include "OrviSeriesRegiester.h"
#include "OrviUserTemplate.h"

#include <QtCore/QString>

#include <functional>
#include <memory>
#include <vector>

namespace charttest {

inline plat::JsonPtr Json(const char *AText)
{
    return plat::TJsonNode::Parse(QString::fromUtf8(AText));
}

// The template, read from the fixture after AEdit changed its document.
inline std::unique_ptr<TOrviUserTemplate> SalesOrder(const std::function<void(const plat::JsonPtr &)> &AEdit = {})
{
    const plat::JsonPtr document = templatetest::LoadFixture("sales_order.template.json");
    if (AEdit)
        AEdit(document);
    auto templ = std::make_unique<TOrviUserTemplate>();
    templ->ReadFromJson(document);
    return templ;
}

struct TOrderLine
{
    QString Goods;
    double Quantity;
    double Price;
};

// 订单明细 with the columns 商品, 数量, 单价 in that order.
inline std::unique_ptr<TOrviDataTable> OrderLines(const std::vector<TOrderLine> &ALines)
{
    auto table = std::make_unique<TOrviDataTable>();
    table->SetTableCaption(QStringLiteral("订单明细"));
    table->AddColumn(QStringLiteral("f1"), QStringLiteral("商品"), lftString);
    table->AddColumn(QStringLiteral("f2"), QStringLiteral("数量"), lftInteger);
    table->AddColumn(QStringLiteral("f3"), QStringLiteral("单价"), lftFloat);
    for (const TOrderLine &line : ALines) {
        TOrviDataRow *row = table->AddDataRow();
        row->SetAsString(0, line.Goods);
        row->SetAsFloat(1, line.Quantity);
        row->SetAsFloat(2, line.Price);
    }
    return table;
}

inline void RegisterKinds()
{
    RegisterChartSeriesClasses();
}

// The message of the Exception AAction raised; empty when it raised none.
inline QString MessageOf(const std::function<void()> &AAction)
{
    try {
        AAction();
    } catch (const Exception &E) {
        return E.Message();
    }
    return {};
}

} // namespace charttest
