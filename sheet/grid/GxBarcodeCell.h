#pragma once
// The barcode cell shows its text as a barcode centred in the cell, the
// code text (or the symbology's name) under the bars; its text is edited
// like a text cell's. A text the symbology cannot carry shows "出错了:" and
// the reason instead. TOrviBarcodeCellHelper makes a form field's cell one.

#include "GxStdCells.h"
#include "OrviCellHelper.h"

// The symbologies a form field can name.
enum TBarcodeType : std::uint8_t { bcCode39, bcCode128A, bcCode128B, bcCode128C, bcCodeCodabar, bcDataMatrix };
// The text under the bars: none, the code, the symbology's name, or both.
enum TBarcodeOption : std::uint8_t { bcoNone, bcoCode, bcoTyp, bcoBoth };

class TGxBarcodeCell : public TGxBaseEditCell
{
public:
    static const TGxCellClass &Class();

    // The narrowest bar in millimetres; one screen pixel at first.
    float ModulMM() const { return FModulMM; }
    void SetModulMM(float AValue);
    TBarcodeType BarcodeType() const { return FBarcodeType; }
    void SetBarcodeType(TBarcodeType AValue);
    TBarcodeOption ShowText() const { return FShowTextOption; }
    void SetShowText(TBarcodeOption AValue);

    void InitCell() override;
    // Nothing for an empty text.
    void DrawContent(TGxCanvas &ACanvas, const QRect &ARect, const QPoint &ACoord) override;

private:
    float FModulMM = 0;
    TBarcodeType FBarcodeType = bcCode128B;
    TBarcodeOption FShowTextOption = bcoCode;
};

// What a form field's barcode type gives its cell.
struct TOrviBarcodeCellParams
{
    QString Caption;
    float ModualWidth = 0.5F;
    TBarcodeOption ShowText = bcoCode;
    QString BarcodeType = QStringLiteral("CODE39");
};

class TOrviBarcodeCellHelper
    : public TOrviCellHelper<TOrviBarcodeCellHelper, TGxBarcodeCell, TOrviBarcodeCellParams>
{
public:
    using TOrviCellHelper::InitCell;
    // Makes the cell at (ACol, ARow) a barcode cell with the field's
    // settings. A type name other than "CODE39", "CODE128", "CODE128A",
    // "CODE128B", "CODE128C", "CODABAR" and "DATAMATRIX" (exactly) raises
    // "目标数据项[<caption>], 不支持扩展类型[<name>], 请联系设计人员检查!", the
    // module width and the text option already set.
    static TGxBarcodeCell &InitCell(TGxCustomGrid &AGrid, std::int32_t ACol, std::int32_t ARow,
                                    const TOrviBarcodeCellParams &AField);
};
