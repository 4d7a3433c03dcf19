// The one object model of the stand-in host: reference counting and QueryInterface by table.
#pragma once

#include <cwchar>

#include "zvapi/core.h"

namespace host {

namespace detail {

// Most identifiers differ from each of an object's own at the first character: that is compared
// here, against a constant, before the C library compares the whole identifiers.
inline bool IsIID(zvapi::IAPIObjectIID iid, zvapi::IAPIObjectIID own) {
  return iid && *iid == *own && std::wcscmp(iid, own) == 0;
}

// A query for interface I: any module's IID of it is the one address, so the text is compared only
// for an identifier from elsewhere.
template <class I>
bool IsIIDOf(zvapi::IAPIObjectIID iid) {
  return iid == I::IID || IsIID(iid, I::IIDText);
}

template <class I>
void* Match(zvapi::IAPIObjectIID iid, I* p) {
  if (IsIIDOf<I>(iid)) return p;
  if constexpr (requires { typename I::ParentInterface; })
    return Match<typename I::ParentInterface>(iid, static_cast<typename I::ParentInterface*>(p));
  return nullptr;
}

template <class First, class...>
struct FirstOf {
  using type = First;
};

}  // namespace detail

// Base of every counted host object implementing the interfaces Is (and their parent
// interfaces). Every interface answers the same IAPIObject pointer. A query adds no reference.
template <class... Is>
class Object : public Is... {
 public:
  long AddRef() override { return ++m_refs; }
  long Release() override {
    const long refs = --m_refs;
    if (refs == 0) delete this;
    return refs;
  }
  void* QueryInterface(zvapi::IAPIObjectIID iid) override {
    if (detail::IsIIDOf<zvapi::IAPIObject>(iid)) return Identity();
    void* found = nullptr;
    ((found = found ? found : detail::Match<Is>(iid, static_cast<Is*>(this))), ...);
    return found ? found : QueryMore(iid);
  }
  zvapi::IAPIObject* Identity() {
    using First = typename detail::FirstOf<Is...>::type;
    return static_cast<zvapi::IAPIObject*>(static_cast<First*>(this));
  }
  long RefCount() const { return m_refs; }

  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

 protected:
  virtual ~Object() = default;
  // Interfaces a kind of object answers beyond its table (e.g. by document kind).
  virtual void* QueryMore(zvapi::IAPIObjectIID) { return nullptr; }

 private:
  long m_refs = 0;
};

// Makes a counted pointer to a new host object.
template <class T, class... Args>
zvapi::SmartPtr<T> Make(Args&&... args) {
  return zvapi::SmartPtr<T>(new T(std::forward<Args>(args)...));
}

}  // namespace host
