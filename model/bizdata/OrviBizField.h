#pragma once
// The columns of a business object set. A field usually stands for a field
// map of the set's table map: a control field is placed on the sheet (its
// relative index is the field map's position in its table map), a key field
// is hidden and keeps its value in each record's key value row (its relative
// index is its position among the key fields, which is the index of its
// value in that row). System key fields (record order, object id) have no
// field map and no caption.
//
// The field list owns its fields in field order. Captions are looked up,
// ignoring case, through a hash built on the first lookup and extended as
// fields are added; names are looked up by a scan, case counting.

#include "OrviBizCell.h"
#include "OrviFieldType.h"
#include "spInterface.h"

#include <QtCore/QHash>
#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class TOrviFieldMap;
class TOrviQueryFuncDataSrc;
class TOrviTableMap;
enum TOrviCellTypeEx : std::uint8_t;
enum TOrviCursorMoveDir : std::uint8_t;
enum TOrviDataSpecType : std::uint8_t;

class TOrviBizField : public IOrviBizCellField
{
public:
    // Neither a formula nor a button at creation.
    static std::unique_ptr<TOrviBizField> CreateCtrl(int AFieldIndex, int ARelativeIndex, TOrviFieldMap *AFieldMap);
    static std::unique_ptr<TOrviBizField> CreateHide(int AFieldIndex, int ARelativeIndex, TOrviFieldMap *AFieldMap);

    TOrviFieldMap *FieldMap() const { return FFieldMap; }
    const QString &FieldName() const { return FFieldName; }
    // The caption, or the name when the caption is empty.
    QString FieldCaption() const { return FFieldCaption.isEmpty() ? FFieldName : FFieldCaption; }
    QString Caption() const { return FieldCaption(); }
    bool IsFormula() const { return FIsFormula; }
    bool IsButton() const { return FIsButton; }
    bool IsSysKeyField() const { return FIsSysKeyField; }
    bool Locked() const { return FLocked; }

    // What the field map says, with the value used when there is none.
    TOrviCellTypeEx ExCellType() const;
    bool Visible() const;
    bool IsMustFill() const;
    bool IsPrimaryKey() const override;
    QString FormatString() const;
    bool IsNeedMergeSameValue() const;
    bool IsStateField() const override;
    bool IsManualStateField() const { return IsStateField(); }
    bool IsStateManualTriggerType() const;
    // The field map's display name, else the field caption.
    QString FriendlyName() const override;
    QString DoCaption() const;
    QString CancelCaption() const;
    // These need a field map.
    TOrviCursorMoveDir NextByReturn() const;
    bool IsNotShowVK() const;
    bool IsHideSelectionBox() const;

    bool CanEdit() const override;
    bool CanDataSpec() const;
    bool HasDataSpec() const;
    // Null without a binding.
    TOrviQueryFuncDataSrc *GetDataSpecDataSrc() const;
    // Raises "当前数据项没有设置填写规范" without a binding.
    TOrviDataSpecType GetDataSpecType() const;

    void UpdateIsButton(bool AValue) { FIsButton = AValue; }
    // Ignored for key fields.
    void UpdateIsFormula(bool AValue);
    void SetLocked(bool AValue) { FLocked = AValue; }
    // A set's own key columns (object id, record order) take no part in
    // value notices and field walks.
    void MarkSysKeyField() { FIsSysKeyField = true; }
    void SetName(const QString &AName) { FFieldName = AName; }

    // IOrviBizCellField.
    int FieldIndex() const override { return FFieldIndex; }
    TOrviFieldType FieldType() const override { return FFieldType; }
    int RelativeIndex() const override { return FRelativeIndex; }
    bool IsCtrlField() const override { return FIsCtrlField; }

    // Free for the field's user; the field does not use them.
    void *Data = nullptr;
    TspRef<IInterface> IntfTag;

private:
    friend class TOrviBizFieldList;

    TOrviBizField(int AFieldIndex, int ARelativeIndex, TOrviFieldMap *AFieldMap, bool AIsCtrlField);

    TOrviFieldMap *FFieldMap;
    int FFieldIndex;
    int FRelativeIndex;
    bool FIsCtrlField;
    bool FIsFormula = false;
    bool FIsButton = false;
    QString FFieldName;
    TOrviFieldType FFieldType = lftString;
    QString FFieldCaption;
    bool FIsSysKeyField = false;
    bool FLocked = false;
};

class TOrviBizFieldList
{
public:
    using TFieldProc = std::function<void(TOrviBizField *AField)>;
    using TFieldIndexProc = std::function<void(TOrviBizField *AField, int AIndex)>;
    using TSenderFieldProc = std::function<void(void *ASender, TOrviBizField *AField)>;
    using TSenderStopFieldProc = std::function<void(void *ASender, TOrviBizField *AField, bool &AIsStop)>;
    using TCellFieldProc = std::function<void(void *ASender, TOrviFieldMap *AFieldMap, int AFieldIndex)>;

    TOrviBizFieldList();
    ~TOrviBizFieldList();
    TOrviBizFieldList(const TOrviBizFieldList &) = delete;
    TOrviBizFieldList &operator=(const TOrviBizFieldList &) = delete;

    int Count() const { return int(FFields.size()); }
    TOrviBizField *Items(int AIndex) const { return FFields[std::size_t(AIndex)].get(); }
    void Clear();

    // One field per field map, in order, by the AddByFieldMap rule.
    void Init1(const TOrviTableMap &ATableMap);
    // A field map that is not placed (Col or Row is -1) becomes a key field,
    // any other a control field whose relative index is AIndex.
    void AddByFieldMap(void *ASender, TOrviFieldMap *AFieldMap, int AIndex);
    // Relative index: the number of key fields added before it.
    TOrviBizField *AddKeyField(TOrviFieldMap *AFieldMap);
    TOrviBizField *AddKeyField(const QString &AName, const QString &ACaption, TOrviFieldType AType);
    TOrviBizField *AddSysKeyField(const QString &AName, TOrviFieldType AType);
    TOrviBizField *AddCtrlField(TOrviFieldMap *AFieldMap, int AIndex);

    // Case counts; null when absent.
    TOrviBizField *Find(const QString &AName) const;
    // Raises "业务数据项[内部名称<name>]未找到".
    TOrviBizField *Get(const QString &AName) const;
    // By the field map's name; null for no field map; raises
    // "业务数据项[<caption>]未找到" with the field map's caption.
    TOrviBizField *Get(const TOrviFieldMap *AFieldMap) const;
    // Ignoring case.
    TOrviBizField *FindByCaption(const QString &ACaption) const;
    // Exact; -1 when absent.
    int IndexOfByFieldCaption(const QString &ACaption) const;
    // Ignoring case, through the caption index.
    int IndexOfByFieldCaptionByHash(const QString &ACaption) const;
    int IndexOfByFieldMap(const TOrviFieldMap *AFieldMap) const;
    int IndexOfByFieldName(const QString &AName) const;
    bool IsKeyField(int AFieldIndex) const { return FKeyFieldList.count(AFieldIndex) != 0; }
    bool IsInSysKeyField(int AFieldIndex) const;

    // Without the include-system flag system key fields are skipped; a
    // null procedure does nothing.
    void ForAll(const TFieldProc &AProc) const;
    void ForAll(const TFieldIndexProc &AProc) const;
    void ForAll(bool IsIncludeSysField, const TFieldProc &AProc) const;
    void ForAll(void *ASender, const TSenderFieldProc &AProc) const;
    // Ends as soon as the procedure sets the stop flag.
    void ForAll(void *ASender, bool IsIncludeSysField, const TSenderStopFieldProc &AProc) const;
    // Control fields only.
    void ForAllCellField(void *ASender, const TCellFieldProc &AProc) const;
    // Unlocks every field.
    void Renew();

private:
    TOrviBizField *Append(std::unique_ptr<TOrviBizField> AField);
    TOrviBizField *AddKey(std::unique_ptr<TOrviBizField> AField);
    const QHash<QString, int> &CaptionIndex() const;
    static void IndexCaption(QHash<QString, int> &AIndex, const TOrviBizField &AField);

    std::vector<std::unique_ptr<TOrviBizField>> FFields;
    // Case-folded caption to the first field bearing it.
    mutable std::optional<QHash<QString, int>> FCaptionHashList;
    std::vector<int> FSysKeyFieldList;
    std::map<int, TOrviBizField *> FKeyFieldList;
};
