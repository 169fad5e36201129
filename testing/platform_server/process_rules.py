"""The process rules of the process designer, served as templates of the
designer pages of design_pages.py under the content type
application/x-orvi-processrule.

  GET /design/<rule>?type=application/x-orvi-processrule
                    a saved rule with its "styleFileUrl" (the BPMN 2.0
                    document, "/design/stylefile/<rule>"); a rule not saved
                    yet is new ("formId" "0") and carries "initValueList"
                    {"catalogCaption", "catalogId"} of the demo catalogue
With --demo the rule 销售订单审批 is stored: start (form 销售订单), the three
tasks of the demo's simple workflow (部门经理审批, 财务审批, 总经理审批, each
executed by the account of its step), end, and the flows between them.
"""

TYPE = "application/x-orvi-processrule"
DEMO_RULE = "销售订单审批"
INIT_VALUES = {"catalogCaption": "销售", "catalogId": "12"}
# (id, caption, account) of the demo's tasks, left to right.
DEMO_TASKS = [("usertask1", "部门经理审批", "a1"), ("usertask2", "财务审批", "a2"), ("usertask3", "总经理审批", "a3")]

# Set by demo_pages.prepare: the stores of design_pages.py then hold the demo rule after every reset.
DEMO = False


def new_rule_keys():
    return {"initValueList": dict(INIT_VALUES)}


def demo_task(task_id, caption, account):
    return {"id": task_id, "caption": caption, "activityType": "approval",
            "assigneeConfig": {"executeType": "preemptive",
                               "assigneeScope": {"byAccount": {"enabled": True, "account": account}}},
            "formConfig": {"isUseStartEventForm": True}}


def demo_rule():
    return {"formId": "7101", "orviVersion": 1, "templateName": DEMO_RULE, "caption": DEMO_RULE,
            "catalogCaption": "销售", "catalogId": "12", "imageIndex": 80, "seq": 1, "enabled": False,
            "styleFileUrl": "/design/stylefile/" + DEMO_RULE, "styleFileType": "bpmn",
            "formListViewClassId": "formListGridView", "formViewClassId": "processruleView",
            "eventList": [{"formTemplateName": "销售订单", "id": "startevent1"}],
            "taskList": [demo_task(*task) for task in DEMO_TASKS],
            "connectionList": [], "startEventFormKey": "销售订单"}


def shape_xml(element_id, x, width, height):
    return ('<bpmndi:BPMNShape bpmnElement="%s" id="BPMNShape_%s"><omgdc:Bounds height="%d.0" width="%d.0" '
            'x="%d.0" y="%d.0"></omgdc:Bounds></bpmndi:BPMNShape>' % (element_id, element_id, height, width, x,
                                                                      150 - height // 2))


def demo_bpmn():
    """The drawing of the demo rule: a row of elements joined by flows."""
    elements = [("startevent1", "startEvent", "开始", 35, 35)]
    elements += [(task_id, "userTask", caption, 105, 55) for task_id, caption, _ in DEMO_TASKS]
    elements.append(("endevent1", "endEvent", "结束", 35, 35))
    process, shapes, edges, x = [], [], [], 40
    for index, (element_id, tag, name, width, height) in enumerate(elements):
        process.append('<%s id="%s" name="%s"></%s>' % (tag, element_id, name, tag))
        shapes.append(shape_xml(element_id, x, width, height))
        if index:
            source = elements[index - 1][0]
            flow = "flow%d" % index
            process.append('<sequenceFlow id="%s" sourceRef="%s" targetRef="%s"></sequenceFlow>'
                           % (flow, source, element_id))
            edges.append('<bpmndi:BPMNEdge bpmnElement="%s" id="BPMNEdge_%s"><omgdi:waypoint x="%d.0" y="150.0">'
                         '</omgdi:waypoint><omgdi:waypoint x="%d.0" y="150.0"></omgdi:waypoint></bpmndi:BPMNEdge>'
                         % (flow, flow, x - 40, x))
        x += width + 40
    return ('<?xml version="1.0" encoding="UTF-8"?>\n<definitions xmlns="http://www.omg.org/spec/BPMN/20100524/MODEL" '
            'xmlns:activiti="http://activiti.org/bpmn" xmlns:bpmndi="http://www.omg.org/spec/BPMN/20100524/DI" '
            'xmlns:omgdc="http://www.omg.org/spec/DD/20100524/DC" xmlns:omgdi="http://www.omg.org/spec/DD/20100524/DI" '
            'targetNamespace="http://www.activiti.org/%s"><process id="%s" name="%s" isExecutable="true">%s</process>'
            '<bpmndi:BPMNDiagram id="BPMNDiagram_%s"><bpmndi:BPMNPlane bpmnElement="%s" id="BPMNPlane_%s">%s%s'
            '</bpmndi:BPMNPlane></bpmndi:BPMNDiagram></definitions>\n'
            % (DEMO_RULE, DEMO_RULE, DEMO_RULE, "".join(process), DEMO_RULE, DEMO_RULE, DEMO_RULE,
               "".join(shapes), "".join(edges))).encode("utf-8")


def demo_templates():
    return {DEMO_RULE: demo_rule()} if DEMO else {}


def demo_styles():
    return {DEMO_RULE: demo_bpmn()} if DEMO else {}
