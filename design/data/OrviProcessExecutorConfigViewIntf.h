#pragma once
// The assignee editor ("执行人配置") that the state field editor embeds for
// the workflow tasks that set a state, and what it asks of its owner. The
// workflow designer builds it and installs its maker at start-up; without
// a maker the editor's panel stays empty.

#include <QtCore/QString>

#include <functional>
#include <memory>

class QWidget;
class TOrviFieldMap;
class TOrviProcessExecutorConfig;
class TOrviUserTemplate;
struct TOrviBizPageService;

class IOrviProcessExecutorContext
{
public:
    virtual ~IOrviProcessExecutorContext() = default;
    // The role table's field "name"; raises when it has none.
    virtual TOrviFieldMap &GetRoleNameField() = 0;
    virtual QString GetRoleObjIdFieldName() = 0;
};

class IOrviProcessExecutorConfigView
{
public:
    using TMaker = std::function<std::unique_ptr<IOrviProcessExecutorConfigView>(QWidget &AParent)>;

    virtual ~IOrviProcessExecutorConfigView() = default;

    // A new editor filling AParent, borderless and shown; none without a maker.
    static std::unique_ptr<IOrviProcessExecutorConfigView> CreateInParent(QWidget &AParent);
    static void SetMaker(TMaker AMaker);

    virtual void VisibleRelationConfig(bool AVisible) = 0;
    virtual void VisibleDepartmentSopeCol(bool AVisible) = 0;
    // Both borrowed.
    virtual void InitParam(const TOrviBizPageService &APageService, IOrviProcessExecutorContext &AContext) = 0;
    // Offers the master table's field captions.
    virtual void InitTaskTemplate(TOrviUserTemplate *ATemplate) = 0;
    // The configuration it edits in place; borrowed.
    virtual void UpdateExecutorConfig(TOrviProcessExecutorConfig *AConfig) = 0;
    virtual void UpdateView() = 0;
    // Told of each change.
    virtual void SetOnChanged(std::function<void()> AHandler) = 0;
};
