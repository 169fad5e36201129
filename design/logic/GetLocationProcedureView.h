#pragma once
// "getLocation": the device's position as a data source of one row, with
// the place name when the designer asks for it.

#include "OrviDataSrcConfigView.h"

#include <memory>

class QCheckBox;
class QLineEdit;
class QWidget;
class TOrviGetLocationProcedure;
class TOrviTempTableMap;

class TGetLocationProcedureView : public TOrviDataSrcConfigView
{
public:
    explicit TGetLocationProcedureView(QWidget *AOwner = nullptr);
    ~TGetLocationProcedureView() override;

    void InitProcedure(TOrviClientProcedure &AProcedure) override;
    QObject *Save() override;
    void UpdateToSimpleStyle() override;
    // "经度" and "纬度", and "地址名称" when "获取地名" is ticked at the first
    // request; later requests answer the same table.
    IOrviBizClass *GetDataSrcClass() override;

protected:
    void InnerInitView() override;

private:
    QWidget *pnlName;
    QLineEdit *edtName;
    QCheckBox *chkGetAddress;
    std::unique_ptr<TOrviTempTableMap> FTableMap;
    TOrviGetLocationProcedure *FOperateProcedure = nullptr;
};
