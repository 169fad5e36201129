#pragma once
// The data-source views that open with the hidden name panel: the view's
// title, a column layout without margins and the panel, which the compact
// layout hides. A view of one procedure kind derives from
// TProcedureViewOf<TProcedure, TNamedDataSrcConfigView>.

#include "OrviDataSrcConfigView.h"

#include <functional>
#include <memory>

class QLineEdit;
class TOrviTempTableMap;

class TNamedDataSrcConfigView : public TOrviDataSrcConfigView
{
public:
    ~TNamedDataSrcConfigView() override;

    void UpdateToSimpleStyle() override;

protected:
    TNamedDataSrcConfigView(QWidget *AOwner, const QString &ATitle);

    // The view's temporary rows' table, filled by AAddFields on the first request.
    IOrviBizClass *TempTable(const std::function<void(TOrviTempTableMap &)> &AAddFields);

    QWidget *pnlName;
    QLineEdit *edtName;

private:
    std::unique_ptr<TOrviTempTableMap> FTempTable;
};
