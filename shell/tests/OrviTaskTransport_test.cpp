#include "OrviTaskTransport.h"

#include "OrviException.h"
#include "spInterfacedObject.h"

#include <gtest/gtest.h>

namespace {

class TEchoTask : public TspInterfacedObject, public IOrviTextTask
{
public:
    TEchoTask(const QString &AClassName, const QString &AText) : FClassName(AClassName), FText(AText) {}

    void Execute() override {}
    QString TaskClassName() const override { return FClassName; }
    QString TaskText() const override { return FText; }

private:
    QString FClassName;
    QString FText;
};

} // namespace

TEST(OrviTaskTransport, a_registered_task_travels_as_its_class_name_and_text)
{
    RegisterTaskClass("TEchoTask", [](const QString &AText) -> TspRef<OrviThreadIntfs::IThreadTask> {
        return spNew<TEchoTask>("TEchoTask", AText);
    });
    const auto task = spNew<TEchoTask>("TEchoTask", R"({"x":1})");

    const QString text = SerializeTask(*task);

    EXPECT_EQ(text, R"({"n":"TEchoTask","c":"{\"x\":1}"})");
    const TspRef<OrviThreadIntfs::IThreadTask> back = DeserializeTask(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(dynamic_cast<IOrviTextTask &>(*back).TaskText(), R"({"x":1})");
}

TEST(OrviTaskTransport, an_unregistered_task_cannot_travel)
{
    const auto task = spNew<TEchoTask>("TUnknownTask", "");

    try {
        SerializeTask(*task);
        FAIL() << "no exception";
    } catch (const EOrviException &E) {
        EXPECT_EQ(E.Message(), "未注册的事务类 TUnknownTask");
    }
    EXPECT_FALSE(DeserializeTask(R"({"n":"TUnknownTask","c":""})"));
    EXPECT_FALSE(DeserializeTask("not json"));
}
