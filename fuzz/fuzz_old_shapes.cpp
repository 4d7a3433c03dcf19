// The conversion of older shapes run in the stand-in host on an old macro object whose record
// is the bytes: either the old shape stays and nothing is inserted, or it is replaced by one
// insertion whose place and variables are finite numbers.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "host/documents.h"
#include "fuzz_driver.h"
#include "host/insertions.h"

namespace {

using fuzz::Check;

constexpr int kCommands[] = {12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 29};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  host::Driver& driver = fuzz::SharedDriver();
  if (size < 2) return 0;
  const int command = kCommands[data[0] % std::size(kCommands)];
  // The old macro object holds no, one or two circles and is placed and turned by the byte.
  const int circles = data[1] % 3;
  const std::vector<uint8_t> record(data + 2, data + size);
  const fuzz::DrawingSession session(driver);
  const int macro = driver.AddMacro(command, driver.Options().identity, record, 10, -20,
                                    (data[1] >> 2) * 15.0);
  auto container = zvapi::QueryPtr<zvapi::IDrawingContainer>(driver.Object(macro));
  Check(bool(container));
  for (int i = 0; i < circles; ++i) {
    zvapi::ICirclePtr circle = container->GetCircles()->Add();
    circle->SetXc(3 * i);
    circle->SetYc(-i);
    circle->SetRadius(2 + i);
    zvapi::QueryPtr<zvapi::IDrawingObject>(circle)->Update();
  }
  Check(driver.EditObject(macro));
  driver.RunCommand(unsigned(command));

  std::vector<host::InsertionObject*> insertions;
  for (host::DrawingItem* item : driver.Doc2D()->DrawingModel().Items())
    if (auto* insertion = dynamic_cast<host::InsertionObject*>(item)) insertions.push_back(insertion);
  if (driver.Object(macro)) {
    Check(insertions.empty());
    Check(driver.SelectedIds().empty());
    return 0;
  }
  Check(insertions.size() == 1);
  const host::InsertionObject& ins = *insertions[0];
  Check(std::isfinite(ins.shown.x) && std::isfinite(ins.shown.y) && std::isfinite(ins.shown.angle));
  Check(ins.fragment && ins.shown.values.size() == ins.fragment->variables.size());
  for (double v : ins.shown.values) Check(std::isfinite(v));
  Check(driver.SelectedIds() == std::vector<int>{ins.id});
  return 0;
}
