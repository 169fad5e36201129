#pragma once
// "扩展属性": the settings of the current field's extended cell type. A
// barcode field has its type, module width, DPI and title, tried in the
// barcode dialog at the height of the field's cell; a QR-code field its
// error level, quiet zone and model version, with a preview of a test
// text. Rich text and attachments have no settings.

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QWidget;
class TOrviBarcodeTypeInfo;
class TOrviFieldMap;
class TOrviQRCodeTypeInfo;
class TTableMapFieldPages;

class TTableMapExTypePage
{
public:
    TTableMapExTypePage(TTableMapFieldPages &APages, QTabWidget &APageControl);
    ~TTableMapExTypePage();

    QWidget &Page() const { return *FPage; }
    void Refresh(const TOrviFieldMap *AField);

private:
    void CreateBarcodePage();
    void CreateQRCodePage();
    void ConnectBarcodeControls();
    void ConnectQRCodeControls();
    void ShowBarcode(const TOrviBarcodeTypeInfo &AInfo);
    void ShowQRCode(const TOrviQRCodeTypeInfo &AInfo);
    void DrawPreview();
    void TestBarcode(TOrviFieldMap &AField, TOrviBarcodeTypeInfo &AInfo);
    // The height in millimetres of the field's cell on the sheet; 10 without one.
    int CellHeightMM(const TOrviFieldMap &AField) const;

    TTableMapFieldPages &FPages;
    std::unique_ptr<QWidget> FPage;
    QLabel *lblExcellType = nullptr;
    QStackedWidget *pgcExCellType = nullptr;
    QWidget *tsBarcode = nullptr;
    QWidget *tsQRCode = nullptr;
    QWidget *tsRichView = nullptr;
    QWidget *tsAttachment = nullptr;
    QWidget *tsNone = nullptr;
    QComboBox *cbbBarcodeType = nullptr;
    QLineEdit *edtModuleWidth = nullptr;
    QLineEdit *edtBarcodeDPI = nullptr;
    QCheckBox *chkShowBarcodeText = nullptr;
    QPushButton *btnBarcodeTest = nullptr;
    QComboBox *cbbErrorLevel = nullptr;
    QComboBox *cbbQuietZone = nullptr;
    QComboBox *cbbModelVersion = nullptr;
    QLineEdit *edtQRTestText = nullptr;
    QLabel *imgQRPreview = nullptr;
};
