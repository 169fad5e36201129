/*
 * Runs a modal text prompt without showing it and checks what Execute returns and does to the
 * caller's string. A hook set through SetShowModalForm takes the place of the modal loop: it notes
 * the box's texts, lets the test type and click, and hands back the modal result. OK and Enter
 * give the trimmed text, Cancel leaves the string alone.
 */
#include "StringBoxView.h"

#include "OrviModalForm.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs the box through AUse instead of showing it; remembers what it showed.
class TStringBoxViewTest : public ::testing::Test
{
protected:
    void TearDown() override { SetShowModalForm({}); }
    void Answer(const std::function<void(TStringBoxView &)> &AUse)
    {
        // AUse is copied because the hook outlives this call. The hook also holds this, so
        // TearDown has to drop it.
        SetShowModalForm([this, AUse](QDialog &AForm) {
            auto &box = dynamic_cast<TStringBoxView &>(AForm);
            // Read before AUse edits the box, so the third entry is the value passed in.
            Shown = {box.GetCaption(), box.lblPrompt->text(), box.edtValue->text()};
            AUse(box);
            return box.GetModalResult();
        });
    }

    QStringList Shown;
};

} // namespace

TEST_F(TStringBoxViewTest, ok_gives_the_trimmed_text)
{
    Answer([](TStringBoxView &ABox) {
        ABox.edtValue->setText(QStringLiteral("  a b  "));
        QTest::mouseClick(ABox.btnOK, Qt::LeftButton);
    });
    QString value = QStringLiteral("old");

    EXPECT_TRUE(TStringBoxView::Execute(QStringLiteral("名称"), QStringLiteral("请输入名称"), value));

    EXPECT_EQ(value, QStringLiteral("a b"));
    EXPECT_EQ(Shown, (QStringList{"名称", "请输入名称", "old"}));
}

TEST_F(TStringBoxViewTest, enter_in_the_edit_confirms)
{
    Answer([](TStringBoxView &ABox) {
        ABox.edtValue->setText(QStringLiteral("x "));
        QTest::keyClick(ABox.edtValue, Qt::Key_Return);
    });
    QString value;

    EXPECT_TRUE(TStringBoxView::Execute(QString(), QString(), value));

    EXPECT_EQ(value, QStringLiteral("x"));
}

TEST_F(TStringBoxViewTest, cancel_leaves_the_value)
{
    Answer([](TStringBoxView &ABox) {
        ABox.edtValue->setText(QStringLiteral("changed"));
        QTest::mouseClick(ABox.btnCancel, Qt::LeftButton);
    });
    // The blanks at both ends show that Cancel does not even trim.
    QString value = QStringLiteral("  kept ");

    EXPECT_FALSE(TStringBoxView::Execute(QString(), QString(), value));

    EXPECT_EQ(value, QStringLiteral("  kept "));
}
