/*
 * Gives a view its title, a column layout without margins and a name panel that can be hidden, and
 * builds one temporary table on demand.
 */
#include "NamedDataSrcConfigView.h"

#include "OrviProcedureViewControls_p.h"
#include "OrviTableMap.h"

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

TNamedDataSrcConfigView::TNamedDataSrcConfigView(QWidget *AOwner, const QString &ATitle)
    : TOrviDataSrcConfigView(AOwner)
{
    setWindowTitle(ATitle);
    (new QVBoxLayout(this))->setContentsMargins(0, 0, 0, 0);
    pnlName = OrviProcedureViewControls::AddNamePanel(*this, edtName);
}

TNamedDataSrcConfigView::~TNamedDataSrcConfigView() = default;

void TNamedDataSrcConfigView::UpdateToSimpleStyle()
{
    pnlName->hide();
}

IOrviBizClass *TNamedDataSrcConfigView::TempTable(const std::function<void(TOrviTempTableMap &)> &AAddFields)
{
    // Later calls return the table made first, so their AAddFields is not run; the view keeps
    // ownership of it.
    if (!FTempTable) {
        FTempTable = std::make_unique<TOrviTempTableMap>();
        AAddFields(*FTempTable);
    }
    return FTempTable.get();
}
