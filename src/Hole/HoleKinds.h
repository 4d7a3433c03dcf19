// The hole kinds (simple, countersunk, counterbored, both, conical), one row a kind: every rule
// in which the kinds differ, read wherever such a rule is applied.
#pragma once

#include <span>

#include "Hole/HoleParam.h"
#include "zvapi/zvapi.h"

// The outline of each kind in the hole's own frame, drawn by the hole; x1 and x2 are the surface
// and the end of the cylindrical or conical part, y1 and y2 its sides, r its outer radius and
// r_ins the radius drilled under a thread.
class HoleOutlines {
 public:
  virtual void DrawSimpleHole(const zvapi::IDrawingContainerPtr& drawCont, double x1, double x2,
                              double y1, double y2, double r, double r_ins, bool drawThread) = 0;
  virtual void DrawZenkHole(const zvapi::IDrawingContainerPtr& drawCont, double x1, double x2,
                            double y1, double y2, double r, double r_ins, bool drawThread) = 0;
  virtual void DrawCekHole(const zvapi::IDrawingContainerPtr& drawCont, double x1, double x2,
                           double y1, double y2, double r, double r_ins, bool drawThread) = 0;
  virtual void DrawZenkCekHole(const zvapi::IDrawingContainerPtr& drawCont, double x1, double x2,
                               double y1, double y2, double r, double r_ins, bool drawThread) = 0;
  virtual void DrawConicHole(const zvapi::IDrawingContainerPtr& drawCont, double x1, double x2,
                             double y1, double y2, double r, double r_ins, bool drawThread) = 0;

 protected:
  ~HoleOutlines() = default;
};
using HoleOutline = void (HoleOutlines::*)(const zvapi::IDrawingContainerPtr&, double, double,
                                           double, double, double, double, bool);

// A control of a kind's panel group, shown when its rule (none: always) says so.
struct HoleKindControl {
  int id;
  bool (*shown)(const HoleParam&) = nullptr;
};

struct HoleKind {
  HoleType type;
  // The kind's command (49 + the kind), its name (also the panel's caption) and its toolbar icon.
  int command;
  int nameId;
  int toolbarIcon;
  // Where the thread begins along the axis: below the counterbore of the kinds that have one.
  double (*threadStart)(const HoleParam&);
  // The least length the kind's countersink and counterbore leave a hole.
  double (*leastLength)(const HoleParam&);
  // Whether the kind's steps fit inside each other.
  bool (*stepsFit)(const HoleParam&);
  // The radius of the outer circle of a top view; none when it is the hole's own circle.
  double (*topRadius)(const HoleParam&);
  // What follows a new hole diameter: the cone diameter d3 keeps its ratio to it, the
  // countersink diameter d2 its difference.
  bool d3KeepsRatio;
  bool d2KeepsDifference;
  // The panel group of the kind's own controls: its caption (0: the caption stays) and the
  // controls it shows.
  int groupCaption;
  std::span<const HoleKindControl> controls;
  // The object properties the kind lists after those of every hole.
  std::span<const int> properties;
  HoleOutline outline;
};

// The row of a hole kind, or null for a kind that is no hole (the external thread).
const HoleKind* FindHoleKind(int holeType);
// The row of a hole kind's command (49 to 53), or null for another number.
const HoleKind* FindHoleKindOfCommand(int command);
// Every row, in the order of the kinds.
std::span<const HoleKind> HoleKinds();
