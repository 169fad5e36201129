#pragma once

// The "销售订单" fixture as the client benchmarks set it up.

#include "OrviTableMap.h"
#include "OrviUserTemplate.h"

#include <QtCore/QFile>

#include <memory>

namespace SalesOrderBench {

inline std::unique_ptr<TOrviUserTemplate> ReadSalesOrder()
{
    QFile file(QStringLiteral(QUILL_SOURCE_DIR "/testing/fixtures/templates/sales_order.template.json"));
    file.open(QIODevice::ReadOnly);
    auto templ = std::make_unique<TOrviUserTemplate>();
    templ->ReadFromJsonStr(QString::fromUtf8(file.readAll()));
    return templ;
}

// The master and 订单明细 (收款计划 dropped), every table and placed field on "main".
inline std::unique_ptr<TOrviUserTemplate> MasterAndDetailOnMain()
{
    auto templ = ReadSalesOrder();
    templ->TableMaps().Delete(2);
    for (TOrviTableMap *table : templ->TableMaps()) {
        table->GridName = QStringLiteral("main");
        for (int i = 0; i < table->Count(); ++i)
            if (table->Items(i)->Col >= 0)
                table->Items(i)->SetGridName(QStringLiteral("main"));
    }
    return templ;
}

} // namespace SalesOrderBench
