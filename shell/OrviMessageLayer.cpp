#include "OrviMessageLayer.h"

#include "FileLog.h"
#include "OrviModalForm.h"
#include "OrviReporter.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>

#include <algorithm>

namespace OrviMessageLayer {

struct TButtonInfo
{
    const char *Name;
    QStringView Caption;
    int ModalResult;
};

// In the order of TOrviMsgDlgBtn.
constexpr TButtonInfo Buttons[] = {
    {"Yes", u"是(&Y)", mrYes},          {"No", u"否(&N)", mrNo},           {"OK", u"确定(&O)", mrOk},
    {"Cancel", u"取消(&C)", mrCancel},  {"Abort", u"终止(&A)", mrAbort},   {"Retry", u"重试(&R)", mrRetry},
    {"Ignore", u"忽略(&I)", mrIgnore},  {"All", u"全部(&A)", mrAll},       {"NoToAll", u"全否(&O)", mrNoToAll},
    {"YesToAll", u"全是(&A)", mrYesToAll}, {"Help", u"帮助(&H)", mrNone}, {"Close", u"关闭(&C)", mrClose},
};

// Dialog units: the average width of the 52 letters and the font height.
struct TDialogUnits
{
    explicit TDialogUnits(const QFontMetrics &AMetrics)
        : X(AMetrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 52),
          Y(AMetrics.height())
    {
    }
    int Horz(int AUnits) const { return AUnits * X / 4; }
    int Vert(int AUnits) const { return AUnits * Y / 8; }

    int X;
    int Y;
};

bool HasButton(TOrviMsgDlgBtns AButtons, TOrviMsgDlgBtn AButton)
{
    return (AButtons >> AButton) & 1u;
}

int ScreenWidth()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().width() : 1024;
}

void Beep(TOrviMsgDlgType AType)
{
    if (AType != mtCustom)
        QApplication::beep();
}

// The default cursor while a form is up, restored on every exit.
class TDefaultCursor
{
public:
    TDefaultCursor() { QGuiApplication::setOverrideCursor(Qt::ArrowCursor); }
    ~TDefaultCursor() { QGuiApplication::restoreOverrideCursor(); }
    TDefaultCursor(const TDefaultCursor &) = delete;
    TDefaultCursor &operator=(const TDefaultCursor &) = delete;
};

int ShowForm(QDialog &AForm, const QString &ACaption)
{
    TDefaultCursor cursor;
    if (AForm.width() < 150)
        AForm.setFixedWidth(150);
    if (!ACaption.isEmpty())
        AForm.setWindowTitle(ACaption);
    return ShowModalForm(AForm);
}

// The input query form: a prompt, a line of at most 255 characters, OK and Cancel.
class TInputQueryForm : public QDialog
{
public:
    TInputQueryForm(const QString &ACaption, const QString &APrompt, const QString &AValue)
    {
        const TDialogUnits units(fontMetrics());
        setWindowTitle(ACaption);
        auto *prompt = new QLabel(APrompt, this);
        prompt->setWordWrap(true);
        prompt->setGeometry(units.Horz(8), units.Vert(8), units.Horz(164),
                            prompt->heightForWidth(units.Horz(164)));
        FEdit = new QLineEdit(AValue, this);
        FEdit->setMaxLength(255);
        FEdit->selectAll();
        FEdit->setGeometry(units.Horz(8), prompt->geometry().bottom() + 1 + 5, units.Horz(164),
                           FEdit->sizeHint().height());
        const int top = FEdit->geometry().bottom() + 1 + 15;
        AddButton(0, units.Horz(38), top, units)->setDefault(true);
        AddButton(1, units.Horz(92), top, units);
        setFixedSize(units.Horz(180), top + units.Vert(14) + 13);
    }

    QString Value() const { return FEdit->text(); }
    void reject() override { done(mrCancel); }

private:
    QPushButton *AddButton(int AIndex, int ALeft, int ATop, const TDialogUnits &AUnits)
    {
        const TButtonInfo &info = AIndex == 0 ? Buttons[mbOK] : Buttons[mbCancel];
        auto *button = new QPushButton(info.Caption.toString(), this);
        button->setObjectName(QString::fromLatin1(info.Name));
        button->setGeometry(ALeft, ATop, AUnits.Horz(50), AUnits.Vert(14));
        const int result = info.ModalResult;
        QObject::connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
        return button;
    }

    QLineEdit *FEdit;
};

} // namespace OrviMessageLayer

QString OrviDlgTypeTitle(TOrviMsgDlgType AType)
{
    switch (AType) {
    case mtWarning: return QStringLiteral("警告");
    case mtError: return QStringLiteral("错误");
    case mtInformation: return QStringLiteral("提示");
    case mtConfirmation: return QStringLiteral("询问");
    case mtCustom: break;
    }
    return QApplication::applicationDisplayName();
}

TMessageForm::TMessageForm(const QString &AMsg, TOrviMsgDlgType ADlgType, TOrviMsgDlgBtns AButtons,
                           TOrviMsgDlgBtn ADefBtn, const TInputParam &AInputParam)
    : FDialogType(ADlgType)
{
    setFont(QApplication::font("QMessageBox"));
    FMessage = new QLabel(AMsg, this);
    FMessage->setObjectName(QStringLiteral("Message"));
    FMessage->setWordWrap(true);
    const bool hasIcon = !AInputParam.IsShowInputBox && ADlgType != mtCustom;
    if (hasIcon) {
        static constexpr QStyle::StandardPixmap Icons[] = {QStyle::SP_MessageBoxWarning, QStyle::SP_MessageBoxCritical,
                                                           QStyle::SP_MessageBoxInformation,
                                                           QStyle::SP_MessageBoxQuestion};
        FIcon = new QLabel(this);
        FIcon->setPixmap(style()->standardIcon(Icons[ADlgType]).pixmap(32, 32));
    }
    if (!AInputParam.IsShowInputBox)
        setWindowTitle(OrviDlgTypeTitle(ADlgType));
    else if (AInputParam.IsInputBoxMultiLine)
        FMemo = new QPlainTextEdit(AInputParam.InputBoxText, this);
    else
        FInput = new QLineEdit(AInputParam.InputBoxText, this);
    CreateButtons(AButtons, ADefBtn);
    LayOut(hasIcon, AInputParam.IsShowInputBox);
}

void TMessageForm::CreateButtons(TOrviMsgDlgBtns AButtons, TOrviMsgDlgBtn ADefBtn)
{
    for (int index = 0; index <= mbClose; ++index) {
        const auto kind = static_cast<TOrviMsgDlgBtn>(index);
        if (!OrviMessageLayer::HasButton(AButtons, kind))
            continue;
        const OrviMessageLayer::TButtonInfo &info = OrviMessageLayer::Buttons[index];
        auto *button = new QPushButton(info.Caption.toString(), this);
        button->setObjectName(QString::fromLatin1(info.Name));
        button->setAutoDefault(false);
        if (kind == ADefBtn) {
            button->setDefault(true);
            setFocusProxy(button);
        }
        if (kind != mbHelp) {
            const int result = info.ModalResult;
            connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
        }
        FButtons.push_back(button);
    }
    for (TOrviMsgDlgBtn cancel : {mbCancel, mbNo, mbOK})
        if (!FCancelButton && OrviMessageLayer::HasButton(AButtons, cancel))
            FCancelButton = findChild<QPushButton *>(QString::fromLatin1(OrviMessageLayer::Buttons[cancel].Name));
}

void TMessageForm::LayOut(bool AHasIcon, bool AHasInput)
{
    const OrviMessageLayer::TDialogUnits units(fontMetrics());
    const int hMargin = units.Horz(8), vMargin = units.Vert(8), hSpacing = units.Horz(10), vSpacing = units.Vert(10);
    const int buttonHeight = units.Vert(14), buttonGap = units.Horz(4);
    int buttonWidth = units.Horz(50);
    for (const QPushButton *button : FButtons)
        buttonWidth = std::max(buttonWidth, button->fontMetrics().horizontalAdvance(button->text()) + 8);
    const int buttonCount = int(FButtons.size());
    const int rowWidth = buttonCount * buttonWidth + std::max(0, buttonCount - 1) * buttonGap;

    const int textLeft = hMargin + (AHasIcon ? 32 + hSpacing : 0);
    const int textWidth = AHasInput ? std::max(rowWidth, 400) : OrviMessageLayer::ScreenWidth() / 2;
    const QRect textRect =
        fontMetrics().boundingRect(QRect(0, 0, textWidth, 0), Qt::TextWordWrap, FMessage->text());
    const int labelWidth = AHasInput ? textWidth : textRect.width();
    FMessage->setGeometry(textLeft, vMargin, labelWidth, textRect.height());
    if (FIcon)
        FIcon->setGeometry(hMargin, vMargin, 32, 32);
    int contentBottom = std::max(vMargin + textRect.height(), AHasIcon ? vMargin + 32 : 0);
    if (QWidget *box = FMemo ? static_cast<QWidget *>(FMemo) : FInput) {
        const int boxHeight = FMemo ? 125 : FInput->sizeHint().height();
        box->setGeometry(textLeft, contentBottom + 5, labelWidth, boxHeight);
        contentBottom += 5 + boxHeight;
    }
    const int clientWidth = std::max(textLeft + labelWidth, rowWidth + 2 * hMargin) + (AHasInput ? 0 : hMargin);
    int left = AHasInput ? clientWidth - hMargin - rowWidth : (clientWidth - rowWidth) / 2;
    const int top = contentBottom + vSpacing;
    for (QPushButton *button : FButtons) {
        button->setGeometry(left, top, buttonWidth, buttonHeight);
        left += buttonWidth + buttonGap;
    }
    resize(clientWidth, top + buttonHeight + vMargin);
}

QString TMessageForm::FormText() const
{
    const QString dashes(27, u'-');
    QString buttons;
    for (const QPushButton *button : FButtons)
        buttons += QString(button->text()).remove(u'&') + QStringLiteral("   ");
    QString result;
    for (const QString &line : {dashes, windowTitle(), dashes, FMessage->text(), dashes, buttons, dashes})
        result += line + QStringLiteral("\r\n");
    return result;
}

void TMessageForm::reject()
{
    done(mrCancel);
}

void TMessageForm::showEvent(QShowEvent *AEvent)
{
    QDialog::showEvent(AEvent);
    if (FBeepOnShow)
        OrviMessageLayer::Beep(FDialogType);
}

void TMessageForm::keyPressEvent(QKeyEvent *AEvent)
{
    if (AEvent->matches(QKeySequence::Copy)) {
        OrviMessageLayer::Beep(FDialogType);
        QGuiApplication::clipboard()->setText(FormText());
        return;
    }
    if (AEvent->key() == Qt::Key_Escape && FCancelButton) {
        FCancelButton->click();
        return;
    }
    QDialog::keyPressEvent(AEvent);
}

int TOrviMessageLayer::ShowLayer(const QString &AMsg, const QString &ACaption, TOrviMsgDlgType ADlgType,
                                 TOrviMsgDlgBtns AButtons, TOrviMsgDlgBtn ADefBtn)
{
    TMessageForm form(AMsg, ADlgType, AButtons, ADefBtn);
    return OrviMessageLayer::ShowForm(form, ACaption);
}

int TOrviMessageLayer::ShowLayer(const QString &AText, const QString &ACaption, TOrviMsgDlgType ADlgType,
                                 TOrviMsgDlgBtns AButtons, TOrviMsgDlgBtn ADefBtn, TInputParam &AInputParam)
{
    TMessageForm form(AText, ADlgType, AButtons, ADefBtn, AInputParam);
    const int result = OrviMessageLayer::ShowForm(form, ACaption);
    if (form.Memo())
        AInputParam.InputBoxText = form.Memo()->toPlainText();
    else if (form.Input())
        AInputParam.InputBoxText = form.Input()->text();
    return result;
}

bool TOrviMessageLayer::ShowLayerInputQuery(const QString &ACaption, const QString &APrompt, QString &AValue)
{
    OrviMessageLayer::TInputQueryForm form(ACaption, APrompt, AValue);
    if (OrviMessageLayer::ShowForm(form, ACaption) != mrOk)
        return false;
    AValue = form.Value();
    return true;
}

int TOrviMessageLayerSafe::ShowLayer(const QString &AMsg, const QString &ACaption, TOrviMsgDlgType ADlgType,
                                     TOrviMsgDlgBtns AButtons, TOrviMsgDlgBtn ADefBtn)
{
    int result = mrNone;
    OrviRunOnMainThread([&] { result = TOrviMessageLayer::ShowLayer(AMsg, ACaption, ADlgType, AButtons, ADefBtn); });
    return result;
}

int TOrviMessageLayerSafe::ShowLayer(const QString &AText, const QString &ACaption, TOrviMsgDlgType ADlgType,
                                     TOrviMsgDlgBtns AButtons, TOrviMsgDlgBtn ADefBtn, TInputParam &AInputParam)
{
    int result = mrNone;
    OrviRunOnMainThread([&] {
        result = TOrviMessageLayer::ShowLayer(AText, ACaption, ADlgType, AButtons, ADefBtn, AInputParam);
    });
    return result;
}

bool TOrviMessageLayerSafe::ShowLayerInputQuery(const QString &ACaption, const QString &APrompt, QString &AValue)
{
    int result = mrCancel;
    OrviRunOnMainThread([&] {
        if (TOrviMessageLayer::ShowLayerInputQuery(ACaption, APrompt, AValue))
            result = mrOk;
    });
    return result == mrOk;
}

int ShowHintMsg(const QString &AMsg, const QString &ACaption)
{
    return ShowMsgOfType(AMsg, ACaption, mtInformation);
}

int ShowWarningMsg(const QString &AMsg, const QString &ACaption)
{
    return ShowMsgOfType(AMsg, ACaption, mtInformation);
}

int ShowWarnMsg(const QString &AMsg, const QString &ACaption)
{
    return ShowMsgOfType(AMsg, ACaption, mtInformation);
}

int ShowMsgOfType(const QString &AMsg, const QString &ACaption, TOrviMsgDlgType ADlgType)
{
    return TOrviMessageLayerSafe::ShowLayer(AMsg, ACaption, ADlgType, OrviButtons({mbOK}), mbOK);
}

bool QueryYesNoMsg(const QString &AMsg, const QString &ACaption)
{
    return QueryMsg(AMsg, ACaption, mbNo, OrviButtons({mbYes, mbNo})) == mrYes;
}

bool QueryOkCancelMsg(const QString &AMsg, const QString &ACaption)
{
    return QueryMsg(AMsg, ACaption, mbCancel, OrviButtons({mbOK, mbCancel})) == mrOk;
}

int QueryYesNoCancelMsg(const QString &AMsg, const QString &ACaption)
{
    return QueryMsg(AMsg, ACaption, mbCancel, OrviButtons({mbYes, mbNo, mbCancel}));
}

int QueryMsg(const QString &AMsg, const QString &ACaption, TOrviMsgDlgBtn ADefBtn, TOrviMsgDlgBtns AButtons)
{
    return TOrviMessageLayerSafe::ShowLayer(AMsg, ACaption, mtConfirmation, AButtons, ADefBtn);
}

bool InputQueryMsg(const QString &ACaption, const QString &APrompt, QString &AValue)
{
    return TOrviMessageLayerSafe::ShowLayerInputQuery(ACaption, APrompt, AValue);
}

namespace OrviMessageLayer {

// Library messages as layers; without a widget application they go to the
// log and questions are answered No.
class TLayerReporter : public IOrviReporter
{
public:
    void ShowMessage(TOrviMsgKind AKind, const QString &AText) override
    {
        if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
            WriteLog(AText, TLogLevel::Info);
            return;
        }
        const TOrviMsgDlgType type =
            AKind == TOrviMsgKind::Error ? mtError : AKind == TOrviMsgKind::Warning ? mtWarning : mtInformation;
        ShowMsgOfType(AText, OrviDlgTypeTitle(type), type);
    }

    TOrviAnswer AskYesNo(const QString &AText) override
    {
        if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
            WriteLog(AText, TLogLevel::Info);
            return TOrviAnswer::No;
        }
        return QueryYesNoMsg(AText, OrviDlgTypeTitle(mtConfirmation)) ? TOrviAnswer::Yes : TOrviAnswer::No;
    }
};

} // namespace OrviMessageLayer

void InstallMessageLayerReporter()
{
    static OrviMessageLayer::TLayerReporter reporter;
    static TOrviReporterScope scope(reporter);
}
