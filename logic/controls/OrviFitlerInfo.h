#pragma once
// What a data-source procedure asks of a view's table rows: a filter
// expression and whether rows hidden in the grid count too.

#include "spInterfacedObject.h"

#include <QtCore/QString>

class IOrviFitlerInfo : public virtual IInterface
{
public:
    virtual QString GetFilter() const = 0;
    virtual bool GetIsIncludeHideRow() const = 0;
};

class TOrviFitlerInfo : public TspInterfacedObject, public IOrviFitlerInfo
{
public:
    TOrviFitlerInfo(const QString &AFitler, bool AIsIncludeHideRow)
        : FFilter(AFitler), FIsIncludeHideRow(AIsIncludeHideRow)
    {
    }

    QString GetFilter() const override { return FFilter; }
    bool GetIsIncludeHideRow() const override { return FIsIncludeHideRow; }

private:
    QString FFilter;
    bool FIsIncludeHideRow;
};
