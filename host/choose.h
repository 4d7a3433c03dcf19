// A document's choose manager: the objects highlighted apart from the selection.
#pragma once

#include <functional>
#include <unordered_set>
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
  std::vector<zvapi::IAPIObjectPtr> m_chosen;
  // The identities of m_chosen, so that asking about one object does not walk them all.
  std::unordered_set<zvapi::IAPIObject*> m_chosenSet;
};

}  // namespace host
