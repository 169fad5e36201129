#include "OrviRichViewEdit.h"

#include "OrviChoiceDialogs.h"
#include "OrviControlUtils.h"
#include "OrviImageUtils.h"
#include "OrviReporter.h"
#include "OrviRtfPicture.h"
#include "OrviRtfReader.h"
#include "OrviRtfWriter.h"

#include <CodePage.h>
#include <Exception.h>

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QSignalBlocker>
#include <QtGui/QAction>
#include <QtGui/QActionGroup>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFontComboBox>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <array>

namespace OrviRichViewEditImpl {

constexpr std::array<int, 16> FontSizes{6, 8, 9, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
constexpr int MaxFontSize = 1638;
constexpr int IndentStep = 20;
constexpr int MaxIndent = 200;
constexpr int PaletteSize = 16;
constexpr int PaletteBarHeight = 4;

constexpr QStringView OpenPicFilter =
    u"All (*.png;*.jpg;*.jpeg;*.bmp)|*.png;*.jpg;*.jpeg;*.bmp|PNG (*.png)|*.png|JPEG Image File (*.jpg)|*.jpg|"
    u"JPEG Image File (*.jpeg)|*.jpeg|Bitmaps (*.bmp)|*.bmp";

// A palette's colour as a bar under its button's picture.
QIcon PaletteIcon(const QColor &AColor)
{
    QPixmap pixmap(PaletteSize, PaletteSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.fillRect(0, PaletteSize - PaletteBarHeight, PaletteSize, PaletteBarHeight,
                     AColor.isValid() ? AColor : QColor(Qt::transparent));
    painter.setPen(Qt::gray);
    painter.drawRect(0, PaletteSize - PaletteBarHeight, PaletteSize - 1, PaletteBarHeight - 1);
    return QIcon(pixmap);
}

QColor BrushColor(const QBrush &ABrush)
{
    return ABrush.style() == Qt::NoBrush ? QColor() : ABrush.color();
}

Qt::Alignment HorizontalOf(Qt::Alignment AAlignment)
{
    return AAlignment & Qt::AlignHorizontal_Mask;
}

// The picture as the document keeps it: PNG and JPEG files with their own
// bytes, bitmaps as PNG.
TOrviRtfPicture PictureOfFile(const QString &AFileName)
{
    QFile file(AFileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EPlainError(file.errorString());
    QBuffer buffer;
    buffer.setData(file.readAll());
    buffer.open(QIODevice::ReadOnly);
    const std::unique_ptr<TOrviGraphic> graphic = CreateGraphicForStream(&buffer);
    const auto kind = graphic->Kind == TOrviGraphicKind::Jpeg ? TOrviRtfPictureKind::Jpeg : TOrviRtfPictureKind::Png;
    TOrviRtfPicture picture = graphic->Kind == TOrviGraphicKind::Bitmap
                                  ? RtfPictureOfImage(graphic->Image)
                                  : TOrviRtfPicture{kind, buffer.data(), QSize(), QString(), graphic->Image};
    picture.Name = plat::FromAnsi(plat::ToAnsi(AFileName));
    return picture;
}

} // namespace OrviRichViewEditImpl

TOrviRichViewEdit::TOrviRichViewEdit(QWidget *AOwner) : QWidget(AOwner)
{
    FToolBar = new QToolBar(this);
    FToolBar->setObjectName(QStringLiteral("toolBarRichView"));
    FToolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    FEditor = new QTextEdit(this);
    FEditor->setObjectName(QStringLiteral("richViewEdit1"));
    FEditor->setFrameShape(QFrame::NoFrame);
    FEditor->setAcceptRichText(false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(FToolBar);
    layout->addWidget(FEditor);
    CreateToolBar();
    connect(FEditor->document(), &QTextDocument::contentsChanged, this, [this] {
        if (!FLoading && OnChange)
            OnChange();
    });
    connect(FEditor, &QTextEdit::currentCharFormatChanged, this, &TOrviRichViewEdit::CurrentTextStyleChanged);
    connect(FEditor, &QTextEdit::cursorPositionChanged, this, &TOrviRichViewEdit::CurrentParaStyleChanged);
    CurrentTextStyleChanged(FEditor->currentCharFormat());
    CurrentParaStyleChanged();
}

TOrviRichViewEdit::~TOrviRichViewEdit() = default;

void TOrviRichViewEdit::CreateToolBar()
{
    CreateFontItems();
    CreateStyleItems();
    CreateParagraphItems();
    AddAction("btnAddPic", QStringLiteral("添加图片"), WhenEditable([this] { AddPicture(); }))->setVisible(false);
}

QAction *TOrviRichViewEdit::AddAction(const char *AName, const QString &ACaption, std::function<void()> ACommand,
                                      bool ACheckable)
{
    QAction *action = FToolBar->addAction(ACaption);
    action->setObjectName(QLatin1StringView(AName));
    action->setCheckable(ACheckable);
    connect(action, &QAction::triggered, this, [ACommand] { ACommand(); });
    return action;
}

std::function<void()> TOrviRichViewEdit::WhenEditable(std::function<void()> ACommand)
{
    return [this, ACommand] {
        if (!FEditor->isReadOnly())
            ACommand();
    };
}

void TOrviRichViewEdit::CreateFontItems()
{
    FComboFontName = new QFontComboBox(FToolBar);
    FComboFontName->setObjectName(QStringLiteral("comboFontName"));
    FToolBar->addWidget(FComboFontName);
    connect(FComboFontName, &QComboBox::activated, this, WhenEditable([this] { ApplyStyleConversion(tcFontName); }));
    FComboFontSize = new QComboBox(FToolBar);
    FComboFontSize->setObjectName(QStringLiteral("comboFontSize"));
    FComboFontSize->setEditable(true);
    for (const int size : OrviRichViewEditImpl::FontSizes)
        FComboFontSize->addItem(QString::number(size));
    FToolBar->addWidget(FComboFontSize);
    connect(FComboFontSize, &QComboBox::textActivated, this,
            WhenEditable([this] { ApplyStyleConversion(tcFontSize); }));
    FBtnFontColor = AddAction("btnFontColor", QStringLiteral("字体颜色"), WhenEditable([this] {
                                  ChooseColor(tcTextColor);
                              }));
}

void TOrviRichViewEdit::CreateStyleItems()
{
    FBtnBold = AddAction("btnBold", QStringLiteral("粗体"), [this] { ApplyStyleConversion(tcBold); }, true);
    FBtnItalic = AddAction("btnItalic", QStringLiteral("斜体"), [this] { ApplyStyleConversion(tcItalic); }, true);
    FBtnUnderline =
        AddAction("btnUnderline", QStringLiteral("下划线"), [this] { ApplyStyleConversion(tcUnderline); }, true);
    FBtnFontBgColor = AddAction("btnFontBgColor", QStringLiteral("填充颜色"), WhenEditable([this] {
                                    ChooseColor(tcBackColor);
                                }));
}

void TOrviRichViewEdit::CreateParagraphItems()
{
    const auto alignment = WhenEditable([this] { ApplyParaStyleConversion(pcAlignment); });
    FBtnLeft = AddAction("btnLeft", QStringLiteral("左对齐"), alignment, true);
    FBtnCenter = AddAction("btnCenter", QStringLiteral("居中"), alignment, true);
    FBtnRight = AddAction("btnRight", QStringLiteral("右对齐"), alignment, true);
    auto *group = new QActionGroup(this);
    group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (QAction *action : {FBtnLeft, FBtnCenter, FBtnRight})
        group->addAction(action);
    AddAction("btnIdentDec", QStringLiteral("减少缩进量"),
              WhenEditable([this] { ApplyParaStyleConversion(pcIndentDec); }));
    AddAction("btnIdentInc", QStringLiteral("增加缩进量"),
              WhenEditable([this] { ApplyParaStyleConversion(pcIndentInc); }));
}

QString TOrviRichViewEdit::GetText()
{
    if (GetModified())
        FLastText = WriteRtf(*FEditor->document());
    return FLastText;
}

void TOrviRichViewEdit::SetText(const QString &AValue)
{
    if (AValue == FLastText)
        return;
    FLastText = AValue;
    FLoading = true;
    ReadRtf(AValue, *FEditor->document());
    FEditor->document()->setModified(false);
    FLoading = false;
    CurrentTextStyleChanged(FEditor->currentCharFormat());
    CurrentParaStyleChanged();
}

bool TOrviRichViewEdit::GetModified() const
{
    return FEditor->document()->isModified();
}

void TOrviRichViewEdit::SetModified(bool AValue)
{
    FEditor->document()->setModified(AValue);
}

void TOrviRichViewEdit::SetIsAllowEdit(bool AValue)
{
    FEditor->setReadOnly(!AValue);
    FToolBar->setVisible(AValue);
}

void TOrviRichViewEdit::SetEditFocus()
{
    TrySetFocus(FEditor);
}

QString TOrviRichViewEdit::SaveText()
{
    const QString text = GetText();
    SetModified(false);
    return text;
}

void TOrviRichViewEdit::ShowErrorMsg(const QString &AMsg)
{
    if (FErrorMsgShowProc)
        FErrorMsgShowProc(AMsg);
    else
        OrviReporter().ShowMessage(TOrviMsgKind::Information, AMsg);
}

// A read-only editor keeps its document as it is.
void TOrviRichViewEdit::ApplyStyleConversion(TTextConversion AConversion)
{
    if (FEditor->isReadOnly())
        return;
    QTextCharFormat change;
    switch (AConversion) {
    case tcBold: change.setFontWeight(FBtnBold->isChecked() ? QFont::Bold : QFont::Normal); break;
    case tcItalic: change.setFontItalic(FBtnItalic->isChecked()); break;
    case tcUnderline: change.setFontUnderline(FBtnUnderline->isChecked()); break;
    case tcFontName: change.setFontFamilies(QStringList{FComboFontName->currentFont().family()}); break;
    case tcFontSize: {
        const int size = FComboFontSize->currentText().trimmed().toInt();
        if (size <= 0 || size > OrviRichViewEditImpl::MaxFontSize)
            return;
        change.setFontPointSize(size);
        break;
    }
    case tcTextColor: change.setForeground(FDialogColor); break;
    case tcBackColor: change.setBackground(FDialogColor); break;
    }
    FEditor->mergeCurrentCharFormat(change);
}

void TOrviRichViewEdit::ApplyParaStyleConversion(TParaConversion AConversion)
{
    using namespace OrviRichViewEditImpl;
    if (FEditor->isReadOnly())
        return;
    QTextCursor cursor = FEditor->textCursor();
    QTextDocument &document = *FEditor->document();
    const QTextBlock last = document.findBlock(cursor.selectionEnd());
    cursor.beginEditBlock();
    for (QTextBlock block = document.findBlock(cursor.selectionStart()); block.isValid(); block = block.next()) {
        QTextBlockFormat format = block.blockFormat();
        if (AConversion == pcAlignment)
            format.setAlignment(FBtnLeft->isChecked()     ? Qt::AlignLeft
                                : FBtnRight->isChecked()  ? Qt::AlignRight
                                : FBtnCenter->isChecked() ? Qt::AlignHCenter
                                                          : Qt::AlignJustify);
        else if (AConversion == pcIndentInc)
            format.setLeftMargin(std::min(format.leftMargin() + IndentStep, double(MaxIndent)));
        else
            format.setLeftMargin(std::max(format.leftMargin() - IndentStep, 0.0));
        QTextCursor(block).setBlockFormat(format);
        if (block == last)
            break;
    }
    cursor.endEditBlock();
}

// The dialog starts at the current style's colour; only a confirmed choice converts.
void TOrviRichViewEdit::ChooseColor(TTextConversion AConversion)
{
    QColor color = CurrentColor(AConversion);
    if (!OrviChoiceDialogs().ChooseColor(color))
        return;
    FDialogColor = color;
    ApplyStyleConversion(AConversion);
}

QColor TOrviRichViewEdit::CurrentColor(TTextConversion AConversion) const
{
    return AConversion == tcBackColor ? FBackColor : FTextColor;
}

void TOrviRichViewEdit::AddPicture()
{
    TOrviFileChoice choice;
    choice.Filter = OrviRichViewEditImpl::OpenPicFilter.toString();
    if (!OrviChoiceDialogs().ChooseOpenFile(choice))
        return;
    try {
        QTextCursor cursor = FEditor->textCursor();
        InsertRtfPicture(cursor, OrviRichViewEditImpl::PictureOfFile(choice.FileName));
    } catch (const Exception &E) {
        ShowErrorMsg(QStringLiteral("添加图片出错:") + E.Message());
    }
}

void TOrviRichViewEdit::CurrentTextStyleChanged(const QTextCharFormat &AFormat)
{
    const QSignalBlocker nameBlocker(FComboFontName);
    const QSignalBlocker sizeBlocker(FComboFontSize);
    const QStringList families = AFormat.fontFamilies().toStringList();
    FComboFontName->setCurrentFont(QFont(families.isEmpty() ? FEditor->document()->defaultFont().family()
                                                            : families.first()));
    const QTextDocument &document = *FEditor->document();
    const double size = AFormat.hasProperty(QTextFormat::FontPointSize) ? AFormat.fontPointSize()
                                                                         : document.defaultFont().pointSizeF();
    FComboFontSize->setEditText(QString::number(size));
    FBtnBold->setChecked(AFormat.fontWeight() > QFont::Normal);
    FBtnItalic->setChecked(AFormat.fontItalic());
    FBtnUnderline->setChecked(AFormat.fontUnderline());
    const QColor text = OrviRichViewEditImpl::BrushColor(AFormat.foreground());
    FTextColor = text.isValid() ? text : QColor(Qt::black);
    FBackColor = OrviRichViewEditImpl::BrushColor(AFormat.background());
    UpdatePalettes();
}

void TOrviRichViewEdit::CurrentParaStyleChanged()
{
    const Qt::Alignment alignment =
        OrviRichViewEditImpl::HorizontalOf(FEditor->textCursor().blockFormat().alignment());
    FBtnLeft->setChecked(alignment == Qt::AlignLeft || !alignment);
    FBtnRight->setChecked(alignment == Qt::AlignRight);
    FBtnCenter->setChecked(alignment == Qt::AlignHCenter);
}

void TOrviRichViewEdit::UpdatePalettes()
{
    FBtnFontColor->setIcon(OrviRichViewEditImpl::PaletteIcon(FTextColor));
    FBtnFontBgColor->setIcon(OrviRichViewEditImpl::PaletteIcon(FBackColor));
}
