#pragma once
// The base of the field editors of a template table (the table map editor
// and the state field editor): the template, its content sheets and grids,
// the designer's data-spec helper, and the field grid on which the subclass
// lists its fields. The grid's columns are found by their names, so that a
// form may order them as it likes; a column the grid lacks has index -1.
// While the update bracket (BeginUpdate) is open every control handler
// returns at once, so filling the controls from the model never counts as
// a user change. Main thread only.

#include "OrviBizPageServiceView.h"

#include <initializer_list>
#include <memory>
#include <utility>

class IOrviTemplateFuncInfo;
class TGxCustomDataGrid;
class TOrviDataSpecDefine;
class TOrviDataSpecHelper;
class TOrviFieldMap;
class TOrviFormGridManager;
class TOrviSheetInfoList;
class TOrviTableMap;
class TOrviUserTemplate;
class TTemplateFuncDefineLoader;

class TOrviFieldSetView : public TOrviBizConfigView
{
    Q_OBJECT
public:
    explicit TOrviFieldSetView(QWidget *AOwner = nullptr);
    ~TOrviFieldSetView() override;

    // Borrowed.
    void InitSrcUserTemplate(TOrviUserTemplate *ATemplate) { FTemplate = ATemplate; }
    // All borrowed. The data-spec selection view (when there is one) lists
    // every kind again and reports its picks and edits to this view.
    virtual void InitView(TOrviDataSpecHelper *ADataSpecHelper, TOrviSheetInfoList *ASheetInfoList,
                          TOrviFormGridManager *AGridList);
    // Shows the table; borrowed.
    virtual void UpdateTableMap(TOrviTableMap *ATableMapDefine) = 0;

protected:
    // The selection view's pick and edit of a data interface.
    virtual void DataSpecSelected(const IOrviTemplateFuncInfo &AFuncInfo, const QString &ACaption);
    virtual void DataSpecModified(const IOrviTemplateFuncInfo &AFuncInfo, const QString &ACaption);

    // Sets the grid the base works on and finds its columns.
    void SetFieldGrid(TGxCustomDataGrid &AGrid);
    TGxCustomDataGrid &FieldGrid() const { return *FFieldGrid; }
    // The field grid's column of that name, -1 when it has none.
    int ColumnOf(const QString &AColName) const;
    // Each index becomes the column of its name.
    void FindColumns(std::initializer_list<std::pair<int *, const char *>> AColumns) const;
    // With IsSelect the row becomes current and that one cell is selected;
    // then the text is shown titled "提示".
    void ShowCellHint(int ARow, int ACol, bool IsSelect, const QString &AText);
    // The definition of the field's data interface (none without one), read
    // through the template's definition loader, which lets the designer
    // replace an interface that fails to load: the field's spec caption is
    // then shown again, and any change raises OnChanged.
    TOrviDataSpecDefine *GetDataSpecDefine(TOrviFieldMap &AField);
    // Shows the caption of the field's data interface again.
    virtual void RefreshSpecCaption(TOrviFieldMap &AField);

    TOrviSheetInfoList *FSheetInfoList = nullptr;
    TOrviFormGridManager *FGridList = nullptr;
    TOrviDataSpecHelper *FDataSpecHelper = nullptr;
    TOrviUserTemplate *FTemplate = nullptr;

    int FGridMapCol = -1;
    int FPositionCol = -1;
    int FFieldCaptionCol = -1;
    int FFriendlyNameCol = -1;
    int FFieldNameCol = -1;
    int FTypeCol = -1;
    int FRegulateCol = -1;
    int FHideCol = -1;
    int FWidthCol = -1;

private:
    TGxCustomDataGrid *FFieldGrid = nullptr;
    std::unique_ptr<TTemplateFuncDefineLoader> FTempFuncDefineLoader;
};
