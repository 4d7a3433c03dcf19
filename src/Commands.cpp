// The command table. To add a command: one row, in number order, naming its menu rule, the
// document its entry needs and the entry (a function of the command's own file, taking the
// CommandCall). A number appears once.
#include "Commands.h"

#include <algorithm>
#include <iterator>

#include "AlignObjects.h"
#include "Approximation.h"
#include "CalcProfileParam.h"
#include "ContourOperations.h"
#include "DecomposeSpecification.h"
#include "EvenObjects.h"
#include "ExportPointsCoordinates.h"
#include "FillAndHatchConvertor.h"
#include "FindAndReplaceManager.h"
#include "Hole/Holes.h"
#include "Hole/MaleThread.h"
#include "LayerHelper.h"
#include "LibFunctions.h"
#include "ObjSimilarity.h"
#include "OldElements.h"
#include "SelectDim.h"
#include "SpcColumnsHandling/SpcColumnsHandling.h"
#include "TestClose.h"
#include "TextOnCurve/TextOnCurve.h"
#include "TransformObjects.h"
#include "zellib.h"

namespace {

// Null when the call carries no 2D document, so the entries below pass null on rather than
// dereference it.
zvapi::IMacroObjectPtr EditedLibraryObject(const CommandCall& call) {
  return call.doc2D ? call.doc2D->GetEditedLibraryObject() : nullptr;
}

// One entry serves many rows; the command number passed on is what tells them apart.
void Hole(const CommandCall& c) { HoleCommand(c.id); }
void MaleThread(const CommandCall& c) { MaleThreadCommand(c.id); }
void OldMacro(const CommandCall& c) { ConvertOldMacroToFragment(EditedLibraryObject(c)); }
void Decompose(const CommandCall&) { DecomposeSpecification(); }
// Runs for 23 and 46; the number goes to the constructor, so the two rows can share this entry.
void Approximate(const CommandCall& c) {
  // The new object is handed to StartNoModal and no pointer is kept here, so nothing in this
  // function may use or delete it afterwards.
  PropertyManagerObject::StartNoModal(new ApproximationContour(c.id));
}
void CalcProfile(const CommandCall&) { CalcProfileParam(); }
void SpcColumns(const CommandCall&) { SpcColumnsHandlingCommand(); }
void Even(const CommandCall&) { PropertyManagerObject::StartNoModal(new Evener()); }
void Similarity(const CommandCall&) { PropertyManagerObject::StartNoModal(new ObjectSimilarity()); }
void Hide(const CommandCall&) { HideSelectedObjects(); }
void SearchAll(const CommandCall&) { AllDocument(); }
void SearchArea(const CommandCall&) { SelectArea(); }
void CheckStyles(const CommandCall&) { AllStileBase(); }
void Boolean(const CommandCall&) { PropertyManagerObject::StartNoModal(new BooleanContour()); }
void Boundary(const CommandCall&) { PropertyManagerObject::StartNoModal(new BoundaryContour()); }
void UpdateHoles(const CommandCall& c) { UpdateHolesOnCurves(c.id); }
// 57 and 58 both come here and differ only in the number given to the constructor.
void FillHatch(const CommandCall& c) {
  PropertyManagerObject::StartNoModal(new FillAndHatchConvertor(c.id));
}
void ExportPoints(const CommandCall&) {
  PropertyManagerObject::StartNoModal(new ExportPointsCoordinates());
}
void Help(const CommandCall&) { OpenHelp(0); }

// SelectDim lives on the stack, unlike the panel objects given to StartNoModal, so its work must
// be over when Generate returns.
void GenerateDims(const CommandCall&) {
  SelectDim selectDim;
  selectDim.Generate(true, true);
}

void AssociateDims(const CommandCall&) {
  SelectDim selectDim;
  selectDim.Associate(true);
}

// Passes the library object being edited, or null when there is none, so 44 and 77 run the same
// code for both cases.
void PlaceTextOnCurve(const CommandCall& c) {
  PropertyManagerObject::StartNoModal(new TextOnCurve(EditedLibraryObject(c)));
}

void RedrawTextsOnCurves(const CommandCall&) {
  TextOnCurveRedrawer redrawer;
  redrawer.RunTextOnCurveRedrawer();
}

// The command opens the find-and-replace panel, or closes the open one.
void FindAndReplace(const CommandCall&) {
  // A manager just made here goes through the same IsCreated test, which alone decides between
  // closing and opening.
  if (!replaceManager) replaceManager = new FindAndReplaceManager;
  if (replaceManager->IsCreated()) {
    FindAndReplaceManager* manager = replaceManager;
    // The global is cleared before the delete, so code that runs during destruction, and the next
    // call, find no manager rather than a dying one.
    replaceManager = nullptr;
    delete manager;
  } else {
    // The manager stays in the global, which is how the next run of the command finds it and can
    // close it.
    replaceManager->MakeNewTab();
  }
}

// The action is a template argument because a table row holds a plain function pointer, which has
// no room for extra data; each instantiation is a separate entry with the CommandEntry signature.
template <TransformObjectsActionsEnum action>
void Transform(const CommandCall&) {
  TransformObjects(action);
}

// Same scheme as Transform: a new alignment needs just one more row with its enum value, no new
// function.
template <AlignObjectActionEnum action>
void Align(const CommandCall&) {
  AlignObjects(action);
}

using M = MenuRule;
using N = Needs;

// clang-format off
constexpr CommandRow kCommands[] = {
    {1, M::Host, N::Doc2D, Hole},
    {2, M::Host, N::Doc2D, Hole},
    {3, M::Host, N::Doc2D, Hole},
    {4, M::Host, N::Doc2D, MaleThread},
    {5, M::Host, N::Doc2D, Hole},
    {6, M::Host, N::Doc2D, Hole},
    {7, M::Host, N::Doc2D, Hole},
    {8, M::Host, N::Doc2D, Hole},
    {9, M::Host, N::Doc2D, Hole},
    {10, M::Host, N::Doc2D, Hole},
    {11, M::Host, N::Doc2D, Hole},
    {12, M::Host, N::Doc2D, OldMacro},
    {13, M::Host, N::Doc2D, OldMacro},
    {14, M::Host, N::Doc2D, OldMacro},
    {15, M::Host, N::Doc2D, OldMacro},
    {16, M::Host, N::Doc2D, OldMacro},
    {17, M::Host, N::Doc2D, OldMacro},
    {18, M::Host, N::Doc2D, OldMacro},
    {19, M::Host, N::Doc2D, OldMacro},
    {20, M::Host, N::Doc2D, OldMacro},
    {21, M::Host, N::Doc2D, OldMacro},
    {22, M::Always, N::Anything, Decompose},
    {23, M::Doc2D, N::Doc2D, Approximate},
    {24, M::FindPanel, N::Anything, FindAndReplace},
    {25, M::Doc2D, N::Anything, CalcProfile},
    {27, M::Doc2D, N::Doc2D, GenerateDims},
    {29, M::Host, N::Doc2D, OldMacro},
    {34, M::Specification, N::Anything, SpcColumns},
    {37, M::Doc2D, N::Doc2D, Even},
    {38, M::Doc2D, N::Doc2D, Similarity},
    {39, M::Selection, N::Anything, Hide},
    {40, M::Doc2D, N::Doc2D, AssociateDims},
    {41, M::Doc2D, N::Doc2DOrWarn, SearchAll},
    {42, M::Selection, N::Doc2DOrWarn, SearchArea},
    {43, M::Doc2D, N::Doc2DOrWarn, CheckStyles},
    {44, M::Doc2D, N::Doc2DOrWarn, PlaceTextOnCurve},
    {45, M::Doc2D, N::Doc2DOrWarn, RedrawTextsOnCurves},
    {46, M::Doc2D, N::Doc2D, Approximate},
    {47, M::Doc2D, N::Doc2D, Boolean},
    {48, M::Doc2D, N::Doc2D, Boundary},
    {49, M::Doc2D, N::Doc2D, Hole},
    {50, M::Doc2D, N::Doc2D, Hole},
    {51, M::Doc2D, N::Doc2D, Hole},
    {52, M::Doc2D, N::Doc2D, Hole},
    {53, M::Doc2D, N::Doc2D, Hole},
    {54, M::Doc2D, N::Anything, nullptr},  // keys a record of the configuration file
    {55, M::Doc2D, N::Doc2D, Hole},
    {56, M::Doc2D, N::Doc2D, UpdateHoles},
    {57, M::Doc2D, N::Doc2D, FillHatch},
    {58, M::Doc2D, N::Doc2D, FillHatch},
    {59, M::Selection, N::Doc2DOrWarn, Transform<ROTATE_LEFT>},
    {60, M::Selection, N::Doc2DOrWarn, Transform<ROTATE_RIGHT>},
    {61, M::Selection, N::Doc2DOrWarn, Transform<ROTATE_180>},
    {62, M::Selection, N::Doc2DOrWarn, Transform<GROUP_ROTATE_LEFT>},
    {63, M::Selection, N::Doc2DOrWarn, Transform<GROUP_ROTATE_RIGHT>},
    {64, M::Selection, N::Doc2DOrWarn, Transform<GROUP_ROTATE_180>},
    {65, M::Selection, N::Doc2DOrWarn, Transform<FLIP_VERTICAL>},
    {66, M::Selection, N::Doc2DOrWarn, Transform<FLIP_HORIZONTAL>},
    {67, M::Selection, N::Doc2DOrWarn, Transform<GROUP_FLIP_VERTICAL>},
    {68, M::Selection, N::Doc2DOrWarn, Transform<GROUP_FLIP_HORIZONTAL>},
    {69, M::Selection, N::Doc2DOrWarn, Align<LEFT>},
    {70, M::Selection, N::Doc2DOrWarn, Align<RIGHT>},
    {71, M::Selection, N::Doc2DOrWarn, Align<TOP>},
    {72, M::Selection, N::Doc2DOrWarn, Align<BOTTOM>},
    {73, M::Selection, N::Doc2DOrWarn, Align<MIDDLE_VERTICAL>},
    {74, M::Selection, N::Doc2DOrWarn, Align<MIDDLE_HORIZONTAL>},
    {75, M::Selection, N::Doc2DOrWarn, Align<CENTER>},
    {76, M::Doc2D, N::Doc2D, MaleThread},
    {77, M::Doc2D, N::Doc2DOrWarn, PlaceTextOnCurve},
    {80, M::Doc3D, N::Doc3D, ExportPoints},
    {100, M::Always, N::Anything, Help},
};
// clang-format on

constexpr bool InNumberOrder() {
  // Starts at 1 because each row is compared with the one before it. Using >= rejects a repeated
  // number as well as a wrong order: 25, 27 passes, while 25, 25 and 27, 25 fail.
  for (size_t i = 1; i < std::size(kCommands); ++i)
    if (kCommands[i - 1].id >= kCommands[i].id) return false;
  return true;
}
// FindCommand's binary search relies on this order; a misplaced row stops the build instead of
// making some numbers impossible to find.
static_assert(InNumberOrder(), "the command table lists each number once, in order");

}  // namespace

// lower_bound stops at the first row whose number is not below id, which need not be equal, since
// the numbers have gaps. For 26 it stops at row 27 and the result is null; for 101 it reaches the
// end, which must be tested before the row is read.
const CommandRow* FindCommand(int id) {
  auto it = std::lower_bound(std::begin(kCommands), std::end(kCommands), id,
                             [](const CommandRow& row, int n) { return row.id < n; });
  return it != std::end(kCommands) && it->id == id ? &*it : nullptr;
}
