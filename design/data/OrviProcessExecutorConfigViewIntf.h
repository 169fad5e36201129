#pragma once
// The assignee editor ("执行人配置") that the state field editor and the
// process task view embed, and what it asks of its host. The workflow
// builds it and installs its maker at start-up; without a maker a host's
// panel stays empty.
//
// The host hands itself over as the context and offers the field contexts
// beside it; the editor asks for them with dynamic_cast when it first
// needs a picker, so a host derives from them publicly. A host without one
// gets the editor's error shown and that picker stays unavailable.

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
};

// The account picker's source.
class IOrviAccountFieldContext
{
public:
    virtual ~IOrviAccountFieldContext() = default;
    // The field that holds accounts; raises when there is none.
    virtual TOrviFieldMap &GetAccountField() = 0;
};

// The role picker's source.
class IOrviRoleFieldContext
{
public:
    virtual ~IOrviRoleFieldContext() = default;
    // The role table's field "name"; raises when it has none.
    virtual TOrviFieldMap &GetRoleNameField() = 0;
    virtual QString GetRoleObjIdFieldName() = 0;
};

class IOrviProcessExecutorConfigView
{
public:
    // The editor is a child widget of AParent that the returned pointer
    // owns: a host frees it before AParent goes.
    using TMaker = std::function<std::unique_ptr<IOrviProcessExecutorConfigView>(QWidget &AParent)>;

    virtual ~IOrviProcessExecutorConfigView() = default;

    // A new editor filling AParent, borderless and shown; none without a maker.
    static std::unique_ptr<IOrviProcessExecutorConfigView> CreateInParent(QWidget &AParent);
    static void SetMaker(TMaker AMaker);
    static bool HasMaker();

    virtual void VisibleRelationConfig(bool AVisible) = 0;
    virtual void VisibleDepartmentSopeCol(bool AVisible) = 0;
    // Both borrowed.
    virtual void InitParam(const TOrviBizPageService &APageService, IOrviProcessExecutorContext &AContext) = 0;
    // Run before a save check's warning, to bring the editor into sight.
    virtual void InitActiveViewProc(std::function<void()> AActiveViewProc) = 0;
    // Offers the master table's field captions; none empties the list.
    virtual void InitTaskTemplate(TOrviUserTemplate *ATemplate) = 0;
    // The configuration it edits in place; borrowed.
    virtual void UpdateExecutorConfig(TOrviProcessExecutorConfig *AConfig) = 0;
    virtual void UpdateView() = 0;
    // Told of each change.
    virtual void SetOnChanged(std::function<void()> AHandler) = 0;
    // False, after a warning, when the rules may not be saved.
    virtual bool CheckSave() = 0;
    // The client height at creation, for the host's panel.
    virtual int GetDefHeight() const = 0;
};
