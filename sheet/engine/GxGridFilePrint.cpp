// A data grid's page setup in its sheet block: the page margin, report
// title, page header and footer, print range and page setup records. Fonts
// and alignments of the titles and header texts travel as XF records.

#include "GxGridFile.h"

#include "GxCustomDataGrid.h"
#include "GxFont.h"
#include "GxGridStyle.h"
#include "GxPageColontitle.h"
#include "GxReportTitle.h"
#include "GxSheetRecords.h"
#include "GxWorkbook.h"
#include "VornSheetPageSetup.h"

namespace GxGridFilePrint {

using TField = TGxPrintRangeRecord::TField;

template<class TRecord, class TFunc>
void ForEachRecord(const TGxRecordList &AList, TFunc AFunc)
{
    for (int i = 0; i < AList.Count(); ++i)
        if (const auto *record = dynamic_cast<const TRecord *>(AList.GetItem(i)))
            AFunc(*record);
}

std::unique_ptr<TGxPageMarginRecord> MarginRecord(const TGxCustomPageSetup &ASetup)
{
    const TGxPageMargins &margins = ASetup.Margins();
    auto record = std::make_unique<TGxPageMarginRecord>();
    record->SetTopMargin(margins.GetByIndex(msTop));
    record->SetBottomMargin(margins.GetByIndex(msBottom));
    record->SetLeftMargin(margins.GetByIndex(msLeft));
    record->SetRightMargin(margins.GetByIndex(msRight));
    record->SetHeaderMargin(margins.GetByIndex(msHeader));
    record->SetFooterMargin(margins.GetByIndex(msFooter));
    record->SetCenterHorzAlign(ASetup.CenterHorzAlign);
    record->SetCenterVertAlign(ASetup.CenterVertAlign);
    return record;
}

void ReadMargins(const TGxPageMarginRecord &ARecord, TGxCustomPageSetup &ASetup)
{
    TGxPageMargins &margins = ASetup.Margins();
    margins.SetByIndex(msLeft, ARecord.LeftMargin());
    margins.SetByIndex(msTop, ARecord.TopMargin());
    margins.SetByIndex(msRight, ARecord.RightMargin());
    margins.SetByIndex(msBottom, ARecord.BottomMargin());
    margins.SetByIndex(msHeader, ARecord.HeaderMargin());
    margins.SetByIndex(msFooter, ARecord.FooterMargin());
    ASetup.CenterHorzAlign = ARecord.CenterHorzAlign();
    ASetup.CenterVertAlign = ARecord.CenterVertAlign();
}

// The twelve numbers in the record's field order.
constexpr std::int32_t TGxPrintGridRange::*RangeFields[] = {
    &TGxPrintGridRange::TopRow,           &TGxPrintGridRange::RowCount,
    &TGxPrintGridRange::LeftCol,          &TGxPrintGridRange::ColCount,
    &TGxPrintGridRange::TopTitleRow,      &TGxPrintGridRange::TopTitleRowCount,
    &TGxPrintGridRange::LeftTitleCol,     &TGxPrintGridRange::LeftTitleColCount,
    &TGxPrintGridRange::BottomTitleRow,   &TGxPrintGridRange::BottomTitleRowCount,
    &TGxPrintGridRange::RightTitleCol,    &TGxPrintGridRange::RightTitleColCount,
};

// Selection, bottom and right title flags are not stored.
std::unique_ptr<TGxPrintRangeRecord> RangeRecord(const TGxPrintGridRange &ARange)
{
    std::uint8_t flags = 0;
    if (ARange.IsPrintAll())
        flags |= prfPrintAll;
    if (ARange.IsPrintTopTitleRowInFirstPage)
        flags |= prfTopTitleRowInFirstPage;
    if (ARange.IsPrintLeftTitleColInFirstPage)
        flags |= prfLeftTitleColInFirstPage;
    auto record = std::make_unique<TGxPrintRangeRecord>(flags);
    for (std::size_t i = 0; i < std::size(RangeFields); ++i)
        record->SetField(TField(i), ARange.*RangeFields[i]);
    return record;
}

void ReadRange(const TGxPrintRangeRecord &ARecord, TGxPrintGridRange &ARange)
{
    ARange.SetIsPrintAll(ARecord.IsPrintAll());
    for (std::size_t i = 0; i < std::size(RangeFields); ++i)
        ARange.*RangeFields[i] = ARecord.Field(TField(i));
    ARange.IsPrintTopTitleRowInFirstPage = ARecord.IsPrintTopTitleRowInFirstPage();
    ARange.IsPrintLeftTitleColInFirstPage = ARecord.IsPrintLeftTitleColInFirstPage();
}

// Row and column counts, printing errors and notes are not the grid's.
std::unique_ptr<TGxPageSetupRecord> SetupRecord(const TGxCustomPageSetup &ASetup)
{
    auto record = std::make_unique<TGxPageSetupRecord>(std::uint16_t(ASetup.PaperSize), std::uint16_t(ASetup.Zoom),
                                                       ASetup.StartPageNumber);
    record->SetPrintPagesInRows(false);
    record->SetOrientationPortrait(ASetup.Orientation == poPortrait);
    record->SetMonochrome(ASetup.Monochrome);
    record->SetDraftquality(ASetup.IsDraftQuality);
    record->SetPrintCellNotes(false);
    record->SetUseStartPageNumber(ASetup.StartPageNumber != 1);
    record->SetPrintError(0);
    record->SetPrint3DControls(ASetup.IsPrint3DControls);
    record->SetPrintAllCells(ASetup.IsPrintAllCells);
    record->SetPrintBackground(ASetup.IsPrintBackground);
    record->SetPaperWidth(ASetup.PaperWidthMM);
    record->SetPaperHeight(ASetup.PaperHeightMM);
    record->SetPageRowCount(ASetup.PageRowCount);
    record->SetPageColCount(ASetup.PageColCount);
    record->SetGridLineTwips(std::uint16_t(ASetup.GridLineTwips));
    record->SetAutoPageHeight(ASetup.IsAutoPageHeight);
    record->SetFitGridToPageWidth(ASetup.IsFitGridToPageWidth);
    record->SetExtendGridToPageHeidht(ASetup.IsExtendGridToPageHeidht);
    record->SetPrintGridLines(ASetup.IsPrintGridLines);
    record->SetPrintGridBorders(ASetup.IsPrintGridBorders);
    return record;
}

void ReadSetup(const TGxPageSetupRecord &ARecord, TGxCustomPageSetup &ASetup)
{
    ASetup.Orientation = ARecord.OrientationPortrait() ? poPortrait : poLandscape;
    ASetup.Monochrome = ARecord.Monochrome();
    ASetup.SetZoom(ARecord.ZoomFactor());
    ASetup.StartPageNumber = ARecord.UseStartPageNumber() ? ARecord.StartPageNumber() : 1;
    ASetup.IsDraftQuality = ARecord.Draftquality();
    ASetup.IsPrint3DControls = ARecord.Print3DControls();
    ASetup.IsPrintAllCells = ARecord.PrintAllCells();
    ASetup.IsPrintBackground = ARecord.PrintBackground();
    ASetup.SetPaperSize(ARecord.PaperSize());
    ASetup.PaperWidthMM = ARecord.PaperWidth();
    ASetup.PaperHeightMM = ARecord.PaperHeight();
    ASetup.PageRowCount = ARecord.PageRowCount();
    ASetup.PageColCount = ARecord.PageColCount();
    ASetup.GridLineTwips = ARecord.GridLineTwips();
    ASetup.IsAutoPageHeight = ARecord.AutoPageHeight();
    ASetup.IsFitGridToPageWidth = ARecord.FitGridToPageWidth();
    ASetup.IsExtendGridToPageHeidht = ARecord.ExtendGridToPageHeidht();
    ASetup.IsPrintGridLines = ARecord.PrintGridLines();
    ASetup.IsPrintGridBorders = ARecord.PrintGridBorders();
}

// The XF of a style drawn in a font of its own.
int FontXF(TGxGridFile &AFile, const TGxGridStyle &AStyle, const TGxFont &AFont)
{
    TGxGridStyle style(AStyle);
    style.Font().Assign(AFont);
    return AFile.AddFontXF(style);
}

// The font of an XF, given to AFont; answers the XF's horizontal alignment.
TGxGridHorzAlign ReadFontXF(TGxGridFile &AFile, int AXF, TGxFont &AFont)
{
    TGxGridStyle style;
    AFile.ApplyXF(style, false, AXF);
    AFont.Assign(style.Font());
    return style.HorzAlign();
}

void WriteTitles(TGxGridFile &AFile, const TGxReprotTitles &ATitles, TGxRecordList &AList)
{
    for (int i = 0; i < ATitles.Count(); ++i) {
        const TGxReportTitle &title = ATitles.GetItem(i);
        TGxGridStyle style;
        style.SetHorzAlign(title.Align);
        const auto xf = std::uint16_t(FontXF(AFile, style, title.Font()));
        AList.Add(std::make_unique<TGxReportTitleRecord>(title.Caption, xf, title.Height, title.PrintOnAllPages));
    }
}

void ReadTitles(TGxGridFile &AFile, const TGxRecordList &AList, TGxReprotTitles &ATitles)
{
    ATitles.Clear();
    ForEachRecord<TGxReportTitleRecord>(AList, [&](const TGxReportTitleRecord &ARecord) {
        TGxReportTitle &title = ATitles.Add();
        title.Caption = ARecord.Caption();
        title.Height = ARecord.Height();
        title.PrintOnAllPages = ARecord.PrintOnAllPages();
        title.Align = ReadFontXF(AFile, ARecord.XF(), title.Font());
    });
}

template<class TRecord>
void WriteColontitles(TGxGridFile &AFile, const TGxPageColontitles &AItems, TGxRecordList &AList)
{
    for (int i = 0; i < AItems.Count(); ++i) {
        const TGxPageColontitle &item = AItems.GetItem(i);
        AList.Add(std::make_unique<TRecord>(item.Caption, std::uint16_t(FontXF(AFile, item.Style(), item.Font())),
                                            item.Row, item.Col, item.Height, item.PrintOnAllPages));
    }
}

void ReadColontitles(TGxGridFile &AFile, const TGxRecordList &AList, TGxPageColontitles &AItems)
{
    AItems.Clear();
    ForEachRecord<TGxBasePageHeaderFooterRecord>(AList, [&](const TGxBasePageHeaderFooterRecord &ARecord) {
        TGxPageColontitle &item = AItems.Add();
        item.Caption = ARecord.Caption();
        item.Height = ARecord.Height();
        item.Row = ARecord.Row();
        item.Col = ARecord.Col();
        item.PrintOnAllPages = ARecord.PrintOnAllPages();
        item.SetHorzAlign(ReadFontXF(AFile, ARecord.XF(), item.Font()));
    });
}

} // namespace GxGridFilePrint

void TGxGridFile::WritePrintSettings(TGxCustomGrid &AGrid, TGxWorkSheet &ASheet)
{
    using namespace GxGridFilePrint;
    const auto *dataGrid = dynamic_cast<const TGxCustomDataGrid *>(&AGrid);
    if (!dataGrid)
        return;
    const TVornSheetPageSetup &setup = dataGrid->PageSetup();
    ASheet.SetPageMargin(MarginRecord(setup));
    WriteTitles(*this, setup.ReportTitles(), ASheet.ReportTitleList());
    WriteColontitles<TGxPageHeaderRecord>(*this, setup.PageHeader(), ASheet.PageHeaderList());
    WriteColontitles<TGxPageFooterRecord>(*this, setup.PageFooter(), ASheet.PageFooterList());
    ASheet.SetPrintRange(RangeRecord(setup.PrintRange()));
    ASheet.SetPageSetup(SetupRecord(setup));
}

// Missing margin, range or setup records leave those settings; the title,
// header and footer lists are always rebuilt from their records.
void TGxGridFile::ReadPrintSettings(TGxCustomGrid &AGrid, TGxWorkSheet &ASheet)
{
    using namespace GxGridFilePrint;
    auto *dataGrid = dynamic_cast<TGxCustomDataGrid *>(&AGrid);
    if (!dataGrid)
        return;
    TVornSheetPageSetup &setup = dataGrid->PageSetup();
    if (const TGxPageMarginRecord *margins = ASheet.PageMargin())
        ReadMargins(*margins, setup);
    ReadTitles(*this, ASheet.ReportTitleList(), setup.ReportTitles());
    ReadColontitles(*this, ASheet.PageHeaderList(), setup.PageHeader());
    ReadColontitles(*this, ASheet.PageFooterList(), setup.PageFooter());
    if (const TGxPrintRangeRecord *range = ASheet.PrintRange())
        ReadRange(*range, setup.PrintRange());
    if (const TGxPageSetupRecord *record = ASheet.PageSetup())
        ReadSetup(*record, setup);
}

