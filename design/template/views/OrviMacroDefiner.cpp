#include "OrviMacroDefiner.h"

#include "ExpressView.h"
#include "OrviExpressViewBuilder.h"
#include "OrviFieldMap.h"
#include "OrviTableMap.h"
#include "OrviUserTemplate.h"
#include "TemplateDesignView.h"

bool TOrviMacroDefiner::GetMacro(QString &AMacro)
{
    AMacro.clear();
    const std::unique_ptr<TExpressView> editor = TOrviExpressViewBuilder::CreateSelfFormExpressView(
        &FDesignView, FDesignView.CreateBizPageService(), *FDesignView.TemplateForm(), etClientValue);
    if (!editor || !editor->ShowDlg())
        return false;
    AMacro = editor->ExpressStr().trimmed();
    return !AMacro.isEmpty();
}

void TOrviMacroDefiner::GetFormMacroList(QStringList &AMacroList)
{
    if (const TOrviTableMap *master = FDesignView.TemplateForm()->GetMasterTableMap())
        for (const auto &field : *master)
            AMacroList << field->Caption();
}

QString TOrviMacroDefiner::GetFormMacroPrefix()
{
    return QStringLiteral("本表单.");
}
