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

class IOrviBizTemplate;

class TOrviConstantDataSrcProcedure : public TOrviDataSrcProcedure
{
public:
    TOrviConstantDataSrcDefine &DataSrcDefine() const
    {
        return static_cast<TOrviConstantDataSrcDefine &>(BaseDataSrcDefine());
    }
    // Whether the designer offers the selection dialog for the kind in that template.
    virtual bool IsAllowShowDlg(IOrviBizTemplate *AOwnerTemplate) const;
};

class TOrviSelfSrcProcedure
    : public TOrviDataSrcKind<TOrviSelfSrcProcedure, TOrviConstantDataSrcProcedure, TOrviSelfData>
{
public:
    using TOrviDataSrcKind::TOrviDataSrcKind;

    QString ClassName() const override { return QStringLiteral("TOrviSelfSrcProcedure"); }
    QString GetName() const override { return QStringLiteral("dataSrc_SelfForm"); }
    // The template's table of that name exists and repeats (fills in some direction).
    bool IsAllowShowDlg(IOrviBizTemplate *AOwnerTemplate) const override;
    TspRef<IOrviProcedureExecutor> CreateExecuter() override;
};

// The base of the two event kinds.
class TOrviExternalDataSrcProcedure : public TOrviConstantDataSrcProcedure
{
};

class TOrviCliboardSrcProcedure
    : public TOrviDataSrcKind<TOrviCliboardSrcProcedure, TOrviExternalDataSrcProcedure, TOrviClipboardData>
{
public:
    using TOrviDataSrcKind::TOrviDataSrcKind;

    QString ClassName() const override { return QStringLiteral("TOrviCliboardSrcProcedure"); }
    QString GetName() const override { return QStringLiteral("dataSrc_Clipboard"); }
    TspRef<IOrviProcedureExecutor> CreateExecuter() override;
};

class TOrviEventDataSrcProcedure
    : public TOrviDataSrcKind<TOrviEventDataSrcProcedure, TOrviExternalDataSrcProcedure, TOrviEventDataSrcDefine>
{
public:
    using TOrviDataSrcKind::TOrviDataSrcKind;

    QString ClassName() const override { return QStringLiteral("TOrviEventDataSrcProcedure"); }
    QString GetName() const override { return QStringLiteral("dataSrc_EventData"); }
    TspRef<IOrviProcedureExecutor> CreateExecuter() override;
};

class TOrviMessageDlgProcedure
    : public TOrviDataSrcKind<TOrviMessageDlgProcedure, TOrviDataSrcProcedure, TOrviMessageDlgDataSrcDefine>
{
public:
    using TOrviDataSrcKind::TOrviDataSrcKind;

    QString ClassName() const override { return QStringLiteral("TOrviMessageDlgProcedure"); }
    QString GetName() const override { return QStringLiteral("messageDlg"); }
    plat::JsonPtr SaveToJson() const override;
    void ReadFromJson(const plat::JsonPtr &AProcedureJson) override;
    TspRef<IOrviProcedureExecutor> CreateExecuter() override;
};
