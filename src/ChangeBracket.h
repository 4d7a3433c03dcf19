// A change bracket of a 2D document that closes on every path out of the scope that opened it,
// so that a host call throwing inside a change never leaves the document's bracket open.
#pragma once

#include <utility>

#include "zvapi/zvapi.h"

namespace zl {

class ChangeBracket {
 public:
  // BeginChange(beginFlag) now, EndChange(endFlag) at the end.
  ChangeBracket(const zvapi::IZelvraDocument2DPtr& doc, bool beginFlag, bool endFlag)
      : m_doc(doc), m_flagged(true), m_endFlag(endFlag) {
    if (m_doc) m_doc->BeginChange(beginFlag);
  }
  // The user's one step: BeginChange() now, EndChange() at the end.
  explicit ChangeBracket(const zvapi::IZelvraDocument2DPtr& doc) : m_doc(doc) {
    if (m_doc) m_doc->BeginChange();
  }
  ChangeBracket(const ChangeBracket&) = delete;
  ChangeBracket& operator=(const ChangeBracket&) = delete;

  // Ends the bracket before the scope does; a host call that throws here reaches the caller.
  void Close() {
    if (!m_doc) return;
    const zvapi::IZelvraDocument2DPtr doc = std::exchange(m_doc, nullptr);
    if (m_flagged)
      doc->EndChange(m_endFlag);
    else
      doc->EndChange();
  }

  // On the way out of a throw the first exception is the one that counts: a second one from
  // EndChange is dropped rather than ending the process.
  ~ChangeBracket() {
    try {
      Close();
    } catch (...) {
    }
  }

 private:
  zvapi::IZelvraDocument2DPtr m_doc;
  bool m_flagged = false;
  bool m_endFlag = false;
};

}  // namespace zl
