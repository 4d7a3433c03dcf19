// A new drawing with the library loaded: the common start of the tests of drawing commands, with
// the drawing's model, the running process's prompt and the library's texts.
#pragma once

#include <string>

#include "fixture.h"
#include "host/documents.h"

class DrawingSessionTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    doc = Drv().NewDocument(zvapi::zvDocumentDrawing);
    ASSERT_TRUE(Drv().Load());
  }
  host::Drawing& Model() { return Drv().Doc2D()->DrawingModel(); }
  std::wstring Prompt() { return Drv().Process() ? Drv().Process()->Prompt() : L"-"; }
  // The text of a resource id as the library's dictionary gives it to the host.
  std::wstring Text(int id) {
    zvapi::IProceduresLibraryPtr library = Host().Libraries().Libraries().GetItem(L"APP_ZelLib");
    zvapi::IZelvraDictionaryPtr dictionary = library ? library->GetDictionary() : nullptr;
    return dictionary ? dictionary->GetText(nullptr, id) : L"";
  }

  int doc = 0;
};
