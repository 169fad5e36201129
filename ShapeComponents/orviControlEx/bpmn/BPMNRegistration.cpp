/*
 * Registers the BPMN part of the shape library: the control classes under their names and
 * captions, then the kinds of element that pair a type number and id with a data class and a
 * control class, and last the property editor. Many kinds share one control class, so a kind is
 * told apart by its number, id and data class. Everything except the editor is registered once per
 * process, however often the entry point is called.
 */
#include "BPMNRegistration.h"

#include "OrviBPMNActivity.h"
#include "OrviBPMNAnnotation.h"
#include "OrviBPMNDataKinds.h"
#include "OrviBPMNEvent.h"
#include "OrviBPMNFlow.h"
#include "OrviBPMNGateway.h"
#include "OrviBPMNPtyEditor.h"
#include "OrviBPMNRegister.h"
#include "OrviShapeRegister.h"

namespace BPMNRegistrationImpl {

// Takes T as a template argument only, so each call names the class, its registered name and its
// caption on one line.
template <class T>
void RegisterControl(const char16_t *AName, const char16_t *ACaption)
{
    RegisterShapeControlClass<T>(QString::fromUtf16(AName), QString::fromUtf16(ACaption));
}

void RegisterControlClasses()
{
    RegisterControl<TOrviBPMNStartEvent>(u"OrviBPMNStartEvent", u"开始事件");
    RegisterControl<TOrviBPMNIntermediateEvent>(u"OrviBPMNIntermediateEvent", u"中间事件");
    RegisterControl<TOrviBPMNBoundaryEvent>(u"OrviBPMNBoundaryEvent", u"边界事件");
    RegisterControl<TOrviBPMNEndEvent>(u"OrviBPMNEndEvent", u"结束事件");
    RegisterControl<TOrviBPMNTask>(u"OrviBPMNTask", u"任务");
    RegisterControl<TOrviBPMNSubProcess>(u"OrviBPMNSubProcess", u"子流程");
    RegisterControl<TOrviBPMNAdhocSubProcess>(u"OrviBPMNAdhocSubProcess", u"即席子流程");
    RegisterControl<TOrviBPMNTransaction>(u"OrviBPMNTransaction", u"业务");
    RegisterControl<TOrviBPMNEventSubProcess>(u"OrviBPMNEventSubProcess", u"事件子流程");
    RegisterControl<TOrviBPMNCallActivity>(u"OrviBPMNCallActivity", u"调用活动");
    RegisterControl<TOrviBPMNGateway>(u"OrviBPMNGateway", u"网关");
    RegisterControl<TOrviBPMNAnnotation>(u"OrviBPMNAnnotation", u"注释");
    // The registered name is shorter than the class name here, while the association below keeps
    // its \"Flow\". The names therefore cannot be derived from the classes and have to be spelled
    // out.
    RegisterControl<TOrviBPMNFlowSequenceFlow>(u"OrviBPMNSequenceFlow", u"连接对象");
    RegisterControl<TOrviBPMNFlowAssociation>(u"OrviBPMNFlowAssociation", u"关联对象");
}

// TData supplies the record of the element's data and TShape that of the control that shows it.
// The two are independent, which lets one control serve many kinds. The solid line style and the
// empty last argument are the same for all kinds registered through here.
template <class TData, class TShape>
void Kind(int AType, const char16_t *AIdName, const char16_t *ACaption, int AIconIndex)
{
    RegisterBPMNShape(AType, QString::fromUtf16(AIdName), QString::fromUtf16(ACaption), &OrviBPMNDataClass<TData>(),
                      &TShape::ClassRecord(), AIconIndex, ovDashSolid, {});
}

// The numbers are grouped: 10xx for start events, 11xx for intermediate and boundary events, 12xx
// for end events. They have gaps and do not follow from the order of the calls, so a new kind
// needs its own unused number.
void RegisterEventKinds()
{
    Kind<TOrviBPMNDataStartEvent, TOrviBPMNStartEvent>(1001, u"startevent", u"开始", -1);
    Kind<TOrviBPMNDataMessageStartEvent, TOrviBPMNStartEvent>(1002, u"messagestartevent", u"Message start", 0);
    Kind<TOrviBPMNDataTimerStartEvent, TOrviBPMNStartEvent>(1004, u"timerstartevent", u"Timer start", 1);
    Kind<TOrviBPMNDataErrorStartEvent, TOrviBPMNStartEvent>(1016, u"errorstartevent", u"Error start", 7);
    using TIntermediate = TOrviBPMNIntermediateEvent;
    Kind<TOrviBPMNDataIntermediateThrowEvent, TIntermediate>(1101, u"noneintermediatethrowevent", u"NoneThrowEvent",
                                                             -1);
    Kind<TOrviBPMNDataMessageIntermediateCatchEvent, TIntermediate>(1102, u"messageintermediatecatchevent",
                                                                    u"MessageCatchEvent", 0);
    Kind<TOrviBPMNDataTimerIntermediateCatchEvent, TIntermediate>(1104, u"timerintermediatecatchevent",
                                                                  u"TimerCatchEvent", 1);
    Kind<TOrviBPMNDataSignalIntermediateCatchEvent, TIntermediate>(1106, u"signalintermediatecatchevent",
                                                                   u"SignalCatchEvent", 3);
    // Throwing has its own icon index, 10, while catching a signal and the boundary signal share
    // 3. Message and timer likewise keep 0 and 1 across start, catch and boundary events.
    Kind<TOrviBPMNDataSignalIntermediateThrowEvent, TIntermediate>(1107, u"signalintermediatethrowevent",
                                                                   u"SignalThrowEvent", 10);
    Kind<TOrviBPMNDataBoundaryMessage, TOrviBPMNBoundaryEvent>(1116, u"boundarymessage", u"Message", 0);
    Kind<TOrviBPMNDataBoundaryTimer, TOrviBPMNBoundaryEvent>(1118, u"boundarytimer", u"Timer", 1);
    Kind<TOrviBPMNDataBoundarySignal, TOrviBPMNBoundaryEvent>(1122, u"boundarysignal", u"Signal", 3);
    Kind<TOrviBPMNDataBoundaryError, TOrviBPMNBoundaryEvent>(1130, u"boundaryerror", u"Error", 7);
    Kind<TOrviBPMNDataEndEvent, TOrviBPMNEndEvent>(1201, u"endevent", u"结束", -1);
    Kind<TOrviBPMNDataErrorEndEvent, TOrviBPMNEndEvent>(1206, u"errorendevent", u"ErrorEnd", 17);
    Kind<TOrviBPMNDataTerminateEndEvent, TOrviBPMNEndEvent>(1209, u"terminateendevent", u"TerminateEndEvent", 19);
}

// Icon indices are reused between families: 3 goes with the mail task here but with signals among
// the events. An index therefore has meaning only together with the kind's family.
void RegisterActivityKinds()
{
    Kind<TOrviBPMNDataServiceTask, TOrviBPMNTask>(2002, u"servicetask", u"Service Task", 2);
    Kind<TOrviBPMNDataMailTask, TOrviBPMNTask>(2003, u"mailtask", u"Mail Task", 3);
    Kind<TOrviBPMNDataReceiveTask, TOrviBPMNTask>(2004, u"receivetask", u"Receive Task", 4);
    Kind<TOrviBPMNDataUserTask, TOrviBPMNTask>(2005, u"usertask", u"任务", 5);
    // The manual task uses the plainly named TOrviBPMNDataTask, where the other tasks here have a
    // data class named after their kind.
    Kind<TOrviBPMNDataTask, TOrviBPMNTask>(2006, u"manualtask", u"Manual Task", 6);
    Kind<TOrviBPMNDataBusinessRuleTask, TOrviBPMNTask>(2007, u"businessruletask", u"Business rule task", 7);
    Kind<TOrviBPMNDataScriptTask, TOrviBPMNTask>(2008, u"scripttask", u"Script Task", 8);
    Kind<TOrviBPMNDataSubProcess, TOrviBPMNSubProcess>(2100, u"subprocess", u"Sub Process", -1);
    Kind<TOrviBPMNDataEventSubProcess, TOrviBPMNEventSubProcess>(2400, u"eventsubprocess", u"Event sub Process", -1);
    Kind<TOrviBPMNDataCallActivity, TOrviBPMNCallActivity>(2501, u"callactivity", u"Call activity", -1);
}

// All four gateways use the same control class and differ in number, id, caption, data class and
// icon index.
void RegisterGatewayAndAnnotationKinds()
{
    Kind<TOrviBPMNDataExclusiveGateway, TOrviBPMNGateway>(3002, u"exclusivegateway", u"判断", 0);
    Kind<TOrviBPMNDataInclusiveGateway, TOrviBPMNGateway>(3003, u"inclusivegateway", u"Inclusive Gateway", 1);
    Kind<TOrviBPMNDataParallelGateway, TOrviBPMNGateway>(3004, u"parallelgateway", u"Parallel Gateway", 2);
    Kind<TOrviBPMNDataEventBasedGateway, TOrviBPMNGateway>(3006, u"eventgateway", u"Event Gateway", 4);
    Kind<TOrviBPMNDataTextAnnotation, TOrviBPMNAnnotation>(4000, u"textannotation", u"Enter your text here", -1);
}

// Flows have a registration call of their own, because they carry two line ends in place of an
// icon index. The sequence flow has an arrow at one of them and the association at neither; both
// are registered with an empty caption.
void RegisterFlowKinds()
{
    RegisterBPMNFlow(5001, QStringLiteral("flow"), {}, &OrviBPMNDataClass<TOrviBPMNDataSequenceFlow>(),
                     &TOrviBPMNFlowSequenceFlow::ClassRecord(), lcNone, lcArrow, ovDashSolid, {});
    RegisterBPMNFlow(5201, QStringLiteral("association"), {}, &OrviBPMNDataClass<TOrviBPMNDataAssociation>(),
                     &TOrviBPMNFlowAssociation::ClassRecord(), lcNone, lcNone, ovDashSolid, {});
}

} // namespace BPMNRegistrationImpl

using namespace BPMNRegistrationImpl;

void RegisterBPMNShapes()
{
    // The property register refuses a class name twice, and the library's
    // registration may run again (tests do).
    static const bool registered = [] {
        RegisterControlClasses();
        RegisterEventKinds();
        RegisterActivityKinds();
        RegisterGatewayAndAnnotationKinds();
        RegisterFlowKinds();
        return true;
    }();
    (void)registered;
    // Stands outside the guarded block, so every call creates a new editor and hands over its
    // ownership.
    RegisterPtyEditor(std::make_unique<TOrviBPMNPtyEditor>(), 20);
}
