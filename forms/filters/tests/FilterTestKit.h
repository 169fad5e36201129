#pragma once
// What the column filter tests share: waiting on the event loop, and the
// sales order's 订单明细 holding given goods.

#include "OrviBizCell.h"
#include "OrviBizField.h"
#include "OrviVertExBizTable.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QStringList>

namespace filtertest {

// Runs the event loop until ADone holds, for 10 s at most.
template <class TDone>
bool WaitFor(TDone ADone)
{
    QDeadlineTimer deadline(10000);
    while (!ADone() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return ADone();
}

// One record per text of 商品, with 数量 1, 2, ... in order and the
// prices given in 单价.
inline void FillGoods(TOrviVertExBizTable &ASet, const QStringList &AGoods, const QList<double> &APrices = {})
{
    TOrviBizField *goods = ASet.FindFieldByCaption(QStringLiteral("商品"));
    TOrviBizField *count = ASet.FindFieldByCaption(QStringLiteral("数量"));
    TOrviBizField *price = ASet.FindFieldByCaption(QStringLiteral("单价"));
    while (ASet.GetObjectCount() < AGoods.count())
        ASet.AddBizObject();
    for (int i = 0; i < AGoods.count(); ++i) {
        TOrviBizObject &record = *ASet.GetDetailBizObject(i);
        record.GetCellByField(goods)->SetAsString(AGoods[i]);
        record.GetCellByField(count)->SetAsInteger(i + 1);
        if (i < APrices.count())
            record.GetCellByField(price)->SetAsFloat(APrices[i]);
    }
    // Typing into the last record appends one.
    while (ASet.GetObjectCount() > AGoods.count())
        ASet.DelObject(ASet.GetObjectCount() - 1);
}

} // namespace filtertest
