// Base of every command that shows a property panel: its process, the panel and its controls,
// the copy-properties sub-process, and the hooks through which the panel and process sinks
// deliver the host's events.
#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include "HostEdge.h"
#include "zellib_res.h"
#include "zvapi/zvapi.h"

using IProcessPtr = zvapi::IProcessPtr;
using IProcess2DPtr = zvapi::IProcess2DPtr;
using IProcess3DPtr = zvapi::IProcess3DPtr;
using IProcessParamPtr = zvapi::IProcessParamPtr;
using IPropertyManagerPtr = zvapi::IPropertyManagerPtr;
using IPropertyTabsPtr = zvapi::IPropertyTabsPtr;
using IPropertyTabPtr = zvapi::IPropertyTabPtr;
using IPropertyControlsPtr = zvapi::IPropertyControlsPtr;
using IPropertyControlPtr = zvapi::IPropertyControlPtr;
using IPropertySeparatorPtr = zvapi::IPropertySeparatorPtr;
using IPropertyEditPtr = zvapi::IPropertyEditPtr;
using IPropertyListPtr = zvapi::IPropertyListPtr;
using IPropertyCheckBoxPtr = zvapi::IPropertyCheckBoxPtr;
using IPropertyMultiButtonPtr = zvapi::IPropertyMultiButtonPtr;
using IPropertySpinEditPtr = zvapi::IPropertySpinEditPtr;
using IPropertyEditListPtr = zvapi::IPropertyEditListPtr;
using IPropertyStyleListPtr = zvapi::IPropertyStyleListPtr;
using IProcessContextPanelPtr = zvapi::IProcessContextPanelPtr;
using IMouseEnterLeaveParametersPtr = zvapi::IMouseEnterLeaveParametersPtr;
using IZelvraAPIObjectPtr = zvapi::IZelvraAPIObjectPtr;
using IZelvraDocumentPtr = zvapi::IZelvraDocumentPtr;

std::wstring DoubleToStr(double value);

class PropertyManagerObject {
 public:
  PropertyManagerObject();
  virtual ~PropertyManagerObject();
  PropertyManagerObject(const PropertyManagerObject&) = delete;
  PropertyManagerObject& operator=(const PropertyManagerObject&) = delete;

  virtual bool OnProcButtonClick(int buttonId) = 0;
  virtual bool OnButtonClick(int buttonId) { return true; }
  virtual bool OnChangeControlValue(const IPropertyControlPtr& control) { return true; }
  virtual bool OnControlCommand(const IPropertyControlPtr& control, int buttonId) { return true; }
  virtual bool OnButtonUpdate(int buttonId, bool& enable, int& checked) { return true; }
  virtual bool OnCommandHelp(int helpId) { return false; }
  virtual void OnEditFocus(const IPropertyControlPtr& control, bool setFocus) {}
  virtual void OnSelectItem(const IPropertyControlPtr& control, int index, bool select) {}
  virtual zvapi::zvProcessContextMenuType GetContextMenuType(int screenX, int screenY) {
    return zvapi::zvProcessDefaultContextMenu;
  }
  virtual void FillContextPanel(const IProcessContextPanelPtr& contextPanel) {}
  virtual void OnProcItemDblClick(const IPropertyControlPtr& control, int itemIndex) {}
  virtual void OnCheckItem(const IPropertyControlPtr& control, int index, bool check) {}
  virtual void ProcessActivate() {}
  virtual void RedrawPhantom() {}
  virtual bool Placement2DChange(double x, double y, double angle, bool dynamic) { return true; }
  virtual bool GetMouseEnterLeavePoint(const IPropertyControlPtr& control, int buttonId,
                                       int pointIndex,
                                       const IMouseEnterLeaveParametersPtr& parameters) {
    return false;
  }
  virtual bool Placement3DChange(const IZelvraAPIObjectPtr& object) { return true; }
  virtual bool FilterObjects(const IZelvraAPIObjectPtr& object) { return true; }
  virtual bool ProcessingGroupObjects(const std::vector<IZelvraAPIObjectPtr>& selectedObjs,
                                      int selectionType) {
    return true;
  }
  // Ends the command: the panel sink, then the process sink, which deletes the command.
  // An override does its own clean-up first and calls this last.
  virtual void EndProcess();
  // Ends the command after something was thrown in one of its handlers: every sink of the
  // command, the copy's included, goes. A command that its sinks do not own ends itself here.
  virtual void EndAfterFault();
  virtual void EndProcessCopyParam();
  virtual void AbortProcess() { m_abort = true; }

 protected:
  virtual bool InitProcessParam(int toolBarId);
  virtual zvapi::SpecPropertyToolBarEnum GetSpecToolBarType() { return zvapi::pnEnterEscHelp; }
  virtual void ShowControls() {}
  virtual int ParamCount() { return 0; }
  virtual void ShowParam() {}
  // The start of a modeless command; true when its process runs. See StartNoModal.
  virtual bool RunProcess() { return false; }
  // What the start of a modeless 2D command with a panel does first: the selection of the 2D
  // document cleared, a cursor process made, its panel (caption and tab captionId) built and its
  // sink made; the process takes the selection and shows the cursor and the prompt. False when a
  // step fails (the steps after it are not done).
  bool Begin2DProcess(int captionId, int cursor, int promptId);
  // Marks the command running in its document as commandId (again when it becomes another
  // command), for the menu's check mark and for a second start to end it. EndProcess takes the
  // mark away only when it was set here, so that a start that fails before it leaves the mark of
  // the command running there as it was.
  void MarkRunning(int commandId);

 public:
  // Starts a modeless command made with new. When its start fails the command is ended: through
  // EndProcess when its process sink already owns it, otherwise its panel sink (if any) is ended
  // and the command deleted here. Either way nothing of it is left. Answers whether it runs.
  static bool StartNoModal(PropertyManagerObject* command);

  IZelvraDocumentPtr GetZelvraDocument() { return m_doc; }
  IPropertyControlsPtr GetPropertyControls() { return m_curentCollection; }
  bool InitProcessCopyParam();
  void RunProcessCopyProp(int promptId);

  IPropertyControlPtr GetPropertyControl(int controlId) {
    return GetPropertyControlByID(controlId);
  }
  IPropertyControlPtr GetPropertyControlByID(int controlId);
  void InitPropertyControl(const IPropertyControlPtr& control, int controlId, bool enable,
                           bool visible);
  void InitPropertyControl(const IPropertyControlPtr& control, int controlId,
                           const std::wstring& name, bool enable, bool visible);

 protected:
  bool IsEditMode() { return bool(m_editMode); }
  bool CreateTab(int tabId, bool visible);

  IPropertySeparatorPtr CreateSeparator();
  IPropertyEditPtr CreateEditReal(double minVal, double maxVal);
  IPropertyEditPtr CreateEditStr(int controlId, int width);
  IPropertyListPtr CreateList(double minVal, double maxVal);
  IPropertyListPtr CreateStringList(const std::wstring& matVal);
  IPropertyCheckBoxPtr CreateCheckBox(bool checked, bool switcher);
  IPropertyMultiButtonPtr CreateMultiButton(zvapi::ButtonTypeEnum type);
  IPropertySpinEditPtr CreateSpinList(double minVal, double maxVal);
  IPropertyEditListPtr CreateEditList(zvapi::zvEditListTypeEnum type, bool sort, bool allowDelete,
                                      bool multiSelect);
  IPropertyStyleListPtr CreateStyleList();
  void BeginPropertyGroup(int controlId, bool expanding);
  void EndPropertyGroup();
  void AddButton(const IPropertyMultiButtonPtr& buttons, int btnId, bool checked, bool enable);
  void AddButton2(const IPropertyMultiButtonPtr& buttons, int btnId, int icon, int tips,
                  bool checked, bool enable, bool libFont);
  void SetControlEnable(int controlId, bool enabled);
  void SetControlVisible(int controlId, bool visible);
  void SetControlName(int controlId, int nameId);
  void AddStringToGrig(int paramID, const std::wstring& value) {}
  void AddDoubleToGrig(int paramID, double value) {}

  IProcessPtr m_process;
  IProcessPtr m_copyObjPropsProcess;
  IProcessParamPtr m_procParam;
  IProcessParamPtr m_procCopyParam;
  IPropertyTabsPtr m_propTabs;
  IPropertyControlsPtr m_curentCollection;
  IZelvraAPIObjectPtr m_editMode;
  IZelvraDocumentPtr m_doc;
  bool m_copyObjPropsMode = false;
  bool m_abort = false;

 private:
  // Adds a control of the kind to the current collection; null without a collection.
  IPropertyControlPtr AddControl(zvapi::ControlTypeEnum type);
  // The copy of properties could not start: the command goes on as before, its main process
  // resumed when it was held.
  void ResumeAfterFailedCopy(bool held);

  bool m_markedRunning = false;
};

// A handler of a command's sink, called by the host: anything thrown in it is shown, the handler
// answers as a failure and the command ends (Sink::Command() is the command).
template <class Sink, class Body>
auto Guarded(Sink* sink, Body&& body) noexcept {
  PropertyManagerObject* command = &sink->Command();
  auto end = [command] { command->EndAfterFault(); };
  using R = decltype(body());
  if constexpr (std::is_void_v<R>) {
    FromHost(
        0,
        [&] {
          body();
          return 0;
        },
        end);
  } else {
    return FromHost(R{}, std::forward<Body>(body), end);
  }
}
