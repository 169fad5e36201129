#include "OrviFormLayoutModel.h"

#include "../../../model/bizdata/tests/BizObjectFixture.h"
#include "OrviBizObjectSet.h"

#include <gtest/gtest.h>

#include <set>

// Named after the file: its helpers must not meet those of other tests in one unity source.
namespace OrviFormLayoutModel_test {

using Orvi_Form_Layout::TOrviBaseInfoManager;
using Orvi_Form_Layout::TOrviDetailGroup;
using Orvi_Form_Layout::TOrviDetailGroupItem;
using Orvi_Form_Layout::TOrviFormLayout;

class TTestItem : public TOrviDetailGroupItem
{
public:
    TTestItem(TOrviBizObject *AObject, QStringList &ALog) : TOrviDetailGroupItem(AObject), FLog(ALog) {}

    void Release() override { FLog << QStringLiteral("release"); }
    bool GetChecked() override { return FChecked; }
    void SetCheckedSilently(bool AValue) override { FChecked = AValue; }
    void UpdateValue() override {}
    void UpdateCtrlValue(TOrviBizField *) override {}
    void Clear() override {}

private:
    bool FChecked = false;
    QStringList &FLog;
};

class TTestGroup : public TOrviDetailGroup
{
public:
    TTestGroup(TOrviBizObjectSet *ASet, QStringList &ALog) : TOrviDetailGroup(ASet), FLog(ALog) {}

    TOrviDetailGroupItem *Selected = nullptr;

    TOrviDetailGroupItem *GetSelect() override { return Selected; }
    void SetCaption(const QString &) override {}
    void SelectCtrl(TOrviBizField *) override {}

protected:
    std::unique_ptr<TOrviDetailGroupItem> CreateItem(int, bool, TOrviBizObject *AObject) override
    {
        return std::make_unique<TTestItem>(AObject, FLog);
    }
    void ClearItemCtrls() override {}

private:
    QStringList &FLog;
};

class TTestManager : public TOrviBaseInfoManager
{
public:
    void Clear() override {}
    void SelectCtrl(TOrviBizField *) override {}
};

// Groups for every detail set but those the test names; logs its brackets.
class TTestLayout : public TOrviFormLayout
{
public:
    TTestLayout() : TOrviFormLayout(nullptr) {}

    QStringList Log;
    std::set<TOrviBizObjectSet *> WithoutGroup;
    bool RaiseOnGroup = false;
    std::unique_ptr<TTestManager> Manager;

    void BeginUpdate() override
    {
        Log << QStringLiteral("BeginUpdate");
        TOrviFormLayout::BeginUpdate();
    }
    void EndUpdate() override
    {
        Log << QStringLiteral("EndUpdate");
        TOrviFormLayout::EndUpdate();
    }
    void UpdateSize() override { Log << QStringLiteral("UpdateSize"); }
    void Locate(TOrviBizCell *) override {}
    void SelectCtrl(TOrviBizField *) override {}
    void LocateGroupInView(TOrviDetailGroup *) override {}

protected:
    TOrviBaseInfoManager *CreateBaseInfoManager(TOrviBizObjectSet *) override
    {
        Manager = std::make_unique<TTestManager>();
        return Manager.get();
    }
    std::unique_ptr<TOrviDetailGroup> CreateDetailGroup(TOrviBizObjectSet *ASet) override
    {
        if (RaiseOnGroup)
            RaiseOrviError(QStringLiteral("no group"));
        if (WithoutGroup.count(ASet))
            return nullptr;
        return std::make_unique<TTestGroup>(ASet, Log);
    }
    void ShowMainInfo(TOrviBizObject *) override {}
};

class TFormLayoutModel : public bizobjecttest::TSalesOrderForm
{
protected:
    TTestGroup &Group(int AIndex) { return static_cast<TTestGroup &>(*Layout.DetailGroup(AIndex)); }

    TTestLayout Layout;
    QStringList Log;
};

// A list holding only the master set.
class TMainOnlyList : public TOrviFormBizObjectSetList
{
public:
    explicit TMainOnlyList(TOrviBizObjectSet &AMain) : FMain(AMain) {}
    void Add(std::unique_ptr<TOrviBizObjectSet>) override {}
    int GetCount() const override { return 1; }
    TOrviBizObjectSet *GetBizObjectSet(int) const override { return &FMain; }
    void Clear() override {}
    TOrviBizObjectSet *GetMainBizObjectSet() const override { return &FMain; }

private:
    TOrviBizObjectSet &FMain;
};

} // namespace OrviFormLayoutModel_test

using namespace OrviFormLayoutModel_test;

TEST_F(TFormLayoutModel, init_with_only_the_main_set_makes_the_master_area_and_no_group)
{
    TMainOnlyList list(Master());
    TOrviBizObjectSet *seen = nullptr;
    Layout.OnInitBaseInfo = [&](TOrviBizObjectSet *ASet, TOrviBaseInfoManager *AManager) {
        seen = ASet;
        EXPECT_EQ(AManager, Layout.Manager.get());
    };

    Layout.Init(list);

    EXPECT_EQ(seen, &Master());
    EXPECT_EQ(Layout.DetailGroupCount(), 0);
}

TEST_F(TFormLayoutModel, a_set_without_group_is_left_out_of_the_list)
{
    Layout.WithoutGroup.insert(&Detail());
    QList<TOrviBizObjectSet *> told;
    Layout.OnInitDetailTable = [&](TOrviBizObjectSet *ASet, TOrviDetailGroup *) { told << ASet; };

    Layout.Init(Manager);

    ASSERT_EQ(Layout.DetailGroupCount(), 1);
    EXPECT_EQ(Layout.DetailGroup(0)->BizObjectSet(), &Plan());
    EXPECT_EQ(told, QList<TOrviBizObjectSet *>{&Plan()});
    EXPECT_EQ(Layout.FindDetailGroup(&Detail()), nullptr);
    EXPECT_EQ(Layout.FindDetailGroup(&Plan()), Layout.DetailGroup(0));
}

TEST_F(TFormLayoutModel, a_group_holds_one_item_per_record_and_none_for_an_empty_set)
{
    LoadForm();
    Layout.Init(Manager);

    Layout.UpdateFormValue();

    ASSERT_EQ(Group(0).ItemCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Group(0).Items(i)->BizObject(), Detail().GetBizObject(i));
    EXPECT_EQ(Group(0).Find(Detail().GetBizObject(1)), Group(0).Items(1));
    EXPECT_EQ(Group(1).ItemCount(), 0);
}

TEST_F(TFormLayoutModel, checking_an_item_unchecks_the_others_unless_the_group_selects_many)
{
    LoadForm();
    Layout.Init(Manager);
    Layout.UpdateFormValue();
    TTestGroup &group = Group(0);

    group.Items(0)->SetChecked(true);
    group.Items(1)->SetChecked(true);

    EXPECT_FALSE(group.Items(0)->Checked());
    EXPECT_TRUE(group.Items(1)->Checked());

    group.SetAllowMultiSelect(true);
    group.Items(2)->SetChecked(true);

    EXPECT_TRUE(group.Items(1)->Checked());
    EXPECT_TRUE(group.Items(2)->Checked());
}

TEST_F(TFormLayoutModel, writing_locked_leaves_it_false)
{
    Layout.SetLocked(true);

    EXPECT_FALSE(Layout.Locked());
}

TEST_F(TFormLayoutModel, a_group_without_set_or_items_refuses_inserting_and_deleting)
{
    TTestGroup unbound(nullptr, Log);
    TTestGroup fresh(&Detail(), Log);

    EXPECT_EQ(bizobjecttest::RaisedText([&] { unbound.InsertItemAtSelected(true); }),
              QStringLiteral("还未绑定数据集，请联系开发人员检查!"));
    EXPECT_EQ(bizobjecttest::RaisedText([&] { fresh.Delete(0); }),
              QStringLiteral("List还没有构建，无法进行删除, 请联系开发人员检查!"));
    EXPECT_EQ(bizobjecttest::RaisedText([&] { fresh.Remove(nullptr); }),
              QStringLiteral("List还没有构建，无法进行删除, 请联系开发人员检查!"));
}

TEST_F(TFormLayoutModel, adding_and_deleting_items_keeps_records_and_items_in_step)
{
    LoadForm();
    Layout.Init(Manager);
    Layout.UpdateFormValue();
    TTestGroup &group = Group(0);

    TOrviDetailGroupItem *added = group.InsertItemAtSelected(false);
    group.Delete(0);

    EXPECT_EQ(Detail().GetObjectCount(), 4);
    EXPECT_EQ(added->BizObject(), Detail().GetBizObject(3));
    EXPECT_EQ(group.ItemCount(), 3);
    EXPECT_EQ(group.Items(0)->BizObject(), Detail().GetBizObject(1));
    EXPECT_EQ(Layout.Log.count(QStringLiteral("release")), 1);
}

TEST_F(TFormLayoutModel, the_rebuild_bracket_closes_when_a_step_raises)
{
    Layout.RaiseOnGroup = true;

    EXPECT_EQ(bizobjecttest::RaisedText([&] { Layout.Init(Manager); }), QStringLiteral("no group"));

    EXPECT_EQ(Layout.Log, (QStringList{"BeginUpdate", "EndUpdate", "UpdateSize"}));
    EXPECT_FALSE(Layout.IsUpdating());
}
