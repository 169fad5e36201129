#pragma once
// The floating window of the batch import of forms that shows a source
// worksheet with the offending cell marked: a tool window of 533 × 400
// pixels that stays on top, translucent (opacity 150 of 255), its grid
// filling it. Closing only hides it. Grid coordinates are the worksheet's
// plus 1 (the grid's header row and column). Main thread only.

#include <QtWidgets/QWidget>

class TOrviExcelSheet;
class TVornDataGrid;

class TExcelSheetView : public QWidget
{
    Q_OBJECT
public:
    static constexpr double Opacity = 150.0 / 255.0;
    static constexpr std::uint32_t MarkColor = 0x0000FF;

    // Centred on AOwner when shown.
    explicit TExcelSheetView(QWidget *AOwner);
    ~TExcelSheetView() override;

    // Renders ASheet unless it is the one shown, captions the window
    // "工作表【<name>】" and shows it.
    void ShowSheet(const TOrviExcelSheet &ASheet);
    // The cell turns red and is selected; nothing for a column or row of −1.
    void MarkCell(int ACol, int ARow);

    TVornDataGrid &Grid() const { return *FGrid; }
    const TOrviExcelSheet *Sheet() const { return FSheet; }

private:
    void NewGrid();

    TVornDataGrid *FGrid = nullptr;
    const TOrviExcelSheet *FSheet = nullptr;
};
