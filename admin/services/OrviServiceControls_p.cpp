/*
 * Builds small controls for the service views and checks what was typed into them. The edits and
 * the button panel are handed a Qt parent, which owns them, so callers keep plain pointers. The
 * checks return false once the user has been shown a hint, so a caller need only pass the result
 * on.
 */
#include "OrviServiceControls_p.h"

#include "OrviBaseFormDlg.h"
#include "OrviControlUtils.h"
#include "OrviDlgButtonPanel.h"
#include "OrviMessageLayer.h"
#include "OrviViewUtils.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

QLineEdit *OrviHintedEdit(QWidget *AParent, const char *AName, const QString &AHint)
{
    auto *edit = OrviNamed(new QLineEdit(AParent), AName);
    edit->setPlaceholderText(AHint);
    return edit;
}

QLineEdit *OrviSecretEdit(QWidget *AParent, const char *AName)
{
    auto *edit = OrviNamed(new QLineEdit(AParent), AName);
    edit->setEchoMode(QLineEdit::Password);
    return edit;
}

TOrviServiceButtons OrviServiceButtons(TOrviBaseFormDlg &AView)
{
    auto *panel = new TOrviDlgButtonPanel(&AView, QStringLiteral("pnlButtons"));
    TOrviServiceButtons buttons{panel, panel->AddButton(QStringLiteral("btnOK"), QStringLiteral("确定")),
                                panel->AddButton(QStringLiteral("btnCancel"), QStringLiteral("取消"))};
    // The view is also the connection's context object, so the connection ends with the view and
    // the captured pointer is not used after that.
    QObject::connect(buttons.btnOK, &QPushButton::clicked, &AView, [view = &AView] { view->Save(); });
    QObject::connect(buttons.btnCancel, &QPushButton::clicked, &AView, [view = &AView] { view->CloseView(); });
    return buttons;
}

bool OrviCheckComboNotEmpty(QComboBox &ACombo, const QString &AHint)
{
    if (!ACombo.currentText().trimmed().isEmpty())
        return true;
    TrySetFocus(&ACombo);
    ShowHintMsg(AHint, QStringLiteral("提示"));
    return false;
}

bool OrviCheckEditInteger(QLineEdit &AEdit, int AMin, const QString &ANotIntegerHint, const QString &ATooSmallHint,
                          int &AValue)
{
    bool isInteger = false;
    // AValue is written even on failure, where toInt gives 0, so it counts only when the result is
    // true. With AMin 1, "0" leads to ATooSmallHint, while "abc" or a number too large for an int
    // leads to ANotIntegerHint.
    AValue = AEdit.text().trimmed().toInt(&isInteger);
    if (isInteger && AValue >= AMin)
        return true;
    FocusEditWithHint(&AEdit, isInteger ? ATooSmallHint : ANotIntegerHint);
    return false;
}
