#pragma once
// The sales order fixture as a shape form: its template with more master
// fields (g1 Boolean, g2 big integer, g3 double, g4 time, g5 timestamp, g6
// picture, g7 integer), its sets, and the shape document of
// sales_order.shapeform.json loaded on a shown offscreen draw panel in run
// status. The clock is pinned for each test.

#include "../../../model/bizdata/tests/BizObjectFixture.h"
#include "../../../net/views/tests/ShapeFormTestParts.h"
#include "OrviDataIntfs.h"
#include "OrviDrawPanel.h"
#include "OrviShapeManager.h"

#include <QtTest/QTest>
#include <QtWidgets/QWidget>

#include <memory>

namespace shapeformtest {

// The master fields the fixture template lacks, as (name, caption, type).
struct TExtraField
{
    const char *Name;
    const char16_t *Caption;
    int Type;
};
inline constexpr TExtraField ExtraFields[] = {{"g1", u"已审核", 3}, {"g2", u"大数", 6}, {"g3", u"折扣", 5},
                                              {"g4", u"时间", 7},   {"g5", u"时间戳", 8}, {"g6", u"照片", 10},
                                              {"g7", u"件数", 1}};

inline QString ShapeDocument()
{
    return templatetest::LoadFixture("sales_order.shapeform.json")->AsJson();
}

class TShapeFormFixture : public ::testing::Test
{
protected:
    using TManager = OrviFormBizTableManager::TOrviUserFormBizTableManager;

    void SetUp() override
    {
        netviewstest::RegisterShapeFormLibraries();
        scripttest::PinClock();
        const plat::JsonPtr json = templatetest::LoadFixture("sales_order.template.json");
        const plat::JsonPtr fields = json->Get("tableMapList")->At(0)->Get("fieldMapList");
        for (const TExtraField &extra : ExtraFields) {
            const plat::JsonPtr field = plat::TJsonNode::Object();
            field->SetString("name", QString::fromLatin1(extra.Name));
            field->SetString("caption", QString::fromUtf16(extra.Caption));
            field->SetInteger("type", extra.Type);
            field->SetString("fieldKind", "dataField");
            field->SetInteger("col", fields->Count() + 1);
            field->SetInteger("row", 3);
            fields->Append(field);
        }
        Template.ReadFromJson(json);
        Manager.Build(Template, true);
        FParent = std::make_unique<QWidget>();
        FParent->resize(500, 400);
        Panel = new TOrviDrawPanel(FParent.get());
        Panel->setGeometry(0, 0, 500, 400);
        Panel->SetStatus(ssRun);
        FParent->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(FParent.get()));
    }
    void TearDown() override
    {
        FParent.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        TGxFormulaEnvironment::Set(TGxFormulaEnvironment::System());
    }

    // The fixture form's tables, loaded into the sets.
    void LoadForm()
    {
        FormTables.InitDataTableList(
            templatetest::LoadFixture("sales_order.form.json")->Get(QStringLiteral("dataTableList")));
        Manager.InitValue(&FormTables);
    }

    TOrviFormObjectSet &Master() const { return *Manager.GetFormObjectSet(0); }
    TOrviFormObjectSet &Detail() const { return *Manager.GetFormObjectSet(1); }
    TOrviShapeManager &Root() const { return dynamic_cast<TOrviShapeManager &>(*Panel->ShapeManager()); }
    template <class T = IOrviDBControl>
    T *Control(const QString &AName) const
    {
        return dynamic_cast<T *>(Root().FindByName(AName).get());
    }
    QString ValueOf(const QString &AName) const { return Control(AName)->GetValue().ToText(); }
    TOrviBizCell *MasterCell(const QString &AFieldName) const
    {
        TOrviBizObject *record = Master().GetBizObject(0);
        return record->GetCellByField(record->GetField(AFieldName));
    }

    TOrviUserTemplate Template;
    TManager Manager;
    TOrviFormDataTableList FormTables;
    TOrviDrawPanel *Panel = nullptr;

private:
    std::unique_ptr<QWidget> FParent;
};

} // namespace shapeformtest
