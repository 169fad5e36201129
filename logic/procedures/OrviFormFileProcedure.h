#pragma once
// The kinds that save the open form to a form file ("saveFormToFile") and
// load one back into it ("loadFormFromFile"). The file is the evaluated
// "fileName" (the file performer hands it over as the first parameter); an
// empty one lets the view ask. Each kind may rename the members on the way
// through a mapping (OrviImportMapConfig.h), which it stores in its own
// form: the save kind in the save form, the load kind in the load form.
//
//     {"caption", "name", "fileName", "filter" (only when set), "mapConfig"}

#include "OrviFileProcedure.h"

#include <memory>

class TOrviImportMapConfigItem;

class TOrviFormFileProcedure : public TOrviFileProcedure
{
public:
    TOrviFormFileProcedure();
    ~TOrviFormFileProcedure() override;

    // The root mapping, made on the first call; each call gives it the
    // template's master table again.
    TOrviImportMapConfigItem &MapConfig() const;
    plat::JsonPtr SaveToJson() const override;
    // A missing "mapConfig" leaves the mapping empty.
    void ReadFromJson(const plat::JsonPtr &AProcedureJson) override;

protected:
    virtual void ReadMapConfig(TOrviImportMapConfigItem &AMapConfig, const IOrviBizTemplate &ATemplate,
                               const plat::JsonPtr &AMapJo) const = 0;
    virtual plat::JsonPtr SaveMapConfig(const TOrviImportMapConfigItem &AMapConfig) const = 0;
    // A new executor of that class with the root mapping.
    template <class TExecutor>
    TspRef<IOrviProcedureExecutor> CreateFormFileExecuter() const
    {
        const TspRef<TExecutor> executor = spNew<TExecutor>();
        executor->InitFormat(&MapConfig());
        return executor;
    }

private:
    // Made when first asked for, also while the procedure is written.
    mutable std::unique_ptr<TOrviImportMapConfigItem> FMapConfig;
};

class TOrviSaveFormFileProcedure : public TOrviProcedureKind<TOrviSaveFormFileProcedure, TOrviFormFileProcedure>
{
public:
    QString ClassName() const override { return QStringLiteral("TOrviSaveFormFileProcedure"); }
    QString GetName() const override { return QStringLiteral("saveFormToFile"); }
    TspRef<IOrviProcedureExecutor> CreateExecuter() override;

protected:
    void ReadMapConfig(TOrviImportMapConfigItem &AMapConfig, const IOrviBizTemplate &ATemplate,
                       const plat::JsonPtr &AMapJo) const override;
    plat::JsonPtr SaveMapConfig(const TOrviImportMapConfigItem &AMapConfig) const override;
};

class TOrviLoadFormFileProcedure : public TOrviProcedureKind<TOrviLoadFormFileProcedure, TOrviFormFileProcedure>
{
public:
    QString ClassName() const override { return QStringLiteral("TOrviLoadFormFileProcedure"); }
    QString GetName() const override { return QStringLiteral("loadFormFromFile"); }
    TspRef<IOrviProcedureExecutor> CreateExecuter() override;

protected:
    void ReadMapConfig(TOrviImportMapConfigItem &AMapConfig, const IOrviBizTemplate &ATemplate,
                       const plat::JsonPtr &AMapJo) const override;
    plat::JsonPtr SaveMapConfig(const TOrviImportMapConfigItem &AMapConfig) const override;
};

// The executors borrow their procedure's root mapping.
class TOrviFormFileExecutor : public TOrviFileExecutor
{
public:
    void InitFormat(const TOrviImportMapConfigItem *AFormmat) { FFormmat = AFormmat; }

protected:
    const TOrviImportMapConfigItem *FFormmat = nullptr;
};

// A named file is saved only after "确定要保存表单到文件[<absolute path>]吗?"
// is answered Yes; No skips the save. True in every case that returns.
class TOrviSaveFormFileExecutor : public TOrviFormFileExecutor
{
protected:
    bool DoExecute(TOrviParamValueList *AParamList) override;
};

// A named file that exists is loaded only after "确定加载文件[<file>]内容到表单吗?"
// is answered Yes; for a missing one "加载到表单的文件[<file>]不存在, ..."
// answered Yes lets the view ask for another, No skips the load. True in
// every case that returns.
class TOrviLoadFormFileExecutor : public TOrviFormFileExecutor
{
protected:
    bool DoExecute(TOrviParamValueList *AParamList) override;
};
