#pragma once
// The data classes of the BPMN element kinds. Kinds of one tag are told
// apart by their event definition child and by an attribute; the settings
// a kind has of its own are written to and read from its element as the
// process engine expects them (the "activiti" extension), and the named
// settings are those the designer edits.

#include "OrviBPMNDataBase.h"

enum class TOrviBPMNTimeType { ttNone, ttDate, ttDuration, ttCycle };

class TOrviBPMNDataSequenceFlow : public TOrviBPMNDataBase
{
public:
    static QString TagName() { return QStringLiteral("sequenceFlow"); }

    // A condition is written as CDATA; one read as plain text is kept too.
    void SaveToXML(pugi::xml_node ANode) override;
    void LoadFromXML(pugi::xml_node ANode) override;
    QString GetAsJson() override;
    TOrviVariant GetPropertyValue(const QString &AName) override;
    void SetPropertyValue(const QString &AName, const TOrviVariant &AValue) override;

private:
    QString FConditionExpression;
};

class TOrviBPMNDataAssociation : public TOrviBPMNDataBase
{
public:
    static QString TagName() { return QStringLiteral("association"); }
};

class TOrviBPMNDataTextAnnotation : public TOrviBPMNDataBase
{
public:
    static QString TagName() { return QStringLiteral("textAnnotation"); }
};

class TOrviBPMNDataEventBasedGateway : public TOrviBPMNDataBase
{
public:
    static QString TagName() { return QStringLiteral("eventBasedGateway"); }
};

class TOrviBPMNDataInclusiveGateway : public TOrviBPMNDataBase
{
public:
    static QString TagName() { return QStringLiteral("inclusiveGateway"); }
};

class TOrviBPMNDataExclusiveGateway : public TOrviBPMNDataBase
{
public:
    static QString TagName() { return QStringLiteral("exclusiveGateway"); }
};

class TOrviBPMNDataParallelGateway : public TOrviBPMNDataBase
{
public:
    static QString TagName() { return QStringLiteral("parallelGateway"); }
};

class TOrviBPMNDataCallActivity : public TOrviBPMNDataBase
{
public:
    static QString TagName() { return QStringLiteral("callActivity"); }
};

class TOrviBPMNDataSubProcess : public TOrviBPMNDataBase
{
public:
    static QString TagName() { return QStringLiteral("subProcess"); }
};

class TOrviBPMNDataEventSubProcess : public TOrviBPMNDataBase
{
public:
    static QString TagName() { return QStringLiteral("subProcess"); }
    static QString Attributes() { return QStringLiteral("triggeredByEvent"); }

    void SaveToXML(pugi::xml_node ANode) override;
    void LoadFromXML(pugi::xml_node ANode) override;

private:
    bool FTriggeredByEvent = false;
};

class TOrviBPMNDataTask : public TOrviBPMNDataBase
{
public:
    static QString TagName() { return QStringLiteral("task"); }
};

class TOrviBPMNDataBusinessRuleTask : public TOrviBPMNDataBase
{
public:
    static QString TagName() { return QStringLiteral("businessRuleTask"); }
};

class TOrviBPMNDataReceiveTask : public TOrviBPMNDataBase
{
public:
    static QString TagName() { return QStringLiteral("receiveTask"); }
};

class TOrviBPMNDataServiceTask : public TOrviBPMNDataBase
{
public:
    static QString TagName() { return QStringLiteral("serviceTask"); }
};

class TOrviBPMNDataMailTask : public TOrviBPMNDataServiceTask
{
public:
    static QString Attributes() { return QStringLiteral("activiti:type"); }

    // The service type is written also when empty, so that the element
    // reads back as a mail task.
    void SaveToXML(pugi::xml_node ANode) override;
    void LoadFromXML(pugi::xml_node ANode) override;

private:
    // The engine's service type; the kind number is the base's.
    QString FType;
};

class TOrviBPMNDataScriptTask : public TOrviBPMNDataBase
{
public:
    static QString TagName() { return QStringLiteral("scriptTask"); }
    static QString Attributes() { return QStringLiteral("activiti:autoStoreVariables"); }

    void SaveToXML(pugi::xml_node ANode) override;
    void LoadFromXML(pugi::xml_node ANode) override;

private:
    bool FAutoStoreVariables = false;
};

// Named settings "event" and "class": the engine's task listener.
class TOrviBPMNDataUserTask : public TOrviBPMNDataBase
{
public:
    static QString TagName() { return QStringLiteral("userTask"); }

    // The listener is written only when both its event and class are set.
    void SaveToXML(pugi::xml_node ANode) override;
    void LoadFromXML(pugi::xml_node ANode) override;
    QString GetAsJson() override;
    TOrviVariant GetPropertyValue(const QString &AName) override;
    void SetPropertyValue(const QString &AName, const TOrviVariant &AValue) override;

protected:
    void Initialize() override;

private:
    QString FListenerEvent;
    QString FListenerClass;
};

class TOrviBPMNDataStartEvent : public TOrviBPMNDataBase
{
public:
    static QString TagName() { return QStringLiteral("startEvent"); }
};

class TOrviBPMNDataIntermediateThrowEvent : public TOrviBPMNDataBase
{
public:
    static QString TagName() { return QStringLiteral("intermediateThrowEvent"); }
};

class TOrviBPMNDataIntermediateCatchEvent : public TOrviBPMNDataBase
{
public:
    static QString TagName() { return QStringLiteral("intermediateCatchEvent"); }
};

class TOrviBPMNDataEndEvent : public TOrviBPMNDataBase
{
public:
    static QString TagName() { return QStringLiteral("endEvent"); }
};

class TOrviBPMNDataBoundaryEvent : public TOrviBPMNDataBase
{
public:
    static QString TagName() { return QStringLiteral("boundaryEvent"); }
    static QString Attributes() { return QStringLiteral("cancelActivity"); }

    bool IsBoundary() override { return true; }
    void SaveToXML(pugi::xml_node ANode) override;
    void LoadFromXML(pugi::xml_node ANode) override;

private:
    bool FCancelActivity = false;
};

// The settings of the timer kinds: the time's type and its text, written
// as a child of the element's "timerEventDefinition". Named settings:
// "timerEventDefinition" (the type's ordinal; setting it clears the time)
// and "timeDate", "timeDuration", "timeCycle" (the time, whatever its type;
// setting one sets the type).
template <class TBase>
class TOrviBPMNTimerSettings : public TBase
{
public:
    void SaveToXML(pugi::xml_node ANode) override;
    void LoadFromXML(pugi::xml_node ANode) override;
    QString GetAsJson() override;
    TOrviVariant GetPropertyValue(const QString &AName) override;
    void SetPropertyValue(const QString &AName, const TOrviVariant &AValue) override;

private:
    TOrviBPMNTimeType FTimeType = TOrviBPMNTimeType::ttNone;
    QString FTime;
};

class TOrviBPMNDataErrorStartEvent : public TOrviBPMNDataStartEvent
{
public:
    static QString Definition() { return QStringLiteral("errorEventDefinition"); }
};

class TOrviBPMNDataTimerStartEvent : public TOrviBPMNTimerSettings<TOrviBPMNDataStartEvent>
{
public:
    static QString Definition() { return QStringLiteral("timerEventDefinition"); }
};

class TOrviBPMNDataMessageStartEvent : public TOrviBPMNDataStartEvent
{
public:
    static QString Definition() { return QStringLiteral("messageEventDefinition"); }
};

class TOrviBPMNDataSignalIntermediateThrowEvent : public TOrviBPMNDataIntermediateThrowEvent
{
public:
    static QString Definition() { return QStringLiteral("signalEventDefinition"); }
};

class TOrviBPMNDataSignalIntermediateCatchEvent : public TOrviBPMNDataIntermediateCatchEvent
{
public:
    static QString Definition() { return QStringLiteral("signalEventDefinition"); }
};

class TOrviBPMNDataTimerIntermediateCatchEvent : public TOrviBPMNTimerSettings<TOrviBPMNDataIntermediateCatchEvent>
{
public:
    static QString Definition() { return QStringLiteral("timerEventDefinition"); }
};

class TOrviBPMNDataMessageIntermediateCatchEvent : public TOrviBPMNDataIntermediateCatchEvent
{
public:
    static QString Definition() { return QStringLiteral("messageEventDefinition"); }
};

class TOrviBPMNDataErrorEndEvent : public TOrviBPMNDataEndEvent
{
public:
    static QString Definition() { return QStringLiteral("errorEventDefinition"); }
};

// It carries the timer settings, but its definition child is no timer's:
// the time is never written nor found.
class TOrviBPMNDataTerminateEndEvent : public TOrviBPMNTimerSettings<TOrviBPMNDataEndEvent>
{
public:
    static QString Definition() { return QStringLiteral("terminateEventDefinition"); }
};

// Never carries "cancelActivity", and reads nothing of its own.
class TOrviBPMNDataBoundaryError : public TOrviBPMNDataBoundaryEvent
{
public:
    static QString Definition() { return QStringLiteral("errorEventDefinition"); }
    static QString Attributes() { return {}; }

    void SaveToXML(pugi::xml_node ANode) override;
    void LoadFromXML(pugi::xml_node ANode) override;
};

class TOrviBPMNDataBoundarySignal : public TOrviBPMNDataBoundaryEvent
{
public:
    static QString Definition() { return QStringLiteral("signalEventDefinition"); }
};

class TOrviBPMNDataBoundaryTimer : public TOrviBPMNTimerSettings<TOrviBPMNDataBoundaryEvent>
{
public:
    static QString Definition() { return QStringLiteral("timerEventDefinition"); }
};

class TOrviBPMNDataBoundaryMessage : public TOrviBPMNDataBoundaryEvent
{
public:
    static QString Definition() { return QStringLiteral("messageEventDefinition"); }
};

extern template class TOrviBPMNTimerSettings<TOrviBPMNDataStartEvent>;
extern template class TOrviBPMNTimerSettings<TOrviBPMNDataIntermediateCatchEvent>;
extern template class TOrviBPMNTimerSettings<TOrviBPMNDataEndEvent>;
extern template class TOrviBPMNTimerSettings<TOrviBPMNDataBoundaryEvent>;
