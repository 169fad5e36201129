#pragma once
// "getLocation": the device's position as a data source of one row, with
// the place name when the designer asks for it.

#include "NamedDataSrcConfigView.h"

class QCheckBox;
class TOrviGetLocationProcedure;

class TGetLocationProcedureView : public TProcedureViewOf<TOrviGetLocationProcedure, TNamedDataSrcConfigView>
{
public:
    explicit TGetLocationProcedureView(QWidget *AOwner = nullptr);

    QObject *Save() override;
    // "经度" and "纬度", and "地址名称" when "获取地名" is ticked at the first
    // request; later requests answer the same table.
    IOrviBizClass *GetDataSrcClass() override;

protected:
    void InnerInitView() override;

private:
    QCheckBox *chkGetAddress;
};
