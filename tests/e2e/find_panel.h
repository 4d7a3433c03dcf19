// A session with the find-and-replace panel, and readers of the panel as the host shows it.
#pragma once

#include <string>
#include <vector>

#include "fixture.h"

namespace findpanel {

inline bool Contains(const std::string& haystack, const std::string& needle) {
  return haystack.find(needle) != std::string::npos;
}

// The end of the JSON value that starts at from (an object, an array, a string or a scalar).
inline size_t ValueEnd(const std::string& json, size_t from) {
  int depth = 0;
  bool inString = false;
  for (size_t i = from; i < json.size(); ++i) {
    const char c = json[i];
    if (inString) {
      if (c == '\\') ++i;
      else if (c == '"') {
        inString = false;
        if (depth == 0) return i + 1;
      }
      continue;
    }
    if (c == '"') inString = true;
    else if (c == '{' || c == '[') ++depth;
    else if (c == '}' || c == ']') {
      if (depth == 0) return i;
      if (--depth == 0) return i + 1;
    } else if (c == ',' && depth == 0) return i;
  }
  return json.size();
}

// The value of the first field named key in json, as JSON text; empty when there is none.
inline std::string Field(const std::string& json, const std::string& key) {
  const std::string needle = "\"" + key + "\":";
  const size_t at = json.find(needle);
  if (at == std::string::npos) return "";
  const size_t from = at + needle.size();
  return json.substr(from, ValueEnd(json, from) - from);
}

// The object in json that starts with the field id = id.
inline std::string ObjectWithId(const std::string& json, int id) {
  const size_t at = json.find("{\"id\":" + std::to_string(id) + ",");
  if (at == std::string::npos) return "";
  return json.substr(at, ValueEnd(json, at) - at);
}

// The rows of the hit list (id 0) in the last `panel` line printed, each as its JSON object.
inline std::vector<std::string> ListRows(const std::vector<std::string>& lines) {
  std::string panel;
  for (const std::string& line : lines)
    if (line.rfind("{\"panel\"", 0) == 0) panel = line;
  const size_t tabs = panel.find("\"tabs\":");
  const std::string rows =
      Field(ObjectWithId(tabs == std::string::npos ? panel : panel.substr(tabs), 0), "rows");
  std::vector<std::string> out;
  for (size_t at = rows.find('{'); at != std::string::npos && at < rows.size();) {
    const size_t end = ValueEnd(rows, at);
    out.push_back(rows.substr(at, end - at));
    at = rows.find('{', end);
  }
  return out;
}

// A row's text without its quotes.
inline std::string RowText(const std::string& row) {
  const std::string text = Field(row, "text");
  return text.size() >= 2 ? text.substr(1, text.size() - 2) : text;
}

class FindPanelTest : public HostTest {
 protected:
  // A drawing and the panel open on it.
  int Open() {
    const int doc = Drv().NewDocument(zvapi::zvDocumentDrawing);
    Drv().RunCommand(24);
    return doc;
  }
  std::string Panel() {
    const std::string json = Drv().PanelView().ToJson();
    return json == "{}" ? "" : json;
  }
  // A control of the panel by id (the result list has id 0).
  std::string Control(int id) {
    const std::string panel = Panel();
    const size_t tabs = panel.find("\"tabs\":");
    return ObjectWithId(tabs == std::string::npos ? panel : panel.substr(tabs), id);
  }
  // 1 or 0 for a multi-button's button, -1 when there is none.
  int Checked(int control, int button) {
    const std::string b = ObjectWithId(Field(Control(control), "buttons"), button);
    return b.empty() ? -1 : Contains(b, "\"checked\":true") ? 1 : 0;
  }
  int SideButtonEnabled(int control, int button) {
    const std::string b = ObjectWithId(Field(Control(control), "sideButtons"), button);
    return b.empty() ? -1 : Contains(b, "\"enabled\":true") ? 1 : 0;
  }
  std::vector<int> ButtonOrder(int control) {
    std::vector<int> ids;
    const std::string buttons = Field(Control(control), "buttons");
    for (size_t at = buttons.find("{\"id\":"); at != std::string::npos;
         at = buttons.find("{\"id\":", at + 1))
      ids.push_back(std::stoi(buttons.substr(at + 6)));
    return ids;
  }
};

}  // namespace findpanel
