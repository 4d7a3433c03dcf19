/*
 * Runs the processes of the documents and turns user actions into the events of the working
 * process or of the active panel. Each document has a slot with at most one working and one held
 * process, and Run, Hold and Stop move processes between those places. A modal run plays queued
 * actions through Perform until the process has ended. Handlers may call back into these methods
 * during an event, so counted references are taken first and slots are looked up again afterwards.
 * State changes and actions go to the host's journal.
 */
#include "host/processes.h"

#include "host/documents.h"
#include "host/drawing.h"
#include "host/host.h"

namespace host {

namespace {

// Counts through the whole program, not per host or document. It is incremented before use, so the
// first process gets number 1.
int g_processNumbers = 0;

// An object of a model handed to a 3D process's events where the user picks one.
class PickedObject : public Object<zvapi::IZelvraAPIObject> {};

// Makes a new object on each call, one that belongs to no model, for actions that do not name a
// model object.
zvapi::IZelvraAPIObjectPtr NewPicked() { return zvapi::IZelvraAPIObjectPtr(new PickedObject); }

}  // namespace

// The object with an id of the model a 3D process works in; null for none.
zvapi::IZelvraAPIObjectPtr ProcessManager::ModelObjectOf(ProcessCore& process, int id) {
  // Three cases end in null: no document has the reference, the document is not a 3D one, or its
  // model has no such id. The cast of a null pointer is null again, so the first two need one
  // test.
  auto* doc = dynamic_cast<Document3D*>(m_host.FindDocument(process.Document()));
  ModelObject* object = doc ? doc->Model().Find(id) : nullptr;
  return object ? zvapi::IZelvraAPIObjectPtr(static_cast<zvapi::IZelvraAPIObject*>(object)) : nullptr;
}

namespace {

const char* StateName(ProcessState state) {
  // There is no default case, so a compiler can warn when a state is added without a name.
  switch (state) {
    case ProcessState::Idle: return "idle";
    case ProcessState::Running: return "running";
    case ProcessState::Held: return "held";
    case ProcessState::Ended: return "ended";
  }
  return "";
}

}  // namespace

// ---- Processes ------------------------------------------------------------------------------

ProcessCore::ProcessCore(Host& host, int document, int kindType)
    : m_host(host), m_document(document), m_type(kindType), m_number(++g_processNumbers) {}

void ProcessCore::SetPanel(const zvapi::IProcessParamPtr& param) {
  // The counted pointer keeps the object alive, and m_param is a borrowed view of the same object,
  // so the two must change together. A foreign object is still held, but the process then counts
  // as having no panel.
  m_paramPtr = param;
  // Only the host's own parameter objects can be shown.
  m_param = param ? dynamic_cast<ProcessParam*>(param.get()) : nullptr;
}

// As in the prompt and caption setters below, the value is stored before the journal entry is
// written, and setting the same value again is recorded again.
void ProcessCore::SetCursorOf(int cursor) {
  m_cursor = cursor;
  m_host.journal.Add(JournalEntry("cursor").Set("process", m_number).Set("cursor", cursor));
}

void ProcessCore::SetPromptOf(const std::wstring& prompt) {
  m_prompt = prompt;
  m_host.journal.Add(JournalEntry("prompt").Set("process", m_number).Set("text", prompt));
}

void ProcessCore::SetCaptionOf(const std::wstring& caption) {
  m_caption = caption;
  m_host.journal.Add(
      JournalEntry("process-caption").Set("process", m_number).Set("caption", caption));
}

// Goes through the manager because running one process may have to end others in the same
// document.
bool ProcessCore::RunOf(bool modal, bool resume) {
  return m_host.processes.Run(*this, modal, resume);
}

bool ProcessCore::StopOf() { return m_host.processes.Stop(*this); }

JsonObject ProcessCore::Describe() {
  JsonObject o;
  o.Set("process", m_number)
      .Set("doc", m_document)
      .Set("dimension", Is3D() ? "3d" : "2d")
      .Set("type", m_type)
      .Set("state", StateName(m_state))
      .Set("modal", m_modal)
      .Set("takeSelection", m_takeSelection)
      .Set("cursor", m_cursor)
      .Set("prompt", m_prompt);
  // Only a process without a panel shows a caption of its own.
  if (!m_caption.empty()) o.Set("caption", m_caption);
  if (!m_cursorText.empty()) o.Set("cursorText", m_cursorText);
  // The derived class adds its own fields here, which places them before the panel and the handler
  // count.
  DescribeMore(o);
  o.Set("panel", m_param ? m_param->Number() : 0).Set("handlers", int64_t(HandlerCount()));
  return o;
}

void Process3D::DescribeMore(JsonObject& o) const {
  // A process with default settings adds nothing. If only the band mode was changed, the filters
  // still appear, as an empty object.
  if (m_bandMode == zvapi::zvSelectionBandDefault && m_filters.empty()) return;
  JsonObject filters;
  // JSON names are text, so a filter numbered 5 that is on becomes "5":true.
  for (const auto& [filter, on] : m_filters) filters.Set(std::to_string(filter), on);
  o.Set("bandMode", m_bandMode).Set("filters", Raw{filters.ToJson()});
}

// Only a user phantom has its group removed; for the other types the reference is just dropped.
// Since the group is released either way, a second call does nothing.
void Phantom2D::End() {
  if (group && type == zvapi::zvUserPhantom) group->Remove();
  group.reset();
}

// Events and phantom are made together with the process, so the methods below use both without
// testing for null.
Process2D::Process2D(Host& host, int document, int type)
    : ProcessOf(host, document, type), m_events(new Process2DEvents), m_phantom(new Phantom2D) {}

void Process2D::DescribeMore(JsonObject& out) const {
  // Only a process that shows a phantom says so.
  if (m_phantom->type == zvapi::zvPhantomNone && !m_phantom->group) return;
  // The refresh counters are written in array order: type 2 with counters 1, 0 and 3 gives
  // {"type":2,"refresh":[1,0,3]}.
  const int* r = m_phantom->refreshes;
  out.Set("phantom", Raw{"{\"type\":" + std::to_string(m_phantom->type) + ",\"refresh\":[" +
                         std::to_string(r[0]) + "," + std::to_string(r[1]) + "," +
                         std::to_string(r[2]) + "]}"});
}

zvapi::IPhantom2DPtr Process2D::GetPhantom() {
  if (m_host.faults.Fails("GetPhantom")) return nullptr;
  // Each call hands out the same phantom, so what a caller changes through it shows up in
  // DescribeMore.
  return zvapi::IPhantom2DPtr(m_phantom.get());
}

bool Process2D::RaisePlacement2D(double x, double y, double angle, bool dynamic) {
  // Stored before the handlers run, so the process already has the new position during the event.
  // The angle and the dynamic flag are only passed on.
  m_x = x;
  m_y = y;
  return m_events->placement.RaiseAll(x, y, angle, dynamic);
}

Process3D::Process3D(Host& host, int document, int type)
    : ProcessOf(host, document, type), m_events(new Process3DEvents) {}

// ---- The processes of the documents ---------------------------------------------------------

ProcessManager::~ProcessManager() {
  // References are released without a call to Stop, so no stop events are raised here. Processes
  // that should hear of their end must be stopped earlier, through StopAll or DocumentClosed.
  m_lastRun.reset();
  m_lastRunCore = nullptr;
  m_slots.clear();
  m_shown.clear();
}

ProcessCore* ProcessManager::Current(int document) {
  // Searches without inserting, so asking about a document that never ran a process leaves the map
  // as it is.
  auto it = m_slots.find(document);
  return it == m_slots.end() ? nullptr : it->second.currentCore;
}

ProcessCore* ProcessManager::Held(int document) {
  auto it = m_slots.find(document);
  return it == m_slots.end() ? nullptr : it->second.heldCore;
}

// The panel of the active document's working process comes first, then the stand-alone manager
// shown last, and null if there is neither. The panel of a held process is not considered.
Panel* ProcessManager::ActivePanel() {
  if (Document* doc = m_host.ActiveDocument())
    if (ProcessCore* p = Current(doc->Reference()); p && p->Panel()) return p->Panel();
  return m_shown.empty() ? nullptr : m_shown.back().get();
}

// Makes a process the working one of its document. For a modal run the call returns only once the
// process is no longer running or held.
bool ProcessManager::Run(ProcessCore& process, bool modal, bool resume) {
  // Releasing the held place or raising stop events can drop the last other reference, so the
  // process is kept for the whole call.
  const zvapi::IProcessPtr keep(process.Interface());
  Slot& slot = SlotOf(process.Document());
  // Two similar flags: resumed is a fact, that this very process was the held one, while resume is
  // the caller's wish to continue rather than start afresh.
  const bool resumed = slot.heldCore == &process;
  if (resumed) {
    slot.held.reset();
    slot.heldCore = nullptr;
  }
  // One process works in a document at a time: a process started there ends the one running, and
  // a fresh start (not a continuation) ends a held one too.
  if (slot.currentCore && slot.currentCore != &process) Stop(*slot.currentCore);
  // The stop handlers may have run other processes or closed the document, which erases its slot,
  // so the earlier reference must not be used again. The same holds after the next Stop.
  Slot& again = SlotOf(process.Document());
  // With A held, a fresh run of B stops A, while a run of B with resume set leaves A held.
  if (!resumed && !resume && again.heldCore && again.heldCore != &process) Stop(*again.heldCore);
  Slot& now = SlotOf(process.Document());
  now.current = keep;
  now.currentCore = &process;
  // Stop does not clear this reference, so the process run last stays alive after its end until
  // another run replaces it.
  m_lastRun = keep;
  m_lastRunCore = &process;
  // The state is set before the journal entry and the resume event, so that handlers find the
  // process running.
  process.SetState(ProcessState::Running);
  process.SetModal(modal);
  // The edit outlasts the command's run, which is all the document reports it for.
  if (!resumed && !resume) {
    // A continued process skips this and keeps what was noted at its fresh start. A 3D or unknown
    // document counts as no edit.
    Document* doc = m_host.FindDocument(process.Document());
    Document2D* doc2D = doc ? doc->As2D() : nullptr;
    process.SetEditsLibraryObject(doc2D && doc2D->GetEditedLibraryObject());
  }
  m_host.journal.Add(JournalEntry("process-run")
                         .Set("process", process.Number())
                         .Set("doc", process.Document())
                         .Set("modal", modal)
                         .Set("resume", resume)
                         .Set("resumed", resumed)
                         .Set("panel", process.Panel() ? process.Panel()->Number() : 0));
  // Raised only now, when the process is in its slot again. If a handler stops it here, the modal
  // loop below finds it ended and plays nothing.
  if (resumed) process.RaiseResume();
  if (modal) PlayModal(process);
  return true;
}

// Feeds queued actions to the host until this process ends. A handler may start another modal
// process, whose inner loop takes actions from the same queue; the outer loop then goes on with
// what is left.
void ProcessManager::PlayModal(ProcessCore& process) {
  const zvapi::IProcessPtr keep(process.Interface());
  // A held process still counts as alive, because a second process may be working in its place and
  // give way to it later.
  while (process.State() == ProcessState::Running || process.State() == ProcessState::Held) {
    if (queue.empty()) {
      // Nobody is left to answer: the user ends the process.
      m_host.journal.Add(JournalEntry("modal-unanswered").Set("process", process.Number()));
      Stop(process);
      break;
    }
    // Copied and removed before it is performed, because a nested modal loop may empty the queue
    // meanwhile and a reference to its front would dangle.
    const UserAction action = queue.front();
    queue.pop_front();
    if (action.kind == UserActionKind::ShowPanel) {
      // Showing a panel is a call back to the host and not an event of the process, so it bypasses
      // Perform and its journal entry.
      if (m_host.onQueuedPanel) m_host.onQueuedPanel();
      continue;
    }
    // Goes to whatever process or panel is active at that moment, which need not be the process
    // this loop waits for.
    Perform(action);
  }
}

// Ends a running or held process and returns true; in any other state it changes nothing and
// returns false. The result says whether the process was ended here, not what its handlers
// answered.
bool ProcessManager::Stop(ProcessCore& process) {
  if (process.State() != ProcessState::Running && process.State() != ProcessState::Held)
    return false;
  const zvapi::IProcessPtr keep(process.Interface());
  Slot& slot = SlotOf(process.Document());
  // The place is cleared before the stop event, so a handler finds it free and can run another
  // process there.
  if (slot.currentCore == &process) {
    slot.current.reset();
    slot.currentCore = nullptr;
  }
  if (slot.heldCore == &process) {
    slot.held.reset();
    slot.heldCore = nullptr;
  }
  // Set before the handlers are called: a handler that stops the same process again gets false
  // instead of a second round of stop events.
  process.SetState(ProcessState::Ended);
  m_host.journal.Add(JournalEntry("process-stop").Set("process", process.Number()));
  // The answer is only written to the journal; a refusal does not keep the process alive.
  const bool answer = process.RaiseStop();
  process.Ended();
  m_host.journal.Add(
      JournalEntry("process-stopped").Set("process", process.Number()).Set("answer", answer));
  return true;
}

// Moves the working process to the held place or brings the held one back. It returns false if
// there is no process to move.
bool ProcessManager::Hold(bool hold, int document) {
  Slot& slot = SlotOf(document);
  if (hold) {
    if (!slot.currentCore) return false;
    slot.held = std::move(slot.current);
    // The exchange clears the working place in the same step, so the process never stands in both.
    slot.heldCore = std::exchange(slot.currentCore, nullptr);
    slot.heldCore->SetState(ProcessState::Held);
    m_host.journal.Add(JournalEntry("process-hold").Set("process", slot.heldCore->Number()));
    return true;
  }
  if (!slot.heldCore) return false;
  m_host.journal.Add(JournalEntry("process-release").Set("process", slot.heldCore->Number()));
  // Taken out of the slot first, so that the held place is free whichever way the release goes;
  // keep holds the reference until the end.
  ProcessCore* held = std::exchange(slot.heldCore, nullptr);
  zvapi::IProcessPtr keep = std::move(slot.held);
  // The working place is taken, so the held process ends instead of returning. For example, A is
  // held, B runs with resume set, and the release then stops A while B carries on.
  if (slot.currentCore) {
    Stop(*held);
    return true;
  }
  slot.current = keep;
  slot.currentCore = held;
  // Unlike Run, this path does not raise the resume event.
  held->SetState(ProcessState::Running);
  return true;
}

void ProcessManager::Shown(PropertyManager* manager) {
  // Dropping an earlier entry first keeps each manager in the list once and moves it to the end,
  // where ActivePanel looks. The caller must hold its own reference, since the list's may be
  // released here.
  Closed(manager);
  m_shown.push_back(zvapi::SmartPtr<PropertyManager>(manager));
}

void ProcessManager::Closed(PropertyManager* manager) {
  std::erase_if(m_shown, [&](const auto& m) { return m.get() == manager; });
}

void ProcessManager::StopAll() {
  std::vector<int> documents;
  // The references are copied first because stop handlers may add or erase slots, which would
  // disturb a walk over the map itself.
  for (const auto& [document, slot] : m_slots) documents.push_back(document);
  for (int document : documents) {
    for (int pass = 0; pass < 2; ++pass) {
      // The working process is stopped before the held one. Each is looked up just before its
      // turn, so a process that has ended in the meantime is skipped.
      ProcessCore* p = pass == 0 ? Current(document) : Held(document);
      if (!p) continue;
      // Set again before each stop, so that the stop handlers can find the closing of the library
      // as the reason.
      m_host.Error().SetError(zvapi::etLibraryClose);
      Stop(*p);
    }
  }
}

void ProcessManager::DocumentClosed(int document) {
  // Every process of the document ends through its own stop events, the working one (a
  // sub-process) first. Its stop may resume a held process, which then works again and is
  // stopped in turn; the bound keeps a process that restarts itself from holding the close.
  for (int round = 0; round < 64; ++round) {
    ProcessCore* p = Current(document);
    if (!p) p = Held(document);
    if (!p) break;
    Stop(*p);
  }
  // Erased after the stops, which still use the slot. A process that runs itself again in each
  // stop event is stopped 64 times and then let go with the slot.
  m_slots.erase(document);
}

const char* ActionName(UserActionKind kind) {
  switch (kind) {
    case UserActionKind::Move: return "move";
    case UserActionKind::Click: return "click";
    case UserActionKind::Command: return "command";
    case UserActionKind::Abort: return "abort";
    case UserActionKind::Stop: return "stop";
    case UserActionKind::ActivateProcess: return "activate";
    case UserActionKind::MouseEnterLeave: return "mouse";
    case UserActionKind::Filter: return "filter";
    case UserActionKind::Pick: return "pick";
    case UserActionKind::Frame: return "frame";
    case UserActionKind::Group: return "group";
    case UserActionKind::Button: return "button";
    case UserActionKind::ButtonUpdate: return "buttonupdate";
    // The short word activate already stands for the process's own event, so the panel's
    // activation needs a longer one.
    case UserActionKind::PanelActivate: return "panelactivate";
    case UserActionKind::PanelDeactivate: return "deactivate";
    case UserActionKind::ContextMenu: return "contextmenu";
    case UserActionKind::FillContext: return "fillcontext";
    case UserActionKind::SetValue: return "set";
    case UserActionKind::CheckItem: return "check";
    case UserActionKind::SelectItem: return "select";
    case UserActionKind::ListCommand: return "listcmd";
    case UserActionKind::Focus: return "focus";
    case UserActionKind::UserMenu: return "usermenu";
    case UserActionKind::DoubleClick: return "dblclick";
    case UserActionKind::EditCell: return "cell";
    case UserActionKind::ShowPanel: return "panel";
  }
  return "?";
}

// Sends one action to the working process of the active document or to the active panel. The entry
// is written even if nothing took the action, and after the handlers have run, so whatever they
// journal comes before it.
ActionResult ProcessManager::Perform(const UserAction& action) {
  ActionResult result;
  Document* doc = m_host.ActiveDocument();
  ProcessCore* process = doc ? Current(doc->Reference()) : nullptr;
  const zvapi::IProcessPtr keep(process ? process->Interface() : nullptr);
  // An event that was raised counts as done whatever its handlers answered, so a refusal gives
  // done true with answer false.
  auto answer = [&](bool a) {
    result.done = true;
    result.answer.Set("answer", a);
  };
  using K = UserActionKind;
  // Relies on the order of the enumeration: kinds up to Group belong to the process, later ones to
  // the panel. A new process action has to be placed before Group. Without a working process such
  // an action is not passed to the panel but stays not done.
  if (action.kind <= K::Group) {
    if (process) {
      switch (action.kind) {
        case K::Move:
        case K::Click: {
          // A 3D process gets a new object in place of coordinates. A 2D one gets x, y and angle
          // from numbers 0 to 2, with the dynamic flag true for a move and false for a click.
          const bool taken = process->Is3D()
                                 ? process->RaisePlacement3D(NewPicked())
                                 : process->RaisePlacement2D(action.Num(0), action.Num(1),
                                                             action.Num(2), action.kind == K::Move);
          answer(taken);
          // A modal request ends with the placement its handler refuses: the point is had. So
          // do the edit of a library object and a pick run over a held process (the pick of an
          // object to copy properties from) with the click their process refuses.
          const bool editEnds = action.kind == K::Click && process->EditsLibraryObject();
          const bool pickEnds = action.kind == K::Click && Held(doc->Reference());
          // A refused move ends only a modal process. A refused click also ends a process that is
          // not modal if it edits a library object or if another process is held in the document.
          if (!taken && (process->Modal() || editEnds || pickEnds)) Stop(*process);
          break;
        }
        case K::Command: answer(process->RaiseExecuteCommand(action.Int(0))); break;
        case K::Abort:
          answer(process->RaiseAbort());
          // The process ends whatever the abort handlers answered. If one of them has already
          // stopped it, this call does nothing.
          Stop(*process);
          break;
        case K::Stop: result.done = Stop(*process); break;
        case K::ActivateProcess: answer(process->RaiseActivate()); break;
        case K::MouseEnterLeave: {
          if (process->Is3D()) break;
          zvapi::IPropertyControlPtr control;
          // Id 0 asks without a control.
          if (process->Panel() && action.Int(0) != 0)
            if (Control* c = process->Panel()->FindControl(action.Int(0)))
              control = zvapi::IPropertyControlPtr(c->AsControl());
          // Held here as well as by the event's argument, so that the handler's reply can still be
          // read after the event.
          zvapi::SmartPtr<MouseEnterLeaveParameters> params(new MouseEnterLeaveParameters);
          answer(process->RaiseMouseEnterLeave(control, action.Int(1), action.Int(2),
                                               zvapi::IMouseEnterLeaveParametersPtr(params.get())));
          result.answer.Set("x", params->GetX())
              .Set("y", params->GetY())
              .Set("valid", params->GetValid());
          break;
        }
        case K::Filter:
          if (!process->Is3D()) break;
          // Without numbers the filter is asked about a new object outside the model. With an id
          // that the model lacks, no event is raised and the action stays not done.
          if (action.numbers.empty()) {
            answer(process->RaiseFilter(NewPicked()));
          } else if (zvapi::IZelvraAPIObjectPtr object = ModelObjectOf(*process, action.Int(0))) {
            answer(process->RaiseFilter(object));
          }
          break;
        case K::Pick:
          // Unlike a click, a refused pick does not stop the process.
          if (process->Is3D())
            if (zvapi::IZelvraAPIObjectPtr object = ModelObjectOf(*process, action.Int(0)))
              answer(process->RaisePlacement3D(object));
          break;
        case K::Frame:
          if (process->Is3D()) {
            std::vector<zvapi::IZelvraAPIObjectPtr> objects;
            // Number 0 is the second argument of the event, so ids start at 1: numbers 2, 7, 9
            // pass objects 7 and 9 together with 2. Ids not in the model are left out, and the
            // event is raised even if none remain.
            for (size_t i = 1; i < action.numbers.size(); ++i)
              if (zvapi::IZelvraAPIObjectPtr object = ModelObjectOf(*process, action.Int(i)))
                objects.push_back(object);
            answer(process->RaiseGroup(objects, action.Int(0)));
          }
          break;
        case K::Group:
          if (process->Is3D()) {
            std::vector<zvapi::IZelvraAPIObjectPtr> objects;
            // Here number 0 is how many objects to make and number 1 the event's second argument;
            // a count of zero or less gives an empty group.
            for (int i = 0; i < action.Int(0); ++i) objects.push_back(NewPicked());
            answer(process->RaiseGroup(objects, action.Int(1)));
          }
          break;
        default: break;
      }
    }
  } else if (Panel* panel = ActivePanel()) {
    // A handler may close the panel and release its last other reference. Panel has no count of
    // its own, so it is held through whichever class it really is; the other pointer is null.
    zvapi::SmartPtr<ProcessParam> keepParam(dynamic_cast<ProcessParam*>(panel));
    zvapi::SmartPtr<PropertyManager> keepManager(dynamic_cast<PropertyManager*>(panel));
    result = PerformOnPanel(action, *panel);
    // Esc on a process's panel, once the library has answered it, ends that process.
    if (action.kind == K::Button && action.Int(0) == zvapi::pbEsc && process &&
        process->Panel() == panel && Current(doc->Reference()) == process)
      Stop(*process);
  }
  JournalEntry entry("user");
  entry.Set("action", ActionName(action.kind));
  // Numbers are journaled by position: a click at 10, 20 is written with n0 as 10 and n1 as 20.
  for (size_t i = 0; i < action.numbers.size(); ++i)
    entry.Set("n" + std::to_string(i), action.numbers[i]);
  if (!action.text.empty()) entry.Set("text", action.text);
  entry.Set("done", result.done);
  for (const auto& [key, value] : result.answer.Fields()) entry.SetValue(key, value);
  m_host.journal.Add(std::move(entry));
  return result;
}

ActionResult ProcessManager::PerformOnPanel(const UserAction& action, Panel& panel) {
  ActionResult result;
  PanelEvents& events = panel.Events();
  const zvapi::SmartPtr<PanelEvents> keepEvents(&events);
  Control* control = nullptr;
  zvapi::IPropertyControlPtr controlPtr;
  // Looks up the control named by number 0 and fills both variables. It must come first in each
  // condition below, since control is null until then.
  auto needControl = [&]() {
    control = panel.FindControl(action.Int(0));
    if (control) controlPtr = zvapi::IPropertyControlPtr(control->AsControl());
    return control != nullptr;
  };
  const int n1 = action.Int(1);
  const bool on = action.Int(2) != 0;
  using K = UserActionKind;
  switch (action.kind) {
    case K::Button:
      result.done = true;
      result.answer.Set("answer", events.buttonClick.RaiseAll(action.Int(0)));
      break;
    case K::ButtonUpdate: {
      // These starting values are what is reported when no handler changes them.
      bool enable = true;
      int checked = 0;
      result.done = true;
      result.answer.Set("answer", events.buttonUpdate.RaiseAll(action.Int(0), enable, checked))
          .Set("enable", enable)
          .Set("checked", checked);
      break;
    }
    case K::PanelActivate:
      result.done = true;
      events.activate.Raise();
      break;
    case K::PanelDeactivate:
      result.done = true;
      events.deactivate.Raise();
      break;
    case K::ContextMenu: {
      int type = zvapi::zvProcessDefaultContextMenu;
      events.contextMenuType.Raise(action.Int(0), action.Int(1), type);
      result.done = true;
      result.answer.Set("answer", type);
      break;
    }
    case K::FillContext: {
      zvapi::SmartPtr<ContextPanel> context(new ContextPanel);
      events.fillContextPanel.Raise(zvapi::IProcessContextPanelPtr(context.get()));
      std::string ids = "[";
      // The ids are joined by hand into a JSON array: 4 and 7 give [4,7], and no ids give [].
      for (size_t i = 0; i < context->controls.size(); ++i)
        ids += (i ? "," : "") + std::to_string(context->controls[i]);
      result.done = true;
      result.answer.Set("controls", Raw{ids + "]"});
      break;
    }
    case K::SetValue:
      // The control takes the value before the event, so handlers read the new one. An unknown
      // control or a value it refuses raises no event.
      if (needControl() && control->SetFromUser(action.text)) {
        result.done = true;
        events.changeControlValue.Raise(controlPtr);
      }
      break;
    case K::CheckItem:
    case K::SelectItem:
      if (!needControl()) break;
      // A row of the hit list is ticked by either action; its tick is its selection.
      if (control->GetControlType() == zvapi::zvControlReplaceList) {
        // For this kind of control a check action also raises selectItem and not checkItem.
        if (control->TickRow(n1, on)) {
          result.done = true;
          events.selectItem.Raise(controlPtr, n1, on);
        }
        break;
      }
      if (action.kind == K::SelectItem) {
        if (control->SelectItem(n1, on)) {
          result.done = true;
          events.selectItem.Raise(controlPtr, n1, on);
        }
        break;
      }
      if (control->CheckItem(n1, on)) {
        result.done = true;
        events.checkItem.Raise(controlPtr, n1, on);
      }
      break;
    case K::ListCommand:
      if (needControl() && control->GetEnable() && control->SideButtonTakesPress(n1)) {
        // A press of a button of a multi-button changes its checked states first.
        if (control->GetControlType() != zvapi::zvControlMultiButton || control->PressButton(n1)) {
          result.done = true;
          events.controlCommand.Raise(controlPtr, n1);
        }
      }
      break;
    // This action and the next two only report to the handlers: the control must exist, but
    // nothing is changed in it and its enabled state is not asked.
    case K::Focus:
      if (needControl()) {
        result.done = true;
        events.editFocus.Raise(controlPtr, n1 != 0);
      }
      break;
    case K::UserMenu:
      if (needControl()) {
        result.done = true;
        events.userMenuCommand.Raise(controlPtr, n1);
      }
      break;
    case K::DoubleClick:
      if (needControl()) {
        result.done = true;
        events.doubleClick.Raise(controlPtr, n1);
      }
      break;
    case K::EditCell:
      // Numbers 1 and 2 address the cell. It becomes the current one before the editable test, so
      // a cell that cannot be edited still ends up current, though no text is set and no event is
      // raised.
      if (needControl() && control->SetCurrentCell(n1, action.Int(2)) &&
          control->GetCellEditable(n1, action.Int(2))) {
        control->SetCellText(n1, action.Int(2), action.text);
        result.done = true;
        events.changeControlValue.Raise(controlPtr);
      }
      break;
    default: break;
  }
  return result;
}

// ---- The application's and the documents' part ----------------------------------------------

zvapi::IProcessParamPtr Host::CreateProcessParam() {
  // When the fault is to occur the caller gets null, just as it would from an application that
  // could not make the object.
  if (faults.Fails("CreateProcessParam")) return nullptr;
  return zvapi::IProcessParamPtr(new ProcessParam(*this));
}

zvapi::IPropertyManagerPtr Host::CreatePropertyManager(bool keepOpen) {
  if (faults.Fails("CreatePropertyManager")) return nullptr;
  return zvapi::IPropertyManagerPtr(new PropertyManager(*this, keepOpen));
}

bool Host::HoldProcess(bool hold, const zvapi::IZelvraDocumentPtr& document) {
  if (faults.Fails("HoldProcess")) return false;
  // A zero reference means no document, and the request ends there without reaching a slot.
  const int reference = GetDocumentReference(document.get());
  return reference && processes.Hold(hold, reference);
}

zvapi::IProcess2DPtr Document2D::CreateProcess(zvapi::zvProcess2DTypeEnum type) {
  // The fault is asked about first, so it is consulted even for a type that would be turned down
  // anyway; the cursor process is the one type made here.
  if (m_host.faults.Fails("CreateProcess") || type != zvapi::zvProcess2DCursor) return nullptr;
  // The new process belongs to the caller alone; it enters the document's slot only when it is
  // run.
  return zvapi::IProcess2DPtr(new Process2D(m_host, m_reference, int(type)));
}

zvapi::IDocumentSettingsPtr Document2D::GetDocumentSettings() {
  if (m_host.faults.Fails("GetDocumentSettings")) return nullptr;
  // Called for its effect: it creates the settings on first use, without which the pointer
  // returned below would be null.
  Snap();
  return zvapi::IDocumentSettingsPtr(m_settings2D.get());
}

SnapSettings& Document2D::Snap() {
  // Created once and then kept, so every caller works on the same settings and changes last as
  // long as the document holds them.
  if (!m_settings2D) m_settings2D = zvapi::SmartPtr<Document2DSettings>(new Document2DSettings);
  return m_settings2D->Snap();
}

zvapi::IProcess3DPtr Document3D::CreateProcess(zvapi::zvProcess3DTypeEnum type) {
  if (m_host.faults.Fails("CreateProcess") || type != zvapi::zvProcess3DPlacementAndEntity)
    return nullptr;
  return zvapi::IProcess3DPtr(new Process3D(m_host, m_reference, int(type)));
}

}  // namespace host
