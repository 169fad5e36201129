/*
 * Builds a modal dialog in one of two modes, told apart by FIsTest, and previews a barcode picture
 * fetched through the page service. Execute and Test are the entry points: they create the dialog
 * on the stack, fill its boxes, run it and copy values back on OK, so a cancelled dialog leaves
 * the caller's data as it was. TakeValues is the one place where boxes become a build record,
 * shared by the preview and by Test. CheckValues guards both the build button and OK, with
 * stricter rules for a build.
 */
#include "BarcodeDlg.h"

#include "DataKeyFilter_p.h"
#include "FormatSettings.h"
#include "OrviAttachmentBuffer.h"
#include "OrviExCellTypeInfo.h"
#include "OrviImageUtils.h"
#include "OrviMessageLayer.h"
#include "OrviUserFormGridCell.h"
#include "OrviViewUtils.h"
#include "Screen.h"
#include "WidgetKit.h"

#include <QtCore/QBuffer>
#include <QtCore/QScopeGuard>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <cmath>

namespace BarcodeDlgP {

constexpr int DialogWidth = 464;
constexpr int PanelLeft = 15;
constexpr int PanelTop = 108;
constexpr int PanelWidth = 433;
constexpr int PanelHeight = 137;
constexpr int ButtonsHeight = 50;
// Dialog height in data mode. The preview starts at 108, so little of it fits in this height.
constexpr int DataModeHeight = 128;
// Pictures narrower than this keep the standard width.
constexpr int WidePicture = 445;

template <class TControl>
TControl *Placed(QWidget &AParent, const char *AName, const QRect &AGeometry)
{
    auto *control = WidgetKit::Named<TControl>(AParent, AName);
    control->setGeometry(AGeometry);
    return control;
}

void AddLabel(QWidget &AParent, const QString &ACaption, int ALeft, int ATop)
{
    auto *label = new QLabel(ACaption, &AParent);
    label->move(ALeft, ATop + 3);
}

// Exception is the library's own class and carries a QString; other standard exceptions give
// what(), read as UTF-8.
QString MessageOf(const std::exception &E)
{
    const auto *own = dynamic_cast<const Exception *>(&E);
    return own ? own->Message() : QString::fromUtf8(E.what());
}

// Gives 0 for an empty box, for text that is no number and for a value beyond int, so a caller
// that must tell empty from 0 has to test the text first, as CheckValues does.
int IntegerOf(const QLineEdit &AEdit)
{
    return AEdit.text().trimmed().toInt();
}

} // namespace BarcodeDlgP

TBarcodeDlg::TBarcodeDlg(QWidget *AOwner) : TOrviBizPageServiceView(AOwner)
{
    setWindowTitle(QStringLiteral("条形码"));
    CreateControls();
    ConnectControls();
    resize(BarcodeDlgP::DialogWidth, BarcodeDlgP::PanelTop + BarcodeDlgP::PanelHeight + BarcodeDlgP::ButtonsHeight);
}

TBarcodeDlg::~TBarcodeDlg() = default;

void TBarcodeDlg::CreateControls()
{
    using namespace BarcodeDlgP;
    AddLabel(*this, QStringLiteral("条码:"), 15, 12);
    cbbBarcodeType = Placed<QComboBox>(*this, "cbbBarcodeType", QRect(70, 12, 150, 22));
    QStringList types;
    TOrviBarCodeDefineHelper::GetSupportBarCodeTypeList(types);
    cbbBarcodeType->addItems(types);
    AddLabel(*this, QStringLiteral("数据:"), 235, 12);
    edtData = Placed<QLineEdit>(*this, "edtData", QRect(280, 12, 168, 22));
    AddLabel(*this, QStringLiteral("模块宽度:"), 15, 44);
    edtModuleWidth = Placed<QLineEdit>(*this, "edtModuleWidth", QRect(80, 44, 56, 22));
    edtModuleWidth->setText(QStringLiteral("0.5"));
    AddLabel(*this, QStringLiteral("mm"), 140, 44);
    AddLabel(*this, QStringLiteral("DPI:"), 176, 44);
    edtDPI = Placed<QLineEdit>(*this, "edtDPI", QRect(210, 44, 50, 22));
    edtDPI->setText(QStringLiteral("72"));
    edtDPI->setEnabled(false);
    AddLabel(*this, QStringLiteral("预设高度:"), 276, 44);
    edtHeight = Placed<QLineEdit>(*this, "edtHeight", QRect(340, 44, 56, 22));
    AddLabel(*this, QStringLiteral("mm"), 400, 44);
    chkShowText = Placed<QCheckBox>(*this, "chkShowText", QRect(15, 76, 120, 22));
    chkShowText->setText(QStringLiteral("显示标题"));
    btnBuild = Placed<QPushButton>(*this, "btnBuild", QRect(328, 76, 120, 24));
    btnBuild->setText(QStringLiteral("生成条形码"));
    pnlPreview = Placed<QWidget>(*this, "pnlPreview", QRect(PanelLeft, PanelTop, PanelWidth, PanelHeight));
    imgBarcode = Placed<QLabel>(*pnlPreview, "imgBarcode", QRect(0, 0, PanelWidth, PanelHeight));
    imgBarcode->setAlignment(Qt::AlignCenter);
    btnOK = Placed<QPushButton>(*this, "btnOK", QRect(0, 0, 75, 25));
    btnOK->setText(QStringLiteral("确定"));
    btnCancel = Placed<QPushButton>(*this, "btnCancel", QRect(0, 0, 75, 25));
    btnCancel->setText(QStringLiteral("取消"));
}

void TBarcodeDlg::ConnectControls()
{
    using namespace DataKeyFilter;
    Install(*edtDPI, IsDigitKey);
    Install(*edtHeight, IsDigitKey, [this] { edtModuleWidth->setFocus(); });
    Install(*edtModuleWidth, IsDecimalKey, [this] { edtDPI->setFocus(); });
    connect(btnBuild, &QPushButton::clicked, this, [this] { BuildBarcode(); });
    connect(btnOK, &QPushButton::clicked, this, [this] { Confirm(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
}

void TBarcodeDlg::resizeEvent(QResizeEvent *AEvent)
{
    TOrviBizPageServiceView::resizeEvent(AEvent);
    // The buttons keep to the bottom right corner, above the preview.
    btnCancel->move(width() - 15 - btnCancel->width(), height() - 37);
    btnOK->move(btnCancel->x() - 10 - btnOK->width(), height() - 37);
    // In data mode the dialog is lower than the preview's bottom edge, so the buttons land on the
    // preview's area; raising them keeps them visible and clickable there.
    btnOK->raise();
    btnCancel->raise();
}

// FIsTest stays false here, so OK runs no check at all and empty data is accepted. The type box is
// locked because the caller's cell settles the type.
bool TBarcodeDlg::Execute(const TOrviBizPageService &ABizPageService, const TOrviBarcodeTypeInfo &ABarcodeTypeInfo,
                          QString &ABarcode)
{
    TBarcodeDlg dialog;
    dialog.InitBizPageService(ABizPageService);
    dialog.cbbBarcodeType->setCurrentIndex(TOrviBarCodeDefineHelper::GetBarCodeTypeIndex(ABarcodeTypeInfo.BarcodeType));
    dialog.cbbBarcodeType->setEnabled(false);
    dialog.edtData->setText(ABarcode);
    dialog.chkShowText->setChecked(ABarcodeTypeInfo.ShowText == bssCode);
    dialog.SetHeight(BarcodeDlgP::DataModeHeight);
    if (!dialog.ShowDlg())
        return false;
    ABarcode = dialog.edtData->text().trimmed();
    return true;
}

// The data box starts empty whatever Msg holds, and on OK TakeValues overwrites Msg too, with the
// trimmed trial text. OK needs a module width and a DPI, but no data and no height.
bool TBarcodeDlg::Test(const TOrviBizPageService &ABizPageService, TOrviBarCodeBuildInfo &ABarcodeBuildInfo)
{
    TBarcodeDlg dialog;
    dialog.FIsTest = true;
    dialog.InitBizPageService(ABizPageService);
    dialog.cbbBarcodeType->setCurrentIndex(TOrviBarCodeDefineHelper::GetBarCodeTypeIndex(ABarcodeBuildInfo.BarCodeType));
    dialog.edtData->clear();
    dialog.edtModuleWidth->setText(QString::number(double(ABarcodeBuildInfo.ModualWidth)));
    dialog.edtDPI->setText(QString::number(ABarcodeBuildInfo.DPI));
    dialog.edtHeight->setText(QString::number(ABarcodeBuildInfo.Height));
    dialog.chkShowText->setChecked(ABarcodeBuildInfo.ShowText == bssCode);
    dialog.FitPreviewHeight(ABarcodeBuildInfo.Height);
    if (!dialog.ShowDlg())
        return false;
    dialog.TakeValues(ABarcodeBuildInfo);
    return true;
}

// Converts millimetres to screen pixels and grows the preview only between its present height and
// 200 pixels. At 96 pixels per inch, 50 mm gives 189: the dialog grows by 189 - 137 + 10 = 62 and
// the preview becomes 199 high. 30 mm gives 113 and already fits; 60 mm gives 227 and leaves the
// sizes alone.
void TBarcodeDlg::FitPreviewHeight(int AHeightMM)
{
    const int pixels = int(std::lround(AHeightMM / 25.4 * plat::PixelsPerInch()));
    if (pixels <= pnlPreview->height() || pixels >= 200)
        return;
    // Must come before the preview is resized, since the growth is measured from the preview's old
    // height.
    SetHeight(GetHeight() + pixels - pnlPreview->height() + 10);
    pnlPreview->resize(pnlPreview->width(), pixels + 10);
    imgBarcode->resize(pnlPreview->size());
}

void TBarcodeDlg::TakeValues(TOrviBarCodeBuildInfo &AInfo)
{
    AInfo.BarCodeType = TOrviBarCodeDefineHelper::GetBarCodeTypeValue(cbbBarcodeType->currentIndex());
    AInfo.Msg = edtData->text().trimmed();
    AInfo.DPI = BarcodeDlgP::IntegerOf(*edtDPI);
    AInfo.Height = BarcodeDlgP::IntegerOf(*edtHeight);
    FBarCodeHeight = AInfo.Height;
    AInfo.ShowText = chkShowText->isChecked() ? bssCode : bssNone;
    // Text that doesn't parse as a number gives a width of 0 rather than an error; CheckValues
    // tests only for an empty box.
    AInfo.ModualWidth = float(plat::TryStrToFloat(edtModuleWidth->text(), plat::FormatSettings()).value_or(0));
}

// IsCheckData is true for a build, which needs data and a height, and false for OK. The width and
// DPI tests apply in test mode whichever button was pressed. The first failing box gets the focus
// and ends the check, so the user sees one warning at a time.
bool TBarcodeDlg::CheckValues(bool IsCheckData)
{
    if (IsCheckData && edtData->text().trimmed().isEmpty())
        return FailValue(edtData, QStringLiteral("数据为空，请输入数据"));
    if (IsCheckData && edtHeight->text().trimmed().isEmpty())
        return FailValue(edtHeight, QStringLiteral("预设高度为空!"));
    if (FIsTest && edtModuleWidth->text().trimmed().isEmpty())
        return FailValue(edtModuleWidth, QStringLiteral("模板宽度为空值!"));
    if (FIsTest && edtDPI->text().trimmed().isEmpty())
        return FailValue(edtDPI, QStringLiteral("DPI为空值!"));
    return true;
}

bool TBarcodeDlg::FailValue(QLineEdit *AEdit, const QString &AHint)
{
    AEdit->setFocus();
    ShowWarningMsg(AHint, QStringLiteral("警告"));
    return false;
}

void TBarcodeDlg::BuildBarcode()
{
    if (!CheckValues(true))
        return;
    TOrviBarCodeBuildInfo info;
    TakeValues(info);
    try {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        // The guard restores the cursor on an exception as well. Unwinding runs it before the
        // catch block, so the warning appears with the normal cursor.
        const auto restoreCursor = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
        QByteArray bytes;
        TOrviAttachmentBuffer::GetFileBuffer().GetBarCodeFile(FBizPageService, info, bytes, true, BarcodeWaitLimit);
        // The buffer reads straight from bytes, which therefore has to be declared first and
        // outlive it.
        QBuffer stream(&bytes);
        stream.open(QIODevice::ReadOnly);
        // When no picture can be loaded from the bytes, the previous preview stays on screen.
        if (const std::unique_ptr<TOrviGraphic> picture = LoadGraphicFromStream(stream))
            ShowPicture(picture->Image);
    } catch (const std::exception &E) {
        ShowWarnMsg(BarcodeDlgP::MessageOf(E), QStringLiteral("警告"));
    }
}

// Sets the widths anew for each picture, so a narrow one after a wide one brings the standard size
// back. A picture 500 wide gives a preview of 510 and a dialog of 540; one 300 wide gives 433 and
// 464. The preview's height is left as FitPreviewHeight set it.
void TBarcodeDlg::ShowPicture(const QImage &APicture)
{
    using namespace BarcodeDlgP;
    const bool isWide = APicture.width() >= WidePicture;
    pnlPreview->resize(isWide ? APicture.width() + 10 : PanelWidth, pnlPreview->height());
    imgBarcode->resize(pnlPreview->size());
    SetWidth(isWide ? APicture.width() + 40 : DialogWidth);
    imgBarcode->setPixmap(QPixmap::fromImage(APicture));
}

void TBarcodeDlg::Confirm()
{
    if (CheckValues(false))
        SetModalResult(mrOk);
}

// Installs a process-wide hook, so it has to run before a form's barcode cell is edited. The cells
// get data mode, and the hook's result is Execute's: true on OK.
void RegisterBarcodeDlg()
{
    OrviUserFormCellHooks().EditBarCode = [](const TOrviBizPageService &ABizPageService,
                                             const TOrviBarcodeTypeInfo &AType, QString &AText) {
        return TBarcodeDlg::Execute(ABizPageService, AType, AText);
    };
}
