/*
 * Checks how controls are looked up by name at three levels: a manager that owns its controls, a
 * field manager that can ask a callback for a control it does not hold, and a center that first
 * picks a manager by class name. Names compare exactly, case included, and the first entry wins
 * where two share a name. A recording control stands at the end of each lookup and logs every
 * property write as "name=value", so a test can tell which object a write reached.
 */
#include "OrviFormCtrl.h"

#include "OrviFitlerInfo.h"

#include "GxFormulaValue.h"

#include <gtest/gtest.h>

namespace {

// A control that records the properties set on it.
class TRecordingCtrl : public TOrviFieldCtrl
{
public:
    explicit TRecordingCtrl(const QString &AName) : FName(AName) {}

    QString GetName() override { return FName; }
    void SetProp(const QString &APropName, const TGxFormulaValue &AValue) override
    {
        Set << APropName + u'=' + AValue.VString;
    }

    QStringList Set;

private:
    QString FName;
};

TGxFormulaValue FieldCtrlText(const QString &AText)
{
    TGxFormulaValue result;
    result.ValueType = fvString;
    result.VString = AText;
    return result;
}

} // namespace

TEST(TOrviFormCtrlManager, finds_the_first_control_of_a_name_exactly)
{
    TOrviFormCtrlManager<TRecordingCtrl> manager;
    TRecordingCtrl *first = manager.Add(std::make_unique<TRecordingCtrl>("t1"));
    manager.Add(std::make_unique<TRecordingCtrl>("t1"));

    EXPECT_EQ(manager.FindCtrl("t1"), first);
    EXPECT_EQ(manager.FindCtrl("T1"), nullptr);
    EXPECT_EQ(manager.Count(), 2);
    manager.Clear();
    EXPECT_EQ(manager.FindCtrl("t1"), nullptr);
}

TEST(TOrviFieldCtrlManager, a_provided_field_control_is_kept_as_a_proxy_of_the_full_name)
{
    TRecordingCtrl real("real");
    QStringList asked;
    TOrviFieldCtrlManager manager;
    manager.OnGetFieldCtrlEvent = [&](const QString &AClassName, const QString &AFieldName) -> TOrviFieldCtrl * {
        asked << AClassName + u'|' + AFieldName;
        // Only the pair A and b is answered. Every other request gets null, which lets the test
        // watch refused lookups too.
        return AClassName == u"A" && AFieldName == u"b" ? &real : nullptr;
    };

    IOrviFormCtrl *found = manager.FindCtrl("A.b");
    IOrviFormCtrl *again = manager.FindCtrl("A.b");
    again->SetProp("锁定", FieldCtrlText("1"));

    // The first lookup returns the provider's own control, while the second returns the entry the
    // manager kept. That entry reports the full name "A.b", yet its SetProp lands in the real
    // control.
    EXPECT_EQ(found, &real);
    ASSERT_EQ(manager.Count(), 1);
    EXPECT_EQ(again, manager.Items(0));
    EXPECT_EQ(again->GetName(), "A.b");
    EXPECT_EQ(real.Set, QStringList{"锁定=1"});
    EXPECT_EQ(manager.FindCtrl("A.c.d"), nullptr);
    EXPECT_EQ(manager.FindCtrl("A"), nullptr);
    // The name splits at its first dot: "A.c.d" asks for field "c.d", and "A" asks with an empty
    // field. "A|b" appears once although "A.b" was looked up twice, because the kept entry
    // answered the second time. Refused names add no entry, so the count stays 1.
    EXPECT_EQ(asked, (QStringList{"A|b", "A|c.d", "A|"}));
    EXPECT_EQ(manager.Count(), 1);
}

TEST(TOrviFieldCtrlManager, without_a_provider_finds_only_its_own_controls)
{
    TOrviFieldCtrlManager manager;

    EXPECT_EQ(manager.FindCtrl("A.b"), nullptr);
    EXPECT_EQ(manager.Count(), 0);
}

TEST(TOrviFormCtrlBaseCenter, asks_the_first_manager_of_the_exact_class_name)
{
    TOrviFormCtrlManager<TRecordingCtrl> timers;
    TOrviFormCtrlManager<TRecordingCtrl> others;
    TRecordingCtrl *timer = timers.Add(std::make_unique<TRecordingCtrl>("t1"));
    others.Add(std::make_unique<TRecordingCtrl>("t1"));
    TOrviFormCtrlBaseCenter center;
    center.AddFormCtrlManager("orviTimer", &timers);
    center.AddFormCtrlManager("orviTimer", &others);

    EXPECT_EQ(center.FindCtrl("orviTimer", "t1"), timer);
    EXPECT_EQ(center.FindCtrl("OrviTimer", "t1"), nullptr);
    EXPECT_EQ(center.FindCtrl("orviTimer", "t2"), nullptr);
}

TEST(TOrviFitlerInfo, answers_its_filter_and_hidden_row_flag)
{
    const TspRef<TOrviFitlerInfo> info = spNew<TOrviFitlerInfo>(QStringLiteral("数量>0"), true);
    const TspRef<IOrviFitlerInfo> asInterface = info;

    EXPECT_EQ(asInterface->GetFilter(), "数量>0");
    EXPECT_TRUE(asInterface->GetIsIncludeHideRow());
}
