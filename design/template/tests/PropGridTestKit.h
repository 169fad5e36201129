#pragma once
// The property grid tests' edited object: an instance of a test class that
// keeps its values by name, read-only on request, raising for one name.

#include "Exception.h"
#include "GxCustomDataGrid.h"
#include "OrviPropGridEditor.h"
#include "OrviPtysRegister.h"

#include <QtCore/QHash>

#include <ostream>

inline void PrintTo(const TOrviVariant &AValue, std::ostream *AStream)
{
    *AStream << int(AValue.Kind()) << ':' << AValue.ToText().toStdString();
}

namespace gridtest {

class TValueStore : public TOrviPropertySupport
{
public:
    explicit TValueStore(const TOrviClassRecord *AClass) : FClass(AClass) {}

    const TOrviClassRecord &ClassRecord() const override { return *FClass; }
    bool IsRefCounted() override { return false; }
    bool IsReadOnly() override { return ReadOnly; }
    TOrviVariant GetPropertyValue(const QString &AName) override { return Values.value(AName); }
    void SetPropertyValue(const QString &AName, const TOrviVariant &AValue) override
    {
        if (AName == Refused)
            throw EPlainError(QStringLiteral("属性[") + AName + QStringLiteral("]不能修改"));
        Values[AName] = AValue;
    }

    QHash<QString, TOrviVariant> Values;
    bool ReadOnly = false;
    QString Refused;

private:
    const TOrviClassRecord *FClass;
};

// The class info of ARecord, registered on first use.
inline TOrviClassInfo *RegisteredClassInfo(const TOrviClassRecord *ARecord)
{
    TOrviPtyEditorsRegister *editors = TOrviPtyEditorsRegister::EditorsManager();
    if (!editors->FindClassInfo(ARecord))
        RegisterPropertyClass(ARecord, QString(), QString(), QString());
    return editors->FindClassInfo(ARecord);
}

// A property grid on a plain data grid: each row follows the one before;
// counts the refreshes asked of it.
class TAppendingPropGridEditor : public TOrviPropGridEditor
{
public:
    using TOrviPropGridEditor::TOrviPropGridEditor;

    void RefreshProperty() override { ++Refreshes; }

    int Refreshes = 0;

protected:
    TGxTreeNode *AddPropRow(TGxTreeNode *, int &ARow) override
    {
        ARow = PropGrid()->RowCount();
        PropGrid()->SetRowCount(ARow + 1);
        return nullptr;
    }
};

} // namespace gridtest
