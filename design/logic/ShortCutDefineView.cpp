#include "ShortCutDefineView.h"

#include "OrviFormCtrlDefine.h"
#include "OrviUpdateScope.h"
#include "VclKeys.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QKeySequenceEdit>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace ShortCutDefineViewP {

// A key sequence box that holds one chord: each chord pressed replaces the
// one before at once, with no wait for a second one.
class TOrviHotKeyEdit : public QKeySequenceEdit
{
public:
    using QKeySequenceEdit::QKeySequenceEdit;

protected:
    void keyPressEvent(QKeyEvent *AEvent) override
    {
        const QKeySequence before = keySequence();
        QKeySequenceEdit::keyPressEvent(AEvent);
        const QKeySequence after = keySequence();
        if (after == before || after.isEmpty())
            return;
        // Setting a sequence ends the recording, so the next press starts anew.
        const QKeyCombination chord = after[after.count() - 1];
        clear();
        setKeySequence(QKeySequence(chord));
    }
};

} // namespace ShortCutDefineViewP

TShortCutDefineView::TShortCutDefineView(QWidget *AOwner) : TOrviFormCtrlDefinePage(AOwner, QStringLiteral("名称"))
{
    setWindowTitle(QStringLiteral("快捷键定义"));
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    hkShortCut = new ShortCutDefineViewP::TOrviHotKeyEdit(row);
    hkShortCut->setObjectName(QStringLiteral("hkShortCut"));
    connect(hkShortCut, &QKeySequenceEdit::keySequenceChanged, this, [this] { EditChanged(); });
    layout->addWidget(hkShortCut, 1);
    const std::pair<const char *, QString> plainKeys[] = {{"btnBackspace", QStringLiteral("Backspace键")},
                                                          {"btnDelete", QStringLiteral("Delete键")}};
    for (const auto &[name, caption] : plainKeys) {
        auto *button = new QPushButton(caption, row);
        button->setObjectName(QString::fromLatin1(name));
        layout->addWidget(button);
    }
    connect(row->findChild<QPushButton *>(QStringLiteral("btnBackspace")), &QPushButton::clicked, this,
            [this] { SetPlainKey(Qt::Key_Backspace); });
    connect(row->findChild<QPushButton *>(QStringLiteral("btnDelete")), &QPushButton::clicked, this,
            [this] { SetPlainKey(Qt::Key_Delete); });
    AddRow("lblShortCut", QStringLiteral("快捷组合"), row);
    FocusOnEnter(*edtCaption, *hkShortCut);
}

void TShortCutDefineView::LoadDefine(TOrviFormCtrlDefine &ADefine)
{
    FShortCutDefine = &dynamic_cast<TOrviShortCutDefine &>(ADefine);
    TOrviFormCtrlDefinePage::LoadDefine(ADefine);
    const std::uint16_t code = plat::TextToShortCut(FShortCutDefine->ShortCut);
    hkShortCut->setKeySequence(code ? QKeySequence(plat::ShortCutToKey(code)) : QKeySequence());
}

void TShortCutDefineView::SetPlainKey(Qt::Key AKey)
{
    {
        const TOrviUpdateScope update(UpdateCtrl());
        hkShortCut->setKeySequence(QKeySequence(AKey));
    }
    DoChanged();
}

QObject *TShortCutDefineView::Save()
{
    FShortCutDefine->SetCaption(edtCaption->text().trimmed());
    const QKeySequence keys = hkShortCut->keySequence();
    FShortCutDefine->ShortCut = keys.isEmpty() ? QString() : plat::ShortCutToText(plat::ShortCutOf(keys[0]));
    SaveDesc(*FShortCutDefine);
    return nullptr;
}
