#pragma once
// One system service of the platform (mail, SMS, message gateways...) as the
// server keeps it: the form keys and one data table whose single row holds
// "m_name" (the service's name), "m_enable" (its enabled flag), "m_config"
// (its configuration, a JSON object held as the cell's own value, never as
// text) and "m_type" (the name of its configuration template). Other columns
// travel through unchanged.
//
// The configuration is read and written by the service's bean, a
// TOrviServiceDefine that the record owns; a save sends the table's commit
// with the row inserted (a new record, or a table that came without rows)
// or modified.

#include "OrviBean.h"
#include "OrviForm.h"

#include <QtCore/QString>

#include <memory>

class TOrviDataRow;
class TOrviFormDataTableList;

class TOrviSystemServiceForm : public TOrviForm
{
public:
    // The base of every service's configuration bean: it reads nothing and
    // writes "{}". Its name is the owning record's; a bean outside a record
    // (the mail box of an EDI channel) has none.
    class TOrviServiceDefine : public TOrviItemBean
    {
    public:
        TOrviSystemServiceForm *Owner() const { return FOwner; }
        QString GetName() const;
        void SetName(const QString &AValue);
        // "m_type" of the owner's row, looked up each time; raises the
        // missing-column error without that column.
        QString ConfigTemplateName() const;

    private:
        friend class TOrviSystemServiceForm;
        TOrviSystemServiceForm *FOwner = nullptr;
    };

    explicit TOrviSystemServiceForm(std::unique_ptr<TOrviServiceDefine> AServiceDefine);
    ~TOrviSystemServiceForm() override;

    // Raises "系统服务数据中没有找到数据表, 请联系开发人员检查！" without a
    // table and the missing-column error without "m_config", "m_enable" or
    // "m_name". A new record, or a table without rows, gets one new row
    // (for a new record filled from "initValueList"); a null "m_config"
    // leaves the bean as it was.
    void ReadFromJson(const plat::JsonPtr &AFormJo) override;
    plat::JsonPtr SaveToJson() const override;
    // Only the form keys of the answer: the row and the bean stay.
    void UpdateJsonAfterSave(const plat::JsonPtr &AUpdateFormJo, const QString &AContentType) override;

    // False while the row is new.
    bool ServiceEnable() const { return FServiceEnable; }
    void SetServiceEnable(bool AValue) { FServiceEnable = AValue; }
    const QString &Name() const { return FName; }
    void SetName(const QString &AValue) { FName = AValue; }
    TOrviServiceDefine &ServiceDefine() const { return *FServiceDefine; }
    TOrviFormDataTableList &DataTableList() const { return *FDataTableList; }
    // Null until a record was read.
    TOrviDataRow *UpdateRow() const { return FUpdateRow; }

private:
    void PrepareUpdateRow(const plat::JsonPtr &AFormJo);
    int ColumnIndex(const QString &AName) const;

    std::unique_ptr<TOrviFormDataTableList> FDataTableList;
    std::unique_ptr<TOrviServiceDefine> FServiceDefine;
    TOrviDataRow *FUpdateRow = nullptr;
    int FConfigIndex = -1;
    int FEnableIndex = -1;
    int FNameIndex = -1;
    bool FServiceEnable = false;
    QString FName;
};

using TOrviServiceDefine = TOrviSystemServiceForm::TOrviServiceDefine;
