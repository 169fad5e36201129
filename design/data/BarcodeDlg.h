#pragma once
// "条形码": a designer tries a field's barcode settings (test mode), or a
// form's user types a barcode cell's data (data mode). The preview is a
// picture the platform server makes, fetched through the page service
// and kept by the process's attachment buffer; the fetch waits at most
// 10 s under a busy cursor, a time-out showing as a server failure does.
// Main thread only; modal.

#include "OrviBizPageServiceView.h"

#include <chrono>

class QCheckBox;
class QComboBox;
class QImage;
class QLabel;
class QLineEdit;
class QPushButton;
class TOrviBarcodeTypeInfo;
struct TOrviBarCodeBuildInfo;

class TBarcodeDlg : public TOrviBizPageServiceView
{
    Q_OBJECT
public:
    static constexpr std::chrono::seconds BarcodeWaitLimit{10};

    explicit TBarcodeDlg(QWidget *AOwner = nullptr);
    ~TBarcodeDlg() override;

    // Data mode: the type is fixed; on OK ABarcode becomes the trimmed
    // data, which may be empty. True on OK.
    static bool Execute(const TOrviBizPageService &ABizPageService, const TOrviBarcodeTypeInfo &ABarcodeTypeInfo,
                        QString &ABarcode);
    // Test mode: the record's settings are tried; on OK the record takes
    // the dialog's values. True on OK.
    static bool Test(const TOrviBizPageService &ABizPageService, TOrviBarCodeBuildInfo &ABarcodeBuildInfo);

protected:
    void resizeEvent(QResizeEvent *AEvent) override;

private:
    void CreateControls();
    void ConnectControls();
    // Grows the preview (and the dialog) for a barcode that is higher than it.
    void FitPreviewHeight(int AHeightMM);
    void TakeValues(TOrviBarCodeBuildInfo &AInfo);
    bool CheckValues(bool IsCheckData);
    bool FailValue(QLineEdit *AEdit, const QString &AHint);
    // "生成条形码": the picture of the values, or the server's message.
    void BuildBarcode();
    void ShowPicture(const QImage &APicture);
    void Confirm();

    bool FIsTest = false;
    int FBarCodeHeight = 0;

    QComboBox *cbbBarcodeType = nullptr;
    QLineEdit *edtData = nullptr;
    QLineEdit *edtModuleWidth = nullptr;
    QLineEdit *edtDPI = nullptr;
    QLineEdit *edtHeight = nullptr;
    QCheckBox *chkShowText = nullptr;
    QPushButton *btnBuild = nullptr;
    QWidget *pnlPreview = nullptr;
    QLabel *imgBarcode = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;
};

// Makes the dialog the editor of the forms' barcode cells.
void RegisterBarcodeDlg();
