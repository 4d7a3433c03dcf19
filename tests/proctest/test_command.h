// A small command on the process framework, for the framework's tests only: it assembles the
// start and end recipes of a modeless process command and records every hook it is given.
#pragma once

#include <string>

#include "PropManager/PropertyManagerObject.h"
#include "PropManager/SnapProcess.h"
#include "proctest_api.h"

class TestCommand : public PropertyManagerObject, public SnapProcess {
 public:
  TestCommand(int number, bool in3D);
  ~TestCommand() override;

  bool OnProcButtonClick(int buttonId) override;
  bool OnButtonClick(int buttonId) override;
  bool OnChangeControlValue(const IPropertyControlPtr& control) override;
  bool OnControlCommand(const IPropertyControlPtr& control, int buttonId) override;
  bool OnButtonUpdate(int buttonId, bool& enable, int& checked) override;
  void OnEditFocus(const IPropertyControlPtr& control, bool setFocus) override;
  void OnSelectItem(const IPropertyControlPtr& control, int index, bool select) override;
  zvapi::zvProcessContextMenuType GetContextMenuType(int screenX, int screenY) override;
  void FillContextPanel(const IProcessContextPanelPtr& contextPanel) override;
  void OnProcItemDblClick(const IPropertyControlPtr& control, int itemIndex) override;
  void OnCheckItem(const IPropertyControlPtr& control, int index, bool check) override;
  void ProcessActivate() override;
  void RedrawPhantom() override;
  bool Placement2DChange(double x, double y, double angle, bool dynamic) override;
  bool GetMouseEnterLeavePoint(const IPropertyControlPtr& control, int buttonId, int pointIndex,
                               const IMouseEnterLeaveParametersPtr& parameters) override;
  bool Placement3DChange(const IZelvraAPIObjectPtr& object) override;
  bool FilterObjects(const IZelvraAPIObjectPtr& object) override;
  bool ProcessingGroupObjects(const std::vector<IZelvraAPIObjectPtr>& selectedObjs,
                              int selectionType) override;
  void EndProcess() override;
  void AbortProcess() override;

 protected:
  void ShowControls() override;
  bool RunProcess() override;
  zvapi::IZelvraDocument2DPtr GetZelvraDocument2D() override {
    return zvapi::IZelvraDocument2DPtr(m_doc.get());
  }

 private:
  void Trace(const std::string& line);
  int m_number;
  bool m_3D;
};

// A panel without a process, on a stand-alone property manager; Esc closes it.
class TestPanel : public PropertyManagerObject {
 public:
  bool Open();
  // Ends the sink, closes the panel and deletes the object.
  void Close();
  // The panel that is open, if any (closed at unload like the library's own tool panel).
  static TestPanel* open;
  bool OnProcButtonClick(int buttonId) override;
  bool OnChangeControlValue(const IPropertyControlPtr& control) override;
  void RedrawPhantom() override;
  void EndAfterFault() override { Close(); }

 private:
  IPropertyManagerPtr m_manager;
};

// A panel command whose process runs modally inside the command's own call: it makes no process
// sink, so it may live on the stack. OK keeps the text of its edit, Esc drops it.
class TestModalCommand : public PropertyManagerObject {
 public:
  TestModalCommand();
  ~TestModalCommand() override;
  // Answers whether the process ran; returns only when it has ended.
  bool Run();
  bool OnProcButtonClick(int buttonId) override;
  bool OnChangeControlValue(const IPropertyControlPtr& control) override;

 protected:
  void ShowControls() override;
};
