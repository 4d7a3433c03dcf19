// Calls the host makes into the library. Nothing thrown inside one may cross back into the host:
// a wide text the host threw is shown as the framework shows it, anything else as a warning of
// our own, and the call answers as a failure.
#pragma once

#include <utility>

// The warning of a wide text the host threw (its text), and the warning for anything else.
void ShowHostText(const wchar_t* text) noexcept;
void ShowUnexpectedFailure() noexcept;

// Runs body and answers its result; on anything thrown, shows it, calls onFailure (which must
// end what body left half done) and answers failure.
template <class R, class Body, class OnFailure>
R FromHost(R failure, Body&& body, OnFailure&& onFailure) noexcept {
  try {
    return std::forward<Body>(body)();
  } catch (const wchar_t* text) {
    ShowHostText(text);
  } catch (...) {
    ShowUnexpectedFailure();
  }
  try {
    std::forward<OnFailure>(onFailure)();
  } catch (...) {
    ShowUnexpectedFailure();
  }
  return failure;
}

template <class R, class Body>
R FromHost(R failure, Body&& body) noexcept {
  return FromHost(failure, std::forward<Body>(body), [] {});
}

template <class Body>
void FromHostVoid(Body&& body) noexcept {
  FromHost(
      0,
      [&] {
        std::forward<Body>(body)();
        return 0;
      },
      [] {});
}
