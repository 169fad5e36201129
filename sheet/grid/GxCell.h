#pragma once
// The object behind one position of the grid: a typed value that also knows
// its row storage (and through it its grid and row), its column, its own
// style and how it inherits style from its row, its column and the grid, its
// notes, and the hooks through which the grid reads, writes and routes input
// to it. Cells are windowless: the grid calls their handlers directly.
//
// Layout: the value's 48 bytes (its spare tail holding the three flag
// bytes and the column) and two pointers: an empty cell is 64 bytes, taken
// from the small-object pools. The own style, the merged region, the image
// index and the user's data pointer, which a cell of a long plain sheet
// lacks, live in a small side record made when one of them is first set.

#include "GxArea.h"
#include "GxGridCursors.h"
#include "GxSet.h"
#include "GxStyleRecord.h"
#include "GxValue.h"
#include "VclKeys.h"

#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <typeinfo>

class QFont;
class QVariant;
class QWidget;
class TCells;
class TGqGridRow;
class TGxBaseCellGroup;
class TGxCanvas;
class TGxCell;
class TGxCustomGrid;
class TGxGridStyle;
class TUnion;
struct TGxRecognisedInput;
enum TGxGridPasteMode : std::uint8_t;

enum TGxCellPropState : std::uint8_t { cpsHasName, cpsBindFieldName, cpsHasPostil, cpsParentFont };
using TGxCellPropStates = TGxSet<TGxCellPropState>;
enum TGxCellValueState : std::uint8_t { gxsReset, gxsLoaded, gxsModified };

// A cell kind: its name and how the grid makes one. The same kind is the
// same object, so kinds compare by address.
class TGxCellClass
{
public:
    explicit TGxCellClass(QString AName) : FName(std::move(AName)) {}
    virtual ~TGxCellClass() = default;
    TGxCellClass(const TGxCellClass &) = delete;
    TGxCellClass &operator=(const TGxCellClass &) = delete;

    const QString &Name() const { return FName; }
    // A new cell of this kind in AContainer at ACol; InitCell already sees
    // its grid.
    std::unique_ptr<TGxCell> CreateForGrid(TGqGridRow &AContainer, std::int32_t ACol) const;
    virtual bool IsClassOf(const TGxCell &ACell) const = 0;

protected:
    virtual std::unique_ptr<TGxCell> NewInstance() const = 0;

private:
    QString FName;
};

template <class TCell> class TGxCellClassOf : public TGxCellClass
{
public:
    using TGxCellClass::TGxCellClass;
    bool IsClassOf(const TGxCell &ACell) const override;

protected:
    std::unique_ptr<TGxCell> NewInstance() const override { return std::make_unique<TCell>(); }
};

class TGxCell : public TGxValue
{
    friend class TGxCellClass;
    friend class TGqGridRow;

public:
    TGxCell();
    ~TGxCell() override;

    // Grids hold up to millions of cells.
    static void *operator new(std::size_t ASize);
    static void operator delete(void *APointer, std::size_t ASize);

    // The plain cell kind.
    static const TGxCellClass &Class();

    TGxCustomGrid &Grid() const;
    TGqGridRow &Container() const { return *FContainer; }
    std::int32_t GetCol() const override { return FCol; }
    std::int32_t GetRow() const override;
    std::int32_t GetClientCol() const override;
    std::int32_t GetClientRow() const override;
    std::int32_t GetSheetIndex() const override;
    std::int32_t GetGlobalSheetIndex() const override;
    QPoint Coord() const { return QPoint(FCol, GetRow()); }

    bool IsFixedRowCell() const;
    bool IsFixedColCell() const;
    bool IsClientCell() const;
    bool United() const { return Union() != nullptr; }

    // The own style, made on first use from the engine's default style.
    TGxGridStyle &GetStyle();
    bool HasOwnStyle() const { return OwnStyle() != nullptr; }
    void SetStyle(const TGxGridStyle &AValue);
    bool IsDefaultStyle() const;
    // The style that decides AAttrib: own, then row, then column, then grid.
    const TGxGridStyle &GetRealStyle(TGxStyleUsedAttrib AAttrib) const;

    virtual bool CanFree() const;
    virtual bool CanModify() const;
    virtual bool CanEdit() const;
    virtual bool CanCopyValue() const { return true; }
    // False: a click on a cell that is not active only activates it.
    virtual bool AcceptFirstMouseMsg() const { return true; }
    // 0 for the plain cell; each kind answers its own number.
    virtual std::int32_t GetCellType() const { return 0; }
    virtual bool CanSelect() const;
    virtual void InitCell() {}
    virtual void Invalidate();
    virtual void Clear(bool AEditMode, bool AClearStyle);
    using TGxValue::Clear;
    // Negative, 0 or positive: numbers by value, anything else by text.
    virtual std::int32_t Compare(const TGxCell &ADest) const;

    // Every text write passes here; ADisplayText is false for typed text.
    virtual void SetDisplayText(const QString &AValue, bool ADisplayText);
    // A value reported by the grid's data model; kinds bound to one take it.
    virtual void LoadModelValue(const QVariant &) {}
    virtual QString FormatDisplayText(bool ADisplayText, TColor &AColor) const;
    QString GetDisplayText(bool ADisplayText) const;
    virtual void SetInputText(const QString &AText);
    virtual void SetEditText(const QString &AValue);
    virtual QString GetEditText() const { return GetDisplayText(false); }
    QString GetText() const override { return GetDisplayText(true); }
    void SetText(const QString &AValue) override;

    // Null, a number, a text, an integer or a Boolean (True stores -1); an
    // other type raises "can not accept value type: " and its name.
    virtual QVariant GetValue() const;
    virtual void SetValue(const QVariant &AValue);
    void SetAsDateTime(double AValue) override;
    void SetFormula(const QString &AValue) override;
    bool IsFormula() const override;
    void ValueChanged() override;
    void CheckLoad() const override;
    void Calculate();
    // Copies ACell's value; a formula keeps its references relative to
    // the cell it came from.
    void CopyValue(TGxCell &ACell);
    void CopyStyle(TGxCell &ASource);
    // Takes ACell's value and style as APasteMode says. AEditMode (a user
    // edit) changes only an editable cell, through the grid's history when
    // it has one.
    void CopyCell(TGxCell &ACell, TGxGridPasteMode APasteMode, bool AEditMode);
    void Assign(TGxCell &ASource);
    // Takes over AOld's notes, data, dependents (their formulas now read
    // this cell) and name registrations.
    void MoveExtrasFrom(TGxCell &AOld);

    QString Note() const { return GetNoteValue(QStringLiteral("@Tag")); }
    void SetNote(const QString &AValue) { SetNoteValue(QStringLiteral("@Tag"), AValue); }
    QString Hint() const { return GetNoteValue(QStringLiteral("@Hint")); }
    void SetHint(const QString &AValue) { SetNoteValue(QStringLiteral("@Hint"), AValue); }
    QString Postil() const;
    void SetPostil(const QString &AValue);
    QString RefName() const;
    // The neighbours on each side, moved to the main cell of their merged
    // region and created when needed; none past the grid's edge. Right and
    // below are seen from this cell's region (its bounds), left and above
    // from the cell itself.
    TGxCell *LeftCell() const;
    TGxCell *UpsideCell() const;
    TGxCell *RightCell() const;
    TGxCell *UndersideCell() const;
    // The cell's names in the grid's registries; a name another cell has
    // raises and changes nothing; an empty name removes the cell's entry.
    QString Name() const;
    void SetName(const QString &AValue);
    QString BindFieldName() const;
    void SetBindFieldName(const QString &AValue);
    // A cell group adding the cell, taking it out, or asking whether it is
    // the checked one (the value read as a Boolean).
    virtual void EnterGroup(TGxBaseCellGroup *) {}
    virtual void LeaveGroup() {}
    virtual bool IsGroupChecked() const { return GetAsBoolean(); }
    // Item lists: the plain cell has none, and reading or writing an item
    // raises "此单元格类型不支持该方法".
    virtual std::int32_t GetItemCount() const { return 0; }
    virtual QString GetItem(std::int32_t AIndex) const;
    virtual void SetItem(std::int32_t AIndex, const QString &AText);
    virtual void InsertItem(std::int32_t, const QString &) {}
    virtual std::int32_t AddItem(const QString &) { return -1; }
    virtual void ClearItems() {}

    std::int32_t GetImageIndex() const { return FRare ? FRare->ImageIndex : -1; }
    void SetImageIndex(std::int32_t AValue);
    virtual void ImageIndexChanged() {}
    void *Data() const { return FRare ? FRare->Data : nullptr; }
    void SetData(void *AValue);
    TGxCellPropStates PropStates() const { return TGxCellPropStates::FromBits(FPropStates); }
    void SetPropState(TGxCellPropState AState, bool AValue);
    TGxCellValueState ValueState() const { return FValueState; }
    TUnion *Union() const { return FRare ? FRare->Union : nullptr; }
    // Makes the cell the main cell of a region of ARange's size at its own
    // position (clipped to the grid); one cell or less splits its region.
    // A covered cell ignores it.
    void SetUnionRange(const QRect &ARange);
    void SetUnion(TUnion *AValue);

    // Drawing. DrawOnCanvas gives the canvas the real font (which the
    // grid's OnCellGetFont may change), then DrawContent paints the image
    // and the text. Print draws only into a non-empty rectangle.
    virtual void DrawOnCanvas(TGxCanvas &ACanvas, const QRect &ARect, const QPoint &ACoord);
    virtual void DrawContent(TGxCanvas &ACanvas, const QRect &ARect, const QPoint &ACoord);
    virtual void DrawCellText(TGxCanvas &ACanvas, const QRect &ARect, const QString &AText, TGxGridHorzAlign AHorzAlign,
                              TGxGridVertAlign AVertAlign, bool AWordWrap);
    // Draws the grid's picture at ImageIndex placed by the image alignment
    // of the real background style; nothing for an index out of range or
    // an empty entry.
    virtual void PaintImage(TGxCanvas &ACanvas, const QRect &ARect);
    void PaintText(TGxCanvas &ACanvas, const QRect &ARect, const QPoint &ACoord);
    void DrawCell(TGxCanvas &ACanvas, const QRect &ARect) { DrawOnCanvas(ACanvas, ARect, Coord()); }
    virtual void Print(TGxCanvas &ACanvas, const QRect &ARect);
    // Extra left indent of the text in pixels.
    virtual std::int32_t CalcTextIndent() const { return 0; }
    // The grid's goWrapText, or AStyle's (null: the real alignment style).
    virtual bool IsWrapText(const TGxGridStyle *AStyle = nullptr) const;
    // The real font in points, after the grid's OnCellGetFont.
    QFont RealFont() const;
    // The real background, then the grid's OnCellGetColor.
    TColor GetColor() const;
    bool IsCurrent() const;
    bool IsHotCell() const;
    bool IsFixedCornerCell() const { return IsFixedRowCell() && IsFixedColCell(); }
    // Screen pixels to the printer's, at the print zoom.
    std::int32_t ScreenToReport(std::int32_t APixels) const;

    // Windowless input: the grid calls these for the cell under the mouse
    // or the active cell.
    virtual void Enter() {}
    virtual void Exit() {}
    // Ends an edit without saving.
    virtual void CancelMode();
    virtual void MouseEnter() {}
    virtual void MouseLeave() {}
    virtual void KeyDown(int &, Qt::KeyboardModifiers) {}
    // Pointer events in viewport pixels; a double click is a press with
    // ssDouble. A press answering true keeps the grid's own handling (the
    // selection, the focus) from it.
    virtual bool MouseDown(Qt::MouseButton, plat::TShiftState, int, int) { return false; }

    // In-place editing. The grid's ShowEditor and HideEditor call BeginEdit
    // and EndEdit on the active cell; the base only keeps the grid's editing
    // flag. Editing kinds bind the editor to the control GetEditorControl
    // gives: the grid's OnGetCellEditor answer, else its default editor.
    virtual void BeginEdit(bool ASetFocus);
    virtual void EndEdit(bool ASaveCell, bool AFocusGrid);
    virtual void RelocateEditor() {}
    virtual QWidget *GetEditorControl();
    // The editor is visible and bound to this cell.
    bool IsEditing() const;
    // Keeps the open editor off parts of the cell (buttons).
    virtual void AdjustEditorRect(QRect &) {}
    // The rectangle of the cell's hint, as the editor's.
    virtual void AdjustHintRect(QRect &ARect) { AdjustEditorRect(ARect); }
    // Keys in the editor control (virtual-key codes), after the grid's own
    // hooks; a key or character set to 0 goes no further.
    virtual void EditorKeyDown(int &, plat::TShiftState) {}
    virtual void EditorKeyPress(QChar &) {}
    virtual void EditorKeyUp(int &, plat::TShiftState) {}
    // A character reached the editor control's text (not Backspace).
    virtual void EditorTextTyped(QChar &) {}
    // The grid's OnCanEditAcceptKey; false drops the character.
    virtual bool CanEditAcceptKey(QChar &AKey);
    virtual void ButtonClick();
    // Keys such as Up and Down that the cell keeps from the grid's moves.
    virtual bool WantSpecialKey(int) const { return false; }
    // A character typed while the grid (not an editor) has the focus.
    virtual void KeyPress(QChar &) {}
    virtual void MouseMove(plat::TShiftState, int, int) {}
    virtual void MouseUp(Qt::MouseButton, plat::TShiftState, int, int) {}
    // While captured, every mouse event of the grid goes to this cell.
    void SetMouseCapture(bool ACapture);
    // True with the cursor the cell wants at the point.
    virtual bool GetCursor(int, int, TCursor &) const { return false; }
    // The on-screen rectangle of the cell (its merged region).
    QRect GetViewRect() const;

protected:
    void FormulaChanged() override;
    TGxFormulaCode *CreateFormulaCode(const QString &AFormula, TGxFormulaCode *AOldCode) override;
    void FreeFormulaCode(TGxFormulaCode *ACode) override;

private:
    void Create(TGqGridRow &AContainer, std::int32_t ACol);
    QString FormatNumberText(long double AValue, TColor &AColor) const;
    void WrapForLineBreaks();
    void StoreRecognised(const TGxRecognisedInput &AInput);
    // The parent a still-default own style starts from.
    TGxGridStyle *ParentStyle() const;

    struct TRareFields
    {
        static void *operator new(std::size_t ASize);
        static void operator delete(void *APointer, std::size_t ASize);

        std::unique_ptr<TGxGridStyle> Style;
        TUnion *Union = nullptr;
        void *Data = nullptr;
        std::int32_t ImageIndex = -1;
    };
    TRareFields &RareFields();
    TGxGridStyle *OwnStyle() const { return FRare ? FRare->Style.get() : nullptr; }

    // Three flag bytes and the column first: they sit in the value's spare tail.
    std::uint8_t FPropStates = 0;
    TGxCellValueState FValueState = gxsReset;
    bool FIsValueChangFiring = false;
    std::int32_t FCol = 0;
    TGqGridRow *FContainer = nullptr;
    std::unique_ptr<TRareFields> FRare;
};

// Defined here, where the cell's type is complete (typeid needs it).
template <class TCell> bool TGxCellClassOf<TCell>::IsClassOf(const TGxCell &ACell) const
{
    return typeid(ACell) == typeid(TCell);
}
