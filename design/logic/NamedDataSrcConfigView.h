#pragma once
// The data-source views that open with the hidden name panel: the view's
// title, a column layout without margins and the panel, which the compact
// layout hides. TNamedDataSrcConfigViewOf keeps the procedure of its one
// kind; given another kind, InitProcedure raises std::bad_cast.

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

template <class TProcedure>
class TNamedDataSrcConfigViewOf : public TNamedDataSrcConfigView
{
public:
    void InitProcedure(TOrviClientProcedure &AProcedure) override
    {
        FOperateProcedure = &dynamic_cast<TProcedure &>(AProcedure);
    }

protected:
    using TNamedDataSrcConfigView::TNamedDataSrcConfigView;

    TProcedure *FOperateProcedure = nullptr;
};
