#pragma once
// The data-source kinds whose table is built on the client: a table of the
// running form ("dataSrc_SelfForm"), the rows of the clipboard event
// ("dataSrc_Clipboard") or of the device event ("dataSrc_EventData") that
// runs the block, each optionally narrowed by the user in a selection
// dialog; and a question dialog whose pressed button becomes a one-row
// table ("messageDlg").
//
// The question dialog also writes its dialog keys ("msg", "viewCaption",
// "promptType", "btnList", "defBtn") at procedure level after "srcObject",
// and reads them from there after "srcObject", so the procedure-level keys
// decide (a key missing there reads as empty or as its default).

#include "OrviDataSrcDefine.h"
#include "OrviDataSrcProcedure.h"

#include <memory>

class IOrviBizTemplate;

class TOrviConstantDataSrcProcedure : public TOrviDataSrcProcedure
{
public:
    ~TOrviConstantDataSrcProcedure() override;

    TOrviConstantDataSrcDefine &DataSrcDefine() const { return FConstantDataSrcDefine.Define(); }
    TOrviDataSrcDefine &BaseDataSrcDefine() const override;
    // Whether the designer offers the selection dialog for the kind in that template.
    virtual bool IsAllowShowDlg(IOrviBizTemplate *AOwnerTemplate) const;

protected:
    explicit TOrviConstantDataSrcProcedure(TOrviDataSrcDefineHolder<TOrviConstantDataSrcDefine> ADataSrcDefine);

private:
    TOrviDataSrcDefineHolder<TOrviConstantDataSrcDefine> FConstantDataSrcDefine;
};

// Gives a constant kind its two constructors: a definition of class TDefine
// of its own, or the caller's, which must be a TDefine.
template <class TSelf, class TDefine, class TBase = TOrviConstantDataSrcProcedure>
class TOrviConstantKind : public TOrviProcedureKind<TSelf, TBase>
{
public:
    TOrviConstantKind() : TOrviProcedureKind<TSelf, TBase>(OwnDefine()) {}
    explicit TOrviConstantKind(TOrviDataSrcDefine &ADataSrcDefine)
        : TOrviProcedureKind<TSelf, TBase>(TOrviDataSrcDefineHolder<TOrviConstantDataSrcDefine>(
              DataSrcDefineAs<TDefine>(ADataSrcDefine)))
    {
    }

    TDefine &DataSrcDefine() const { return static_cast<TDefine &>(TBase::DataSrcDefine()); }

private:
    static TOrviDataSrcDefineHolder<TOrviConstantDataSrcDefine> OwnDefine()
    {
        return TOrviDataSrcDefineHolder<TOrviConstantDataSrcDefine>(std::make_unique<TDefine>());
    }
};

class TOrviSelfSrcProcedure : public TOrviConstantKind<TOrviSelfSrcProcedure, TOrviSelfData>
{
public:
    using TOrviConstantKind::TOrviConstantKind;

    QString ClassName() const override { return QStringLiteral("TOrviSelfSrcProcedure"); }
    QString GetName() const override { return QStringLiteral("dataSrc_SelfForm"); }
    // The template's table of that name exists and repeats (fills in some direction).
    bool IsAllowShowDlg(IOrviBizTemplate *AOwnerTemplate) const override;
    TspRef<IOrviProcedureExecutor> CreateExecuter() override;
};

// The base of the two event kinds.
class TOrviExternalDataSrcProcedure : public TOrviConstantDataSrcProcedure
{
protected:
    using TOrviConstantDataSrcProcedure::TOrviConstantDataSrcProcedure;
};

class TOrviCliboardSrcProcedure
    : public TOrviConstantKind<TOrviCliboardSrcProcedure, TOrviClipboardData, TOrviExternalDataSrcProcedure>
{
public:
    using TOrviConstantKind::TOrviConstantKind;

    QString ClassName() const override { return QStringLiteral("TOrviCliboardSrcProcedure"); }
    QString GetName() const override { return QStringLiteral("dataSrc_Clipboard"); }
    TspRef<IOrviProcedureExecutor> CreateExecuter() override;
};

class TOrviEventDataSrcProcedure
    : public TOrviConstantKind<TOrviEventDataSrcProcedure, TOrviEventDataSrcDefine, TOrviExternalDataSrcProcedure>
{
public:
    using TOrviConstantKind::TOrviConstantKind;

    QString ClassName() const override { return QStringLiteral("TOrviEventDataSrcProcedure"); }
    QString GetName() const override { return QStringLiteral("dataSrc_EventData"); }
    TspRef<IOrviProcedureExecutor> CreateExecuter() override;
};

class TOrviMessageDlgProcedure : public TOrviProcedureKind<TOrviMessageDlgProcedure, TOrviDataSrcProcedure>
{
public:
    TOrviMessageDlgProcedure();
    // Uses ADataSrcDefine, which must be a question dialog.
    explicit TOrviMessageDlgProcedure(TOrviDataSrcDefine &ADataSrcDefine);
    ~TOrviMessageDlgProcedure() override;

    TOrviMessageDlgDataSrcDefine &DataSrcDefine() const { return FDataSrcDefine.Define(); }
    TOrviDataSrcDefine &BaseDataSrcDefine() const override;
    QString ClassName() const override { return QStringLiteral("TOrviMessageDlgProcedure"); }
    QString GetName() const override { return QStringLiteral("messageDlg"); }
    plat::JsonPtr SaveToJson() const override;
    void ReadFromJson(const plat::JsonPtr &AProcedureJson) override;
    TspRef<IOrviProcedureExecutor> CreateExecuter() override;

private:
    TOrviDataSrcDefineHolder<TOrviMessageDlgDataSrcDefine> FDataSrcDefine;
};
