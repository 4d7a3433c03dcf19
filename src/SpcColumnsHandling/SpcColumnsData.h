// The data of the specification-column calculator (command 34): the entry of one numeric column,
// the variable set of a section or of all sections, the saved texts of key 34, the carry-over of
// saved texts to fresh sets, and the reading and writing of numbers in columns. Pure code: no
// host calls beyond resource texts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "zvapi/specifications.h"
#include "Tolerances.h"

class CBuf;

// The version byte of the saved record; older records are ignored.
inline constexpr uint8_t kSpcRecordVersion = 2;

// One numeric column of a section, or one column position in the common set.
struct ValueFromCalcSpc {
  // The column's name as looked up among an object's columns; a user column goes by its position.
  std::wstring nameColumn;
  // Empty (not used), a name to define from the column, or a formula (holding '=').
  std::wstring nameValue;
  // The position among the section's column styles, main first, then additional.
  int32_t numInArray = 0;
  // The execution index under which a count column is read.
  int32_t perfomanceIndex = 0;
};

class CalcVariable {
 public:
  // No entries; named as the common set.
  CalcVariable();
  CalcVariable(std::vector<ValueFromCalcSpc>&& vars, std::wstring&& sectionName)
      : m_vars(std::move(vars)), m_sectionName(std::move(sectionName)) {}

  ValueFromCalcSpc& Var(size_t i) { return m_vars[i]; }
  const ValueFromCalcSpc& Var(size_t i) const { return m_vars[i]; }
  size_t GetVarsCount() const { return m_vars.size(); }
  std::vector<ValueFromCalcSpc>& GetVarsArray() { return m_vars; }
  const std::vector<ValueFromCalcSpc>& GetVarsArray() const { return m_vars; }
  const std::wstring& SectionName() const { return m_sectionName; }
  // Whether any entry has a text.
  bool HasTexts() const;

  // Applies the set to the base objects (objType 1) or the comment objects of the description;
  // false when the description gives no objects of that kind.
  bool GetParamSpc(zvapi::ISpecificationDescriptionPtr descr,
                   zvapi::zvSpecificationObjectTypeEnum objType) const;
  // One entry through the host's calculator: its value, or the result of its formula.
  bool Calculate(const std::wstring& nameVal, const std::wstring& value, double& result) const;

 private:
  std::vector<ValueFromCalcSpc> m_vars;
  std::wstring m_sectionName;
};

struct AllVariables {
  CalcVariable commonVars;
  std::vector<CalcVariable> varsBySections;
};

// Adds entry at its position, keeping the entries ascending by position; nothing when the
// position is taken already.
void InsertByPosition(std::vector<ValueFromCalcSpc>& calcVars, ValueFromCalcSpc entry);

// Style libraries match when they have the same length and agree letter by letter, case aside.
bool IsEqualStrings(const std::wstring& lhs, const std::wstring& rhs);

// The saved record of the sets for a description's style library and style number.
void WriteSpcRecord(CBuf& buf, const std::wstring& libStyleSpc, int32_t styleId,
                    const AllVariables& variables);
// The sets of a saved record made for this style; none for a record of an older version, of
// another style, or damaged (a short read, or a count the remaining bytes cannot hold).
std::optional<AllVariables> ReadSpcRecord(const uint8_t* data, size_t size,
                                          const std::wstring& libStyleSpc, uint32_t styleId);

// The saved texts carried over to freshly built sets by position: the common set when its count
// matches, the section sets when their number matches, each entry only where a saved one exists.
void CarryOverTexts(AllVariables& built, const AllVariables& saved);

// Whether a text holds one of * + - / =, which makes it an expression.
bool HasOperatorChar(const std::wstring& text);
// The number a text states when it is wholly a plain decimal numeral (sign, digits, one decimal
// point or comma, an exponent), surrounding blanks aside; none otherwise ("inf", "nan", "0x1F"
// and names are no numerals).
std::optional<double> ReadPlainNumeral(const std::wstring& text);
// The shortest text of a number in fixed notation that reads back as the same number.
std::wstring ShortestNumeral(double value);
// The text a result is written as: an integer column, or a result within tol::kWholeResult of a
// whole number, gets the whole number; other columns six digits after the point. None for a result
// that is not finite, or for an integer column whose whole number does not fit 32 bits.
std::optional<std::wstring> FormatColumnResult(double result, bool integerColumn);
