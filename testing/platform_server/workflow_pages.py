"""The simple workflow of the business application's forms: the engine that
checks and applies a commit's workflow actions, and the progress page.

A form's "workflow" ({"stateList", "currentStep", "stateId", "actionList"})
holds the actions the logged-in user may perform next in "actionList"; a
form whose workflow has no states yet may only be started ("addNextSigner").
A commit whose "actionList" holds an action object ({"name": ...}) outside
that list is refused before anything is stored: error code 2
"不允许的工作流操作[<name>]". Allowed actions apply in order:

  addNextSigner   before the start: the start state (step 0) and a waiting
                  state of the next step for the named signers; after a
                  sign, a waiting state of the step after the current one
  simpleSign      the current step's waiting states take the result ("yes"
                  or "no") and the comment; a refusal, or a sign that no
                  "addNextSigner" follows, ends the workflow
  undo, deleteSigner
                  the states of the highest step go, the step before waits
                  again; back at the start the workflow is empty
  addCarbonCopy   a waiting "carbonCopy" state per receiver at the current
                  step, whose id becomes "stateId"
  signCarbonCopy  the carbon copy "stateId" names is read ("read")
Afterwards a waiting workflow allows "simpleSign", "addCarbonCopy" and
"undo" (and "signCarbonCopy" while a carbon copy waits); an ended one
nothing. A "simpleSign" also allows an "addNextSigner" after it in the same
commit (a task workflow's approval sends both). New states carry their
"createDateTime", signs their "opreateDateTime" (the server's time). Names given as bare texts or {"actionName"} are the older test
shape of biz_forms.py and pass unchecked.

  GET /app/<tpl>/<id>/progress  the form's progress (application/x-orvi-
                              processProgress+json): a form of the template
                              <tpl> whose master record's "m_process_graph"
                              names a PNG stored as the template's file (a
                              box per step with its name: done green,
                              waiting orange, to come grey) and whose table "明细" has one row
                              per state (步骤, 任务, 处理人, 结果, 时间)

  /_test/workflow?picture=missing|text|id:<I>&noSteps=1
                              hooks until the next reset: the picture names
                              no stored file, a text file, or the file id I
                              as it is; the answer has no "明细" table map
"""
import io
import json
import threading
import time
import urllib.parse

import biz_forms

PROGRESS_TYPE = "application/x-orvi-processProgress+json"
STEPS = "明细"
# Name, caption and column width; the time column fits a whole "yyyy-mm-dd hh:nn:ss".
STEP_FIELDS = [("m_step", "步骤", 110), ("m_task", "任务", 110), ("m_operator", "处理人", 110),
               ("m_result", "结果", 110), ("m_time", "时间", 140)]
WAITING_ACTIONS = ["simpleSign", "addCarbonCopy", "undo"]
RESULTS = {"yes": "同意", "no": "拒绝", "start": "流程开始", "read": "已读", "": "待处理"}


class State:
    def __init__(self):
        self.lock = threading.Lock()
        self.reset()

    def reset(self):
        with self.lock:
            self.picture = ""
            self.no_steps = False


STATE = State()


def test_hook(handler, query):
    with STATE.lock:
        STATE.picture = query.get("picture", [""])[0]
        STATE.no_steps = query.get("noSteps", [""])[0] == "1"
    handler.send_body(200, b"")


# The engine.

def named(actions):
    return [action for action in actions or [] if isinstance(action, dict) and action.get("name")]


def allowed(form):
    workflow = form.get("workflow") or {}
    if not workflow.get("stateList"):
        return ["addNextSigner"]
    return workflow.get("actionList") or []


def refusal(form, commit):
    """The error text for the first action outside the allowed list, else
    None. A sign lets the same commit add the next step's signers, as a task
    workflow's approval sends both."""
    actions = commit.get("actionList")
    permitted = list(allowed(form))
    for action in named(actions if isinstance(actions, list) else []):
        if action["name"] not in permitted:
            return "不允许的工作流操作[%s]" % action["name"]
        if action["name"] == "simpleSign":
            permitted.append("addNextSigner")
    return None


def now():
    return time.strftime("%Y-%m-%d %H:%M:%S")


def state(step, action_type, status, operator, comment="", operator_name=None):
    return {"step": step, "actionType": action_type, "status": status, "operatorAccount": operator,
            "operatorName": operator_name or operator, "creatorAccount": "admin", "creatorName": "管理员",
            "comment": comment, "opreateDateTime": now() if status else "", "createDateTime": now()}


def next_id(states):
    return max([s.get("id") or 0 for s in states] + [0]) + 1


def add_state(states, new):
    new["id"] = next_id(states)
    states.append(new)
    return new


def add_next_signer(workflow, action):
    states = workflow["stateList"]
    signers = ",".join(action.get("signer") or [])
    sign_type = action.get("signType") or "review"
    if not states:
        add_state(states, state(0, sign_type, "start", "admin"))
        step = 1
    else:
        step = workflow.get("currentStep", 0) + 1
    add_state(states, state(step, sign_type, "", signers))
    workflow["currentStep"] = step
    workflow["ended"] = False


def waiting_states(workflow):
    step = workflow.get("currentStep", 0)
    return [item for item in workflow["stateList"]
            if item["step"] == step and item["actionType"] != "carbonCopy" and not item["status"]]


def simple_sign(workflow, action):
    for item in waiting_states(workflow):
        item.update({"status": action.get("result") or "yes", "comment": action.get("comment") or "",
                     "opreateDateTime": now()})
    # Only an added signer keeps the workflow going.
    workflow["ended"] = True


def sign_step(workflow, result, comment, account, name):
    """A sign that comes from outside the form's own commands (the demo's
    approval records): the waiting states of the current step take it, or,
    with none waiting, the next step is added as signed by that user."""
    workflow.setdefault("stateList", [])
    waiting = waiting_states(workflow)
    for item in waiting:
        item.update({"status": result, "comment": comment, "opreateDateTime": now(), "operatorAccount": account,
                     "operatorName": name})
    if not waiting:
        step = max([item["step"] for item in workflow["stateList"]] + [0]) + 1
        add_state(workflow["stateList"], state(step, "review", result, account, comment, name))
        workflow["currentStep"] = step


def undo(workflow, action):
    states = workflow["stateList"]
    highest = max(item["step"] for item in states)
    states[:] = [item for item in states if item["step"] != highest]
    if len(states) <= 1:
        states.clear()
        workflow["currentStep"] = 0
        return
    step = max(item["step"] for item in states)
    for item in states:
        if item["step"] == step and item["actionType"] != "carbonCopy":
            item["status"] = ""
    workflow["currentStep"] = step
    workflow["ended"] = False


def add_carbon_copy(workflow, action):
    for receiver in action.get("carbonCopy") or []:
        copy = add_state(workflow["stateList"], state(workflow.get("currentStep", 0), "carbonCopy", "", receiver))
        workflow["stateId"] = copy["id"]


def sign_carbon_copy(workflow, action):
    for item in workflow["stateList"]:
        if item.get("id") == action.get("stateId") and item["actionType"] == "carbonCopy":
            item["status"] = "read"


APPLY = {"addNextSigner": add_next_signer, "simpleSign": simple_sign, "undo": undo, "deleteSigner": undo,
         "addCarbonCopy": add_carbon_copy, "signCarbonCopy": sign_carbon_copy}


def apply(form, actions):
    """Applies the allowed action objects (refusal() was asked first)."""
    actions = named(actions)
    if not actions:
        return
    workflow = form.setdefault("workflow", {})
    workflow.setdefault("stateList", [])
    for action in actions:
        APPLY[action["name"]](workflow, action)
    states = workflow["stateList"]
    copies = [item for item in states if item["actionType"] == "carbonCopy" and not item["status"]]
    if not states or workflow.get("ended"):
        workflow["actionList"] = []
    else:
        workflow["actionList"] = WAITING_ACTIONS + (["signCarbonCopy"] if copies else [])
    workflow.pop("ended", None)


# The progress page.

def handles(handler):
    parts = biz_forms.segments(handler)
    return bool(parts) and len(parts) == 3 and parts[2] == "progress" and handler.command == "GET"


def route(handler, rules):
    tpl, form_id = biz_forms.segments(handler)[:2]
    form = biz_forms.find_form(handler, [tpl, form_id])
    if form is None:
        return handler.send_error_body(404, "表单[%s]不存在" % form_id)
    template = biz_forms.load_template(handler, tpl) or {}
    states = (form["json"].get("workflow") or {}).get("stateList") or []
    tasks = task_captions(template)
    current = (form["json"].get("workflow") or {}).get("currentStep", 0)
    with STATE.lock:
        picture, no_steps = STATE.picture, STATE.no_steps
    file_id = progress_file(handler, tpl, form_id, states, current, tasks, picture)
    tables = [master_map(tpl)] + ([] if no_steps else [steps_map()])
    answer = biz_forms.form_keys(tpl, form_id, form["version"])
    answer.update({"url": "/app/%s/%s/progress" % (urllib.parse.quote(tpl, safe=""), form_id),
                   "resourceRule": rules,
                   "classInfo": {"formId": str(template.get("formId", "")), "orviVersion": 1,
                                 "classTemplateName": "template", "templateName": tpl,
                                 "caption": tpl + "进度", "tableMapList": tables},
                   "dataTableList": [
                       {"tableCaption": tpl, "fieldList": ["m_process_graph", biz_forms.ID_COLUMN],
                        "valueList": [[file_id, str(form_id)]]},
                       {"tableCaption": STEPS,
                        "fieldList": [name for name, _, _ in STEP_FIELDS] + [biz_forms.ID_COLUMN],
                        "valueList": [step_row(item, tasks) for item in states]}]})
    biz_forms.send_json(handler, answer, PROGRESS_TYPE)


def task_captions(template):
    define = template.get("workflowDefine") or {}
    task_list = define.get("taskList") or {}
    items = task_list.get("itemList") if isinstance(task_list, dict) else task_list
    return [item.get("caption", "") for item in items or []]


def master_map(tpl):
    return {"name": "tableDefine0", "tableCaption": tpl, "fillDirection": 0, "version": 1,
            "fieldMapList": [{"caption": "流程图", "name": "m_process_graph", "type": 0, "col": 2, "row": 1}]}


def steps_map():
    return {"name": "tableDefine1", "tableCaption": STEPS, "fillDirection": 1, "version": 1, "gridRange": "1;1;5;1",
            "fieldMapList": [{"caption": caption, "name": name, "type": 0, "col": col, "row": 1, "width": width}
                             for col, (name, caption, width) in enumerate(STEP_FIELDS, 1)]}


def step_name(step, tasks):
    return "流程开始" if step == 0 else (tasks[step - 1] if 0 < step <= len(tasks) else "第%d步" % step)


def step_row(item, tasks):
    step = item.get("step", 0)
    task = "抄送" if item.get("actionType") == "carbonCopy" else step_name(step, tasks)
    return [step, task, item.get("operatorName") or item.get("operatorAccount") or "",
            RESULTS.get(item.get("status") or "", item.get("status")), item.get("opreateDateTime") or "",
            str(item.get("id") or 0)]


def progress_file(handler, tpl, form_id, states, current, tasks, picture):
    if picture == "missing":
        return "999999"
    if picture.startswith("id:"):
        return picture[len("id:"):]
    name = "progress-%s.png" % form_id
    data, kind = (b"not a picture", "text/plain") if picture == "text" else (
        progress_png(states, current, tasks), "image/png")
    with handler.server.store.lock, handler.server.store.connect() as db:
        db.execute("DELETE FROM app_files WHERE template = ? AND name = ?", (tpl, name))
        return str(db.execute("INSERT INTO app_files (template, name, type, data) VALUES (?, ?, ?, ?)",
                              (tpl, name, kind, data)).lastrowid)


# The font of the step names: Debian's fonts-wqy-microhei, which
# scripts/install-deps.sh installs for the client's Chinese texts.
NAME_FONT = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"
BOX, GAP, HEIGHT = 80, 30, 60


def progress_png(states, current, tasks):
    """One box per step from the start to the last task (or the highest
    step) on a grey line, each with its step's name."""
    # Imported here: the server's other starts go without the picture library.
    from PIL import Image, ImageDraw, ImageFont
    steps = max([len(tasks)] + [item.get("step", 0) for item in states]) + 1
    done = {item["step"] for item in states if item.get("status") in ("yes", "start")}
    picture = Image.new("RGB", (steps * BOX + (steps + 1) * GAP, HEIGHT), (0xFF, 0xFF, 0xFF))
    draw = ImageDraw.Draw(picture)
    draw.line([(0, HEIGHT // 2), (picture.width - 1, HEIGHT // 2)], fill=(0x60, 0x60, 0x60))
    font = ImageFont.truetype(NAME_FONT, 12)
    for step in range(steps):
        colour = ((0x3C, 0xB3, 0x71) if step in done else (0xFF, 0xA5, 0x00) if step == current and states
                  else (0xC8, 0xC8, 0xC8))
        left = GAP + step * (BOX + GAP)
        draw.rectangle([left, 10, left + BOX - 1, HEIGHT - 11], fill=colour)
        draw.text((left + BOX // 2, HEIGHT // 2), step_name(step, tasks), fill=(0x20, 0x20, 0x20), font=font,
                  anchor="mm")
    out = io.BytesIO()
    picture.save(out, "PNG")
    return out.getvalue()
