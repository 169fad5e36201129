// The editing views' change watches: an entry marks the view changed, and a
// view destroyed with the focus in a control whose entry it has not yet
// taken (an editable drop-down takes a typed item as the focus leaves) lets
// that last report reach no half-destroyed view. The sanitizers' builds
// check the calls of that report.
#include "ApiSourceDefineView.h"
#include "DepartmentView.h"
#include "ForeignDBSourceDefineView.h"
#include "RoleDefineView.h"
#include "SMSConfigView.h"
#include "UserView.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>

#include <functional>
#include <memory>

namespace {

struct TPendingEntry
{
    const char *View;
    std::function<std::unique_ptr<TOrviBizView>()> Make;
    // The watched control the entry goes into, by object name.
    const char *Control;
};

template <class TView>
std::unique_ptr<TOrviBizView> Make()
{
    return std::make_unique<TView>();
}

// Typed into an edit or a memo; in a drop-down, an item's text typed while
// another item is chosen.
void EnterPending(QWidget &AControl)
{
    if (auto *combo = qobject_cast<QComboBox *>(&AControl)) {
        combo->setCurrentIndex(0);
        combo->setEditText(combo->itemText(1));
    } else if (auto *edit = qobject_cast<QPlainTextEdit *>(&AControl))
        QTest::keyClicks(edit->viewport(), QStringLiteral("x"));
    else
        QTest::keyClicks(&AControl, QStringLiteral("x"));
}

} // namespace

TEST(TOrviChangeWatch, a_view_destroyed_with_the_focus_on_a_pending_entry_hears_nothing_of_it)
{
    const TPendingEntry entries[] = {
        {"sms", Make<TSMSConfigView>, "cbbManuFacturer"},
        {"user", Make<TUserView>, "edtName"},
        {"department", Make<TDepartmentView>, "edtCode"},
        {"api source", Make<TApiSourceDefineView>, "edtServiceName"},
        {"database source", Make<TForeignDBSourceDefineView>, "edtName"},
        {"role", Make<TRoleDefineView>, "mmoDesc"},
    };
    for (const TPendingEntry &entry : entries) {
        SCOPED_TRACE(entry.View);
        std::unique_ptr<TOrviBizView> view = entry.Make();
        auto *control = view->findChild<QWidget *>(QString::fromLatin1(entry.Control));
        ASSERT_NE(control, nullptr);
        view->show();
        QApplication::setActiveWindow(view.get());
        control->setFocus();

        EnterPending(*control);

        EXPECT_TRUE(view->GetIsChanged());
        view.reset();
    }
}
