// Event sources of the application, of documents, of a 2D document's drawing objects and of the
// library manager. Handlers are registered under an owner key and removed by key in one call.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "zvapi/application.h"
#include "zvapi/core.h"
#include "zvapi/documents.h"
#include "zvapi/drawing.h"
#include "zvapi/enums.h"

namespace zvapi {

// The keys held down with a key event.
struct IPressedKeys : IAPIObject {
  ZV_INTERFACE_ID(L"21F6C9A2-6E2D-4DA3-8D6F-DC7B20A8BD53");
  virtual std::vector<int> GetKeys() = 0;
};
using IPressedKeysPtr = SmartPtr<IPressedKeys>;

struct IApplicationEvents : IAPIObject {
  ZV_INTERFACE_ID(L"71B59A37-11D8-4151-8404-08D3FB1E4E04");
  using DocumentFn = std::function<void(const IZelvraDocumentPtr& doc)>;
  using ApplicationDestroyFn = std::function<void()>;
  using KeyUpFn = std::function<bool(int& keyCode, int keyFlags, const IPressedKeysPtr& keys)>;
  virtual bool AddCreateDocument(const std::wstring& owner, DocumentFn fn) = 0;
  virtual bool AddOpenDocument(const std::wstring& owner, DocumentFn fn) = 0;
  virtual bool AddApplicationDestroy(const std::wstring& owner, ApplicationDestroyFn fn) = 0;
  virtual bool AddKeyUp(const std::wstring& owner, KeyUpFn fn) = 0;
  virtual void RemoveHandlers(const std::wstring& owner) = 0;
};
using IApplicationEventsPtr = SmartPtr<IApplicationEvents>;

struct IZelvraDocumentEvents : IAPIObject {
  ZV_INTERFACE_ID(L"D1AED986-E74E-4DB0-BB08-6979DF3BD1E3");
  using CloseDocumentFn = std::function<void()>;
  // The answer is handed back to the host.
  using ProcessActivateFn = std::function<bool(int id)>;
  virtual bool AddCloseDocument(const std::wstring& owner, CloseDocumentFn fn) = 0;
  virtual bool AddProcessActivate(const std::wstring& owner, ProcessActivateFn fn) = 0;
  virtual void RemoveHandlers(const std::wstring& owner) = 0;
};

// Obtained from a 2D document for one owner key.
struct IDrawingObjectEvents : IAPIObject {
  ZV_INTERFACE_ID(L"2DAE48EA-191E-4A69-A6EC-A8AF1EE63B00");
  using ObjectsFn = std::function<bool(const std::vector<IDrawingObjectPtr>& objects)>;
  using BeginProcessFn =
      std::function<bool(DrawingObjectTypeEnum objType, const IDrawingObjectPtr& object)>;
  virtual bool AddBeginDelete(ObjectsFn fn) = 0;
  virtual bool AddBeginProcess(BeginProcessFn fn) = 0;
  virtual bool AddUpdateObject(ObjectsFn fn) = 0;
  virtual bool AddBeginDestroyObject(ObjectsFn fn) = 0;
  virtual bool AddBeginPropertyChanged(ObjectsFn fn) = 0;
  // Removes every handler registered on this source.
  virtual void RemoveHandlers() = 0;
};

struct ILibraryManagerEvents : IAPIObject {
  ZV_INTERFACE_ID(L"CC830D66-00E7-45A4-988E-0FEF3D8888DF");
  // Asked before a library's command runs; false: the host must not run it.
  using CommandOfferFn = std::function<bool(const ILibraryPtr& library, int commandId)>;
  virtual bool AddCommandOffer(const std::wstring& owner, CommandOfferFn fn) = 0;
  // Raised before a library is unloaded; the answer is handed back to the host.
  using LibraryUnloadFn = std::function<bool(const ILibraryPtr& library)>;
  virtual bool AddLibraryUnload(const std::wstring& owner, LibraryUnloadFn fn) = 0;
  virtual void RemoveHandlers(const std::wstring& owner) = 0;
};

// The events of a document's window; queried from the document's events.
struct IDocumentFrameEvents : IAPIObject {
  ZV_INTERFACE_ID(L"5F2C8A19-D7E4-4B60-93A1-C6E0B4D8F273");
  using FrameCloseFn = std::function<void()>;
  // Raised when the document's window closes, after the document's closing.
  virtual bool AddFrameClose(const std::wstring& owner, FrameCloseFn fn) = 0;
  virtual void RemoveHandlers(const std::wstring& owner) = 0;
};
using IDocumentFrameEventsPtr = SmartPtr<IDocumentFrameEvents>;

}  // namespace zvapi
