#include "OrviBizViewClipboard.h"

#include "OrviBizCodeBlock.h"
#include "OrviCellStyleDefine.h"
#include "OrviGraphCodeBlock.h"
#include "OrviSrcObjectFinder.h"
#include "logicdesign/LogicDesignTestBed.h"

#include <QtCore/QMimeData>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>

namespace designclipboardtest {

using namespace logicdesigntest;

// The bytes another program puts on the clipboard under the format.
void PutEntryBytes(const QByteArray &ABytes)
{
    auto data = std::make_unique<QMimeData>();
    data->setData(TOrviInnerClipboard::FInnerFormat, ABytes);
    QGuiApplication::clipboard()->setMimeData(data.release());
}

QByteArray Utf16Le(const QString &AText)
{
    QByteArray result;
    for (const QChar ch : AText) {
        result.append(char(ch.unicode() & 0xFF));
        result.append(char(ch.unicode() >> 8));
    }
    return result;
}

const QString ClientBlockJson = QStringLiteral(
    R"({"codeTemplateType":"conditionBlock","caption":"审核","disable":false,"scopeList":["form"],)"
    R"("preCondition":"","executeList":[]})");

class TOrviBizViewClipboardTest : public TLogicDesignFixture
{
protected:
    ~TOrviBizViewClipboardTest() override { QGuiApplication::clipboard()->clear(); }

    // Each kind's load, answering whether it loaded.
    std::vector<std::pair<QString, std::function<bool()>>> Loads()
    {
        return {
            {"公式", [this] {
                 std::unique_ptr<TOrviClientCodeBlock> block;
                 return TOrviBizViewClipboard::LoadClientCodeBlock(Template.get(), block);
             }},
            {"代码块", [] {
                 TOrviBizEditCodeBlock block;
                 return TOrviBizViewClipboard::LoadBizCodeBlock(block);
             }},
            {"情况", [] {
                 TOrviCodeCase codeCase;
                 return TOrviBizViewClipboard::LoadBizCase(codeCase);
             }},
            {"数据源", [] {
                 TOrviDataSrcManager sources;
                 return TOrviBizViewClipboard::LoadDataSrc(sources);
             }},
            {"表单新建[编辑，删除]动作", [] {
                 TOrviCodeAction action;
                 return TOrviBizViewClipboard::LoadBizAction(action);
             }},
            {"cellStyle", [] {
                 TOrviCellStyleDefine style;
                 return TOrviBizViewClipboard::LoadCellStyle(style);
             }},
        };
    }
};

TEST_F(TOrviBizViewClipboardTest, an_entry_is_utf16le_text_with_a_closing_zero)
{
    TOrviInnerClipboard::SetData(QStringLiteral("公式ab"));

    const QByteArray bytes = QGuiApplication::clipboard()->mimeData()->data(TOrviInnerClipboard::FInnerFormat);

    EXPECT_EQ(bytes, Utf16Le(QStringLiteral("公式ab")) + QByteArray(2, '\0'));
    EXPECT_EQ(TOrviInnerClipboard::GetData(), "公式ab");
}

TEST_F(TOrviBizViewClipboardTest, entries_of_other_programs_are_read_as_far_as_they_make_sense)
{
    const struct
    {
        const char *Case;
        QByteArray Bytes;
        QString Text;
    } cases[] = {
        {"without the zero", Utf16Le("abc"), "abc"},
        {"an odd last byte", Utf16Le("abc") + "x", "abc"},
        {"text after the zero", Utf16Le("ab") + QByteArray(2, '\0') + Utf16Le("cd"), "ab"},
        {"empty", QByteArray(), ""},
        {"over 16 MiB", QByteArray(16 * 1024 * 1024 + 2, 'a'), ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Case);

        PutEntryBytes(c.Bytes);

        EXPECT_EQ(TOrviInnerClipboard::GetData(), c.Text);
    }
}

TEST_F(TOrviBizViewClipboardTest, an_envelope_written_by_another_client_loads)
{
    const plat::JsonPtr envelope = plat::TJsonNode::Object();
    envelope->SetString(QStringLiteral("type"), QStringLiteral("clientCodeBlock"));
    envelope->SetString(QStringLiteral("data"), ClientBlockJson);
    PutEntryBytes(Utf16Le(envelope->AsJson()) + QByteArray(2, '\0'));
    std::unique_ptr<TOrviClientCodeBlock> block;

    EXPECT_TRUE(TOrviBizViewClipboard::LoadClientCodeBlock(Template.get(), block));

    ASSERT_TRUE(block);
    EXPECT_EQ(block->Caption, "审核");
    EXPECT_EQ(block->GetCodeTemplateType(), "conditionBlock");
    EXPECT_EQ(block->BizTemplate(), Template.get());
    EXPECT_TRUE(Spy.Shown.isEmpty());
}

TEST_F(TOrviBizViewClipboardTest, a_piece_pasted_as_another_kind_is_named_in_the_refusal)
{
    TOrviGraphCodeBlock clientBlock;
    TOrviBizViewClipboard::SaveClientCodeBlock(&clientBlock);
    TOrviBizEditCodeBlock bizBlock;

    EXPECT_FALSE(TOrviBizViewClipboard::LoadBizCodeBlock(bizBlock));
    TOrviBizViewClipboard::SaveBizCodeBlock(bizBlock);
    std::unique_ptr<TOrviClientCodeBlock> block;
    EXPECT_FALSE(TOrviBizViewClipboard::LoadClientCodeBlock(Template.get(), block));

    EXPECT_EQ(Spy.Shown, (QStringList{"提示|复制信息中不存在[代码块]", "提示|复制信息中不存在[公式]"}));
    EXPECT_FALSE(block);
}

TEST_F(TOrviBizViewClipboardTest, a_clipboard_without_an_entry_has_no_piece_of_any_kind)
{
    for (const bool withText : {false, true}) {
        for (const auto &[name, load] : Loads()) {
            SCOPED_TRACE(name.toStdString() + (withText ? " text" : " empty"));
            QGuiApplication::clipboard()->clear();
            if (withText)
                QGuiApplication::clipboard()->setText(
                    QStringLiteral(R"({"type":"bizCase","data":"{}"})"));
            Spy.Shown.clear();

            EXPECT_FALSE(load());

            EXPECT_EQ(Spy.Shown, QStringList{QStringLiteral("提示|复制信息中不存在[%1]").arg(name)});
        }
    }
}

TEST_F(TOrviBizViewClipboardTest, a_client_block_of_an_unknown_class_yields_no_block)
{
    TOrviClipboard::SetData(QStringLiteral("clientCodeBlock"), QStringLiteral(R"({"codeTemplateType":"other"})"));
    std::unique_ptr<TOrviClientCodeBlock> block;

    EXPECT_FALSE(TOrviBizViewClipboard::LoadClientCodeBlock(Template.get(), block));

    EXPECT_FALSE(block);
    EXPECT_TRUE(Spy.Shown.isEmpty());
}

TEST_F(TOrviBizViewClipboardTest, a_piece_that_cannot_be_read_is_refused_and_leaves_its_target)
{
    TOrviCodeCase codeCase;
    codeCase.Caption = QStringLiteral("原来的");
    TOrviCellStyleDefine style;
    style.SetBgColor(0x123456);

    TOrviClipboard::SetData(QStringLiteral("bizCase"), QStringLiteral(R"({"caption": "新的")"));
    EXPECT_FALSE(TOrviBizViewClipboard::LoadBizCase(codeCase));
    TOrviClipboard::SetData(QStringLiteral("cellStyle"), QStringLiteral(R"({"bgColor":"绿"})"));
    EXPECT_FALSE(TOrviBizViewClipboard::LoadCellStyle(style));

    EXPECT_EQ(Spy.Shown, (QStringList{"提示|加载[情况]对象时出现错误，请检查之后重新复制再粘帖",
                                      "提示|加载[cellStyle]对象时出现错误，请检查之后重新复制再粘帖"}));
    EXPECT_EQ(codeCase.Caption, "原来的");
}

TEST_F(TOrviBizViewClipboardTest, every_kind_comes_back_as_it_was_copied)
{
    TOrviCodeAction action(QStringLiteral("onUpdate"));
    action.AddCase()->Caption = QStringLiteral("金额大于零");
    TOrviBizCheckCodeBlock bizBlock;
    bizBlock.Caption = QStringLiteral("检查");
    TOrviDataSrcManager sources;
    sources.ReadFromJsonStr(QStringLiteral(R"([{"srcObject":"订单明细","varName":"d","filter":"d.数量>0"}])"));
    TOrviCellStyleDefine style;
    style.SetBgColor(0x00FF00);
    style.SetIsApplyBgColor(true);

    TOrviBizViewClipboard::SaveBizAction(action);
    TOrviCodeAction actionCopy;
    ASSERT_TRUE(TOrviBizViewClipboard::LoadBizAction(actionCopy));
    TOrviBizViewClipboard::SaveBizCase(*action.First());
    TOrviCodeCase caseCopy;
    ASSERT_TRUE(TOrviBizViewClipboard::LoadBizCase(caseCopy));
    TOrviBizViewClipboard::SaveBizCodeBlock(bizBlock);
    TOrviBizCheckCodeBlock bizCopy;
    ASSERT_TRUE(TOrviBizViewClipboard::LoadBizCodeBlock(bizCopy));
    TOrviBizViewClipboard::SaveDataSrc(sources);
    TOrviDataSrcManager sourcesCopy;
    ASSERT_TRUE(TOrviBizViewClipboard::LoadDataSrc(sourcesCopy));
    TOrviBizViewClipboard::SaveCellStyle(style);
    TOrviCellStyleDefine styleCopy;
    ASSERT_TRUE(TOrviBizViewClipboard::LoadCellStyle(styleCopy));

    EXPECT_EQ(actionCopy.SaveToJson()->AsJson(), action.SaveToJson()->AsJson());
    EXPECT_EQ(caseCopy.Caption, "金额大于零");
    EXPECT_EQ(bizCopy.SaveToJson()->AsJson(), bizBlock.SaveToJson()->AsJson());
    EXPECT_EQ(sourcesCopy.SaveToJson()->AsJson(), sources.SaveToJson()->AsJson());
    EXPECT_EQ(styleCopy.SaveToJson()->AsJson(), style.SaveToJson()->AsJson());
    EXPECT_TRUE(Spy.Shown.isEmpty());
}

TEST_F(TOrviBizViewClipboardTest, the_envelope_holds_the_piece_as_text)
{
    TOrviCodeCase codeCase;
    codeCase.Caption = QStringLiteral("c");

    TOrviBizViewClipboard::SaveBizCase(codeCase);

    const plat::JsonPtr envelope = plat::TJsonNode::Parse(TOrviInnerClipboard::GetData());
    ASSERT_TRUE(envelope);
    EXPECT_EQ(envelope->GetString(QStringLiteral("type")), "bizCase");
    EXPECT_TRUE(envelope->Get(QStringLiteral("data"))->IsKind(plat::TJsonKind::String));
    EXPECT_EQ(envelope->GetString(QStringLiteral("data")), codeCase.SaveToJson()->AsJson());
}

} // namespace designclipboardtest
