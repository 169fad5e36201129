#pragma once
// The object sets of a control-based form: one per template table but the
// attachment table, the master table's set being the main set. The manager
// owns its sets; Build replaces them. The user-form manager adds what a
// save needs: the delta tables of the sets and the answer applied by its
// content type. The sheet forms have a user-form manager of the same name;
// this is the control-based form's own. Main thread only.

#include "OrviBizObjectSetList.h"

#include <QtCore/QString>

#include <functional>
#include <memory>
#include <vector>

class TOrviBizObject;
class TOrviDataTable;
class TOrviDataTableList;
class TOrviFormDataTableList;
class TOrviFormObjectSet;
class TOrviMainObjectSet;
class TOrviTableMap;
class TOrviTemplate;

namespace OrviFormBizTableManager {

class TOrviFormBizTableManager : public TOrviFormBizObjectSetList
{
public:
    using TSetProc = std::function<void(void *ASender, TOrviFormObjectSet *ASet)>;

    TOrviFormBizTableManager();
    ~TOrviFormBizTableManager() override;

    // Takes control-based form sets only.
    void Add(std::unique_ptr<TOrviBizObjectSet> ABizObjSet) override;
    int GetCount() const override { return int(FFormObjectSetList.size()); }
    TOrviBizObjectSet *GetBizObjectSet(int AIndex) const override;
    TOrviFormObjectSet *GetFormObjectSet(int AIndex) const { return FFormObjectSetList[std::size_t(AIndex)].get(); }
    void Clear() override;
    TOrviBizObjectSet *GetMainBizObjectSet() const override;
    // The main set's record, null without a main set.
    TOrviBizObject *MainBizObject() const;

    // A set per table map in order, the attachment table skipped; a
    // cross table raises "暂时只支持基础数据,明细表".
    void Build(const TOrviTemplate &ATemplate, bool IsAutoAddSysKeyField);
    // Each set from the table of its caption (ignoring case); a set without
    // one, or a missing list, is left alone.
    void InitValue(const TOrviDataTableList *ADataTableList);
    // The first set of the table's caption, ignoring case.
    void InitValue(TOrviDataTable &ADataTable);
    // Nothing without a procedure.
    void ForAll(void *ASender, const TSetProc &AProc) const;

protected:
    // The table map, the record-order and the object-id system fields (in
    // that order, whatever IsAutoAddSysKeyField says), editable.
    virtual void InitBizObjectSet(TOrviTableMap *ATableMap, TOrviFormObjectSet &ASet, bool IsAutoAddSysKeyField);
    // The set of that caption, exact comparison.
    TOrviFormObjectSet *FindFormObjectSet(const QString &ACaption) const;

private:
    std::vector<std::unique_ptr<TOrviFormObjectSet>> FFormObjectSetList;
    TOrviMainObjectSet *FMainBizObjectSet = nullptr;
};

class TOrviUserFormBizTableManager : public TOrviFormBizTableManager
{
public:
    // One new delta table per set, in order.
    void SaveChangedData(TOrviFormDataTableList &ADataTableList);
    // A delta ("application/x-orvi-form-delta+json", "application/json")
    // updates the sets its tables name; afterwards a set whose records sent
    // as new still lack an id raises
    // "数据表[<caption>]的保存结果缺少记录标识，请联系开发人员检查!". A whole form
    // ("application/x-orvi-form+json") reloads every set; anything else is
    // ignored.
    void UpdateAfterSave(const TOrviDataTableList &ADataTableList, const QString &AFormContentType);

private:
    void UpdateByDelta(const TOrviDataTableList &ADataTableList);
    void UpdateByWholeForm(const TOrviDataTableList &ADataTableList);
};

} // namespace OrviFormBizTableManager
