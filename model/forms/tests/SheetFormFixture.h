#pragma once
// The sales order on one offscreen grid (TDetailBandTest) with its form
// 5001 from the local platform server: the form's tables loaded into the
// sets, saves posted through the server's save route and their answers
// applied. 订单明细 has five bands (rows 5-9) unless a test sets fewer.

#include "DetailBandFixture.h"
#include "OrviRangeForm.h"
#include "OrviSheetFormIO.h"
#include "SaveRoute.h"

namespace sheetformtest {

class TSheetFormTest : public detailbandtest::TDetailBandTest
{
protected:
    void SetUp() override
    {
        TDetailBandTest::SetUp();
        SetVertRows(5, 9);
        Server.Reset();
    }

    // The form 5001 into freshly built sets.
    void Open()
    {
        Init();
        FormData.InitDataTableList(Server.Get(FormPath())->Get("dataTableList"));
        TOrviSheetFormIO::LoadFormData(*Manager, FormData);
    }
    static QString FormPath(const QString &AFormId = QStringLiteral("5001"))
    {
        return sheetformtest::FormPath(QStringLiteral("销售订单"), AFormId);
    }

    // The commit of every set's changes, as the server got it.
    plat::JsonPtr BuildCommit()
    {
        TOrviFormDataTableList deltas;
        TOrviSheetFormIO::SaveChangedData(*Manager, deltas);
        plat::JsonPtr commit = plat::TJsonNode::Object();
        commit->Set("dataTableList", deltas.ToCummitJSON());
        return commit;
    }
    TSaveAnswer Post(const plat::JsonPtr &ACommit, const QString &AFormId = QStringLiteral("5001")) const
    {
        return PostSave(Server, FormPath(AFormId), ACommit);
    }
    // The answer's tables into the sets.
    void Apply(const TSaveAnswer &AAnswer)
    {
        TOrviFormDataTableList answer;
        answer.UpdateDataTableList(AAnswer.Body->Get("dataTableList"));
        TOrviSheetFormIO::UpdateByDeltaData(*Manager, answer);
    }
    // Builds, posts and applies a save; the commit sent.
    plat::JsonPtr Save()
    {
        plat::JsonPtr commit = BuildCommit();
        const TSaveAnswer answer = Post(commit);
        EXPECT_EQ(answer.Status, 200);
        Apply(answer);
        return commit;
    }
    void Hook(const QString &AQuery) const { Server.Get(QStringLiteral("/_test/bizforms?") + AQuery); }

    static plat::JsonPtr Element(const plat::JsonPtr &ACommit, const QString &ACaption)
    {
        for (const plat::JsonPtr &table : ACommit->Get("dataTableList")->Elements())
            if (table->GetString("tableCaption") == ACaption)
                return table;
        return {};
    }
    // The value of a column in a row of a commit or answer element.
    static plat::JsonPtr ValueOf(const plat::JsonPtr &AElement, const plat::JsonPtr &ARow, const QString &AColumn)
    {
        const std::vector<plat::JsonPtr> &fields = AElement->Get("fieldList")->Elements();
        for (std::size_t i = 0; i < fields.size(); ++i)
            if (fields[i]->AsString() == AColumn)
                return ARow->At(int(i));
        return {};
    }
    static QStringList Texts(const plat::JsonPtr &AArray)
    {
        QStringList texts;
        for (const plat::JsonPtr &item : AArray->Elements())
            texts << item->AsString();
        return texts;
    }

    quilltest::TPlatformServer Server;
    TOrviFormDataTableList FormData;
};

} // namespace sheetformtest
