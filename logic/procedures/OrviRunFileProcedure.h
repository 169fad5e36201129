#pragma once
// "runFile": starts a program of the user's computer (OrviOutsideProgram.h)
// with a command line, both expressions. The tool command's file name holds
// the program, its first binding the command line, its target "dlg" that
// the block waits for the program to end. A program and command line that
// the user has not white-listed together start only after the user agreed;
// a declined or failed start silently ends the block.
//
//     {"caption", "name", "varName", "commandConfig": <the tool command>, "version": 1}
//
// Without "version" (older documents) the program was a plain path and the
// bindings plain words: they read as the quoted path and the quoted words
// joined by blanks.

#include "OrviBizFormProcedureExecutor.h"
#include "OrviNewFormProcedure.h"

class TOrviRunFileProcedure : public TOrviProcedureKind<TOrviRunFileProcedure, TOrviToolCmdCodeProcedure>
{
public:
    // Its command's target is "dlg".
    TOrviRunFileProcedure();

    QString ClassName() const override { return QStringLiteral("TOrviRunFileProcedure"); }
    QString GetName() const override { return QStringLiteral("runFile"); }
    plat::JsonPtr SaveToJson() const override;
    void ReadFromJson(const plat::JsonPtr &AProcedureJson) override;
    TspRef<IOrviProcedureExecutor> CreateExecuter() override;

    bool IsShowModal() const { return ToolCmd().Target() == u"dlg"; }
    void SetIsShowModal(bool AValue);
    // The first binding's value; empty without bindings.
    QString Commandline() const;
    // Into the first binding, a binding "cmd" made when there is none.
    void SetCommandline(const QString &AValue);

private:
    void ReadOlderSettings();
};

class TOrviRunFileExecutor : public TOrviBizProcessBaseExecutor
{
public:
    explicit TOrviRunFileExecutor(const TOrviRunFileProcedure &AProcedure) : FProcedure(AProcedure) {}

protected:
    bool DoExecute(TOrviParamValueList *AParamList) override;

private:
    const TOrviRunFileProcedure &FProcedure;
};
