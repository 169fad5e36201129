#pragma once
// What the process rule designer offers the views it embeds: the task view
// reaches the designer only through IOrviProcessRuleContext, the executor
// configuration view asks the same object for the source template's role
// and account fields (IOrviRoleFieldContext, IOrviAccountFieldContext).

#include "OrviProcessExecutorConfigViewIntf.h"

#include <QtCore/QString>

#include <vector>

class TExpressView;
class TOrviTaskBizDefine;
class TOrviUserTemplate;
class TOrviUserTemplateBuffer;

class IOrviProcessRuleContext : public IOrviProcessExecutorContext
{
public:
    virtual TOrviUserTemplateBuffer &GetTemplateBuffer() = 0;
    // "流程变量": the variables of the start event and of the tasks before
    // the task; owned by the designer, rebuilt at each call.
    virtual TOrviUserTemplate &GetTaskVariableTemplate(const QString &ATaskId) = 0;
    // Appends every task but the one of that id (all for an empty id), in
    // list order.
    virtual void GetOtherTasks(std::vector<TOrviTaskBizDefine *> &AList, const QString &ATaskId) = 0;
    // Null when cancelled.
    virtual TOrviUserTemplate *SelectFormTemplate() = 0;
    // The shared expression editor, its selectable data cleared; null when
    // it cannot be made (the failure was shown).
    virtual TExpressView *GetExpressView() = 0;
};
