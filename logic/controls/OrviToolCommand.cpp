#include "OrviToolCommand.h"

#include "OrviDataSrcDefine_p.h"

#include <array>

namespace OrviToolCommandModule {

bool IsObject(const plat::JsonPtr &AJson)
{
    return AJson && AJson->IsKind(plat::TJsonKind::Object);
}

} // namespace OrviToolCommandModule

std::unique_ptr<TOrviDataSrcDefine> TOrviFormResultConfig::Clone() const
{
    return OrviCloneDataSrc(*this);
}

TOrviToolCommand::TOrviToolCommand() = default;

TOrviToolCommand::~TOrviToolCommand() = default;

QString TOrviToolCommand::FormStyleTarget(std::int64_t AFormStyle)
{
    static const std::array<QString, 5> targets{QStringLiteral("auto"), QStringLiteral("page"), QStringLiteral("dlg"),
                                                QStringLiteral("_self"), QStringLiteral("globalFloat")};
    return AFormStyle >= 0 && AFormStyle < std::int64_t(targets.size()) ? targets[std::size_t(AFormStyle)] : QString();
}

plat::JsonPtr TOrviToolCommand::SaveToJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Object();
    result->SetString(SrcTypeKey(), SrcType());
    result->SetString(QStringLiteral("fileName"), FileName);
    result->SetString(QStringLiteral("caption"), Caption);
    result->SetInteger(QStringLiteral("imageIndex"), ImageIndex);
    result->SetString(QStringLiteral("operation"), Operation);
    result->SetString(QStringLiteral("category"), Category);
    result->SetBoolean(QStringLiteral("isInNewView"), IsInNewView);
    SaveParamBinds(result);
    result->SetString(QStringLiteral("target"), FTarget);
    SaveOwnKeys(result);
    return result;
}

void TOrviToolCommand::ReadFromJson(const plat::JsonPtr &ACmdJo)
{
    if (!OrviToolCommandModule::IsObject(ACmdJo))
        return;
    FileName = ACmdJo->GetString(QStringLiteral("fileName"));
    Caption = ACmdJo->GetString(QStringLiteral("caption"));
    ACmdJo->ReadInteger(QStringLiteral("imageIndex"), ImageIndex);
    Operation = ACmdJo->GetString(QStringLiteral("operation"));
    Category = ACmdJo->GetString(QStringLiteral("category"));
    IsInNewView = true;
    ACmdJo->ReadBoolean(QStringLiteral("isInNewView"), IsInNewView);
    std::int64_t formStyle = 0;
    if (ACmdJo->ReadInteger(QStringLiteral("formStyle"), formStyle))
        FTarget = FormStyleTarget(formStyle);
    else
        FTarget = ACmdJo->GetString(QStringLiteral("target"));
    ReadParamBinds(ACmdJo);
    ReadOwnKeys(ACmdJo);
}

void TOrviToolCommand::Assign(const TOrviDataSrcDefine *ASrc)
{
    const auto *source = dynamic_cast<const TOrviToolCommand *>(ASrc);
    if (!source)
        return;
    FTarget = source->FTarget;
    FileName = source->FileName;
    Caption = source->Caption;
    ImageIndex = source->ImageIndex;
    Operation = source->Operation;
    Category = source->Category;
    IsInNewView = source->IsInNewView;
    AssignParamBinds(*source);
    TOrviDataSrcDefine::Assign(ASrc);
}

std::unique_ptr<TOrviDataSrcDefine> TOrviToolCommand::Clone() const
{
    return OrviCloneDataSrc(*this);
}

void TOrviToolCommand::SaveParamBinds(const plat::JsonPtr &ACmdJo) const
{
    ACmdJo->Set(QStringLiteral("paramBindList"), FParamBinList.SaveToJson());
}

void TOrviToolCommand::ReadParamBinds(const plat::JsonPtr &ACmdJo)
{
    FParamBinList.ReadFromJson(ACmdJo->Get(QStringLiteral("paramBindList")));
}

void TOrviToolCommand::AssignParamBinds(const TOrviToolCommand &ASrc)
{
    FParamBinList.Assign(ASrc.FParamBinList);
}

TOrviNewFormToolCmd::TOrviNewFormToolCmd()
{
    SetTarget(QStringLiteral("auto"));
}

TOrviNewFormToolCmd::~TOrviNewFormToolCmd() = default;

void TOrviNewFormToolCmd::InitResultConfig()
{
    if (!FResultConfig)
        FResultConfig = std::make_unique<TOrviFormResultConfig>();
}

QString TOrviNewFormToolCmd::Filter() const
{
    return FResultConfig ? FResultConfig->Filter() : QString();
}

void TOrviNewFormToolCmd::SetFilter(const QString &AValue)
{
    if (FResultConfig)
        FResultConfig->SetFilter(AValue);
}

void TOrviNewFormToolCmd::SetIsComposeMultiRecAsOne(bool AValue)
{
    if (FResultConfig)
        FResultConfig->SetIsComposeMultiRecAsOne(AValue);
}

bool TOrviNewFormToolCmd::IsComposeMultiRecAsOne() const
{
    return FResultConfig && FResultConfig->IsComposeMultiRecAsOne();
}

void TOrviNewFormToolCmd::Assign(const TOrviDataSrcDefine *ASrc)
{
    if (const auto *source = dynamic_cast<const TOrviNewFormToolCmd *>(ASrc)) {
        IsSaveFirst = source->IsSaveFirst;
        CreatorViewClassID = source->CreatorViewClassID;
        FResultConfig.reset();
        if (source->FResultConfig) {
            InitResultConfig();
            FResultConfig->Assign(source->FResultConfig.get());
        }
    }
    TOrviToolCommand::Assign(ASrc);
}

std::unique_ptr<TOrviDataSrcDefine> TOrviNewFormToolCmd::Clone() const
{
    return OrviCloneDataSrc(*this);
}

void TOrviNewFormToolCmd::SaveParamBinds(const plat::JsonPtr &ACmdJo) const
{
    if (SystemParamBindID.isEmpty())
        TOrviToolCommand::SaveParamBinds(ACmdJo);
    else
        ACmdJo->SetString(QStringLiteral("sysParamBindID"), SystemParamBindID);
}

void TOrviNewFormToolCmd::ReadParamBinds(const plat::JsonPtr &ACmdJo)
{
    SystemParamBindID = ACmdJo->GetString(QStringLiteral("sysParamBindID"));
    if (SystemParamBindID.isEmpty())
        TOrviToolCommand::ReadParamBinds(ACmdJo);
    else
        ParamBinList().Clear();
}

void TOrviNewFormToolCmd::AssignParamBinds(const TOrviToolCommand &ASrc)
{
    TOrviToolCommand::AssignParamBinds(ASrc);
    if (const auto *source = dynamic_cast<const TOrviNewFormToolCmd *>(&ASrc))
        SystemParamBindID = source->SystemParamBindID;
}

void TOrviNewFormToolCmd::SaveOwnKeys(const plat::JsonPtr &ACmdJo) const
{
    ACmdJo->SetBoolean(QStringLiteral("isSaveFirst"), IsSaveFirst);
    if (!CreatorViewClassID.isEmpty())
        ACmdJo->SetString(QStringLiteral("creatorViewClassId"), CreatorViewClassID);
    if (FResultConfig)
        ACmdJo->Set(QStringLiteral("result"), FResultConfig->SaveToJson());
}

void TOrviNewFormToolCmd::ReadOwnKeys(const plat::JsonPtr &ACmdJo)
{
    IsSaveFirst = ACmdJo->GetBoolean(QStringLiteral("isSaveFirst"));
    ACmdJo->ReadString(QStringLiteral("creatorViewClassId"), CreatorViewClassID);
    FResultConfig.reset();
    if (const plat::JsonPtr result = ACmdJo->Get(QStringLiteral("result"))) {
        InitResultConfig();
        FResultConfig->ReadFromJson(result);
    }
}

TOrviOpenFormToolCmd::TOrviOpenFormToolCmd() = default;

TOrviOpenFormToolCmd::~TOrviOpenFormToolCmd() = default;

void TOrviOpenFormToolCmd::Assign(const TOrviDataSrcDefine *ASrc)
{
    if (const auto *source = dynamic_cast<const TOrviOpenFormToolCmd *>(ASrc)) {
        StyleName = source->StyleName;
        IsCreateWhenNoExist = source->IsCreateWhenNoExist;
        FInitValueParamList.Assign(source->FInitValueParamList);
    }
    TOrviNewFormToolCmd::Assign(ASrc);
}

std::unique_ptr<TOrviDataSrcDefine> TOrviOpenFormToolCmd::Clone() const
{
    return OrviCloneDataSrc(*this);
}

void TOrviOpenFormToolCmd::SaveParamBinds(const plat::JsonPtr &ACmdJo) const
{
    if (OpenFormType == optByFormID)
        ACmdJo->SetString(QStringLiteral("paramBindFormID"), ParamBindFormID);
    else
        TOrviToolCommand::SaveParamBinds(ACmdJo);
}

void TOrviOpenFormToolCmd::ReadParamBinds(const plat::JsonPtr &ACmdJo)
{
    SystemParamBindID.clear();
    ParamBindFormID.clear();
    if (ACmdJo->ReadString(QStringLiteral("paramBindFormID"), ParamBindFormID)) {
        OpenFormType = optByFormID;
        ParamBinList().Clear();
        return;
    }
    OpenFormType = optByCondition;
    TOrviToolCommand::ReadParamBinds(ACmdJo);
}

void TOrviOpenFormToolCmd::AssignParamBinds(const TOrviToolCommand &ASrc)
{
    const auto *source = dynamic_cast<const TOrviOpenFormToolCmd *>(&ASrc);
    if (!source)
        return;
    OpenFormType = source->OpenFormType;
    if (OpenFormType == optByFormID)
        ParamBindFormID = source->ParamBindFormID;
    else
        TOrviToolCommand::AssignParamBinds(ASrc);
}

void TOrviOpenFormToolCmd::SaveOwnKeys(const plat::JsonPtr &ACmdJo) const
{
    TOrviNewFormToolCmd::SaveOwnKeys(ACmdJo);
    ACmdJo->SetBoolean(QStringLiteral("isInsertWhenNotExist"), IsCreateWhenNoExist);
    ACmdJo->SetString(QStringLiteral("styleName"), StyleName);
    ACmdJo->SetInteger(QStringLiteral("version"), 2);
    ACmdJo->Set(QStringLiteral("initValueList"), FInitValueParamList.SaveToJson());
}

void TOrviOpenFormToolCmd::ReadOwnKeys(const plat::JsonPtr &ACmdJo)
{
    TOrviNewFormToolCmd::ReadOwnKeys(ACmdJo);
    IsCreateWhenNoExist = ACmdJo->GetBoolean(QStringLiteral("isInsertWhenNotExist"));
    if (ACmdJo->Contains(QStringLiteral("version"))) {
        StyleName = ACmdJo->GetString(QStringLiteral("styleName"));
        FInitValueParamList.ReadFromJson(ACmdJo->Get(QStringLiteral("initValueList")));
        return;
    }
    StyleName.clear();
    FInitValueParamList.Assign(ParamBinList());
}

void TOrviToolCommandConfig::ReadFromJson(const plat::JsonPtr &ACommandConfigJo)
{
    Clear();
    if (!OrviToolCommandModule::IsObject(ACommandConfigJo))
        return;
    const plat::JsonPtr list = ACommandConfigJo->Get(QStringLiteral("commandList"));
    if (!list || !list->IsKind(plat::TJsonKind::Array))
        return;
    for (const plat::JsonPtr &element : list->Elements()) {
        const QString operation = OrviToolCommandModule::IsObject(element)
                                      ? element->GetString(QStringLiteral("operation"))
                                      : QString();
        std::unique_ptr<TOrviToolCommand> command;
        if (operation == u"openForm")
            command = std::make_unique<TOrviOpenFormToolCmd>();
        else if (operation == u"newForm")
            command = std::make_unique<TOrviNewFormToolCmd>();
        else
            command = std::make_unique<TOrviToolCommand>();
        Add(std::move(command))->ReadFromJson(element);
    }
}

plat::JsonPtr TOrviToolCommandConfig::SaveToJson() const
{
    plat::JsonPtr list = plat::TJsonNode::Array();
    for (const TOrviToolCommand *command : *this)
        list->Append(command->SaveToJson());
    plat::JsonPtr result = plat::TJsonNode::Object();
    result->Set(QStringLiteral("commandList"), list);
    return result;
}
