// One stand-in host for the whole test program (the library caches its host objects), with this
// library known to the manager and its resource names registered; and a command the selectors can
// hang their controls on.
#pragma once

#include "PropManager/PropertyManagerObject.h"
#include "host/host.h"

namespace seams {

host::Host& TheHost();
// A fresh drawing (or part) made active; the host's journal is emptied.
host::Document2D& NewDrawing();
host::Document3D& NewPart();
void NoActiveDocument();

// A panel command whose controls go to one tab of a panel of its own.
class TestCommand : public PropertyManagerObject {
 public:
  TestCommand();
  bool OnProcButtonClick(int) override { return true; }
  zvapi::IPropertyTabsPtr Tabs() { return m_propTabs; }
};

}  // namespace seams
