// Processes: the host's interactive state in a document that a command runs (cursor, prompt,
// panel), in 2D and in 3D, and their events.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "zvapi/core.h"
#include "zvapi/drawing.h"
#include "zvapi/panels.h"

namespace zvapi {

enum zvProcess2DTypeEnum {
  zvProcess2DUnknown = 0,
  zvProcess2DCursor = 1,
};

enum zvSelectionBandModeEnum {
  zvSelectionBandDefault = 0,
  zvSelectionWhenNoNearestObject = 2,
};

// Kinds of object the user may pick in a 3D process.
enum zvProcessObjectsFilter3DEnum {
  zvProcessFilterBodies = 0,
  zvProcessFilterSurfaces = 1,
  zvProcessFilterObjects = 2,
  zvProcessFilterOperations = 3,
  zvProcessFilterParts = 4,
  zvProcessFilterPrimitive = 5,
  zvProcessFilterExcludeExternalObjects = 1000,
};

enum zvProcess3DTypeEnum {
  zvProcess3DUnknown = 0,
  zvProcess3DPlacementAndEntity = 1,
};

// The host's standard cursors; any other number is a cursor of a library's resources.
enum zvCursorEnum {
  zvCursorDefault = 0,
  zvCursorSelect = 65534,
  zvCursorCatch = 65532,
};

struct IProcess : IAPIObject {
  ZV_INTERFACE_ID(L"6F2D8A4B-C1E7-4398-B0A5-9E3C7F1D2B84");
  // The panel shown while the process runs.
  virtual void SetProcessParam(const IProcessParamPtr& param) = 0;
  virtual IProcessParamPtr GetProcessParam() = 0;
  // Whether the process takes the document's selection as its own.
  virtual void SetTakeSelection(bool on) = 0;
  virtual bool GetTakeSelection() = 0;
  virtual void SetCursor(int cursor) = 0;
  virtual int GetCursor() = 0;
  virtual void SetPrompt(const std::wstring& prompt) = 0;
  virtual std::wstring GetPrompt() = 0;
  // The caption the host shows for a process without a panel.
  virtual void SetCaption(const std::wstring& caption) = 0;
  virtual std::wstring GetCaption() = 0;
  // Runs the process. Modal: returns when the process has ended. resume: the process is continued
  // beside a process held in its document (or is that process), instead of replacing it.
  virtual bool Run(bool modal, bool resume) = 0;
  // Ends the process; its stop event follows.
  virtual bool Stop() = 0;
  virtual bool IsRunning() = 0;
  // Tells the host that the prompt or the state of the panel changed.
  virtual void UpdateState() = 0;
  // The text the host shows beside the cursor; empty for none.
  virtual void SetCursorText(const std::wstring& text) = 0;
  virtual std::wstring GetCursorText() = 0;
};
using IProcessPtr = SmartPtr<IProcess>;

struct IProcess2DEvents : IAPIObject {
  ZV_INTERFACE_ID(L"A5C3E917-4B8D-4F26-9A1E-D7F0B2C6E843");
  using PlacementFn = std::function<bool(double x, double y, double angle, bool dynamic)>;
  using CommandFn = std::function<bool(int command)>;
  using SimpleFn = std::function<bool()>;
  using MouseEnterLeaveFn =
      std::function<bool(const IPropertyControlPtr& control, int buttonId, int pointIndex,
                         const IMouseEnterLeaveParametersPtr& parameters)>;
  virtual bool AddPlacementChange(const std::wstring& owner, PlacementFn fn) = 0;
  virtual bool AddExecuteCommand(const std::wstring& owner, CommandFn fn) = 0;
  virtual bool AddStop(const std::wstring& owner, SimpleFn fn) = 0;
  // The process became current again by the user's choice.
  virtual bool AddActivate(const std::wstring& owner, SimpleFn fn) = 0;
  // The process was run again after it had been held.
  virtual bool AddResume(const std::wstring& owner, SimpleFn fn) = 0;
  virtual bool AddAbort(const std::wstring& owner, SimpleFn fn) = 0;
  virtual bool AddMouseEnterLeavePoint(const std::wstring& owner, MouseEnterLeaveFn fn) = 0;
  virtual void RemoveHandlers(const std::wstring& owner) = 0;
};
using IProcess2DEventsPtr = SmartPtr<IProcess2DEvents>;

struct IProcess3DEvents : IAPIObject {
  ZV_INTERFACE_ID(L"2E9B6D40-8C3F-4A17-B5D2-F1A7C4E0D698");
  using PlacementFn = std::function<bool(const IZelvraAPIObjectPtr& object)>;
  using CommandFn = std::function<bool(int command)>;
  using SimpleFn = std::function<bool()>;
  using FilterFn = std::function<bool(const IZelvraAPIObjectPtr& object)>;
  using GroupFn =
      std::function<bool(const std::vector<IZelvraAPIObjectPtr>& objects, int selectionType)>;
  virtual bool AddPlacementChange(const std::wstring& owner, PlacementFn fn) = 0;
  virtual bool AddExecuteCommand(const std::wstring& owner, CommandFn fn) = 0;
  virtual bool AddStop(const std::wstring& owner, SimpleFn fn) = 0;
  virtual bool AddActivate(const std::wstring& owner, SimpleFn fn) = 0;
  virtual bool AddResume(const std::wstring& owner, SimpleFn fn) = 0;
  virtual bool AddAbort(const std::wstring& owner, SimpleFn fn) = 0;
  virtual bool AddFilterObjects(const std::wstring& owner, FilterFn fn) = 0;
  virtual bool AddProcessingGroupObjects(const std::wstring& owner, GroupFn fn) = 0;
  virtual void RemoveHandlers(const std::wstring& owner) = 0;
};
using IProcess3DEventsPtr = SmartPtr<IProcess3DEvents>;

enum zvPhantomTypeEnum {
  zvPhantomNone = 0,
  zvMoveGroupPhantom = 1,
  zvUserPhantom = 6,
};

// What a 2D process shows under the cursor while it runs: with zvUserPhantom, the objects of a
// temporary group the library fills. The three refresh calls frame a change of the group: the
// first before it, the other two after it. With zvMoveGroupPhantom, a group of objects moved with
// the cursor, scaled, turned and offset by the three values.
struct IPhantom2D : IAPIObject {
  ZV_INTERFACE_ID(L"3C7E1B94-58A2-4D0F-9E6B-A41D2C8F7E35");
  virtual int GetType() = 0;
  virtual void SetType(int type) = 0;
  virtual IDrawingGroupPtr GetGroup() = 0;
  virtual void SetGroup(const IDrawingGroupPtr& group) = 0;
  virtual void BeginRefresh() = 0;
  virtual void Refresh() = 0;
  virtual void EndRefresh() = 0;
  virtual void SetScale(double scale) = 0;
  virtual void SetAngle(double angle) = 0;
  virtual void SetOffset(double offset) = 0;
};
using IPhantom2DPtr = SmartPtr<IPhantom2D>;

struct IProcess2D : IProcess {
  ZV_INTERFACE_ID(L"D8F14A6C-3B95-4E20-8C7A-1E6D9B2F5A03");
  using ParentInterface = IProcess;
  virtual IProcess2DEventsPtr GetProcess2DEvents() = 0;
  virtual IPhantom2DPtr GetPhantom() = 0;
  // Whether the cursor is caught right now by an object snap, and by a snap to a point of the
  // process's own; non-zero for yes.
  virtual int GetObjectSnapState() = 0;
  virtual int GetPointSnapState() = 0;
  // The last point the cursor placed.
  virtual void GetCurrentPoint(double& x, double& y) = 0;
};
using IProcess2DPtr = SmartPtr<IProcess2D>;

struct IProcess3D : IProcess {
  ZV_INTERFACE_ID(L"9B0E5C27-F4A1-4D83-A6E9-2C8F7B1D4E56");
  using ParentInterface = IProcess;
  virtual IProcess3DEventsPtr GetProcess3DEvents() = 0;
  // How a frame selects (zvSelectionBandModeEnum) and which kinds of object the user may pick.
  virtual void SetSelectionBandMode(int mode) = 0;
  virtual void SetObjectsFilter(zvProcessObjectsFilter3DEnum filter, bool on) = 0;
};
using IProcess3DPtr = SmartPtr<IProcess3D>;

}  // namespace zvapi
