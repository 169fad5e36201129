#pragma once
// Names reserved by the platform for its own templates, and renaming of an
// object inside expression texts.

#include <QtCore/QString>

class TOrviSystemTemplateNameList
{
public:
    TOrviSystemTemplateNameList() = delete;
    // Whether AName is a system template name, ignoring case.
    static bool IsSystem(const QString &AName);
};

class TOrviExpressionHelper
{
public:
    TOrviExpressionHelper() = delete;
    // Replaces the old name, matched in any case, where it stands as a whole
    // name at the start of a path: not after ".", a letter or "_", and not
    // followed by a letter, digit or "_". Other text keeps its case. An
    // empty old or new name leaves the expression as it is.
    static QString ReplaceObjName(const QString &AExpression, const QString &AOldObjName,
                                  const QString &ANewObjName);
};
