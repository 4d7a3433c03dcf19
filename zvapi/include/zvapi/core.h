// Core of the host's programming interface: the counted base interface, interface identifiers,
// the counted pointer and the generic object.
#pragma once

#include <cstdint>
#include <cwchar>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace zvapi {

// A 36-character GUID text naming an interface. Identifiers are compared exactly (length and
// content, case-sensitive).
using IAPIObjectIID = const wchar_t*;

inline bool SameIID(IAPIObjectIID a, IAPIObjectIID b) {
  if (!a || !b) return false;
  if (a == b) return true;
  // Inline: an object answers a query by comparing the identifier with each of its own, and most
  // differ at the first character.
  while (*a != L'\0' && *a == *b) ++a, ++b;
  return *a == *b;
}

// Declares the identifier of an interface, once, beside the interface: IIDText is its text, IID
// the one address of it that every module hands out, defined in the interface library by
// ZV_DEFINE_INTERFACE_ID (as COM's identifiers are), so that a query from any module usually
// matches by address before the text is compared. An interface derived from another names it as
// its ParentInterface, so that objects answer queries for both.
#define ZV_INTERFACE_ID(text)                    \
  static constexpr IAPIObjectIID IIDText = text; \
  static const IAPIObjectIID IID
#define ZV_DEFINE_INTERFACE_ID(Interface) const ::zvapi::IAPIObjectIID Interface::IID = Interface::IIDText

struct IAPIObject {
  ZV_INTERFACE_ID(L"3f92766e-3ffb-48da-88a0-656a8e314ac5");
  virtual long AddRef() = 0;
  virtual long Release() = 0;
  // Hands out the interface named by iid, or null; adds no reference. Every interface of one
  // object answers the same pointer for IAPIObject::IID.
  virtual void* QueryInterface(IAPIObjectIID iid) = 0;

 protected:
  ~IAPIObject() = default;
};

// Counted pointer to a host interface. Made from a raw pointer it adds a reference; made from a
// pointer to another interface it queries for its own and adds a reference to the answer.
template <class T>
class SmartPtr {
 public:
  SmartPtr() = default;
  SmartPtr(std::nullptr_t) {}
  // clang-format 14 breaks requires clauses.
  // clang-format off
  SmartPtr(T* p) : m_p(p) { if (m_p) m_p->AddRef(); }
  template <class U>
    requires(!std::is_convertible_v<U*, T*>)
  explicit SmartPtr(U* p) : m_p(Query(p)) { if (m_p) m_p->AddRef(); }
  SmartPtr(const SmartPtr& o) : SmartPtr(o.m_p) {}
  SmartPtr(SmartPtr&& o) noexcept : m_p(std::exchange(o.m_p, nullptr)) {}
  template <class U>
    requires std::is_convertible_v<U*, T*>
  SmartPtr(const SmartPtr<U>& o) : SmartPtr(static_cast<T*>(o.get())) {}
  template <class U>
    requires(!std::is_convertible_v<U*, T*>)
  explicit SmartPtr(const SmartPtr<U>& o) : SmartPtr(o.get()) {}
  // clang-format on
  ~SmartPtr() {
    if (m_p) m_p->Release();
  }

  // The old pointer is released after the new one is in place, as copy-and-swap would, without
  // the temporary: vectors of pointers move their elements by this.
  SmartPtr& operator=(const SmartPtr& o) noexcept {
    if (o.m_p) o.m_p->AddRef();
    if (T* old = std::exchange(m_p, o.m_p)) old->Release();
    return *this;
  }
  SmartPtr& operator=(SmartPtr&& o) noexcept {
    if (this != &o) {
      if (T* old = std::exchange(m_p, std::exchange(o.m_p, nullptr))) old->Release();
    }
    return *this;
  }

  T* get() const { return m_p; }
  T* operator->() const { return m_p; }
  T& operator*() const { return *m_p; }
  explicit operator bool() const { return m_p != nullptr; }
  bool operator==(const SmartPtr& o) const { return m_p == o.m_p; }
  bool operator==(std::nullptr_t) const { return m_p == nullptr; }

  void reset() { SmartPtr().swap(*this); }
  void swap(SmartPtr& o) noexcept { std::swap(m_p, o.m_p); }
  // Takes over a pointer that already carries a reference for us.
  static SmartPtr Adopt(T* p) {
    SmartPtr s;
    s.m_p = p;
    return s;
  }
  T* Detach() { return std::exchange(m_p, nullptr); }

 private:
  template <class U>
  static T* Query(U* p) {
    return p ? static_cast<T*>(p->QueryInterface(T::IID)) : nullptr;
  }
  T* m_p = nullptr;
};

// Makes a counted pointer of interface T from any host interface pointer (null when the object
// does not implement T).
template <class T, class U>
SmartPtr<T> QueryPtr(U* p) {
  return SmartPtr<T>(p ? static_cast<T*>(p->QueryInterface(T::IID)) : nullptr);
}
template <class T, class U>
SmartPtr<T> QueryPtr(const SmartPtr<U>& p) {
  return QueryPtr<T>(p.get());
}

// Identity of two host objects: the same pointer, or the same IAPIObject answer. Null equals
// only null.
template <class A, class B>
bool IsSameObject(A* a, B* b) {
  if (!a || !b) return !a && !b;
  if (static_cast<const void*>(a) == static_cast<const void*>(b)) return true;
  return a->QueryInterface(IAPIObject::IID) == b->QueryInterface(IAPIObject::IID);
}
template <class A, class B>
bool IsSameObject(const SmartPtr<A>& a, const SmartPtr<B>& b) {
  return IsSameObject(a.get(), b.get());
}

using IAPIObjectPtr = SmartPtr<IAPIObject>;

// The generic object the host hands out where the kind is not known yet.
struct IZelvraAPIObject : IAPIObject {
  ZV_INTERFACE_ID(L"8E0B7F52-3C1A-4D6B-A2E9-71F4C0D8B3A6");
};
using IZelvraAPIObjectPtr = SmartPtr<IZelvraAPIObject>;

// An untyped handle of a window, passed to the host's dialogs.
using WindowHandle = void*;

}  // namespace zvapi
