/*
 * Keeps handlers by name, remembers names registered twice and suggests a registered name for a
 * mistyped one. Add fills the map, Find looks a word up in it, and Nearest hands the map's keys to
 * NearestName, which ranks them by EditDistance.
 */
#include "registry.h"

#include <algorithm>

namespace zvhost {

bool Registry::Add(const std::string& name, Command command) {
  // emplace leaves an existing entry as it is. A name added three times is listed twice among the
  // duplicates.
  if (m_commands.emplace(name, std::move(command)).second) return true;
  m_duplicates.push_back(name);
  return false;
}

// The pointer stays valid while the registry lives: a std::map does not move its entries, and none
// is removed.
const Command* Registry::Find(const std::string& name) const {
  const auto it = m_commands.find(name);
  return it == m_commands.end() ? nullptr : &it->second;
}

std::optional<std::string> Registry::Nearest(const std::string& name) const {
  std::vector<std::string> names;
  for (const auto& entry : m_commands) names.push_back(entry.first);
  return NearestName(name, names);
}

size_t EditDistance(const std::string& a, const std::string& b) {
  // d[i][j]: the edits from the first i letters of a to the first j of b.
  std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
  for (size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (size_t i = 1; i <= a.size(); ++i)
    for (size_t j = 1; j <= b.size(); ++j) {
      const size_t change = a[i - 1] == b[j - 1] ? 0 : 1;
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + change});
      // Two swapped neighbours count as one edit: "veiw" is 1 from "view", where changing both
      // letters would cost 2.
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
    }
  return d[a.size()][b.size()];
}

std::optional<std::string> NearestName(const std::string& word,
                                       const std::vector<std::string>& candidates) {
  constexpr size_t kMostEdits = 2;
  std::optional<std::string> best;
  // One more than the greatest distance accepted, as the test below is strict. For "ad" it is 2,
  // so "add" at distance 1 is found; an empty word starts at 0 and finds nothing.
  size_t bestDistance = std::min(kMostEdits + 1, word.size());
  for (const std::string& candidate : candidates) {
    const size_t distance = EditDistance(word, candidate);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = candidate;
    }
  }
  return best;
}

}  // namespace zvhost
