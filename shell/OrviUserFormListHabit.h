#pragma once
// Per-user habits of form lists, in the user folder's "FormList": one file
// a template and kind ("<name>.ini" column layout, ".listspec", ".query",
// ".marker", ".form"), and the data-interface choice in "Forms/UserForm.ini".

#include <QtCore/QString>

class IOrviSessionInfo;

enum TOrviFormListHabitType { fhtFormList, fhtDataSpecList, fhtQueryInfo, fhtMarker, fhtForm };

class TOrviUserFormListHabit
{
public:
    TOrviUserFormListHabit() = delete;

    static QString GetFormListHabitFolderPath(IOrviSessionInfo &ALogin, TOrviFormListHabitType AKind);
    // The folder is created.
    static QString GetFormListHabitFile(IOrviSessionInfo &ALogin, const QString &ATemplate,
                                        TOrviFormListHabitType AKind);
    static void DeleteFormListHabit(IOrviSessionInfo &ALogin, const QString &ATemplate, TOrviFormListHabitType AKind);

    // False until set.
    static bool IsQueryEditDataSpecInTemplate(IOrviSessionInfo &ALogin);
    static void SetQueryEditDataSpecInTemplate(IOrviSessionInfo &ALogin, bool AValue);
};
