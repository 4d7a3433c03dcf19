// Processes of the stand-in host: 2D and 3D processes with their panel, cursor, prompt and
// events; the process of each document, its hold and resumption; the user's actions on them,
// played at once or from a queue while a modal process runs.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "host/events.h"
#include "host/json.h"
#include "host/object.h"
#include "host/handlers.h"
#include "host/panels.h"
#include "zvapi/documents.h"
#include "zvapi/processes.h"

namespace host {

class Host;

// The snap settings of a 2D document.
class SnapSettings : public Object<zvapi::ISnapSettings> {
 public:
  bool GetSnappingOff() override { return m_off; }
  void SetSnappingOff(bool off) override {
    m_off = off;
    ++m_changes;
  }
  int Changes() const { return m_changes; }

 private:
  bool m_off = false;
  int m_changes = 0;
};

class Document2DSettings : public Object<zvapi::IDocument2DSettings> {
 public:
  Document2DSettings() : m_snap(new SnapSettings) {}
  zvapi::ISnapSettingsPtr GetSnapSettings() override {
    return zvapi::ISnapSettingsPtr(m_snap.get());
  }
  SnapSettings& Snap() { return *m_snap; }

 private:
  zvapi::SmartPtr<SnapSettings> m_snap;
};

enum class ProcessState { Idle, Running, Held, Ended };

// What every process has, whatever its kind.
class ProcessCore {
 public:
  ProcessCore(Host& host, int document, int kindType);
  virtual ~ProcessCore() = default;
  ProcessCore(const ProcessCore&) = delete;
  ProcessCore& operator=(const ProcessCore&) = delete;

  virtual zvapi::IProcess* Interface() = 0;
  virtual bool Is3D() const = 0;

  int Number() const { return m_number; }
  int Document() const { return m_document; }
  ProcessState State() const { return m_state; }
  ProcessParam* Panel() { return m_param; }
  int Cursor() const { return m_cursor; }
  const std::wstring& Prompt() const { return m_prompt; }
  bool Modal() const { return m_modal; }
  // Started (not continued) while its document edited a library object: the process of that edit.
  bool EditsLibraryObject() const { return m_editsLibraryObject; }
  bool TakeSelection() const { return m_takeSelection; }
  // Handlers registered on the process's events object.
  virtual size_t HandlerCount() const = 0;
  virtual size_t HandlerCount(const std::wstring& owner) const = 0;
  JsonObject Describe();
  // What a kind adds to its description.
  virtual void DescribeMore(JsonObject&) const {}

  // Events, as the host raises them.
  virtual bool RaisePlacement2D(double x, double y, double angle, bool dynamic) = 0;
  virtual bool RaisePlacement3D(const zvapi::IZelvraAPIObjectPtr& object) = 0;
  virtual bool RaiseExecuteCommand(int command) = 0;
  virtual bool RaiseStop() = 0;
  virtual bool RaiseActivate() = 0;
  virtual bool RaiseResume() = 0;
  virtual bool RaiseAbort() = 0;
  virtual bool RaiseMouseEnterLeave(const zvapi::IPropertyControlPtr& control, int buttonId,
                                    int pointIndex,
                                    const zvapi::IMouseEnterLeaveParametersPtr& parameters) = 0;
  virtual bool RaiseFilter(const zvapi::IZelvraAPIObjectPtr& object) = 0;
  virtual bool RaiseGroup(const std::vector<zvapi::IZelvraAPIObjectPtr>& objects, int type) = 0;

  // The state changes the process manager makes.
  void SetState(ProcessState state) { m_state = state; }
  // After the process has ended and its stop event was raised.
  virtual void Ended() {}
  void SetModal(bool modal) { m_modal = modal; }
  void SetEditsLibraryObject(bool edits) { m_editsLibraryObject = edits; }

 protected:
  void SetPanel(const zvapi::IProcessParamPtr& param);
  void SetCursorOf(int cursor);
  void SetPromptOf(const std::wstring& prompt);
  void SetCaptionOf(const std::wstring& caption);
  bool RunOf(bool modal, bool resume);
  bool StopOf();

  Host& m_host;
  int m_document;
  int m_type;
  int m_number;
  ProcessState m_state = ProcessState::Idle;
  zvapi::IProcessParamPtr m_paramPtr;
  ProcessParam* m_param = nullptr;
  bool m_takeSelection = false;
  int m_cursor = zvapi::zvCursorDefault;
  std::wstring m_prompt;
  std::wstring m_caption;
  std::wstring m_cursorText;
  bool m_modal = false;
  bool m_editsLibraryObject = false;
  int m_updates = 0;
  double m_x = 0, m_y = 0;
};

// The events both kinds of process have. Self adds its own sources and names every source, in
// order, in its static Sources(self, f), so that removing, clearing and counting cover them all.
template <class Self, class I>
class ProcessEventsOf : public Object<I>, public HandlerHolder {
 public:
  using CommandFn = typename I::CommandFn;
  using SimpleFn = typename I::SimpleFn;

  bool AddExecuteCommand(const std::wstring& o, CommandFn fn) override {
    return command.Add(o, std::move(fn));
  }
  bool AddStop(const std::wstring& o, SimpleFn fn) override { return stop.Add(o, std::move(fn)); }
  bool AddActivate(const std::wstring& o, SimpleFn fn) override {
    return activate.Add(o, std::move(fn));
  }
  bool AddResume(const std::wstring& o, SimpleFn fn) override {
    return resume.Add(o, std::move(fn));
  }
  bool AddAbort(const std::wstring& o, SimpleFn fn) override { return abort.Add(o, std::move(fn)); }
  void RemoveHandlers(const std::wstring& owner) override { RemoveFromSources(self(), owner); }
  void ClearHandlers() override { ClearSources(self()); }
  size_t Count() const { return CountInSources(self()); }
  size_t Count(const std::wstring& owner) const { return CountInSources(self(), owner); }

  EventSource<bool(int)> command;
  EventSource<bool()> stop, activate, resume, abort;

 protected:
  // The sources of this part, in order, for Self::Sources.
  template <class S, class F>
  static void SharedSources(S& s, F& f) {
    f(s.command);
    f(s.stop);
    f(s.activate);
    f(s.resume);
    f(s.abort);
  }

 private:
  Self& self() { return static_cast<Self&>(*this); }
  const Self& self() const { return static_cast<const Self&>(*this); }
};

class Process2DEvents : public ProcessEventsOf<Process2DEvents, zvapi::IProcess2DEvents> {
 public:
  bool AddPlacementChange(const std::wstring& o, PlacementFn fn) override {
    return placement.Add(o, std::move(fn));
  }
  bool AddMouseEnterLeavePoint(const std::wstring& o, MouseEnterLeaveFn fn) override {
    return mouse.Add(o, std::move(fn));
  }

  template <class S, class F>
  static void Sources(S& s, F&& f) {
    f(s.placement);
    SharedSources(s, f);
    f(s.mouse);
  }

  EventSource<bool(double, double, double, bool)> placement;
  EventSource<bool(const zvapi::IPropertyControlPtr&, int, int,
                   const zvapi::IMouseEnterLeaveParametersPtr&)>
      mouse;
};

class Process3DEvents : public ProcessEventsOf<Process3DEvents, zvapi::IProcess3DEvents> {
 public:
  bool AddPlacementChange(const std::wstring& o, PlacementFn fn) override {
    return placement.Add(o, std::move(fn));
  }
  bool AddFilterObjects(const std::wstring& o, FilterFn fn) override {
    return filter.Add(o, std::move(fn));
  }
  bool AddProcessingGroupObjects(const std::wstring& o, GroupFn fn) override {
    return group.Add(o, std::move(fn));
  }

  template <class S, class F>
  static void Sources(S& s, F&& f) {
    f(s.placement);
    SharedSources(s, f);
    f(s.filter);
    f(s.group);
  }

  EventSource<bool(const zvapi::IZelvraAPIObjectPtr&)> placement, filter;
  EventSource<bool(const std::vector<zvapi::IZelvraAPIObjectPtr>&, int)> group;
};

// The operations of IProcess, shared by both kinds.
template <class I>
class ProcessOf : public Object<I>, public ProcessCore {
 public:
  using ProcessCore::ProcessCore;
  zvapi::IProcess* Interface() override { return this; }
  void SetProcessParam(const zvapi::IProcessParamPtr& param) override { SetPanel(param); }
  zvapi::IProcessParamPtr GetProcessParam() override { return m_paramPtr; }
  void SetTakeSelection(bool on) override { m_takeSelection = on; }
  bool GetTakeSelection() override { return m_takeSelection; }
  void SetCursor(int cursor) override { SetCursorOf(cursor); }
  int GetCursor() override { return m_cursor; }
  void SetPrompt(const std::wstring& prompt) override { SetPromptOf(prompt); }
  std::wstring GetPrompt() override { return m_prompt; }
  void SetCaption(const std::wstring& caption) override { SetCaptionOf(caption); }
  std::wstring GetCaption() override { return m_caption; }
  bool Run(bool modal, bool resume) override { return RunOf(modal, resume); }
  bool Stop() override { return StopOf(); }
  bool IsRunning() override { return m_state == ProcessState::Running; }
  void UpdateState() override { ++m_updates; }
  void SetCursorText(const std::wstring& text) override { m_cursorText = text; }
  std::wstring GetCursorText() override { return m_cursorText; }
};

// The phantom of a 2D process: its type, the group it shows and how often it was refreshed.
class Phantom2D : public Object<zvapi::IPhantom2D> {
 public:
  int GetType() override { return type; }
  void SetType(int t) override { type = t; }
  zvapi::IDrawingGroupPtr GetGroup() override { return group; }
  void SetGroup(const zvapi::IDrawingGroupPtr& g) override { group = g; }
  void BeginRefresh() override { ++refreshes[0]; }
  void Refresh() override { ++refreshes[1]; }
  void EndRefresh() override { ++refreshes[2]; }
  void SetScale(double v) override { scale = v; }
  void SetAngle(double v) override { angle = v; }
  void SetOffset(double v) override { offset = v; }
  // A group the library fills for the process (zvUserPhantom) leaves the drawing with the
  // process, and the objects it still holds with it; a group moved with the cursor is the
  // library's and stays.
  void End();

  int type = zvapi::zvPhantomNone;
  zvapi::IDrawingGroupPtr group;
  int refreshes[3] = {0, 0, 0};
  double scale = 0, angle = 0, offset = 0;
};

class Process2D : public ProcessOf<zvapi::IProcess2D> {
 public:
  Process2D(Host& host, int document, int type);
  bool Is3D() const override { return false; }
  zvapi::IProcess2DEventsPtr GetProcess2DEvents() override {
    return zvapi::IProcess2DEventsPtr(m_events.get());
  }
  // Fault GetPhantom: the next request answers null.
  zvapi::IPhantom2DPtr GetPhantom() override;
  void GetCurrentPoint(double& x, double& y) override {
    x = m_x;
    y = m_y;
  }
  int GetObjectSnapState() override { return snapStates[0]; }
  int GetPointSnapState() override { return snapStates[1]; }
  // What the two snap-state queries answer (a snap catching the cursor).
  int snapStates[2] = {0, 0};
  Phantom2D& Phantom() { return *m_phantom; }
  size_t HandlerCount() const override { return m_events->Count(); }
  size_t HandlerCount(const std::wstring& owner) const override { return m_events->Count(owner); }

  bool RaisePlacement2D(double x, double y, double angle, bool dynamic) override;
  bool RaisePlacement3D(const zvapi::IZelvraAPIObjectPtr&) override { return false; }
  bool RaiseExecuteCommand(int command) override { return m_events->command.RaiseAll(command); }
  bool RaiseStop() override { return m_events->stop.RaiseAll(); }
  bool RaiseActivate() override { return m_events->activate.RaiseAll(); }
  bool RaiseResume() override { return m_events->resume.RaiseAll(); }
  bool RaiseAbort() override { return m_events->abort.RaiseAll(); }
  bool RaiseMouseEnterLeave(const zvapi::IPropertyControlPtr& control, int buttonId, int pointIndex,
                            const zvapi::IMouseEnterLeaveParametersPtr& parameters) override {
    return m_events->mouse.RaiseAll(control, buttonId, pointIndex, parameters);
  }
  bool RaiseFilter(const zvapi::IZelvraAPIObjectPtr&) override { return false; }
  bool RaiseGroup(const std::vector<zvapi::IZelvraAPIObjectPtr>&, int) override { return false; }
  void Ended() override { m_phantom->End(); }
  void DescribeMore(JsonObject& out) const override;

 private:
  zvapi::SmartPtr<Process2DEvents> m_events;
  zvapi::SmartPtr<Phantom2D> m_phantom;
};

class Process3D : public ProcessOf<zvapi::IProcess3D> {
 public:
  Process3D(Host& host, int document, int type);
  void SetSelectionBandMode(int mode) override { m_bandMode = mode; }
  void SetObjectsFilter(zvapi::zvProcessObjectsFilter3DEnum filter, bool on) override {
    m_filters[int(filter)] = on;
  }
  void DescribeMore(JsonObject& o) const override;
  bool Is3D() const override { return true; }
  zvapi::IProcess3DEventsPtr GetProcess3DEvents() override {
    return zvapi::IProcess3DEventsPtr(m_events.get());
  }
  size_t HandlerCount() const override { return m_events->Count(); }
  size_t HandlerCount(const std::wstring& owner) const override { return m_events->Count(owner); }

  bool RaisePlacement2D(double, double, double, bool) override { return false; }
  bool RaisePlacement3D(const zvapi::IZelvraAPIObjectPtr& object) override {
    return m_events->placement.RaiseAll(object);
  }
  bool RaiseExecuteCommand(int command) override { return m_events->command.RaiseAll(command); }
  bool RaiseStop() override { return m_events->stop.RaiseAll(); }
  bool RaiseActivate() override { return m_events->activate.RaiseAll(); }
  bool RaiseResume() override { return m_events->resume.RaiseAll(); }
  bool RaiseAbort() override { return m_events->abort.RaiseAll(); }
  bool RaiseMouseEnterLeave(const zvapi::IPropertyControlPtr&, int, int,
                            const zvapi::IMouseEnterLeaveParametersPtr&) override {
    return false;
  }
  bool RaiseFilter(const zvapi::IZelvraAPIObjectPtr& object) override {
    return m_events->filter.RaiseAll(object);
  }
  bool RaiseGroup(const std::vector<zvapi::IZelvraAPIObjectPtr>& objects, int type) override {
    return m_events->group.RaiseAll(objects, type);
  }

 private:
  int m_bandMode = zvapi::zvSelectionBandDefault;
  // The filters set, by number; the host's default for one not set is off.
  std::map<int, bool> m_filters;
  zvapi::SmartPtr<Process3DEvents> m_events;
};

// What the user does: to the running process (the first group) or to the open panel.
enum class UserActionKind {
  Move,             // x, y[, angle]: the cursor moves (a dynamic placement)
  Click,            // x, y[, angle]: a point is given
  Command,          // command: a command of the process
  Abort,            // the process is cancelled
  Stop,             // the process is ended
  ActivateProcess,  // the process becomes the active one again
  MouseEnterLeave,  // control (0: none), x, y: the mouse enters or leaves a control
  Filter,           // [object]: a 3D object (a fresh one, or the model's object) is offered to the filter
  Pick,             // object: the user picks the model's object in a 3D process
  Frame,            // type, objects...: a frame over the model's objects, handed over as a group
  Group,            // count, type: 3D objects are picked as a group
  Button,           // button: a panel button is pressed
  ButtonUpdate,     // button: the panel asks a button's state
  PanelActivate,    // the panel becomes active
  PanelDeactivate,  // the panel stops being active
  ContextMenu,      // x, y: the panel asks its context menu type
  FillContext,      // the context panel is filled
  SetValue,         // control, text: the user types a value
  CheckItem,        // control, index, on
  SelectItem,       // control, index, on
  ListCommand,      // control, command: a list or multi-button command
  Focus,            // control, on
  UserMenu,         // control, command: a command of a control's menu
  DoubleClick,      // control, index
  EditCell,         // control, row, column, text: a grid cell is edited
  ShowPanel,        // a queued look at the panel: the host's onQueuedPanel is called
};

// The host's name of an action, as the journal writes it.
const char* ActionName(UserActionKind kind);

// One action of the user with its numbers (see UserActionKind) and text.
struct UserAction {
  UserActionKind kind;
  std::vector<double> numbers;
  std::wstring text;
  double Num(size_t i) const { return i < numbers.size() ? numbers[i] : 0; }
  int Int(size_t i) const { return int(Num(i)); }
};

// What the user's action reached.
struct ActionResult {
  // False when there was nothing to act on (no process, no panel, no such control or item).
  bool done = false;
  // The answer of the event's handlers, where the event has one.
  JsonObject answer;
};

// The processes of every document and the user's actions on them.
class ProcessManager {
 public:
  explicit ProcessManager(Host& host) : m_host(host) {}
  ~ProcessManager();

  // The process the user works with in a document (null when none), and the one held there.
  ProcessCore* Current(int document);
  ProcessCore* Held(int document);
  // The panel the user's actions go to: the current process's panel in the active document, else
  // the stand-alone panel shown last.
  Panel* ActivePanel();

  bool Run(ProcessCore& process, bool modal, bool resume);
  // The process run last, kept alive after it ended so that what is left on it can be seen.
  ProcessCore* LastRun() const { return m_lastRunCore; }
  bool Stop(ProcessCore& process);
  bool Hold(bool hold, int document);

  // Performs an action at once.
  ActionResult Perform(const UserAction& action);
  // Actions a modal process plays while it runs.
  std::deque<UserAction> queue;

  void Shown(PropertyManager* manager);
  void Closed(PropertyManager* manager);
  // Forgets a document's processes when it closes.
  void DocumentClosed(int document);
  // Stops every process of every document, as the host does before it unloads a library: the
  // last error says the library is closing.
  void StopAll();

 private:
  struct Slot {
    zvapi::IProcessPtr current;
    ProcessCore* currentCore = nullptr;
    zvapi::IProcessPtr held;
    ProcessCore* heldCore = nullptr;
  };
  Slot& SlotOf(int document) { return m_slots[document]; }
  zvapi::IZelvraAPIObjectPtr ModelObjectOf(ProcessCore& process, int id);
  ActionResult PerformOnPanel(const UserAction& action, Panel& panel);
  void PlayModal(ProcessCore& process);

  Host& m_host;
  std::map<int, Slot> m_slots;
  zvapi::IProcessPtr m_lastRun;
  ProcessCore* m_lastRunCore = nullptr;
  std::vector<zvapi::SmartPtr<PropertyManager>> m_shown;
};

}  // namespace host
