#pragma once
// What a sheet form does with all its sets at once: load the form's data
// tables into them (each set from the table of its caption), fix up formula
// values once they are calculated, write one delta table per set for a
// save, and take the server's delta answer back. Cross tables are loaded
// and saved by their own loader. Main thread only.

class TOrviDataTableList;
class TOrviFormBizObjectSetList;
class TOrviFormDataTableList;

class TOrviSheetFormIO
{
public:
    TOrviSheetFormIO() = delete;

    // The master through its loader, the detail tables through theirs;
    // sets without a table keep their records.
    static void LoadFormData(TOrviFormBizObjectSetList &ASets, const TOrviDataTableList &AFormData);
    // After loading and calculating: records whose formula values differ
    // from the stored ones become modified.
    static void FixedupFormulaValue(TOrviFormBizObjectSetList &ASets, const TOrviDataTableList &AFormData);
    // One delta table per set, in set order.
    static void SaveChangedData(TOrviFormBizObjectSetList &ASets, TOrviFormDataTableList &ADataTableList);
    // Inside the sets' update bracket, each answer table into the set of
    // its caption (others ignored). Then a set whose new records got no id
    // (its table or its id columns missing, a master answer without rows)
    // raises "数据表[<caption>]的保存结果缺少记录标识，请联系开发人员检查!": saving
    // them again would insert them twice.
    static void UpdateByDeltaData(TOrviFormBizObjectSetList &ASets, const TOrviDataTableList &AAnswer);
};
