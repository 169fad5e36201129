#pragma once
// The registration of an outside data source (another platform's open API or
// a database server): a record saved like a template, with its catalogue
// place, its privileges, a small client formula that opens the registration
// dialog and the connection settings of its kind as one member of the
// record's document.

#include "OrviTemplate.h"

#include <QtCore/QString>

#include <memory>
#include <utility>
#include <vector>

class TOrviTemplatePrivilegeList;

class TOrviForeignSourceConfig
{
public:
    virtual ~TOrviForeignSourceConfig() = default;
    // Each kind writes and reads its own member of the registration's document.
    virtual void SaveToJson(const plat::JsonPtr &AParentJo) = 0;
    virtual void ReadFromJson(const plat::JsonPtr &AParentJo) = 0;
    // The client never connects to the source itself.
    virtual void TestConnect() {}
};

// Member "apiSourceConfig". The password is held encoded as the server
// expects it; a typed password is encoded on the next write.
class TOrviApiSourceConfig : public TOrviForeignSourceConfig
{
public:
    using TParam = std::pair<QString, QString>;

    QString Account;
    QString PassWord;
    QString ApiSourceName;
    QString AppKey;
    QString AppName;
    bool PasswordChanged = false;
    const std::vector<TParam> &ParamInfo() const { return FParamInfo; }
    void ClearParams() { FParamInfo.clear(); }
    // As a name = value list: an empty value is not kept, a name already
    // present (ignoring case) takes the new value.
    void SetParam(const QString &AName, const QString &AValue);

    void SaveToJson(const plat::JsonPtr &AParentJo) override;
    void ReadFromJson(const plat::JsonPtr &AParentJo) override;

private:
    std::vector<TParam> FParamInfo;
};

// Member "dataSourceConfig", password as typed: the server connects with it.
class TOrviDBConfig : public TOrviForeignSourceConfig
{
public:
    QString DBType;
    QString Host;
    QString Port;
    QString DataBaseName;
    QString User;
    QString PassWord;
    bool Anonymous = false;

    void SaveToJson(const plat::JsonPtr &AParentJo) override;
    void ReadFromJson(const plat::JsonPtr &AParentJo) override;
};

class TOrviForeignSourceTemplate : public TOrviTemplate
{
public:
    ~TOrviForeignSourceTemplate() override;

    TOrviTemplatePrivilegeList &PrivilegeManager() const { return *FPrivilegeManager; }
    TOrviForeignSourceConfig &ForeignSourceConfig() const { return *FSourceConfig; }

    // The template keys, the settings member, then "type", "imageIndex" 39,
    // "formViewClassId", "formListViewClassId", "formStyle", "clientFormula"
    // and "privilegeList". Writing encodes a typed API password.
    plat::JsonPtr SaveToJson() const override;
    void ReadFromJson(const plat::JsonPtr &ADBSourceDefineJo) override;

protected:
    explicit TOrviForeignSourceTemplate(std::unique_ptr<TOrviForeignSourceConfig> AConfig);
    virtual plat::JsonPtr BuildSourceClientFormula() const = 0;

private:
    std::unique_ptr<TOrviTemplatePrivilegeList> FPrivilegeManager;
    std::unique_ptr<TOrviForeignSourceConfig> FSourceConfig;
};

class TOrviApiSourceDefine : public TOrviForeignSourceTemplate
{
public:
    TOrviApiSourceDefine();
    QString GetTemplateType() const override { return QStringLiteral("apiProxy"); }
    TOrviApiSourceConfig &Config() const { return static_cast<TOrviApiSourceConfig &>(ForeignSourceConfig()); }

protected:
    plat::JsonPtr BuildSourceClientFormula() const override;
};

class TOrviForeignDBSourceDefine : public TOrviForeignSourceTemplate
{
public:
    TOrviForeignDBSourceDefine();
    QString GetTemplateType() const override { return QStringLiteral("dBSource"); }
    TOrviDBConfig &Config() const { return static_cast<TOrviDBConfig &>(ForeignSourceConfig()); }

protected:
    plat::JsonPtr BuildSourceClientFormula() const override;
};
