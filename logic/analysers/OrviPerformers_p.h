#pragma once
// What the procedure handlers of the analysers share: sets of kind names
// and the performers of the form kinds.

#include "OrviClientEventAnalyser.h"
#include "OrviFormProcedurePerformer.h"
#include "OrviParamBindManager.h"

#include <QtCore/QSet>
#include <QtCore/QString>

#include <initializer_list>
#include <memory>

// Kind names, compared exactly.
class TOrviKindNames
{
public:
    TOrviKindNames(std::initializer_list<const char16_t *> ANames)
    {
        for (const char16_t *name : ANames)
            FNames.insert(QString::fromUtf16(name));
    }
    bool Contains(const QString &AKindName) const { return FNames.contains(AKindName); }

private:
    QSet<QString> FNames;
};

// A performer whose system parameter bindings come from the analyser.
template <class T>
std::unique_ptr<TOrviProcedurePerformer> OrviPerformerWithSysParams(TOrviClientEventAnalyser &AAnalyser)
{
    auto result = std::make_unique<T>();
    result->InitSysParamProvier(
        [&AAnalyser](const QString &ASysParamId) { return AAnalyser.GetSysParaBindListProc(ASysParamId); });
    return result;
}

// The list pages' performers of the kinds that open, commit and delete
// forms; none for another kind.
std::unique_ptr<TOrviProcedurePerformer> OrviListFormKindPerformer(const QString &AKindName,
                                                                   TOrviClientEventAnalyser &AAnalyser);
