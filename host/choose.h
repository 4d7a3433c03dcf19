// A document's choose manager: the objects highlighted apart from the selection.
#pragma once

#include <cstddef>
#include <functional>
#include <unordered_map>
#include <vector>

#include "host/object.h"
#include "zvapi/drawing.h"

namespace host {

class Journal;

class ChooseManager : public Object<zvapi::IChooseManager> {
 public:
  // idOf names an object in journal entries (0 for one the document does not know).
  ChooseManager(Journal& journal, int reference, std::function<int(zvapi::IAPIObject*)> idOf)
      : m_journal(journal), m_reference(reference), m_idOf(std::move(idOf)) {}

  // Null entries are skipped; an object highlighted already stays highlighted once.
  bool Choose(const std::vector<zvapi::IZelvraAPIObjectPtr>& objects) override;
  bool Unchoose(const std::vector<zvapi::IZelvraAPIObjectPtr>& objects) override;
  bool UnchooseAll() override;

  bool IsChosen(zvapi::IAPIObject* object) const;
  // The ids of the highlighted objects, in the order they were highlighted.
  std::vector<int> ChosenIds() const;

 private:
  void Note(const char* kind, const std::vector<zvapi::IZelvraAPIObjectPtr>& objects);
  Journal& m_journal;
  int m_reference;
  std::function<int(zvapi::IAPIObject*)> m_idOf;
  // The highlighted objects in the order they were highlighted; an object no longer highlighted
  // leaves a null slot, so that removing one shifts nothing. The slots are packed again when
  // most of them are empty.
  std::vector<zvapi::IAPIObjectPtr> m_chosen;
  size_t m_emptySlots = 0;
  // The slot of each highlighted identity.
  std::unordered_map<zvapi::IAPIObject*, size_t> m_slotOf;
};

}  // namespace host
