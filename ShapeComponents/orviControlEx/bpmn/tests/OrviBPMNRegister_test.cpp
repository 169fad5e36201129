/*
 * Checks the register of BPMN kinds: which kind number an XML element is read as, in what order
 * kinds are visited, which registrations and creations are refused, and what defaults a new
 * element or flow gets from its kind. The tests work on the one register that BPMNRegister
 * returns, so a kind added by one test would upset the count in another; the registrations tried
 * here are ones that must be refused. Creation goes through a TDrawing, whose root receives the
 * new elements. The last tests look up the property editor and the control classes after
 * registration.
 */
#include "OrviBPMNRegister.h"

#include "BpmnTestKit.h"
#include "OrviBPMNActivity.h"
#include "OrviBPMNDataKinds.h"
#include "OrviBPMNEvent.h"

#include <gtest/gtest.h>

#include <vector>

using bpmntest::TDrawing;
using bpmntest::TXml;

namespace {

// Fills the register before handing it out. Several tests call this, so repeated registration must
// not add the kinds again, or the count of 33 would no longer hold.
TOrviBPMNShapeRegister &Register()
{
    RegisterControlsLibrary();
    return TOrviBPMNShapeRegister::BPMNRegister();
}

} // namespace

TEST(OrviBPMNRegister, an_element_reads_as_the_kind_its_definition_and_attributes_tell)
{
    struct TCase
    {
        const char *Xml;
        int Type;
    };
    // A definition child refines the kind: a timer turns 1001 into 1004, an unknown definition
    // leaves 1001, and an error definition counts even when nested deeper. A timer on a boundary
    // event needs cancelActivity='false' to become 1118, while an error gives 1130 without it. For
    // a service task the presence of activiti:type is enough, even when empty. Tag names are
    // case-sensitive, so StartEvent gives -1, as does a tag or combination with no matching kind.
    const TCase cases[] = {
        {"<startEvent><timerEventDefinition/></startEvent>", 1004},
        {"<startEvent/>", 1001},
        {"<startEvent><unknownEventDefinition/></startEvent>", 1001},
        {"<startEvent><x><errorEventDefinition/></x></startEvent>", 1016},
        {"<boundaryEvent><timerEventDefinition/></boundaryEvent>", -1},
        {"<boundaryEvent cancelActivity='false'><timerEventDefinition/></boundaryEvent>", 1118},
        {"<boundaryEvent><errorEventDefinition/></boundaryEvent>", 1130},
        {"<boundaryEvent/>", -1},
        {"<serviceTask activiti:type='mail'/>", 2003},
        {"<serviceTask activiti:type=''/>", 2003},
        {"<serviceTask/>", 2002},
        {"<subProcess triggeredByEvent='true'/>", 2400},
        {"<subProcess/>", 2100},
        {"<scriptTask/>", -1},
        {"<scriptTask activiti:autoStoreVariables='false'/>", 2008},
        {"<task/>", 2006},
        {"<intermediateCatchEvent/>", -1},
        {"<intermediateThrowEvent/>", 1101},
        {"<StartEvent/>", -1},
        {"<sequenceFlow/>", 5001},
        {"<unknown/>", -1},
    };
    const TOrviBPMNShapeRegister &reg = Register();
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Xml);
        TXml xml(c.Xml);
        // Keeps a typing error in the table apart from a real answer of -1, which several rows
        // expect.
        ASSERT_TRUE(xml.Parsed());
        EXPECT_EQ(reg.GetTypeByXMLNode(xml.Element()), c.Type);
        // The free function must agree with the member of the register on each row.
        EXPECT_EQ(GetBPMNTypeByXMLNode(xml.Element()), c.Type);
    }
    // A default-made pugi node is a null node; it must give -1 like an unknown tag.
    EXPECT_EQ(reg.GetTypeByXMLNode(pugi::xml_node()), -1);
}

TEST(OrviBPMNRegister, kinds_are_visited_from_the_newest_to_the_first)
{
    std::vector<int> visited;
    int custom = 0;

    // The first argument is handed through to the callback untouched; comparing addresses shows
    // that it is the same pointer.
    Register().EnumBPMNType(&custom, [&](void *ACustom, TOrviBPMNClassInfo *AInfo) {
        EXPECT_EQ(ACustom, &custom);
        visited.push_back(AInfo->BPMNType());
    });

    // Registering or dropping a kind in the library changes this number. It is an ASSERT because
    // the lines below index into the list.
    ASSERT_EQ(visited.size(), 33u);
    // The walk runs backwards, so 5201 is the kind registered last and 1001 the first; a kind
    // added at the end of the registration would take the front.
    EXPECT_EQ(visited.front(), 5201);
    EXPECT_EQ(visited[1], 5001);
    EXPECT_EQ(visited.back(), 1001);
}

TEST(OrviBPMNRegister, a_kind_number_is_registered_once)
{
    TOrviBPMNShapeRegister &reg = Register();

    // 2005 is already taken by the user task. The refusal shows as a null result, not as a
    // replaced entry.
    EXPECT_EQ(reg.RegisterBPMNShape(2005, QStringLiteral("other"), &OrviBPMNDataClass<TOrviBPMNDataTask>(),
                                    &TOrviBPMNTask::ClassRecord(), 1, ovDashDash, QStringLiteral("Other"), {}),
              nullptr);
    // Negative numbers are refused for flows too, since -1 stands for no kind in the lookups.
    EXPECT_EQ(reg.RegisterBPMNFlow(-3, QStringLiteral("neg"), &OrviBPMNDataClass<TOrviBPMNDataAssociation>(), nullptr,
                                   lcNone, lcNone, ovDashSolid, {}, {}),
              nullptr);

    const TOrviBPMNClassInfo *info = reg.FindByType(2005);
    ASSERT_NE(info, nullptr);
    // The first registration must survive the refused one: neither the description nor the id name
    // of the second attempt may show up.
    EXPECT_EQ(info->Describe(), QStringLiteral("任务"));
    EXPECT_EQ(info->IdName(), QStringLiteral("usertask"));
    EXPECT_EQ(info->TagName(), QStringLiteral("userTask"));
    // A negative number counts as registered although FindByType has nothing for it, so a true
    // answer here does not promise a class info.
    EXPECT_TRUE(reg.IsRegistered(-1));
    EXPECT_FALSE(reg.IsRegistered(2009));
    EXPECT_EQ(reg.FindByType(-1), nullptr);
}

TEST(OrviBPMNRegister, the_boundary_kinds_are_1116_to_1132)
{
    // Tests both sides of each limit: 1115 and 1116, then 1132 and 1133. Just the first entry
    // spells out its type; the list's element type is deduced from it and the braced entries
    // convert to it.
    for (const auto &[type, boundary] : {std::pair{1115, false}, {1116, true}, {1130, true}, {1132, true},
                                         {1133, false}, {2005, false}}) {
        SCOPED_TRACE(type);
        EXPECT_EQ(IsBoundaryType(type), boundary);
    }
}

TEST(OrviBPMNRegister, an_unknown_kind_or_a_kind_of_the_other_sort_creates_nothing)
{
    TDrawing drawing;
    TOrviBPMNShapeRegister &reg = Register();
    // The one valid element in the drawing; the final count of 1 shows that none of the refused
    // calls leaves a child behind.
    auto *task = drawing.Add(bpmntest::UserTask, 0, 0);

    EXPECT_FALSE(reg.CreateBPMN(drawing.Root(), 9999));
    EXPECT_FALSE(reg.CreateBPMNData(9999));
    // Shape and flow makers do not stand in for each other: a registered number of the other sort
    // is refused like an unknown one.
    EXPECT_FALSE(reg.CreateBPMNShape(drawing.Root(), bpmntest::SequenceFlow));
    EXPECT_FALSE(reg.CreateBPMNFlow(drawing.Root(), bpmntest::UserTask));
    EXPECT_FALSE(reg.CreateBPMNShape(nullptr, bpmntest::UserTask));
    // The typed empty reference picks the overload that builds an element from existing data.
    EXPECT_FALSE(reg.CreateBPMN(drawing.Root(), TspRef<IOrviBPMNData>()));
    EXPECT_FALSE(CreateBPMNFlowFrom(nullptr, bpmntest::SequenceFlow));
    EXPECT_FALSE(CreateBPMNFlowFrom(task, bpmntest::EndEvent));
    EXPECT_EQ(GetIdNameOfType(9999), QString());
    EXPECT_EQ(drawing.Root()->GetCount(), 1);
}

TEST(OrviBPMNRegister, a_created_element_takes_the_kinds_defaults_and_a_name_from_its_id_name)
{
    TDrawing drawing;

    auto *first = drawing.Add(bpmntest::UserTask, 0, 0);
    auto *second = drawing.Add(bpmntest::UserTask, 0, 0);
    auto *timer = drawing.Add<TOrviBPMNStartEvent>(bpmntest::TimerStart, 0, 0);

    ASSERT_TRUE(first && second && timer);
    // A name is the kind's id name plus a running number, so usertask gives usertask1 and
    // usertask2. The XML tag is a separate text with its own capitals, userTask.
    EXPECT_EQ(first->GetBPMNId(), QStringLiteral("usertask1"));
    EXPECT_EQ(second->GetBPMNId(), QStringLiteral("usertask2"));
    // The default caption is the same text the register gives as the description of kind 2005.
    EXPECT_EQ(first->GetCaption(), QStringLiteral("任务"));
    EXPECT_EQ(first->IconIndex(), 5);
    EXPECT_EQ(first->GetBPMNTagName(), QStringLiteral("userTask"));
    EXPECT_EQ(first->GetBPMNData()->GetBPMNType(), 2005);
    EXPECT_EQ(timer->GetCaption(), QStringLiteral("Timer start"));
    EXPECT_EQ(timer->IconIndex(), 1);
    EXPECT_EQ(timer->GetCtrlClassName(), QStringLiteral("OrviBPMNStartEvent"));
}

TEST(OrviBPMNRegister, a_flow_from_an_element_starts_at_its_centre_and_one_between_two_connects_them)
{
    TDrawing drawing;
    auto *task = drawing.Add(bpmntest::UserTask, 0, 0);
    auto *end = drawing.Add(bpmntest::EndEvent, 200, 0);

    TOrviBPMNFlowBase *started = CreateBPMNFlowFrom(task, bpmntest::Association);
    TOrviBPMNFlowBase *connected = drawing.Connect(task, end);

    ASSERT_TRUE(started && connected);
    EXPECT_EQ(started->SourceRef(), task);
    EXPECT_EQ(started->TargetRef(), nullptr);
    // The middle of the 90 by 70 task, in the task's own coordinates: 90 / 2 = 45 and 70 / 2 = 35.
    EXPECT_EQ(started->SourceAnchor(), (TOrviPoint{45, 35}));
    EXPECT_EQ(started->GetBPMNId(), QStringLiteral("association1"));
    EXPECT_EQ(started->LineEndCap(), lcNone);
    // Numbers run separately for each id name: this is the second flow in the drawing, yet it is
    // flow1 because the first one counted as association1.
    EXPECT_EQ(connected->GetBPMNId(), QStringLiteral("flow1"));
    EXPECT_EQ(connected->LineEndCap(), lcArrow);
    EXPECT_EQ(connected->TargetRef(), end);
    EXPECT_EQ(connected->GetParent().get(), drawing.Root());
}

TEST(OrviBPMNRegister, the_editor_of_type_20_shows_the_settings_without_a_dialog)
{
    // Called for its effect; the editor is looked up by number afterwards.
    Register();
    TOrviClassPtyEditor *editor = TOrviPtyEditorsRegister::EditorsManager()->FindEditor(20);
    ASSERT_NE(editor, nullptr);
    TOrviClassPty property(QStringLiteral("bpmn"), {}, 20, false, nullptr);

    EXPECT_EQ(editor->GetDisplay(&property, nullptr), QStringLiteral("< 属性 >"));
    EXPECT_FALSE(editor->HasEditor());
    EXPECT_FALSE(editor->ExecuteEx(&property, nullptr));
    // With no object to read from, the value is still the text of an empty JSON object.
    EXPECT_EQ(editor->GetPtyValue(&property, nullptr), TOrviVariant(u"{}"));
}

TEST(OrviBPMNRegister, the_control_classes_are_registered_with_their_properties)
{
    Register();
    const auto *manager = TOrviPtyEditorsRegister::EditorsManager();

    const TOrviClassInfo *task = manager->FindClassInfo(QStringLiteral("OrviBPMNTask"));
    const TOrviClassInfo *flow = manager->FindClassInfo(QStringLiteral("OrviBPMNSequenceFlow"));

    ASSERT_TRUE(task && flow);
    EXPECT_EQ(task->Describe(), QStringLiteral("任务"));
    // Splitting the text at its spaces gives a list, so the order of the properties is checked
    // along with their names. A flow lists just its name and layer, without position or size.
    EXPECT_EQ(controltest::PropertyNames(task),
              QString::fromUtf16(u"名称 描述 左距 顶距 宽度 高度 层").split(u' '));
    EXPECT_EQ(controltest::PropertyNames(flow), QString::fromUtf16(u"名称 层").split(u' '));
    EXPECT_EQ(manager->FindClassInfo(QStringLiteral("OrviBPMNFlowAssociation"))->Describe(), QStringLiteral("关联对象"));
}
