#pragma once
// Code blocks of exactly one procedure, run unconditionally. Their JSON is
// the procedure's own object with "codeTemplateType", "caption" (the
// block's, in place of the procedure's) and "disable" written into it and
// no "scopeList" (so the procedure's "name", its kind id, reads back as the
// code name); a block without procedure writes a plain client block.
//
// The single-execute block holds a procedure of any kind and adds
// "condition" (kept, never evaluated) and "procedure" (the procedure's
// object, from whose "name" reading creates it). The others hold a
// procedure of one fixed kind, made with the block; they serve to read
// older formulas, except the assign-value block.

#include "OrviClientCodeBlock.h"

class TOrviSingleProcedureCodeBlock : public TOrviClientCodeBlock
{
public:
    // The block's one procedure, or none.
    virtual TOrviClientProcedure *GetExecuteProcedure() const = 0;

    void InitBizTemplate(IOrviBizTemplate *ABizTemplate) override;
    // True without a procedure; otherwise the procedure handler's answer.
    bool Execute(TOrviProcedureHandler &AProcedureHandler, IOrviCodeBlockContext &AContext) override;

    plat::JsonPtr SaveToJson() const override;
    void ReadFromJson(const plat::JsonPtr &ACodeBlockJo) override;
};

class TOrviSingleExecuteCodeBlock : public TOrviSingleProcedureCodeBlock
{
public:
    TOrviSingleExecuteCodeBlock();
    ~TOrviSingleExecuteCodeBlock() override;

    QString Conidtion;

    QString GetCodeTemplateType() const override { return QStringLiteral("singleProcedureBlock"); }
    TOrviClientProcedure *GetExecuteProcedure() const override { return FExecuteProcedure.get(); }
    // Gives the procedure the block's template.
    void SetExecuteProcedure(std::unique_ptr<TOrviClientProcedure> AProcedure);
    std::unique_ptr<TOrviClientCodeBlock> Clone() const override;

    plat::JsonPtr SaveToJson() const override;
    // An unregistered kind under "procedure" leaves the block without one.
    void ReadFromJson(const plat::JsonPtr &ACodeBlockJo) override;

private:
    std::unique_ptr<TOrviClientProcedure> FExecuteProcedure;
};

// A block whose procedure, made with it, is of the register's class for
// one kind id (none when the register lacks the kind).
class TOrviFixedProcedureCodeBlock : public TOrviSingleProcedureCodeBlock
{
public:
    ~TOrviFixedProcedureCodeBlock() override;

    TOrviClientProcedure *GetExecuteProcedure() const override { return FProcedure.get(); }

protected:
    explicit TOrviFixedProcedureCodeBlock(const QString &AProcedureName);

private:
    std::unique_ptr<TOrviClientProcedure> FProcedure;
};

class TOrviAssignValueCodeBlock : public TOrviFixedProcedureCodeBlock
{
public:
    TOrviAssignValueCodeBlock() : TOrviFixedProcedureCodeBlock(QStringLiteral("assignValue")) {}
    QString GetCodeTemplateType() const override { return QStringLiteral("assignValue"); }
    TOrviClientProcedure *AssignValueProcedure() const { return GetExecuteProcedure(); }
    // The copy has this template.
    std::unique_ptr<TOrviClientCodeBlock> Clone() const override { return CloneCodeBlock(*this); }
};

class TOrviOpenFormBlock : public TOrviFixedProcedureCodeBlock
{
public:
    TOrviOpenFormBlock() : TOrviFixedProcedureCodeBlock(QStringLiteral("openForm")) {}
    QString GetCodeTemplateType() const override { return QStringLiteral("openForm"); }
    TOrviClientProcedure *OpenFormProcedure() const { return GetExecuteProcedure(); }
    std::unique_ptr<TOrviClientCodeBlock> Clone() const override;
};

class TOrviNewFormCodeBlock : public TOrviFixedProcedureCodeBlock
{
public:
    TOrviNewFormCodeBlock() : TOrviFixedProcedureCodeBlock(QStringLiteral("newForm")) {}
    QString GetCodeTemplateType() const override { return QStringLiteral("newForm"); }
    TOrviClientProcedure *NewFormProcedure() const { return GetExecuteProcedure(); }
    std::unique_ptr<TOrviClientCodeBlock> Clone() const override;
};

class TOrviAddFormAttachmentCodeBlock : public TOrviFixedProcedureCodeBlock
{
public:
    TOrviAddFormAttachmentCodeBlock() : TOrviFixedProcedureCodeBlock(QStringLiteral("addFormAttachment")) {}
    QString GetCodeTemplateType() const override { return QStringLiteral("addFormAttachment"); }
    TOrviClientProcedure *Procedure() const { return GetExecuteProcedure(); }
    bool HasAddAttachment() const override { return true; }
    std::unique_ptr<TOrviClientCodeBlock> Clone() const override;
};
