// Boolean operations on two closed contours and the boundary around a point.
#include <string>

#include "script.h"

namespace {

host::Raw IdList(const std::vector<int>& ids) {
  std::string list = "[";
  for (size_t i = 0; i < ids.size(); ++i) list += (i ? "," : "") + std::to_string(ids[i]);
  return host::Raw{list + "]"};
}

}  // namespace

// boolean A B union|intersection|difference: the contours of A op B (a difference is A less B).
ZVHOST_COMMAND("boolean", "boolean A B union|intersection|difference") {
  if (args.Size() != 3) throw zvhost::ScriptError("boolean takes two ids and an operation");
  const std::string op = args.Word(2);
  const int operation = op == "intersection" ? 1 : op == "difference" ? 2 : op == "union" ? 3 : 0;
  if (!operation) throw zvhost::ScriptError("the operation is union, intersection or difference");
  const auto ids = session.driver.Boolean(args.Int(0), args.Int(1), operation);
  if (!ids) throw zvhost::ScriptError("no active drawing, or an unknown object");
  session.Print(host::JsonObject().Set("boolean", IdList(*ids)));
}

// boundary X Y [hatch]: the contours around the point, outer first, then its islands; with hatch
// a hatch on them last; null when the point is on a curve or in no bounded region.
ZVHOST_COMMAND("boundary", "boundary X Y [hatch]") {
  if (args.Size() < 2 || args.Size() > 3 || (args.Size() == 3 && args.Word(2) != "hatch"))
    throw zvhost::ScriptError("boundary takes a point and [hatch]");
  std::optional<std::vector<int>> ids;
  if (!session.driver.Boundary(args.Real(0), args.Real(1), args.Size() == 3, ids))
    throw zvhost::ScriptError("no active drawing");
  session.Print(host::JsonObject().Set("boundary", ids ? IdList(*ids) : host::Raw{"null"}));
}
