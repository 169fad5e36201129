#pragma once
// Finds the business cell that a parameter expression names ("本表单.客户",
// "本表单.订单明细.商品"): the expression is evaluated over finder objects that
// stand for the form's sets. A property naming a table path goes one level
// down, to the trigger record of the event when the table is the trigger's,
// else to the record the select function answers; a property naming a field
// of the current level stores that field's cell and stops the evaluation.
// A table without a record stops it with no cell. Main thread only.

#include "OrviScriptObject.h"

#include <memory>

class IOrviBizTableSelectFunc;
class TOrviBizCell;
class TOrviBizField;
class TOrviBizObject;
class TOrviBizObjectSet;
class TOrviBizObjectSetList;
class TOrviEventArgs;
class TOrviFormBizObjectSetList;

namespace OrviFillerUserForm {

// What the finders of one evaluation found.
struct TOrviResultSaver
{
    TOrviBizCell *FResultCell = nullptr;
    TOrviBizField *FResultField = nullptr;
};

class TOrviUserFormParamBizCellFinder : public TOrviScriptObject
{
public:
    TOrviUserFormParamBizCellFinder(const TOrviBizObjectSetList &AFormBizObjectSetList,
                                    IOrviBizTableSelectFunc *ABizTableSelectFunc, TOrviBizObjectSet &ABizObjectSet,
                                    TOrviBizObject *ABizObject, const TOrviEventArgs *AEventArgs,
                                    std::shared_ptr<TOrviResultSaver> AResultSaver);
    ~TOrviUserFormParamBizCellFinder() override;

    // The cell AExpression names and its field, or none; errors of the
    // expression itself pass.
    static TOrviBizCell *GetBizCell(const TOrviFormBizObjectSetList &ABizObjectSetList,
                                    IOrviBizTableSelectFunc *ABizTableSelectFunc, TOrviBizField *&AField,
                                    const QString &AExpression, const TOrviEventArgs *AEventArgs);

    void GetPropValue(const QString &APropCaption, TGxFormulaValue &AResult) override;

private:
    [[noreturn]] void StoreField(const QString &APropCaption);
    TOrviBizObject *RecordOf(TOrviBizObjectSet &ABizObjectSet) const;

    const TOrviBizObjectSetList &FFormBizObjectSetList;
    IOrviBizTableSelectFunc *FBizTableSelectFunc;
    TOrviBizObjectSet &FBizObjectSet;
    TOrviBizObject *FBizObject;
    const TOrviEventArgs *FEventArgs;
    std::shared_ptr<TOrviResultSaver> FResultSaver;
    std::unique_ptr<TOrviUserFormParamBizCellFinder> FSubTableCellFinder;
};

} // namespace OrviFillerUserForm
