// The kinds of `add` that make the annotations the find panel searches.
#pragma once

namespace zvhost {

class Session;
class Args;

// Adds a dimension, table, tolerance, leader or sign when the first word names one; false
// for another kind.
bool AddSearchKind(Session& session, const Args& args);

}  // namespace zvhost
