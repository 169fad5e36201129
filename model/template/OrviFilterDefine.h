#pragma once
// The filter tools a form list offers ("filter"): a calendar on a date
// field, an advanced query over chosen fields (in a panel or a dialog) and a
// query row. Stored as an array of {"type", "disabled" (only when true), the
// item's own keys}; items that are empty are not written. Items watch the
// fields they name and drop them when they are freed.

#include "JsonNode.h"
#include "OrviComponent.h"
#include "OrviEnumNames.h"
#include "OrviList.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>

class IOrviFindFieldByNameCaption;
class TOrviField;

class TOrviFilterDefineItem : public TOrviComponent
{
public:
    bool Disabled = false;

    virtual bool IsEmpty() const { return false; }
    virtual void ReadFromJson(const plat::JsonPtr &ADefineJo, const IOrviFindFieldByNameCaption *AFieldFinder);
    virtual plat::JsonPtr SaveToJson() const;
    virtual std::unique_ptr<TOrviFilterDefineItem> Clone() const = 0;
    // The stored type word.
    virtual QString GetItemType() const = 0;
    virtual void Clear() {}
};

// "calendar": {"filterField": the date field's name}.
class TOrviCalendarFilterDefine : public TOrviFilterDefineItem
{
public:
    static QString ItemType() { return QStringLiteral("calendar"); }

    TOrviField *Field() const { return FField; }
    // Watches the new field; null drops it.
    void SetField(TOrviField *AValue);

    bool IsEmpty() const override { return !FField; }
    void ReadFromJson(const plat::JsonPtr &ADefineJo, const IOrviFindFieldByNameCaption *AFieldFinder) override;
    plat::JsonPtr SaveToJson() const override;
    std::unique_ptr<TOrviFilterDefineItem> Clone() const override;
    QString GetItemType() const override { return ItemType(); }
    void Clear() override { SetField(nullptr); }

protected:
    void Notification(TOrviComponent *AComponent, TOperation AOperation) override;

private:
    TOrviField *FField = nullptr;
};

enum TOrviCustomFilterShowStyle : std::uint8_t { cssPanel, cssDlg };
inline constexpr TOrviEnumName<TOrviCustomFilterShowStyle> OrviCustomFilterShowStyleWords[] = {{cssPanel, u"panel"},
                                                                                               {cssDlg, u"dlg"}};

class TOrviCustomFilterDefine;

// The fields of an advanced query, borrowed and watched by their definition.
class TOrviCustomFilterFieldList : public TOrviList<TOrviField>
{
public:
    explicit TOrviCustomFilterFieldList(TOrviCustomFilterDefine &AOwner);
    ~TOrviCustomFilterFieldList() override;

    // Ignores null.
    int Add(TOrviField *AField) override;
    void Assign(const TOrviCustomFilterFieldList &ASrc);

protected:
    void Notify(TOrviField *AItem, TOrviListNotification AAction) override;

private:
    TOrviCustomFilterDefine &FOwner;
};

// "custom": {"style": "panel" or "dlg", "fieldList": [field names]}.
class TOrviCustomFilterDefine : public TOrviFilterDefineItem
{
public:
    TOrviCustomFilterDefine();
    ~TOrviCustomFilterDefine() override;
    static QString ItemType() { return QStringLiteral("custom"); }

    TOrviCustomFilterShowStyle ShowStyle = cssPanel;
    // Made on first use.
    TOrviCustomFilterFieldList &FieldList();
    bool HasFieldList() const { return bool(FFieldList); }

    bool IsEmpty() const override { return !FFieldList || FFieldList->Count() == 0; }
    void ReadFromJson(const plat::JsonPtr &ADefineJo, const IOrviFindFieldByNameCaption *AFieldFinder) override;
    plat::JsonPtr SaveToJson() const override;
    std::unique_ptr<TOrviFilterDefineItem> Clone() const override;
    QString GetItemType() const override { return ItemType(); }
    void Clear() override;

protected:
    void Notification(TOrviComponent *AComponent, TOperation AOperation) override;

private:
    std::unique_ptr<TOrviCustomFilterFieldList> FFieldList;
};

// "filterRow": a query row above the list.
class TOrviFilterRowDefine : public TOrviFilterDefineItem
{
public:
    static QString ItemType() { return QStringLiteral("filterRow"); }
    std::unique_ptr<TOrviFilterDefineItem> Clone() const override;
    QString GetItemType() const override { return ItemType(); }
};

class TOrviFilterDefine : public TOrviList<TOrviFilterDefineItem>
{
public:
    template <class TItem>
    TItem *CreateAndAdd()
    {
        return static_cast<TItem *>(Add(std::make_unique<TItem>()));
    }
    // The first item of that type word (case-sensitive), or null.
    TOrviFilterDefineItem *Find(const QString &AType) const;
    // Clears, then appends clones of the source's items; null only clears.
    void Assign(const TOrviFilterDefine *ASrc);
    // Raises "有分类树类型未处理，请联系开发人员检查" at an element of another
    // type; the items read before it stay.
    void ReadFromJson(const plat::JsonPtr &ADefineJo, const IOrviFindFieldByNameCaption *AFieldFinder);
    plat::JsonPtr SaveToJson() const;
};
