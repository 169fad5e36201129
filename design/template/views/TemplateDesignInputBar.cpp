// The input bar "输入": the current cell's text in edtCellInput follows the
// active grid's editor and the editor follows what is typed there; "确定"
// and "取消" end the edit. Also the size panel's "自动" and the digits-only
// size boxes.

#include "TemplateDesignView.h"

#include "GxCustomDataGrid.h"
#include "GxEditor.h"
#include "OrviGridHelper.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QWidget>

namespace TemplateDesignInputParts {

// The height "自动" gives a row at least.
constexpr int AutoRowMinHeight = 19;

} // namespace TemplateDesignInputParts

using namespace TemplateDesignInputParts;

void TTemplateDesignView::BuildInputCommands()
{
    ShowInputEditing(false);
    connect(edtCellInput, &QLineEdit::textEdited, this, [this](const QString &AText) { CellInputEdited(AText); });
    connect(edtCellInput, &QLineEdit::returnPressed, this, [this] {
        // The grid commits the edit as if Enter was pressed in it.
        if (TGxCustomDataGrid *grid = ActiveGrid()) {
            QWidget *target = grid->Editing() && grid->Editor().Control() ? grid->Editor().Control() : grid;
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QCoreApplication::sendEvent(target, &enter);
        }
    });
    connect(btnInputOk, &QAction::triggered, this, [this] { EndCellInput(true); });
    connect(btnInputCancel, &QAction::triggered, this, [this] { EndCellInput(false); });
    // Digits, backspace and the clipboard keys only.
    const auto *digits = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
    edtRowHeight->setValidator(digits);
    edtColWidth->setValidator(digits);
    connect(pnlSize->findChild<QPushButton *>(QStringLiteral("btnAutoHeight")), &QPushButton::clicked, this,
            [this] { AutoRowHeight(); });
}

void TTemplateDesignView::ShowInputEditing(bool AIsEditing)
{
    btnInputCancel->setEnabled(AIsEditing);
    btnInputOk->setEnabled(AIsEditing);
    comboSelection->setEnabled(!AIsEditing);
}

// Entering the box opens the grid's editor, the focus staying in the box.
void TTemplateDesignView::CellInputEntered()
{
    ShowInputEditing(true);
    TGxCustomDataGrid *grid = ActiveGrid();
    if (grid && !grid->Editing())
        grid->ShowEditor(false);
}

void TTemplateDesignView::CellInputEdited(const QString &AText)
{
    TGxCustomDataGrid *grid = ActiveGrid();
    if (!grid || FIsSyncingInput)
        return;
    if (!grid->Editing())
        grid->ShowEditor(false);
    FIsSyncingInput = true;
    grid->Editor().SetEditorText(AText);
    FIsSyncingInput = false;
}

void TTemplateDesignView::GridEditChanged(TGxCustomDataGrid &AGrid)
{
    if (FIsSyncingInput || &AGrid != ActiveGrid())
        return;
    FIsSyncingInput = true;
    edtCellInput->setText(AGrid.Editor().EditorText());
    FIsSyncingInput = false;
}

void TTemplateDesignView::EndCellInput(bool AIsSave)
{
    if (TGxCustomDataGrid *grid = ActiveGrid()) {
        grid->HideEditor(AIsSave);
        grid->SmartFocus();
    }
    ShowInputEditing(false);
}

void TTemplateDesignView::AutoRowHeight()
{
    if (TGxCustomDataGrid *grid = RequireActiveGrid())
        TOrviGridHelper::AdjustRowHeightEx(*grid, grid->Selection().Current().y(), AutoRowMinHeight, false);
}
