/*
 * Moves the settings of the element kinds between their fields, the element's XML and the named
 * values the designer edits. Each SaveToXML calls its base class first, so the definition child
 * from the class record exists before a timer puts its time inside it. Children are appended, so
 * saving expects an element that does not hold them yet. GetAsJson uses the same names as
 * SetPropertyValue, so its text can be fed back through SetAsJson.
 */
#include "OrviBPMNDataKinds.h"

#include "JsonNode.h"

#include <pugixml.hpp>

#include <array>

namespace OrviBPMNDataKindsImpl {

// Apart from cancelActivity, these serve both as XML names and as setting names; changing one
// alters the saved XML and the JSON together.
const QString ConditionExpression = QStringLiteral("conditionExpression");
const QString ListenerEvent = QStringLiteral("event");
const QString ListenerClass = QStringLiteral("class");
const QString TimerDefinition = QStringLiteral("timerEventDefinition");
const QString CancelActivity = QStringLiteral("cancelActivity");

// The time children in the order they are looked for, by time type.
struct TTimeName
{
    TOrviBPMNTimeType Type;
    QString Name;
};

// The array order decides which child a timer's LoadFromXML takes when several are present:
// timeDate wins over timeCycle. The table is static, so the pointers from TimeNameOf stay valid.
const std::array<TTimeName, 3> &TimeNames()
{
    static const std::array<TTimeName, 3> names{{{TOrviBPMNTimeType::ttDate, QStringLiteral("timeDate")},
                                                 {TOrviBPMNTimeType::ttDuration, QStringLiteral("timeDuration")},
                                                 {TOrviBPMNTimeType::ttCycle, QStringLiteral("timeCycle")}}};
    return names;
}

// Null for ttNone, which has no row; callers use that to leave out the time.
const TTimeName *TimeNameOf(TOrviBPMNTimeType AType)
{
    for (const TTimeName &name : TimeNames())
        if (name.Type == AType)
            return &name;
    return nullptr;
}

const TTimeName *TimeNameOf(const QString &AName)
{
    for (const TTimeName &name : TimeNames())
        if (name.Name == AName)
            return &name;
    return nullptr;
}

QString JsonText(const plat::JsonPtr &AJson)
{
    return AJson->AsJson(plat::TJsonForm::Compact);
}

} // namespace OrviBPMNDataKindsImpl

using namespace OrviBPMNDataKindsImpl;

// ---- sequence flow

void TOrviBPMNDataSequenceFlow::SaveToXML(pugi::xml_node ANode)
{
    TOrviBPMNDataBase::SaveToXML(ANode);
    if (FConditionExpression.isEmpty())
        return;
    pugi::xml_node condition = XMLAddNode(ANode, ConditionExpression);
    XMLSetAttribute(condition, QStringLiteral("xsi:type"), QStringLiteral("tFormalExpression"));
    XMLSetCDATA(condition, FConditionExpression);
}

void TOrviBPMNDataSequenceFlow::LoadFromXML(pugi::xml_node ANode)
{
    // Without the child the condition already held is kept; the timers, in contrast, clear theirs.
    const pugi::xml_node condition = XMLFindNode(ANode, ConditionExpression);
    if (!condition)
        return;
    // CDATA is asked for first because XMLGetText takes whichever of text or CDATA comes first, so
    // text ahead of the CDATA would win.
    FConditionExpression = XMLGetCDATA(condition);
    if (FConditionExpression.isEmpty())
        FConditionExpression = XMLGetText(condition);
}

QString TOrviBPMNDataSequenceFlow::GetAsJson()
{
    const plat::JsonPtr json = plat::TJsonNode::Object();
    json->SetString(ConditionExpression, FConditionExpression);
    return JsonText(json);
}

TOrviVariant TOrviBPMNDataSequenceFlow::GetPropertyValue(const QString &AName)
{
    return AName == ConditionExpression ? TOrviVariant(FConditionExpression) : TOrviVariant();
}

void TOrviBPMNDataSequenceFlow::SetPropertyValue(const QString &AName, const TOrviVariant &AValue)
{
    if (AName == ConditionExpression)
        FConditionExpression = AValue.ToText();
}

// ---- event sub-process, mail and script tasks

void TOrviBPMNDataEventSubProcess::SaveToXML(pugi::xml_node ANode)
{
    TOrviBPMNDataBase::SaveToXML(ANode);
    // Written even when false, because the presence of the attribute tells this kind from a plain
    // subProcess.
    XMLSetAttribute(ANode, Attributes(), FTriggeredByEvent);
}

void TOrviBPMNDataEventSubProcess::LoadFromXML(pugi::xml_node ANode)
{
    FTriggeredByEvent = XMLGetAttribute(ANode, Attributes(), false);
}

void TOrviBPMNDataMailTask::SaveToXML(pugi::xml_node ANode)
{
    TOrviBPMNDataServiceTask::SaveToXML(ANode);
    XMLSetAttribute(ANode, Attributes(), FType);
}

void TOrviBPMNDataMailTask::LoadFromXML(pugi::xml_node ANode)
{
    FType = XMLGetAttribute(ANode, Attributes(), QString());
}

void TOrviBPMNDataScriptTask::SaveToXML(pugi::xml_node ANode)
{
    TOrviBPMNDataBase::SaveToXML(ANode);
    XMLSetAttribute(ANode, Attributes(), FAutoStoreVariables);
}

void TOrviBPMNDataScriptTask::LoadFromXML(pugi::xml_node ANode)
{
    FAutoStoreVariables = XMLGetAttribute(ANode, Attributes(), false);
}

// ---- user task

void TOrviBPMNDataUserTask::Initialize()
{
    // Run through Construct, so a newly created user task already has a listener to save, while a
    // blank object has none.
    FListenerEvent = QStringLiteral("create");
    FListenerClass = QStringLiteral("listener.OrviWorkflowListener");
}

void TOrviBPMNDataUserTask::SaveToXML(pugi::xml_node ANode)
{
    TOrviBPMNDataBase::SaveToXML(ANode);
    if (FListenerEvent.isEmpty() || FListenerClass.isEmpty())
        return;
    pugi::xml_node listener = XMLAddNode(ANode, QStringLiteral("extensionElements/activiti:taskListener"));
    XMLSetAttribute(listener, ListenerEvent, FListenerEvent);
    XMLSetAttribute(listener, ListenerClass, FListenerClass);
}

void TOrviBPMNDataUserTask::LoadFromXML(pugi::xml_node ANode)
{
    const pugi::xml_node listener = XMLFindNode(ANode, QStringLiteral("extensionElements/activiti:taskListener"));
    // An absent listener gives an empty node and so two empty texts. They replace the defaults
    // from Initialize, so a task loaded without a listener is saved without one.
    FListenerEvent = XMLGetAttribute(listener, ListenerEvent, QString());
    FListenerClass = XMLGetAttribute(listener, ListenerClass, QString());
}

QString TOrviBPMNDataUserTask::GetAsJson()
{
    const plat::JsonPtr json = plat::TJsonNode::Object();
    json->SetString(ListenerEvent, FListenerEvent);
    json->SetString(ListenerClass, FListenerClass);
    return JsonText(json);
}

TOrviVariant TOrviBPMNDataUserTask::GetPropertyValue(const QString &AName)
{
    if (AName == ListenerEvent)
        return FListenerEvent;
    if (AName == ListenerClass)
        return FListenerClass;
    return {};
}

void TOrviBPMNDataUserTask::SetPropertyValue(const QString &AName, const TOrviVariant &AValue)
{
    if (AName == ListenerEvent)
        FListenerEvent = AValue.ToText();
    else if (AName == ListenerClass)
        FListenerClass = AValue.ToText();
}

// ---- boundary events

void TOrviBPMNDataBoundaryEvent::SaveToXML(pugi::xml_node ANode)
{
    TOrviBPMNDataBase::SaveToXML(ANode);
    XMLSetAttribute(ANode, CancelActivity, FCancelActivity);
}

void TOrviBPMNDataBoundaryEvent::LoadFromXML(pugi::xml_node ANode)
{
    FCancelActivity = XMLGetAttribute(ANode, CancelActivity, false);
}

void TOrviBPMNDataBoundaryError::SaveToXML(pugi::xml_node ANode)
{
    TOrviBPMNDataBoundaryEvent::SaveToXML(ANode);
    // The base call has just written the attribute, so the removal must come after it.
    XMLDelAttribute(ANode, CancelActivity);
}

// Stops the inherited reading, so the cancel flag stays false.
void TOrviBPMNDataBoundaryError::LoadFromXML(pugi::xml_node) {}

// ---- timers

template <class TBase>
void TOrviBPMNTimerSettings<TBase>::SaveToXML(pugi::xml_node ANode)
{
    // Must run first: it adds the timerEventDefinition child that the search below finds. With
    // another definition, as in the terminate event, nothing is found and the time is not written.
    TBase::SaveToXML(ANode);
    const TTimeName *name = TimeNameOf(FTimeType);
    // The helpers come from a base that depends on the template parameter, so they are found only
    // through this->.
    const pugi::xml_node definition = this->XMLFindNode(ANode, TimerDefinition);
    if (name && !FTime.isEmpty() && definition)
        this->XMLSetText(this->XMLAddNode(definition, name->Name), FTime);
}

template <class TBase>
void TOrviBPMNTimerSettings<TBase>::LoadFromXML(pugi::xml_node ANode)
{
    TBase::LoadFromXML(ANode);
    // Reset first, so that loading an element without a time leaves none from before.
    FTimeType = TOrviBPMNTimeType::ttNone;
    FTime.clear();
    for (const TTimeName &name : TimeNames())
        if (const pugi::xml_node time = this->XMLFindNode(ANode, TimerDefinition + u'/' + name.Name)) {
            FTimeType = name.Type;
            FTime = this->XMLGetText(time);
            return;
        }
}

// {"timerEventDefinition": type, "<time child>": time}: read back in this
// order, the type clears and the time sets.
template <class TBase>
QString TOrviBPMNTimerSettings<TBase>::GetAsJson()
{
    const plat::JsonPtr json = plat::TJsonNode::Object();
    // A duration of "PT5M" gives {"timerEventDefinition":2,"timeDuration":"PT5M"}; with ttNone the
    // number 0 stands alone.
    json->SetInteger(TimerDefinition, int(FTimeType));
    if (const TTimeName *name = TimeNameOf(FTimeType))
        json->SetString(name->Name, FTime);
    return JsonText(json);
}

template <class TBase>
TOrviVariant TOrviBPMNTimerSettings<TBase>::GetPropertyValue(const QString &AName)
{
    if (AName == TimerDefinition)
        return int(FTimeType);
    if (TimeNameOf(AName))
        return FTime;
    return TBase::GetPropertyValue(AName);
}

template <class TBase>
void TOrviBPMNTimerSettings<TBase>::SetPropertyValue(const QString &AName, const TOrviVariant &AValue)
{
    if (AName == TimerDefinition) {
        // The value passed in is not used: feeding back 2 and then "timeDuration" first resets to
        // ttNone, and the second call sets ttDuration with its text. In the opposite order the
        // time would be lost.
        FTimeType = TOrviBPMNTimeType::ttNone;
        FTime.clear();
    } else if (const TTimeName *name = TimeNameOf(AName)) {
        FTimeType = name->Type;
        FTime = AValue.ToText();
    } else {
        TBase::SetPropertyValue(AName, AValue);
    }
}

// The member bodies are in this source file, so a further base used with the template needs its
// line here and the matching extern line in the header.
template class TOrviBPMNTimerSettings<TOrviBPMNDataStartEvent>;
template class TOrviBPMNTimerSettings<TOrviBPMNDataIntermediateCatchEvent>;
template class TOrviBPMNTimerSettings<TOrviBPMNDataEndEvent>;
template class TOrviBPMNTimerSettings<TOrviBPMNDataBoundaryEvent>;
