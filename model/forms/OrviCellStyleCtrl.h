#pragma once
// The style controls that a form set hands out for one of its fields, so
// that client logic can restyle the field's cells by property name.

#include "OrviFormCtrl.h"

#include <QtCore/QString>

class TGxCell;
class TOrviBizField;
struct TGxFormulaValue;

// A form control without a name; its owner frees it.
class TOrviCellBaseStyleCtrl : public TOrviNotRefIntfObject, public IOrviFormCtrl
{
public:
    QString GetName() override { return {}; }
};

// A master field's cell: "字体大小", "字体颜色", "粗体", "斜体", "背景颜色" and
// "锁定"; other names do nothing. Cell and field are borrowed.
class TOrviCellStyleCtrl : public TOrviCellBaseStyleCtrl
{
public:
    TOrviCellStyleCtrl(TGxCell &ACell, TOrviBizField &ACellField) : FCell(ACell), FCellField(ACellField) {}
    void SetProp(const QString &APropName, const TGxFormulaValue &AValue) override;

private:
    TGxCell &FCell;
    TOrviBizField &FCellField;
};
