/*
 * Pins down how the data objects behind BPMN elements turn their settings into XML and JSON and
 * read them back. The static XML helpers come first, since the kinds' reading and writing can be
 * checked only in terms of paths, attributes and CDATA. The kinds are then compared by exact
 * markup, written into a fresh element so that nothing but their own output is in it. Settings are
 * reached by name through the common interface, so one table can hold unlike kinds.
 */
#include "OrviBPMNDataKinds.h"

#include "BpmnTestKit.h"

#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <clocale>
#include <functional>
#include <string>

using bpmntest::Markup;
using bpmntest::NewElementDocument;
using bpmntest::TXml;
using TData = TOrviBPMNDataBase;

namespace {

// The type number matters only to a test that asks for it back, so the others leave it at 0.
template <class T>
TspRef<IOrviBPMNData> NewData(int AType = 0)
{
    return OrviBPMNDataClass<T>().Create(AType);
}

// The element the data writes into a fresh element of its tag.
std::string Written(IOrviBPMNData *AData, const char *ATag)
{
    // The element is only a handle into this document, so the document has to live until Markup
    // has copied the text out.
    const auto document = NewElementDocument(ATag);
    AData->SaveToXML(document->document_element());
    return Markup(document->document_element());
}

// Pins LC_ALL to a locale with a decimal comma for the test: an installed
// one, else one compiled into a temporary folder from the machine's locale
// sources; skipped where neither can be had.
class DecimalCommaLocale : public ::testing::Test
{
protected:
    // Installed locales are tried first; on success the method returns before LOCPATH is touched.
    void SetUp() override
    {
        // setlocale returns a pointer to storage that a later call may overwrite, so the name is
        // copied into a string at once.
        FSaved = std::setlocale(LC_ALL, nullptr);
        FSavedPath = qgetenv("LOCPATH");
        for (const char *name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ru_RU.UTF-8"})
            if (std::setlocale(LC_ALL, name))
                return;
        const QString compiled = FFolder.filePath(QStringLiteral("de_DE.UTF-8"));
        // The exit code is not looked at, since localedef may be absent or fail; whether the
        // locale can be set below decides.
        QProcess::execute(QStringLiteral("localedef"),
                          {QStringLiteral("-i"), QStringLiteral("de_DE"), QStringLiteral("-f"), QStringLiteral("UTF-8"),
                           compiled});
        // The C library looks up compiled locales in this folder, so it must be set before the
        // next setlocale.
        qputenv("LOCPATH", FFolder.path().toLocal8Bit());
        if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
            GTEST_SKIP() << "no locale with a decimal comma can be had";
    }
    // GoogleTest runs this after a skip in SetUp as well, so the changed LOCPATH does not reach
    // later tests.
    void TearDown() override
    {
        std::setlocale(LC_ALL, FSaved.c_str());
        // A null array means the variable was not set, which differs from set but empty; putting
        // back an empty value would leave it defined.
        if (FSavedPath.isNull())
            qunsetenv("LOCPATH");
        else
            qputenv("LOCPATH", FSavedPath);
    }

private:
    std::string FSaved;
    QByteArray FSavedPath;
    // Holds the compiled locale for the length of the test and is removed with the fixture.
    QTemporaryDir FFolder;
};

} // namespace

// ---- XML helpers

TEST(OrviBPMNDataXml, a_path_adds_one_child_per_part_each_under_the_last)
{
    TXml xml("<task><a/></task>");

    // Empty parts between slashes are ignored, leaving a and b. The a already there is not reused:
    // a second one is added, and b goes under that.
    const pugi::xml_node added = TData::XMLAddNode(xml.Element(), QStringLiteral("/a//b/"));

    EXPECT_STREQ(added.name(), "b");
    EXPECT_EQ(Markup(xml.Element()), "<task><a/><a><b/></a></task>");
    // A path of slashes alone has no parts, so nothing can be returned but a null node; a null
    // start gives the same.
    EXPECT_FALSE(TData::XMLAddNode(xml.Element(), QStringLiteral("//")));
    EXPECT_FALSE(TData::XMLAddNode(pugi::xml_node(), QStringLiteral("a")));
}

TEST(OrviBPMNDataXml, finding_searches_each_part_depth_first_below_the_last_found)
{
    TXml xml("<e><x><a id='1'><b id='deep'/></a></x><a id='2'><b id='2b'/></a><c/></e>");

    // The first a in document order is the one inside x, although another is a direct child, so b
    // is looked for there and "deep" is found before "2b".
    EXPECT_STREQ(TData::XMLFindNode(xml.Element(), QStringLiteral("a/b")).attribute("id").value(), "deep");
    EXPECT_STREQ(TData::XMLFindNode(xml.Element(), QStringLiteral("a")).attribute("id").value(), "1");
    // b exists elsewhere in the tree but not below c, and a later part is searched only under the
    // match of the one before.
    EXPECT_FALSE(TData::XMLFindNode(xml.Element(), QStringLiteral("c/b")));
    // The start node itself is no candidate, only what lies below it.
    EXPECT_FALSE(TData::XMLFindNode(xml.Element(), QStringLiteral("e")));
    EXPECT_FALSE(TData::XMLFindNode(xml.Element(), QString()));
}

TEST(OrviBPMNDataXml, find_or_add_adds_only_the_parts_it_does_not_find)
{
    TXml xml("<e><a/></e>");

    // Only a is found, so b is added inside it and c inside b; XMLAddNode with the same path would
    // have made a second a.
    const pugi::xml_node node = TData::XMLFindOrAddNode(xml.Element(), QStringLiteral("a/b/c"));

    EXPECT_STREQ(node.name(), "c");
    EXPECT_EQ(Markup(xml.Element()), "<e><a><b><c/></b></a></e>");
}

TEST(OrviBPMNDataXml, a_search_through_a_very_deep_tree_does_not_exhaust_the_stack)
{
    pugi::xml_document document;
    pugi::xml_node node = document.append_child("e");
    // A search that called itself per level would need 200000 nested calls here.
    for (int i = 0; i < 200000; ++i)
        node = node.append_child("n");
    node.append_child("leaf");

    EXPECT_TRUE(TData::XMLFindNode(document.document_element(), QStringLiteral("leaf")));
    // A name that is nowhere forces the walk to go down the whole chain and back up to its end.
    EXPECT_FALSE(TData::XMLFindNode(document.document_element(), QStringLiteral("missing")));
}

TEST(OrviBPMNDataXml, attributes_are_replaced_and_read_by_type_with_their_defaults)
{
    TXml xml("<e x='1' w='  12.25 ' bad='12abc' nan='nan' huge='1e60' yes='TRUE' one='1' maybe='perhaps'/>");
    const pugi::xml_node e = xml.Element();

    TData::XMLSetAttribute(e, QStringLiteral("x"), QStringLiteral("两"));
    TData::XMLSetAttribute(e, QStringLiteral("f"), 12.25f);
    TData::XMLSetAttribute(e, QStringLiteral("t"), true);

    EXPECT_STREQ(e.attribute("x").value(), "两");
    // 12.25 lies exactly between two one-decimal values; the test holds the writer to 12.2.
    EXPECT_STREQ(e.attribute("f").value(), "12.2");
    EXPECT_STREQ(e.attribute("t").value(), "true");
    EXPECT_EQ(TData::XMLGetAttribute(e, QStringLiteral("x"), QString()), QStringLiteral("两"));
    // Reading skips the blanks around the number and keeps both decimals, so it is finer than
    // writing.
    EXPECT_EQ(TData::XMLGetAttribute(e, QStringLiteral("w"), -1.0f), 12.25f);
    // Trailing letters, not-a-number, a value beyond the float range (about 3.4e38) and a missing
    // attribute all fall back to the default. With -1 as default, a partly read 12 from "12abc"
    // would show.
    for (const char *unreadable : {"bad", "nan", "huge", "absent"}) {
        SCOPED_TRACE(unreadable);
        EXPECT_EQ(TData::XMLGetAttribute(e, QString::fromLatin1(unreadable), -1.0f), -1.0f);
    }
    EXPECT_TRUE(TData::XMLGetAttribute(e, QStringLiteral("yes"), false));
    EXPECT_TRUE(TData::XMLGetAttribute(e, QStringLiteral("one"), false));
    // "perhaps" is neither true nor false, so the default is returned; a default of true tells
    // this from being read as false.
    EXPECT_TRUE(TData::XMLGetAttribute(e, QStringLiteral("maybe"), true));
    EXPECT_EQ(TData::XMLGetAttribute(pugi::xml_node(), QStringLiteral("x"), QStringLiteral("d")), QStringLiteral("d"));
}

TEST_F(DecimalCommaLocale, numbers_are_written_and_read_with_a_point)
{
    TXml xml("<e w='7.5'/>");
    // Without this check the test could pass under a locale that writes a point anyway, and prove
    // nothing.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");

    TData::XMLSetAttribute(xml.Element(), QStringLiteral("x"), 2.5f);

    EXPECT_STREQ(xml.Element().attribute("x").value(), "2.5");
    EXPECT_EQ(TData::XMLGetAttribute(xml.Element(), QStringLiteral("w"), 0.0f), 7.5f);
}

TEST(OrviBPMNDataXml, cdata_and_text_are_read_back_as_written)
{
    TXml xml("<e/>");
    pugi::xml_node cdata = TData::XMLAddNode(xml.Element(), QStringLiteral("c"));
    const pugi::xml_node text = TData::XMLAddNode(xml.Element(), QStringLiteral("t"));

    TData::XMLSetCDATA(cdata, QStringLiteral("${a < 2} 中"));
    // Empty text writes no CDATA section at all, which is why the markup below shows a bare empty
    // element.
    TData::XMLSetCDATA(cdata.append_child("empty"), QString());
    TData::XMLSetText(text, QStringLiteral("R3/PT10H"));

    EXPECT_EQ(TData::XMLGetCDATA(cdata), QStringLiteral("${a < 2} 中"));
    EXPECT_EQ(TData::XMLGetText(text), QStringLiteral("R3/PT10H"));
    // Plain text is not taken for CDATA, so a caller that accepts both forms has to ask for both.
    EXPECT_EQ(TData::XMLGetCDATA(text), QString());
    EXPECT_EQ(Markup(cdata), "<c><![CDATA[${a < 2} 中]]><empty/></c>");
}

// ---- the kinds' XML

TEST(OrviBPMNDataKinds, each_kind_writes_its_definition_and_its_own_settings)
{
    struct TCase
    {
        const char *Name;
        std::function<TspRef<IOrviBPMNData>()> Make;
        const char *Tag;
        std::string Expected;
    };
    // Changes the object it is given and hands the same one back, so a table row can create and
    // configure in one expression.
    const auto set = [](TspRef<IOrviBPMNData> AData, const char16_t *AName, const char16_t *AValue) {
        AData->SetPropertyValue(QString::fromUtf16(AName), QString::fromUtf16(AValue));
        return AData;
    };
    // The rows pin defaults as well as set values: a new boundary signal writes cancelActivity as
    // false, while a boundary error writes none. The markup is compared as text, so attribute
    // order counts. The activiti and xsi prefixes need no declaration here, because pugixml treats
    // them as part of the name.
    const TCase cases[] = {
        {"a new user task has the workflow listener", [] { return NewData<TOrviBPMNDataUserTask>(); }, "userTask",
         "<userTask><extensionElements><activiti:taskListener event=\"create\" "
         "class=\"listener.OrviWorkflowListener\"/></extensionElements></userTask>"},
        {"an empty listener event suppresses the listener",
         [&] { return set(NewData<TOrviBPMNDataUserTask>(), u"event", u""); }, "userTask", "<userTask/>"},
        {"a boundary error never has cancelActivity", [] { return NewData<TOrviBPMNDataBoundaryError>(); },
         "boundaryEvent", "<boundaryEvent><errorEventDefinition/></boundaryEvent>"},
        {"a boundary signal has cancelActivity", [] { return NewData<TOrviBPMNDataBoundarySignal>(); },
         "boundaryEvent", "<boundaryEvent cancelActivity=\"false\"><signalEventDefinition/></boundaryEvent>"},
        {"a mail task writes an empty service type", [] { return NewData<TOrviBPMNDataMailTask>(); }, "serviceTask",
         "<serviceTask activiti:type=\"\"/>"},
        {"a script task", [] { return NewData<TOrviBPMNDataScriptTask>(); }, "scriptTask",
         "<scriptTask activiti:autoStoreVariables=\"false\"/>"},
        {"an event sub-process", [] { return NewData<TOrviBPMNDataEventSubProcess>(); }, "subProcess",
         "<subProcess triggeredByEvent=\"false\"/>"},
        {"a condition is CDATA",
         [&] { return set(NewData<TOrviBPMNDataSequenceFlow>(), u"conditionExpression", u"${pass}"); },
         "sequenceFlow",
         "<sequenceFlow><conditionExpression xsi:type=\"tFormalExpression\"><![CDATA[${pass}]]>"
         "</conditionExpression></sequenceFlow>"},
        {"no condition, no child", [] { return NewData<TOrviBPMNDataSequenceFlow>(); }, "sequenceFlow",
         "<sequenceFlow/>"},
        {"a timer's time under its definition",
         [&] { return set(NewData<TOrviBPMNDataTimerStartEvent>(), u"timeCycle", u"R3/PT1H"); }, "startEvent",
         "<startEvent><timerEventDefinition><timeCycle>R3/PT1H</timeCycle></timerEventDefinition></startEvent>"},
        {"a timer without time",
         [&] { return set(NewData<TOrviBPMNDataBoundaryTimer>(), u"timeDate", u""); }, "boundaryEvent",
         "<boundaryEvent cancelActivity=\"false\"><timerEventDefinition/></boundaryEvent>"},
        {"the terminate end event never writes its time",
         [&] { return set(NewData<TOrviBPMNDataTerminateEndEvent>(), u"timeDate", u"2030-01-01"); }, "endEvent",
         "<endEvent><terminateEventDefinition/></endEvent>"},
        {"a plain kind writes only its definition", [] { return NewData<TOrviBPMNDataMessageStartEvent>(); },
         "startEvent", "<startEvent><messageEventDefinition/></startEvent>"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        // The temporary reference returned by Make lives until the end of the full expression, so
        // the raw pointer is valid throughout Written.
        EXPECT_EQ(Written(c.Make().get(), c.Tag), c.Expected);
    }
}

TEST(OrviBPMNDataKinds, a_timer_reads_the_first_of_date_duration_and_cycle)
{
    // The cycle stands first in the markup, yet the date must win: the order of preference is the
    // reader's, not the document's.
    TXml both("<startEvent><timerEventDefinition><timeCycle>R2/PT1M</timeCycle><timeDate>2030-05-01</timeDate>"
              "</timerEventDefinition></startEvent>");
    TXml none("<startEvent><timerEventDefinition/></startEvent>");
    const TspRef<IOrviBPMNData> timer = NewData<TOrviBPMNDataTimerStartEvent>();

    timer->LoadFromXML(both.Element());

    EXPECT_EQ(timer->GetPropertyValue(QStringLiteral("timerEventDefinition")), TOrviVariant(int(TOrviBPMNTimeType::ttDate)));
    // The time names share one stored text, so asking for the cycle returns the date that was
    // loaded.
    EXPECT_EQ(timer->GetPropertyValue(QStringLiteral("timeCycle")), TOrviVariant(u"2030-05-01"));
    // The same object is loaded a second time to show that a definition without a time clears the
    // earlier one.
    timer->LoadFromXML(none.Element());
    EXPECT_EQ(timer->GetPropertyValue(QStringLiteral("timerEventDefinition")), TOrviVariant(int(TOrviBPMNTimeType::ttNone)));
    EXPECT_EQ(timer->GetPropertyValue(QStringLiteral("timeDate")), TOrviVariant(QString()));
}

TEST(OrviBPMNDataKinds, setting_the_timer_definition_clears_the_time)
{
    const TspRef<IOrviBPMNData> timer = NewData<TOrviBPMNDataTimerIntermediateCatchEvent>();
    timer->SetPropertyValue(QStringLiteral("timeDuration"), QStringLiteral("PT5M"));
    // Setting a time by its name also selects the matching timer type; this makes sure there is
    // something to clear.
    ASSERT_EQ(timer->GetPropertyValue(QStringLiteral("timerEventDefinition")), TOrviVariant(int(TOrviBPMNTimeType::ttDuration)));

    timer->SetPropertyValue(QStringLiteral("timerEventDefinition"), 3);

    EXPECT_EQ(timer->GetPropertyValue(QStringLiteral("timerEventDefinition")), TOrviVariant(int(TOrviBPMNTimeType::ttNone)));
    EXPECT_EQ(timer->GetPropertyValue(QStringLiteral("timeDuration")), TOrviVariant(QString()));
}

TEST(OrviBPMNDataKinds, a_condition_written_as_plain_text_survives_a_read_and_a_write)
{
    // The parser turns the escaped sign into a plain one, so the setting holds "${amount > 100}".
    // Writing then puts it in CDATA unescaped: the form changes, the condition does not.
    TXml engine("<sequenceFlow><conditionExpression xsi:type='tFormalExpression'>${amount &gt; 100}"
                "</conditionExpression></sequenceFlow>");
    const TspRef<IOrviBPMNData> flow = NewData<TOrviBPMNDataSequenceFlow>();

    flow->LoadFromXML(engine.Element());

    EXPECT_EQ(flow->GetPropertyValue(QStringLiteral("conditionExpression")), TOrviVariant(u"${amount > 100}"));
    EXPECT_EQ(Written(flow.get(), "sequenceFlow"),
              "<sequenceFlow><conditionExpression xsi:type=\"tFormalExpression\"><![CDATA[${amount > 100}]]>"
              "</conditionExpression></sequenceFlow>");
}

TEST(OrviBPMNDataKinds, reading_takes_the_settings_the_kind_writes)
{
    TXml listener("<userTask><extensionElements><activiti:taskListener event='complete' class='my.Listener'/>"
                  "</extensionElements></userTask>");
    TXml bare("<userTask/>");
    // Both boundary kinds read this same element. The error drops cancelActivity, and the signal
    // keeps it but writes its own signalEventDefinition, so the definition follows the kind and
    // not the input.
    TXml boundary("<boundaryEvent cancelActivity='true'><errorEventDefinition/></boundaryEvent>");
    const TspRef<IOrviBPMNData> task = NewData<TOrviBPMNDataUserTask>();
    const TspRef<IOrviBPMNData> error = NewData<TOrviBPMNDataBoundaryError>();
    const TspRef<IOrviBPMNData> signal = NewData<TOrviBPMNDataBoundarySignal>();

    task->LoadFromXML(listener.Element());
    error->LoadFromXML(boundary.Element());
    signal->LoadFromXML(boundary.Element());

    EXPECT_EQ(task->GetPropertyValue(QStringLiteral("event")), TOrviVariant(u"complete"));
    EXPECT_EQ(task->GetPropertyValue(QStringLiteral("class")), TOrviVariant(u"my.Listener"));
    EXPECT_EQ(Written(error.get(), "boundaryEvent"), "<boundaryEvent><errorEventDefinition/></boundaryEvent>");
    EXPECT_EQ(Written(signal.get(), "boundaryEvent"),
              "<boundaryEvent cancelActivity=\"true\"><signalEventDefinition/></boundaryEvent>");
    // Loading an element without a listener must clear the one held. If the default of a new task
    // came back instead, reading and writing a file would add a listener it never had.
    task->LoadFromXML(bare.Element());
    EXPECT_EQ(Written(task.get(), "userTask"), "<userTask/>");
}

TEST(OrviBPMNDataKinds, unknown_names_read_null_and_are_ignored)
{
    const TspRef<IOrviBPMNData> task = NewData<TOrviBPMNDataUserTask>(2005);

    // The name is a setting of sequence flows, not of user tasks; the write must neither fail nor
    // create a property.
    task->SetPropertyValue(QStringLiteral("conditionExpression"), QStringLiteral("x"));

    EXPECT_TRUE(task->GetPropertyValue(QStringLiteral("conditionExpression")).IsNull());
    EXPECT_TRUE(NewData<TOrviBPMNDataTask>()->GetPropertyValue(QStringLiteral("event")).IsNull());
    EXPECT_EQ(task->GetBPMNType(), 2005);
    EXPECT_FALSE(task->IsBoundary());
    // TOrviBPMNXmlSaver relies on this answer to place an event beside its host.
    EXPECT_TRUE(NewData<TOrviBPMNDataBoundaryTimer>()->IsBoundary());
}

// ---- settings as JSON

TEST(OrviBPMNDataKinds, the_named_settings_travel_as_json)
{
    struct TCase
    {
        const char *Name;
        std::function<TspRef<IOrviBPMNData>()> Make;
        QString Setting;
        QString Value;
    };
    // The values include quotes and Chinese text, which must come through JSON escaping unchanged.
    const TCase cases[] = {
        {"condition", [] { return NewData<TOrviBPMNDataSequenceFlow>(); }, QStringLiteral("conditionExpression"),
         QStringLiteral("${ok == \"是\"}")},
        {"listener class", [] { return NewData<TOrviBPMNDataUserTask>(); }, QStringLiteral("class"),
         QStringLiteral("my.Listener")},
        {"timer cycle", [] { return NewData<TOrviBPMNDataBoundaryTimer>(); }, QStringLiteral("timeCycle"),
         QStringLiteral("R3/PT10H")},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        // Make is called twice so that the copy starts from defaults and can get the value only
        // through the JSON.
        const TspRef<IOrviBPMNData> source = c.Make();
        const TspRef<IOrviBPMNData> copy = c.Make();
        source->SetPropertyValue(c.Setting, c.Value);

        copy->SetAsJson(source->GetAsJson());

        EXPECT_EQ(copy->GetPropertyValue(c.Setting), TOrviVariant(c.Value));
        // Comparing the whole text also covers settings the row does not name, such as the
        // listener's event beside its class.
        EXPECT_EQ(copy->GetAsJson(), source->GetAsJson());
    }
}

TEST(OrviBPMNDataKinds, settings_json_that_is_no_object_changes_nothing)
{
    const TspRef<IOrviBPMNData> task = NewData<TOrviBPMNDataUserTask>();
    const QString before = task->GetAsJson();

    // The inputs are a null string, an array, a text cut off in the middle, and an object whose
    // values are of the wrong type. The last does parse, so the values have to be checked one by
    // one and not just the outer form.
    for (const QString &text : {QString(), QStringLiteral("[1,2]"), QStringLiteral("{\"event\":"),
                                QStringLiteral("{\"event\":null,\"class\":[1]}")})
        task->SetAsJson(text);

    EXPECT_EQ(task->GetAsJson(), before);
    // A kind without settings gives an empty string, not an empty object.
    EXPECT_EQ(NewData<TOrviBPMNDataTask>()->GetAsJson(), QString());
}
