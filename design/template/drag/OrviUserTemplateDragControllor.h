#pragma once
// Drag and drop of tables and fields on the template designer's sheets.
// The design view hands the grid's three selection-drag events to the
// controller. For the dragged range it works out what the range holds
// (blank cells, master fields, fields of one detail table, one whole table,
// several tables), snaps the target to merged cells and to the source's
// shape, decides whether the target may receive it, and on the drop records
// one captioned step of the command facade that moves the cells with the
// template's field positions and table ranges. A range without fields or
// tables is left to the grid's own move. Every step reports a short hint.
//
// Ranges are the grid's inclusive ones. Refusals are hints; inconsistencies
// of the model raise and reach the view's handling, with the drag released
// and nothing recorded. Main thread only.

#include <QtCore/QRect>
#include <QtCore/QString>

#include <functional>
#include <memory>

class TGxCustomDataGrid;
class TGxCustomGrid;
class TOrviAreaTableInfo;
class TOrviDragArea;
class TOrviSheetInfoList;
class TOrviUserTemplate;
class TOrviUserTemplateCommandHelper;

using TOrviGetHint = std::function<void(const QString &AHint)>;

// What the controller and its drag areas share: the layout's sheets, the
// template and the facade, all borrowed.
class TTOrviUserTemplateDragBase
{
public:
    TTOrviUserTemplateDragBase(TOrviUserTemplate *ATemplate, const TOrviSheetInfoList *ASheetInfoList,
                               TOrviUserTemplateCommandHelper *ACommandHelper);
    virtual ~TTOrviUserTemplateDragBase() = default;
    TTOrviUserTemplateDragBase(const TTOrviUserTemplateDragBase &) = delete;
    TTOrviUserTemplateDragBase &operator=(const TTOrviUserTemplateDragBase &) = delete;

    virtual void Init(TOrviUserTemplate *ATemplate, TOrviUserTemplateCommandHelper *ACommandHelper);

protected:
    const TOrviSheetInfoList *SheetInfoList() const { return FSheetInfoList; }
    TOrviUserTemplate &Template() const { return *FTemplate; }
    TOrviUserTemplateCommandHelper &CommandHelper() const { return *FCommandHelper; }

private:
    const TOrviSheetInfoList *FSheetInfoList;
    TOrviUserTemplate *FTemplate = nullptr;
    TOrviUserTemplateCommandHelper *FCommandHelper = nullptr;
};

class TOrviUserTemplateDragControllor : public TTOrviUserTemplateDragBase
{
public:
    TOrviUserTemplateDragControllor(TOrviUserTemplate *ATemplate, const TOrviSheetInfoList *ASheetInfoList,
                                    TOrviUserTemplateCommandHelper *ACommandHelper);
    ~TOrviUserTemplateDragControllor() override;

    // Another template in the same view; a drag in progress is released.
    void Init(TOrviUserTemplate *ATemplate, TOrviUserTemplateCommandHelper *ACommandHelper) override;

    // The grid's events: a new target during the drag (may be snapped),
    // whether it is accepted, and the drop (Handled: the grid must not move
    // the cells itself).
    void DoSelectionCalcDragDestRange(TGxCustomGrid *Sender, QRect &ADestRange);
    void DoSelectionDragMove(TGxCustomGrid *Sender, const QRect &ADestRange, bool &Accept);
    void DoSelectionDragDrop(TGxCustomGrid *Sender, const QRect &ADestRange, bool &Handled);
    // The current drag area's snapping; nothing without a drag in progress.
    void CalcDragDestRange(QRect &ASortDestRange);
    // After a save and on a key in the sheet.
    void CancelDrag();

    TOrviGetHint OnHint;

private:
    void ChooseDragArea(TGxCustomDataGrid &AGrid, const QRect &ARange);
    std::unique_ptr<TOrviDragArea> CreateDragArea(TGxCustomDataGrid &AGrid) const;
    template <class TArea>
    std::unique_ptr<TOrviDragArea> MakeArea(TGxCustomDataGrid &AGrid) const;
    void Hint(const QString &AHint) const;

    std::unique_ptr<TOrviDragArea> FDragArea;
    std::unique_ptr<TOrviAreaTableInfo> FSrcAreaTableInfo;
};
