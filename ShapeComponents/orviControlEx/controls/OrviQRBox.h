#pragma once
// A QR code printed from a text, usually the bound field's value: the
// encoder (quiet zone 0, version 3 and level M for a new box) gives the
// matrix, and painting scales it into the content box by the smaller of
// the two factors, at the top left, dark modules only (a module is never
// smaller than 1). A colour without alpha paints nothing. Changing the
// text, version, level or colour repaints but never resizes the box.

#include "OrviCustomPrintCls.h"

#include <memory>

class TQRCodeEncoder;

class TOrviQRBox : public TOrviCustomPrintControl
{
public:
    static const TGxShapeClass &ClassRecord();
    const TGxShapeClass &ShapeClass() const override { return ClassRecord(); }

    TOrviQRBox();
    ~TOrviQRBox() override;

    QString Text() const;
    void SetText(const QString &AValue);
    int ModelVersion() const;
    void SetModelVersion(int AValue);
    TQRErrorLevel ErrorLevel() const;
    void SetErrorLevel(TQRErrorLevel AValue);
    TOrviColor Color() const { return FColor; }
    void SetColor(TOrviColor AValue);
    const TQRCodeEncoder &QRCode() const { return *FQRCode; }

    void InitDefault() override;
    void Assign(TGxShape *ASource) override;
    void RegisterClass(IClassInfoRegister *AInfo) override;
    TOrviVariant GetPropertyValue(const QString &AName) override;
    void SetPropertyValue(const QString &AName, const TOrviVariant &AValue) override;
    TOrviVariant GetValue() override { return TOrviVariant(Text()); }
    void SetValue(const TOrviVariant &AValue) override { SetText(OrviVarToStr(AValue, QString())); }

protected:
    void PaintControl(TOrviCanvas *ACanvas) override;
    void DoSaveToJson(const plat::JsonPtr &AJson) override;
    void DoLoadFromJson(const plat::JsonPtr &AJson) override;

private:
    std::unique_ptr<TQRCodeEncoder> FQRCode;
    TOrviColor FColor = 0xFF000000;
};
