/*
 * Resolves an expression to a business cell by letting the script engine read properties on finder
 * objects. GetBizCell registers a finder for the master set; reading a table property answers a
 * child finder, and reading anything else ends the evaluation by an exception. The outcome travels
 * through one saver shared by the whole chain, because a thrown evaluation returns no value.
 */
#include "OrviUserFormParamBizCellFinder.h"

#include "OrviBizObject.h"
#include "OrviBizObjectSet.h"
#include "OrviBizObjectSetList.h"
#include "OrviBizTableSelectFunc.h"
#include "OrviEventArgs.h"
#include "OrviScriptEngine.h"

#include <GxFormulaValue.h>

namespace OrviFillerUserForm {

namespace {

// Ends the evaluation once the finders know their answer. It derives from
// nothing the engine catches, so it reaches GetBizCell as it was thrown.
struct TFinderStop
{
};

} // namespace

TOrviUserFormParamBizCellFinder::TOrviUserFormParamBizCellFinder(
    const TOrviBizObjectSetList &AFormBizObjectSetList, IOrviBizTableSelectFunc *ABizTableSelectFunc,
    TOrviBizObjectSet &ABizObjectSet, TOrviBizObject *ABizObject, const TOrviEventArgs *AEventArgs,
    std::shared_ptr<TOrviResultSaver> AResultSaver)
    : FFormBizObjectSetList(AFormBizObjectSetList), FBizTableSelectFunc(ABizTableSelectFunc),
      FBizObjectSet(ABizObjectSet), FBizObject(ABizObject), FEventArgs(AEventArgs),
      FResultSaver(std::move(AResultSaver))
{
}

TOrviUserFormParamBizCellFinder::~TOrviUserFormParamBizCellFinder() = default;

TOrviBizCell *TOrviUserFormParamBizCellFinder::GetBizCell(const TOrviFormBizObjectSetList &ABizObjectSetList,
                                                          IOrviBizTableSelectFunc *ABizTableSelectFunc,
                                                          TOrviBizField *&AField, const QString &AExpression,
                                                          const TOrviEventArgs *AEventArgs)
{
    AField = nullptr;
    TOrviBizObjectSet *master = ABizObjectSetList.GetMainBizObjectSet();
    if (!master)
        return nullptr;
    auto saver = std::make_shared<TOrviResultSaver>();
    // Evaluation starts at the master's first record. With no records the finder gets null, and
    // naming a master field then yields no cell.
    TOrviUserFormParamBizCellFinder finder(ABizObjectSetList, ABizTableSelectFunc, *master,
                                           master->ObjectCount() > 0 ? master->GetBizObject(0) : nullptr,
                                           AEventArgs, saver);
    TOrviScriptEngine engine;
    engine.AddObject(QStringLiteral("本表单"), &finder);
    try {
        // An expression that ends without reading a field leaves the saver empty, so the caller
        // gets null for both cell and field.
        engine.CalcExpression(AExpression);
    } catch (const TFinderStop &) {
    }
    AField = saver->FResultField;
    return saver->FResultCell;
}

void TOrviUserFormParamBizCellFinder::GetPropValue(const QString &APropCaption, TGxFormulaValue &AResult)
{
    // The path grows by one caption per level: a set at path A asked for B looks up A.B.
    // StoreField does not return, so table is non-null below it.
    const QString path = QStringLiteral("%1.%2").arg(FBizObjectSet.GetPath(), APropCaption);
    TOrviBizObjectSet *table = FFormBizObjectSetList.FindByBizClassPath(path);
    if (!table)
        StoreField(APropCaption);
    TOrviBizObject *record = RecordOf(*table);
    // No active record of that table: nothing to point the user at.
    if (!record)
        throw TFinderStop();
    // AResult carries a bare pointer, so this finder keeps the child alive while the engine reads
    // the next property from it.
    FSubTableCellFinder = std::make_unique<TOrviUserFormParamBizCellFinder>(
        FFormBizObjectSetList, FBizTableSelectFunc, *table, record, FEventArgs, FResultSaver);
    ClearFormulaValue(AResult);
    AResult.ValueType = fvObject;
    AResult.VObject = FSubTableCellFinder.get();
}

// Throws whether or not the caption is known, so the first field read decides the result and the
// rest of the expression is not evaluated.
void TOrviUserFormParamBizCellFinder::StoreField(const QString &APropCaption)
{
    TOrviBizField *field = FBizObjectSet.FindFieldByCaption(APropCaption);
    if (field && FBizObject) {
        FResultSaver->FResultCell = FBizObject->GetCellByField(field);
        FResultSaver->FResultField = field;
    }
    throw TFinderStop();
}

TOrviBizObject *TOrviUserFormParamBizCellFinder::RecordOf(TOrviBizObjectSet &ABizObjectSet) const
{
    // Sets are compared by address. For the trigger's own table its record is final: if it is
    // null, the selection is not asked instead.
    if (FEventArgs && FEventArgs->GetTriggerBizObjectSet() == &ABizObjectSet)
        return FEventArgs->GetTriggerBizObject();
    return FBizTableSelectFunc ? FBizTableSelectFunc->GetSelectBizObject(ABizObjectSet.GetBizClassName()) : nullptr;
}

} // namespace OrviFillerUserForm
