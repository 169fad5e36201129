#include "OrviRunFileProcedure.h"

#include "FileLog.h"
#include "OrviBizView.h"
#include "OrviException.h"
#include "OrviOutsideProgram.h"
#include "OrviSession.h"

#include <QtCore/QStringList>

namespace {

QString QuotedExpression(const QString &AText)
{
    return u'"' + AText + u'"';
}

} // namespace

TOrviRunFileProcedure::TOrviRunFileProcedure() : TOrviProcedureKind(std::make_unique<TOrviToolCommand>())
{
    SetIsShowModal(true);
}

void TOrviRunFileProcedure::SetIsShowModal(bool AValue)
{
    ToolCmd().SetTarget(AValue ? QStringLiteral("dlg") : QStringLiteral("auto"));
}

QString TOrviRunFileProcedure::Commandline() const
{
    const TOrviParamBindManager &binds = ParamBindManager();
    return binds.Count() == 0 ? QString() : binds.First()->Value;
}

void TOrviRunFileProcedure::SetCommandline(const QString &AValue)
{
    TOrviParamBindManager &binds = ParamBindManager();
    if (binds.Count() == 0)
        binds.AddParamBind(QStringLiteral("cmd"), AValue, false);
    else
        binds.First()->Value = AValue;
}

plat::JsonPtr TOrviRunFileProcedure::SaveToJson() const
{
    plat::JsonPtr result = TOrviToolCmdCodeProcedure::SaveToJson();
    result->SetInteger(QStringLiteral("version"), 1);
    return result;
}

void TOrviRunFileProcedure::ReadFromJson(const plat::JsonPtr &AProcedureJson)
{
    TOrviToolCmdCodeProcedure::ReadFromJson(AProcedureJson);
    if (AProcedureJson && !AProcedureJson->Contains(QStringLiteral("version")))
        ReadOlderSettings();
}

void TOrviRunFileProcedure::ReadOlderSettings()
{
    TOrviToolCommand &command = ToolCmd();
    if (!command.FileName.isEmpty())
        command.FileName = QuotedExpression(command.FileName);
    TOrviParamBindManager &binds = ParamBindManager();
    if (binds.Count() == 0)
        return;
    QStringList words;
    for (const TOrviParamBind *bind : binds)
        words << bind->Value;
    binds.Clear();
    SetCommandline(QuotedExpression(words.join(u' ')));
}

TspRef<IOrviProcedureExecutor> TOrviRunFileProcedure::CreateExecuter()
{
    return spNew<TOrviRunFileExecutor>(*this);
}

bool TOrviRunFileExecutor::DoExecute(TOrviParamValueList *)
{
    const QString program = CalcStrExpression(FProcedure.TemplateName());
    const QString commandLine = CalcStrExpression(FProcedure.Commandline());
    if (program.isEmpty())
        return true;
    // Start refuses what is no program and logs why, before anyone is asked.
    if (!TOrviOutsideProgram::IsStartable(program)) {
        TOrviOutsideProgram::Start(program, commandLine, TOrviProgramWait::NoWait, nullptr);
        RaiseIgnore();
    }
    if (!TOrviOutsideProgram::MayStart(*FBizForm->GetSessionInfo(), program, commandLine, FBizForm->TemplateName())) {
        WriteLog(QStringLiteral("外部程序[%1]未获准启动").arg(program), TLogLevel::Warn);
        RaiseIgnore();
    }
    const TOrviProgramWait wait = FProcedure.IsShowModal() ? TOrviProgramWait::Wait : TOrviProgramWait::NoWait;
    if (!TOrviOutsideProgram::Start(program, commandLine, wait, FBizForm->GetView()))
        RaiseIgnore();
    return true;
}
