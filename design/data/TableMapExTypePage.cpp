/*
 * Shows and edits the extended-type settings of the current field on a stack with one page per
 * type. Refresh picks the stack page from the field's type and fills the barcode or QR controls
 * from its type info. User edits run the other way: a guarded handler casts the info to the
 * expected class, changes it in place and marks the editor changed. The QR preview is redrawn from
 * the stored info, not from the combo boxes, so an edit has to be stored before the preview is
 * drawn.
 */
#include "TableMapExTypePage.h"

#include "BarcodeDlg.h"
#include "DataKeyFilter_p.h"
#include "FormatSettings.h"
#include "GxCell.h"
#include "OrviExCellTypeInfo.h"
#include "OrviFieldMap.h"
#include "OrviTableMapSetHelper.h"
#include "QRCodePainter.h"
#include "Screen.h"
#include "TableMapFieldPages.h"
#include "WidgetKit.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

namespace TableMapExTypePageP {

constexpr int QRModuleSize = 7;
// Offset between the version combo's index and the stored version: index 0 is version 5, index 3
// is version 8. Filling, reading and showing the combo must all use it.
constexpr int LowestModelVersion = 5;

// Null both when the field has no type info and when its info is of another class, so a handler
// for the wrong type does nothing.
template <class TInfo>
TInfo *InfoOf(TOrviFieldMap &AField)
{
    return dynamic_cast<TInfo *>(AField.ExCellTypeInfo());
}

// The helper's exception for a type it cannot place becomes -1, which leaves the combo box without
// a selection.
int BarcodeTypeIndex(const QString &AType)
{
    try {
        return TOrviBarCodeDefineHelper::GetBarCodeTypeIndex(AType);
    } catch (const std::exception &) {
        return -1;
    }
}

} // namespace TableMapExTypePageP

// Controls are created before any signal is connected. The sample text set in CreateQRCodePage
// would otherwise fire textChanged and ask FPages for its current field while FPages is itself
// still being constructed.
TTableMapExTypePage::TTableMapExTypePage(TTableMapFieldPages &APages, QTabWidget &APageControl)
    : FPages(APages), FPage(std::make_unique<QWidget>())
{
    using namespace TableMapExTypePageP;
    QWidget &page = *FPage;
    page.setObjectName(QStringLiteral("tsExCellType"));
    lblExcellType = WidgetKit::Named<QLabel>(page, "lblExcellType");
    pgcExCellType = WidgetKit::Named<QStackedWidget>(page, "pgcExCellType");
    tsBarcode = WidgetKit::StackPage(*pgcExCellType, "tsBarcode");
    tsQRCode = WidgetKit::StackPage(*pgcExCellType, "tsQRCode");
    tsRichView = WidgetKit::StackPage(*pgcExCellType, "tsRichView");
    tsAttachment = WidgetKit::StackPage(*pgcExCellType, "tsAttachment");
    tsNone = WidgetKit::StackPage(*pgcExCellType, "tsNone");
    CreateBarcodePage();
    CreateQRCodePage();
    auto *layout = new QVBoxLayout(&page);
    layout->addWidget(lblExcellType);
    layout->addWidget(pgcExCellType, 1);
    ConnectBarcodeControls();
    ConnectQRCodeControls();
    APageControl.addTab(&page, QStringLiteral("扩展属性"));
}

TTableMapExTypePage::~TTableMapExTypePage() = default;

void TTableMapExTypePage::CreateBarcodePage()
{
    using namespace WidgetKit;
    QWidget &page = *tsBarcode;
    cbbBarcodeType = Named<QComboBox>(page, "cbbBarcodeType");
    QStringList types;
    TOrviBarCodeDefineHelper::GetSupportBarCodeTypeList(types);
    cbbBarcodeType->addItems(types);
    edtModuleWidth = Named<QLineEdit>(page, "edtModuleWidth");
    edtBarcodeDPI = Named<QLineEdit>(page, "edtBarcodeDPI");
    chkShowBarcodeText = Captioned<QCheckBox>(page, "chkShowBarcodeText", QStringLiteral("显示标题"));
    btnBarcodeTest = Captioned<QPushButton>(page, "btnBarcodeTest", QStringLiteral("测试"));
    auto *layout = new QVBoxLayout(&page);
    layout->addWidget(Row(page, "pnlBarcodeType", {Label(page, QStringLiteral("条码:")), cbbBarcodeType}));
    layout->addWidget(Row(page, "pnlModuleWidth",
                          {Label(page, QStringLiteral("模块宽度:")), edtModuleWidth, Label(page, QStringLiteral("mm"))}));
    layout->addWidget(Row(page, "pnlBarcodeDPI", {Label(page, QStringLiteral("DPI:")), edtBarcodeDPI}));
    layout->addWidget(Row(page, "pnlBarcodeTest", {chkShowBarcodeText, btnBarcodeTest}));
    layout->addStretch();
}

void TTableMapExTypePage::CreateQRCodePage()
{
    using namespace WidgetKit;
    QWidget &page = *tsQRCode;
    cbbErrorLevel = Named<QComboBox>(page, "cbbErrorLevel");
    // The index is cast straight to TQRErrorLevel and back, so the entries must stay in the order
    // of that enum.
    cbbErrorLevel->addItems({QStringLiteral("最低"), QStringLiteral("较低"), QStringLiteral("中等"), QStringLiteral("高")});
    cbbQuietZone = Named<QComboBox>(page, "cbbQuietZone");
    // Index and quiet zone are the same number, 0 to 5; a range starting elsewhere would need an
    // offset like the model version's.
    for (int zone = 0; zone <= 5; ++zone)
        cbbQuietZone->addItem(QString::number(zone));
    cbbModelVersion = Named<QComboBox>(page, "cbbModelVersion");
    for (int version = TableMapExTypePageP::LowestModelVersion; version <= 15; ++version)
        cbbModelVersion->addItem(QString::number(version));
    edtQRTestText = Named<QLineEdit>(page, "edtQRTestText");
    edtQRTestText->setText(QStringLiteral("https://example.com/订单?id=1"));
    imgQRPreview = Named<QLabel>(page, "imgQRPreview");
    imgQRPreview->setFixedSize(180, 180);
    imgQRPreview->setScaledContents(true);
    auto *layout = new QVBoxLayout(&page);
    layout->addWidget(Row(page, "pnlErrorLevel", {Label(page, QStringLiteral("容错率:")), cbbErrorLevel}));
    layout->addWidget(Row(page, "pnlQuietZone",
                          {Label(page, QStringLiteral("边距:")), cbbQuietZone, Label(page, QStringLiteral("格"))}));
    layout->addWidget(Row(page, "pnlModelVersion", {Label(page, QStringLiteral("型号:")), cbbModelVersion}));
    layout->addWidget(Label(page, QStringLiteral("型号越大，二维码显示越紧密")));
    layout->addWidget(Row(page, "pnlQRTestText", {Label(page, QStringLiteral("测试文本:")), edtQRTestText}));
    layout->addWidget(imgQRPreview);
    layout->addStretch();
}

void TTableMapExTypePage::ConnectBarcodeControls()
{
    using TableMapExTypePageP::InfoOf;
    QWidget *page = FPage.get();
    // Wraps a barcode edit: it runs for a current field with barcode info and then marks the
    // editor changed. The edits below capture the slot's arguments by reference, which holds
    // because the edit finishes before the slot returns.
    const auto onBarcode = [this](std::function<void(TOrviFieldMap &, TOrviBarcodeTypeInfo &)> AEdit) {
        FPages.Guarded([&](TOrviFieldMap &AField) {
            if (TOrviBarcodeTypeInfo *info = InfoOf<TOrviBarcodeTypeInfo>(AField)) {
                AEdit(AField, *info);
                FPages.Changed();
            }
        });
    };
    // activated reports the user's choice but not setCurrentIndex, so ShowBarcode does not store
    // the type again.
    QObject::connect(cbbBarcodeType, &QComboBox::activated, page, [onBarcode](int AIndex) {
        onBarcode([AIndex](TOrviFieldMap &, TOrviBarcodeTypeInfo &AInfo) {
            AInfo.BarcodeType = TOrviBarCodeDefineHelper::GetBarCodeTypeValue(AIndex);
        });
    });
    // Text that does not parse as a number stores 0.5 but stays in the box as typed, so box and
    // field can differ until the next refresh.
    QObject::connect(edtModuleWidth, &QLineEdit::textEdited, page, [onBarcode](const QString &AText) {
        onBarcode([&AText](TOrviFieldMap &, TOrviBarcodeTypeInfo &AInfo) {
            AInfo.ModualWidth = float(plat::TryStrToFloat(AText, plat::FormatSettings()).value_or(0.5L));
        });
    });
    // The stored number is written back at each keystroke: emptying the box stores 72 and shows
    // "72", and "007" becomes "7". The same fallback takes a number too large for int. setText
    // does not emit textEdited, so the handler does not call itself.
    QObject::connect(edtBarcodeDPI, &QLineEdit::textEdited, page, [this, onBarcode](const QString &AText) {
        onBarcode([this, &AText](TOrviFieldMap &, TOrviBarcodeTypeInfo &AInfo) {
            bool isNumber = false;
            const int dpi = AText.toInt(&isNumber);
            AInfo.DPI = isNumber ? dpi : 72;
            edtBarcodeDPI->setText(QString::number(AInfo.DPI));
        });
    });
    QObject::connect(chkShowBarcodeText, &QCheckBox::clicked, page, [onBarcode](bool AChecked) {
        onBarcode([AChecked](TOrviFieldMap &, TOrviBarcodeTypeInfo &AInfo) { AInfo.ShowText = AChecked ? bssBoth : bssNone; });
    });
    // Does not use onBarcode, because that would mark the editor changed even when the test dialog
    // is not accepted; TestBarcode marks it itself.
    QObject::connect(btnBarcodeTest, &QPushButton::clicked, page, [this] {
        FPages.Guarded([this](TOrviFieldMap &AField) {
            if (TOrviBarcodeTypeInfo *info = InfoOf<TOrviBarcodeTypeInfo>(AField))
                TestBarcode(AField, *info);
        });
    });
    DataKeyFilter::Install(*edtModuleWidth, DataKeyFilter::IsDecimalKey, [this] { btnBarcodeTest->click(); });
    DataKeyFilter::Install(*edtBarcodeDPI, DataKeyFilter::IsDigitKey);
}

void TTableMapExTypePage::ConnectQRCodeControls()
{
    using TableMapExTypePageP::InfoOf;
    QWidget *page = FPage.get();
    // Turns an edit into a slot for a combo box's activated signal. The order matters: DrawPreview
    // reads the info again from the field, so drawing before AEdit would show the old setting.
    const auto onQRCode = [this](std::function<void(TOrviQRCodeTypeInfo &, int)> AEdit) {
        return [this, AEdit](int AIndex) {
            FPages.Guarded([&](TOrviFieldMap &AField) {
                if (TOrviQRCodeTypeInfo *info = InfoOf<TOrviQRCodeTypeInfo>(AField)) {
                    AEdit(*info, AIndex);
                    DrawPreview();
                    FPages.Changed();
                }
            });
        };
    };
    QObject::connect(cbbErrorLevel, &QComboBox::activated, page,
                     onQRCode([](TOrviQRCodeTypeInfo &AInfo, int AIndex) { AInfo.ErrorLevel = TQRErrorLevel(AIndex); }));
    QObject::connect(cbbQuietZone, &QComboBox::activated, page,
                     onQRCode([](TOrviQRCodeTypeInfo &AInfo, int AIndex) { AInfo.QuietZone = AIndex; }));
    QObject::connect(cbbModelVersion, &QComboBox::activated, page, onQRCode([](TOrviQRCodeTypeInfo &AInfo, int AIndex) {
                         AInfo.ModelVersion = AIndex + TableMapExTypePageP::LowestModelVersion;
                     }));
    // textChanged also fires for text set by code, hence the explicit check for a running update.
    // The test text is not part of the field, so the editor is not marked changed.
    QObject::connect(edtQRTestText, &QLineEdit::textChanged, page, [this] {
        if (!FPages.IsUpdating())
            DrawPreview();
    });
}

void TTableMapExTypePage::Refresh(const TOrviFieldMap *AField)
{
    // The type is the index into both arrays below, so they must list none, rich text, barcode, QR
    // code and attachment in the enum's order. A new type needs an entry in each, or the lookup
    // reads past the end.
    const TOrviCellTypeEx type = AField ? AField->ExCellType() : ctNone;
    static const char16_t *const captions[] = {u"无", u"富文本类型", u"条形码类型", u"二维码类型", u"附件类型"};
    QWidget *const pages[] = {tsNone, tsRichView, tsBarcode, tsQRCode, tsAttachment};
    lblExcellType->setText(QString::fromUtf16(captions[type]));
    pgcExCellType->setCurrentWidget(pages[type]);
    // The cast guards against a type whose info is absent; the page then comes to front with its
    // controls as they were.
    if (const auto *barcode = AField ? dynamic_cast<const TOrviBarcodeTypeInfo *>(AField->ExCellTypeInfo()) : nullptr)
        ShowBarcode(*barcode);
    if (const auto *qrCode = AField ? dynamic_cast<const TOrviQRCodeTypeInfo *>(AField->ExCellTypeInfo()) : nullptr)
        ShowQRCode(*qrCode);
}

void TTableMapExTypePage::ShowBarcode(const TOrviBarcodeTypeInfo &AInfo)
{
    cbbBarcodeType->setCurrentIndex(TableMapExTypePageP::BarcodeTypeIndex(AInfo.BarcodeType));
    edtModuleWidth->setText(QString::number(double(AInfo.ModualWidth)));
    edtBarcodeDPI->setText(QString::number(AInfo.DPI));
    chkShowBarcodeText->setChecked(AInfo.ShowText != bssNone);
}

// A version not in the list selects nothing, for example 4 gives index -1, while the stored value
// stays as it is. DrawPreview looks up the current field itself, so the picture matches AInfo only
// if AInfo belongs to that field.
void TTableMapExTypePage::ShowQRCode(const TOrviQRCodeTypeInfo &AInfo)
{
    cbbErrorLevel->setCurrentIndex(AInfo.ErrorLevel);
    cbbQuietZone->setCurrentIndex(AInfo.QuietZone);
    cbbModelVersion->setCurrentIndex(AInfo.ModelVersion - TableMapExTypePageP::LowestModelVersion);
    DrawPreview();
}

void TTableMapExTypePage::DrawPreview()
{
    TOrviFieldMap *field = FPages.CurrentField();
    const auto *info = field ? dynamic_cast<const TOrviQRCodeTypeInfo *>(field->ExCellTypeInfo()) : nullptr;
    // Without QR info the last picture stays in the label; Refresh has then put another stack page
    // in front of it.
    if (!info)
        return;
    DrawQRCodeImage(*imgQRPreview, edtQRTestText->text().trimmed(), TableMapExTypePageP::QRModuleSize, info->QuietZone,
                    info->ModelVersion, info->ErrorLevel, qrAuto);
}

// The dialog works on a copy of the settings, so a false result leaves the field untouched. On
// success all but the height is copied back, since the height comes from the cell and is not a
// setting of the field.
void TTableMapExTypePage::TestBarcode(TOrviFieldMap &AField, TOrviBarcodeTypeInfo &AInfo)
{
    TOrviBarCodeBuildInfo build;
    build.BarCodeType = AInfo.BarcodeType;
    build.DPI = AInfo.DPI;
    build.ModualWidth = AInfo.ModualWidth;
    build.ShowText = AInfo.ShowText;
    build.Height = CellHeightMM(AField);
    if (!TBarcodeDlg::Test(FPages.BizPageService(), build))
        return;
    AInfo.BarcodeType = build.BarCodeType;
    AInfo.ModualWidth = build.ModualWidth;
    AInfo.DPI = build.DPI;
    // The check box knows two states, so every kind of title the dialog may return is reduced to
    // bssBoth.
    AInfo.ShowText = build.ShowText == bssNone ? bssNone : bssBoth;
    // The bracket keeps control handlers quiet while the accepted values are shown. Changed
    // follows after it closes.
    FPages.BeginUpdate();
    ShowBarcode(AInfo);
    FPages.EndUpdate();
    FPages.Changed();
}

int TTableMapExTypePage::CellHeightMM(const TOrviFieldMap &AField) const
{
    const TGxCell *cell = TOrviTableMapSetHelper::FindFieldMapedGridCell(FPages.Table(), AField, FPages.GridList());
    if (!cell)
        return 10;
    // Pixels to inches to millimetres, rounded to the nearest whole: 40 pixels at 96 per inch are
    // 10.58 mm, so 11. The cast to double keeps the division from dropping the fraction.
    return int(std::lround(cell->GetViewRect().height() / double(plat::PixelsPerInch()) * 25.4));
}
