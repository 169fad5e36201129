#pragma once
// "设置数据项单元格颜色" of "setDataCellStyle": the cells of chosen fields of
// the form get their own styles. The tree grid shows the template with its
// master fields and, once some stored style is on a field of a table that
// fills rows or columns, the detail tables with theirs; column 2 shows each
// field's style. The styles are edited in place in the procedure's list.

#include "OrviClientProcedureView.h"

#include <memory>

class TOrviBizTemplateTreeBuilder;
class TOrviField;
class TOrviFieldStyleItem;
class TOrviSetDataCellStyleProcedure;
class TVornTreeGrid;
namespace OrviFieldStyleRows {
template <class TItem>
class TOrviFieldStyleRows;
}

class TSetDataCellStyleProcedureView : public TParamProcedureView
{
public:
    explicit TSetDataCellStyleProcedureView(QWidget *AOwner = nullptr);
    ~TSetDataCellStyleProcedureView() override;

    void InitProcedure(TOrviClientProcedure &AProcedure) override;
    QObject *Save() override;

protected:
    void InnerInitView() override;

private:
    void CreateCommands();
    bool IsOnlyHasMasterTable() const;
    TOrviField *FieldOfRow(int ARow) const;

    TVornTreeGrid *treeGridFieldStyle;

    const int FStyleCol = 2;
    bool FIsOnlyHasMasterTable = true;
    std::unique_ptr<OrviFieldStyleRows::TOrviFieldStyleRows<TOrviFieldStyleItem>> FTreeFieldStyleCtrler;
    TOrviSetDataCellStyleProcedure *FOperateProcedure = nullptr;
    std::unique_ptr<TOrviBizTemplateTreeBuilder> FTemplateTreeBuilder;
};
