// A drawing with the library loaded, for tests of the hole commands: the running panel's
// controls, the library's texts and the stored hole objects with their records.
#pragma once

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "drawing_fixture.h"
#include "hole_record.h"
#include "host/documents.h"
#include "zellib_res.h"

class HoleSessionTest : public DrawingSessionTest {
 protected:
  host::ProcessParam* Panel() {
    host::ProcessCore* p = Drv().Process();
    return p ? p->Panel() : nullptr;
  }
  zvapi::IPropertyControlPtr Control(int id) {
    host::Control* c = Panel() ? Panel()->FindControl(id) : nullptr;
    return c ? zvapi::IPropertyControlPtr(c->AsControl()) : nullptr;
  }
  // The number an edit or a list shows; NaN without such a control.
  double Value(int id) {
    const zvapi::IPropertyControlPtr c = Control(id);
    if (auto edit = zvapi::QueryPtr<zvapi::IPropertyEdit>(c)) return edit->GetValue();
    if (auto list = zvapi::QueryPtr<zvapi::IPropertyList>(c)) return list->GetValue();
    return std::nan("");
  }
  std::wstring ListText(int id) {
    auto list = zvapi::QueryPtr<zvapi::IPropertyList>(Control(id));
    return list ? list->GetText() : L"-";
  }
  bool Visible(int id) {
    zvapi::IPropertyControlPtr c = Control(id);
    return c && c->GetVisible();
  }
  bool Enabled(int id) {
    zvapi::IPropertyControlPtr c = Control(id);
    return c && c->GetEnable();
  }
  // The stored macro objects: those of no temporary group.
  std::vector<host::MacroObject*> Stored() {
    std::vector<host::MacroObject*> out;
    for (host::DrawingItem* item : Model().Items())
      if (auto* m = dynamic_cast<host::MacroObject*>(item); m && !Model().IsTemporary(*item))
        out.push_back(m);
    return out;
  }
  static HoleRecord RecordOf(const host::MacroObject* macro) {
    return HoleRecord::Parse(macro->parameters->record).value_or(HoleRecord{});
  }
  // Places a hole of the running command by two clicks: base point, then the direction and
  // length; answers its record.
  HoleRecord PlaceByClicks(double x = 0, double y = 0, double length = 30) {
    Drv().Move(x, y);
    Drv().Click(x, y);
    Drv().Move(x + length, y);
    Drv().Click(x + length, y);
    const auto stored = Stored();
    return stored.empty() ? HoleRecord{} : RecordOf(stored.back());
  }
  // Runs fn while a command that takes the active document is being dispatched.
  void DuringADispatch(std::function<void()> fn) {
    int queries = 0;
    Host().onActiveDocumentQuery = [&] {
      if (++queries == 2) fn();
    };
    Host().registrar().runCommand(56, zvapi::zvRunCommandMenu);
    Host().onActiveDocumentQuery = nullptr;
  }
  int StoredHole(const HoleRecord& r, double x = 0, double y = 0, double angle = 0) {
    return Drv().AddMacro(49 + r.holeType, Drv().Options().identity, r.Bytes(), x, y, angle);
  }
};
