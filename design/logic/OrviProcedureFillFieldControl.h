#pragma once
// The fill grid of a procedure that writes the rows of its data source
// into a table of the form: the host's data source is the source, offered
// to the expression editor as "数据源".

#include "OrviAssignFieldController.h"

#include <functional>

class IOrviBizClass;

// The business class of the host's data source; none while unset.
using TOnGetDataSrcClassProc = std::function<IOrviBizClass *()>;

class TOrviProcedureFillFieldControl : public TOrviAssignFieldController
{
public:
    explicit TOrviProcedureFillFieldControl(TOnGetDataSrcClassProc AOnGetDataSrcProc)
        : FOnGetDataSrcProc(std::move(AOnGetDataSrcProc))
    {
    }

protected:
    void AddSourceToExpressView(TExpressView &AView) override;
    // Nothing without a data source.
    void UpdateFillVersion(TOrviCustomFillManager &ACustomFillManager) override;

private:
    IOrviBizClass *DataSrcClass() const { return FOnGetDataSrcProc ? FOnGetDataSrcProc() : nullptr; }

    TOnGetDataSrcClassProc FOnGetDataSrcProc;
};
