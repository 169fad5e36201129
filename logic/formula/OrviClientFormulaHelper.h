#pragma once
// Lays the system toolbar buttons of forms, form lists and query statistics
// into a client formula, and builds the formulas of pages that have no
// template of their own. A formula of version 1 or more already has its
// system events: it is laid again only when the caller insists (IsMustAdd).
// Buttons go in at the front, so a formula lists them in the reverse of the
// order they are laid in. A privilege list, when given, keeps out the
// buttons whose privilege it lacks.

#include "JsonNode.h"
#include "OrviCtrlDefineEventHelper.h"

#include <QtCore/QStringList>

#include <memory>

class TOrviClientFormulaHelper
{
public:
    TOrviClientFormulaHelper() = delete;

    // Persistent forms also get the list's events (of a user's template).
    static void AdjustSystemEvents(bool IsNoPersistentForm, const TOrviTemplatePrivilegeList *APrivilegeManager,
                                   TOrviClientFormula &AClientFormula, bool IsTreeDisplay, bool HasHorzFill,
                                   bool IsMustAdd);
    static void AdjustFormSysEvents(bool IsNoPersistentForm, const TOrviTemplatePrivilegeList *APrivilegeManager,
                                    TOrviClientFormula &AClientFormula, bool HasHorzFill, bool IsMustAdd);
    // Also "onFormListRowDbClick" opens the list's form. The quick-edit and
    // batch-import buttons start hidden.
    static void AdjustFormListSysEvents(const TOrviTemplatePrivilegeList *APrivilegeManager,
                                        TOrviClientFormula &AClientFormula, bool IsUserTemplate, bool IsTreeDisplay,
                                        bool IsMustAdd);
    static void AdjustStatQuerySysEvents(const TOrviTemplatePrivilegeList *APrivilegeManager,
                                         TOrviClientFormula &AClientFormula, bool IsMustAdd);
    // A new formula with the list's events, for a list without a user template.
    static std::unique_ptr<TOrviClientFormula> BuildSysTemplateClientFormula(bool IsTreeDisplay);
    // The formula of a foreign data source's list page: a button "注册"
    // opening a new form of ARegistForeignTemplateName in a dialog, its
    // parameters bound by the lines "<parameter>=<expression>".
    static plat::JsonPtr BuildForeignSourceClientFormula(const QString &ARegistForeignTemplateName,
                                                         const QStringList &ARegistParamList);
    // The formula's control handlers of that event, by exact name.
    static TOrviCtrlEventGroup GetFormToolBtnEventGroup(const QString &ABtnEventName,
                                                        const TOrviClientFormula &AClientFormula);
};
