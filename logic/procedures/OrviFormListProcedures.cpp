#include "OrviFormListProcedures.h"

#include "OrviBizCell.h"
#include "OrviBizFormProcedureExecutor.h"
#include "OrviBizObject.h"
#include "OrviBizViewIntf.h"
#include "OrviException.h"
#include "OrviFormNavigateProcedures.h"
#include "OrviMessageLayer.h"

namespace formlistprocs {

// The list's rows, or AMissingMsg raised.
IOrviFormListRowFunc &ListRows(IOrviBizView *AView, const QString &AMissingMsg)
{
    auto *rows = dynamic_cast<IOrviFormListRowFunc *>(AView);
    if (!rows)
        RaiseOrviError(AMissingMsg);
    return *rows;
}

class TOrviLockFormListFormExecutor : public TOrviBizProcessBaseExecutor
{
protected:
    bool DoExecute(TOrviParamValueList *) override
    {
        IOrviFormListRowFunc &rows = ListRows(FBizForm, QStringLiteral("当前总表不支持锁定行"));
        TOrviBizObject *record = rows.GetCurBizObject();
        TOrviBizField *field = record ? record->FindField(rows.GetLockedFieldName()) : nullptr;
        if (TOrviBizCell *cell = field ? record->GetCellByField(field) : nullptr)
            cell->SetAsBoolean(!cell->AsBoolean());
        return true;
    }
};

class TOrviToggleFormListMultiCheckExecutor : public TOrviBizProcessBaseExecutor
{
protected:
    bool DoExecute(TOrviParamValueList *) override
    {
        ListRows(FBizForm, QStringLiteral("当前总表不支持设置选择列")).ToggleMultiCheck();
        return true;
    }
};

class TOrviShowCustomFilterExecutor : public TOrviBizProcessBaseExecutor
{
protected:
    bool DoExecute(TOrviParamValueList *) override
    {
        auto *filter = dynamic_cast<IOrviCustomFilter *>(FBizForm);
        if (!filter) {
            ShowHintMsg(QStringLiteral("当前视图未支持IOrviCustomFilter, 请联系开发人员检查！"), QStringLiteral("提示"));
            return false;
        }
        filter->ShowCustomFilter();
        return true;
    }
};

class TOrviQuickEditExecutor : public TOrviBizProcessBaseExecutor
{
protected:
    bool DoExecute(TOrviParamValueList *) override
    {
        FBizForm->QuickEdit();
        return true;
    }
};

} // namespace formlistprocs

TspRef<IOrviProcedureExecutor> TOrviLockFormListFormProcedure::CreateExecuter()
{
    return spNew<formlistprocs::TOrviLockFormListFormExecutor>();
}

TspRef<IOrviProcedureExecutor> TOrviToggleFormListMultiCheckProcedure::CreateExecuter()
{
    return spNew<formlistprocs::TOrviToggleFormListMultiCheckExecutor>();
}

TspRef<IOrviProcedureExecutor> TOrviShowCustomFilterProcedure::CreateExecuter()
{
    return spNew<formlistprocs::TOrviShowCustomFilterExecutor>();
}

TspRef<IOrviProcedureExecutor> TOrviQuickEditProcedure::CreateExecuter()
{
    return spNew<formlistprocs::TOrviQuickEditExecutor>();
}
