// Lets a 2D process command switch the document's object snapping off while it runs, and on
// again at the end, but only when snapping was on at its start.
#pragma once

#include "zvapi/zvapi.h"

class PropertyManagerObject;

class SnapProcess {
 public:
  SnapProcess() = default;
  SnapProcess(const SnapProcess&) = delete;
  SnapProcess& operator=(const SnapProcess&) = delete;

 protected:
  virtual ~SnapProcess() = default;
  virtual zvapi::IZelvraDocument2DPtr GetZelvraDocument2D() = 0;

  void SnapInit();
  void SnapOff();
  void SnapRestore();
  void SnapOn() { SnapRestore(); }

 private:
  // A copy of properties that cannot start switches snapping back on.
  friend class PropertyManagerObject;
  zvapi::ISnapSettingsPtr GetSnapSettings();

  bool m_enableSnap = false;
};
