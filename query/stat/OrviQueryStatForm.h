#pragma once
// The answer of one query of a query statistics: the list form of its rows,
// table map, paging numbers and permissions.

#include "OrviListForm.h"

class TOrviQueryStatForm : public TOrviListForm
{
public:
    using TOrviListForm::TOrviListForm;

    // Posts the query through the waiting dialog "查询数据"; failures come
    // with the context "查询服务数据出错!" and leave the previous answer.
    bool QueryFormByView(const QString &AQueryJson) override
    {
        return TOrviListForm::QueryFormByView(AQueryJson, QStringLiteral("查询数据"), QStringLiteral("查询服务数据出错!"));
    }
};
