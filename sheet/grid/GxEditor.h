#pragma once
// The host of the in-place editor: one per grid, a child of the grid's
// viewport. It binds a cell and a control (any widget; the grid's mask edit,
// a control of the grid's pool, or one that OnGetCellEditor supplies), lays
// itself over the cell's visible rectangle, lends the control the cell's
// font at the grid's zoom and its colour, has the control load and save the
// cell through IGxCellEditor, asks the grid whether an edit may complete,
// and hides again. Hiding parks the host and the unbound control off-screen
// instead of destroying anything. While a formula is typed and the caret
// stands after an operator, references picked on the grid are written into
// the formula. Main thread only.

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <cstdint>
#include <optional>

class TGxCell;
class TGxCustomGrid;
class TGxTextEditAdapter;

class TGxEditor : public QWidget
{
public:
    explicit TGxEditor(TGxCustomGrid &AGrid);

    TGxCell *Cell() const { return FCell; }
    QWidget *Control() const { return FControl; }
    bool UpdateLocked() const { return FUpdateLock; }
    bool HasError() const { return FHasError; }
    void ClearError() { FHasError = false; }
    bool IsSavingCell() const { return FIsSavingCell; }

    // Completes the current edit (saving), unbinds the old control and
    // binds the new pair; a null cell only unbinds.
    void SetEditCell(TGxCell *ACell, QWidget *AControl);
    // Scrolls the cell in, places the host, loads and shows the control and
    // gives it the focus (always: ASetFocus is not consulted).
    void ShowEditor(bool ASetFocus);
    // With ASaveCell the grid's complete-edit check decides; a refusal or
    // a failure keeps the edit open with HasError set.
    void HideEditor(bool ASaveCell, bool AFocusGrid);
    // Over the visible cell; a cell scrolled out gives zero size at (0, 0)
    // and the grid the focus.
    void Relocate(bool ANotShow);
    void FocusEditor();
    void SelectAll();
    // The cell's grid saves from the bound control at once (a control that
    // stores a pick immediately asks for this).
    void SaveBoundCell();
    // Drops a cell that is going away, without saving into it.
    void CellDestroyed(const TGxCell &ACell);

    // The bound control as an edit control; empty values without one.
    QString EditorText() const;
    void SetEditorText(const QString &AValue);
    std::int32_t SelStart() const;
    void SetSelStart(std::int32_t AValue);
    std::int32_t SelLength() const;
    void SetSelLength(std::int32_t AValue);
    bool Modified() const;
    void SetModified(bool AValue);
    bool IsFormulaText() const;

    // Reference picking.
    bool IsWantCellRef();
    void MarkWantCellRef();
    // 1-based numbers over the client cells; a sheet name comes first with "!".
    void SetFormulaCellRef(std::int32_t ACol1, std::int32_t ARow1, std::int32_t ACol2, std::int32_t ARow2,
                           const QString &ASheetName);

    void LoadCell();
    void SaveCell(TGxCell *ACell, QWidget *AControl);

protected:
    // The bound control fills the host.
    void resizeEvent(QResizeEvent *AEvent) override;
    // Keys that reach the host itself go on to the grid.
    void keyPressEvent(QKeyEvent *AEvent) override;
    void keyReleaseEvent(QKeyEvent *AEvent) override;

private:
    std::optional<TGxTextEditAdapter> Edit() const;
    void ParkOffScreen(QWidget &AWidget, const QSize &AHostSize);
    void CompleteEdit(bool ASaveCell);
    void FinishHide(bool AFocusGrid);
    QString TrimmedEditText() const;

    TGxCustomGrid &FGrid;
    QPointer<QWidget> FControl;
    TGxCell *FCell = nullptr;
    bool FUpdateLock = false;
    bool FHasError = false;
    bool FIsWantCellRef = false;
    std::int32_t FCellRefCharPos = 0;
    bool FIsSavingCell = false;
};
