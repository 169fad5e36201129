#pragma once
// "mediaplay": plays the evaluated file name (a file or a stream address)
// in the business view's player strip. "isShowPlayer" is kept with the
// procedure; running it shows the strip whatever it says. Every page kind.
//
//     {"caption", "name", "fileName", "isShowPlayer"}

#include "OrviBizFormProcedureExecutor.h"
#include "OrviClientProcedure.h"

class TOrviMediaPlayDefine : public TOrviProcedureKind<TOrviMediaPlayDefine, TOrviClientProcedure>
{
public:
    // An expression.
    QString FileName;
    bool IsShowPlayer = false;

    QString ClassName() const override { return QStringLiteral("TOrviMediaPlayDefine"); }
    QString GetName() const override { return QStringLiteral("mediaplay"); }
    TOrviScopes Scopes() const override { return 0; }
    plat::JsonPtr SaveToJson() const override;
    void ReadFromJson(const plat::JsonPtr &AProcedureJson) override;
    TspRef<IOrviProcedureExecutor> CreateExecuter() override;
};

// Player errors (no libvlc, a missing file, a refused address) end the step.
class TOrviMediaPlayExecutor : public TOrviBizProcessBaseExecutor
{
public:
    explicit TOrviMediaPlayExecutor(const TOrviMediaPlayDefine &AProcedure) : FProcedure(AProcedure) {}

protected:
    bool DoExecute(TOrviParamValueList *AParamList) override;

private:
    const TOrviMediaPlayDefine &FProcedure;
};
