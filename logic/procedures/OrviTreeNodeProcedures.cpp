/*
 * Runs a tree-editing procedure on the open form: the table binding is checked, the form is cast
 * to its tree interface, and the member function that the procedure kind supplies is called with
 * the table's name.
 */
#include "OrviTreeNodeProcedures.h"

#include "OrviBizClass.h"
#include "OrviBizFormProcedureExecutor.h"
#include "OrviBizViewIntf.h"
#include "OrviException.h"

namespace treenodeprocs {

class TOrviNodeExecutor : public TOrviBizProcessBaseExecutor
{
public:
    explicit TOrviNodeExecutor(TOrviTreeNodeProcedure &AProcedure) : FProcedure(AProcedure) {}

protected:
    bool DoExecute(TOrviParamValueList *) override
    {
        // Must come first, since BizClass() is dereferenced below to get the table's name.
        TOrviBindTableExecutorHelper::Check(FProcedure);
        auto *tree = dynamic_cast<IOrviBizTableTreeFunc *>(FBizForm);
        if (!tree)
            RaiseOrviError(QStringLiteral("当前表单不支持树操作"));
        (tree->*FProcedure.Operation())(FProcedure.BizClass()->GetName());
        return true;
    }

private:
    TOrviTreeNodeProcedure &FProcedure;
};

} // namespace treenodeprocs

TspRef<IOrviProcedureExecutor> TOrviTreeNodeProcedure::CreateExecuter()
{
    return spNew<treenodeprocs::TOrviNodeExecutor>(*this);
}
