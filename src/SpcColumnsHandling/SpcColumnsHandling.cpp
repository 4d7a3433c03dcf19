/*
 * Runs the column calculator on the current description of the active specification document. The
 * sets are built afresh from the description's style on each run, and the saved record only lends
 * them its entry texts. The panel then receives the sets together with CalculateVariables as its
 * callback, which applies the edited sets to the description's objects. The record is written back
 * from that callback, not when the panel opens.
 */
#include "SpcColumnsHandling/SpcColumnsHandling.h"

#include <memory>
#include <optional>

#include "LibCfgDlg.h"
#include "LibFunctions.h"
#include "Macro.h"
#include "SpcColumnsHandling/PropertyManagerDialog.h"
#include "SpcColumnsHandling/SpcColumnsData.h"
#include "zellib.h"
#include "zellib_res.h"

using namespace zvapi;

namespace {

constexpr int kCommandId = 34;

// A count column qualifies whatever its value type is.
bool IsNumericColumn(const ISpecificationColumnStylePtr& column) {
  const zvValueTypeEnum value = column->GetValueType();
  if (value == zvValueTypeInteger || value == zvValueTypeFloat) return true;
  return column->GetColumnType() == zvSColumnCount;
}

void FillArrValue(std::vector<ValueFromCalcSpc>& calcVars, ISpecificationColumnStylePtr column,
                  int index) {
  if (!column || !IsNumericColumn(column)) return;
  ValueFromCalcSpc entry;
  const std::wstring name = column->GetName();
  // A column bearing the IDS_USER text is stored under its position, for example "4" at position
  // 4, which keeps several such columns of one section apart.
  entry.nameColumn = name == LoadStr(IDS_USER) ? std::to_wstring(index) : name;
  entry.numInArray = index;
  entry.perfomanceIndex = column->GetExecutionIndex();
  InsertByPosition(calcVars, std::move(entry));
}

// On any failure the variables stay untouched. The command passes in empty sets, whose counts
// match nothing in CarryOverTexts, so the panel then starts without texts.
void ReadCfgFile(const ISpecificationDescriptionPtr spcDescr, AllVariables& variables) {
  if (!spcDescr) return;
  CFG cfg(kCommandId);
  if (!cfg.ReadCfg() || cfg.GetSize() == 0 || !cfg.GetData()) return;
  std::optional<AllVariables> saved =
      ReadSpcRecord(static_cast<const uint8_t*>(cfg.GetData()), cfg.GetSize(),
                    spcDescr->GetStyleLibrary(), uint32_t(spcDescr->GetStyleNumber()));
  if (saved) variables = std::move(*saved);
}

void WriteCfgFile(ISpecificationDescriptionPtr spcDescr, const AllVariables& variables) {
  if (!spcDescr) return;
  CBuf buf;
  WriteSpcRecord(buf, spcDescr->GetStyleLibrary(), spcDescr->GetStyleNumber(), variables);
  CFG cfg(kCommandId, int(buf.GetSize()), buf.GetValue());
  cfg.ReadCfg();
  cfg.WriteCfg();
}

// Every member of a column-style list takes a position, numeric or not.
void AddColumns(const ISpecificationColumnStylesPtr& styles, int& position,
                std::vector<ValueFromCalcSpc>& section, std::vector<ValueFromCalcSpc>& common) {
  if (!styles) return;
  for (const IZelvraAPIObjectPtr& member : styles->GetMembers()) {
    ISpecificationColumnStylePtr column = QueryPtr<ISpecificationColumnStyle>(member);
    FillArrValue(section, column, position);
    // The common set collects positions over all sections, and the first section to fill a
    // position wins. With numeric columns at 0 and 3 in one section and at 1 and 3 in the next, it
    // holds 0, 1 and 3, the last from the first section.
    FillArrValue(common, column, position);
    ++position;
  }
}

std::optional<AllVariables> FillVars(const ISpecificationDescriptionPtr specDescr,
                                     const AllVariables& configVariables) {
  ISpecificationStylePtr style = specDescr->GetStyle();
  if (!style) return std::nullopt;
  ISpecificationSectionStylesPtr sections = style->GetSectionStyles();
  if (!sections) return std::nullopt;
  AllVariables built;
  std::vector<ValueFromCalcSpc> common;
  for (const IZelvraAPIObjectPtr& member : sections->GetMembers()) {
    ISpecificationSectionStylePtr section = QueryPtr<ISpecificationSectionStyle>(member);
    if (!section) continue;
    std::vector<ValueFromCalcSpc> entries;
    // One counter runs through both lists and restarts for each section: after five main columns
    // the first additional column is at position 5.
    int position = 0;
    AddColumns(section->GetMainColumnStyles(), position, entries, common);
    AddColumns(section->GetAdditionalColumnStyles(), position, entries, common);
    // A section without numeric columns still adds an empty set, so the number of sets follows the
    // section styles, which CarryOverTexts compares with the saved number.
    built.varsBySections.emplace_back(std::move(entries), section->GetName());
  }
  if (common.empty()) {
    LibMessage(IDS_SPC_EMPTY, zvMessageWarning, zvButtonSetOk, false);
    return std::nullopt;
  }
  built.commonVars = CalcVariable(std::move(common), LoadStr(ID_ALL_SECTIONS));
  // Must follow the filling of both the common and the section sets, because the carry-over
  // compares their counts with the saved ones.
  CarryOverTexts(built, configVariables);
  return built;
}

void CalculateVariables(AllVariables&& variables, ISpecificationDescriptionPtr descr) {
  if (!descr) return;
  bool needWriteCfg = false;
  auto pass = [&](const CalcVariable& set) {
    if (!set.HasTexts()) return;
    // Comment objects are handled only after the base objects succeed. In the assignment the call
    // stands left of the ||; with the flag first, a set that succeeded earlier would short-circuit
    // the comment objects of every later set.
    if (set.GetParamSpc(descr, zvSpecificationBaseObject))
      needWriteCfg = set.GetParamSpc(descr, zvSpecificationCommentObject) || needWriteCfg;
  };
  pass(variables.commonVars);
  for (const CalcVariable& set : variables.varsBySections) pass(set);
  // One successful set is enough to save all of them, including those without texts. When none
  // succeeds, the stored record stays as it was.
  if (needWriteCfg) WriteCfgFile(descr, variables);
}

}  // namespace

void SpcColumnsHandlingCommand() {
  if (!zelvraApp) return;
  IZelvraDocumentPtr active = zelvraApp->GetActiveDocument();
  ISpecificationDocumentPtr doc = QueryPtr<ISpecificationDocument>(active);
  if (!doc) {
    LibMessage(ONLY_SPC, zvMessageWarning, zvButtonSetOk, false);
    return;
  }
  ISpecificationDescriptionsPtr descriptions = doc->GetSpecificationDescriptions();
  ISpecificationDescriptionPtr description =
      descriptions ? descriptions->GetCurrentDescription() : nullptr;
  if (!description) return;
  AllVariables saved;
  ReadCfgFile(description, saved);
  std::optional<AllVariables> sets = FillVars(description, saved);
  if (!sets) return;
  // The panel has to be created through a shared pointer, since it derives from
  // enable_shared_from_this. This local pointer ends with the function, so a running panel depends
  // on the reference its subscription holds.
  auto panel = std::make_shared<PropertyManagerDialog>(description, std::move(*sets),
                                                       PropertyManagerDialog::Callback(
                                                           CalculateVariables));
  if (panel->Run()) OnRunNoModalCommand(active, kCommandId);
}
